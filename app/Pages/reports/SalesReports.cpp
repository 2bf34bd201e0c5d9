/*
 * Builds the sales report page and runs its request cycle. The filter frame holds the branch,
 * business days and dates; it calls back through runReport, which starts GetReport. That method
 * turns the filter into a path, fetches the tables into tables_ and redraws the cards from them.
 * Spreadsheet and print work on the same tables_, so they give what was last read, not what the
 * filter says now.
 */
#include "Pages/reports/SalesReports.h"

#include <QDate>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "Data/RestApi.h"
#include "Pages/reports/DynamicTable.h"
#include "Pages/widgets/ReportFilterFrame.h"
#include "Pages/widgets/ReportPrinting.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "ui/AppBar.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

// A date text of the filter read and written again as dd.MM.yyyy ("" when
// it cannot be read).
std::string dayText(const QString& text) {
  // Only the first ten characters count, so "03.07.2024 14:30" gives "03.07.2024", while
  // "31.02.2024" is no real day and gives "".
  const QDate d = QDate::fromString(text.left(10), QStringLiteral("dd.MM.yyyy"));
  return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")).toStdString() : std::string();
}
}  // namespace

SalesReportsState::SalesReportsState() {
  setObjectName(QStringLiteral("salesReports"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  bar_ = new AppBar(this, QStringLiteral("salesReportsBar"));
  connect(bar_, &AppBar::backClicked, this, [this] { back(); });
  branch_ = new QPushButton(bar_);
  branch_->setObjectName(QStringLiteral("salesReportsBranch"));
  branch_->setMinimumSize(44, 44);
  connect(branch_, &QPushButton::clicked, this,
          [this] { ui::spawn(filters_, filters_->subesec(), "SalesReports.SubeSecimi"); });
  bar_->row()->addWidget(branch_);
  column->addWidget(bar_);

  ReportFilterFrame::Options options;
  options.withTime = false;
  options.sort = options.paymentType = options.platform = options.note = options.courier = options.user =
      false;
  filters_ = new ReportFilterFrame(this, options, this);
  // The starting branch is set here because the frame's start() runs only after the first frame
  // and has to find it in place.
  filters_->selectedBranchID = session().user().user.branchID;
  filters_->selectedBranchName = qs(session().user().user.branchName);
  filters_->runReport = [this] { ui::spawn(this, GetReport(), "SalesReports.GetReport"); };
  filters_->failed = [this](const QString& message) {
    ui::spawn(this, Dialogs::messageDialog(message, DialogIcon::Info, this), "SalesReports.periods");
  };
  column->addWidget(filters_);

  list_ = dynreportui::addCardList(column, this, QStringLiteral("salesReportsContent"));

  auto* bottom = new BottomBar(this, QStringLiteral("salesReportsBottom"), palette::primary());
  QToolButton* filter =
      bottom->item(Icon::Filter, QStringLiteral("salesReportsFilter"), l10n::text("filtre"));
  QToolButton* excel = bottom->item(Icon::Print, QStringLiteral("salesReportsExcel"), l10n::text("excel"));
  QToolButton* print = bottom->item(Icon::Print, QStringLiteral("salesReportsPrint"), l10n::text("yazdir"));
  for (QToolButton* b : {filter, excel, print}) bottom->row()->addWidget(b);
  connect(filter, &QToolButton::clicked, this, [this] { _onItemTapped(0); });
  connect(excel, &QToolButton::clicked, this, [this] { _onItemTapped(1); });
  connect(print, &QToolButton::clicked, this, [this] { _onItemTapped(2); });
  column->addWidget(bottom);
  // Comes last because it writes to bar_ and branch_, which are null until the lines above have
  // built them.
  retranslate();
}

void SalesReportsState::retranslate() {
  bar_->setTitle(l10n::text("satis_raporlari"));
  branch_->setText(l10n::text("sube_sec"));
}

void SalesReportsState::afterFirstFrame() {
  filters_->start();
}  // business days, then the report

std::string SalesReportsState::reportPath() const {
  const ReportFilterFrame& f = *filters_;
  // Branch id 0 stands for all branches and decides which half of the range is sent. Branch 5 with
  // business days 812 to 815 sends those two ids and empty dates; branch 0 sends both ids as 0 and
  // the dates, such as 01.07.2024 and 03.07.2024.
  const bool branch = f.selectedBranchID != 0;
  // A branch without business days (placeholder -1) asks with 0.
  const std::int64_t begin = branch ? std::max<std::int64_t>(f.beginPeriod.id, 0) : 0;
  const std::int64_t end = branch ? std::max<std::int64_t>(f.endPeriod.id, 0) : 0;
  return "/api/report/sales_reports?user_id=0&branch_id=" + std::to_string(f.selectedBranchID) +
         "&begin_period_id=" + std::to_string(begin) + "&end_period_id=" + std::to_string(end) +
         "&begin_date=" + (branch ? std::string() : dayText(f.beginDateText)) +
         "&end_date=" + (branch ? std::string() : dayText(f.endDateText));
}

QCoro::Task<> SalesReportsState::GetReport() {
  // Each call takes the next number and compares it after the wait. If call 1 is still waiting
  // when call 2 starts, request_ is 2, so the answer to call 1 changes no tables and shows no
  // message.
  const int request = ++request_;
  QCoro::Task<ApiResult> call = RestApi().get(reportPath(), this);
  ApiResult r = co_await std::move(call);
  if (request != request_) co_return;  // a newer request is on its way: this answer is dropped
  std::vector<dynamic_report> read;
  bool readable = false;
  if (r.result) {
    try {
      // Read into a local list first, so an exception halfway through cannot leave tables_ partly
      // filled.
      read = r.result.readList<dynamic_report>();
      readable = true;
    } catch (const std::exception&) {
      readable = false;  // an unreadable answer leaves the tables shown
    }
  }
  if (readable) {
    tables_ = std::move(read);
    redraw();
  }
  // Checked apart from the result, so an answer that brings both tables and a message first
  // redraws the cards and then shows the message.
  if (!r.ok()) {
    const QString message = qs(r.firstMessage());
    co_await Dialogs::messageDialog(message, DialogIcon::Info, this);
  }
}

void SalesReportsState::_onItemTapped(int index) {
  // Hiding the row leaves the filter's values alone, and the next report still uses them.
  if (index == 0)
    filters_->setVisible(!filters_->isVisible());
  else if (index == 1)
    ui::spawn(this, dynreportui::exportSpreadsheet(this, tables_), "SalesReports.excel");
  else if (index == 2)
    ui::spawn(this, reportprint::dynamicReport(this, tables_), "SalesReports.print");
}

void SalesReportsState::redraw() {
  dynreportui::showCards(list_, tables_, this);
}
