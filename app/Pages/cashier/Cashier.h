// The cashier page: the payments of one check. Opened with the check's
// TableInfo; closes with a bool (see Cashier::actionBackResult):
//
//   std::optional<QVariant> v = co_await Navigator::of(this)->push(this, new MyCashierPage(info));
//   const bool paid = v && v->toBool();
//
// It reads the check's balance, shows the order lines (to pay chosen units),
// the amount to pay with its numeric pad and the payment-type buttons, and
// the payments already recorded with their delete action. A payment-type tap
// confirms, takes the fiscal road of the session's register (CashierRoads.h)
// and records the payment with "/api/Cashier/pay"; when nothing remains the
// page closes with true.
//
// A page opened for a request relayed by another terminal (a TableInfo with
// `paymentProcessType`) runs that request once after its first read, but only
// when the request names this user as the holder of the session's payment
// terminal (Cashier::isRelayedForMe); otherwise it closes at once.
#pragma once

#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <qcoro/qcorotask.h>

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Data/Cashier.h"
#include "Data/CashierPayment.h"
#include "Models/ApiResult.h"
#include "Models/Balance.h"
#include "Models/Customers.h"
#include "Models/TableInfo.h"
#include "Pages/cashier/CashierRoads.h"
#include "ui/Navigator.h"

class QBoxLayout;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTimer;
class QVBoxLayout;
class QWidget;

class CashierState : public Page {
  Q_OBJECT

 public:
  explicit CashierState(TableInfo tableInfo);
  ~CashierState() override;

  // ---- the page's state ----
  TableInfo tableInfo;
  Balance balance;
  ApiResult balanceResult;
  int tabIndex = 0;             // 0 collection, 1 payments
  bool showOrderItems = false;  // narrow screens: the order lines are shown
  double buttonFontSize = 0;
  PaymentTypes selectedPaymentType;

  // The amount to pay as text (the page's amount field).
  QString amountText() const;
  void setAmountText(const QString& text);

  // ---- balance ----
  // Reads the balance.
  QCoro::Task<> getData();
  void fillData(const ApiResult& answer);
  // Whether a balance was read (a payment needs one).
  bool hasBalance() const { return balanceRead_; }

  // ---- payment ----
  // A payment-type button (and the discount buttons). False when the receipt
  // information check stopped it. A tap while a payment runs is ignored.
  QCoro::Task<bool> Pay(PaymentTypes type);
  QCoro::Task<> OdemeAlmaOnay(PaymentTypes type, QString customerName);
  QCoro::Task<> _openCustomerSelect(PaymentTypes type, QString confirmed);
  // The customer's open-account balance; nullopt when it could not be read.
  QCoro::Task<std::optional<double>> cari_bakiye(std::int64_t customerId);
  // The receipt information (e-bill branches without a register); before a
  // payment of `amount`, only once the check's fresh balance still takes it.
  QCoro::Task<bool> eadisyon_fisno_kontrol(PaymentTypes type, std::optional<double> amount);
  // A payment through its road, recorded on `customer` when given (open
  // account), else on the context's; "ok" when the office recorded it.
  // `confirmed`: the amount text the cashier said yes to (a reload of the
  // check while the question was open refills the field); else the field's.
  QCoro::Task<QString> Payment(PaymentTypes type, QString customerName,
                               std::optional<std::int64_t> customer = std::nullopt,
                               std::optional<QString> confirmed = std::nullopt);
  QCoro::Task<> Yuvarlama(PaymentTypes type);
  // Records what a road did for `request` ("/api/Cashier/pay"); "ok" when
  // the back office accepted it.
  QCoro::Task<QString> payment_process(PaymentRequest request, RoadOutcome outcome);
  QCoro::Task<> PaymentSuccess(ApiResult answer, PaymentTypes type, bool fiscal);
  QCoro::Task<bool> closeCashRegister();
  double sumSelectedProductAmount() const { return Cashier::sumSelectedProductAmount(balance.ordersItem); }
  bool paymentRunning() const { return paymentBusy_; }
  // A payment of this check is being posted (by this page or one closed
  // before its answer): it is shown and not taken again until it answers.
  bool paymentInFlight() const;
  // What this process's posts in flight on the check add up to (0 when none
  // is, or when its amount is not known here), and what the check owes
  // besides them.
  double amountInFlight() const;
  double owedNow() const;
  // Marks a payment as running: the payment-type buttons are disabled (and
  // look it) until it ends, and enabled again in place, without a rebuild.
  void setPaymentBusy(bool busy);

  // ---- printing and the customer display ----
  QCoro::Task<> bill_order_print(PaymentTypes type);
  // The bill to the printer ("/api/table/PrintBillV2"); answers the office.
  QCoro::Task<ApiResult> processbillPrint();
  // "hesap_yazdir": the bill, and the cashier is told it went or why not.
  QCoro::Task<> printBill();
  QCoro::Task<> processOrderPrint();
  void sendDualScreen();

  // ---- screen actions ----
  void setAmountController(const QString& digit);
  void padKey(const QString& key);  // "0"-"9", ".", "SİL"
  QCoro::Task<> divide();           // "bol"
  void all();                       // "tumu"
  void selectLine(int index);       // the line button
  void unselectLine(int index);     // the minus button
  QCoro::Task<> deletePaymentAsked(int index);
  QCoro::Task<> DeletePayment(std::int64_t id, std::int64_t cashregisterIndex);

  void actionBack(bool value);
  QCoro::Task<> Alert(QString text);

  // ---- actions on the check (CashierActions.cpp) ----
  QWidget* getActionMenu();                  // the menu row above the amount
  QWidget* getOpenDraw();                    // bill, service fee, drawer
  void addDiscountButtons(QBoxLayout* row);  // "indirim" and "%indirim"
  QWidget* getDivideButton();                // "Adisyon Böl - Yazdır"
  // A button's share of its row: its label's length (at most INT_MAX).
  static int labelStretch(const QString& label);
  QCoro::Task<> receiptRecall();  // "fis_cagir"
  QCoro::Task<> receiptCancel();  // "fis_iptal"
  QCoro::Task<> p2p_invoice_cancel();
  QCoro::Task<> closeCheck();  // "hesabi_kapat"
  QCoro::Task<> service_fee_update();
  QCoro::Task<> service_fee_remove();
  QCoro::Task<> openDrawer();
  QCoro::Task<> add_discount();
  QCoro::Task<> add_percent_discount();
  QCoro::Task<> divide_checks();
  QCoro::Task<> changePriceList();
  QCoro::Task<> sendChangePrice(std::int64_t checkId, std::int64_t priceTagId, std::int64_t checksId);
  // The register's transaction after the last recorded payment (bridge), or
  // the terminal's recall (done here or relayed; answers an empty result).
  QCoro::Task<ApiResult> casRegisterPaymentTransactionReload();
  // An action runs: further action taps are ignored until it ends.
  bool actionRunning() const { return actionBusy_; }

  // Rebuilds the page from its state.
  void redraw();

  // The pay panel's sizes, from the room the page has; recomputed on every
  // build and resize so that the amount and the payment-type buttons show
  // without scrolling.
  struct PayLayout {
    int row = 56;              // height of a row of keys or buttons
    int textRow = 45;          // height of a row of the amount panel's labels
    int amountRow = 45;        // height of the amount field's row (a touch target)
    double keyPt = 22;         // labels of the keys and buttons
    double labelPt = 27;       // labels of the amount panel
    double amountPt = 30;      // the amount to pay
    double feePt = 30;         // the service fee
    double balancePt = 32;     // the remaining amount
    bool divideInRow = false;  // "Adisyon Böl - Yazdır" joins the discount row
    int panelWidth = 800;      // the pay panel's inner width
  };
  const PayLayout& payLayout() const { return payLayout_; }
  // The largest label size up to `pt` at which `text` fits `width` pixels.
  static double fitPt(const QString& text, double pt, int width);
  static constexpr int kPayGap = 2;  // between the pay panel's rows and keys
  // The frame a key with a native border keeps around its style sheet's
  // height: such a key is given its row less this, so it is its row high.
  static constexpr int kKeyFrame = 2;
  int framedKeyHeight() const { return payLayout_.row - kKeyFrame; }

  // The roads. A build with the bridge client or the payment terminal returns
  // its road here; tests return recording ones.
  virtual BridgeRoad& bridgeRoad();
  virtual TerminalRoad& terminalRoad();
  // How the roads ask this page's user.
  PagePrompts prompts();

 protected:
  void afterFirstFrame() override;
  void dispose() override;
  bool onBackRequested() override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

  // The open-account customer search (pick mode): the chosen customer, or
  // nullopt when none was chosen or the search is not available.
  virtual QCoro::Task<std::optional<Customers>> chooseCustomer();
  // The receipt information pop-up of a check (e-bill branches without a
  // register): its answer, nullopt when it is not available.
  virtual QCoro::Task<std::optional<bool>> receiptInformation(const Checks& checks);

 private:
  QCoro::Task<> start();
  QCoro::Task<> runRelayed();
  QCoro::Task<> payTapped(PaymentTypes type);
  QCoro::Task<> relayMessage(std::string text);
  QCoro::Task<> relayToRequester(std::string kind);
  QCoro::Task<> relayToHolder(std::string kind, TableInfo info);
  QCoro::Task<> terminalSaleCancel();
  void startAction(QCoro::Task<> (CashierState::*action)(), const char* where);
  QCoro::Task<> runAction(QCoro::Task<> (CashierState::*action)());
  QCoro::Task<> discountFor();
  void listenerMessage();
  void watchInFlight();
  void build();
  QWidget* buildPayPanel();
  QWidget* buildOrderLines();
  QWidget* buildPayments();
  bool narrow() const;
  PayLayout computePayLayout(int chrome) const;
  void measureChrome();

  QTabWidget* tabs_ = nullptr;
  QLineEdit* amount_ = nullptr;
  QWidget* body_ = nullptr;
  QVBoxLayout* root_ = nullptr;
  bool balanceRead_ = false;
  bool noTypesTold_ = false;  // the check offers no payment type: said once
  bool paymentBusy_ = false;
  double change_ = 0;  // cash to give back on the payment being confirmed
  bool actionBusy_ = false;
  bool lastNarrow_ = false;
  PayLayout payLayout_;
  int chrome_ = 110;             // height of the bars above the pay panel
  bool chromeMeasured_ = false;  // chrome_ was measured on the laid-out page
  bool measurePending_ = false;
  int payScroll_ = 0;                // the pay panel's scroll, kept across rebuilds
  std::uint64_t readSerial_ = 0;     // only the latest balance answer counts
  QTimer* inFlightWatch_ = nullptr;  // while a payment of the check is in flight
};

using MyCashierPage = CashierState;
