/*
 * Turns the choices of the filter frame into a report request, keeps the latest answer and draws
 * it as a list of sections. Control starts in afterFirstFrame, which starts the filters; the
 * frame's runReport hook spawns getPayments, and every outcome that is still current ends in
 * redraw. report_ and loadError_ are the shared state: redraw draws from both, a tap on a row
 * looks its payment up in report_, and print works on a copy of it. The two are independent, so an
 * error text and an earlier report can be visible together.
 */
#include "Pages/till/CaseReport.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "Data/Money.h"
#include "Data/RestApi.h"
#include "Data/SlipText.h"
#include "Data/TillFigures.h"
#include "Data/TillSections.h"
#include "Pages/customers/CustomersRoutes.h"
#include "Pages/order/OrderRoutes.h"
#include "Pages/till/TillSectionList.h"
#include "Pages/widgets/NotAvailable.h"
#include "Pages/widgets/ReportFilterFrame.h"
#include "Pages/widgets/ReportPrinting.h"
#include "Pages/widgets/ReportWidgets.h"
#include "Session/Session.h"
#include "Utulity/CustomDateTimeConvert.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

// A session font size of 0 or less counts as 12, so the heading is then 17; a session size of 14
// gives 19.
double headingSize() {
  return (session().fontSizeSmall() > 0 ? session().fontSizeSmall() : 12) + 5;
}
// Stays 2 below headingSize for the same session size: 15 with the fallback of 12.
double summaryHeadingSize() {
  return (session().fontSizeSmall() > 0 ? session().fontSizeSmall() : 12) + 3;
}

}  // namespace

// Builds the widgets and hooks but sends no request. retranslate() comes last because it writes to
// bar_ and, through redraw(), to error_ and list_, which must all exist by then.
CaseReportState::CaseReportState() {
  setObjectName(QStringLiteral("caseReport"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  bar_ = new AppBar(this, QStringLiteral("caseReportBar"));
  connect(bar_, &AppBar::backClicked, this, [this] { back(); });
  print_ = bar_->addAction(Icon::Print, QStringLiteral("caseReportPrint"), l10n::text("yazdir"));
  connect(print_, &QToolButton::clicked, this, [this] { ui::spawn(this, print(), "CaseReport.print"); });
  toEnd_ = bar_->addAction(Icon::ArrowDown, QStringLiteral("caseReportToEnd"));
  connect(toEnd_, &QToolButton::clicked, this, [this] { scrollToEnd(); });
  column->addWidget(bar_);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("caseReportScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll_);
  content->setObjectName(QStringLiteral("caseReportContent"));
  content->setAttribute(Qt::WA_StyledBackground, true);
  content->setStyleSheet(QStringLiteral("QWidget#caseReportContent { background: white; }"));
  auto* contentColumn = new QVBoxLayout(content);
  contentColumn->setAlignment(Qt::AlignTop);

  ReportFilterFrame::Options options;
  filters_ = new ReportFilterFrame(this, options, content);
  // Both hooks are set before afterFirstFrame calls start() on the frame.
  filters_->runReport = [this] { ui::spawn(this, getPayments(), "CaseReport.getPayments"); };
  // A failure reported by the filters takes the same path as a failed report request: the message
  // is stored and report_ is left alone.
  filters_->failed = [this](const QString& message) {
    loadError_ = message;
    redraw();
  };
  contentColumn->addWidget(filters_);

  error_ = reportui::text(content, QStringLiteral("caseReportError"), QString());
  error_->setStyleSheet(QStringLiteral("color: #B71C1C;"));
  contentColumn->addWidget(error_);

  sections_ = new QWidget(content);
  sections_->setObjectName(QStringLiteral("caseReportSections"));
  sectionsLayout_ = new QVBoxLayout(sections_);
  sectionsLayout_->setContentsMargins(0, 0, 0, 0);
  contentColumn->addWidget(sections_);
  tillrows::Actions actions;
  // The index is checked against the report held at the time of the tap, since report_ may have
  // been replaced or reset after the row was drawn.
  actions.info = [this](std::size_t i) {
    if (report_ && i < report_->payment.size()) openPayment(report_->payment[i]);
  };
  actions.toTop = [this] { scrollToTop(); };
  list_ = std::make_unique<tillrows::SectionList>(sectionsLayout_, scroll_, std::move(actions));
  scroll_->setWidget(content);
  column->addWidget(scroll_, 1);

  retranslate();
}

// Defined here rather than in the header, where SectionList is only declared: the unique_ptr needs
// the complete type to delete it.
CaseReportState::~CaseReportState() = default;

void CaseReportState::retranslate() {
  bar_->setTitle(l10n::text("kasa_raporu") + QStringLiteral("-") + qs(session().user().user.name) +
                 QLatin1Char(' ') + qs(session().user().user.surname));
  redraw();
}

void CaseReportState::afterFirstFrame() {
  filters_->start();
}

// Releases the raw answer and the period lists; report_ and loadError_ are not touched.
void CaseReportState::dispose() {
  lastResult_ = ApiResult();
  filters_->periods.clear();
  filters_->periodItems.clear();
}

// The range is sent in one of two forms. With a branch id above 0 it is a pair of period ids, and
// the dates are not set; otherwise both period ids are 0 and the dates are filled in. Branch 3
// with periods 10 to 12 sends 10 and 12; branch 0 sends 0 and 0 with the chosen dates.
CaseReportParameter CaseReportState::parameter() const {
  const ReportFilterFrame& f = *filters_;
  CaseReportParameter p;
  p.langID = session().user().user.languageID;
  p.userID = f.selectedUserID;
  p.sort = f.sortCode;
  p.branchID = f.selectedBranchID;
  const bool byDays = f.selectedBranchID > 0;
  p.startPeriodId = byDays ? f.beginPeriod.id : 0;
  p.endPeriodId = byDays ? f.endPeriod.id : 0;
  p.courierId = f.selectedCourierID;
  p.paymentTypeId = f.selectedPaymentType.paymentTypeID;
  p.vendorId = f.selectedVendor.id;
  p.paymentNote = f.noteText.toStdString();
  if (!byDays) {
    p.startDate = f.beginDate();
    p.endDate = f.endDate();
  }
  return p;
}

QCoro::Task<> CaseReportState::getPayments() {
  // The number taken here marks this call. If call 1 is still waiting when call 2 starts, request_
  // is 2, so answer 1 is dropped and counted whenever it arrives.
  const int request = ++request_;
  const CaseReportParameter body = parameter();
  QCoro::Task<ApiResult> call = RestApi().post(body.toJson(), "/api/casereport/report", this);
  ApiResult r = co_await std::move(call);
  if (request != request_) {  // an older request: its answer is not shown
    ++staleAnswers_;
    co_return;
  }
  if (!r.ok()) {
    loadError_ = qs(r.firstMessage());  // shown above what was shown before
    redraw();
    co_return;
  }
  // A successful answer without a report is not an error: the old report is removed, so redraw
  // shows the single "hareket_yok" row.
  if (!r.result || r.result.raw() == "null") {
    lastResult_ = r;
    report_.reset();
    loadError_.clear();
    redraw();
    co_return;
  }
  try {
    // Read into a local first. If reading throws, report_ and lastResult_ keep their former values
    // and only the message changes.
    Reconciliations read = r.result.read<Reconciliations>();
    lastResult_ = r;
    report_ = std::move(read);
    loadError_.clear();
  } catch (const std::exception&) {
    loadError_ = QString::fromUtf8(RestApi::kErrorText);
  }
  redraw();
}

double CaseReportState::approvedTotal(const Reconciliations& r, std::int64_t transactionTypeID) {
  return till::approvedTotal(r, transactionTypeID);
}

QString CaseReportState::share(double amount, double total) {
  return till::reportShare(amount, total);
}

void CaseReportState::redraw() {
  error_->setText(loadError_);
  error_->setVisible(!loadError_.isEmpty());
  if (!report_) {
    // The empty state goes through the same list as a report, so it replaces any sections shown
    // before.
    till::SectionRow none;
    none.key = QStringLiteral("noData");
    none.name = QStringLiteral("caseReportNoData");
    none.look = till::Look::ReportText;
    till::Cell text;
    text.text = l10n::text("hareket_yok");
    none.cells = {text};
    list_->show({none});
    return;
  }
  list_->show(till::reportSections(*report_, {headingSize(), summaryHeadingSize(), 0}));
}

// A check takes precedence over a customer: checksID 5 with customerID 9 opens the order page,
// checksID 0 with customerID 9 the customer page. A negative checksID, or 0 in both, opens
// nothing. When the route gives no page, the user is told so.
void CaseReportState::openPayment(const Payment& p) {
  Navigator* nav = Navigator::of(this);
  if (!nav) return;
  if (p.checksID >= 1) {
    TableInfo info;
    info.checksId = p.checksID;
    if (Page* page = wing::OrderRoutes::current().orderPage(std::move(info)))
      nav->push(this, page);
    else
      widgets::showNotAvailable(this);
    return;
  }
  if (p.checksID == 0 && p.customerID >= 1) {
    if (Page* page = wing::CustomersRoutes::current().customerInfoPage(p.customerID))
      nav->push(this, page);
    else
      widgets::showNotAvailable(this);
  }
}

// Reads the filters as they stand at the call, not as they were when the report was requested.
std::vector<std::string> CaseReportState::printHeaderLines() const {
  const ReportFilterFrame& f = *filters_;
  std::vector<std::string> lines;
  // Period 12 without a start date gives "12 / ".
  const auto day = [](const Periods& p) {
    return std::to_string(p.id) + " / " +
           (p.workBegin ? dateToStringWithouthHour(p.workBegin) : std::string());
  };
  if (f.selectedBranchID == 0) {
    lines.push_back("Tüm Şubeler");
    lines.push_back("Başlangı. T.  " + f.beginDateText.toStdString());
    lines.push_back("Bitiş. T.     " + f.endDateText.toStdString());
  } else {
    lines.push_back(f.selectedBranchName.toStdString());
    lines.push_back("Başlangı. T.  " + day(f.beginPeriod));
    lines.push_back("Bitiş. T.     " + day(f.endPeriod));
  }
  lines.push_back("Kullanıcı    : " + f.selectedUserName.toStdString());
  lines.push_back("Kurye        : " + f.selectedCourierName.toStdString());
  // An id below 1 means no restriction and prints as "Tümü"; the vendor line follows the same
  // rule.
  lines.push_back(f.selectedPaymentType.paymentTypeID < 1
                      ? std::string("Ödeme Tipi   : Tümü")
                      : "Ödeme Tipi   : " + f.selectedPaymentType.paymentTypeName);
  lines.push_back(f.selectedVendor.id < 1 ? std::string("Pazaryeri    : Tümü")
                                          : "Pazaryeri    : " + f.selectedVendor.name);
  if (!f.noteText.isEmpty()) lines.push_back("Arama Notu   : " + f.noteText.toStdString());
  return lines;
}

QCoro::Task<> CaseReportState::print() {
  // The flag also stops a second call that does not come from the disabled button.
  if (printing_) co_return;
  printing_ = true;
  print_->setEnabled(false);
  // The header lines and a copy of the report are taken before the wait, so a newer answer cannot
  // change a running print. Without a report, an empty one is printed.
  std::vector<std::string> lines = printHeaderLines();
  Reconciliations shown = report_.value_or(Reconciliations{});
  QCoro::Task<std::string> job = reportprint::caseReport(this, std::move(shown), std::move(lines));
  // A failure is shown by the print itself; the slip prints to its end, the
  // page's wait for it ends with the page.
  co_await std::move(job);
  printing_ = false;
  print_->setEnabled(true);
}

void CaseReportState::scrollToEnd() {
  reportui::scrollToEnd(scroll_);
}
void CaseReportState::scrollToTop() {
  reportui::scrollToTop(scroll_);
}
