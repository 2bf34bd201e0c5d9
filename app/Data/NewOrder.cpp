/*
 * Carries an order from the entry screen to the back office as a chain of coroutines. send()
 * guards the chain, and each step returns the next one's result, so the closing number travels
 * back to it through all of them. Until the order is stored, the chain edits only work_, a copy of
 * the page's TableInfo; accepted() then copies it back and marks the order stored. Every wait is
 * followed by a gone() check before page fields are touched again. The menu actions work on the
 * page's fields directly, and the last part flattens product trees into lines for the customer
 * display.
 */
#include "Data/NewOrder.h"

#include <QDebug>
#include <exception>

#include "Data/OrderSendContext.h"
#include "Data/Product.h"
#include "Data/RestApi.h"
#include "Models/NewOrderMenu.h"
#include "Models/Payment/PaymentTypes.h"
#include "Models/Print/Printer.h"

namespace {

constexpr const char* kOrderNewPath = "/api/order/new";

// A new order that the back office took ends the call that led to it: the
// caller picked from the incoming-call list is put back.
void endIncomingCall(const ApiResult& answer) {
  if (answer.ok()) OrderSendContext::current().endIncomingCall();
}

constexpr const char* kPrintBillPath = "/api/table/PrintBillV2";
constexpr const char* kPayPath = "/api/Cashier/pay";
constexpr const char* kUpdateCustomerPath = "/api/Customer/updatecustomer";

// These two vendor types leave SendPosPrintOrder for the delivery-note path, which posts the order
// itself.
bool isTakeAwayOrPackage(VendorType t) {
  return t == VendorType::GelAL || t == VendorType::Paket;
}

// The bill post runs on while the screen closes: it holds only values.
QCoro::Task<void> postBill(PrintBillParameter parameter, QObject* context) {
  ApiResult r = co_await RestApi().post(parameter.toJson(), kPrintBillPath, context);
  // A refused bill is only logged, because by then the screen that asked for it may have closed.
  if (!r.ok()) qDebug().noquote() << "PrintBillV2:" << QString::fromStdString(r.firstMessage());
}

PrintBillParameter billParameter(const TableInfo& info, const ApiResult& answer) {
  PrintBillParameter p;
  p.langID = OrderSendContext::current().signedInUser().languageID;
  p.vendorTypeID = info.vendorType;
  p.tableID = info.tableId;
  // The id in the answer to the order post is the check the order went to, so the bill covers that
  // check.
  p.checksID = answer.id;
  return p;
}

// Holds the fields that the discount and the payment at once share. Callers must still fill in the
// table, check, customer, amount, bank, card and payment type.
PaymentParameter basePayment() {
  PaymentParameter p;
  p.userID = 0;
  p.companyID = OrderSendContext::current().signedInUser().companyID;
  p.payNote = "-";
  p.cashregister_index = 0;
  p.RefCode = "";
  p.currencyTypeID = 1;
  p.orderItemKey = "";
  p.cashregister_id = 0;
  p.name = "";
  p.isShowDiscountsInCheck = false;
  p.invoiceNo = "";
  p.invoiceEttn = "";
  p.invoiceType = 0;
  return p;
}

}  // namespace

// work_ starts as a copy of the page's context, so the public steps have a usable one even before
// send() refreshes it.
NewOrder::NewOrder(NewOrderUi& ui, OrderScreen screen, TableInfo& tableInfo, NewOrders& newOrders,
                   bool& isSendEnabled)
    : ui_(ui),
      screen_(screen),
      tableInfo_(tableInfo),
      newOrders_(newOrders),
      isSendEnabled_(isSendEnabled),
      work_(tableInfo) {}

void NewOrder::accepted() {
  // The flag is set before the copy, so if the copy throws, send() still knows the order is stored
  // and leaves sending off.
  stored_ = true;
  tableInfo_ = work_;
}

QCoro::Task<void> NewOrder::notice(std::string text, NoticeIcon icon) {
  // An empty text shows nothing, so callers may pass a failure string without testing it first.
  // The page can close while the message is up, so a caller that goes on to use page fields must
  // check gone() again.
  if (gone() || text.empty()) co_return;
  co_await ui_.message(std::move(text), icon);
}

QCoro::Task<std::optional<ApiResult>> NewOrder::postOrder() {
  ApiResult answer = co_await RestApi().post(newOrders_.toJson(), kOrderNewPath, ui_.context());
  // Runs before the gone() check on purpose: a stored order ends the incoming call even if the
  // page closed during the request.
  endIncomingCall(answer);
  if (gone()) co_return std::nullopt;
  if (!answer.ok()) {
    // A refused order was not stored, so sending comes back on before the message is shown.
    isSendEnabled_ = true;
    co_await notice(answer.firstMessage(), NoticeIcon::Info);
    co_return std::nullopt;
  }
  co_return answer;
}

// ---- the send chain ---------------------------------------------------------

QCoro::Task<std::optional<int>> NewOrder::send(bool pool, double orderTotal) {
  // There is no wait between this test and the line that clears the flag for an order with lines,
  // so a second tap on the UI thread cannot slip in between. An empty order returns before the
  // flag is cleared and leaves it on.
  if (!isSendEnabled_) co_return std::nullopt;
  if (newOrders_.order.empty()) {
    co_await notice(ui_.text("eklenmis_urun_yok"), NoticeIcon::Info);
    co_return std::nullopt;
  }
  isSendEnabled_ = false;
  orderTotal_ = orderTotal;
  // Each send starts from a fresh copy, so a table or customer picked in an abandoned attempt does
  // not leak into the next one.
  work_ = tableInfo_;
  stored_ = false;
  // C++ does not allow co_await inside a catch block, so the text is kept here and shown after it.
  std::string failure;
  try {
    // The await has to stay inside the try: returning the task unawaited would let exceptions of
    // the chain pass this handler.
    co_return co_await SendOrder(pool);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // Something broke before the order was stored: the user may send again.
  if (gone()) co_return std::nullopt;
  // A failure after accepted(), for instance during the payment, leaves sending off, since another
  // send would post the same lines twice.
  if (!stored_) isSendEnabled_ = true;
  qWarning().noquote() << "order send failed:" << QString::fromStdString(failure);
  co_await notice(failure, NoticeIcon::Error);
  co_return std::nullopt;
}

QCoro::Task<std::optional<int>> NewOrder::SendOrder(bool pool) {
  // An order that already has a table skips the picker. Otherwise the picker offers empty tables
  // only, and leaving it ends the send with a message.
  if (work_.tableId != 0) co_return co_await sendOrderExcute(pool, true, "");
  std::optional<Tables> table = co_await ui_.chooseTable(work_.tableId, true, work_.tableName);
  if (gone()) co_return std::nullopt;
  if (!table) co_return co_await sendOrderExcute(pool, false, kChooseTableMessage);
  // The area the print modes are looked up with stays the one the screen was
  // opened with.
  work_.tableId = table->id;
  work_.tableName = table->name;
  co_return co_await sendOrderExcute(pool, true, "");
}

QCoro::Task<std::optional<int>> NewOrder::sendOrderExcute(bool pool, bool proceed, std::string message) {
  if (!proceed) {
    // Nothing has been posted at this point, so the user may press send again.
    isSendEnabled_ = true;
    co_await notice(std::move(message), NoticeIcon::Info);
    co_return std::nullopt;
  }
  // Must come after the table choice: with tableId 0 and table 14 picked, the body gets tableID 14
  // only because the copy is made here.
  copyContext(work_, newOrders_);
  co_return co_await SendPosOrderPrintQuuestion(pool);
}

QCoro::Task<std::optional<int>> NewOrder::SendPosOrderPrintQuuestion(bool pool) {
  // The lookup uses printModeId(), which gives the area for restaurant orders, while the bill
  // question further on uses the table itself.
  const PrintMode mode = UserPrintMode::choose(OrderSendContext::current().signedInUser().userPrintMode, 1,
                                               printModeId(work_), work_.vendorType);
  const KitchenPrint decision = kitchenPrintDecision(work_.vendorType, mode);
  switch (decision.action) {
    case KitchenPrint::Action::Set:
      newOrders_.isPrintOrder = decision.value;
      break;
    case KitchenPrint::Action::Ask: {
      const bool yes = co_await ui_.yesNo(ui_.text("siparis_yazdirilsinmi"));
      if (gone()) co_return std::nullopt;
      newOrders_.isPrintOrder = yes;
      break;
    }
    // isPrintOrder stays as the body already has it.
    case KitchenPrint::Action::Keep:
      break;
  }
  co_return co_await SendPosPrintOrder(pool);
}

QCoro::Task<std::optional<int>> NewOrder::SendPosPrintOrder(bool pool) {
  // The decision step already gives false for this type; setting it here keeps the rule when this
  // public step is called without that one.
  if (work_.vendorType == VendorType::HizliSatis) newOrders_.isPrintOrder = false;
  // Only the compact screen can park an order, so on the wide one the flag is cleared even when
  // pool is true.
  newOrders_.isPoolOrder = screen_ == OrderScreen::Compact && pool;
  if (isTakeAwayOrPackage(work_.vendorType)) co_return co_await selectPaymentRequestAndNote();

  std::optional<ApiResult> sent = co_await postOrder();
  if (!sent) co_return std::nullopt;
  ApiResult answer = std::move(*sent);
  // Must come before the payment. The order is stored from here on, and a payment that throws must
  // not turn sending back on.
  accepted();

  const bool poolSend = screen_ == OrderScreen::Compact && pool;
  const PaymentTypes& type = newOrders_.paymentType;
  // Payment at once needs a payment type in the body. Take-away and package orders never get here,
  // as they left for the delivery-note path above.
  if (screen_ == OrderScreen::Compact && type.paymentTypeID > 0) {
    ApiResult paid =
        co_await payment(type.paymentTypeID, answer.id, type.bankID, type.creditCardID, orderTotal_);
    if (gone()) co_return std::nullopt;
    if (!paid.ok()) {
      // The order is stored: the send stays off and the user can only leave.
      co_await notice(paid.firstMessage(), NoticeIcon::Info);
      if (poolSend && !gone()) co_return 0;
      co_return std::nullopt;
    }
  }
  // A parked order closes the screen with 0 and skips the bill question.
  if (poolSend) co_return 0;
  co_return co_await Success_SendPrintOrder(answer);
}

QCoro::Task<std::optional<int>> NewOrder::Success_SendPrintOrder(ApiResult answer) {
  // A refused answer comes here from the delivery-note path; SendPosPrintOrder passes on accepted
  // ones only, because postOrder() has dealt with refusals.
  if (!answer.ok()) {
    isSendEnabled_ = true;
    co_await notice(answer.firstMessage(), NoticeIcon::Info);
    co_return std::nullopt;
  }
  co_return co_await SendPosAdisyonPrintQuuestion(std::move(answer));
}

QCoro::Task<std::optional<int>> NewOrder::SendPosAdisyonPrintQuuestion(ApiResult answer) {
  // The plain table id is enough here: printModeId() differs from it only for restaurant orders,
  // and billDecision() skips those whatever the mode.
  const PrintMode mode = UserPrintMode::choose(OrderSendContext::current().signedInUser().userPrintMode, 2,
                                               work_.tableId, work_.vendorType);
  switch (billDecision(work_.vendorType, mode)) {
    case BillAction::Skip:
      break;
    case BillAction::Print:
      // The task is dropped, not awaited. QCoro tasks start at once and run on without their
      // handle, so the screen can close meanwhile; the null context keeps the request from being
      // tied to the page.
      postBill(billParameter(work_, answer), nullptr);
      break;
    case BillAction::Ask: {
      const bool yes = co_await ui_.yesNo(ui_.text("adisyon_yazdirilsinmi"));
      if (gone()) co_return std::nullopt;
      if (yes) postBill(billParameter(work_, answer), nullptr);
      break;
    }
  }
  co_return CloseWindow(answer);
}

QCoro::Task<void> NewOrder::PrintBills(ApiResult answer) {
  // Unlike the posts in the bill question, this one is awaited and uses the page as its context.
  co_await postBill(billParameter(work_, answer), ui_.context());
}

std::optional<int> NewOrder::CloseWindow(const ApiResult& answer) const {
  return closeValue(work_.vendorType, answer);
}

QCoro::Task<std::optional<int>> NewOrder::selectPaymentRequestAndNote() {
  // Customer step (compact): the order must belong to a customer.
  if (screen_ == OrderScreen::Compact && work_.customerID == 0) {
    Customers query;
    query.customerMode = CustomerMode::Select;
    // Addresses are opened for every type in this step except GelAL.
    query.openAddresses = work_.vendorType != VendorType::GelAL;
    Customers chosen = co_await ui_.customerSearch(query);
    if (gone()) co_return std::nullopt;
    if (chosen.id == 0) {
      // Leaving the search without a choice cancels the send silently, and sending is possible
      // again.
      isSendEnabled_ = true;
      co_return std::nullopt;
    }
    work_.customerID = chosen.id;
    work_.addressID = chosen.addressID;
    work_.address = chosen.selectedAddressText;
    work_.tableName = customerDisplayName(chosen);
    work_.customerName = work_.tableName;
    // The new customer's order starts without the earlier check, table status and guest counts, so
    // it is not added to a check opened before.
    work_.checksId = 0;
    work_.checkId = 0;
    work_.tableStatusID = 0;
    work_.adultQuantity = 0;
    work_.childQuantity = 0;
    // The body was filled before the customer was known, so it has to be filled again or it would
    // carry customer 0.
    copyContext(work_, newOrders_);
  }

  // Delivery-note step.
  DeliveryNoteParameter parameter;
  parameter.paymentRequestTypeID = 1;
  parameter.title = screen_ == OrderScreen::Compact ? work_.tableName + " - " + work_.address : work_.address;
  std::optional<DeliveryNoteParameter> note = co_await ui_.deliveryNote(parameter, orderTotal_);
  if (gone()) co_return std::nullopt;
  if (!note) {
    isSendEnabled_ = true;
    ui_.redraw();
    co_await notice(kOrderNotSentMessage, NoticeIcon::Warning);
    co_return std::nullopt;
  }
  // The note's values go into the body before the post, because the order and its delivery note
  // travel in one request.
  newOrders_.paymentRequestTypeID = note->paymentRequestTypeID;
  newOrders_.paymentNote = note->note;
  newOrders_.scheduledDeliveryTime = note->scheduledDeliveryTime;

  ApiResult answer = co_await RestApi().post(newOrders_.toJson(), kOrderNewPath, ui_.context());
  endIncomingCall(answer);
  if (gone()) co_return std::nullopt;
  // A refused order gets no discount: the refusal is shown and the user may
  // send again.
  if (!answer.ok()) co_return co_await Success_SendPrintOrder(std::move(answer));
  accepted();
  // The discount is booked as a payment on the stored check, so it needs the order's answer first.
  // A discount of 0 goes straight on to the bill question.
  if (note->discount_amount > 0) co_return co_await sendDiscount(*note, std::move(answer));
  co_return co_await Success_SendPrintOrder(std::move(answer));
}

QCoro::Task<std::optional<int>> NewOrder::sendDiscount(DeliveryNoteParameter note, ApiResult orderAnswer) {
  PaymentParameter p = basePayment();
  p.tableID = work_.tableId;
  // The order's answer supplies the check, and is also what the chain goes on with. If the order
  // answers id 57, the discount is paid on check 57 and a GelAL screen closes with 57, not with
  // the payment's id.
  p.checksID = orderAnswer.id;
  p.amount = note.discount_amount;
  p.bankID = 0;
  p.creditCardID = 0;
  p.paymentTypeID = 9;
  p.name = kPackageDiscountName;
  p.customerID = work_.customerID;
  ApiResult r = co_await RestApi().post(p.toJson(), kPayPath, ui_.context());
  if (gone()) co_return std::nullopt;
  if (r.ok()) co_return co_await Success_SendPrintOrder(std::move(orderAnswer));
  co_await notice(r.firstMessage(), NoticeIcon::Info);
  if (gone()) co_return std::nullopt;
  // The order itself is stored; the wide screen goes on as after a clean
  // discount, the compact one stays (and cannot send the order again).
  if (screen_ == OrderScreen::Wide) co_return co_await Success_SendPrintOrder(std::move(orderAnswer));
  co_return std::nullopt;
}

QCoro::Task<ApiResult> NewOrder::payment(std::int64_t paymentTypeID, std::int64_t checksID,
                                         std::int64_t bankID, std::int64_t creditCardID, double amount) {
  PaymentParameter p = basePayment();
  p.tableID = work_.tableId;
  p.bankID = bankID;
  p.creditCardID = creditCardID;
  p.checksID = checksID;
  p.amount = amount;
  p.paymentTypeID = paymentTypeID;
  // Within the chain this equals work_.customerID, since copyContext() ran before the post.
  p.customerID = newOrders_.customerID;
  co_return co_await RestApi().post(p.toJson(), kPayPath, ui_.context());
}

// ---- the app bar ------------------------------------------------------------

QCoro::Task<void> NewOrder::choiceAction(std::string choice) {
  // Entries are matched by their text, so both sides must come from NewOrderMenu; a text that
  // matches none does nothing.
  if (choice == NewOrderMenu::FiyatTipiDegistir()) {
    std::optional<int> tag = co_await ui_.changePriceList();
    if (gone() || !tag) co_return;
    tableInfo_.priceTagID = *tag;
    ui_.redraw();
  } else if (choice == NewOrderMenu::MusteriSec()) {
    co_await _openCustomerSelect();
  } else if (choice == NewOrderMenu::FaturaNotu()) {
    co_await invoice_note();
  }
}

QCoro::Task<void> NewOrder::invoice_note() {
  std::string answer = co_await ui_.input(ui_.text("fatura_notu"), "");
  // Only the word "cancel" leaves the note alone. An empty text is stored, so it clears an earlier
  // note.
  if (gone() || answer == "cancel") co_return;
  newOrders_.invoiceNote = answer;
}

QCoro::Task<void> NewOrder::_openCustomerSelect() {
  // The address is asked only on the compact screen and not for restaurant orders; without it, the
  // address already in the context stays.
  const bool askAddress = screen_ == OrderScreen::Compact && tableInfo_.vendorType != VendorType::Restaurant;
  Customers query;
  query.customerMode = CustomerMode::Select;
  query.openAddresses = askAddress;
  Customers chosen = co_await ui_.customerSearch(query);
  if (gone()) co_return;
  if (chosen.id == 0) {
    if (screen_ == OrderScreen::Wide) ui_.redraw();
    co_return;
  }
  tableInfo_.customerID = chosen.id;
  if (screen_ == OrderScreen::Compact) {
    tableInfo_.customerName = chosen.name + chosen.surname;
    if (askAddress) {
      tableInfo_.addressID = chosen.addressID;
      tableInfo_.address = chosen.selectedAddressText;
    }
    // A package order shows its customer where other orders show a table. The compact
    // delivery-note title is built from this field too.
    if (tableInfo_.vendorType == VendorType::Paket) tableInfo_.tableName = tableInfo_.customerName;
  } else {
    tableInfo_.customerName = customerDisplayName(chosen);
  }
  ui_.redraw();
}

QCoro::Task<void> NewOrder::customer_address() {
  std::optional<CustomerAddress> address =
      co_await ui_.chooseAddress(tableInfo_.customerID, tableInfo_.addressID, tableInfo_.tableName);
  if (gone() || !address) co_return;
  // Id and text change together, as the body sends the id while the delivery-note title shows the
  // text.
  tableInfo_.addressID = address->id;
  tableInfo_.address = address->address;
  ui_.redraw();
}

QCoro::Task<void> NewOrder::hizlisatis_musteri_girisi() {
  const std::string title = ui_.text(screen_ == OrderScreen::Compact ? "musteri_adi" : "ad");
  std::string name = co_await ui_.input(title, "");
  // An empty name counts as giving up, so no nameless customer is created.
  if (gone() || name.empty() || name == "cancel") co_return;

  Customers customer;
  customer.name = name;
  customer.customerTypeID = 3;
  ApiResult r = co_await RestApi().post(customer.toJson(), kUpdateCustomerPath, ui_.context());
  if (gone()) co_return;
  std::string failure;
  if (r.ok()) {
    try {
      // Thrown to reach the handler just below, so a missing customer and an unreadable one end in
      // the same message.
      if (!r.result) throw std::runtime_error("updatecustomer: no customer in the answer");
      Customers created = rec::read<Customers>(*r.result);
      tableInfo_.customerName = customerDisplayName(created);
      tableInfo_.customerID = created.id;
    } catch (const std::exception& e) {
      failure = e.what();
    }
  } else {
    failure = r.firstMessage();
  }
  ui_.redraw();
  // After a success failure is empty and notice() shows nothing.
  co_await notice(failure, NoticeIcon::Info);
}

QCoro::Task<std::optional<int>> NewOrder::hizli_satisi_masaya_tasi() {
  // The move posts the order: one tap moves once.
  if (!isSendEnabled_ || newOrders_.order.empty()) co_return std::nullopt;
  isSendEnabled_ = false;
  std::optional<Tables> table = co_await ui_.chooseTable(tableInfo_.tableId, true, tableInfo_.tableName);
  if (gone()) co_return std::nullopt;
  if (!table) {
    isSendEnabled_ = true;
    co_return std::nullopt;
  }
  // Only the vendor type and the check go into the body. The chosen table is left out here and is
  // sent by the second request, which moves the stored check.
  newOrders_.vendorType = tableInfo_.vendorType;
  newOrders_.checksID = tableInfo_.checksId;
  std::optional<ApiResult> sent = co_await postOrder();
  if (!sent) co_return std::nullopt;
  ApiResult answer = std::move(*sent);
  // The move needs the check's id, and a new quick sale gets it only from this answer.
  tableInfo_.checksId = answer.id;
  tableInfo_.tableId = table->id;
  tableInfo_.tableName = table->name;
  // Emptying the body before the move keeps stored lines from being posted again: if the move is
  // refused, another tap stops at the guard above until new lines are added.
  newOrders_ = NewOrders();
  isSendEnabled_ = true;  // the stored lines left the screen; a new order may follow
  ui_.redraw();

  // With check 812 and table 14 the query reads checks_id=812 and table_id=14.
  ApiResult moved =
      co_await RestApi().get("/api/order/movetotable?checks_id=" + std::to_string(tableInfo_.checksId) +
                                 "&table_id=" + std::to_string(table->id),
                             ui_.context());
  if (gone()) co_return std::nullopt;
  if (!moved.ok()) {
    co_await notice(moved.firstMessage(), NoticeIcon::Warning);
    co_return std::nullopt;
  }
  co_return 0;
}

// ---- pure parts -------------------------------------------------------------

void NewOrder::copyContext(const TableInfo& t, NewOrders& n) {
  n.checksID = t.checksId;
  n.checkID = t.checkId;
  n.tableID = t.tableId;
  n.customerID = t.customerID;
  n.addressID = t.addressID;
  n.adultQuantity = t.adultQuantity;
  n.childQuantity = t.childQuantity;
  n.vendorType = t.vendorType;
}

std::int64_t NewOrder::printModeId(const TableInfo& t) {
  return t.vendorType == VendorType::Restaurant ? t.tableParentId : t.tableId;
}

NewOrder::KitchenPrint NewOrder::kitchenPrintDecision(VendorType vendorType, PrintMode mode) {
  KitchenPrint d;
  // Quick sales never print in the kitchen, whatever mode the user has.
  if (vendorType == VendorType::HizliSatis) {
    d.action = KitchenPrint::Action::Set;
    d.value = false;
    return d;
  }
  switch (mode) {
    case PrintMode::Direct:
      d.action = KitchenPrint::Action::Set;
      d.value = true;
      break;
    case PrintMode::Ask:
      d.action = KitchenPrint::Action::Ask;
      break;
    case PrintMode::None:
    case PrintMode::Undefined:
      d.action = KitchenPrint::Action::Keep;
      break;
  }
  return d;
}

NewOrder::BillAction NewOrder::billDecision(VendorType vendorType, PrintMode mode) {
  // These two types get no bill after a send, even when the mode is Direct.
  if (vendorType == VendorType::Restaurant || vendorType == VendorType::HizliSatis) return BillAction::Skip;
  switch (mode) {
    case PrintMode::Direct:
      return BillAction::Print;
    case PrintMode::None:
      return BillAction::Skip;
    case PrintMode::Ask:
    // An undefined mode asks here, while kitchenPrintDecision() treats it like None and leaves the
    // body's value alone.
    case PrintMode::Undefined:
      return BillAction::Ask;
  }
  return BillAction::Ask;
}

std::int64_t NewOrder::closeValue(VendorType vendorType, const ApiResult& answer) {
  // For an answer with id 812, these two types close with 812 and the others with 1.
  if (vendorType == VendorType::GelAL || vendorType == VendorType::HizliSatis) return answer.id;
  return 1;
}

std::string NewOrder::customerDisplayName(const Customers& c) {
  // Without a surname the name stands alone, with no trailing blank.
  if (c.surname.empty()) return c.name;
  return c.name + " " + c.surname;
}

// ---- the customer display feed ------------------------------------------------

ProductPriceMap NewOrder::getSelectedServiceType(const std::vector<ProductPriceMap>& maps) {
  for (const ProductPriceMap& m : maps)
    if (m.selected) return m;
  // With none selected among two maps the first is used; an empty list gives a default map, so
  // callers can read its fields without a test.
  if (!maps.empty()) return maps.front();
  return ProductPriceMap();
}

namespace {

constexpr const char* kIndent = "&nbsp&nbsp";
constexpr const char* kFeatures = "&nbsp&nbsp Özellikler : ";

DualScreen_NewOrder item(std::string name, std::string quantity, double amount, std::string servicetype) {
  DualScreen_NewOrder i;
  i.name = std::move(name);
  i.quantity = std::move(quantity);
  i.amount = amount;
  i.servicetype = std::move(servicetype);
  return i;
}

void productItems(const Products& p, std::vector<DualScreen_NewOrder>& out) {
  // An unselected product drops its whole branch: its extras, features and sub-products are not
  // shown either.
  if (!p.selected) return;
  out.push_back(item(p.name, Product::realText(p.quantity), p.amount,
                     NewOrder::getSelectedServiceType(p.productPriceMap).serviceTypeName));
  for (const ExtraProduct& e : p.extraProduct) {
    if (!e.selected) continue;
    out.push_back(item(kIndent + e.name, Product::realText(e.quantity), e.amount,
                       NewOrder::getSelectedServiceType(e.productPriceMap).serviceTypeName));
  }
  // Selected features share one line with quantity 0 and amount 0. Each name is followed by a
  // comma and a blank, the last one included, so A and B give "A, B, ".
  std::string features;
  for (const LabelProduct& l : p.labelProduct)
    if (l.selected) features += l.name + ", ";
  if (!features.empty()) out.push_back(item(kFeatures + features, "0", 0, ""));
  // Sub-products follow their parent, depth first, and each must be selected itself to appear.
  for (const Products& sub : p.subProduct) productItems(sub, out);
}

void sentItems(const OrdersItem& i, std::vector<DualScreen_NewOrder>& out) {
  // Lines already on the check have no selected flag, so all of them are shown; a parentID of 1 or
  // more marks a child line with a leading dash.
  out.push_back(item(i.parentID >= 1 ? " - " + i.name : i.name, Product::realText(i.quantity), i.amount,
                     i.serviceTypeName));
  // Extras arrive here as one ready-made text, so they make a single line without an amount of its
  // own.
  if (!i.extraProduct.empty()) out.push_back(item(kIndent + i.extraProduct, "1", 0, i.extraProduct));
  if (!i.labelProduct.empty()) out.push_back(item(kFeatures + i.labelProduct, "0", 0, ""));
  for (const OrdersItem& child : i.ordersItems) sentItems(child, out);
}

}  // namespace

std::vector<DualScreen_NewOrder> NewOrder::dualScreenItems(const Products& product) {
  std::vector<DualScreen_NewOrder> out;
  productItems(product, out);
  return out;
}

std::vector<DualScreen_NewOrder> NewOrder::dualScreenItemsSent(const OrdersItem& orderItem) {
  std::vector<DualScreen_NewOrder> out;
  sentItems(orderItem, out);
  return out;
}

DualScreenTemplate NewOrder::dualScreenTemplate(const NewOrders& newOrders,
                                                const std::vector<OrdersItem>& checkOrderItems) {
  std::vector<DualScreen_NewOrder> items;
  // Both helpers append to the same list, so new lines come first and those already on the check
  // follow.
  for (const Order& line : newOrders.order) productItems(line.product, items);
  for (const OrdersItem& i : checkOrderItems) sentItems(i, items);
  DualScreenTemplate t;
  t.template_ = "NewOrder";
  t.data = DualScreenTemplate::itemList(items);
  return t;
}

void NewOrder::sendDualScreen(const NewOrders& newOrders, const std::vector<OrdersItem>& checkOrderItems) {
  // The lines are made up for the display only when the station runs one.
  OrderSendContext& context = OrderSendContext::current();
  if (!context.runsDualScreen()) return;
  context.showOnDualScreen(dualScreenTemplate(newOrders, checkOrderItems));
}
