/*
 * Builds the floor page and keeps it in step with the session's list of areas. FillTables fetches
 * the areas, stores them in the session and calls createBody, which rebuilds tabs and bodies in
 * the same order, so one index addresses an area, its tab and its body. The filter and the search
 * text change a page field and then go through the same rebuild, while hub messages reload the
 * floor or the quick-sale list. Tapping a tile runs openTable, then myOrder, then the PIN-pad
 * check. The page can be closed while a coroutine waits, so FillTables, openTable and myOrder test
 * a QPointer to it before they touch it again.
 */
#include "Pages/Pos.h"

#include <QDebug>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "Data/RestApi.h"
#include "Models/MessagingData.h"
#include "Pages/PinPad.h"
#include "Pages/PosIcons.h"
#include "Pages/Router.h"
#include "Session/Session.h"
#include "Utulity/ui/Dialogs.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "ui/Spawn.h"

namespace {

// A label that cuts its text with an ellipsis when it is too long; text()
// keeps the whole text.
class ElideLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 protected:
  // Cuts the text anew at each paint from the current width, so a resized tile needs no new
  // setText.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
    p.drawText(contentsRect(), static_cast<int>(alignment()), shown);
  }
  // Zero width lets the layout make the label narrower than its text, which is what gives
  // paintEvent something to cut. The height still asks for one full line.
  QSize minimumSizeHint() const override { return QSize(0, fontMetrics().height()); }
};

// The table grid of one area: tiles in rows, columns and tile shape from the
// page's own size.
class FloorGrid : public QWidget {
  Q_OBJECT
 public:
  // The page is passed apart from the parent because column count and tile shape follow the page's
  // size, not the grid's. Held in a QPointer, it gives way to the grid's own size once it is gone.
  FloorGrid(QWidget* page, QWidget* parent) : QWidget(parent), page_(page) {}
  // The grid becomes the tile's Qt parent and so its owner; the vector just remembers the order in
  // which relayout places the tiles.
  void addTile(QWidget* tile) {
    tile->setParent(this);
    tiles_.push_back(tile);
  }
  void relayout() {
    const double pageW = page_ ? page_->width() : width();
    const double pageH = page_ ? page_->height() : height();
    // Must be at least 1, as the column count is a divisor below.
    const int columns = FloorRules::gridColumns(pageW);
    const double aspect = FloorRules::tileAspect(pageW, pageH);
    // The 6 is a margin of 3 on both sides, the rest a gap of 2 between columns. With a width of
    // 506 and 4 columns, 506 - 6 - 6 leaves 494, so tiles are 123 wide and start at 3, 128, 253
    // and 378.
    const double available = std::max(0, width() - 6 - 2 * (columns - 1));
    const int tileW = std::max(1, static_cast<int>(available / columns));
    // The lower bound of 1 matters while the grid has no real width: a tile 1 wide with an aspect
    // of 1.5 would otherwise get height 0.
    const int tileH = std::max(1, static_cast<int>(tileW / aspect));
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
      const int row = static_cast<int>(i) / columns;
      const int col = static_cast<int>(i) % columns;
      tiles_[i]->setGeometry(3 + col * (tileW + 2), 2 + row * (tileH + 2), tileW, tileH);
    }
    const int rows = (static_cast<int>(tiles_.size()) + columns - 1) / columns;
    // The scroll area fits the grid to its viewport but not below this minimum, which is what
    // makes a long floor scroll. Nine tiles in 4 columns give (9 + 3) / 4 = 3 rows; with a tile
    // height of 82 the minimum is 2 + 3 * 84 = 254.
    setMinimumHeight(2 + rows * (tileH + 2));
    columns_ = columns;
  }
  int columns() const { return columns_; }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    relayout();
  }

 private:
  QPointer<QWidget> page_;
  std::vector<QWidget*> tiles_;
  int columns_ = 0;
};

QColor colourOf(Argb c) { return toQColor(c); }

QString trimmed(const std::string& s) { return QString::fromStdString(s).trimmed(); }

}  // namespace

// Creates the widgets that last as long as the page. Later rebuilds replace just the tabs, the
// bodies and the shortcut buttons inside them.
PosState::PosState() {
  setObjectName(QStringLiteral("posPage"));
  title = AppLocalizations::of("varliklar");

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  titleBar_ = new QWidget(this);
  titleBar_->setObjectName(QStringLiteral("posTitleBar"));
  titleBar_->setAttribute(Qt::WA_StyledBackground, true);
  titleBar_->setStyleSheet(QStringLiteral("#posTitleBar { background-color: %1; } QLabel { color: white; }"
                                          "QToolButton { color: white; background: transparent; border: none;"
                                          " font-size: 18pt; padding: 4px; }")
                               .arg(colourOf(ColorHex::getColorFromHex(session().user().theme.primaryColor)).name()));
  auto* bar = new QHBoxLayout(titleBar_);
  bar->setContentsMargins(4, 4, 4, 4);
  backButton_ = new QToolButton(titleBar_);
  backButton_->setObjectName(QStringLiteral("posBack"));
  backButton_->setText(QStringLiteral("←"));
  connect(backButton_, &QToolButton::clicked, this, [this] { finish(true); });
  bar->addWidget(backButton_);
  titleLabel_ = new QLabel(titleBar_);
  titleLabel_->setObjectName(QStringLiteral("posTitle"));
  titleLabel_->setFont(TextStyle{QColor(Qt::white), 16, true}.font());
  bar->addWidget(titleLabel_);
  bar->addStretch(1);
  logo_ = new QLabel(titleBar_);
  logo_->setObjectName(QStringLiteral("posLogo"));
  logo_->setAlignment(Qt::AlignCenter);
  logoImage_ = QPixmap(AppLocalizations::assetRoot() + QStringLiteral("/svg/kestrunpos_white.svg"));
  // The text stands in when the picture cannot be loaded. resizeEvent makes the same null test,
  // since setting a pixmap would replace the text.
  if (logoImage_.isNull()) logo_->setText(QStringLiteral("Kestrun POS"));
  bar->addWidget(logo_);
  bar->addStretch(1);
  actionsLayout_ = new QHBoxLayout();
  actionsLayout_->setSpacing(2);
  bar->addLayout(actionsLayout_);
  column->addWidget(titleBar_);

  tabBar_ = new QTabBar(this);
  tabBar_->setObjectName(QStringLiteral("posTabs"));
  tabBar_->setExpanding(false);
  tabBar_->setDrawBase(false);
  // The tab bar reports -1 when its last tab goes, which is no area to switch to. Changes made by
  // createBody do not arrive here, because it blocks the bar's signals.
  connect(tabBar_, &QTabBar::currentChanged, this, [this](int index) {
    if (index >= 0) _updatePage(index);
  });
  column->addWidget(tabBar_);

  body_ = new QStackedWidget(this);
  body_->setObjectName(QStringLiteral("posBody"));
  body_->setAttribute(Qt::WA_StyledBackground, true);
  column->addWidget(body_, 1);

  // Neither this button nor its menu is in the column layout: they float over the body and
  // placeFilter positions them by hand.
  filterButton_ = new QToolButton(this);
  filterButton_->setObjectName(QStringLiteral("posFilter"));
  filterButton_->setIcon(PosIcons::icon(PosIcons::Kind::Filter, 26));
  filterButton_->setIconSize(QSize(26, 26));
  filterButton_->setFixedSize(56, 56);
  filterButton_->setStyleSheet(
      QStringLiteral("QToolButton { background-color: #F4511E; border: none; border-radius: 28px; }"));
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
    b->setStyleSheet(buttonStyle::button(0xFF424242u, 0xFF424242u, 12, 12, 8, 8, 16));
    // Copied out of the loop's array, which is gone by the time the button is clicked.
    const TableFilter f = e.filter;
    connect(b, &QPushButton::clicked, this, [this, f] {
      // The menu is open when its entry is clicked, so the toggle closes it before the grid is
      // rebuilt.
      toggleFilterMenu();
      setTableFilter(f);
    });
    menu->addWidget(b);
  }
  filterMenu_->hide();

  // The hub handler goes with the page.
  QPointer<PosState> self(this);
  session().hub().on("ReceiveMessage", this, [self](const hub::HubArgs& args) {
    if (!self || !self->mounted()) return;
    self->onHubMessage(args);
  });

  // The session may still hold a floor from an earlier load, which is then shown at once. Without
  // one there are no tabs, and the title shows the loading text until FillTables is done.
  createBody();
}

PosState::~PosState() = default;

void PosState::afterFirstFrame() {
  if (mounted()) ui::spawn(this, FillTables(), "Pos.FillTables");
}

void PosState::dispose() { filterMenu_->hide(); }

// The pointer leads into the session's list, which FillTables replaces, so use it at once and do
// not keep it across a co_await.
const Tables* PosState::selectedArea() const {
  if (selectedIndex < 0 || selectedIndex >= static_cast<int>(session().tables().size())) return nullptr;
  return &session().tables()[static_cast<std::size_t>(selectedIndex)];
}

// createBody keeps one tab per area, so no tabs means that the floor is not loaded yet or came
// back empty.
bool PosState::hasFrame() const { return tabBar_->count() > 0; }

QCoro::Task<> PosState::FillTables() {
  QPointer<PosState> self(this);
  ApiResult answer = co_await RestApi().post(std::nullopt, "/api/table/getall");
  // The floor is replaced whole: readers on other pages see the old or the new one.
  session().setTables(FloorRules::areasFromAnswer(answer));
  // Tested after the session has been updated: an answer that comes in once the page is closed
  // still reaches the other pages, but nothing below may touch this one.
  if (!self) co_return;
  // Without a new title the present one stays.
  if (auto t = FloorRules::titleAfterLoad(session().tables())) title = QString::fromStdString(*t);
  // A reload may bring fewer areas than before: the selected one stays inside them.
  selectedIndex = FloorRules::clampIndex(selectedIndex, session().tables().size());
  if (!mounted()) co_return;
  createBody();
  if (session().tables().empty()) {
    // No member is used after this wait, so the page need not be tested again.
    co_await Dialogs::messageDialog(QStringLiteral("Tanımlı departman bulunamadı"), DialogIcon::Info, this);
    co_return;
  }
  // A quick-sale area needs a second request for its list. A restaurant area is complete once
  // createBody has run.
  switch (FloorRules::areaType(session().tables(), selectedIndex)) {
    case VendorType::HizliSatis:
      ui::spawn(this, getVendorHizliSatisOrders(), "Pos.getVendorHizliSatisOrders");
      break;
    // The package and take-away list comes with the delivery part of the app.
    case VendorType::GelAL:
    case VendorType::Paket:
    case VendorType::Restaurant:
    case VendorType::Undefined: break;
  }
}

// The label is made without a parent; the stack that it is added to takes ownership.
QWidget* PosState::loadingText() {
  auto* l = new QLabel(AppLocalizations::of("yukleniyor"));
  l->setObjectName(QStringLiteral("posLoading"));
  l->setAlignment(Qt::AlignCenter);
  QFont f = l->font();
  f.setPointSize(20);
  l->setFont(f);
  return l;
}

void PosState::createBody() {
  selectedIndex = FloorRules::clampIndex(selectedIndex, session().tables().size());
  // Adding, removing or selecting tabs would otherwise emit currentChanged and run _updatePage,
  // which clears the search text and, for a restaurant area, calls createBody again from within
  // itself.
  const QSignalBlocker block(tabBar_);

  // Tabs: one per area, in `tables` order; existing tabs are reused so that a
  // rebuild started from the tab bar's own signal never removes its tabs.
  while (tabBar_->count() > static_cast<int>(session().tables().size())) tabBar_->removeTab(tabBar_->count() - 1);
  // With 3 tabs and 5 areas, tabs 0 to 2 get new texts and two are appended. With 5 tabs and 3
  // areas, the loop above has already dropped the last two.
  for (std::size_t i = 0; i < session().tables().size(); ++i) {
    const Tables& area = session().tables()[i];
    const QString label = QStringLiteral(" ") + trimmed(area.name);
    if (static_cast<int>(i) >= tabBar_->count()) tabBar_->addTab(label);
    else tabBar_->setTabText(static_cast<int>(i), label);
    tabBar_->setTabData(static_cast<int>(i), static_cast<qlonglong>(area.id));
  }

  // Bodies: built anew.
  while (body_->count() > 0) {
    // removeWidget takes the view out of the stack but leaves it alive, so it has to be deleted
    // here.
    QWidget* w = body_->widget(0);
    body_->removeWidget(w);
    w->hide();
    w->setParent(nullptr);  // out of the page at once; deleted once its events are done
    w->deleteLater();
  }
  for (const Tables& area : session().tables()) {
    QWidget* view = nullptr;
    // Every area must add exactly one view, even an empty one, or the body indexes would no longer
    // match the tab indexes.
    switch (area.vendorType) {
      case VendorType::Restaurant: view = buildGrid(area); break;
      case VendorType::GelAL:
      case VendorType::Paket: view = loadingText(); break;
      case VendorType::HizliSatis: view = hizliSatisBuilt_ ? buildQuickSaleBody() : loadingText(); break;
      case VendorType::Undefined: view = new QWidget; break;
    }
    body_->addWidget(view);
  }
  if (!session().tables().empty()) {
    // The bar's signals are blocked, so the body does not follow the tab by itself and both are
    // set.
    tabBar_->setCurrentIndex(selectedIndex);
    body_->setCurrentIndex(selectedIndex);
  }
  updateTabMarks();
  rebuildTitleBar();
}

// Brings everything that depends on the selected area up to date: dot, background, title text and
// filter button. It reads selectedIndex and title, so call it after changing either.
void PosState::updateTabMarks() {
  QPixmap dot(10, 10);
  dot.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixmap is copied into an icon.
    QPainter p(&dot);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(Qt::black));
    p.setPen(Qt::NoPen);
    p.drawEllipse(0, 0, 10, 10);
  }
  for (int i = 0; i < tabBar_->count(); ++i) tabBar_->setTabIcon(i, i == selectedIndex ? QIcon(dot) : QIcon());

  const Tables* area = selectedArea();
  const bool dark = !area || area->vendorType == VendorType::Restaurant;
  body_->setStyleSheet(QStringLiteral("#posBody { background-color: %1; }").arg(dark ? "black" : "white"));

  const bool frame = hasFrame();
  tabBar_->setVisible(frame);
  body_->setVisible(frame);
  titleLabel_->setText(frame ? title : AppLocalizations::of("yukleniyor"));
  const bool filterShown = frame && area && area->vendorType == VendorType::Restaurant;
  filterButton_->setVisible(filterShown);
  // An open menu would otherwise stay floating over an area that has no grid to filter.
  if (!filterShown) filterMenu_->hide();
  placeFilter();
}

void PosState::rebuildTitleBar() {
  for (QToolButton* b : actions_) {
    actionsLayout_->removeWidget(b);
    // Deletion waits for the event loop, so the old button is hidden now. The wait also keeps it
    // alive if the rebuild was reached from its own click.
    b->hide();
    b->deleteLater();
  }
  actions_.clear();
  if (!hasFrame()) return;
  actions_ = scaffoldAction();
  for (QToolButton* b : actions_) actionsLayout_->addWidget(b);
}

QWidget* PosState::buildGrid(const Tables& area) {
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("posGridScroll_%1").arg(area.id));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: black; }"));
  auto* grid = new FloorGrid(this, nullptr);
  grid->setObjectName(QStringLiteral("posGrid_%1").arg(area.id));
  // Every area of that id (the answer may repeat one) contributes its tables.
  for (const Tables& a : session().tables()) {
    // If the answer holds ids 7, 9 and 7, both tabs with id 7 show the tables of both entries.
    // Each tile is built with the entry it came from, not with the tab's.
    if (a.id != area.id) continue;
    for (const Tables& t : a.parentTable) {
      // A filtered table gets no tile at all, so the remaining tiles close up without gaps.
      if (!FloorRules::tableVisible(t, tableFilter, searchController.toStdString(), session().user().user.id)) continue;
      grid->addTile(buildTile(a, t));
    }
  }
  // The tiles are added before the grid is shown and so appear with it. They get their places when
  // the grid's first resize event runs relayout.
  scroll->setWidget(grid);
  return scroll;
}

QWidget* PosState::buildTile(const Tables& area, const Tables& table) {
  auto* tile = new QPushButton;
  tile->setObjectName(QStringLiteral("table_%1").arg(table.id));
  const QColor colour = colourOf(FloorRules::tableStatusColor(table.tableStatusID));
  tile->setProperty("statusColor", colour);
  tile->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: none; }").arg(colour.name()));

  const FloorRules::TileTexts texts = FloorRules::tileTexts(
      table, session().user().user.isShowTablePrice, FloorRules::currencyNoDecimals(table.netAmount));
  // Measured when the tile is built, so crossing 500 pixels changes the font size at the next
  // rebuild.
  const bool wide = width() > 500;
  const struct {
    // Refers to the strings in texts, which must therefore outlive this array.
    const std::string& text;
    double size;
    bool bold;
  } lines[] = {{texts.line1, wide ? fontB.size + 2 : fontB.size - 1, false},
               {texts.line2, fontW.size + 2, true},
               {texts.line3, fontW.size - 3, false},
               {texts.line4, fontW.size, false}};
  auto* column = new QVBoxLayout(tile);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(0);
  column->addStretch(1);
  int n = 1;
  for (const auto& line : lines) {
    auto* l = new ElideLabel(QString::fromStdString(line.text), tile);
    l->setObjectName(QStringLiteral("tileLine%1").arg(n++));
    l->setAlignment(Qt::AlignCenter);
    l->setFont(TextStyle{QColor(Qt::white), line.size, line.bold}.font());
    l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(l);
  }
  column->addStretch(1);
  if (FloorRules::showsFireUpIcon(table)) {
    auto* timer = new QLabel(tile);
    timer->setObjectName(QStringLiteral("fireUpIcon"));
    timer->setPixmap(PosIcons::pixmap(PosIcons::Kind::Timer, 18, QColor(0xFF, 0x57, 0x22)));
    timer->setFixedSize(18, 18);
    timer->setStyleSheet(QStringLiteral("background: transparent;"));
    timer->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The timer is outside the tile's layout and sits in the top left corner, over the text lines.
    timer->move(0, 2);
  }
  // Area and table are captured as copies, because a reload may replace the session's list while
  // the tile can still be clicked.
  connect(tile, &QPushButton::clicked, this,
          [this, area, table] { ui::spawn(this, openTable(area, table), "Pos.openTable"); });
  return tile;
}

// Filters the floor that is already loaded; no request is sent.
void PosState::setTableFilter(TableFilter filter) {
  tableFilter = filter;
  createBody();
}

void PosState::setSearchText(const QString& text) {
  searchController = text;
  createBody();
}

void PosState::_updatePage(int index) {
  // Cleared before createBody runs, so that the new area's grid is not narrowed by a search made
  // in the previous one.
  searchController.clear();
  selectedIndex = FloorRules::clampIndex(index, session().tables().size());
  if (body_->count() > selectedIndex) body_->setCurrentIndex(selectedIndex);
  switch (FloorRules::areaType(session().tables(), selectedIndex)) {
    case VendorType::HizliSatis:
      ui::spawn(this, getVendorHizliSatisOrders(), "Pos.getVendorHizliSatisOrders");
      break;
    case VendorType::Restaurant: createBody(); break;
    // The package and take-away list comes with the delivery part of the app.
    case VendorType::GelAL:
    case VendorType::Paket:
    case VendorType::Undefined: break;
  }
  if (const Tables* area = selectedArea()) title = QString::fromStdString(area->name);
  // createBody ran with the old title, and the other cases have not refreshed the marks at all, so
  // both calls are needed once the title is set.
  updateTabMarks();
  rebuildTitleBar();
}

// Area and table are taken by value so that they live in the coroutine's frame while the question
// or the order page is open.
QCoro::Task<> PosState::openTable(Tables area, Tables table) {
  QPointer<PosState> self(this);
  if (FloorRules::asksActiveUser(table, session().user().user.id)) {
    const QString question = AppLocalizations::of("aktif_kullanici") + QStringLiteral(" : ") +
                             QString::fromStdString(table.activeUserName.value_or("")) + QStringLiteral(" ") +
                             AppLocalizations::of("yinede_giris_yapmak_istiyormusunuz");
    const bool yes = co_await Dialogs::YesNoDialog(question, this);
    // The page may have been closed while the question was open, so it is tested before myOrder is
    // called on it.
    if (!self || !yes) co_return;
  }
  co_await myOrder(std::move(area), std::move(table));
}

QCoro::Task<> PosState::myOrder(Tables area, Tables table) {
  QPointer<PosState> self(this);
  const TableInfo info = FloorRules::tableOrderInfo(area, table);
  co_await Router::current().openOrderPage(this, info);
  // The floor is reloaded by the back office's TableStatus message, not here.
  if (!self) co_return;
  co_await openPinPad();
}

QCoro::Task<> PosState::openPinPad() {
  if (!FloorRules::autoLockApplies(session().user().user)) co_return;
  co_await pushPinPad();
}

QCoro::Task<> PosState::pushPinPad() {
  // Found before the flag is set, so a page without a navigator leaves the flag untouched.
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return;
  session().editUser()->user.isOpenPinPad = true;
  co_await nav->push(new PinPad());
  // The PIN pad may have switched the session to another user.
  session().editUser()->user.isOpenPinPad = false;
}

void PosState::onHubMessage(const hub::HubArgs& args) {
  MessagingData message;
  try {
    // Arguments that cannot be read as a message throw; they are logged and dropped here, so the
    // exception does not reach the hub's caller.
    message = MessagingData::fromArguments(args);
  } catch (const std::exception& e) {
    qWarning().noquote() << "pos hub message dropped:" << e.what();
    return;
  }
  if (message.ProcessType == ProcessTypes::TableStatus) {
    ui::spawn(this, FillTables(), "Pos.FillTables");
  }
  if (message.ProcessType == ProcessTypes::HizliSatisReload) {
    ui::spawn(this, getVendorHizliSatisOrders(), "Pos.getVendorHizliSatisOrders");
  }
}

void PosState::toggleFilterMenu() {
  if (filterMenu_->isVisible()) {
    filterMenu_->hide();
  } else {
    // Placed before it is shown, so that the menu does not appear at an old position.
    placeFilter();
    filterMenu_->show();
    filterMenu_->raise();
  }
}

// On an 800 by 600 page the 56-pixel button goes to 728, 528. A menu of 150 by 140 then goes to
// 634, 380, right-aligned with the button and 8 above it.
void PosState::placeFilter() {
  const int x = width() - filterButton_->width() - 16;
  const int y = height() - filterButton_->height() - 16;
  filterButton_->move(x, y);
  filterButton_->raise();
  // Outside a layout the menu must be sized here first, as its width and height enter the position
  // below.
  filterMenu_->adjustSize();
  filterMenu_->move(width() - filterMenu_->width() - 16, y - filterMenu_->height() - 8);
}

void PosState::resizeEvent(QResizeEvent* e) {
  Page::resizeEvent(e);
  // The logo takes one fifth of the page's width.
  const int logoWidth = std::max(1, width() / 5);
  logo_->setFixedWidth(logoWidth);
  // Scaled from the stored original each time, so repeated resizing does not blur the logo.
  if (!logoImage_.isNull())
    logo_->setPixmap(logoImage_.scaled(logoWidth, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  // A change of the page's size can alter columns and tile shape without resizing a grid, so the
  // grids are laid out from here too. The cast is unchecked: the prefix "posGrid_" must stay
  // reserved for FloorGrid. The scroll areas, named "posGridScroll_", do not match it.
  for (QWidget* w : findChildren<QWidget*>())
    if (w->objectName().startsWith(QStringLiteral("posGrid_"))) static_cast<FloorGrid*>(w)->relayout();
  placeFilter();
}

#include "Pos.moc"
