/*
 * Chooses the router in force and gives the base answers for the screens it can be asked to open.
 * Router::current() takes the innermost live Scope, then the router set by setAppRouter, then
 * AppRouter's process-wide one. Most of the opening tasks here show the "not available" dialog and
 * then return a neutral value, whereas the page factories return null and the scale hooks largely
 * do nothing, both without a message. openCustomerInfo has a real path: it pushes the page that
 * customerInfoPage supplies and falls back to the dialog when there is none.
 */
#include "Pages/shell/Router.h"

#include <vector>

#include <QPointer>
#include <QWidget>

#include "Pages/shell/AppRouter.h"
#include "Pages/order/Order.h"
#include "ui/Navigator.h"
#include "ui/Page.h"
#include "ui/Dialogs.h"
#include "localization/AppLocalizations.h"
#include "main.h"

namespace {
// The installed routers, innermost last. A scope removes its own entry, so
// scopes that end out of order leave the others in place.
std::vector<Router*>& installed() {
  // Built on first use, so a Scope created during static initialisation still finds a constructed
  // list.
  static std::vector<Router*> routers;
  return routers;
}
}  // namespace

namespace {
// Not owned: whoever sets it keeps the router alive for as long as it is set.
Router* g_app = nullptr;
}  // namespace

// The answer can change whenever a Scope begins or ends, so ask again rather than keep the
// reference. With scopes A then B, B answers; if A ends first, B still does.
Router& Router::current() {
  if (!installed().empty()) return *installed().back();
  return g_app ? *g_app : AppRouter::processRouter();
}

// Null is allowed and brings back the process-wide router as the fallback.
void Router::setAppRouter(Router* router) { g_app = router; }

Router::Scope::Scope(Router& router) : router_(&router) { installed().push_back(router_); }
Router::Scope::~Scope() {
  std::vector<Router*>& v = installed();
  // Searches from the back, so a router installed twice loses its latest entry first: [A, B, A]
  // becomes [A, B] when a scope of A ends. On an empty list the loop does not run.
  for (auto it = v.end(); it != v.begin();) {
    --it;
    if (*it == router_) {
      v.erase(it);
      // The erase invalidates `it`, and one scope owns one entry, so the search has to stop here.
      break;
    }
  }
}

QCoro::Task<> Router::notAvailable(QWidget* from) {
  QPointer<QWidget> context(from);
  // A null widget shows no dialog and is no error; the calling task goes straight on to its
  // fallback answer.
  if (!context) co_return;
  co_await Dialogs::messageDialog(AppLocalizations::of("ekran_mevcut_degil"), DialogIcon::Info, context.data());
}

// For callers that are not coroutines and so cannot await the dialog; the task is handed to
// app::runReported under a name.
void Router::showNotAvailable(QWidget* from) { app::runReported(notAvailable(from), "Router.notAvailable"); }

// ---- targets that are not built: the "not available" answer ------------------

QCoro::Task<std::optional<bool>> Router::openCashier(QWidget* from, TableInfo) {
  co_await notAvailable(from);
  // Empty means no answer was given, which a caller can tell apart from false.
  co_return std::nullopt;
}
QCoro::Task<bool> Router::performBatchEod(QWidget* from, bool, std::string) {
  co_await notAvailable(from);
  // A plain bool has no empty state, so "not available" and "not done" look the same to the
  // caller.
  co_return false;
}
QCoro::Task<> Router::openCallerList(QWidget* from) { co_await notAvailable(from); }
QCoro::Task<> Router::openNewPackageOrderDetail(QWidget* from, int, VendorOrderDetail) {
  co_await notAvailable(from);
}
QCoro::Task<> Router::openMessageView(QWidget* from, Message) { co_await notAvailable(from); }
QCoro::Task<> Router::openCaseTransactionConfirmation(QWidget* from, CaseTransaction) {
  co_await notAvailable(from);
}

QCoro::Task<std::optional<Users>> Router::chooseCarrier(QWidget* from, Users selected) {
  co_await notAvailable(from);
  // `selected` is a by-value parameter and lives in the coroutine frame, so it is still valid
  // after the dialog closes.
  co_return selected;  // as the picker's back arrow answers
}

// A null page means the screen is not offered. These factories show nothing themselves, so the
// caller has to test the result before pushing it and give the message, as openCustomerInfo does.
Page* Router::caseReportPage() { return nullptr; }
Page* Router::orderStatusReportPage() { return nullptr; }
Page* Router::salesReportsPage() { return nullptr; }
Page* Router::orderDensityReportPage() { return nullptr; }
Page* Router::casePerformanceReportPage() { return nullptr; }
Page* Router::carrierPerformanceReportPage() { return nullptr; }
Page* Router::fireUpPage() { return nullptr; }
Page* Router::callerDevicesPage() { return nullptr; }
Page* Router::scaleDevicePage() { return nullptr; }
Page* Router::customerInfoPage(std::int64_t) { return nullptr; }
Page* Router::notificationsPage() { return nullptr; }
Page* Router::packageServicePage() { return nullptr; }
Page* Router::reportsPage() { return nullptr; }
Page* Router::balanceReportPage() { return nullptr; }
Page* Router::caseMenuPage() { return nullptr; }
Page* Router::takeAccountPage() { return nullptr; }
Page* Router::expenseApprovalPage() { return nullptr; }
Page* Router::periodsPage() { return nullptr; }
Page* Router::sequenceMaticPage() { return nullptr; }
Page* Router::kitchenDisplayPage() { return nullptr; }
Page* Router::settingsPage() { return nullptr; }
Page* Router::accountSettingsPage() { return nullptr; }
Page* Router::usersPage() { return nullptr; }
Page* Router::productsPage() { return nullptr; }
Page* Router::ticketPage() { return nullptr; }
Page* Router::contactPage() { return nullptr; }
Page* Router::cashRegisterPage() { return nullptr; }
Page* Router::orderPage(TableInfo) { return nullptr; }

QCoro::Task<std::optional<Tables>> Router::openNewTempTable(QWidget* from, std::int64_t, std::int64_t) {
  co_await notAvailable(from);
  co_return std::nullopt;
}
QCoro::Task<> Router::startPackageOrder(QWidget* from, Tables) { co_await notAvailable(from); }
QCoro::Task<> Router::cancelVendorOrder(QWidget* from, ChecksVendor) { co_await notAvailable(from); }
QCoro::Task<> Router::vendorOrderStepBack(QWidget* from, ChecksVendor) { co_await notAvailable(from); }
QCoro::Task<> Router::assignVendorOrderToBranch(QWidget* from, ChecksVendor) { co_await notAvailable(from); }
QCoro::Task<> Router::changeCourier(QWidget* from, ChecksVendor) { co_await notAvailable(from); }
QCoro::Task<> Router::courierPayment(QWidget* from, ChecksVendor) { co_await notAvailable(from); }

QStringList Router::orderMenuChoices(bool) { return {}; }
void Router::orderMenuChoice(OrderState& page, const QString&) {
  // The page is a reference, so the widget passed on is never null and the dialog has a parent.
  showNotAvailable(&page);
}
void Router::moveQuickSaleToTable(OrderState& page) { showNotAvailable(&page); }
QCoro::Task<> Router::openPackageDetail(QWidget* from, VendorOrderDetail) { co_await notAvailable(from); }
QCoro::Task<> Router::editCustomer(QWidget* from, Customers) { co_await notAvailable(from); }
QCoro::Task<> Router::openCustomerInfo(QWidget* from, GetCustomerParameter parameter) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  // The page is requested only once there is a navigator to take it, so none is created and left
  // without an owner. A null `nav` also makes `card` null, which is why the single test below is
  // enough before `nav` is used.
  Page* card = nav ? customerInfoPage(parameter.id) : nullptr;
  if (!card) {
    co_await notAvailable(from);
    co_return;
  }
  co_await nav->push(card);
}

QCoro::Task<Customers> Router::customerSearch(QWidget* from, Customers) {
  co_await notAvailable(from);
  // A default-constructed customer, not the one passed in; chooseCarrier, by contrast, hands its
  // argument back.
  co_return Customers();
}
QCoro::Task<std::optional<CustomerAddress>> Router::chooseAddress(QWidget* from, std::int64_t, std::int64_t,
                                                                  std::string, std::vector<CustomerAddress>) {
  co_await notAvailable(from);
  co_return std::nullopt;
}
QCoro::Task<std::optional<int>> Router::changePriceList(QWidget* from) {
  co_await notAvailable(from);
  co_return std::nullopt;
}
QCoro::Task<std::optional<DeliveryNoteParameter>> Router::deliveryNote(QWidget* from, DeliveryNoteParameter,
                                                                       double) {
  co_await notAvailable(from);
  // The note passed in is not echoed, so the caller keeps its own copy if it needs the old values.
  co_return std::nullopt;
}
QCoro::Task<std::optional<int>> Router::paymentOption(NewOrderActions::Screen screen, PaymentTypes,
                                                      std::vector<PaymentTypes>, double) {
  // The dialog's parent comes from the screen description, as this call has no `from` widget.
  co_await notAvailable(screen.page);
  co_return std::nullopt;
}

QWidget* Router::productPanel(NewOrderExpandedState*, QWidget*) { return nullptr; }
// Zero leaves a total unchanged when it is added in.
double Router::panelSubAmount(NewOrderExpandedState*) { return 0.0; }
QWidget* Router::tareButtons(NewOrderExpandedState*, QWidget*) { return nullptr; }
void Router::startScale(NewOrderExpandedState*) {}
void Router::stopScale(NewOrderExpandedState*) {}

void Router::startScaleConnection(NewOrderProductState*) {}
// The co_return is what makes this a coroutine; without it the function would have no task to
// return. It finishes at once and shows no message, so awaiting it during a close does not hold
// anything up.
QCoro::Task<> Router::closeScale(NewOrderProductState*) { co_return; }
void Router::disposeScale(NewOrderProductState*) {}
std::vector<QWidget*> Router::tareActions(NewOrderProductState*) { return {}; }
// Unlike the other scale hooks, this one is a question to the user, so it does show the dialog.
QCoro::Task<std::optional<Scale>> Router::chooseScale(QWidget* from, std::vector<Scale>) {
  co_await notAvailable(from);
  co_return std::nullopt;
}
