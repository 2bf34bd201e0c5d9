// The app's router: the screens that are built, pushed directly. A screen
// that gets built adds its override here (and its page in AppRouter.cpp);
// everything else keeps Router's "not available" answer.
#pragma once

#include "Pages/shell/Router.h"

// Methods that return Page* build a page and leave it to the caller to push; those that return a
// task open something themselves and finish when it ends. Arguments of the task methods are taken
// by value, since a coroutine may resume after the caller's own objects are gone. The exception is
// the TableInfo of openOrderEntry, which the screen changes in place.
class AppRouter : public Router {
 public:
  // The router of the process, for screens shown without a MyApp (tests).
  static AppRouter& processRouter();

  Page* homePage() override;
  void openPos(QWidget* from) override;
  QCoro::Task<std::optional<bool>> openOrderPage(QWidget* from, TableInfo info) override;
  // `info` must stay alive until the returned task finishes, not just until this call returns,
  // because the open screen keeps its address.
  QCoro::Task<int> openOrderEntry(QWidget* from, TableInfo& info, OrdersItem orderItem,
                                  std::vector<OrdersItem> checkOrderItems) override;
  QCoro::Task<std::optional<NewOrders>> openProductPage(QWidget* from, NewOrders order, int lineIndex,
                                                        Products product, TableInfo info) override;
  // Answers nullopt when no table was picked, so the caller can stay on its current one.
  QCoro::Task<std::optional<Tables>> chooseTable(QWidget* from, std::int64_t currentTableId, bool onlyEmptyTables,
                                                 std::string title) override;
  void openBrowser(const std::string& url) override;

  QCoro::Task<std::optional<bool>> openCashier(QWidget* from, TableInfo info) override;
  // Default arguments follow the static type: a call through Router uses the default declared
  // there, not this one. Keep the two the same.
  QCoro::Task<bool> performBatchEod(QWidget* from, bool print, std::string demandingUserGuid = {}) override;
  Page* cashRegisterPage() override;
  // Also clears the session's caller-list flag when there is no navigator to open the list on.
  QCoro::Task<> openCallerList(QWidget* from) override;
  Page* callerDevicesPage() override;
  Page* scaleDevicePage() override;
  // The weighing scale of the order-entry screens (AppRouterScale.cpp).
  QWidget* tareButtons(NewOrderExpandedState* page, QWidget* parent) override;
  // Pairs with stopScale. Starting asks the screen for its scale input, while stopping only looks
  // for one that already exists.
  void startScale(NewOrderExpandedState* page) override;
  void stopScale(NewOrderExpandedState* page) override;
  void startScaleConnection(NewOrderProductState* page) override;
  // The awaitable twin of disposeScale: both close the page's scale input if there is one. It has
  // nothing to wait for itself, so its task is finished on return.
  QCoro::Task<> closeScale(NewOrderProductState* page) override;
  void disposeScale(NewOrderProductState* page) override;
  // Returns loose buttons for the caller to lay out, whereas tareButtons returns one row that
  // already holds them.
  std::vector<QWidget*> tareActions(NewOrderProductState* page) override;
  QCoro::Task<std::optional<Scale>> chooseScale(QWidget* from, std::vector<Scale> scales) override;
  // Needs just the customer's id; no loaded record has to be passed.
  Page* customerInfoPage(std::int64_t customerId) override;
  Page* fireUpPage() override;
  Page* reportsPage() override;
  Page* caseReportPage() override;
  Page* orderStatusReportPage() override;
  Page* salesReportsPage() override;
  Page* orderDensityReportPage() override;
  Page* casePerformanceReportPage() override;
  Page* carrierPerformanceReportPage() override;
  QCoro::Task<std::optional<Users>> chooseCarrier(QWidget* from, Users selected) override;
  Page* balanceReportPage() override;
  Page* settingsPage() override;
  Page* accountSettingsPage() override;
  Page* usersPage() override;
  Page* productsPage() override;
  Page* caseMenuPage() override;
  // Answers the number the page closed with, or nullopt if it gave none. 0 counts as an answer.
  QCoro::Task<std::optional<int>> changePriceList(QWidget* from) override;
  Page* takeAccountPage() override;
  Page* expenseApprovalPage() override;
  QCoro::Task<> openCaseTransactionConfirmation(QWidget* from, CaseTransaction transaction) override;
  Page* periodsPage() override;
  Page* sequenceMaticPage() override;
  Page* kitchenDisplayPage() override;
  Page* orderPage(TableInfo info) override;
  Page* notificationsPage() override;
  Page* ticketPage() override;
  Page* contactPage() override;
  QCoro::Task<> openMessageView(QWidget* from, Message message) override;
  QCoro::Task<std::optional<Tables>> openNewTempTable(QWidget* from, std::int64_t parentTableID,
                                                      std::int64_t tableID) override;
  QCoro::Task<std::optional<int>> paymentOption(NewOrderActions::Screen screen, PaymentTypes entry,
                                                std::vector<PaymentTypes> offered, double orderTotal) override;
  // Meant to be called on each redraw with the same parent: it refreshes the panel found there and
  // builds one only the first time.
  QWidget* productPanel(NewOrderExpandedState* page, QWidget* parent) override;
  // Gives 0.0 when the order has no lines or the selected index is outside them.
  double panelSubAmount(NewOrderExpandedState* page) override;

  QStringList orderMenuChoices(bool openRestaurantSale) override;
  // Returns before the chosen action has finished, as moveQuickSaleToTable does; neither reports
  // an outcome.
  void orderMenuChoice(OrderState& page, const QString& choice) override;
  void moveQuickSaleToTable(OrderState& page) override;
  QCoro::Task<std::optional<DeliveryNoteParameter>> deliveryNote(QWidget* from, DeliveryNoteParameter parameter,
                                                                 double orderTotal) override;
  QCoro::Task<> startPackageOrder(QWidget* from, Tables area) override;
  QCoro::Task<> cancelVendorOrder(QWidget* from, ChecksVendor row) override;
  QCoro::Task<> vendorOrderStepBack(QWidget* from, ChecksVendor row) override;
  QCoro::Task<> assignVendorOrderToBranch(QWidget* from, ChecksVendor row) override;
  QCoro::Task<> changeCourier(QWidget* from, ChecksVendor row) override;
  QCoro::Task<> courierPayment(QWidget* from, ChecksVendor row) override;
  // Answers a blank customer, not an empty optional, when nothing was chosen.
  QCoro::Task<Customers> customerSearch(QWidget* from, Customers query) override;
  QCoro::Task<> editCustomer(QWidget* from, Customers customer) override;
  QCoro::Task<std::optional<CustomerAddress>> chooseAddress(QWidget* from, std::int64_t customerId,
                                                            std::int64_t addressId, std::string tableName,
                                                            std::vector<CustomerAddress> addresses) override;

  // Couriers and online orders.
  QCoro::Task<> openNewPackageOrderDetail(QWidget* from, int remainingSeconds, VendorOrderDetail detail) override;
  QCoro::Task<> openPackageDetail(QWidget* from, VendorOrderDetail detail) override;
  Page* packageServicePage() override;
};
