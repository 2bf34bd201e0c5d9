/*
 * Builds a page in one of two forms, fixed by which public constructor runs, on top of a private
 * constructor that makes the title bar, the scroll area and that form's layout. After the first
 * frame load() fetches the floor into tableList_, passed through offered() for the grid, and
 * redraw() rebuilds the widgets from it. One of rowsLayout_ and gridLayout_ is set and the other
 * stays null, so form_ must be checked before either is touched. A pick stores selectedTable_ and
 * ends the page through finish().
 */
#include "Pages/floor/ChooseTable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "Data/Floor.h"
#include "Data/RestApi.h"
#include "Pages/widgets/TitleBar.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "ui/ClearLayout.h"
#include "ui/Spawn.h"

namespace {

constexpr int kCellWidth = 100;
constexpr int kGap = 5;

// Builds one row and hands its button back through `pick`. The row connects nothing itself, so the
// caller must connect the button before it reuses the same pointer for the next row.
QWidget* tableRow(const QString& text, bool grey, QWidget* parent, QToolButton** pick) {
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("chooseTableRow"));
  row->setAttribute(Qt::WA_StyledBackground);
  row->setStyleSheet(grey ? sheet::background(QStringLiteral("QWidget#chooseTableRow"), sheet::kStripe)
                          : sheet::background(QStringLiteral("QWidget#chooseTableRow"), Qt::white));
  auto* h = new QHBoxLayout(row);
  auto* label = new QLabel(text, row);
  label->setObjectName(QStringLiteral("chooseTableName"));
  // A name that happens to contain markup is shown letter for letter instead of being rendered.
  label->setTextFormat(Qt::PlainText);
  label->setStyleSheet(sheet::textSize(Qt::black, session().fontSizeSmall() + 7));
  *pick = new QToolButton(row);
  (*pick)->setObjectName(QStringLiteral("chooseTablePick"));
  icons::set(*pick, Icon::Check, 28, palette::primary());
  (*pick)->setAutoRaise(true);
  h->addWidget(label, 1);
  h->addWidget(*pick);
  return row;
}

}  // namespace

ChooseTable::ChooseTable(Form form, const QString& objectName, const QString& title) : form_(form) {
  setObjectName(objectName);
  setAutoFillBackground(true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  const TitleBar bar = makeTitleBar(this, QStringLiteral("chooseTableBar"), QStringLiteral("chooseTableBack"),
                                    QStringLiteral("chooseTableTitle"), title);
  // form_ is read at the click: the area list answers the "all" table, the grid goes through
  // back().
  connect(bar.back, &QToolButton::clicked, this, [this] {
    if (form_ == Form::AreaList)
      finish(QVariant::fromValue(allTables()));
    else
      back();
  });
  column->addWidget(bar.bar);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // Made without a parent, because scroll->setWidget() below takes ownership of it.
  body_ = new QWidget;
  if (form_ == Form::AreaList) {
    rowsLayout_ = new QVBoxLayout(body_);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(0);
  } else {
    gridLayout_ = new QGridLayout(body_);
    gridLayout_->setContentsMargins(20, 20, 20, 20);
    gridLayout_->setSpacing(kGap);
    gridLayout_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  }
  // The layout must already be on body_ here: a scroll area does not show a widget whose layout is
  // added after setWidget().
  scroll->setWidget(body_);
  column->addWidget(scroll, 1);
}

ChooseTable::ChooseTable(Tables current)
    : ChooseTable(Form::AreaList, QStringLiteral("chooseTableList"),
                  AppLocalizations::of(QStringLiteral("subeler"))) {
  selectedTable_ = std::move(current);
  // Draws the "all" row at once, while tableList_ is still empty, so the page can be answered
  // before or without the floor's reply.
  redraw();
}

ChooseTable::ChooseTable(std::int64_t currentTableId, bool onlyEmptyTables, QString title)
    : ChooseTable(Form::Grid, QStringLiteral("chooseTableGrid"), title) {
  currentTableId_ = currentTableId;
  onlyEmptyTables_ = onlyEmptyTables;
}

Tables ChooseTable::allTables() {
  Tables all;
  all.id = 0;
  all.name = AppLocalizations::of(QStringLiteral("tum_subeler")).toStdString();
  return all;
}

// Walks the areas in order and copies out the tables that pass the filters, so the result is flat
// and keeps the floor's order. A table "5" in the area "Garden" comes out as "Garden\n5".
std::vector<Tables> ChooseTable::offered(const std::vector<Tables>& areas, std::int64_t currentTableId,
                                         bool onlyEmptyTables) {
  std::vector<Tables> out;
  for (const Tables& area : areas) {
    if (area.vendorType != VendorType::Restaurant) continue;
    // Taken by value: the new name goes into the copy and `areas` stays as it was.
    for (Tables t : area.parentTable) {
      t.name = area.name + "\n" + t.name;
      // Status 1 is the one that counts as empty here; redrawGrid() paints the same status black
      // and the others green.
      if (onlyEmptyTables && t.tableStatusID != 1) continue;
      if (t.id == currentTableId) continue;
      out.push_back(std::move(t));
    }
  }
  return out;
}

// For the area list, a back request that does not come from the arrow gives the same "all" answer
// as the arrow. The page finishes itself, so it returns false; the grid keeps the base behaviour.
bool ChooseTable::onBackRequested() {
  if (form_ == Form::Grid) return Page::onBackRequested();
  finish(QVariant::fromValue(allTables()));
  return false;
}

void ChooseTable::afterFirstFrame() {
  ui::spawn(this, load(), "ChooseTable.load");
}

QCoro::Task<> ChooseTable::load() {
  ApiResult r = co_await RestApi().post(std::nullopt, "/api/table/getall", this);
  std::optional<std::vector<Tables>> list = FloorRules::pickerTables(r);
  if (!list) co_return;  // an unreadable floor leaves the "all" row only, or offers nothing
  tableList_ = form_ == Form::AreaList ? std::move(*list) : offered(*list, currentTableId_, onlyEmptyTables_);
  redraw();
}

QList<QPushButton*> ChooseTable::buttons() const {
  return body_->findChildren<QPushButton*>(QStringLiteral("tableGridButton"));
}

// Each column takes a cell and a gap, and the last one needs no gap, hence the added kGap; 40 is
// the two side margins. A width of 455 gives (455 - 40 + 5) / 105 = 4 columns, a width of 454
// gives 3. The lower bound of 1 keeps the divisions in redrawGrid() valid on a very narrow page.
int ChooseTable::gridColumns() const {
  return std::max(1, (width() - 40 + kGap) / (kCellWidth + kGap));
}

void ChooseTable::resizeEvent(QResizeEvent* e) {
  Page::resizeEvent(e);
  // The cells have a fixed size, so the grid is rebuilt only when another number of columns fits.
  // columns_ starts at 0, which makes the first resize differ.
  if (form_ == Form::Grid && gridColumns() != columns_) redraw();
}

void ChooseTable::redraw() {
  if (form_ == Form::AreaList)
    redrawList();
  else
    redrawGrid();
}

void ChooseTable::redrawList() {
  // Build the new rows on a fresh holder; the old one goes later.
  QWidget* holder = new QWidget(body_);
  auto* v = new QVBoxLayout(holder);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  // Filled by each tableRow() call in turn; the connect that follows a call belongs to that row.
  QToolButton* pick = nullptr;
  QWidget* all = tableRow(AppLocalizations::of(QStringLiteral("tum_subeler")), false, holder, &pick);
  connect(pick, &QToolButton::clicked, this, [this] { finish(QVariant::fromValue(allTables())); });
  v->addWidget(all);
  for (const Tables& area : tableList_) {
    auto* heading = new QLabel(QString::fromStdString(area.name), holder);
    heading->setObjectName(QStringLiteral("chooseTableArea"));
    heading->setTextFormat(Qt::PlainText);
    v->addWidget(heading);
    auto* line = new QFrame(holder);
    line->setFixedHeight(1);
    line->setStyleSheet(sheet::line(sheet::kGrey200));
    v->addWidget(line);
    for (std::size_t i = 0; i < area.parentTable.size(); ++i) {
      const Tables& t = area.parentTable[i];
      // The striping starts again in each area, so the first table under a heading is grey.
      v->addWidget(tableRow(QString::fromStdString(t.name), i % 2 == 0, holder, &pick));
      // The handler holds its own copy, because load() replaces tableList_ and a reference into it
      // would dangle.
      const Tables chosen = t;
      connect(pick, &QToolButton::clicked, this, [this, chosen] {
        selectedTable_ = chosen;
        finish(QVariant::fromValue(selectedTable_));
      });
    }
  }
  // Takes up the spare height, so a short list stays at the top.
  v->addStretch(1);
  ui::clearLayout(rowsLayout_, ui::Old::Hidden);
  rowsLayout_->addWidget(holder);
}

void ChooseTable::redrawGrid() {
  // Stored before the cells are placed, so that resizeEvent() compares against the count this
  // drawing used.
  columns_ = gridColumns();
  for (QPushButton* b : buttons()) {
    // Leaves the layout now so its cell is free for a new button; the widget itself is deleted
    // later, from the event loop.
    gridLayout_->removeWidget(b);
    b->deleteLater();
  }
  QFont font;
  font.setPointSizeF(fontW.size);
  for (std::size_t i = 0; i < tableList_.size(); ++i) {
    const Tables& t = tableList_[i];
    auto* b = new QPushButton(QString::fromStdString(t.name), body_);
    b->setObjectName(QStringLiteral("tableGridButton"));
    b->setProperty("tableId", static_cast<qlonglong>(t.id));
    b->setFont(font);
    // 100 / 1.5 is cut to a height of 66.
    b->setFixedSize(kCellWidth, static_cast<int>(kCellWidth / 1.5));
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; }")
                         .arg(t.tableStatusID == 1 ? QStringLiteral("black") : QStringLiteral("green")));
    const Tables chosen = t;
    connect(b, &QPushButton::clicked, this, [this, chosen] {
      selectedTable_ = chosen;
      finish(QVariant::fromValue(selectedTable_));
    });
    // Fills row by row: with 3 columns, the table at index 4 goes to row 1, column 1.
    gridLayout_->addWidget(b, static_cast<int>(i) / columns_, static_cast<int>(i) % columns_);
  }
}
