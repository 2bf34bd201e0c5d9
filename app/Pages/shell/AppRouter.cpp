/*
 * Opens the app's screens on the Navigator that the calling widget belongs to and turns the
 * QVariant a page closes with into a typed answer. A hop that answers a page's result waits for
 * the page to close and then tests the result's type; no navigator, no result and a result of
 * another type all give the same empty answer. The factories instead hand back a page that has not
 * been pushed yet. Package, payment and vendor-order actions go to their own flows. The router
 * adds no fields: what must last through a wait lives in coroutine frames and pages.
 */
#include "Pages/shell/AppRouter.h"

#include "Pages/customers/CustomerSearch.h"
#include "Pages/customers/EditCustomer.h"
#include "Pages/delivery/PackageActions.h"
#include "Pages/delivery/PackageOrderStart.h"
#include "Pages/customers/ChooseAddress.h"
#include "Pages/customers/CallerDevices.h"
#include "Pages/customers/CustomerInfo.h"
#include "Pages/customers/CallerList.h"

#include <QDesktopServices>
#include <QUrl>
#include <QVariant>

#include "Auth/PermissionControl.h"
#include "Pages/till/CaseMenu.h"
#include "Pages/till/CaseReport.h"
#include "Pages/order/ChangePriceList.h"
#include "Pages/delivery/ChooseCarrier.h"
#include "Pages/cashier/CashRegisterPage.h"
#include "Pages/kitchen/FireUp.h"
#include "Pages/shell/Home.h"
#include "Pages/kitchen/KitchenDisplay.h"
#include "Pages/orderentry/NewOrder.h"
#include "Pages/orderentry/NewOrderExpanded.h"
#include "Pages/orderentry/NewOrderProduct.h"
#include "Pages/messages/Notifications.h"
#include "Pages/order/Order.h"
#include "Pages/delivery/PackageService.h"
#include "Pages/delivery/PackageServiceDetail.h"
#include "Pages/delivery/NewPackageOrderDetail.h"
#include "Pages/day/Periods.h"
#include "Pages/cashier/ChangePaymentType.h"
#include "Pages/till/CaseTransactionList.h"
#include "Pages/till/CaseTransactionRequestConfirmation.h"
#include "Models/PosMenu.h"
#include "Pages/floor/ChooseTable.h"
#include "Pages/shell/Contact.h"
#include "Pages/delivery/DeliveryNote.h"
#include "Pages/order/MenuActions.h"
#include "Pages/order/NewTempTable.h"
#include "Pages/floor/Pos.h"
#include "Pages/reports/OrderStatusReport.h"
#include "Pages/reports/BalanceReport.h"
#include "Pages/reports/SalesReports.h"
#include "Pages/reports/CasePerformanceReports.h"
#include "Pages/reports/OrderDensityReportByHours.h"
#include "Pages/reports/ReportsMenu.h"
#include "Pages/kitchen/SequenceMatic.h"
#include "Pages/shell/Settings.h"
#include "Pages/till/TakePaymentTransaction.h"
#include "Pages/messages/TicketPage.h"
#include "Pages/cashier/Cashier.h"
#include "Pages/orderentry/DirectPayment.h"
#include "Pages/orderentry/ProductPanelView.h"
#include "Pages/cashier/TerminalScreen.h"
#include "Pages/admin/ProductsPage.h"
#include "Pages/shell/UserProfile.h"
#include "Pages/admin/User.h"
#include "Session/Session.h"
#include "ui/Navigator.h"
#include "ui/Spawn.h"

namespace {

// Waits for the pushed page and reduces its result to a number. A page left without a result and
// one whose result does not convert both give 0, so the caller cannot tell them from a page that
// closed with 0: a result of 5 gives 5, an empty one gives 0.
QCoro::Task<int> closedWith(PageFuture page) {
  const std::optional<QVariant> answer = co_await page;
  co_return answer && answer->canConvert<int>() ? answer->toInt() : 0;
}

// A task that is already finished with 0. openOrderEntry is a plain function, not a coroutine, so
// it needs a task to return when there is no navigator.
QCoro::Task<int> none() { co_return 0; }

}  // namespace

// The router is built on the first call and lives until the process ends. Callers get a reference
// to that one object and must not delete it.
AppRouter& AppRouter::processRouter() {
  static AppRouter router;
  return router;
}

Page* AppRouter::homePage() { return new HomeState(); }

// Pushes the page and returns at once: the page's closing is not waited for and its result is
// dropped. Without a navigator nothing opens.
void AppRouter::openPos(QWidget* from) {
  if (Navigator* nav = Navigator::of(from)) nav->push(new MyPos);
}

// `info` is taken by value because this is a coroutine: the caller's object may be gone by the
// time it resumes, while the copy in its frame stays.
QCoro::Task<std::optional<bool>> AppRouter::openOrderPage(QWidget* from, TableInfo info) {
  Navigator* nav = Navigator::of(from);
  if (!nav) co_return std::nullopt;
  std::optional<QVariant> v = co_await nav->push(new OrderState(std::move(info)));
  // Keeps "left without a result" apart from a real false. A page closed with false answers false;
  // one closed with nothing convertible to bool answers nullopt, so callers must test the optional
  // before its value.
  if (!v || !v->canConvert<bool>()) co_return std::nullopt;
  co_return v->toBool();
}

// The page is built before the first wait: the arguments are used while the
// caller's call is still running.
QCoro::Task<int> AppRouter::openOrderEntry(QWidget* from, TableInfo& info, OrdersItem orderItem,
                                           std::vector<OrdersItem> checkOrderItems) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) return none();
  // The setting is read once per opening, so a change made while the screen is open takes effect
  // at the next one. Both branches are cast to Page* because ?: needs one common type. Either page
  // receives the address of the caller's `info`, not a copy, which is why that object must outlive
  // the screen. The check's lines go to the compact screen alone.
  Page* page = session().isActiveExpandedOrderScreen()
                   ? static_cast<Page*>(new NewOrderExpandedState(std::move(orderItem), &info))
                   : static_cast<Page*>(new NewOrderState(std::move(orderItem), std::move(checkOrderItems), &info));
  // push() runs while the argument is evaluated, so the page is already with the navigator when
  // the waiting coroutine starts.
  return closedWith(nav->push(page));
}

QCoro::Task<std::optional<NewOrders>> AppRouter::openProductPage(QWidget* from, NewOrders order, int lineIndex,
                                                                 Products product, TableInfo info) {
  // Hands back the product page's own task without a coroutine in between. The order was copied on
  // the way in, so the caller's order stays as it was until the caller takes over the answer.
  return NewOrderProductState::open(from, std::move(order), lineIndex, std::move(product), std::move(info));
}

QCoro::Task<std::optional<Tables>> AppRouter::chooseTable(QWidget* from, std::int64_t currentTableId, bool onlyEmptyTables,
                                                          std::string title) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return std::nullopt;
  // The title becomes a QString before the wait starts, and the page gets its own copy of it.
  std::optional<QVariant> chosen =
      co_await nav->push(new ChooseTable(currentTableId, onlyEmptyTables, QString::fromStdString(title)));
  // Tables travels as a custom type inside the QVariant. Closing the page without a table
  // therefore ends here as nullopt, the same answer as having no navigator.
  if (!chosen || !chosen->canConvert<Tables>()) co_return std::nullopt;
  co_return chosen->value<Tables>();
}

void AppRouter::openBrowser(const std::string& url) {
  // The text is read as UTF-8. openUrl's success flag is dropped, so a URL the desktop cannot open
  // goes unnoticed by the caller.
  QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

QCoro::Task<std::optional<bool>> AppRouter::openCashier(QWidget* from, TableInfo info) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return std::nullopt;
  std::optional<QVariant> v = co_await nav->push(new MyCashierPage(std::move(info)));
  // The same three-way answer as openOrderPage: true, false, or nullopt when the cashier page gave
  // no usable result.
  if (!v || !v->canConvert<bool>()) co_return std::nullopt;
  co_return v->toBool();
}

QCoro::Task<bool> AppRouter::performBatchEod(QWidget* from, bool print, std::string demandingUserGuid) {
  // Passes on the task of the end-of-day run; its bool reaches the caller unchanged.
  return terminalEndOfDay(from, print, std::move(demandingUserGuid));
}

// Like the other factories here, this returns a fresh page without a parent on every call. It
// belongs to the caller until it is pushed or given a parent.
Page* AppRouter::cashRegisterPage() { return new CashRegisterPage(); }
Page* AppRouter::fireUpPage() { return new FireUpPage(); }
// The menu's cards are numbered by MenuId, and the openers are set before the menu is handed out.
// Each opener is a lambda, so its page is built when the opener runs and not along with the menu.
Page* AppRouter::caseMenuPage() {
  auto* menu = new CaseMenu();
  menu->setCardOpener(static_cast<int>(MenuId::PaymentCorrection), [] { return new ChangePaymentType(true); });
  // Asks for the current router when the opener runs, instead of capturing this object. Whichever
  // router is in place at that moment supplies the report page.
  menu->setCardOpener(static_cast<int>(MenuId::CaseReport), [] { return Router::current().caseReportPage(); });
  return menu;
}

QCoro::Task<std::optional<int>> AppRouter::changePriceList(QWidget* from) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return std::nullopt;
  std::optional<QVariant> v = co_await nav->push(new ChangePriceList());
  // A result of 0 is passed on as 0, unlike in closedWith, so the caller can tell a chosen 0 from
  // a page left without a choice.
  if (!v || !v->canConvert<int>()) co_return std::nullopt;
  co_return v->toInt();
}

Page* AppRouter::reportsPage() { return new Reports(); }
Page* AppRouter::caseReportPage() { return new CaseReport(); }
Page* AppRouter::orderStatusReportPage() { return new order_status_report(); }
Page* AppRouter::salesReportsPage() { return new SalesReports(); }
Page* AppRouter::orderDensityReportPage() { return new OrderDensityReportByHours(); }
Page* AppRouter::casePerformanceReportPage() { return new CasePerformanceReports(); }
Page* AppRouter::carrierPerformanceReportPage() { return new CarrierPerformanceReports(); }

QCoro::Task<std::optional<Users>> AppRouter::chooseCarrier(QWidget* from, Users selected) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return std::nullopt;
  // The present selection moves into the page here; the future is what remains to learn what was
  // picked.
  PageFuture picked = nav->push(new ChooseCarrier(std::move(selected)));
  const std::optional<QVariant> v = co_await picked;
  if (!v || !v->canConvert<Users>()) co_return std::nullopt;
  co_return v->value<Users>();
}
Page* AppRouter::balanceReportPage() { return new BalanceReport(); }
Page* AppRouter::settingsPage() { return new Settings(); }
Page* AppRouter::accountSettingsPage() { return new UserProfile(); }
Page* AppRouter::usersPage() { return new screens::User(); }
Page* AppRouter::productsPage() { return new ProductsPage(); }
Page* AppRouter::takeAccountPage() { return new MyTakePaymentTransaction(); }
Page* AppRouter::expenseApprovalPage() { return new CaseTransactionList(); }

// The task ends when the confirmation page closes. A caller that depends on what was decided there
// has to load the transaction again.
QCoro::Task<> AppRouter::openCaseTransactionConfirmation(QWidget* from, CaseTransaction transaction) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return;
  Page* page = new CaseTransactionRequestConfirmation(std::move(transaction));
  co_await nav->push(page);  // its answer is not used
}
Page* AppRouter::periodsPage() { return new pages::Periods(); }
Page* AppRouter::sequenceMaticPage() { return new SequenceMatic(); }
Page* AppRouter::kitchenDisplayPage() { return new KitchenDisplay(); }
// Builds the same screen as openOrderPage but leaves pushing it, and reading its result, to the
// caller.
Page* AppRouter::orderPage(TableInfo info) { return new OrderState(std::move(info)); }

QCoro::Task<std::optional<Tables>> AppRouter::openNewTempTable(QWidget* from, std::int64_t parentTableID,
                                                               std::int64_t tableID) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return std::nullopt;
  std::optional<QVariant> v = co_await nav->push(new PopUp::NewTempTable(parentTableID, tableID));
  if (!v || !v->canConvert<Tables>()) co_return std::nullopt;
  co_return v->value<Tables>();
}

QCoro::Task<std::optional<int>> AppRouter::paymentOption(NewOrderActions::Screen screen, PaymentTypes entry,
                                                         std::vector<PaymentTypes>, double orderTotal) {
  // The unnamed list belongs to the overridden signature; the payment flow works from the chosen
  // entry and the order total.
  co_return co_await DirectPayment::PaymentOption(std::move(screen), std::move(entry), orderTotal);
}

QWidget* AppRouter::productPanel(NewOrderExpandedState* page, QWidget* parent) {
  // One panel per screen, refreshed on every redraw (its fields keep focus).
  auto* panel = parent->findChild<productpanel::ProductPanelView*>(QString(), Qt::FindDirectChildrenOnly);
  // The parent is the memory between redraws: the panel made on the first call is its direct
  // child, so later calls find it there. A caller that passes a new parent each time gets a new
  // panel, and typed input and focus are lost.
  if (panel) {
    panel->refresh();
    return panel;
  }
  // Being a child of `parent`, the panel is deleted along with it.
  return new productpanel::ProductPanelView(page, parent);
}

double AppRouter::panelSubAmount(NewOrderExpandedState* page) {
  if (page->newOrders.order.empty()) return 0.0;
  // The cast turns a negative index into a huge unsigned number, so the one comparison below
  // covers both ends. With two lines, index 1 passes, while 2 and -1 both give 0.0.
  const auto line = static_cast<std::size_t>(page->selectedLineIndex());
  if (line >= page->newOrders.order.size()) return 0.0;
  return productpanel::UpdateProductSubAmount(page->newOrders.order[line].product);
}

QStringList AppRouter::orderMenuChoices(bool openRestaurantSale) {
  return openRestaurantSale ? PosMenu::choices() : PosMenu::choicesCustomer();
}

void AppRouter::orderMenuChoice(OrderState& page, const QString& choice) {
  // Starts the chosen action and returns at once, so the action may still be running when the
  // caller goes on. The page is named as the owner of the spawned task.
  ui::spawn(&page, orderpage::choiceAction(&page, choice), "Order.choiceAction");
}

void AppRouter::moveQuickSaleToTable(OrderState& page) {
  ui::spawn(&page, orderpage::hizli_satisi_masaya_tasi(&page), "Order.moveQuickSaleToTable");
}

QCoro::Task<std::optional<DeliveryNoteParameter>> AppRouter::deliveryNote(QWidget* from, DeliveryNoteParameter parameter,
                                                                          double orderTotal) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return std::nullopt;
  // The page works on its own copy of the parameter. The caller's values change only if it takes
  // over the answer, and nullopt means they stand.
  std::optional<QVariant> v = co_await nav->push(new PopUp::DeliveryNote(std::move(parameter), orderTotal));
  if (!v || !v->canConvert<DeliveryNoteParameter>()) co_return std::nullopt;
  co_return v->value<DeliveryNoteParameter>();
}

// ---- customers and the package and take-away start --------------------------

QCoro::Task<> AppRouter::startPackageOrder(QWidget* from, Tables area) {
  PackageOrderStart::Hooks hooks;
  // The hooks are filled only when the caller is the POS page. From another widget the cast gives
  // null and the start runs with empty hooks.
  if (auto* pos = qobject_cast<PosState*>(from)) {
    // The package start can outlast the POS page, so the hooks hold a QPointer, which turns null
    // when the page is deleted, and test it before each use. A raw pointer would dangle there.
    QPointer<PosState> page(pos);
    hooks.openPinPad = [page]() -> QCoro::Task<> {
      if (page) co_await page->openPinPad();
    };
    hooks.getVendorOrders = [page] {
      if (page) page->getVendorOrders();
    };
  }
  PackageOrderStart start(from, std::move(area), std::move(hooks));
  // `start` lives in this coroutine's frame, so the wait keeps it alive until the flow ends.
  // Returning the flow's task directly would destroy `start` while the flow still uses it.
  co_await start.isPackageTakeWay();
}

// The row actions of a vendor order on the quick-sale list (the caller
// reloads its list after each).
namespace {
// Gives a vendor-order action the area selected on the POS page. The area is copied, so choosing
// another one while the action waits for the user does not change it. It stays unset when the
// caller is not the POS page or nothing is selected.
packageactions::Hooks vendorHooks(QWidget* from) {
  packageactions::Hooks hooks;
  if (auto* pos = qobject_cast<PosState*>(from))
    if (const Tables* area = pos->selectedArea()) hooks.area = *area;
  return hooks;
}
}  // namespace

QCoro::Task<> AppRouter::cancelVendorOrder(QWidget* from, ChecksVendor row) {
  co_await packageactions::cancelCarrierOrder(from, vendorHooks(from), std::move(row));
}
QCoro::Task<> AppRouter::vendorOrderStepBack(QWidget* from, ChecksVendor row) {
  co_await packageactions::returnStep1(from, vendorHooks(from), std::move(row));
}
QCoro::Task<> AppRouter::assignVendorOrderToBranch(QWidget* from, ChecksVendor row) {
  co_await packageactions::DirectToBranch(from, vendorHooks(from), std::move(row));
}
QCoro::Task<> AppRouter::changeCourier(QWidget* from, ChecksVendor row) {
  co_await packageactions::SelectCarrierUser(from, vendorHooks(from), std::move(row));
}
QCoro::Task<> AppRouter::courierPayment(QWidget* from, ChecksVendor row) {
  co_await packageactions::payment(from, vendorHooks(from), std::move(row), true);
}

QCoro::Task<Customers> AppRouter::customerSearch(QWidget* from, Customers query) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  // There is no optional here: a blank Customers stands both for "no navigator" and for "nothing
  // chosen", so callers must recognise the blank record.
  if (!nav) co_return Customers{};
  std::optional<QVariant> v = co_await nav->push(new CustomerSearch(std::move(query)));
  if (!v || !v->canConvert<Customers>()) co_return Customers{};
  co_return v->value<Customers>();
}

QCoro::Task<> AppRouter::editCustomer(QWidget* from, Customers customer) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return;
  co_await nav->push(new EditCustomer(std::move(customer)));  // the caller reloads its context itself
}

QCoro::Task<std::optional<CustomerAddress>> AppRouter::chooseAddress(QWidget* from, std::int64_t customerId,
                                                                     std::int64_t addressId, std::string tableName,
                                                                     std::vector<CustomerAddress> addresses) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return std::nullopt;
  std::optional<QVariant> v =
      co_await nav->push(new ChooseAddress(customerId, addressId, std::move(tableName), std::move(addresses)));
  // Leaving the page without choosing gives nullopt, not a blank address, so a caller can keep the
  // address it already had.
  if (!v || !v->canConvert<CustomerAddress>()) co_return std::nullopt;
  co_return v->value<CustomerAddress>();
}

// ---- incoming calls, caller-ID devices and the customer card -----------------

QCoro::Task<> AppRouter::openCallerList(QWidget* from) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) {
    // BaseScreen::callermessage sets this flag before it asks for the list. Left set with no list
    // open, it would reduce each later call to a snack bar. When the list does open, this method
    // leaves the flag alone.
    session().setIsCallerListOpen(false);  // nothing opened: the next call may open the list
    co_return;
  }
  co_await nav->push(new CallerList());  // its 0 is not used
}

Page* AppRouter::callerDevicesPage() { return new CallerDevices({}); }

Page* AppRouter::customerInfoPage(std::int64_t customerId) {
  GetCustomerParameter who;
  // The id is the one search field filled in; the others keep their defaults.
  who.id = customerId;
  return new CustomerInfo(who);
}

// ---- messages, support and contact ------------------------------------------

Page* AppRouter::notificationsPage() { return new NotificationsState(); }

Page* AppRouter::ticketPage() { return new TicketPageState({}); }

Page* AppRouter::contactPage() { return new ContactState(); }

QCoro::Task<> AppRouter::openMessageView(QWidget* from, Message message) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return;
  // The message is moved into the page, so it must be fully loaded before this call. The task ends
  // when the page closes.
  co_await nav->push(new MessageViewState(std::move(message)));
}
// ---- couriers and online orders ------------------------------------------------------------

QCoro::Task<> AppRouter::openNewPackageOrderDetail(QWidget* from, int remainingSeconds, VendorOrderDetail detail) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return;
  co_await nav->push(new NewPackageOrderDetail(remainingSeconds, std::move(detail)));  // its answer is not used
}

QCoro::Task<> AppRouter::openPackageDetail(QWidget* from, VendorOrderDetail detail) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return;
  co_await nav->push(new PackageServiceDetail(std::move(detail)));
}

Page* AppRouter::packageServicePage() { return new PackageService(); }
