#include "Pages/till/TakePaymentTransaction.h"

#include <QEasingCurve>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/Money.h"
#include "Data/RestApi.h"
#include "Data/SlipText.h"
#include "Data/TillFigures.h"
#include "Pages/customers/CustomersRoutes.h"
#include "Pages/order/OrderRoutes.h"
#include "Pages/till/ChooseReconalizationUser.h"
#include "Pages/till/ReconciliationsUserCodeSend.h"
#include "Pages/till/TillRows.h"
#include "Pages/widgets/NotAvailable.h"
#include "Pages/widgets/ScrolledBody.h"
#include "Session/Session.h"
#include "Utulity/CustomDateTimeConvert.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/ClearLayout.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

using tillrows::Cell;
using tillrows::kBlueBar;
using tillrows::kShade;
using tillrows::kWhite;
using tillrows::makeRow;
using tillrows::titleLabel;

const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

}  // namespace

TakePaymentTransactionState::TakePaymentTransactionState() {
  setObjectName(QStringLiteral("takePaymentTransaction"));
  const tillrows::Frame frame = tillrows::makeFrame(this, QStringLiteral("take"), QStringLiteral("takeBack"));
  QVBoxLayout* column = frame.column;
  QHBoxLayout* barRow = frame.bar.row();
  AppBar* bar = frame.bar.widget;
  title_ = frame.bar.title;
  // The bar's text actions: icon and label in the bar's colour.
  const QString actionSheet = QStringLiteral(
                                  "QPushButton { background: transparent; border: none; color: %1; "
                                  "padding: 0 12px; font-weight: bold; }")
                                  .arg(palette::css(bar->foreground()));
  take_ = new QPushButton(bar);
  take_->setStyleSheet(actionSheet);
  icons::set(take_, Icon::Check, theme::kIcon, bar->foreground());
  take_->setObjectName(QStringLiteral("takeClose"));
  connect(take_, &QPushButton::clicked, this,
          [this] { ui::spawn(this, hesabiKapat(), "TakePaymentTransaction.take"); });
  user_ = new QPushButton(bar);
  user_->setObjectName(QStringLiteral("takeChooseUser"));
  user_->setStyleSheet(actionSheet);
  icons::set(user_, Icon::SwapHoriz, theme::kIcon, bar->foreground());
  connect(user_, &QPushButton::clicked, this,
          [this] { ui::spawn(this, userSecimi(), "TakePaymentTransaction.user"); });
  barRow->addWidget(take_);
  barRow->addWidget(user_);

  const tillrows::RowList list =
      tillrows::makeRowList(this, QStringLiteral("takeScroll"), QStringLiteral("takeRows"), true);
  scroll_ = list.scroll;
  rows_ = list.rows;
  rowsLayout_ = list.layout;
  column->addWidget(scroll_, 1);
  redraw();
}

QCoro::Task<> TakePaymentTransactionState::userSecimi() {
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return;
  Page* picker = new ChooseReconalizationUser(session().user().user);
  const std::optional<QVariant> chosen = co_await nav->push(this, picker);
  if (!chosen || !chosen->canConvert<Users>()) co_return;  // closed without a choice
  chosenUser_ = chosen->value<Users>();
  co_await getPayments(chosenUser_);
}

QCoro::Task<> TakePaymentTransactionState::getPayments(Users user) {
  const int request = ++request_;
  ReconciliationsParameter p;
  p.userID = user.id;
  p.branchID = user.branchID;
  p.langID = session().user().user.languageID;
  RestApi api;
  ApiResult r = co_await api.post(p.toJson(), "/api/takepaymenttransaction/GetMyReconciliations", this);
  if (request != request_) co_return;  // an older request
  answer_ = r;
  reconciliation_.reset();
  QString problem;
  if (!r.ok()) {
    problem = qs(r.firstMessage());
  } else if (r.result && *r.result != "null") {
    try {
      reconciliation_ = rec::read<Reconciliations>(*r.result);
    } catch (const std::exception&) {
      problem = QString::fromUtf8(RestApi::kErrorText);
    }
  }
  redraw();
  // Said once, when the answer arrives.
  if (!problem.isEmpty()) co_await Dialogs::messageDialog(problem, DialogIcon::Info, this);
}

QCoro::Task<> TakePaymentTransactionState::hesabiKapat() {
  if (taking_) co_return;
  if (!reconciliation_) {
    // Nothing listed: nothing to hand over.
    co_await Dialogs::messageDialog(l10n::text("hareket_yok"), DialogIcon::Info, this);
    co_return;
  }
  taking_ = true;
  take_->setEnabled(false);
  // Handing a till over is asked first, naming whose till and the cash it
  // hands over, as an order's discard is.
  const QString whose = reconciliation_->userName.empty()
                            ? qs(chosenUser_.name + " " + chosenUser_.surname).trimmed()
                            : qs(reconciliation_->userName);
  const QString question = l10n::text("hesap_kapatilsin_mi")
                               .arg(whose, qs(till::fixed2(till::figures(*reconciliation_).handOver())));
  const bool yes = co_await Dialogs::YesNoDialog(question, this);
  if (!yes) {
    taking_ = false;
    take_->setEnabled(true);
    co_return;
  }
  if (session().user().branch.isRequestReconciliationsCode) {
    co_await GetCode();
  } else {
    QCoro::Task<> take = Take(ReconciliationsTakeParameter{});  // no codes
    co_await std::move(take);
  }
  taking_ = false;
  take_->setEnabled(true);
}

QCoro::Task<> TakePaymentTransactionState::GetCode() {
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return;
  ReconciliationsUserCodeSendParameter p;
  p.userID = chosenUser_.id;
  p.langID = session().user().user.languageID;
  Page* codePage = new ReconciliationsUserCodeSend(p);
  const std::optional<QVariant> codes = co_await nav->push(this, codePage);
  if (!codes || !codes->canConvert<ReconciliationsTakeParameter>()) co_return;
  QCoro::Task<> take = TakeReconalisations(codes->value<ReconciliationsTakeParameter>());
  co_await std::move(take);
}

QCoro::Task<> TakePaymentTransactionState::TakeReconalisations(ReconciliationsTakeParameter parameter) {
  const auto empty = [](const std::optional<std::string>& code) { return !code || code->empty(); };
  if (empty(parameter.reconciliationsUserGiverCode) || empty(parameter.reconciliationsUserTakerCode)) {
    co_await Dialogs::messageDialog(QStringLiteral("Lütfen kod giriniz"), DialogIcon::Info, this);
    co_return;
  }
  co_await Take(std::move(parameter));
}

ReconciliationsTakeParameter TakePaymentTransactionState::filled(ReconciliationsTakeParameter p) const {
  std::vector<std::int64_t> transactions;
  if (reconciliation_) {
    // Only what the list shows and sums: the approved till transactions.
    for (const CaseTransaction& t : reconciliation_->caseTransaction)
      if (t.isApprove == till::kApproved) transactions.push_back(t.id);
    p.checksID = idList(paymentIds(reconciliation_->payment));
  } else {
    p.checksID = std::string();
  }
  p.caseTransactionID = idList(transactions);
  p.langID = session().user().user.languageID;
  p.userID = chosenUser_.id;
  return p;
}

QCoro::Task<> TakePaymentTransactionState::Take(ReconciliationsTakeParameter parameter) {
  const ReconciliationsTakeParameter body = filled(std::move(parameter));
  RestApi api;
  ApiResult r = co_await api.post(body.toJson(), "/api/takepaymenttransaction/TakeReconciliations", this);
  if (!r.ok()) {
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Info, this);
    co_return;
  }
  co_await Dialogs::messageDialog(l10n::text("hesap_kapatilmistir"), DialogIcon::Info, this);
  co_await getPayments(chosenUser_);
}

void TakePaymentTransactionState::openPayment(const Payment& p) {
  if (p.checksID < 0 || (p.checksID == 0 && p.customerID <= 0)) return;
  Navigator* nav = Navigator::of(this);
  if (!nav) return;
  Page* page = nullptr;
  if (p.checksID > 0) {
    TableInfo info;
    info.checksId = p.checksID;
    page = wing::OrderRoutes::current().orderPage(std::move(info));
  } else {
    page =
        wing::CustomersRoutes::current().customerInfoPage(p.customerID);  // a payment on a customer's account
  }
  if (page)
    nav->push(this, page);
  else
    widgets::showNotAvailable(this);
}

void TakePaymentTransactionState::scrollTo(bool end) {
  tillrows::scrollTo(scroll_, end, this);
}

void TakePaymentTransactionState::retranslate() {
  redraw();
}

void TakePaymentTransactionState::redraw() {
  title_->setText(l10n::text("hesap_all") + qs(session().user().user.name) + QStringLiteral(" ") +
                  qs(session().user().user.surname));
  take_->setText(l10n::text("hesabi_kapat"));
  user_->setText(l10n::text("kullanici_sec"));

  ui::clearLayout(rowsLayout_, ui::Old::Detached);
  if (!reconciliation_) {
    auto* none = new QLabel(l10n::text("hareket_yok"), rows_);
    none->setObjectName(QStringLiteral("takeNoData"));
    tillrows::styleNoData(none, session().fontSizeSmall() + 3);
    rowsLayout_->addWidget(none);
    return;
  }
  const Reconciliations& rc = *reconciliation_;
  const till::Figures fig = till::figures(rc);
  const double titleSize = session().fontSizeSmall() + 5;
  const double sectionSize = session().fontSizeSmall() + 3;

  // Head: whose till, and a jump to the summary.
  auto* head = new QWidget(rows_);
  head->setObjectName(QStringLiteral("takeHead"));
  auto* headRow = new QHBoxLayout(head);
  auto* name =
      titleLabel(head, QStringLiteral("takeUserName"), qs(rc.userName), session().fontSizeSmall() + 7);
  auto* toSummary = new QPushButton(QStringLiteral("Hesap Özeti"), head);
  toSummary->setObjectName(QStringLiteral("takeToSummary"));
  toSummary->setMinimumHeight(theme::kMinTouch);
  toSummary->setStyleSheet(theme::filledButton(QColor(0x67, 0x3A, 0xB7)));
  connect(toSummary, &QPushButton::clicked, this, [this] { scrollTo(true); });
  headRow->addWidget(name, 1);
  headRow->addWidget(toSummary, 1);
  rowsLayout_->addWidget(head);

  // Till transactions: only the approved ones are listed.
  if (!rc.caseTransaction.empty()) {
    tillrows::addSectionHead(rowsLayout_, rows_, QStringLiteral("takeTransactionsTitle"),
                             l10n::text("kasa_hareketleri"), titleSize,
                             QStringLiteral("takeTransactionHeader"),
                             {{l10n::text("tarih"), 3},
                              {l10n::text("islem_tipi"), 2},
                              {l10n::text("hareket_tipi"), 2},
                              {l10n::text("odeme_tipi"), 2},
                              {l10n::text("aciklama"), 2},
                              {l10n::text("tutar"), 2, kRight}});
    for (std::size_t i = 0; i < rc.caseTransaction.size(); ++i) {
      const CaseTransaction& ct = rc.caseTransaction[i];
      if (ct.isApprove != till::kApproved) continue;
      QWidget* row = makeRow(rows_, QStringLiteral("takeTransactionRow"),
                             {{qs(dateToStringWithouthHour(ct.createDate)), 3},
                              {qs(ct.transactionTypeName), 2},
                              {qs(ct.caseTransactionItemTypeName), 2},
                              {qs(ct.paymentTypeName), 2},
                              {qs(ct.name), 2},
                              {qs(money::text(ct.amount, ct.currencyTypeSymbol)), 2, kRight,
                               QStringLiteral("takeTransactionAmount")}},
                             false, i % 2 == 0 ? kShade : kWhite);
      row->setProperty("transactionId", QVariant::fromValue<qlonglong>(ct.id));
      rowsLayout_->addWidget(row);
    }
    for (const till::Summary& s : rc.summaryCaseTransaction)
      rowsLayout_->addWidget(
          tillrows::movementSummaryRow(rows_, QStringLiteral("takeTransactionSummary"), s));
  }

  // Sales, their summary and the reconciliation.
  if (!rc.payment.empty()) {
    tillrows::addSectionHead(rowsLayout_, rows_, QStringLiteral("takeSalesTitle"),
                             l10n::text("satis_hareketleri"), titleSize, QStringLiteral("takeSalesHeader"),
                             {{l10n::text("odeme_tipi"), 2},
                              {l10n::text("tarih"), 3},
                              {l10n::text("belge_no"), 1},
                              {l10n::text("masa"), 1},
                              {l10n::text("tutar"), 1, kRight},
                              {QString(), 1}});
    for (std::size_t i = 0; i < rc.payment.size(); ++i) {
      const Payment& p = rc.payment[i];
      const std::string amount = tillrows::paymentAmount(p);
      QWidget* row = makeRow(rows_, QStringLiteral("takePaymentRow"),
                             {{qs(p.paymentTypeName), 2},
                              {qs(DateToString(p.paymentDate)), 3},
                              {QString::number(p.checkNo), 1},
                              {qs(p.tableName.value_or("")), 1},
                              {qs(amount), 1, kRight, QStringLiteral("takePaymentAmount")}},
                             false, i % 2 == 0 ? kShade : kWhite);
      auto* info = new QToolButton(row);
      info->setObjectName(QStringLiteral("takePaymentInfo"));
      icons::set(info, Icon::Info, theme::kIcon, palette::kBlue);
      info->setMinimumSize(theme::kMinTouch, theme::kMinTouch);
      info->setAutoRaise(true);
      info->setEnabled(p.checksID > 0 || (p.checksID == 0 && p.customerID > 0));
      connect(info, &QToolButton::clicked, this, [this, p] { openPayment(p); });
      static_cast<QHBoxLayout*>(row->layout())->addWidget(info, 1, Qt::AlignCenter);
      rowsLayout_->addWidget(row);
    }
    for (const till::Summary& s : rc.summaryPayment)
      rowsLayout_->addWidget(tillrows::paymentSummaryRow(rows_, QStringLiteral("takePaymentSummary"),
                                                         QStringLiteral("takeShare"), s, fig.total, true));
    rowsLayout_->addWidget(tillrows::totalRow(rows_, QStringLiteral("takeTotalRow"), l10n::text("toplam"),
                                              QStringLiteral("takeValue_toplam"), fig.total, true));
    rowsLayout_->addWidget(
        titleLabel(rows_, QStringLiteral("takeSummaryTitle"), l10n::text("hareket_ozeti"), sectionSize));
    rowsLayout_->addWidget(
        titleLabel(rows_, QStringLiteral("takeReconciliationTitle"), l10n::text("mutabakat"), sectionSize));
    struct Figure {
      const char* key;
      QString value;
    };
    // Cash figures count cash only, as on the till movements page.
    const Figure figures[] = {
        {"toplam_nakit_satislar", qs(till::fixed2(fig.cashSales))},
        {"toplam_nakit_tahsilatlar", qs(till::fixed2(fig.cashCollections))},
        {"toplam_nakit_kasa_cikislari", qs(till::fixed2(fig.cashOutflows))},
        {"teslim_edilecek_tutar", qs(till::fixed2(fig.handOver()))},
        {"toplam_adisyon", QString::number(rc.totalChecks)},
    };
    for (const Figure& f : figures)
      rowsLayout_->addWidget(
          makeRow(rows_, QStringLiteral("takeFigureRow"),
                  {{l10n::text(f.key), 2},
                   {f.value, 1, kRight, QStringLiteral("takeValue_%1").arg(QString::fromLatin1(f.key))}},
                  false));
  }

  rowsLayout_->addWidget(makeRow(rows_, QStringLiteral("takeDeliveryRow"),
                                 {{l10n::text("toplam_tasidigi_adisyon"), 2},
                                  {QString::number(rc.totalDeliveryChecks), 1, kRight,
                                   QStringLiteral("takeValue_toplam_tasidigi_adisyon")}},
                                 false));
  auto* top = new QPushButton(QStringLiteral("BAŞA DÖN"), rows_);
  top->setObjectName(QStringLiteral("takeTop"));
  top->setMinimumHeight(theme::kMinTouch);
  top->setStyleSheet(theme::filledButton(QColor(0x67, 0x3A, 0xB7)));  // as on the till report
  connect(top, &QPushButton::clicked, this, [this] { scrollTo(false); });
  rowsLayout_->addWidget(top);
}
