#include "Pages/cashier/Cashier.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDebug>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include "CashRegister/BridgePayment.h"
#include "CashRegister/PaymentJournal.h"
#include "CashRegister/PaymentRecording.h"
#include "CashRegister/RegisterUse.h"
#include "CashRegister/TerminalPayment.h"
#include "CashRegister/cash_register_api.h"
#include "Data/CashierActions.h"
#include "Data/CashierPayment.h"
#include "Data/LabelPrinting.h"
#include "Data/OrderTotals.h"
#include "Data/RestApi.h"
#include "Data/TillFigures.h"
#include "Models/CashierParameter.h"
#include "Models/DeletePaymentParameter.h"
#include "Models/MessagingData.h"
#include "Models/Print/Printer.h"
#include "Pages/customers/CustomersRoutes.h"
#include "Pages/widgets/EDocumentPopups.h"
#include "Pages/widgets/SnackBar.h"
#include "Session/DualScreen.h"
#include "Session/Session.h"
#include "Utulity/ColorHex.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "platform/PageClosed.h"
#include "platform/text/Guid.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"

namespace {

constexpr const char* kNamePrompt = "Hesabını aldığınız müşterinin adını giriniz";
constexpr const char* kReceiptInfoRefused = "Fatura bilgilerini girmeden işleme devam edemezsiniz";
constexpr const char* kNoPaymentTypes =
    "Bu adisyon için tanımlı ödeme tipi yok; ödeme alınamaz. Ödeme tiplerini yönetim panelinden kontrol "
    "ediniz.";
constexpr const char* kPaymentInFlight =
    "Bu adisyonun bir ödemesi kaydediliyor, cevabı bekleniyor. Cevap gelmeden aynı ödemeyi yeniden "
    "almayınız.";
constexpr const char* kTerminalDeleteRefused =
    "Ödeme silmeyi desteklememektedir Fiş iptal yaparak ödeme iptali yapabilirsiniz.";
constexpr const char* kDebtQuestion = " Geçmiş borcu bulunmaktadır. Ödemeye devam etmek istiyor musunuz?";

// A number in an answer's result: a JSON number or a string holding one.
std::optional<double> resultNumber(const ApiResult& r) {
  if (!r.result) return std::nullopt;
  std::string text = r.resultString().value_or(*r.result);
  std::erase(text, ',');
  double v = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

std::string hex(Argb c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(c & 0xFFFFFFu));
  return buf;
}

// Money as the page shows it: 2 decimals.
QString moneyText(double value) {
  return qs(till::fixed2(value));
}

// What is wrong with the amount text, in the user's language.
QString amountRefusal(const QString& text) {
  return l10n::text(Cashier::amountRefusalKey(text.toStdString()));
}

// Records what a road did, the amount shown as in flight on the check's
// pages until the office answered.
QCoro::Task<ApiResult> recordInFlight(PaymentRequest request, RoadOutcome outcome, QObject* context) {
  const Cashier::InFlightAmount flight(request.checkId, Cashier::recordedAmount(request, outcome));
  co_return co_await payments::record(std::move(request), std::move(outcome), context);
}

// Frees the payment-type buttons when the road ends, whichever way it ends.
struct PaymentGuard {
  QPointer<CashierState> page;
  ~PaymentGuard() {
    if (page) page->setPaymentBusy(false);
  }
};

}  // namespace

CashierState::CashierState(TableInfo info) : tableInfo(std::move(info)) {
  setObjectName(QStringLiteral("cashierPage"));
  buttonFontSize = session().fontSizeSmall() + 12;
  root_ = new QVBoxLayout(this);
  root_->setContentsMargins(0, 0, 0, 0);
  root_->setSpacing(0);
  build();
}

CashierState::~CashierState() = default;

BridgeRoad& CashierState::bridgeRoad() {
  return fiscalBridgeRoad();
}
TerminalRoad& CashierState::terminalRoad() {
  return PavoTerminalRoad::instance();
}

QString CashierState::amountText() const {
  return amount_ ? amount_->text() : QString();
}

void CashierState::setAmountText(const QString& text) {
  if (amount_) amount_->setText(text);
}

// ---- opening and closing ------------------------------------------------------

void CashierState::afterFirstFrame() {
  app::runReported(start(), "cashier start");
}

QCoro::Task<> CashierState::start() {
  session().setCurrentPage("cashier");
  const bool relayed = !tableInfo.paymentProcessType.empty();
  if (relayed && !Cashier::isRelayedForMe(tableInfo, session().user())) {
    qDebug() << "cashier: a relayed request for another register holder; ignored";
    finish(QVariant(false));
    co_return;
  }
  listenerMessage();
  co_await getData();
  if (tableInfo.cashRegisterDemandingUserGuid.empty())
    tableInfo.cashRegisterDemandingUserGuid = session().user().user.guid;
  if (relayed) co_await runRelayed();
}

QCoro::Task<> CashierState::runRelayed() {
  const std::string kind = tableInfo.paymentProcessType;
  if (kind == "payment") {
    PaymentTypes type;
    type.paymentTypeID = tableInfo.paymentType;
    type.creditCardID = tableInfo.paymentCreditCardID;
    type.bankID = tableInfo.bankID;
    type.isShowDiscountsInCheck = tableInfo.isShowDiscountsInCheck;
    if (!balanceRead_ || !Cashier::relayedAmountAllowed(tableInfo.paymentAmount, balance.remainingAmount)) {
      const std::string text = l10n::text("gecersiz_tutar").toStdString();
      app::runReported(relayMessage(text), "cashier relay");
      co_await Dialogs::messageDialog(qs(text), DialogIcon::Warning, this);
      co_return;
    }
    setAmountText(qs(Cashier::amountText(tableInfo.paymentAmount)));
    setPaymentBusy(true);
    PaymentGuard guard{this};
    co_await Payment(type, QString());
  } else if (kind == "invoice_cancel") {
    co_await terminalSaleCancel();
    actionBack(true);
  } else if (kind == "payment_transaction_reload") {
    QPointer<CashierState> self(this);
    PagePrompts asker = prompts();
    const TableInfo info = tableInfo;
    co_await terminalRoad().recallPayments(info, asker);
    // Guard kept: the terminal's recall (TerminalRoad) outlives the page
    if (!self || isClosed()) throw ui::PageClosed();
    actionBack(true);
  }
}

void CashierState::dispose() {
  balance = Balance();
  balanceResult = ApiResult();
  session().setCurrentPage("");
  if (inFlightWatch_) inFlightWatch_->stop();  // the watch ends with the page
}

bool CashierState::onBackRequested() {
  actionBack(false);
  return false;
}

void CashierState::actionBack(bool value) {
  finish(QVariant(Cashier::actionBackResult(tableInfo.vendorType, value)));
}

void CashierState::listenerMessage() {
  // Removed when the page closes or goes.
  session().hub().on("ReceiveMessage", this, [this](const hub::HubArgs& args) {
    MessagingData m;
    try {
      m = MessagingData::fromArguments(args);
    } catch (const std::exception&) {
      return;  // not decodable: not acted on
    }
    if (m.ProcessType == ProcessTypes::P2PPaymentReload) {
      app::runReported(getData(), "cashier reload");
    } else if (m.ProcessType == ProcessTypes::P2PPaymentClose) {
      actionBack(true);
    }
  });
}

QCoro::Task<> CashierState::Alert(QString text) {
  co_await Dialogs::messageDialog(std::move(text), DialogIcon::Info, this);
}

// ---- the balance ----------------------------------------------------------------

QCoro::Task<> CashierState::getData() {
  CashierParameter p;
  p.langID = session().user().user.languageID;
  p.tableID = tableInfo.tableId;
  p.checkID = 0;
  p.checksID = tableInfo.checksId;
  const std::uint64_t serial = ++readSerial_;
  ApiResult answer = co_await RestApi().post(p.toJson(), "/api/Cashier/getbalance", this);
  if (serial != readSerial_) co_return;  // a later read is under way: its answer counts
  fillData(answer);
}

void CashierState::fillData(const ApiResult& answer) {
  balanceResult = answer;
  if (answer.ok()) {
    try {
      if (!answer.result) throw std::runtime_error("no balance in the answer");
      Balance b = rec::read<Balance>(*answer.result);
      std::erase_if(b.paymentTypes,
                    [](const PaymentTypes& t) { return t.paymentTypeID == Cashier::kDiscount; });
      balance = std::move(b);
      balanceRead_ = true;
      if (balance.paymentTypes.empty() && !noTypesTold_) {
        // No button would show: the cashier is told why, once.
        noTypesTold_ = true;
        app::runReported(Alert(QString::fromUtf8(kNoPaymentTypes)), "cashier alert");
      }
      // A payment of the check still in flight is not owed again.
      setAmountText(qs(Cashier::amountText(owedNow())));
    } catch (const std::exception& e) {
      qDebug().noquote() << "cashier: balance not readable:" << e.what();
      app::runReported(Alert(l10n::text("bakiye_okunamadi")), "cashier alert");
    }
  } else {
    app::runReported(Alert(qs(answer.firstMessage())), "cashier alert");
  }
  sendDualScreen();
  redraw();
}

// ---- the payment ------------------------------------------------------------------

QCoro::Task<> CashierState::payTapped(PaymentTypes type) {
  co_await Pay(std::move(type));
}

void CashierState::setPaymentBusy(bool busy) {
  paymentBusy_ = busy;
  // The buttons change in place: the page keeps its scroll and open dialogs.
  for (QPushButton* b : findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^paymentType_\\d+$"))))
    b->setEnabled(!busy);
}

double CashierState::amountInFlight() const {
  if (!paymentInFlight()) return 0;
  return Cashier::InFlightAmount::of(balance.checks.id > 0 ? balance.checks.id : tableInfo.checksId);
}

double CashierState::owedNow() const {
  return std::max(0.0, Cashier::roundMoney(balance.remainingAmount - amountInFlight()));
}

bool CashierState::paymentInFlight() const {
  const std::int64_t id = balance.checks.id > 0 ? balance.checks.id : tableInfo.checksId;
  return id > 0 && PaymentJournal::instance().inFlight(id);
}

void CashierState::watchInFlight() {
  if (inFlightWatch_) return;
  inFlightWatch_ = new QTimer(this);
  inFlightWatch_->setObjectName(QStringLiteral("cashierInFlightWatch"));
  inFlightWatch_->setInterval(250);
  connect(inFlightWatch_, &QTimer::timeout, this, [this] {
    if (paymentInFlight()) return;
    inFlightWatch_->stop();
    inFlightWatch_->deleteLater();
    inFlightWatch_ = nullptr;
    app::runReported(getData(), "cashier reload");
  });
  inFlightWatch_->start();
}

QCoro::Task<bool> CashierState::Pay(PaymentTypes type) {
  if (paymentBusy_) co_return true;  // a payment road runs: the tap is ignored
  setPaymentBusy(true);
  PaymentGuard guard{this};
  if (!balanceRead_) {
    co_await Dialogs::messageDialog(l10n::text("bakiye_okunamadi"), DialogIcon::Info, this);
    co_return true;
  }
  if (paymentInFlight()) {
    // The check's last payment has not answered yet: it is not paid again.
    co_await Dialogs::messageDialog(QString::fromUtf8(kPaymentInFlight), DialogIcon::Info, this);
    co_return true;
  }
  const QString typedText = amountText();
  const std::optional<double> typed = Cashier::parseAmount(typedText.toStdString());
  if (!typed) {
    co_await Dialogs::messageDialog(amountRefusal(typedText), DialogIcon::Info, this);
    co_return true;
  }
  // Never more than the check owes: cash gives the rest back as change.
  const Cashier::PaymentAmount paid =
      Cashier::paymentAmount(*typed, balance.remainingAmount, type.paymentTypeID);
  if (paid.refused) {
    co_await Dialogs::messageDialog(l10n::text("bakiyeden_fazla_tutar"), DialogIcon::Info, this);
    co_return true;
  }
  // The receipt information only for a payment the check still takes.
  if (type.paymentTypeID != Cashier::kOpenAccount) {
    const bool go = co_await eadisyon_fisno_kontrol(type, *typed);
    if (!go) co_return false;
  }
  if (paid.change > 0) setAmountText(qs(Cashier::amountText(paid.recorded)));
  change_ = paid.change;
  QString name;
  if (sumSelectedProductAmount() > 0) {
    name = co_await Dialogs::inputDialog(QString::fromUtf8(kNamePrompt), QString(), this);
    if (name == Dialogs::kCancel) {  // given up: no payment
      change_ = 0;
      co_return true;
    }
  }
  co_await OdemeAlmaOnay(std::move(type), std::move(name));
  change_ = 0;
  co_return true;
}

QCoro::Task<> CashierState::OdemeAlmaOnay(PaymentTypes type, QString customerName) {
  // The amount asked about is the amount paid, whatever refills the field
  // while the question is open.
  const QString asked = amountText();
  QString question = displayUpper(qs(type.paymentTypeName)) + QStringLiteral(" - ") + asked +
                     QStringLiteral(" - ") + l10n::text("olarak_kaydedilecek");
  if (change_ > 0)
    question += QStringLiteral(" - ") + l10n::text("para_ustu") + QStringLiteral(": ") + moneyText(change_);
  const bool yes = co_await Dialogs::YesNoDialog(question, this);
  if (!yes) co_return;
  if (type.paymentTypeID == Cashier::kOpenAccount) {
    co_await _openCustomerSelect(std::move(type), asked);
  } else {
    co_await Payment(std::move(type), std::move(customerName), std::nullopt, asked);
  }
}

QCoro::Task<> CashierState::_openCustomerSelect(PaymentTypes type, QString confirmed) {
  std::int64_t customerId = 0;
  bool askBalance = true;
  if (balance.checks.customerID >= 1) {
    const bool yes = co_await Dialogs::YesNoDialog(
        qs(tableInfo.tableName) + QStringLiteral(" carisine mi kaydedilecek?"), this);
    if (yes) {
      customerId = balance.checks.customerID;
      askBalance = balance.checks.vendorID == 1;
    }
  }
  if (customerId == 0) {
    std::optional<Customers> chosen = co_await chooseCustomer();
    if (!chosen || chosen->id == 0) co_return;
    customerId = chosen->id;
  }
  if (askBalance) {
    std::optional<double> debt = co_await cari_bakiye(customerId);
    if (!debt) {
      co_await Dialogs::messageDialog(l10n::text("bakiye_okunamadi"), DialogIcon::Warning, this);
      co_return;
    }
    if (*debt > 0) {
      const bool go =
          co_await Dialogs::YesNoDialog(moneyText(*debt) + QString::fromUtf8(kDebtQuestion), this);
      if (!go) co_return;
    }
  }
  // The customer goes with this payment only: the page's context keeps its
  // own, so a later payment of the check names no customer it was not given.
  co_await Payment(std::move(type), QString(), customerId, confirmed);
}

QCoro::Task<std::optional<double>> CashierState::cari_bakiye(std::int64_t customerId) {
  QUrlQuery q;
  q.addQueryItem(QStringLiteral("customerID"), QString::number(customerId));
  ApiResult r = co_await RestApi().get(
      "/api/report/balancereportsummary?" + q.toString(QUrl::FullyEncoded).toStdString(), this);
  if (!r.ok()) co_return std::nullopt;
  co_return resultNumber(r);
}

QCoro::Task<bool> CashierState::eadisyon_fisno_kontrol(PaymentTypes type, std::optional<double> amount) {
  if (type.paymentTypeID == Cashier::kDiscount || tableInfo.vendorType != VendorType::Restaurant ||
      session().user().branch.eBill_EDocumentProviderSettingID <= 0 ||
      session().user().user.cash_Register_ID != 0)
    co_return true;
  // The check as the office holds it now (another station may have closed
  // it): nothing is asked for a payment it no longer takes.
  if (amount) {
    std::string why;
    const std::optional<Balance> now = co_await Cashier::readBalance(
        tableInfo.tableId, tableInfo.checksId, session().user().user.languageID, this, &why);
    if (!now) {
      co_await Dialogs::messageDialog(qs(why), DialogIcon::Info, this);
      co_return false;
    }
    if (Cashier::nothingRemains(now->remainingAmount) ||
        Cashier::paymentAmount(*amount, now->remainingAmount, type.paymentTypeID).refused) {
      app::runReported(getData(), "cashier reload");
      co_await Dialogs::messageDialog(l10n::text("bakiyeden_fazla_tutar"), DialogIcon::Info, this);
      co_return false;
    }
  }
  // The form starts from what was entered for this check before.
  Checks shown = balance.checks;
  if (const std::optional<Cashier::ReceiptInfo> entered = Cashier::enteredReceiptInfo(shown.id)) {
    shown.cashRegisterSerialNo = entered->serialNo;
    shown.cashRegisterReceiptNo = entered->receiptNo;
    shown.cashRegisterReceiptZNo = entered->zNo;
  }
  std::optional<bool> answer = co_await receiptInformation(shown);
  if (answer && !*answer) {
    co_await Dialogs::messageDialog(QString::fromUtf8(kReceiptInfoRefused), DialogIcon::Info, this);
    co_return false;
  }
  co_return true;
}

QCoro::Task<std::optional<Customers>> CashierState::chooseCustomer() {
  // The customer search in pick mode, without the address step.
  Customers query;
  query.id = 0;
  query.name = "";
  query.vendorType = VendorType::Undefined;
  query.openAddresses = false;
  query.customerMode = CustomerMode::Select;
  const Customers chosen = co_await wing::CustomersRoutes::current().customerSearch(this, std::move(query));
  if (chosen.id == 0) co_return std::nullopt;
  co_return chosen;
}

QCoro::Task<std::optional<bool>> CashierState::receiptInformation(const Checks& checks) {
  std::optional<QVariant> v =
      co_await Navigator::of(this)->push(this, new UpdateChecks_CashRegisterInfo(checks));
  co_return v && v->toBool();
}

PagePrompts CashierState::prompts() {
  // The prompts call these only while the page is open.
  return PagePrompts(
      this, [this] { app::runReported(getData(), "cashier reload"); }, [this] { actionBack(true); });
}

QCoro::Task<QString> CashierState::Payment(PaymentTypes type, QString customerName,
                                           std::optional<std::int64_t> customer,
                                           std::optional<QString> confirmed) {
  QPointer<CashierState> self(this);  // the roads and the record outlive the page
  selectedPaymentType = type;
  if (type.paymentTypeID == Cashier::kRoundDown || type.paymentTypeID == Cashier::kRoundUp) {
    co_await Yuvarlama(std::move(type));
    co_return QString();
  }
  if (confirmed && *confirmed != amountText()) setAmountText(*confirmed);
  const std::optional<double> amount = Cashier::parseAmount(amountText().toStdString());
  if (!amount) {
    co_await Dialogs::messageDialog(amountRefusal(amountText()), DialogIcon::Info, this);
    co_return QString();
  }
  // What the page shows goes down once; the road answers once.
  PaymentRequest request = Cashier::paymentRequest(tableInfo, balance, *amount, type,
                                                   customerName.toStdString(), session().user().user.id);
  if (customer) request.customerId = *customer;
  PagePrompts asker = prompts();
  std::optional<RoadOutcome> outcome;
  // The register is this payment's from its first step to the receipt's
  // close (below, after the record): an e-bill waits for it.
  std::optional<RegisterUse::Hold> registerHeld;
  if (Cashier::roadFor(session().user().cashRegister, type.paymentTypeID) == Cashier::Road::Bridge)
    registerHeld.emplace();
  switch (Cashier::roadFor(session().user().cashRegister, type.paymentTypeID)) {
    case Cashier::Road::RecordOnly:
      outcome = RoadOutcome{};
      break;
    case Cashier::Road::Bridge:
      outcome = co_await bridgeRoad().pay(request, asker);
      break;
    case Cashier::Road::Terminal:
      outcome = co_await terminalRoad().pay(request, asker);
      break;
  }
  // Guard kept: the bridge or terminal payment road outlives the page
  if (!self || isClosed()) throw ui::PageClosed();
  if (!outcome) co_return QString();
  if (outcome->amount) setAmountText(qs(Cashier::amountText(*outcome->amount)));
  if (type.paymentTypeID == Cashier::kDiscount) {
    // The discount is posted directly; the after-payment step reports a refusal.
    // The register or the terminal has taken it: it is recorded whatever
    // becomes of the page.
    ApiResult answer = co_await recordInFlight(request, *outcome, this);
    // Guard kept: the payment's record (outlivingContext) outlives the page
    if (!self || isClosed()) throw ui::PageClosed();
    co_await PaymentSuccess(std::move(answer), type, outcome->fiscal);
    co_return QString();
  }
  co_return co_await payment_process(request, *outcome);
}

QCoro::Task<> CashierState::Yuvarlama(PaymentTypes type) {
  const std::string text = amountText().toStdString();
  if (!Cashier::parseAmount(text)) {
    co_await Dialogs::messageDialog(amountRefusal(amountText()), DialogIcon::Info, this);
    co_return;
  }
  QUrlQuery q;
  q.addQueryItem(QStringLiteral("ChecksID"), QString::number(balance.checks.id));
  q.addQueryItem(QStringLiteral("tableid"), QString::number(tableInfo.tableId));
  q.addQueryItem(QStringLiteral("amount"), qs(text));
  const std::string base = type.paymentTypeID == Cashier::kRoundDown ? "/api/order/checks_down_round?"
                                                                     : "/api/order/checks_up_round?";
  ApiResult r = co_await RestApi().get(base + q.toString(QUrl::FullyEncoded).toStdString(), this);
  if (!r.ok()) {
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Info, this);
    co_return;
  }
  app::runReported(getData(), "cashier reload");
}

QCoro::Task<QString> CashierState::payment_process(PaymentRequest request, RoadOutcome outcome) {
  QPointer<CashierState> self(this);
  // A payment the register or the terminal took is recorded whatever
  // becomes of the page.
  ApiResult answer = co_await recordInFlight(request, outcome, this);
  // Guard kept: the payment's record (outlivingContext) outlives the page
  if (!self || isClosed()) throw ui::PageClosed();
  if (!answer.ok()) {
    const std::string& text = answer.firstMessage();
    app::runReported(relayMessage(text), "cashier relay");
    co_await Dialogs::messageDialog(qs(text), DialogIcon::Warning, this);
    co_return QString();
  }
  if (std::optional<double> left = resultNumber(answer)) balance.remainingAmount = *left;
  co_await PaymentSuccess(std::move(answer), request.type, outcome.fiscal);
  co_return QStringLiteral("ok");
}

QCoro::Task<> CashierState::relayMessage(std::string text) {
  // Only a request of another terminal has someone to tell.
  if (tableInfo.cashRegisterDemandingUserGuid.empty() ||
      guid::same(tableInfo.cashRegisterDemandingUserGuid, session().user().user.guid))
    co_return;
  PagePrompts asker = prompts();
  const TableInfo info = tableInfo;
  co_await terminalRoad().relay(info, "message", std::move(text), asker);
}

QCoro::Task<> CashierState::relayToRequester(std::string kind) {
  // The prompts live for the whole relay, whatever becomes of the page.
  PagePrompts asker = prompts();
  const TableInfo info = tableInfo;
  co_await terminalRoad().relay(info, std::move(kind), std::string(), asker);
}

QCoro::Task<> CashierState::PaymentSuccess(ApiResult answer, PaymentTypes type, bool fiscal) {
  QPointer<CashierState> self(this);  // the register's close and the relay outlive the page
  if (tableInfo.paymentType > 0) fiscal = true;
  co_await getData();
  if (!answer.ok()) {
    const std::string& text = answer.firstMessage();
    app::runReported(relayMessage(text), "cashier relay");
    co_await Dialogs::messageDialog(qs(text), DialogIcon::Info, this);
    co_return;
  }
  co_await bill_order_print(type);
  redraw();
  // Decided on the number, not on its text ("0", "-0.0" and an overpayment
  // count as paid too).
  const std::optional<double> left = resultNumber(answer);
  const bool nothingLeft =
      left ? Cashier::nothingRemains(*left) : Cashier::nothingRemains(balance.remainingAmount);
  if (nothingLeft) {
    if (fiscal) {
      const bool closed = co_await closeCashRegister();
      // Guard kept: the receipt's close (FiscalBridgeRoad) outlives the page
      if (!self || isClosed()) throw ui::PageClosed();
      if (!closed) co_return;
      app::runReported(relayToRequester("payment_close"), "cashier relay");
    }
    actionBack(true);
    co_return;
  }
  if (fiscal) {
    co_await relayToRequester("payment_reload");
    // Guard kept: the terminal's relay (TerminalRoad) outlives the page
    if (!self || isClosed()) throw ui::PageClosed();
    if (!guid::same(session().user().user.guid, tableInfo.cashRegisterDemandingUserGuid)) actionBack(true);
  }
}

QCoro::Task<bool> CashierState::closeCashRegister() {
  PagePrompts asker = prompts();
  const Balance shown = balance;
  co_return co_await FiscalBridgeRoad::closeReceipt(shown, asker);
}

// ---- printing and the customer display ----------------------------------------------

QCoro::Task<> CashierState::bill_order_print(PaymentTypes type) {
  const VendorType vt = tableInfo.vendorType;
  const PrintMode billMode =
      UserPrintMode::choose(session().user().user.userPrintMode, 2, Cashier::printModeTableId(tableInfo), vt);
  const Cashier::PrintAction bill = Cashier::billAction(vt, type.paymentTypeID, balance.table.tableStatusID,
                                                        billMode, tableInfo.paymentType > 0);
  if (bill == Cashier::PrintAction::Print) {
    co_await processbillPrint();
  } else if (bill == Cashier::PrintAction::Ask) {
    const bool yes = co_await Dialogs::YesNoDialog(l10n::text("adisyon_yazdirilsinmi"), this);
    if (yes) co_await processbillPrint();
  }
  const PrintMode orderMode =
      UserPrintMode::choose(session().user().user.userPrintMode, 1, tableInfo.tableId, vt);
  const Cashier::PrintAction slip =
      Cashier::orderSlipAction(vt, type.paymentTypeID, balance.remainingAmount, orderMode);
  if (slip == Cashier::PrintAction::Print) {
    co_await processOrderPrint();
  } else if (slip == Cashier::PrintAction::Ask) {
    const bool yes = co_await Dialogs::YesNoDialog(l10n::text("siparis_yazdirilsinmi"), this);
    if (yes) co_await processOrderPrint();
  }
}

QCoro::Task<ApiResult> CashierState::processbillPrint() {
  if (session().user().user.labelPrinterID > 0) {
    app::runReported(Utulity::print_order_label(
                         std::to_string(tableInfo.checksId), this,
                         // The labels print to their end, also when the page closes after the payment.
                         [](std::string path) { return RestApi().outlivingContext().get(std::move(path)); },
                         Dialogs::messageSink(this, "cashier label message")),
                     "cashier labels");
  }
  PrintBillParameter p;
  p.langID = session().user().user.languageID;
  p.vendorTypeID = tableInfo.vendorType;
  p.tableID = tableInfo.tableId;
  p.checksID = tableInfo.checksId;
  co_return co_await RestApi().post(p.toJson(), "/api/table/PrintBillV2", this);
}

QCoro::Task<> CashierState::printBill() {
  const ApiResult r = co_await processbillPrint();
  if (!r.ok()) {
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Info, this);
    co_return;
  }
  // The bill went to the printer: the cashier sees it did.
  snack::notice(Navigator::of(this), QStringLiteral("cashierBillPrinted"), l10n::text("hesap_yazdirildi"));
}

QCoro::Task<> CashierState::processOrderPrint() {
  PrintOrderParameter p;
  p.checksID = tableInfo.checksId;
  p.orderID = 0;
  p.tableID = tableInfo.tableId;
  co_await RestApi().post(p.toJson(), "/api/order/printorder", this);
}

int CashierState::labelStretch(const QString& label) {
  return static_cast<int>(std::min<qsizetype>(label.size(), std::numeric_limits<int>::max()));
}

void CashierState::sendDualScreen() {
  if (!session().isActiveDualScreen()) return;
  DualScreenTemplate_DataUpload::upload(Cashier::dualScreenTemplate(balance.ordersItem));
}

// ---- the amount and the order lines ------------------------------------------------

void CashierState::setAmountController(const QString& digit) {
  QString text = amountText();
  if (text == qs(Cashier::amountText(balance.remainingAmount)) || text == qs(Cashier::amountText(owedNow())))
    text.clear();
  const qsizetype dot = text.indexOf(QLatin1Char('.'));
  if (dot >= 0 && text.size() - dot - 1 >= 2) return;  // at most 2 decimals
  setAmountText(text + digit);
}

void CashierState::padKey(const QString& key) {
  if (key == QStringLiteral("SİL")) {
    setAmountText(QString());
  } else if (key == QStringLiteral(".")) {
    if (!amountText().contains(QLatin1Char('.'))) setAmountText(amountText() + key);
  } else {
    setAmountController(key);
  }
}

QCoro::Task<> CashierState::divide() {
  const QString text = amountText();
  bool whole = false;
  const long long parts = text.toLongLong(&whole);
  if (text.isEmpty() || !whole || parts < 1) {
    co_await Dialogs::messageDialog(l10n::text("sifir_olamaz"), DialogIcon::Info, this);
    co_return;
  }
  const std::vector<double> s = Cashier::shares(balance.remainingAmount, parts);
  if (s.empty()) {
    co_await Dialogs::messageDialog(l10n::text("sifir_olamaz"), DialogIcon::Info, this);
    co_return;
  }
  setAmountText(qs(Cashier::amountText(s.front())));
}

void CashierState::all() {
  setAmountText(qs(Cashier::amountText(owedNow())));
}

void CashierState::selectLine(int index) {
  if (index < 0 || index >= static_cast<int>(balance.ordersItem.size())) return;
  OrdersItem& line = balance.ordersItem[static_cast<std::size_t>(index)];
  if (line.selectedQuantity >= line.quantity) return;
  line.selectedQuantity = std::min(line.selectedQuantity + 1, line.quantity);
  setAmountText(qs(Cashier::fixedText(sumSelectedProductAmount())));
  redraw();
}

void CashierState::unselectLine(int index) {
  if (index < 0 || index >= static_cast<int>(balance.ordersItem.size())) return;
  OrdersItem& line = balance.ordersItem[static_cast<std::size_t>(index)];
  if (line.selectedQuantity <= 0) return;
  line.selectedQuantity = std::max(0.0, line.selectedQuantity - 1);
  setAmountText(qs(Cashier::fixedText(sumSelectedProductAmount())));
  redraw();
}

// ---- recorded payments ----------------------------------------------------------------

QCoro::Task<> CashierState::deletePaymentAsked(int index) {
  if (index < 0 || index >= static_cast<int>(balance.payment.size())) co_return;
  const ::Payment p = balance.payment[static_cast<std::size_t>(index)];
  const bool yes = co_await Dialogs::YesNoDialog(moneyText(p.amount) + l10n::text("odeme_silmek"), this);
  if (!yes) co_return;
  co_await DeletePayment(p.id, p.cashregister_index);
  co_await getData();
}

QCoro::Task<> CashierState::DeletePayment(std::int64_t id, std::int64_t cashregisterIndex) {
  QPointer<CashierState> self(this);  // the register's cancel outlives the page
  const CashRegister& reg = session().user().cashRegister;
  if (reg.id > 0 && reg.connectionType == "p2p") {
    auto it = std::find_if(balance.payment.begin(), balance.payment.end(),
                           [id](const ::Payment& p) { return p.id == id; });
    if (it != balance.payment.end() && !it->refCode.empty()) {
      co_await Dialogs::messageDialog(QString::fromUtf8(kTerminalDeleteRefused), DialogIcon::Info, this);
      co_return;
    }
  } else if (reg.id > 0) {
    // The payment's line comes off the register's receipt first.
    PagePrompts asker = prompts();
    const bool off =
        co_await FiscalBridgeRoad::cancelPaymentLine(balance.checks.id, cashregisterIndex, asker);
    // Guard kept: the line's cancel (FiscalBridgeRoad) outlives the page
    if (!self || isClosed()) throw ui::PageClosed();
    if (!off) co_return;
  }
  DeletePaymentParameter d;
  d.RefCode = "";
  d.langID = static_cast<int>(session().user().user.languageID);
  d.tableID = 0;
  d.checksID = tableInfo.checksId;
  d.id = id;
  ApiResult r = co_await RestApi().post(d.toJson(), "/api/Cashier/deletepayment", this);
  if (!r.ok()) co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Info, this);
}

// ---- the screen ---------------------------------------------------------------------------

bool CashierState::narrow() const {
  return width() < 600;
}

namespace {

// The page's bars above the pay panel: the app bar and the tab bar, with the
// tab frame and the panel's margins.
int chromeHeight(int barHeight, int tabBarHeight) {
  return barHeight + tabBarHeight + 14;
}

// Payment-type buttons a row: 3 on small screens, 4 on medium and large
// ones, 6 on extra-large ones.
int typesPerRow(int width) {
  return width < 768 ? 3 : (width < 1200 ? 4 : 6);
}

}  // namespace

double CashierState::fitPt(const QString& text, double pt, int width) {
  QFont f = QApplication::font();
  for (; pt > 7; pt -= 0.5) {
    f.setPointSizeF(pt);
    if (QFontMetrics(f).horizontalAdvance(text) + 10 <= width) return pt;
  }
  return 7;
}

CashierState::PayLayout CashierState::computePayLayout(int chrome) const {
  PayLayout m;
  const int w = width() > 0 ? width() : 1280;
  const int h = height() > 0 ? height() : 720;
  const double basePt = buttonFontSize;
  // Wide: the pay panel takes 4 of 6 parts beside the order lines; less the
  // margins and a scroll bar.
  m.panelWidth = narrow() ? w - 24 : (w - 8) * 4 / 6 - 24;
  const int types = static_cast<int>(balance.paymentTypes.size());
  const int perRow = typesPerRow(w);
  const int typeRows = std::max(1, (types + perRow - 1) / perRow);
  // Rows of the amount panel: its labels (the balance and the service fee)
  // and the amount field, which keeps the touch size.
  const int labelRows = 1 + (balance.checks.serviceFee > 0 ? 1 : 0) + (amountInFlight() > 0 ? 1 : 0);
  const int textRows = labelRows + 1;
  const int avail = h - chrome;
  const double minTouch = theme::kMinTouch;
  // Rows of keys: the action menu, 4 of the pad, the discount row, the
  // divide-and-print button, the payment types and the bottom group (bill,
  // service fee, drawer); the amount panel's rows are 4/5 as tall (the amount
  // field at least a touch target).
  const int drawRows = 12 / std::max(1, CashierActions::openDrawSpan(w)) >= 4 ? 1 : 2;
  auto keyRowsOf = [&](bool joined) { return 1 + 4 + 1 + (joined ? 0 : 1) + typeRows + drawRows; };
  // Gaps between the rows, the panel's margins and a few pixels to spare.
  const int gaps = kPayGap * (keyRowsOf(false) + textRows + 2) + 12;
  auto unit = [&](bool joined) {
    const double keyRows = keyRowsOf(joined);
    const double u = (avail - gaps) / (keyRows + 0.8 * textRows);
    if (u * 0.8 >= minTouch) return u;
    return (avail - gaps - minTouch) / (keyRows + 0.8 * labelRows);
  };
  double u = unit(false);
  if (u < minTouch) {
    m.divideInRow = true;
    u = unit(true);
  }
  u = std::clamp(u, minTouch, 72.0);
  m.row = static_cast<int>(u);
  // Keys keep their touch size; when the room is short the labels' rows give
  // up what is missing (down to a line of text).
  const int keyRows = keyRowsOf(m.divideInRow);
  m.amountRow = static_cast<int>(std::max(u * 0.8, minTouch));
  const double textRoom = static_cast<double>(avail - gaps - keyRows * m.row - m.amountRow) / labelRows;
  m.textRow = static_cast<int>(std::clamp(std::min(u * 0.8, textRoom), 26.0, u * 0.8));
  // A label's text is at most ~40 % of its row (1 pt = 4/3 px).
  m.keyPt = std::min(basePt, u * 0.32);
  m.labelPt = std::min(basePt + 5, m.textRow * 0.42);
  m.feePt = std::min(basePt + 8, m.textRow * 0.45);
  m.amountPt = std::min(basePt + 8, m.amountRow * 0.45);
  m.balancePt = std::min(basePt + 10, m.textRow * 0.48);
  return m;
}

void CashierState::resizeEvent(QResizeEvent* e) {
  Page::resizeEvent(e);
  const PayLayout next = computePayLayout(chrome_);
  if (narrow() != lastNarrow_ || next.row != payLayout_.row || next.divideInRow != payLayout_.divideInRow ||
      next.panelWidth != payLayout_.panelWidth)
    redraw();
}

bool CashierState::eventFilter(QObject* watched, QEvent* e) {
  // The pay panel's real height, once laid out: the bars above it are
  // measured, not guessed. Measured after the layouts have settled, since a
  // panel passes through passing sizes while it is laid out.
  if (e->type() == QEvent::Resize && qobject_cast<QScrollArea*>(watched) && !measurePending_) {
    measurePending_ = true;
    QTimer::singleShot(0, this, [this] { measureChrome(); });
  }
  return Page::eventFilter(watched, e);
}

void CashierState::measureChrome() {
  measurePending_ = false;
  auto* panel = body_ ? body_->findChild<QScrollArea*>(QStringLiteral("cashierPayPanel")) : nullptr;
  if (!panel || !panel->isVisible() || panel->height() <= 0) return;
  const int chrome = height() - panel->height();
  if (std::abs(chrome - chrome_) <= 2) return;
  chrome_ = chrome;
  chromeMeasured_ = true;
  const PayLayout next = computePayLayout(chrome_);
  if (next.row != payLayout_.row || next.divideInRow != payLayout_.divideInRow) redraw();
}

void CashierState::redraw() {
  build();
}

void CashierState::build() {
  lastNarrow_ = narrow();
  buttonFontSize = session().fontSizeSmall() + 6;
  const QString keep = amount_ ? amount_->text() : QString();
  if (body_) {
    // The pay panel keeps its scroll across rebuilds.
    if (auto* old = body_->findChild<QScrollArea*>(QStringLiteral("cashierPayPanel")))
      payScroll_ = old->verticalScrollBar()->value();
    root_->removeWidget(body_);
    body_->hide();
    body_->deleteLater();
  }
  body_ = new QWidget(this);
  auto* col = new QVBoxLayout(body_);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  root_->addWidget(body_);
  amount_ = nullptr;
  tabs_ = nullptr;

  if (session().user().user.userType == 3) {
    // The payment-device user sees the logo while relayed work runs behind it.
    auto* logo = new QLabel(QStringLiteral("Kestrun POS"));
    logo->setObjectName(QStringLiteral("cashierLogo"));
    logo->setAlignment(Qt::AlignCenter);
    logo->setStyleSheet(sheet::background(Qt::white) + sheet::fontSize(24));
    col->addWidget(logo, 1);
    amount_ = new QLineEdit(keep, body_);
    amount_->hide();
    return;
  }

  // The app bar: back arrow, the table's name and the check's id.
  auto* bar = new AppBar(body_, QStringLiteral("cashierAppBar"), qs(tableInfo.tableName),
                         QStringLiteral("cashierBack"), QStringLiteral("cashierTableName"));
  connect(bar, &AppBar::backClicked, this, [this] { actionBack(false); });
  QLabel* tableName = bar->title();
  tableName->setAlignment(Qt::AlignCenter);
  auto* checksId = new QLabel(QString::number(tableInfo.checksId), bar);
  checksId->setObjectName(QStringLiteral("cashierChecksId"));
  checksId->setAlignment(Qt::AlignCenter);
  checksId->setFont(tableName->font());
  bar->row()->addWidget(checksId, 1);
  col->addWidget(bar);

  tabs_ = new QTabWidget();
  tabs_->setObjectName(QStringLiteral("cashierTabs"));
  auto* collect = new QWidget();
  tabs_->addTab(collect, QString());
  tabs_->addTab(buildPayments(), QString());
  auto labels = [this] {
    if (!tabs_) return;
    const QString dot = QStringLiteral("\u2022");
    tabs_->setTabText(0, (tabIndex == 0 ? dot : QString()) + QStringLiteral(" ") + l10n::text("tahsilat"));
    tabs_->setTabText(1, (tabIndex == 1 ? dot : QString()) + QStringLiteral(" ") + l10n::text("odemeler"));
  };
  labels();
  // The pay panel is sized for the room the bars leave.
  if (!chromeMeasured_)
    chrome_ = chromeHeight(std::max(bar->sizeHint().height(), theme::kAppBarHeight),
                           tabs_->tabBar()->sizeHint().height());
  payLayout_ = computePayLayout(chrome_);
  auto* collectRow = narrow() ? static_cast<QBoxLayout*>(new QVBoxLayout(collect))
                              : static_cast<QBoxLayout*>(new QHBoxLayout(collect));
  collectRow->setContentsMargins(2, 2, 2, 2);
  if (!narrow() || showOrderItems) collectRow->addWidget(buildOrderLines(), 2);
  collectRow->addWidget(buildPayPanel(), 4);
  tabs_->setCurrentIndex(tabIndex);
  connect(tabs_, &QTabWidget::currentChanged, this, [this, labels](int i) {
    tabIndex = i;
    labels();
  });
  col->addWidget(tabs_, 1);
  if (amount_) amount_->setText(keep);
}

QWidget* CashierState::buildOrderLines() {
  auto* scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("cashierOrderLines"));
  scroll->setWidgetResizable(true);
  auto* inner = new QWidget();
  auto* list = new QVBoxLayout(inner);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(1);
  const double base = session().fontSizeSmall() + 5;
  for (int i = 0; i < static_cast<int>(balance.ordersItem.size()); ++i) {
    const OrdersItem& line = balance.ordersItem[static_cast<std::size_t>(i)];
    auto* rowWidget = new QWidget();
    rowWidget->setObjectName(QStringLiteral("orderLineRow_%1").arg(i));
    rowWidget->setAttribute(Qt::WA_StyledBackground, true);
    // Black; dimmed while the line has a selection.
    rowWidget->setStyleSheet(
        sheet::background(line.selectedQuantity > 0 ? sheet::kShade : QColor(Qt::black)));
    auto* r = new QHBoxLayout(rowWidget);
    r->setContentsMargins(0, 0, 0, 0);
    auto* lineButton = new QPushButton();
    lineButton->setObjectName(QStringLiteral("orderLine_%1").arg(i));
    lineButton->setFlat(true);
    // The line as the slips print it: its cooking choice and its sub-lines
    // (a set's choices with their prices) under the name, and the total it
    // bills with them.
    QString text = qs(line.name) + QStringLiteral("\n") + qs(line.serviceTypeName);
    for (const std::string& detail : Cashier::lineDetails(line, l10n::text("pisirme").toStdString()))
      text += QStringLiteral("\n") + qs(detail);
    text += QStringLiteral("\n") + moneyText(Cashier::lineTotal(line)) + QStringLiteral("   ") +
            qs(ordertext::shortest(line.quantity - line.selectedQuantity));
    lineButton->setText(text);
    lineButton->setStyleSheet(sheet::flatText(Qt::white, base, true));
    connect(lineButton, &QPushButton::clicked, this, [this, i] { selectLine(i); });
    r->addWidget(lineButton, 7);
    if (line.selectedQuantity > 0) {
      auto* minus = new QPushButton();
      minus->setObjectName(QStringLiteral("orderLineMinus_%1").arg(i));
      minus->setFlat(true);
      minus->setText(QStringLiteral("-\n\n") + qs(ordertext::shortest(line.selectedQuantity)));
      minus->setStyleSheet(sheet::flatText(Qt::white, base, false, true));
      connect(minus, &QPushButton::clicked, this, [this, i] { unselectLine(i); });
      r->addWidget(minus, 3);
    }
    // Never squeezed below its text (the theme's least button height would
    // let it): a long check scrolls.
    lineButton->ensurePolished();
    rowWidget->setMinimumHeight(lineButton->sizeHint().height());
    list->addWidget(rowWidget);
  }
  list->addStretch(1);
  for (QPushButton* b : inner->findChildren<QPushButton*>()) b->setFocusPolicy(Qt::NoFocus);
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setWidget(inner);
  return scroll;
}

QWidget* CashierState::buildPayPanel() {
  const PayLayout& m = payLayout_;
  auto* scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("cashierPayPanel"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the rows fit the width
  scroll->installEventFilter(this);
  auto* inner = new QWidget();
  auto* col = new QVBoxLayout(inner);
  col->setContentsMargins(2, 2, 2, 2);
  col->setSpacing(kPayGap);
  col->addWidget(getActionMenu());
  if (paymentInFlight()) {
    // A payment of this check is being posted (a page closed before its
    // answer): shown, and watched until it answers.
    auto* flight = new QLabel(QString::fromUtf8(kPaymentInFlight));
    flight->setObjectName(QStringLiteral("cashierPaymentInFlight"));
    flight->setWordWrap(true);
    flight->setStyleSheet(sheet::boldSize(m.keyPt));
    col->addWidget(flight);
    watchInFlight();
  }

  // The amount panel.
  auto addRow = [&](const QString& label, QWidget* value, const char* name, int height) {
    auto* box = new QWidget();
    box->setFixedHeight(height);
    auto* r = new QHBoxLayout(box);
    r->setContentsMargins(0, 0, 0, 0);
    auto* l = new QLabel(label);
    l->setStyleSheet(sheet::fontSize(m.labelPt));
    r->addWidget(l);
    r->addStretch(1);
    value->setObjectName(QString::fromLatin1(name));
    r->addWidget(value);
    col->addWidget(box);
  };
  if (balance.checks.serviceFee > 0) {
    auto* fee = new QLabel(moneyText(balance.checks.serviceFee));
    fee->setStyleSheet(sheet::boldSize(m.feePt));
    addRow(l10n::text("servis_bedeli"), fee, "cashierServiceFee", m.textRow);
  }
  auto* remaining = new QLabel(moneyText(balance.remainingAmount));
  remaining->setStyleSheet(sheet::fontSize(m.balancePt));
  addRow(l10n::text("bakiye"), remaining, "cashierRemaining", m.textRow);
  if (const double flying = amountInFlight(); flying > 0) {
    // Posted and not answered yet: shown as such, and not in the amount to pay.
    auto* inFlight = new QLabel(moneyText(flying));
    inFlight->setStyleSheet(sheet::boldSize(m.feePt));
    addRow(l10n::text("odeme_kaydediliyor"), inFlight, "cashierInFlightAmount", m.textRow);
  }
  amount_ = new QLineEdit();
  amount_->setReadOnly(true);
  amount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Exactly its row's height, whatever the theme's least field height.
  amount_->setStyleSheet(sheet::boldSize(m.amountPt) + sheet::noBorder() +
                         QStringLiteral(" min-height: %1px; max-height: %1px;").arg(m.amountRow));
  amount_->setMinimumWidth(m.panelWidth / 2);
  addRow(QStringLiteral(" ") + l10n::text("odenecek"), amount_, "cashierAmount", m.amountRow);

  // The numeric pad.
  auto* pad = new QGridLayout();
  pad->setSpacing(kPayGap);
  const QStringList keys = {QStringLiteral("1"),   QStringLiteral("2"), QStringLiteral("3"),
                            QStringLiteral("4"),   QStringLiteral("5"), QStringLiteral("6"),
                            QStringLiteral("7"),   QStringLiteral("8"), QStringLiteral("9"),
                            QStringLiteral("SİL"), QStringLiteral("0"), QStringLiteral(".")};
  for (int k = 0; k < keys.size(); ++k) {
    auto* b = new QPushButton(keys[k]);
    const QString& key = keys[k];
    b->setObjectName(key == QStringLiteral("SİL") ? QStringLiteral("padClear")
                     : key == QStringLiteral(".") ? QStringLiteral("padDot")
                                                  : QStringLiteral("pad_") + key);
    b->setStyleSheet(sheet::padKey(m.keyPt, framedKeyHeight()));
    b->setFixedHeight(m.row);
    connect(b, &QPushButton::clicked, this, [this, key] { padKey(key); });
    pad->addWidget(b, k / 3, k % 3);
  }
  col->addLayout(pad);

  // The discounts, "bol" and "tumu" (and "Adisyon Böl - Yazdır" when the
  // room is short).
  auto* split = new QHBoxLayout();
  split->setSpacing(kPayGap);
  addDiscountButtons(split);
  auto* divideButton = new QPushButton(l10n::text("bol"));
  divideButton->setObjectName(QStringLiteral("cashierDivide"));
  connect(divideButton, &QPushButton::clicked, this, [this] { app::runReported(divide(), "cashier bol"); });
  auto* allButton = new QPushButton(l10n::text("tumu"));
  allButton->setObjectName(QStringLiteral("cashierAll"));
  connect(allButton, &QPushButton::clicked, this, [this] { all(); });
  split->addWidget(divideButton, labelStretch(l10n::text("bol")));
  split->addWidget(allButton, labelStretch(l10n::text("tumu")));
  if (m.divideInRow) {
    QWidget* dividePrint = getDivideButton();
    split->addWidget(dividePrint, dividePrint->property("share").toInt());
  }
  // Each button of the row gets its share of the width; one label size, at
  // which every label fits its share.
  int shares = 0;
  for (int i = 0; i < split->count(); ++i) shares += split->stretch(i);
  double splitPt = m.keyPt;
  for (int i = 0; i < split->count(); ++i) {
    auto* b = qobject_cast<QPushButton*>(split->itemAt(i)->widget());
    const int w = shares > 0 ? m.panelWidth * split->stretch(i) / shares : m.panelWidth;
    if (b) splitPt = std::min(splitPt, fitPt(b->text(), m.keyPt, w - kPayGap));
  }
  for (int i = 0; i < split->count(); ++i) {
    auto* b = qobject_cast<QPushButton*>(split->itemAt(i)->widget());
    if (!b) continue;
    b->setMinimumWidth(10);
    b->setFixedHeight(m.row);
    b->setStyleSheet(sheet::rowButton(splitPt, framedKeyHeight()));
  }
  col->addLayout(split);
  if (!m.divideInRow) col->addWidget(getDivideButton());

  // The payment-type buttons.
  const int perRow = typesPerRow(width());
  auto* grid = new QGridLayout();
  grid->setSpacing(kPayGap);
  const int typeWidth = m.panelWidth / perRow - kPayGap;
  // One label size for the row of types: the largest at which every name fits.
  double typePt = m.keyPt;
  for (const PaymentTypes& t : balance.paymentTypes)
    typePt = std::min(typePt, fitPt(qs(t.paymentTypeName), m.keyPt, typeWidth));
  for (int i = 0; i < static_cast<int>(balance.paymentTypes.size()); ++i) {
    const PaymentTypes& t = balance.paymentTypes[static_cast<std::size_t>(i)];
    auto* b = new QPushButton(qs(t.paymentTypeName));
    b->setObjectName(QStringLiteral("paymentType_%1").arg(i));
    b->setEnabled(!paymentBusy_);
    b->setMinimumWidth(10);
    b->setFixedHeight(m.row);
    b->setStyleSheet(sheet::filledKey(QColor(qs(hex(ColorHex::getColorFromHex(t.color)))), typePt, m.row));
    const PaymentTypes type = t;
    connect(b, &QPushButton::clicked, this,
            [this, type] { app::runReported(payTapped(type), "cashier pay"); });
    grid->addWidget(b, i / perRow, i % perRow);
  }
  for (int c = 0; c < perRow; ++c) grid->setColumnStretch(c, 1);
  col->addLayout(grid);
  col->addWidget(getOpenDraw());
  col->addStretch(1);
  // Touch keys take no keyboard focus: a tapped button that is disabled
  // while its payment runs would hand the focus on, and the panel would
  // scroll to the widget that got it, under the finger.
  for (QWidget* w : inner->findChildren<QWidget*>())
    if (qobject_cast<QAbstractButton*>(w) || w == amount_) w->setFocusPolicy(Qt::NoFocus);
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setWidget(inner);
  // Back where it was before the rebuild, once the new panel has its size.
  if (payScroll_ > 0) {
    QScrollBar* bar = scroll->verticalScrollBar();
    auto once = std::make_shared<QMetaObject::Connection>();
    const int keepAt = payScroll_;
    *once = connect(bar, &QScrollBar::rangeChanged, bar, [bar, once, keepAt](int, int max) {
      if (max < keepAt) return;
      bar->setValue(keepAt);
      QObject::disconnect(*once);
    });
  }
  return scroll;
}

QWidget* CashierState::buildPayments() {
  auto* scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("cashierPayments"));
  scroll->setWidgetResizable(true);
  auto* inner = new QWidget();
  auto* list = new QVBoxLayout(inner);
  for (int i = 0; i < static_cast<int>(balance.payment.size()); ++i) {
    const ::Payment& p = balance.payment[static_cast<std::size_t>(i)];
    auto* card = new QWidget();
    card->setObjectName(QStringLiteral("paymentRow_%1").arg(i));
    auto* r = new QHBoxLayout(card);
    QString date;
    if (p.paymentDate) {
      const LocalFields f = localFields(*p.paymentDate);
      date = QStringLiteral("%1.%2.%3").arg(f.day).arg(f.month).arg(f.year);
    }
    auto cell = [&](const QString& text, int stretch, bool right) {
      auto* l = new QLabel(text);
      l->setTextFormat(Qt::PlainText);
      if (right) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      r->addWidget(l, stretch);
    };
    cell(date, 2, false);
    cell(qs(p.paymentTypeName), 2, false);
    cell(qs(p.userName.value_or("")), 2, false);
    cell(moneyText(p.amount), 1, true);
    cell(qs(p.customerName.value_or("")), 2, true);
    auto* del = new QPushButton(l10n::text("sil"));
    del->setObjectName(QStringLiteral("deletePayment_%1").arg(i));
    del->setStyleSheet(sheet::pushButton(sheet::kError));
    icons::set(del, Icon::Close, theme::kIcon, palette::textOn(sheet::kError));
    connect(del, &QPushButton::clicked, this,
            [this, i] { app::runReported(deletePaymentAsked(i), "cashier delete"); });
    r->addWidget(del, 1);
    list->addWidget(card);
  }
  list->addStretch(1);
  scroll->setWidget(inner);
  return scroll;
}
