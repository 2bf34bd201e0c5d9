/*
 * Shows the tables on offer as a grid of fixed-size buttons and finishes with the one clicked. The
 * constructor lays out only the title bar and an empty scroll area; load() fetches the floor after
 * the first frame, stores the filtered tables in tableList_ and calls redraw(). redraw() also runs
 * from resizeEvent() whenever the number of columns changes, so it must cope with an empty list
 * and throw away its earlier buttons. columns_ records the count last drawn.
 */
#include "Pages/floor/ChooseTableGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/Floor.h"
#include "Data/RestApi.h"
#include "Pages/widgets/TitleBar.h"
#include "Session/Session.h"
#include "style/ButtonStyle.h"
#include "ui/Spawn.h"

namespace PopUp {

namespace {
constexpr int kCellWidth = 100;
constexpr int kGap = 5;
}  // namespace

ChooseTable::ChooseTable(std::int64_t currentTableId, bool onlyEmptyTables, QString title)
    : currentTableId_(currentTableId), onlyEmptyTables_(onlyEmptyTables), title_(std::move(title)) {
  setObjectName(QStringLiteral("chooseTableGrid"));
  setAutoFillBackground(true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // Uses title_ because the parameter of nearly the same name has already been moved from.
  const TitleBar bar = makeTitleBar(this, QStringLiteral("chooseTableBar"), QStringLiteral("chooseTableBack"),
                                    QStringLiteral("chooseTableTitle"), title_);
  connect(bar.back, &QToolButton::clicked, this, [this] { back(); });
  column->addWidget(bar.bar);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  grid_ = new QWidget;
  gridLayout_ = new QGridLayout(grid_);
  gridLayout_->setContentsMargins(20, 20, 20, 20);
  gridLayout_->setSpacing(kGap);
  gridLayout_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  // The scroll area takes ownership of grid_, whose layout has to be in place by now for the
  // content to show.
  scroll->setWidget(grid_);
  column->addWidget(scroll, 1);
}

std::vector<Tables> ChooseTable::offered(const std::vector<Tables>& areas, std::int64_t currentTableId, bool onlyEmptyTables) {
  std::vector<Tables> out;
  for (const Tables& area : areas) {
    if (area.vendorType != VendorType::Restaurant) continue;
    // A copy per table, since the name is rewritten on the next line and the caller's areas must
    // not change.
    for (Tables t : area.parentTable) {
      t.name = area.name + "\n" + t.name;
      if (onlyEmptyTables && t.tableStatusID != 1) continue;
      // Leaves out the table the action starts from, whatever its status.
      if (t.id == currentTableId) continue;
      out.push_back(std::move(t));
    }
  }
  return out;
}

void ChooseTable::afterFirstFrame() {
  if (mounted()) ui::spawn(this, load(), "ChooseTable.load");
}

QCoro::Task<> ChooseTable::load() {
  ApiResult r = co_await RestApi().post(std::nullopt, "/api/table/getall", this);
  // The page may have been left while the request was running; nothing is stored or drawn then.
  if (!mounted()) co_return;
  std::optional<std::vector<Tables>> list = FloorRules::pickerTables(r);
  if (!list) co_return;
  tableList_ = offered(*list, currentTableId_, onlyEmptyTables_);  // an unreadable floor offers nothing
  redraw();
}

QList<QPushButton*> ChooseTable::buttons() const {
  return grid_->findChildren<QPushButton*>(QStringLiteral("tableGridButton"));
}

void ChooseTable::resizeEvent(QResizeEvent* e) {
  Page::resizeEvent(e);
  // Must stay the same formula as in redraw(), or the comparison with columns_ would be wrong. A
  // width of 400 gives (400 - 40 + 5) / 105 = 3 columns.
  const int columns = std::max(1, (width() - 40 + kGap) / (kCellWidth + kGap));
  if (columns != columns_) redraw();
}

void ChooseTable::redraw() {
  columns_ = std::max(1, (width() - 40 + kGap) / (kCellWidth + kGap));
  // The search goes by object name, so a button made below under another name would survive the
  // next redraw.
  for (QPushButton* b : buttons()) {
    gridLayout_->removeWidget(b);
    b->deleteLater();
  }
  QFont font;
  font.setPointSizeF(fontW.size);
  for (std::size_t i = 0; i < tableList_.size(); ++i) {
    const Tables& t = tableList_[i];
    auto* b = new QPushButton(QString::fromStdString(t.name), grid_);
    b->setObjectName(QStringLiteral("tableGridButton"));
    b->setProperty("tableId", static_cast<qlonglong>(t.id));
    b->setFont(font);
    b->setFixedSize(kCellWidth, static_cast<int>(kCellWidth / 1.5));
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; }")
                         .arg(t.tableStatusID == 1 ? QStringLiteral("black") : QStringLiteral("green")));
    // Copied into the handler, so a click does not depend on tableList_ still holding this
    // element.
    const Tables chosen = t;
    connect(b, &QPushButton::clicked, this, [this, chosen] {
      selectedTable_ = chosen;
      finish(QVariant::fromValue(selectedTable_));
    });
    // Index 7 with 3 columns lands in row 2, column 1.
    gridLayout_->addWidget(b, static_cast<int>(i) / columns_, static_cast<int>(i) % columns_);
  }
}

}  // namespace PopUp
