/*
 * Shows a list of tables and merges the current sale into the one picked. After the first frame
 * `getables` fetches the list, filters it through `candidates` into `tableChecks_` and has
 * `redraw` rebuild the rows. A row's button carries only its index, which `margeTable` turns back
 * into a table before asking for confirmation. `margeTableSet` then posts the merge and finishes
 * the page on success. Rows and `tableChecks_` must change together, because the indices held by
 * the buttons refer to that vector.
 */
#include "Pages/order/TableMarge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/RestApi.h"
#include "Models/Parameters.h"
#include "Pages/widgets/TitleBar.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Sheets.h"
#include "ui/Dialogs.h"
#include "ui/Spawn.h"

namespace PopUp {

// Takes the list by value so that entries can be moved out instead of copied. With tables 3, 5 and
// 8 listed and 5 as the current one, the result is 3 and 8 in that order.
std::vector<TableChecks> TableMarge::candidates(std::vector<TableChecks> listed,
                                                std::int64_t currentTableId) {
  std::vector<TableChecks> out;
  for (TableChecks& t : listed)
    if (t.tableID != currentTableId) out.push_back(std::move(t));
  return out;
}

TableMarge::TableMarge(TableInfo tableInfo) : tableInfo_(std::move(tableInfo)) {
  setObjectName(QStringLiteral("tableMargePage"));
  setAutoFillBackground(true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const TitleBar bar =
      makeTitleBar(this, QStringLiteral("margeTitleBar"), QStringLiteral("margeBack"),
                   QStringLiteral("margeTitle"), AppLocalizations::of(QStringLiteral("masa_birlestir")));
  connect(bar.back, &QToolButton::clicked, this, [this] { back(); });
  column->addWidget(bar.bar);
  auto* heading =
      new QLabel(AppLocalizations::of(QStringLiteral("birlestirmek_istediginiz_masayi_seciniz")), this);
  heading->setObjectName(QStringLiteral("margeHeading"));
  heading->setAlignment(Qt::AlignCenter);
  heading->setStyleSheet(sheet::fontSize(session().fontSizeSmall() + 7) + QStringLiteral(" padding: 8px;"));
  column->addWidget(heading);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The holder is created without a parent because `setWidget` makes the scroll area its owner.
  auto* holder = new QWidget;
  list_ = new QVBoxLayout(holder);
  list_->setContentsMargins(0, 0, 0, 0);
  list_->setSpacing(0);
  // The stretch stays last in the list; `redraw` inserts the rows at position 0, above it, so a
  // short list sits at the top instead of spreading over the height.
  list_->addStretch(1);
  scroll->setWidget(holder);
  column->addWidget(scroll, 1);
  // `tableChecks_` is still empty here, so the page opens with the no-record text until the list
  // arrives. The call needs `list_` to be set.
  redraw();
}

void TableMarge::afterFirstFrame() {
  ui::spawn(this, getables(), "TableMarge.load");
}

// Searches only the current `rows_`, so buttons of a replaced row set that still awaits deletion
// are not returned.
QList<QPushButton*> TableMarge::mergeButtons() const {
  return rows_ ? rows_->findChildren<QPushButton*>(QStringLiteral("margeButton")) : QList<QPushButton*>{};
}

QCoro::Task<> TableMarge::getables() {
  ApiResult r = co_await RestApi().post(std::nullopt, "/api/table/tables_not_empty", this);
  // A failed request shows its message and leaves the rows as they were.
  if (!r.ok()) {
    co_await Dialogs::messageDialog(QString::fromStdString(r.firstMessage()), DialogIcon::Info, this);
    co_return;
  }
  std::vector<TableChecks> listed;
  if (r.result) {
    // An answer that cannot be read as a list of tables counts as an empty one, just like an
    // answer without a result. The exception does not leave the coroutine, and the page shows the
    // no-record text.
    try {
      listed = r.result.readList<TableChecks>();
    } catch (const std::exception&) {
      listed.clear();
    }
  }
  tableChecks_ = candidates(std::move(listed), tableInfo_.tableId);
  redraw();
}

void TableMarge::redraw() {
  // The old rows are hidden at once but deleted later by the event loop. `rows_` gets its new
  // value right below, so no member keeps pointing at the dying widget.
  if (rows_) {
    rows_->hide();
    rows_->deleteLater();
  }
  rows_ = new QWidget;
  rows_->setObjectName(QStringLiteral("margeRows"));
  auto* v = new QVBoxLayout(rows_);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  if (tableChecks_.empty()) {
    auto* none = new QLabel(QString::fromUtf8(kNoRecordText), rows_);
    none->setObjectName(QStringLiteral("margeEmpty"));
    none->setAlignment(Qt::AlignCenter);
    v->addWidget(none);
  }
  for (int i = 0; i < static_cast<int>(tableChecks_.size()); ++i) {
    // Separators stand between rows only: three tables give two lines.
    if (i > 0) {
      auto* line = new QFrame(rows_);
      line->setFixedHeight(2);
      line->setStyleSheet(sheet::line(Qt::black));
      v->addWidget(line);
    }
    auto* row = new QWidget(rows_);
    row->setObjectName(QStringLiteral("margeRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(sheet::background(QStringLiteral("QWidget#margeRow"),
                                         i % 2 == 0 ? sheet::kStripe : QColor(Qt::white)));
    auto* h = new QHBoxLayout(row);
    auto* name = new QLabel(QString::fromStdString(tableChecks_[i].name), row);
    name->setObjectName(QStringLiteral("margeName"));
    // Table names are data, so characters such as "<" must appear literally.
    name->setTextFormat(Qt::PlainText);
    name->setStyleSheet(sheet::fontSize(session().fontSizeSmall() + 10));
    auto* button = new QPushButton(QStringLiteral("Birleştir"), row);
    button->setObjectName(QStringLiteral("margeButton"));
    button->setStyleSheet(sheet::fontSize(session().fontSizeMedium() + 4));
    // The index is captured by value; it stays right because the rows are rebuilt whenever
    // `getables` replaces the vector.
    connect(button, &QPushButton::clicked, this,
            [this, i] { ui::spawn(this, margeTable(i), "TableMarge.merge"); });
    h->addWidget(name, 1);
    h->addWidget(button);
    v->addWidget(row);
  }
  list_->insertWidget(0, rows_);
}

QCoro::Task<> TableMarge::margeTable(int index) {
  if (sending_ || index < 0 || index >= static_cast<int>(tableChecks_.size())) co_return;
  // A copy, not a reference: the question below suspends this coroutine, and a reload finishing
  // meanwhile would replace the vector and leave a reference dangling.
  const TableChecks chosen = tableChecks_[index];
  const QString question =
      QString::fromStdString(tableInfo_.tableName) + QStringLiteral(" ile ") +
      QString::fromStdString(chosen.name) + QStringLiteral("\n") +
      AppLocalizations::of(QStringLiteral("masayi_birlestirmek_istediginizden_emin_misiniz"));
  const bool yes = co_await Dialogs::YesNoDialog(question, this);
  if (!yes) co_return;
  co_await margeTableSet(chosen);
}

QCoro::Task<> TableMarge::margeTableSet(TableChecks chosen) {
  // Checked again because `sending_` is not yet set while the question is open. Two taps can both
  // pass the test in `margeTable`, and this one lets just one of them post at a time.
  if (sending_) co_return;
  sending_ = true;
  MergeTableByChecksIDParameter body;
  // The direction matters: the page's own sale is the source and the chosen table's sale is the
  // target.
  body.fromChecksID = tableInfo_.checksId;
  body.toChecksID = chosen.checksID;
  ApiResult r = co_await RestApi().post(body.toJson(), "/api/table/MergeTableByChecksID", this);
  // Cleared before the result is looked at, so the user can pick a table again after a refusal.
  sending_ = false;
  if (!r.ok()) {
    co_await Dialogs::messageDialog(QString::fromStdString(r.firstMessage()), DialogIcon::Info, this);
    co_return;
  }
  finish(true);
}

}  // namespace PopUp
