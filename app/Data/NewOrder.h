// The order-entry class: what both order-entry screens (the compact
// `MyNewOrder` and the wide `NewOrderExpanded`) do with the order once its
// lines are built:
//   - the send chain: table choice for an order without a table, the body
//     completed from the order context, the kitchen print decision, POST
//     "/api/order/new", the payment at once, the take-away and package
//     delivery-note step, the bill question with "/api/table/PrintBillV2"
//     and the number the screen closes with;
//   - the customer display feed ("NewOrder" template on the dual screen);
//   - the app bar's actions and menu: price list, order customer, invoice
//     note, package address, quick-sale customer and the move of a quick sale
//     to a table.
//
// This file is the pure half (no widgets): every dialog and page it needs is
// asked through a NewOrderUi, which the screen layer implements with the real
// dialogs (Pages/orderentry/NewOrderActions.h) and tests with recording fakes.
// Screens call the screen-layer wrappers of NewOrderActions.h, not this class.
//
// Rules the chain keeps:
//   - one press sends once: `send` checks and clears the page's
//     `isSendEnabled`, so every tap may call it; the flag comes back only
//     when nothing was stored (table choice abandoned, order refused,
//     delivery note abandoned). Once the back office accepted the order the
//     flag stays off whatever follows (payment at once, discount), so a
//     stored order is never posted twice;
//   - a refusal is shown with the answer's first validation message and the
//     lines stay on the screen;
//   - the order context (`TableInfo`) changes only after the back office
//     accepted a change.
//
// Lifetime: NewOrder keeps references to the page's fields. After every wait
// (dialog, page, request) it asks `ui.alive()` and stops without touching
// them when the page is gone.
#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Enums/PrintMode.h"
#include "Enums/VendorType.h"
#include "Models/ApiResult.h"
#include "Models/Checks.h"
#include "Models/Customers.h"
#include "Models/DeliveryNoteParameter.h"
#include "Models/DualScreenTemplate.h"
#include "Models/DualScreen_NewOrder.h"
#include "Models/NewOrders.h"
#include "Models/ProductPrices.h"
#include "Models/Products.h"
#include "Models/TableInfo.h"
#include "Models/Tables.h"

// Which order-entry layout runs the chain.
enum class OrderScreen { Compact, Wide };

// The icon of a notice (the screen layer maps it onto the dialog's icon).
enum class NoticeIcon { Error, Info, Warning, Notification };

// Fixed texts of the chain.
inline constexpr const char* kChooseTableMessage = "Lütfen masa seçimi yapınız.";
inline constexpr const char* kOrderNotSentMessage = "Siparişiniz gönderilemedi";
inline constexpr const char* kPackageDiscountName = "paket indirim";
inline constexpr const char* kAddressButtonText = "ADRES DEĞİŞTİR";

// What the chain and the menu actions need of the order-entry screen.
class NewOrderUi {
 public:
  virtual ~NewOrderUi() = default;

  // The page is still shown (false once it was closed or destroyed).
  virtual bool alive() const = 0;
  // The object the REST client shows its loading overlay over (the page).
  virtual QObject* context() = 0;
  // Rebuilds the page from its fields.
  virtual void redraw() = 0;
  // The screen text of a language key.
  virtual std::string text(const std::string& key) = 0;

  virtual QCoro::Task<void> message(std::string text, NoticeIcon icon) = 0;
  virtual QCoro::Task<bool> yesNo(std::string question) = 0;
  // The typed text, "cancel" when given up.
  virtual QCoro::Task<std::string> input(std::string title, std::string initialText) = 0;

  // The table-grid picker: the chosen table, nullopt for its back arrow.
  virtual QCoro::Task<std::optional<Tables>> chooseTable(std::int64_t currentTableId, bool onlyEmptyTables,
                                                         std::string title) = 0;
  // The customer search in selection mode: the chosen customer (id 0 when it
  // was left without a choice or the search is not available).
  virtual QCoro::Task<Customers> customerSearch(Customers query) = 0;
  // The delivery-note pop-up: the edited parameter, nullopt when it was
  // closed (or is not available).
  virtual QCoro::Task<std::optional<DeliveryNoteParameter>> deliveryNote(DeliveryNoteParameter parameter,
                                                                         double orderTotal) = 0;
  // The price-list chooser: the chosen price tag id, nullopt when none.
  virtual QCoro::Task<std::optional<std::int64_t>> changePriceList() = 0;
  // The address picker of a customer: the chosen address, nullopt when none.
  virtual QCoro::Task<std::optional<CustomerAddress>> chooseAddress(std::int64_t customerId,
                                                                    std::int64_t addressId,
                                                                    std::string tableName) = 0;
};

class NewOrder {
 public:
  // `tableInfo`, `newOrders` and `isSendEnabled` are the page's own fields.
  NewOrder(NewOrderUi& ui, OrderScreen screen, TableInfo& tableInfo, NewOrders& newOrders,
           bool& isSendEnabled);

  // ---- the send chain ----------------------------------------------------
  // One tap on "gonder" (pool false) or "park" (pool true, compact only).
  // `orderTotal` is the order's total as the screen computes it (payment at
  // once, delivery note). Does nothing while `isSendEnabled` is off (a send
  // is running or the order is already stored); an order without lines
  // shows "eklenmis_urun_yok" and sends nothing.
  // Answers the number the screen closes with; nullopt when it stays.
  //
  // The chain works on a copy of the order context (the table chosen for an
  // order without a table, the customer chosen for a take-away or package
  // order) and writes it back into the page's `tableInfo` only once the back
  // office accepted the order.
  QCoro::Task<std::optional<int>> send(bool pool, double orderTotal);

  // The steps, in calling order; `send` runs them.
  QCoro::Task<std::optional<int>> SendOrder(bool pool);
  QCoro::Task<std::optional<int>> sendOrderExcute(bool pool, bool proceed, std::string message);
  QCoro::Task<std::optional<int>> SendPosOrderPrintQuuestion(bool pool);
  QCoro::Task<std::optional<int>> SendPosPrintOrder(bool pool);
  QCoro::Task<std::optional<int>> Success_SendPrintOrder(ApiResult answer);
  QCoro::Task<std::optional<int>> SendPosAdisyonPrintQuuestion(ApiResult answer);
  // Posts the bill of the answer's sale; the answer of the post is not read.
  QCoro::Task<void> PrintBills(ApiResult answer);
  std::optional<int> CloseWindow(const ApiResult& answer) const;

  // Take-away and package orders: customer (compact), delivery note, the
  // order post and the discount payment; then Success_SendPrintOrder.
  QCoro::Task<std::optional<int>> selectPaymentRequestAndNote();
  QCoro::Task<std::optional<int>> sendDiscount(DeliveryNoteParameter note, ApiResult orderAnswer);

  // POST "/api/Cashier/pay" for the new sale (the payment at once of a body
  // that carries a payment type); answers the back office's answer.
  QCoro::Task<ApiResult> payment(std::int64_t paymentTypeID, std::int64_t checksID, std::int64_t bankID,
                                 std::int64_t creditCardID, double amount);

  // ---- the app bar -------------------------------------------------------
  // A chosen menu entry, recognised by its text (NewOrderMenu).
  QCoro::Task<void> choiceAction(std::string choice);
  QCoro::Task<void> invoice_note();
  QCoro::Task<void> _openCustomerSelect();
  QCoro::Task<void> customer_address();
  QCoro::Task<void> hizlisatis_musteri_girisi();
  // The compact bottom bar's "masaya_tasi": answers 0 when the screen closes.
  QCoro::Task<std::optional<int>> hizli_satisi_masaya_tasi();

  // ---- pure parts --------------------------------------------------------
  // Copies the context's ids, customer, address, pax and vendor type into the
  // body (the send's step 2).
  static void copyContext(const TableInfo& tableInfo, NewOrders& newOrders);
  // The id the print modes are looked up with: the area for a table order,
  // the table for every other.
  static std::int64_t printModeId(const TableInfo& tableInfo);
  // The kitchen print decision without the question: true/false, or nullopt
  // when the user must be asked (Ask) or the body keeps its value
  // (None/Undefined: see `kitchenPrintKeeps`).
  struct KitchenPrint {
    enum class Action { Set, Ask, Keep } action = Action::Keep;
    bool value = false;  // for Set
  };
  static KitchenPrint kitchenPrintDecision(VendorType vendorType, PrintMode mode);
  // The bill decision after a clean send: none, print, or ask first.
  enum class BillAction { Skip, Print, Ask };
  static BillAction billDecision(VendorType vendorType, PrintMode mode);
  // The number the screen closes with after a clean send.
  static std::int64_t closeValue(VendorType vendorType, const ApiResult& answer);

  // The quick-sale customer's display name: name, a blank, surname.
  static std::string customerDisplayName(const Customers& c);

  // ---- the customer display feed ------------------------------------------
  // The first selected price map, else the first, else an empty one.
  static ProductPriceMap getSelectedServiceType(const std::vector<ProductPriceMap>& maps);
  // The items of a line's product (none when it is not selected).
  static std::vector<DualScreen_NewOrder> dualScreenItems(const Products& product);
  // The items of a line already on the check.
  static std::vector<DualScreen_NewOrder> dualScreenItemsSent(const OrdersItem& item);
  // The "NewOrder" message of the lines being built followed by the check's lines.
  static DualScreenTemplate dualScreenTemplate(const NewOrders& newOrders,
                                               const std::vector<OrdersItem>& checkOrderItems);
  // When the customer display is on: uploads that message without waiting.
  static void sendDualScreen(const NewOrders& newOrders, const std::vector<OrdersItem>& checkOrderItems);

  OrderScreen screen() const { return screen_; }

 private:
  bool gone() const { return !ui_.alive(); }
  // The order was accepted: the working context becomes the page's.
  void accepted();
  // Shows a message when the page is still there.
  QCoro::Task<void> notice(std::string text, NoticeIcon icon);
  // Posts the order being built to "/api/order/new". nullopt when the page is
  // gone or the back office refused it (the refusal shown, sending on again).
  QCoro::Task<std::optional<ApiResult>> postOrder();

  NewOrderUi& ui_;
  OrderScreen screen_;
  TableInfo& tableInfo_;
  NewOrders& newOrders_;
  bool& isSendEnabled_;
  double orderTotal_ = 0;
  TableInfo work_;       // the order context of the running send
  bool stored_ = false;  // the back office accepted the order of this send
};
