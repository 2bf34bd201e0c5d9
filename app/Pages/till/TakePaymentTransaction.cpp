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
#include "Data/TillSections.h"
#include "Pages/customers/CustomersRoutes.h"
#include "Pages/order/OrderRoutes.h"
#include "Pages/till/ChooseReconalizationUser.h"
#include "Pages/till/ReconciliationsUserCodeSend.h"
#include "Pages/till/TillRows.h"
#include "Pages/till/TillSectionList.h"
#include "Pages/widgets/NotAvailable.h"
#include "Pages/widgets/ScrolledBody.h"
#include "Session/Session.h"
#include "Utulity/CustomDateTimeConvert.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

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
  tillrows::Actions actions;
  actions.info = [this](std::size_t i) {
    if (reconciliation_ && i < reconciliation_->payment.size()) openPayment(reconciliation_->payment[i]);
  };
  actions.toTop = [this] { scrollTo(false); };
  actions.toEnd = [this] { scrollTo(true); };
  list_ = std::make_unique<tillrows::SectionList>(rowsLayout_, scroll_, std::move(actions));
  redraw();
}

TakePaymentTransactionState::~TakePaymentTransactionState() = default;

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
  } else if (r.result && r.result.raw() != "null") {
    try {
      reconciliation_ = r.result.read<Reconciliations>();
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

  if (!reconciliation_) {
    list_->show({till::noData(QStringLiteral("takeNoData"), session().fontSizeSmall() + 3)});
    return;
  }
  const Reconciliations& rc = *reconciliation_;
  const double small = session().fontSizeSmall();
  std::vector<till::SectionRow> rows = till::handOverSections(rc, {small + 5, small + 3, small + 7});

  rows.push_back(till::valueRow(QStringLiteral("takeDeliveryRow"), l10n::text("toplam_tasidigi_adisyon"),
                                QString::number(rc.totalDeliveryChecks),
                                QStringLiteral("takeValue_toplam_tasidigi_adisyon")));
  rows.push_back(till::topButton(QStringLiteral("takeTop")));
  list_->show(std::move(rows));
}
