// Every hop from one screen to another, and the few hooks a screen leaves to
// another part of the app (the weighing scale, the line actions of a sale),
// as one interface.
//
//   co_await Router::current().openOrderPage(this, info);
//
// Router::current() is the app's router (MyApp owns an AppRouter and sets it
// with setAppRouter; without a MyApp, as in screen tests, an AppRouter of the
// process answers). A test puts its own in front for a scope:
//
//   struct Recording : AppRouter {            // real pages for the rest
//     QCoro::Task<std::optional<bool>> openCashier(QWidget*, TableInfo info) override { ... }
//   } router;
//   Router::Scope scope(router);
//
// A screen that is built overrides its method in AppRouter (Pages/shell/AppRouter.h)
// and pushes its page there. A screen that is not built yet keeps the default
// below: the one "not available" answer, which shows the "ekran_mevcut_degil"
// dialog over the screen that asked and answers as if the screen had been
// left by its back arrow. Page factories answer nullptr for it, and the
// screen that asked shows the same dialog (Router::notAvailable). Hooks that
// add to a screen without a control of their own (scale input, panels, line
// actions) add nothing by default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include "Models/CaseTransaction/CaseTransaction.h"
#include "Models/Checks.h"
#include "Models/Customers.h"
#include "Models/DeliveryNoteParameter.h"
#include "Models/Message.h"
#include "Models/NewOrders.h"
#include "Models/Payment/PaymentTypes.h"
#include "Models/Products.h"
#include "Models/TableInfo.h"
#include "Models/Tables.h"
#include "Models/Users.h"
#include "Models/VendorOrderDetail.h"
#include "Pages/order/LineAction.h"
#include "Pages/orderentry/NewOrderActions.h"

class NewOrderExpandedState;
class NewOrderProductState;
class OrderState;
class Page;
class QWidget;

class Router {
 public:
  virtual ~Router() = default;

  // The router in use: the innermost Scope's, else the app's.
  static Router& current();
  // The app's router (MyApp's, while it exists); nullptr clears it.
  static void setAppRouter(Router* router);

  // Puts a router in front of the current one while it lives (scopes nest).
  class Scope {
   public:
    explicit Scope(Router& router);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Router* router_;
  };

  // The "not available" answer made visible: the "ekran_mevcut_degil" dialog
  // over `from` (nothing when `from` is gone).
  static QCoro::Task<> notAvailable(QWidget* from);
  // The same without waiting for the dialog (for controls with no task).
  static void showNotAvailable(QWidget* from);

  // ---- the order road ----------------------------------------------------

  // The page that takes the login page's place after a login.
  virtual Page* homePage() = 0;
  // Home tile "pos": pushes the POS page with the floor.
  virtual void openPos(QWidget* from) = 0;
  // The Order page of a table, quick sale or vendor order: the page's result
  // (true/false), nullopt when it was left by its back arrow.
  virtual QCoro::Task<std::optional<bool>> openOrderPage(QWidget* from, TableInfo info) = 0;
  // Order entry: the wide screen when `isActiveExpandedOrderScreen` is on,
  // else the compact one. `info` is the caller's order context, changed in
  // place; it must outlive the call. `orderItem` is the line to order again
  // (a blank one for a new order); `checkOrderItems` the check's lines for the
  // customer display (compact screen only). Answers the number the screen
  // closed with (0 when it was left without one).
  virtual QCoro::Task<int> openOrderEntry(QWidget* from, TableInfo& info, OrdersItem orderItem,
                                          std::vector<OrdersItem> checkOrderItems) = 0;
  // The product page of the compact order entry: works on copies and answers
  // the changed order, nullopt when it was left without confirming.
  virtual QCoro::Task<std::optional<NewOrders>> openProductPage(QWidget* from, NewOrders order, int lineIndex,
                                                                Products product, TableInfo info) = 0;
  // The table-grid picker: the chosen table, nullopt for its back arrow.
  virtual QCoro::Task<std::optional<Tables>> chooseTable(QWidget* from, std::int64_t currentTableId, bool onlyEmptyTables,
                                                         std::string title) = 0;
  // Opens a web page in the user's browser (the courier map).
  virtual void openBrowser(const std::string& url) = 0;

  // ---- the cashier and the base screen's pop-ups ---------------------------

  // The cashier page (`MyCashierPage`) with the cashier context: the page's
  // bool, nullopt when it was left by its back arrow.
  virtual QCoro::Task<std::optional<bool>> openCashier(QWidget* from, TableInfo info);
  // The payment terminal's end of day with or without printing: true when the
  // terminal answered. `demandingUserGuid`: the user who asked for it (a
  // failure goes to that user; "" for this terminal's own).
  virtual QCoro::Task<bool> performBatchEod(QWidget* from, bool print, std::string demandingUserGuid = {});
  // The incoming-call list, full-screen.
  virtual QCoro::Task<> openCallerList(QWidget* from);
  // The pop-up that accepts or rejects a new platform order.
  virtual QCoro::Task<> openNewPackageOrderDetail(QWidget* from, int remainingSeconds, VendorOrderDetail detail);
  // One message of the back office, full-screen.
  virtual QCoro::Task<> openMessageView(QWidget* from, Message message);
  // One till transaction for approval, full-screen.
  virtual QCoro::Task<> openCaseTransactionConfirmation(QWidget* from, CaseTransaction transaction);

  // ---- pages behind the Home tiles (nullptr: not available) ----------------

  virtual Page* fireUpPage();          // "mars": no user, no table, an empty list
  virtual Page* notificationsPage();   // "bildirimler": the messages, an empty answer
  virtual Page* packageServicePage();  // "paket_servis"
  virtual Page* reportsPage();         // "raporlar": the reports menu
  virtual Page* caseMenuPage();        // "kasa": the till menu
  virtual Page* takeAccountPage();     // till menu "hesap_alma": another user's till
  virtual Page* expenseApprovalPage(); // till menu "gider_onay": pending expenses
  virtual Page* periodsPage();         // "gunislemleri": the business days
  virtual Page* sequenceMaticPage();   // "sira_matik": the order-ready board
  virtual Page* kitchenDisplayPage();  // "mutfak_ekrani"
  virtual Page* settingsPage();        // "ayarlar"
  virtual Page* accountSettingsPage(); // settings "hesap_ayarlari": the account settings
  virtual Page* usersPage();           // settings "kullancilar": the users, an empty list
  virtual Page* productsPage();        // settings "urunler": the products
  virtual Page* ticketPage();          // "destek_talebi": an empty list
  virtual Page* contactPage();         // "iletisim"
  virtual Page* cashRegisterPage();    // the settings menu's cash registers
  virtual Page* caseReportPage();      // till menu "kasa_raporu": the till report
  virtual Page* orderStatusReportPage();  // reports menu "urun_durum_raporu"
  virtual Page* salesReportsPage();       // reports menu "satis_raporlari"
  virtual Page* orderDensityReportPage();      // reports menu "yogunluk_raporu"
  virtual Page* casePerformanceReportPage();   // reports menu "kasa_performans_raporu"
  virtual Page* carrierPerformanceReportPage();  // reports menu "kurye_performans_raporu"
  // The courier picker over the session's couriers: the chosen courier; its
  // back arrow answers `selected` as given.
  virtual QCoro::Task<std::optional<Users>> chooseCarrier(QWidget* from, Users selected);
  virtual Page* balanceReportPage();   // reports "cari_raporu": the customer balance report
  virtual Page* callerDevicesPage();   // settings "caller_id_ayarlari": the caller-ID devices
  virtual Page* scaleDevicePage();     // settings "terazi_ayarlari": the scale devices
  // The read-only card of a customer (the till's and the reports' rows).
  virtual Page* customerInfoPage(std::int64_t customerId);

  // The Order page of a sale by its context, for screens that push it
  // themselves (the till movements' sale rows).
  virtual Page* orderPage(TableInfo info);

  // ---- the POS page --------------------------------------------------------

  // The temporary-table pop-up for an area and a table id (0 for a new one):
  // the new table, nullopt when it was closed without one.
  virtual QCoro::Task<std::optional<Tables>> openNewTempTable(QWidget* from, std::int64_t parentTableID,
                                                                      std::int64_t tableID);
  // The package or take-away start of a delivery area (asks the package
  // type); completes when the started order's pages are closed.
  virtual QCoro::Task<> startPackageOrder(QWidget* from, Tables area);
  // Row actions of a vendor order (delivery flows); each completes when its
  // flow ends.
  virtual QCoro::Task<> cancelVendorOrder(QWidget* from, ChecksVendor row);
  virtual QCoro::Task<> vendorOrderStepBack(QWidget* from, ChecksVendor row);
  virtual QCoro::Task<> assignVendorOrderToBranch(QWidget* from, ChecksVendor row);
  virtual QCoro::Task<> changeCourier(QWidget* from, ChecksVendor row);
  virtual QCoro::Task<> courierPayment(QWidget* from, ChecksVendor row);

  // ---- the Order page ------------------------------------------------------

  // The entries of the title bar's action menu (the full list for an open
  // table-service sale, the customer list otherwise); none hides the menu.
  virtual QStringList orderMenuChoices(bool openRestaurantSale);
  // What a chosen menu entry does.
  virtual void orderMenuChoice(OrderState& page, const QString& choice);
  // The bottom bar's "masaya_tasi" on a quick sale.
  virtual void moveQuickSaleToTable(OrderState& page);
  // The package detail of a vendor order, full-screen ("paket_detaylari").
  virtual QCoro::Task<> openPackageDetail(QWidget* from, VendorOrderDetail detail);
  // The customer editor with a loaded customer (mode Edit), full-screen;
  // completes when it closes.
  virtual QCoro::Task<> editCustomer(QWidget* from, Customers customer);
  // The read-only customer card (customerInfoPage), full-screen; completes
  // when it closes.
  virtual QCoro::Task<> openCustomerInfo(QWidget* from, GetCustomerParameter parameter);

  // ---- order entry ---------------------------------------------------------

  // The customer search in selection mode (`query` carries the mode, the
  // vendor type and whether to ask for an address): the chosen customer, id 0
  // when it was left without a choice.
  virtual QCoro::Task<Customers> customerSearch(QWidget* from, Customers query);
  // The address picker of a customer: the chosen address, nullopt for none.
  virtual QCoro::Task<std::optional<CustomerAddress>> chooseAddress(QWidget* from, std::int64_t customerId,
                                                                    std::int64_t addressId, std::string tableName,
                                                                    std::vector<CustomerAddress> addresses);
  // The price-list chooser: the chosen price tag id, nullopt for none.
  virtual QCoro::Task<std::optional<int>> changePriceList(QWidget* from);
  // The delivery-note pop-up of take-away and package orders: the edited
  // parameter, nullopt when it was closed.
  virtual QCoro::Task<std::optional<DeliveryNoteParameter>> deliveryNote(QWidget* from,
                                                                         DeliveryNoteParameter parameter,
                                                                         double orderTotal);
  // The direct payment of a quick sale: a payment-type item of the bottom bar
  // tapped on an order with lines (`entry` the tapped type, `offered` every
  // type the bar offers). The number the screen closes with, nullopt while it
  // stays.
  virtual QCoro::Task<std::optional<int>> paymentOption(NewOrderActions::Screen screen, PaymentTypes entry,
                                                        std::vector<PaymentTypes> offered, double orderTotal);

  // ---- hooks of the wide order-entry screen (the product panel, the scale) --

  // The product panel for the page's selected product, built into `parent`
  // on every redraw (edits change the line in place, then `page->redraw()`).
  virtual QWidget* productPanel(NewOrderExpandedState* page, QWidget* parent);
  // The amount the panel adds to the selected line's amount in the header.
  virtual double panelSubAmount(NewOrderExpandedState* page);
  // The tare buttons for a product sold by weight (nullptr: none).
  virtual QWidget* tareButtons(NewOrderExpandedState* page, QWidget* parent);
  // The scale input: started when the panel shows a product sold by weight,
  // stopped when the panel's line changes or the screen closes.
  virtual void startScale(NewOrderExpandedState* page);
  virtual void stopScale(NewOrderExpandedState* page);

  // ---- hooks of the product page (the scale) -------------------------------
  //
  // The scale writes the net weight into the page's working product and
  // recalculates through the page (page->setWeighedQuantity(kg)).

  // Chooses the scale and connects it; called once, after the first frame.
  virtual void startScaleConnection(NewOrderProductState* page);
  // Ends the scale input; the page waits for it before it closes.
  virtual QCoro::Task<> closeScale(NewOrderProductState* page);
  // The clean-up when the page goes away; must not wait.
  virtual void disposeScale(NewOrderProductState* page);
  // The tare actions of the app bar for a product sold by weight.
  virtual std::vector<QWidget*> tareActions(NewOrderProductState* page);

  // The scale picker of both pages over `from`: the tapped scale, nullopt for
  // its back arrow.
  virtual QCoro::Task<std::optional<Scale>> chooseScale(QWidget* from, std::vector<Scale> scales);
};
