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
#include "Pages/customers/CustomersRoutes.h"
#include "Pages/order/OrderRoutes.h"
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
#include "ui/ClearLayout.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

double headingSize() {
  return (session().fontSizeSmall() > 0 ? session().fontSizeSmall() : 12) + 5;
}
double summaryHeadingSize() {
  return (session().fontSizeSmall() > 0 ? session().fontSizeSmall() : 12) + 3;
}

// A section heading: the text in upper case (language-neutral), bold, centred.
QLabel* heading(QWidget* parent, const char* key) {
  QLabel* l = reportui::text(parent, QStringLiteral("caseReportHeading"), displayUpper(l10n::text(key)), true,
                             headingSize());
  l->setAlignment(Qt::AlignCenter);
  return l;
}

QLabel* summaryHeading(QWidget* parent, const char* key) {
  return reportui::text(parent, QStringLiteral("caseReportSummaryHeading"), l10n::text(key), true,
                        summaryHeadingSize());
}

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

}  // namespace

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
  filters_->runReport = [this] { ui::spawn(this, getPayments(), "CaseReport.getPayments"); };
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
  scroll_->setWidget(content);
  column->addWidget(scroll_, 1);

  retranslate();
}

void CaseReportState::retranslate() {
  bar_->setTitle(l10n::text("kasa_raporu") + QStringLiteral("-") + qs(session().user().user.name) +
                 QLatin1Char(' ') + qs(session().user().user.surname));
  redraw();
}

void CaseReportState::afterFirstFrame() {
  filters_->start();
}

void CaseReportState::dispose() {
  lastResult_ = ApiResult();
  filters_->periods.clear();
  filters_->periodItems.clear();
}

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
  if (!r.result || *r.result == "null") {
    lastResult_ = r;
    report_.reset();
    loadError_.clear();
    redraw();
    co_return;
  }
  try {
    Reconciliations read = rec::read<Reconciliations>(*r.result);
    lastResult_ = r;
    report_ = std::move(read);
    loadError_.clear();
  } catch (const std::exception&) {
    loadError_ = QString::fromUtf8(RestApi::kErrorText);
  }
  redraw();
}

double CaseReportState::approvedTotal(const Reconciliations& r, std::int64_t transactionTypeID) {
  double sum = 0;
  for (const CaseTransaction& t : r.caseTransaction)
    if (t.isApprove == 1 && t.transactionTypeID == transactionTypeID) sum += t.amount;
  return sum;
}

QString CaseReportState::share(double amount, double total) {
  const double s = total != 0 ? amount * 100 / total : 0;
  return QStringLiteral("%") + reportui::fixed2(std::isfinite(s) ? s : 0);
}

void CaseReportState::redraw() {
  error_->setText(loadError_);
  error_->setVisible(!loadError_.isEmpty());
  ui::clearLayout(sectionsLayout_, ui::Old::Later);
  QWidget* s = sections_;
  const auto add = [this](QWidget* w) { sectionsLayout_->addWidget(w); };
  if (!report_) {
    add(reportui::text(s, QStringLiteral("caseReportNoData"), l10n::text("hareket_yok")));
    return;
  }
  const Reconciliations& r = *report_;

  // 1. Till transactions.
  add(heading(s, "kasa_hareketleri"));
  add(reportui::divider(s));
  {
    std::vector<QStringList> rows;
    for (const CaseTransaction& t : r.caseTransaction)
      rows.push_back({qs(dateToStringWithouthHour(t.createDate)), qs(t.userName), qs(t.transactionTypeName),
                      qs(t.caseTransactionItemTypeName), qs(t.paymentTypeName), qs(t.name), QString(),
                      qs(money::text(t.amount, t.currencyTypeSymbol))});
    add(reportui::table(
        s, QStringLiteral("caseTransactionTable"),
        {l10n::text("tarih"), l10n::text("kullanici_adi"), l10n::text("islem_tipi"),
         l10n::text("hareket_tipi"), l10n::text("odeme_tipi"), l10n::text("aciklama"), l10n::text("durum"),
         l10n::text("tutar")},
        rows, [&r](int row, int c, QWidget* parent) -> QWidget* {
          if (c == 6) {
            const int state = r.caseTransaction[static_cast<std::size_t>(row)].isApprove;
            if (state == till::kApproved) {
              auto* icon = new QLabel(parent);
              icon->setObjectName(QStringLiteral("caseTransactionApproved"));
              icons::set(icon, Icon::Check, 20, Qt::black);
              return icon;
            }
            // Not approved: counted in no figure, and the row says why.
            QLabel* l = reportui::text(parent, QStringLiteral("caseTransactionPending"),
                                       l10n::text(state == till::kPending ? "onay_bekliyor" : "reddedildi"));
            return l;
          }
          if (c == 7) {
            QLabel* l = reportui::text(
                parent, QStringLiteral("caseTransactionTable_%1_7").arg(row),
                qs(money::text(r.caseTransaction[static_cast<std::size_t>(row)].amount,
                               r.caseTransaction[static_cast<std::size_t>(row)].currencyTypeSymbol)));
            l->setAlignment(kRight);
            return l;
          }
          return nullptr;
        }));
  }

  // 2. Sales.
  add(heading(s, "satis_hareketleri"));
  add(reportui::divider(s));
  {
    std::vector<QStringList> rows;
    for (const Payment& p : r.payment) {
      QString table = qs(p.tableName.value_or(std::string()));
      if (!p.package_delivered_username.empty())
        table += QLatin1Char('\n') + l10n::text("paketi_teslim_eden") + QStringLiteral(": ") +
                 qs(p.package_delivered_username);
      const QString amount = qs(money::text(p.amount, p.currencyTypeSymbol.value_or(std::string())));
      rows.push_back({qs(DateToString(p.paymentDate)), table, QString::number(p.checkNo),
                      qs(p.paymentTypeName), amount, QString()});
    }
    add(reportui::table(s, QStringLiteral("salesTable"),
                        {l10n::text("tarih"), l10n::text("masa"), l10n::text("belge_no"),
                         l10n::text("odeme_tipi"), l10n::text("tutar"), QString()},
                        rows, [this, &r](int row, int c, QWidget* parent) -> QWidget* {
                          if (c != 5) return nullptr;
                          const Payment p = r.payment[static_cast<std::size_t>(row)];
                          auto* info = new QToolButton(parent);
                          info->setObjectName(QStringLiteral("salesInfo_%1").arg(row));
                          info->setMinimumSize(theme::kMinTouch, theme::kMinTouch);
                          icons::set(info, Icon::Info, 24, Qt::black);
                          const bool opens = p.checksID >= 1 || (p.checksID == 0 && p.customerID >= 1);
                          info->setEnabled(opens);
                          // The button lives on the page: its tap goes with it.
                          QObject::connect(info, &QToolButton::clicked, this, [this, p] { openPayment(p); });
                          return info;
                        }));
    add(reportui::divider(s));
  }

  // 3. Sales summary with each payment type's share.
  add(summaryHeading(s, "satis_hareket_ozeti"));
  {
    double total = 0;
    for (const till::Summary& x : r.summaryPayment) total += x.amount;
    for (const till::Summary& x : r.summaryPayment) {
      add(reportui::row(s, QStringLiteral("salesSummaryRow"),
                        {{qs(x.paymentTypeName), 2},
                         {share(x.amount, total), 2},
                         {reportui::fixed2(x.amount) + QLatin1Char(' ') + qs(x.symbol), 1, kRight}}));
      add(reportui::divider(s, QStringLiteral("#EEEEEE")));
    }
    if (!r.summaryPayment.empty())
      add(reportui::row(
          s, QStringLiteral("salesSummaryTotal"),
          {{l10n::text("toplam"), 2}, {QStringLiteral("%100"), 2}, {reportui::fixed2(total), 1, kRight}}));
    else
      add(reportui::row(s, QStringLiteral("salesSummaryEmpty"), {{l10n::text("kayit_bulunamadi"), 1}}));
    add(reportui::divider(s));
  }

  // 4. Till summary with the approved money in and out.
  add(summaryHeading(s, "kasa_hareket_ozeti"));
  for (const till::Summary& x : r.summaryCaseTransaction) {
    add(reportui::row(s, QStringLiteral("tillSummaryRow"),
                      {{qs(x.paymentTypeName), 2},
                       {qs(x.transactionTypeName), 2},
                       {reportui::fixed2(x.amount) + QLatin1Char(' ') + qs(x.symbol), 1, kRight}}));
    add(reportui::divider(s));
  }
  if (!r.summaryCaseTransaction.empty()) {
    add(reportui::row(s, QStringLiteral("tillInTotal"),
                      {{l10n::text("toplam_kasa_girisi"), 4},
                       {reportui::fixed2(approvedTotal(r, 2)) + QStringLiteral(" ₺"), 1, kRight}}));
    add(reportui::divider(s));
    add(reportui::row(s, QStringLiteral("tillOutTotal"),
                      {{l10n::text("toplam_kasa_cikisi"), 4},
                       {reportui::fixed2(approvedTotal(r, 1)) + QStringLiteral(" ₺"), 1, kRight}}));
  } else {
    add(reportui::row(s, QStringLiteral("tillSummaryEmpty"), {{l10n::text("kayit_bulunamadi"), 1}}));
  }
  add(reportui::divider(s));

  // 5. Guests, when there were adults or children.
  if (r.tableAdultQuantity > 0 || r.tableChildQuantity > 0) {
    add(reportui::row(s, QStringLiteral("guestsRow"),
                      {{l10n::text("toplam_yetiskin"), 2},
                       {QString::number(r.tableAdultQuantity), 1},
                       {l10n::text("toplam_cocuk"), 2},
                       {QString::number(r.tableChildQuantity), 1}},
                      true));
    add(reportui::divider(s));
  }

  // 6. Checks.
  add(reportui::row(s, QStringLiteral("checksRow"),
                    {{l10n::text("toplam_adisyon"), 4}, {QString::number(r.totalChecks), 1, kRight}}, true));
  add(reportui::divider(s));
  add(reportui::row(
      s, QStringLiteral("deliveryChecksRow"),
      {{l10n::text("toplam_tasidigi_adisyon"), 4}, {QString::number(r.totalDeliveryChecks), 1, kRight}},
      true));

  // 7. Back to the top.
  auto* top = new QPushButton(QStringLiteral("BAŞA DÖN"), s);
  top->setObjectName(QStringLiteral("caseReportToTop"));
  top->setMinimumHeight(theme::kMinTouch);
  top->setStyleSheet(theme::filledButton(QColor(0x67, 0x3A, 0xB7)));
  connect(top, &QPushButton::clicked, this, [this] { scrollToTop(); });
  add(top);
}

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

std::vector<std::string> CaseReportState::printHeaderLines() const {
  const ReportFilterFrame& f = *filters_;
  std::vector<std::string> lines;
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
  lines.push_back(f.selectedPaymentType.paymentTypeID < 1
                      ? std::string("Ödeme Tipi   : Tümü")
                      : "Ödeme Tipi   : " + f.selectedPaymentType.paymentTypeName);
  lines.push_back(f.selectedVendor.id < 1 ? std::string("Pazaryeri    : Tümü")
                                          : "Pazaryeri    : " + f.selectedVendor.name);
  if (!f.noteText.isEmpty()) lines.push_back("Arama Notu   : " + f.noteText.toStdString());
  return lines;
}

QCoro::Task<> CaseReportState::print() {
  if (printing_) co_return;
  printing_ = true;
  print_->setEnabled(false);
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
