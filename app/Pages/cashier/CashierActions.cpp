// The cashier page's actions on the open check: the action menu (receipt
// recall and cancel, price-list change, closing a check that owes less than 1,
// the order lines on narrow screens), the bottom group (bill, service fee,
// drawer), the two discounts and divide and print.
#include "Data/CashierActions.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <limits>

#include "CashRegister/BridgePayment.h"
#include "CashRegister/cash_register_api.h"
#include "Data/DiscountRight.h"
#include "Data/RestApi.h"
#include "Models/DeletePaymentParameter.h"
#include "Models/ProductPriceTag.h"
#include "Pages/cashier/Cashier.h"
#include "Pages/cashier/ChoosePaymentType.h"
#include "Pages/order/OrderRoutes.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "platform/PageClosed.h"
#include "style/Sheets.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"

namespace {

using CashierActions::RegisterKind;

// What is wrong with the amount text, in the user's language.
QString amountRefusal(const QString& text) {
  return l10n::text(Cashier::amountRefusalKey(text.toStdString()));
}

using discountright::kNoDiscountRight;
// These texts are fixed Turkish, not l10n keys, so they stay the same in whatever language the
// session uses. They hold letters outside Latin-1 and must be turned into a QString with fromUtf8;
// fromLatin1 would garble them.
constexpr const char* kNoSelection = "Seçili ürün yok";
constexpr const char* kVoided = "İptal edildi";
// The bold tags take effect because divide_checks passes this text through
// RichText::Tagged::markup.
constexpr const char* kDivideQuestion =
    "<bold>Tüm ürünler</bold> başka bir masaya taşınarak adisyon yazdıralacak. Emin Misiniz?";
constexpr const char* kDividePrint = "Adisyon Böl - Yazdır";

// Read from the session at the time of the call, so the menu and the handlers decide by the
// register that is set then.
RegisterKind sessionRegister() {
  return CashierActions::registerKind(session().user().cashRegister);
}

// The user id a payment is recorded for: the requester's on a relayed request.
std::int64_t payingUser(const TableInfo& info) {
  // An id below 1 counts as "no requester": with paymentUserID 0 the signed-in user is recorded,
  // with 42 it is user 42.
  return info.paymentUserID >= 1 ? info.paymentUserID : session().user().user.id;
}

// Clears the busy flag when the coroutine that holds it ends, whether by a normal return or by an
// exception such as ui::PageClosed. The flag is a member of the page, so the destructor looks at
// the QPointer first; writing through `flag` after the page was deleted would touch freed memory.
struct ActionGuard {
  QPointer<CashierState> page;
  bool* flag;
  ~ActionGuard() {
    if (page) *flag = false;
  }
};

}  // namespace

// ---- starting an action --------------------------------------------------------------

void CashierState::startAction(QCoro::Task<> (CashierState::*action)(), const char* where) {
  // A payment in progress blocks the actions as well. The refused click is dropped, not queued for
  // later.
  if (actionBusy_ || paymentBusy_) return;  // one action at a time: a double tap sends nothing twice
  app::runReported(runAction(action), where);
}

// Holds actionBusy_ for the whole action, including the time its dialogs are open. A QCoro task
// starts running at once, so the flag is already set when startAction returns and the second click
// of a double tap finds it.
QCoro::Task<> CashierState::runAction(QCoro::Task<> (CashierState::*action)()) {
  actionBusy_ = true;
  ActionGuard guard{QPointer<CashierState>(this), &actionBusy_};
  co_await (this->*action)();
}

// ---- the widgets ------------------------------------------------------------------------

QWidget* CashierState::getActionMenu() {
  auto* row = new QWidget();
  row->setObjectName(QStringLiteral("cashierActionMenu"));
  auto* grid = new QGridLayout(row);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(2);
  // Twelve equal columns; an entry's span says how many of them its button takes, so the spans of
  // the row should add up to no more than 12.
  for (int c = 0; c < 12; ++c) grid->setColumnStretch(c, 1);
  // The entries are worked out here from the register kind and the amount still owed, so a change
  // of either shows once the menu is built again.
  const std::vector<CashierActions::MenuEntry> entries =
      CashierActions::actionMenu(sessionRegister(), balance.remainingAmount);
  // One label size for the row, at which every label fits its cell.
  double pt = std::min(session().fontSizeSmall() + 2, payLayout().keyPt);
  // The cell's width is the entry's share of the panel less the grid spacing of 2: with a panel
  // 360 wide, a span of 3 leaves 360 * 3 / 12 - 2 = 88. The size can only go down from entry to
  // entry, so the tightest label sets it for the row.
  for (const CashierActions::MenuEntry& e : entries)
    pt = std::min(pt, fitPt(l10n::text(e.key.c_str()), pt, payLayout().panelWidth * e.span / 12 - 2));
  int column = 0;
  for (const CashierActions::MenuEntry& e : entries) {
    const QString key = qs(e.key);
    auto* b = new QPushButton();
    b->setObjectName(QStringLiteral("action_") + key);
    b->setProperty("span", e.span);
    b->setMinimumWidth(10);
    b->setText(l10n::text(e.key.c_str()));
    b->setToolTip(b->text());
    b->setFixedHeight(payLayout().row);
    b->setStyleSheet(sheet::rowButton(pt, framedKeyHeight()));
    // The key from the menu rules picks the handler. A new entry needs its own branch here,
    // otherwise its button appears but a click on it does nothing.
    if (e.key == "fis_cagir") {
      connect(b, &QPushButton::clicked, this,
              [this] { startAction(&CashierState::receiptRecall, "cashier fis_cagir"); });
    } else if (e.key == "fis_iptal") {
      connect(b, &QPushButton::clicked, this,
              [this] { startAction(&CashierState::receiptCancel, "cashier fis_iptal"); });
    } else if (e.key == "fiyat_degistir") {
      connect(b, &QPushButton::clicked, this,
              [this] { startAction(&CashierState::changePriceList, "cashier fiyat_degistir"); });
    } else if (e.key == "hesabi_kapat") {
      connect(b, &QPushButton::clicked, this,
              [this] { startAction(&CashierState::closeCheck, "cashier hesabi_kapat"); });
    } else if (e.key == "parcali") {
      // Switches the page between its two views and sends nothing, so it bypasses startAction and
      // also works while another action is waiting.
      connect(b, &QPushButton::clicked, this, [this] {
        showOrderItems = !showOrderItems;
        redraw();
      });
    }
    grid->addWidget(b, 0, column, 1, e.span);
    // Spans of 3, 3 and 6 start at columns 0, 3 and 6.
    column += e.span;
  }
  return row;
}

QWidget* CashierState::getOpenDraw() {
  auto* group = new QWidget();
  group->setObjectName(QStringLiteral("cashierOpenDraw"));
  auto* grid = new QGridLayout(group);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(2);
  for (int c = 0; c < 12; ++c) grid->setColumnStretch(c, 1);
  const int span = CashierActions::openDrawSpan(width());
  // The key serves three times: as the label's translation key, as part of the object name and as
  // the name under which a failure is reported.
  const std::pair<const char*, QCoro::Task<> (CashierState::*)()> buttons[] = {
      {"hesap_yazdir", &CashierState::printBill},
      {"servis_fee_guncelle", &CashierState::service_fee_update},
      {"servis_fee_kaldir", &CashierState::service_fee_remove},
      {"cekmece_ac", &CashierState::openDrawer},
  };
  // One label size for the group, at which every label fits its cell.
  double pt = payLayout().keyPt;
  // Each label is measured from the full key size and the smallest result is kept, so the four
  // buttons look alike.
  for (const auto& [key, action] : buttons)
    pt = std::min(pt, fitPt(l10n::text(key), payLayout().keyPt, payLayout().panelWidth * span / 12 - 2));
  int i = 0;
  for (const auto& [key, action] : buttons) {
    auto* b = new QPushButton(l10n::text(key));
    b->setObjectName(QStringLiteral("openDraw_") + QString::fromLatin1(key));
    b->setMinimumWidth(10);
    b->setFixedHeight(payLayout().row);
    b->setStyleSheet(sheet::rowButton(pt, framedKeyHeight()));
    // The lambda takes copies because the table of buttons is a local array that is gone by the
    // time of a click. `where` stays valid, since it points to a string literal.
    const auto fn = action;
    const char* where = key;
    connect(b, &QPushButton::clicked, this, [this, fn, where] { startAction(fn, where); });
    // The span must lie between 1 and 12: 0 would divide by zero here, and above 12 perRow becomes
    // 0 and the next line would. With a span of 6, perRow is 2 and the four buttons land at (0,0),
    // (0,6), (1,0) and (1,6); with a span of 3 they share one row.
    const int perRow = 12 / span;
    grid->addWidget(b, i / perRow, (i % perRow) * span, 1, span);
    ++i;
  }
  return group;
}

void CashierState::addDiscountButtons(QBoxLayout* row) {
  const QString name = l10n::text("indirim");
  auto* amount = new QPushButton(name);
  amount->setObjectName(QStringLiteral("cashierDiscount"));
  connect(amount, &QPushButton::clicked, this,
          [this] { startAction(&CashierState::add_discount, "cashier indirim"); });
  auto* percent = new QPushButton(QStringLiteral("%") + name);
  percent->setObjectName(QStringLiteral("cashierPercentDiscount"));
  connect(percent, &QPushButton::clicked, this,
          [this] { startAction(&CashierState::add_percent_discount, "cashier %indirim"); });
  const int stretch = labelStretch(name);
  row->addWidget(amount, stretch);
  // The percent label is one character longer than the other, so it gets one more share of the
  // row. At the largest int the addition is left out, because signed overflow is undefined
  // behaviour.
  row->addWidget(percent, stretch < std::numeric_limits<int>::max() ? stretch + 1 : stretch);
}

QWidget* CashierState::getDivideButton() {
  auto* b = new QPushButton(QString::fromUtf8(kDividePrint));
  b->setObjectName(QStringLiteral("cashierDividePrint"));
  // Its share when it joins the discount row: its label's length.
  b->setProperty("share", static_cast<int>(b->text().size()));
  b->setFixedHeight(payLayout().row);
  b->setStyleSheet(
      sheet::rowButton(fitPt(b->text(), payLayout().keyPt, payLayout().panelWidth), framedKeyHeight()));
  connect(b, &QPushButton::clicked, this,
          [this] { startAction(&CashierState::divide_checks, "cashier divide print"); });
  return b;
}

// ---- receipt recall and cancel ------------------------------------------------------------

QCoro::Task<ApiResult> CashierState::casRegisterPaymentTransactionReload() {
  QPointer<CashierState> self(this);  // the register's and the terminal's steps outlive the page
  const CashRegister& reg = session().user().cashRegister;
  // There are three ways from here. A register that is not a terminal is asked through the bridge,
  // and its answer goes back to the caller. A terminal this user holds is asked directly. A
  // terminal held by somebody else gets the request relayed to its holder.
  if (CashierActions::registerKind(reg) != RegisterKind::Terminal) {
    // What the check holds now decides which line the register is asked for.
    co_await getData();
    PagePrompts asker = prompts();
    // The road works on a copy that lives in this coroutine, because `balance` belongs to the page
    // and the register's steps can last longer than the page.
    const Balance shown = balance;
    ApiResult reload = co_await bridgeRoad().transactionReload(shown, asker);
    // Guard kept: the register's transaction reload (cash_register_api) outlives the page
    if (!self || isClosed()) throw ui::PageClosed();
    co_return reload;
  }
  if (CashierActions::holdsTerminal(reg, session().user().user.guid)) {
    PagePrompts asker = prompts();
    const TableInfo info = tableInfo;
    co_await terminalRoad().recallPayments(info, asker);
    // Guard kept: the terminal's recall (TerminalRoad) outlives the page
    if (!self || isClosed()) throw ui::PageClosed();
    // Started but not waited for: the recall counts as finished while the page is still loading,
    // and a failure of the load goes to runReported.
    app::runReported(getData(), "cashier reload");
  } else {
    // The changes go into a copy, so the page's own tableInfo keeps its user and process type.
    // With paymentUserID set to the asking user, payingUser picks that user over the one signed in
    // where the request is carried out.
    TableInfo info = tableInfo;
    info.paymentUserID = session().user().user.id;
    info.paymentProcessType = "payment_transaction_reload";
    info.cashRegisterUserGuid = reg.userGuid;
    app::runReported(relayToHolder("payment_transaction_reload", std::move(info)), "cashier relay");
  }
  // Both terminal ways end with this empty answer. It says nothing about success, which is why
  // receiptRecall returns before looking at it.
  co_return ApiResult();
}

// Turns what the register reports into a payment on the check. The answer has to pass in order:
// the call succeeded, the content is readable, the amount is a payment. Whichever test fails first
// shows its message and ends the recall before anything is recorded.
QCoro::Task<> CashierState::receiptRecall() {
  // Read before the wait, so the answer is judged by the kind of register the recall started with.
  const bool terminal = sessionRegister() == RegisterKind::Terminal;
  ApiResult answer = co_await casRegisterPaymentTransactionReload();
  if (terminal) co_return;  // the terminal's recall did it all
  if (!answer.ok()) {
    co_await Dialogs::messageDialog(qs(answer.firstMessage()), DialogIcon::Info, this);
    co_return;
  }
  const std::optional<TransactionReload> reload = cash_register_api::transactionReload(answer);
  if (!reload) {
    co_await Dialogs::messageDialog(l10n::text("yazarkasa_cevabi_okunamadi"), DialogIcon::Info, this);
    co_return;
  }
  if (!CashierActions::reloadIsPayment(reload->amount)) {
    // A reload of 0 or less is no payment (a 0 in cash would close the check).
    co_await Dialogs::messageDialog(l10n::text("yeniden_yukleme_odeme_degil"), DialogIcon::Info, this);
    co_return;
  }
  setAmountText(qs(Cashier::amountText(reload->amount)));
  // An id of 0 means no type is selected. Otherwise the type last selected on the page is used
  // without asking again.
  PaymentTypes type = selectedPaymentType;
  if (type.paymentTypeID == 0) {
    // No payment was started on this page: the user says what the register took.
    Navigator* nav = Navigator::of(this);
    if (!nav) co_return;
    std::optional<QVariant> v = co_await nav->push(this, new ChoosePaymentType(balance.paymentTypes));
    // Leaving the chooser without a choice ends the recall: the amount stays in the field and no
    // payment is recorded.
    if (!v || !v->canConvert<PaymentTypes>()) co_return;
    type = v->value<PaymentTypes>();
  }
  // The register has taken the money already, so the outcome is filled in by hand from its answer
  // instead of coming from a payment road. payment_process receives it together with the request.
  RoadOutcome taken;
  taken.fiscal = true;
  taken.receiptIndex = reload->payment_index;
  taken.invoiceNo = balance.checks.invoiceNo;
  co_await payment_process(Cashier::paymentRequest(tableInfo, balance, reload->amount, type, std::string(),
                                                   session().user().user.id),
                           taken);
}

QCoro::Task<> CashierState::receiptCancel() {
  QPointer<CashierState> self(this);  // the register's void outlives the page
  const bool yes = co_await Dialogs::YesNoDialog(l10n::text("iptal_edilecek"), this);
  if (!yes) co_return;
  // Brings the payment list up to date before it is copied, so payments added since the page last
  // loaded are cancelled too.
  co_await getData();
  // A copy, because getData refills `balance` further down. Looping over balance.payment itself
  // could leave the loop with invalid iterators, and the list from before the first pass is needed
  // again for the comparison.
  const std::vector<::Payment> listed = balance.payment;
  const RegisterKind kind = sessionRegister();
  if (kind == RegisterKind::Terminal) {
    co_await p2p_invoice_cancel();
  } else {
    // First pass: the payments are deleted one after another, each with its index on the register,
    // before the receipt as a whole is voided.
    for (const ::Payment& p : listed) {
      co_await DeletePayment(p.id, p.cashregister_index);
    }
    PagePrompts asker = prompts();
    const bool voided = co_await FiscalBridgeRoad::voidReceipt(balance.checks.id, asker);
    // Guard kept: the register's receipt void (FiscalBridgeRoad) outlives the page
    if (!self || isClosed()) throw ui::PageClosed();
    if (voided) {
      // Each payment is deleted once: only those the back office still holds
      // after the first pass.
      co_await getData();
      // Example: 11, 12 and 13 were listed and the first pass removed 11 and 12. The fresh balance
      // still holds 13, so 13 is the one left for the second pass.
      const std::vector<std::int64_t> left = CashierActions::paymentsLeftToDelete(listed, balance.payment);
      // Not awaited, so the second pass goes on while the message is still open.
      app::runReported(Dialogs::messageDialog(QString::fromUtf8(kVoided), DialogIcon::Info, this),
                       "cashier voided");
      for (std::int64_t id : left) {
        DeletePaymentParameter d;
        d.RefCode = "";
        d.langID = static_cast<int>(session().user().user.languageID);
        d.tableID = 0;
        d.checksID = tableInfo.checksId;
        d.id = id;
        co_await RestApi().post(d.toJson(), "/api/Cashier/deletepayment", this);
      }
    }
  }
  // Runs whether or not the void succeeded, because payments may already be gone after the first
  // pass and the page has to show what is left.
  app::runReported(getData(), "cashier reload");
}

// The parameters are taken by value because callers start this relay without waiting for it:
// references to their locals would dangle at its first suspension. `asker` lives in this coroutine
// for the same reason, so it lasts as long as the relay.
QCoro::Task<> CashierState::relayToHolder(std::string kind, TableInfo info) {
  PagePrompts asker = prompts();
  co_await terminalRoad().relayToHolder(std::move(kind), std::move(info), asker);
}

QCoro::Task<> CashierState::terminalSaleCancel() {
  QPointer<CashierState> self(this);  // the terminal's cancel outlives the page
  PagePrompts asker = prompts();
  // Copies for the road: the page may reload these members, or be gone, while the terminal is
  // still cancelling.
  const TableInfo info = tableInfo;
  const Balance shown = balance;
  const std::vector<std::int64_t> marked = co_await terminalRoad().saleCancel(info, shown, asker);
  // Guard kept: the terminal's sale cancel (TerminalRoad) outlives the page
  if (!self || isClosed()) throw ui::PageClosed();
  // The marks go to the page's payments by id, never by position.
  for (std::int64_t id : marked)
    for (::Payment& p : balance.payment)
      if (p.id == id) p.status = -1;
  // An empty list means no payment changed its status, so there is nothing new to draw.
  if (!marked.empty()) redraw();
}

// Cancels on the terminal when this user holds it and reloads the balance afterwards. Otherwise
// the request goes to the holder under the asking user's id, and the method returns without
// waiting for the relay.
QCoro::Task<> CashierState::p2p_invoice_cancel() {
  const CashRegister& reg = session().user().cashRegister;
  if (CashierActions::holdsTerminal(reg, session().user().user.guid)) {
    co_await terminalSaleCancel();
    co_await getData();
    co_return;
  }
  TableInfo info = tableInfo;
  info.paymentUserID = session().user().user.id;
  info.paymentProcessType = "invoice_cancel";
  info.cashRegisterUserGuid = reg.userGuid;
  app::runReported(relayToHolder("invoice_cancel", std::move(info)), "cashier relay");
}

// ---- closing a check that owes less than 1 -------------------------------------------------

QCoro::Task<> CashierState::closeCheck() {
  // Called with an empty payment type and no amount, as no payment has been chosen here. A "false"
  // stops the closing before anything is sent.
  const bool go = co_await eadisyon_fisno_kontrol(PaymentTypes(), std::nullopt);
  if (!go) co_return;
  PaymentParameter p;
  p.tableID = tableInfo.tableId;
  p.userID = payingUser(tableInfo);
  p.companyID = session().user().user.companyID;
  p.checksID = tableInfo.checksId;
  // A cash payment of 0 is what closes the check; no money is recorded for the small rest.
  // receiptRecall turns away a reload of 0 because of the same effect.
  p.amount = 0;
  p.paymentTypeID = Cashier::kCash;
  p.currencyTypeID = 1;
  p.payNote = "-";
  p.RefCode = "";
  p.name = "";
  p.invoiceNo = "";
  p.invoiceEttn = "";
  p.isShowDiscountsInCheck = false;
  p.orderItemKey = std::nullopt;
  ApiResult answer = co_await RestApi().post(p.toJson(), "/api/Cashier/pay", this);
  // Nobody picked a type on this path, so PaymentSuccess gets one built by hand: cash, with the
  // register id of the signed-in user.
  PaymentTypes type;
  type.paymentTypeID = Cashier::kCash;
  type.cashregister_id = session().user().user.cash_Register_ID;
  const CashRegister& reg = session().user().cashRegister;
  // The answer is handed over unread, so PaymentSuccess deals with a refusal too. The last
  // argument is true for a configured register that is not cordless: id 3 with isCordless false
  // gives true, id 0 gives false.
  co_await PaymentSuccess(std::move(answer), type, reg.id > 0 && !reg.isCordless);
}

// ---- the bottom group --------------------------------------------------------------------

QCoro::Task<> CashierState::service_fee_update() {
  CashierActions::UpdateServiceFeeParameter p;
  p.checksID = tableInfo.checksId;
  p.tableID = tableInfo.tableId;
  co_await RestApi().post(p.toJson(), "/api/table/updateservicefee", this);
  // The fee changes what the check owes. The page does not work out the new sum itself but fetches
  // it.
  co_await getData();
}

QCoro::Task<> CashierState::service_fee_remove() {
  const bool yes = co_await Dialogs::YesNoDialog(l10n::text("servis_fee_kaldir_emin_misiniz"), this);
  if (!yes) co_return;
  CashierActions::UpdateServiceFeeParameter p;
  p.checksID = tableInfo.checksId;
  p.tableID = tableInfo.tableId;
  ApiResult r = co_await RestApi().post(p.toJson(), "/api/table/updateservicefee_cancel", this);
  // A refused removal changes nothing on the check, so the reload follows success alone and a
  // refusal shows its message instead.
  if (r.ok()) {
    co_await getData();
  } else {
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Warning, this);
  }
}

QCoro::Task<> CashierState::openDrawer() {
  // Opening the drawer leaves the check as it is, so no reload follows.
  co_await RestApi().get("/api/drawer/open", this);
}

// ---- discounts -----------------------------------------------------------------------------

QCoro::Task<> CashierState::add_discount() {
  // A rate of 0 means the user may give no discount at all. How large a discount may be is tested
  // later in discountFor, which both discount buttons share.
  if (session().user().user.discountRate == 0) {
    co_await Dialogs::messageDialog(QString::fromUtf8(kNoDiscountRight), DialogIcon::Info, this);
    co_return;
  }
  if (amountText().isEmpty()) {
    co_await Dialogs::messageDialog(amountRefusal(amountText()), DialogIcon::Info, this);
    co_return;
  }
  co_await discountFor();
}

QCoro::Task<> CashierState::add_percent_discount() {
  // The amount is tested before the right here, the other way round than in add_discount. For a
  // user without the right and with an empty field, this button reports the amount and the other
  // one the missing right.
  if (amountText().isEmpty()) {
    co_await Dialogs::messageDialog(amountRefusal(amountText()), DialogIcon::Info, this);
    co_return;
  }
  if (session().user().user.discountRate == 0) {
    co_await Dialogs::messageDialog(QString::fromUtf8(kNoDiscountRight), DialogIcon::Info, this);
    co_return;
  }
  // The typed text is read as a percentage of what the check still owes, so 10 on a rest of 250
  // stands for 25.
  const std::optional<double> amount =
      CashierActions::percentDiscount(amountText().toStdString(), balance.remainingAmount);
  if (!amount) {
    co_await Dialogs::messageDialog(amountRefusal(amountText()), DialogIcon::Info, this);
    co_return;
  }
  // discountFor takes its amount from the field, so the computed sum must be written there first.
  // From here on the field holds money, not a percentage.
  setAmountText(qs(Cashier::amountText(*amount)));
  co_await discountFor();
}

// The shared end of both discounts: it reads the field, tests the user's right, asks the back
// office and, if that agrees, hands over to Pay. A failed step shows its reason and ends the
// discount there.
QCoro::Task<> CashierState::discountFor() {
  const std::optional<double> amount = Cashier::parseAmount(amountText().toStdString());
  if (!amount) {
    co_await Dialogs::messageDialog(amountRefusal(amountText()), DialogIcon::Info, this);
    co_return;
  }
  // The user's right is a share of what the check still owes.
  const double rate = session().user().user.discountRate;
  if (const std::optional<std::string> why = discountright::refusal(*amount, balance.remainingAmount, rate)) {
    co_await Dialogs::messageDialog(QString::fromStdString(*why), DialogIcon::Info, this);
    co_return;
  }
  PaymentParameter p;
  p.userID = payingUser(tableInfo);
  p.companyID = session().user().user.companyID;
  p.tableID = tableInfo.tableId;
  p.checksID = tableInfo.checksId;
  p.amount = *amount;
  p.paymentTypeID = Cashier::kDiscount;
  p.currencyTypeID = 1;
  p.payNote = "-";
  p.customerID = tableInfo.customerID;
  p.cashregister_id = session().user().cashRegister.id;
  // The discount is tied to the selected products only if it equals their sum to the cent. With
  // products worth 40.00 selected, a discount of 40.00 carries their keys, while one of 15.00 goes
  // out without them.
  const double selected = sumSelectedProductAmount();
  if (selected > 0 && Cashier::sameCent(selected, *amount))
    p.orderItemKey = Cashier::getOrderItemKey(balance.ordersItem);
  p.RefCode = "";
  p.name = "";
  p.invoiceNo = "";
  p.invoiceEttn = "";
  p.isShowDiscountsInCheck = false;
  // This answer decides whether Pay runs at all, so it has to come before the question below and
  // before the payment.
  ApiResult r = co_await RestApi().post(p.toJson(), "/api/Cashier/check_discount", this);
  if (!r.ok()) {
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Info, this);
    co_return;
  }
  // Branches that do not ask the question get the discount shown on the check.
  bool show = true;
  if (session().user().branch.isAskShowDiscountShouldOnChecks) {
    show = co_await Dialogs::YesNoDialog(l10n::text("indirim_adisyonda_gorunsunmu"), this);
  }
  // The discount goes through the same Pay as a payment, with the user's choice about showing it
  // carried inside the type.
  co_await Pay(CashierActions::discountType(l10n::text("indirim").toStdString(), show));
}

// ---- divide and print ------------------------------------------------------------------------

QCoro::Task<> CashierState::divide_checks() {
  // Tested before the question, so the user is not asked to confirm a move of nothing.
  if (balance.ordersItem.empty() || !CashierActions::hasSelection(balance.ordersItem)) {
    co_await Dialogs::messageDialog(QString::fromUtf8(kNoSelection), DialogIcon::Info, this);
    co_return;
  }
  const bool yes =
      co_await Dialogs::YesNoDialog(RichText::Tagged::markup(QString::fromUtf8(kDivideQuestion)), this);
  if (!yes) co_return;
  // Built after the "yes", from the selection as it stands at that moment.
  const CashierActions::divide_and_print_bill body =
      CashierActions::divideBody(balance.checks.id, balance.ordersItem);
  ApiResult r = co_await RestApi().post(body.toJson(), "/api/table/divide_and_print_bill", this);
  if (!r.ok()) {
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Info, this);
    co_return;
  }
  // If the result cannot be read as a string, its raw text is shown instead; with no result at all
  // the name is empty.
  const std::string table = r.resultString().value_or(r.result.value_or(""));
  // The table's name is joined as plain text, so a character such as < in it is displayed and not
  // read as a tag. The fixed parts around it are the markup.
  co_await Dialogs::messageDialog(
      RichText::Tagged::markup(QStringLiteral("Ürünler <bold><red>")) + RichText::Tagged::plain(qs(table)) +
          RichText::Tagged::markup(QStringLiteral("</red></bold> nolu masaya taşınmıştır.")),
      DialogIcon::Notification, this);
  // Runs after the message has been closed, since the page leaves with this call and its dialogs
  // close with it.
  actionBack(true);
}

// ---- price-list change --------------------------------------------------------------------------

QCoro::Task<> CashierState::changePriceList() {
  // The choices below open over this page, so without a navigator the action ends quietly here.
  if (!Navigator::of(this)) co_return;
  QCoro::Task<std::optional<Check>> pick =
      wing::OrderRoutes::current().chooseCheck(this, balance.checks.check);
  const std::optional<Check> chosen = co_await std::move(pick);
  if (!chosen) co_return;
  // The reference points into `chosen`, which lives in this coroutine, so it stays valid across
  // the waits below.
  const Check& check = *chosen;
  // Taken before the next two waits, so a reload of the balance meanwhile cannot pair the chosen
  // check with another checksID.
  const std::int64_t checksId = balance.checks.id;
  std::optional<std::int64_t> tag = co_await wing::OrderRoutes::current().changePriceList(this);
  // A tag of 0 counts as no choice, the same as leaving the list.
  if (!tag || *tag == 0) co_return;
  const bool yes = co_await Dialogs::YesNoDialog(l10n::text("fiyat_onay"), this);
  if (!yes) co_return;
  co_await sendChangePrice(check.id, *tag, checksId);
}

// Two different ids travel together: checkId is the check picked by the user, checksId the id of
// the open balance it was picked from. Both are plain integers, so the compiler will not notice if
// they are swapped.
QCoro::Task<> CashierState::sendChangePrice(std::int64_t checkId, std::int64_t priceTagId,
                                            std::int64_t checksId) {
  ChangepricetagParameter p;
  p.priceTagID = priceTagId;
  p.langID = 0;
  p.tableID = 0;
  p.checkID = checkId;
  p.checksID = checksId;
  ApiResult r = co_await RestApi().post(p.toJson(), "/api/cashier/changepricetag", this);
  if (!r.ok()) {
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Info, this);
  }
  co_await getData();  // in every case: the page shows the prices the back office now holds
}
