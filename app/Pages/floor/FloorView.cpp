/*
 * Shows the floor as a row of tabs over a stack of bodies, one per area, with a filter button
 * floating above the restaurant grids. setFloor() is the way in: it brings tabs, bodies and stack
 * into the same order, so one index addresses all three, then fills the selected grid and lets
 * updateMarks() adjust what depends on the selection. Existing widgets are reused where they still
 * fit and the rest are replaced. User actions leave as signals, and the shown body changes when
 * setFloor() is called with another selection.
 */
#include "Pages/floor/FloorView.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "Pages/floor/QuickSaleList.h"
#include "Pages/widgets/PackageOrderList.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "style/FloorStyle.h"
#include "style/Icons.h"

namespace {

// A line of a tile: white on the tile's colour. A text too long for the
// tile is drawn smaller, down to its least size, before it is cut with an
// ellipsis; text() keeps the whole text.
class TileLine final : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

  // Keeps the unshrunk style beside the text, so each fit() starts again from the full size and
  // the text can grow back when the tile gets wider.
  void setLine(const QString& text, const QFont& style, double leastPt) {
    setText(text);
    style_ = style;
    leastPt_ = leastPt;
    fit();
  }

 protected:
  // Paints the line itself, so the cut happens only on screen and the colour is the tile's text
  // colour.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setFont(font());
    p.setPen(floorStyle::kTileText);
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
    p.drawText(contentsRect(), static_cast<int>(alignment()), shown);
  }
  void resizeEvent(QResizeEvent* e) override {
    QLabel::resizeEvent(e);
    fit();
  }
  // A minimum width of 0 keeps a long name from claiming its whole text width in the tile's
  // column.
  QSize minimumSizeHint() const override { return QSize(0, fontMetrics().height()); }

 private:
  // The line's style, stepped down half a point at a time while the text
  // is wider than the tile.
  void fit() {
    // With a style of 12 pt and a least size of 10, the sizes tried are 12, 11.5, 11, 10.5 and 10;
    // at 10 the next step would fall below the limit and the loop ends. A line without any width
    // keeps its full size.
    QFont f = style_;
    const int room = contentsRect().width();
    if (room > 0)
      while (f.pointSizeF() - 0.5 >= leastPt_ && QFontMetricsF(f).horizontalAdvance(text()) > room)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    // A new font makes the layout run again, which can resize the line and lead back here, so an
    // equal font is not set.
    if (f != font()) setFont(f);
  }

  QFont style_;
  double leastPt_ = 0;
};

QString trimmed(const std::string& s) {
  return QString::fromStdString(s).trimmed();
}

}  // namespace

// ---------------------------------------------------------------- tile

TableTile::TableTile(QWidget* parent) : QPushButton(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(0);
  column->addStretch(1);
  // The four lines are made once and refilled by draw(), which casts lines_ back to TileLine;
  // nothing else may be stored there.
  for (int n = 0; n < 4; ++n) {
    auto* l = new TileLine(this);
    l->setObjectName(QStringLiteral("tileLine%1").arg(n + 1));
    l->setAlignment(Qt::AlignCenter);
    // Lets a click on the text reach the button underneath.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(l);
    lines_[n] = l;
  }
  column->addStretch(1);
}

// Replaces the push button's own painting with a flat fill; the texts and the icon are child
// widgets on top of it.
void TableTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colour_);
}

// Takes over the new data and repaints only if the look changed; the result tells whether it did.
bool TableTile::draw(const std::shared_ptr<const Tables>& area, const Tables& table, bool showPrice,
                     bool wide) {
  // Stored before the comparison below, so a click reports the current table even when the tile
  // looks the same and is not drawn again.
  area_ = area;
  table_ = table;
  setObjectName(QStringLiteral("table_%1").arg(table.id));
  const QColor colour = toQColor(FloorRules::tableStatusColor(table.tableStatusID));
  const FloorRules::TileTexts texts =
      FloorRules::tileTexts(table, showPrice, FloorRules::currencyNoDecimals(table.netAmount));
  const bool fireUp = FloorRules::showsFireUpIcon(table);
  // Everything that affects the look is joined into one key. The separator keeps "a", "bc" apart
  // from "ab", "c". Whatever is added to the drawing must go into this key too, or its changes
  // will not show.
  const QString drawn = colour.name() + QChar(1) + QString::fromStdString(texts.line1) + QChar(1) +
                        QString::fromStdString(texts.line2) + QChar(1) + QString::fromStdString(texts.line3) +
                        QChar(1) + QString::fromStdString(texts.line4) + QChar(1) + (fireUp ? u'f' : u'-') +
                        (wide ? u'w' : u'n');
  if (drawn == drawn_) return false;
  drawn_ = drawn;

  setProperty("statusColor", colour);
  colour_ = colour;
  update();
  // The entries refer to the strings in `texts`, which lives until the end of the function.
  const struct {
    const std::string& text;
    double size;
    bool bold;
  } lines[] = {{texts.line1, wide ? fontB.size + 2 : fontB.size - 1, false},
               {texts.line2, fontW.size + 2, true},
               {texts.line3, fontW.size - 3, false},
               {texts.line4, fontW.size, false}};
  for (int n = 0; n < 4; ++n) {
    // The smallest allowed size is a fixed distance below the line's own size, but not under the
    // common least size.
    static_cast<TileLine*>(lines_[n])->setLine(
        QString::fromStdString(lines[n].text),
        TextStyle{floorStyle::kTileText, lines[n].size, lines[n].bold}.font(),
        std::max(floorStyle::kTileLeastPt, lines[n].size - floorStyle::kTileShrinkPt));
  }
  // The icon exists only while it is needed. It sits outside the layout, in the top left corner,
  // and needs its own show() because a child added to a visible widget starts hidden.
  if (fireUp && !fireUp_) {
    fireUp_ = new QLabel(this);
    fireUp_->setObjectName(QStringLiteral("fireUpIcon"));
    icons::set(fireUp_, Icon::Timer, floorStyle::kFireUpIcon, floorStyle::kFireUp);
    fireUp_->setFixedSize(floorStyle::kFireUpIcon, floorStyle::kFireUpIcon);
    fireUp_->setAttribute(Qt::WA_TransparentForMouseEvents);
    fireUp_->move(0, 2);
    fireUp_->show();
  } else if (!fireUp && fireUp_) {
    delete fireUp_;
    fireUp_ = nullptr;
  }
  return true;
}

// ---------------------------------------------------------------- grid

TableGrid::TableGrid(QWidget* sizeSource, QWidget* parent) : QWidget(parent), sizeSource_(sizeSource) {}

// Matches tiles to entries by table id, so a table that stays keeps its widget, and returns how
// many tiles were drawn again.
int TableGrid::setTables(const std::vector<Entry>& entries, bool showPrice, bool wide) {
  std::map<std::int64_t, TableTile*> old;
  for (TableTile* t : tiles_) old.emplace(t->table().id, t);
  std::vector<TableTile*> next;
  next.reserve(entries.size());
  // One copy of each area (without its tables) for all its tiles.
  std::map<std::int64_t, std::shared_ptr<const Tables>> areas;
  // The full area is copied and then stripped of its tables, so tiles do not each carry the whole
  // table list. The reference returned stays valid while more areas are added, because std::map
  // does not move its elements.
  auto shell = [&](const Tables& area) -> const std::shared_ptr<const Tables>& {
    std::shared_ptr<const Tables>& slot = areas[area.id];
    if (!slot) {
      auto bare = std::make_shared<Tables>(area);
      bare->parentTable.clear();
      bare->parentTable.shrink_to_fit();
      slot = std::move(bare);
    }
    return slot;
  };
  int redrawn = 0;
  for (const Entry& e : entries) {
    TableTile* tile = nullptr;
    if (auto it = old.find(e.table->id); it != old.end()) {
      tile = it->second;
      // Whatever is left in `old` after the loop has no entry any more and is removed below.
      old.erase(it);
    } else {
      tile = new TableTile(this);
      // Area and table are read from the tile at the click, so a reused tile reports what it was
      // last drawn with.
      connect(tile, &QPushButton::clicked, this,
              [this, tile] { emit tableClicked(tile->area(), tile->table()); });
      tile->show();
    }
    if (tile->draw(shell(*e.area), *e.table, showPrice, wide)) ++redrawn;
    tile->raise();  // the children keep the grid's order
    next.push_back(tile);
  }
  // Deletion is deferred because this can run as a result of a tile's own click. Dropping the
  // parent takes the tile out of the grid's children right away.
  for (auto& [id, tile] : old) {
    tile->hide();
    tile->deleteLater();
    tile->setParent(nullptr);
  }
  // Compares the widgets in order, so an added, removed or moved tile counts even if none was
  // drawn again.
  const bool moved = next != tiles_;
  tiles_ = std::move(next);
  if (moved || redrawn > 0) relayout();
  return redrawn;
}

// Places the tiles by hand. The size source decides the columns and the tile's shape, while the
// grid's own width decides how wide a tile can be.
void TableGrid::relayout() {
  const double pageW = sizeSource_ ? sizeSource_->width() : width();
  const double pageH = sizeSource_ ? sizeSource_->height() : height();
  // Used as a divisor below, so it has to be at least 1.
  const int columns = FloorRules::gridColumns(pageW);
  const double aspect = FloorRules::tileAspect(pageW, pageH);
  // Takes off 3 at each side and 2 between columns. A width of 406 with 4 columns leaves 394, so
  // tiles are 98 wide and start at 3, 103, 203 and 303.
  const double available = std::max(0, width() - 6 - 2 * (columns - 1));
  const int tileW = std::max(1, static_cast<int>(available / columns));
  const int tileH = std::max(1, static_cast<int>(tileW / aspect));
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    const int row = static_cast<int>(i) / columns;
    const int col = static_cast<int>(i) % columns;
    tiles_[i]->setGeometry(3 + col * (tileW + 2), 2 + row * (tileH + 2), tileW, tileH);
  }
  // Rounds up: 9 tiles in 4 columns need (9 + 3) / 4 = 3 rows, and no tiles need 0.
  const int rows = (static_cast<int>(tiles_.size()) + columns - 1) / columns;
  // There is no layout to report a size, so this height is what makes the scroll area scroll.
  setMinimumHeight(2 + rows * (tileH + 2));
  columns_ = columns;
}

void TableGrid::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  relayout();
}

// ---------------------------------------------------------------- floor

FloorView::FloorView(QWidget* page) : QWidget(page), page_(page) {
  setObjectName(QStringLiteral("posFloor"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  tabBar_ = new QTabBar(this);
  tabBar_->setObjectName(QStringLiteral("posTabs"));
  tabBar_->setExpanding(false);
  tabBar_->setDrawBase(false);
  connect(tabBar_, &QTabBar::currentChanged, this, [this](int index) {
    // The tab bar reports -1 when it has no current tab, which is not a choice of an area.
    if (index >= 0) emit areaChosen(index);
  });
  column->addWidget(tabBar_);

  body_ = new QStackedWidget(this);
  body_->setObjectName(QStringLiteral("posBody"));
  body_->setAttribute(Qt::WA_StyledBackground, true);
  column->addWidget(body_, 1);

  // Button and menu are children outside the column layout, so they float over the body and
  // placeFilter() has to position them.
  filterButton_ = new QToolButton(this);
  filterButton_->setObjectName(QStringLiteral("posFilter"));
  icons::set(filterButton_, Icon::Filter, floorStyle::kFilterIcon,
             palette::textOn(floorStyle::kFilterButton));
  filterButton_->setFixedSize(floorStyle::kFilterButtonSize, floorStyle::kFilterButtonSize);
  filterButton_->setStyleSheet(floorStyle::filterButton());
  connect(filterButton_, &QToolButton::clicked, this, [this] { toggleFilterMenu(); });

  filterMenu_ = new QWidget(this);
  filterMenu_->setObjectName(QStringLiteral("posFilterMenu"));
  auto* menu = new QVBoxLayout(filterMenu_);
  menu->setContentsMargins(0, 0, 0, 0);
  const struct {
    const char* text;
    const char* name;
    TableFilter filter;
  } entries[] = {{"Masalarım", "filterMasalarim", TableFilter::Masalarim},
                 {"Dolu Masalar", "filterDoluMasalar", TableFilter::DoluMasalar},
                 {"Tüm Masalar", "filterTumMasalar", TableFilter::TumMasalar}};
  for (const auto& e : entries) {
    auto* b = new QPushButton(QString::fromUtf8(e.text), filterMenu_);
    b->setObjectName(QString::fromLatin1(e.name));
    b->setStyleSheet(floorStyle::filterEntry());
    // Captured by value, since `entries` is gone by the time of a click.
    const TableFilter f = e.filter;
    connect(b, &QPushButton::clicked, this, [this, f] {
      // The menu is closed before the signal goes out, so the receivers already find it hidden.
      toggleFilterMenu();
      emit filterChosen(f);
    });
    menu->addWidget(b);
  }
  filterMenu_->hide();
  filterButton_->hide();
}

// Sets b.widget to what goes into the stack, plus the one typed pointer that suits the area.
// Undefined areas get a blank widget, because setFloor() stacks a widget for every body.
FloorView::Body FloorView::makeBody(const Tables& area) {
  Body b;
  b.areaId = area.id;
  b.type = area.vendorType;
  switch (area.vendorType) {
    case VendorType::Restaurant: {
      auto* scroll = new QScrollArea;
      scroll->setObjectName(QStringLiteral("posGridScroll_%1").arg(area.id));
      scroll->setWidgetResizable(true);
      scroll->setFrameShape(QFrame::NoFrame);
      scroll->setStyleSheet(floorStyle::gridScroll());
      // Measured against the page rather than the scroll area; its parent comes from
      // scroll->setWidget() below.
      b.grid = new TableGrid(page_, nullptr);
      b.grid->setObjectName(QStringLiteral("posGrid_%1").arg(area.id));
      connect(b.grid, &TableGrid::tableClicked, this, &FloorView::tableClicked);
      scroll->setWidget(b.grid);
      b.widget = scroll;
      break;
    }
    case VendorType::HizliSatis:
      b.quickSale = new QuickSaleView;
      b.widget = b.quickSale;
      break;
    case VendorType::GelAL:
    case VendorType::Paket:
      b.packages = new PackageOrderView;
      b.widget = b.packages;
      break;
    case VendorType::Undefined:
      b.widget = new QWidget;
      break;
  }
  return b;
}

void FloorView::setFloor(const std::vector<Tables>& areas, int selected, const Grid& grid) {
  selected_ = FloorRules::clampIndex(selected, areas.size());
  // Adding, removing or selecting tabs below would otherwise emit areaChosen as if the user had
  // tapped a tab.
  const QSignalBlocker block(tabBar_);

  // Tabs: one per area, in order; existing tabs are reused so that a change
  // started from the tab bar's own signal never removes its tabs.
  while (tabBar_->count() > static_cast<int>(areas.size())) tabBar_->removeTab(tabBar_->count() - 1);
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const int at = static_cast<int>(i);
    const QString label = QStringLiteral(" ") + trimmed(areas[i].name);
    if (at >= tabBar_->count())
      tabBar_->addTab(label);
    else if (tabBar_->tabText(at) != label)
      tabBar_->setTabText(at, label);
    tabBar_->setTabData(at, static_cast<qlonglong>(areas[i].id));
  }

  // Bodies: kept while the same area stays at the same place.
  bodies_.resize(std::min(bodies_.size(), areas.size()));
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const Tables& area = areas[i];
    // Id, type and position must all match. When areas A, B come back as B, A, both bodies are
    // built anew.
    if (i < bodies_.size() && bodies_[i].areaId == area.id && bodies_[i].type == area.vendorType) continue;
    Body fresh = makeBody(area);
    if (i < bodies_.size())
      bodies_[i] = fresh;
    else
      bodies_.push_back(fresh);
  }
  // The stack follows the bodies; replaced widgets leave at once and are
  // deleted once their events are done.
  std::vector<QWidget*> wanted;
  for (const Body& b : bodies_) wanted.push_back(b.widget);
  // Runs backwards, because removing a widget shifts the indexes after it.
  for (int i = body_->count() - 1; i >= 0; --i) {
    QWidget* w = body_->widget(i);
    if (std::find(wanted.begin(), wanted.end(), w) != wanted.end()) continue;
    body_->removeWidget(w);
    w->hide();
    w->setParent(nullptr);
    w->deleteLater();
  }
  // Once the old widgets are out, this puts each body at its area's index; a new one has index -1
  // and is simply inserted.
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const int at = static_cast<int>(i);
    if (body_->indexOf(wanted[i]) == at) continue;
    body_->removeWidget(wanted[i]);
    body_->insertWidget(at, wanted[i]);
  }

  // Grids: only the shown area's grid holds tiles (the others are emptied
  // and filled when their area is shown); only the tiles that changed are
  // drawn again.
  lastRedrawn_ = 0;
  // A page 500 wide still counts as narrow, 501 as wide.
  const bool wide = page_ && page_->width() > 500;
  for (std::size_t i = 0; i < areas.size(); ++i) {
    if (!bodies_[i].grid) continue;
    // The entries point into `areas` and last only for this pass; the tiles keep copies.
    std::vector<TableGrid::Entry> entries;
    if (static_cast<int>(i) == selected_) {
      // Every area of that id (the answer may repeat one) contributes its tables.
      for (const Tables& a : areas) {
        if (a.id != areas[i].id) continue;
        for (const Tables& t : a.parentTable)
          if (FloorRules::tableVisible(t, grid.filter, grid.search, grid.userId)) entries.push_back({&a, &t});
      }
    } else if (bodies_[i].grid->isEmpty()) {
      // A hidden grid that still has tiles goes on with no entries, which removes them; one
      // already empty is skipped.
      continue;
    }
    lastRedrawn_ += bodies_[i].grid->setTables(entries, grid.showPrice, wide);
  }

  // Selected only now, when tabs and stack are both complete and the index means the same in each.
  if (!areas.empty()) {
    tabBar_->setCurrentIndex(selected_);
    body_->setCurrentIndex(selected_);
  }
  updateMarks(areas);
}

// The pointers belong to the bodies, so they should be fetched again after setFloor(), which may
// replace them.
std::vector<PackageOrderView*> FloorView::packageViews() const {
  std::vector<PackageOrderView*> out;
  for (const Body& b : bodies_)
    if (b.packages) out.push_back(b.packages);
  return out;
}

std::vector<QuickSaleView*> FloorView::quickSaleViews() const {
  std::vector<QuickSaleView*> out;
  for (const Body& b : bodies_)
    if (b.quickSale) out.push_back(b.quickSale);
  return out;
}

void FloorView::updateMarks(const std::vector<Tables>& areas) {
  // Painted on the first call and shared by all later ones.
  static const QIcon dot = [] {
    QPixmap pm(10, 10);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(floorStyle::kTabMark);
    p.setPen(Qt::NoPen);
    p.drawEllipse(0, 0, 10, 10);
    return QIcon(pm);
  }();
  // Only the tabs whose mark changes are touched: each change lays the bar out again.
  if (marked_ >= tabBar_->count()) marked_ = -1;
  if (marked_ != selected_) {
    if (marked_ >= 0) tabBar_->setTabIcon(marked_, QIcon());
    marked_ = -1;
    if (selected_ < tabBar_->count()) {
      tabBar_->setTabIcon(selected_, dot);
      marked_ = selected_;
    }
  }

  // Null when the floor has no areas; the dark body is then used and the tabs, body and filter
  // button are hidden.
  const Tables* area =
      selected_ < static_cast<int>(areas.size()) ? &areas[static_cast<std::size_t>(selected_)] : nullptr;
  const bool dark = !area || area->vendorType == VendorType::Restaurant;
  const QString sheet = floorStyle::body(dark);
  // Setting a style sheet restyles all the children, so an equal one is not set again.
  if (body_->styleSheet() != sheet) body_->setStyleSheet(sheet);

  const bool frame = tabBar_->count() > 0;
  tabBar_->setVisible(frame);
  body_->setVisible(frame);
  const bool filterShown = frame && area && area->vendorType == VendorType::Restaurant;
  filterButton_->setVisible(filterShown);
  // Otherwise a menu opened over a restaurant grid would stay on top of another kind of area.
  if (!filterShown) filterMenu_->hide();
  placeFilter();
}

void FloorView::closeFilterMenu() {
  filterMenu_->hide();
}

void FloorView::toggleFilterMenu() {
  if (filterMenu_->isVisible()) {
    filterMenu_->hide();
  } else {
    // Positioned before it is shown, so the menu does not appear at an old place first.
    placeFilter();
    filterMenu_->show();
    filterMenu_->raise();
  }
}

// Anchors the button 16 from the right and bottom edges and the menu 8 above it. In a view of 800
// x 600, a button of 40 x 40 goes to 744, 544 and a menu of 120 x 100 to 664, 436.
void FloorView::placeFilter() {
  const int x = width() - filterButton_->width() - 16;
  const int y = height() - filterButton_->height() - 16;
  filterButton_->move(x, y);
  filterButton_->raise();
  // No layout sizes the menu, so it must take its content's size before width and height are used.
  filterMenu_->adjustSize();
  filterMenu_->move(width() - filterMenu_->width() - 16, y - filterMenu_->height() - 8);
}

void FloorView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The tile shape also depends on the page's size, which can change without the grid itself being
  // resized, so the grids are laid out from here too.
  for (const Body& b : bodies_)
    if (b.grid) b.grid->relayout();
  placeFilter();
}

#include "FloorView.moc"
