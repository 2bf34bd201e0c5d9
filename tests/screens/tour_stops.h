// The stops of the screens command: each picture and the taps that reach it
// from the demo administrator's Home page (NavigationTour.h walks them).
#pragma once

#include <map>

#include "NavigationTour.h"

namespace navtour {

namespace detail {
// A road of taps on named buttons ending on a page of class `cls`.
inline std::function<bool(Walker&)> taps(QStringList names, QString cls) {
  // The list and the class name are captured by value because the returned function runs long
  // after taps() has ended; captured by reference, both would refer to parameters that no longer
  // exist. QStringList and QString share their data implicitly, so these copies, and the further
  // ones made when a Stop is copied, cost little. The Walker is not captured: it arrives as an
  // argument at the moment of the call, so building the table needs no walker and opens no page,
  // and one road can be run again, or with another walker, without being rebuilt.
  return [names, cls](Walker& w) {
    // The taps run strictly in list order and the first one that fails ends the road with false,
    // so later names are not tried on a page they don't belong to. For "stocktaking" the names are
    // homeTile_raporlar, tile_stok, tile_sayim_raporu: if tile_stok fails, tile_sayim_raporu is
    // not tapped and the page class is not asked for either. No class is checked between two taps
    // here; a route that has to name a page on the way is written with road() instead. The
    // captured list is const inside this lambda, so the loop reads it without detaching a copy.
    for (const QString& n : names)
      if (!w.tap(n)) return false;
    // Successful taps alone don't make the stop succeed: the answer is whatever until() says about
    // the class. With an empty list the loop does nothing and this line is the whole road, which
    // is what the "home" entry writes out by hand. Only the last page is checked, so for
    // "sales-reports" the class given is SalesReportsState and not the ReportsState passed on the
    // way. The class is compared as text, so renaming a page class means changing the string here
    // too; the compiler won't notice a stale one.
    return w.until(cls);
  };
}
}  // namespace detail

// A road of steps (Walker::walk) ending on a page of class `cls`.
inline std::function<bool(Walker&)> road(QStringList steps, QString cls) {
  // The steps go to walk() as one list, whereas taps() hands each string to tap() as a button
  // name. So a list with entries such as "@OrderState", "back" or "customerSearchField=a" belongs
  // here. The && keeps the order: until() is asked only after walk() has returned true. The result
  // of walk() matters by itself, because the class can't always tell stops apart:
  // "quick-sale-list" and "package-list" both end on PosState, the class that "floor" reaches with
  // homeTile_pos alone, so until() can't show whether their last step worked. Both captures are
  // copies, for the same reason as in taps().
  return [steps, cls](Walker& w) { return w.walk(steps) && w.until(cls); };
}

// The page classes the tour does not reach yet, each with the reason.
inline std::map<QString, QString> notReachedYet() {
  // Empty means that no page class is excused at present. An entry has the page class as its key
  // and the reason as its value, for example {QStringLiteral("SomeState"), QStringLiteral("why no
  // road leads there")}. A class can stand here only once: std::map keeps a single value per key,
  // so a second entry for the same class is dropped without a compile error. Iteration follows the
  // order of the keys, not the order in which entries are written. When a stop for a listed class
  // is added to stops(), its entry here has lost its reason and should go.
  return {};
}

// Builds the whole table anew on each call and returns it by value, so a caller may reorder or
// filter its copy without touching another's. The vector keeps the order written here, and that
// order counts: "remembered-users" switches a setting and logs out, so it has to stay behind the
// stops that rely on the same login. Stop must be copyable, since a braced list copies its
// elements into the vector. The function is inline, like the others here, because the header may
// be included by several source files, which would otherwise each define it.
inline std::vector<Stop> stops() {
  using detail::taps;
  // Stop is filled by position: picture name, road, then up to three optional strings. To give a
  // later one the earlier ones must be written too, which is why "hand-over-codes" passes
  // QString() as its fourth value to reach the fifth. Roads don't build on each other: "order-pax"
  // repeats the four steps of "order" and adds "@OrderState" and a menu step. Renaming a shared
  // button such as table_103 therefore means changing each road that names it. Only
  // "payment-correction-type", which carries its payment through to the end, uses table_105; keep
  // that table out of other roads.
  return {
      {QStringLiteral("home"), [](Walker& w) { return w.until(QStringLiteral("HomeState")); }},
      {QStringLiteral("floor"), taps({QStringLiteral("homeTile_pos")}, QStringLiteral("PosState"))},
      {QStringLiteral("fire-up"), taps({QStringLiteral("homeTile_mars")}, QStringLiteral("FireUpState"))},
      {QStringLiteral("notifications"),
       taps({QStringLiteral("homeTile_bildirimler")}, QStringLiteral("NotificationsState"))},
      {QStringLiteral("packages"), taps({QStringLiteral("homeTile_paket_servis")}, QStringLiteral("PackageServiceState"))},
      {QStringLiteral("reports-menu"), taps({QStringLiteral("homeTile_raporlar")}, QStringLiteral("ReportsState"))},
      {QStringLiteral("sales-reports"),
       taps({QStringLiteral("homeTile_raporlar"), QStringLiteral("tile_satis_raporlari")},
            QStringLiteral("SalesReportsState"))},
      {QStringLiteral("product-status-report"),
       taps({QStringLiteral("homeTile_raporlar"), QStringLiteral("tile_urun_durum_raporu")},
            QStringLiteral("order_status_reportState"))},
      {QStringLiteral("density-report"),
       taps({QStringLiteral("homeTile_raporlar"), QStringLiteral("tile_yogunluk_raporu")},
            QStringLiteral("OrderDensityReportByHoursState"))},
      {QStringLiteral("till-performance-report"),
       taps({QStringLiteral("homeTile_raporlar"), QStringLiteral("tile_kasa_performans_raporu")},
            QStringLiteral("CasePerformanceReportsState"))},
      {QStringLiteral("courier-performance-report"),
       taps({QStringLiteral("homeTile_raporlar"), QStringLiteral("tile_kurye_performans_raporu")},
            QStringLiteral("CarrierPerformanceReportsState"))},
      {QStringLiteral("stock-menu"),
       taps({QStringLiteral("homeTile_raporlar"), QStringLiteral("tile_stok")}, QStringLiteral("InventoryState"))},
      {QStringLiteral("stocktaking"),
       taps({QStringLiteral("homeTile_raporlar"), QStringLiteral("tile_stok"), QStringLiteral("tile_sayim_raporu")},
            QStringLiteral("StocktakingState"))},
      {QStringLiteral("warehouse-demand"),
       taps({QStringLiteral("homeTile_raporlar"), QStringLiteral("tile_stok"), QStringLiteral("tile_depo_urun_talebi")},
            QStringLiteral("WarehouseProductDemandState"))},
      {QStringLiteral("customers"),
       taps({QStringLiteral("homeTile_raporlar"), QStringLiteral("tile_musteriler")},
            QStringLiteral("CustomerSearchState"))},
      {QStringLiteral("balance-report"),
       taps({QStringLiteral("homeTile_raporlar"), QStringLiteral("tile_cari_raporu")},
            QStringLiteral("BalanceReportState"))},
      {QStringLiteral("till-menu"), taps({QStringLiteral("homeTile_kasa")}, QStringLiteral("CashierMenuState"))},
      {QStringLiteral("till-movements"),
       taps({QStringLiteral("homeTile_kasa"), QStringLiteral("caseCard_kasa_hareketleri")},
            QStringLiteral("MyCaseTransactionState"))},
      {QStringLiteral("till-report"),
       taps({QStringLiteral("homeTile_kasa"), QStringLiteral("caseCard_kasa_raporu")}, QStringLiteral("CaseReportState"))},
      {QStringLiteral("take-account"),
       taps({QStringLiteral("homeTile_kasa"), QStringLiteral("caseCard_hesap_alma")},
            QStringLiteral("TakePaymentTransactionState"))},
      {QStringLiteral("expense-approval"),
       taps({QStringLiteral("homeTile_kasa"), QStringLiteral("caseCard_gider_onay")},
            QStringLiteral("CaseTransactionListState"))},
      {QStringLiteral("payment-correction"),
       taps({QStringLiteral("homeTile_kasa"), QStringLiteral("caseCard_tahsilat_duzeltme")},
            QStringLiteral("ChangePaymentType"))},
      {QStringLiteral("business-day"), taps({QStringLiteral("homeTile_gunislemleri")}, QStringLiteral("PeriodsState"))},
      {QStringLiteral("settings"), taps({QStringLiteral("homeTile_ayarlar")}, QStringLiteral("SettingsState"))},
      {QStringLiteral("account-settings"),
       taps({QStringLiteral("homeTile_ayarlar"), QStringLiteral("tile_hesap_ayarlari")},
            QStringLiteral("UserProfileState"))},
      {QStringLiteral("printer-finder"),
       taps({QStringLiteral("homeTile_ayarlar"), QStringLiteral("tile_yazici_bul")}, QStringLiteral("PrinterScanner"))},
      {QStringLiteral("cash-register"),
       taps({QStringLiteral("homeTile_ayarlar"), QStringLiteral("tile_yazar_kasa")},
            QStringLiteral("CashRegisterPageState"))},
      {QStringLiteral("scale-devices"),
       taps({QStringLiteral("homeTile_ayarlar"), QStringLiteral("tile_terazi_ayarlari")},
            QStringLiteral("ScaleDeviceState"))},
      {QStringLiteral("caller-devices"),
       taps({QStringLiteral("homeTile_ayarlar"), QStringLiteral("tile_caller_id_ayarlari")},
            QStringLiteral("CallerDevicesState"))},
      {QStringLiteral("users"),
       taps({QStringLiteral("homeTile_ayarlar"), QStringLiteral("tile_kullancilar")}, QStringLiteral("UserState"))},
      {QStringLiteral("products"),
       taps({QStringLiteral("homeTile_ayarlar"), QStringLiteral("tile_urunler")}, QStringLiteral("ProductsPageState"))},
      {QStringLiteral("divide-day"),
       taps({QStringLiteral("homeTile_ayarlar"), QStringLiteral("tile_gun_bolme")}, QStringLiteral("DivideDayState"))},
      {QStringLiteral("tickets"), taps({QStringLiteral("homeTile_destek_talebi")}, QStringLiteral("TicketPageState"))},
      {QStringLiteral("contact"), taps({QStringLiteral("homeTile_iletisim")}, QStringLiteral("ContactState"))},
      {QStringLiteral("check-chooser"), road({QStringLiteral("homeTile_pos"), QStringLiteral("table_103")}, QStringLiteral("ChooseCheck"))},
      {QStringLiteral("order"), road({QStringLiteral("homeTile_pos"), QStringLiteral("table_103"), QStringLiteral("@ChooseCheck"), QStringLiteral("row:chooseCheckPick:0")}, QStringLiteral("OrderState"))},
      {QStringLiteral("pax-sheet"), road({QStringLiteral("homeTile_pos"), QStringLiteral("table_101")}, QStringLiteral("PaxSheet"))},
      {QStringLiteral("order-entry"), road({QStringLiteral("homeTile_pos"), QStringLiteral("table_101"), QStringLiteral("@PaxSheet"), QStringLiteral("paxOk")}, QStringLiteral("NewOrderState"))},
      {QStringLiteral("product-page"), road({QStringLiteral("homeTile_pos"), QStringLiteral("table_101"), QStringLiteral("@PaxSheet"), QStringLiteral("paxOk"), QStringLiteral("@NewOrderState"), QStringLiteral("category_8"), QStringLiteral("product_810")}, QStringLiteral("NewOrderProductState"))},
      {QStringLiteral("additional-products"), road({QStringLiteral("homeTile_pos"), QStringLiteral("table_101"), QStringLiteral("@PaxSheet"), QStringLiteral("paxOk"), QStringLiteral("@NewOrderState"), QStringLiteral("category_8"), QStringLiteral("product_810"), QStringLiteral("@NewOrderProductState"), QStringLiteral("additional_0")}, QStringLiteral("AdditionalProductsPageState"))},
      {QStringLiteral("release-timer"), road({QStringLiteral("homeTile_pos"), QStringLiteral("table_101"), QStringLiteral("@PaxSheet"), QStringLiteral("paxOk"), QStringLiteral("@NewOrderState"), QStringLiteral("category_8"), QStringLiteral("product_810"), QStringLiteral("@NewOrderProductState"), QStringLiteral("release_timed")}, QStringLiteral("ReleaseSetTimerState"))},
      {QStringLiteral("order-entry-no-table"), road({QStringLiteral("homeTile_pos"), QStringLiteral("posNoTableOrder")}, QStringLiteral("NewOrderState"))},
      {QStringLiteral("new-temp-table"), road({QStringLiteral("homeTile_pos"), QStringLiteral("posPlus")}, QStringLiteral("NewTempTable"))},
      {QStringLiteral("announcements"), road({QStringLiteral("homeAnnouncements")}, QStringLiteral("AnnouncementsState"))},
      {QStringLiteral("add-till-transaction"), road({QStringLiteral("homeTile_kasa"), QStringLiteral("caseCard_kasa_hareketleri"), QStringLiteral("@MyCaseTransactionState"), QStringLiteral("tillAdd")}, QStringLiteral("AddCaseTransactionState"))},
      {QStringLiteral("take-account-user"), road({QStringLiteral("homeTile_kasa"), QStringLiteral("caseCard_hesap_alma"), QStringLiteral("@TakePaymentTransactionState"), QStringLiteral("takeChooseUser")}, QStringLiteral("ChooseReconalizationUserState"))},
      {QStringLiteral("divide-day-checks"), road({QStringLiteral("homeTile_ayarlar"), QStringLiteral("tile_gun_bolme"), QStringLiteral("@DivideDayState"), QStringLiteral("chooseCheckButton")}, QStringLiteral("ChooseChecksState"))},
      {QStringLiteral("user-edit"), road({QStringLiteral("homeTile_ayarlar"), QStringLiteral("tile_kullancilar"), QStringLiteral("@UserState"), QStringLiteral("userEdit_0")}, QStringLiteral("UserUpdateState"))},
      {QStringLiteral("new-customer"), road({QStringLiteral("homeTile_raporlar"), QStringLiteral("tile_musteriler"), QStringLiteral("@CustomerSearchState"), QStringLiteral("customerAdd")}, QStringLiteral("EditCustomerState"))},
      {QStringLiteral("density-filter"), road({QStringLiteral("homeTile_raporlar"), QStringLiteral("tile_yogunluk_raporu"), QStringLiteral("@OrderDensityReportByHoursState"), QStringLiteral("orderDensityFilter")}, QStringLiteral("OrderDensityReportByHoursFilter"))},
      {QStringLiteral("till-performance-filter"), road({QStringLiteral("homeTile_raporlar"), QStringLiteral("tile_kasa_performans_raporu"), QStringLiteral("@CasePerformanceReportsState"), QStringLiteral("casePerformanceReportsSearch")}, QStringLiteral("CasePerformanceReportsFilter"))},
      {QStringLiteral("courier-performance-filter"), road({QStringLiteral("homeTile_raporlar"), QStringLiteral("tile_kurye_performans_raporu"), QStringLiteral("@CarrierPerformanceReportsState"), QStringLiteral("carrierPerformanceReportsSearch")}, QStringLiteral("CarrierPerformanceReportsFilter"))},
      {QStringLiteral("sales-report-detail"), road({QStringLiteral("homeTile_raporlar"), QStringLiteral("tile_satis_raporlari"), QStringLiteral("@SalesReportsState"), QStringLiteral("dynamicReportDetail")}, QStringLiteral("DynamicReportsDetailState"))},
      {QStringLiteral("branch-picker"), road({QStringLiteral("homeTile_raporlar"), QStringLiteral("tile_satis_raporlari"), QStringLiteral("@SalesReportsState"), QStringLiteral("salesReportsBranch")}, QStringLiteral("ChooseBranch"))},
      {QStringLiteral("warehouse-picker"), road({QStringLiteral("homeTile_raporlar"), QStringLiteral("tile_stok"), QStringLiteral("tile_depo_urun_talebi"), QStringLiteral("@WarehouseProductDemandState"), QStringLiteral("demandWarehouse")}, QStringLiteral("ChooseWarehouseState"))},
      {QStringLiteral("order-pax"), road({QStringLiteral("homeTile_pos"), QStringLiteral("table_103"), QStringLiteral("@ChooseCheck"), QStringLiteral("row:chooseCheckPick:0"), QStringLiteral("@OrderState"), QStringLiteral("menu:orderMenu:kisi_sayisi_degistir")}, QStringLiteral("PaxSheet"))},
      {QStringLiteral("merge-tables"), road({QStringLiteral("homeTile_pos"), QStringLiteral("table_103"), QStringLiteral("@ChooseCheck"), QStringLiteral("row:chooseCheckPick:0"), QStringLiteral("@OrderState"), QStringLiteral("menu:orderMenu:masa_birlestir")}, QStringLiteral("TableMarge"))},
      {QStringLiteral("move-table"), road({QStringLiteral("homeTile_pos"), QStringLiteral("table_103"), QStringLiteral("@ChooseCheck"), QStringLiteral("row:chooseCheckPick:0"), QStringLiteral("@OrderState"), QStringLiteral("menu:orderMenu:masa_degistir")}, QStringLiteral("ChooseTable"))},
      {QStringLiteral("refund-all-question"), road({QStringLiteral("homeTile_pos"), QStringLiteral("table_103"), QStringLiteral("@ChooseCheck"), QStringLiteral("row:chooseCheckPick:0"), QStringLiteral("@OrderState"), QStringLiteral("menu:orderMenu:tum_urunleri_iadeet"), QStringLiteral("dialog")}, QStringLiteral("DialogPage"))},
      {QStringLiteral("order-customer"), road({QStringLiteral("homeTile_pos"), QStringLiteral("table_103"), QStringLiteral("@ChooseCheck"), QStringLiteral("row:chooseCheckPick:0"), QStringLiteral("@OrderState"), QStringLiteral("menu:orderMenu:musteri_sec")}, QStringLiteral("CustomerSearchState"))},
      {QStringLiteral("bill-note"), road({QStringLiteral("homeTile_pos"), QStringLiteral("table_103"), QStringLiteral("@ChooseCheck"), QStringLiteral("row:chooseCheckPick:0"), QStringLiteral("@OrderState"), QStringLiteral("menu:orderMenu:fatura_notu"), QStringLiteral("dialog")}, QStringLiteral("DialogPage"))},
      {QStringLiteral("cashier"), road({QStringLiteral("homeTile_pos"), QStringLiteral("table_103"), QStringLiteral("@ChooseCheck"), QStringLiteral("row:chooseCheckPick:0"), QStringLiteral("@OrderState"), QStringLiteral("orderPay")}, QStringLiteral("CashierState"))},
      {QStringLiteral("line-move"), road({QStringLiteral("homeTile_pos"), QStringLiteral("table_103"), QStringLiteral("@ChooseCheck"), QStringLiteral("row:chooseCheckPick:0"), QStringLiteral("@OrderState"), QStringLiteral("swipe:orderItemCard:0:-200"), QStringLiteral("row:orderLineAction:0")}, QStringLiteral("ChooseTable"))},
      {QStringLiteral("line-refund"), road({QStringLiteral("homeTile_pos"), QStringLiteral("table_103"), QStringLiteral("@ChooseCheck"), QStringLiteral("row:chooseCheckPick:0"), QStringLiteral("@OrderState"), QStringLiteral("swipe:orderItemCard:0:-200"), QStringLiteral("row:orderLineAction:1")}, QStringLiteral("Refund"))},
      {QStringLiteral("line-treat"), road({QStringLiteral("homeTile_pos"), QStringLiteral("table_103"), QStringLiteral("@ChooseCheck"), QStringLiteral("row:chooseCheckPick:0"), QStringLiteral("@OrderState"), QStringLiteral("swipe:orderItemCard:0:200"), QStringLiteral("row:orderLineAction:0")}, QStringLiteral("Treat"))},
      {QStringLiteral("line-waste"), road({QStringLiteral("homeTile_pos"), QStringLiteral("table_103"), QStringLiteral("@ChooseCheck"), QStringLiteral("row:chooseCheckPick:0"), QStringLiteral("@OrderState"), QStringLiteral("swipe:orderItemCard:0:200"), QStringLiteral("row:orderLineAction:1")}, QStringLiteral("Wantage"))},
      {QStringLiteral("line-price"), road({QStringLiteral("homeTile_pos"), QStringLiteral("table_103"), QStringLiteral("@ChooseCheck"), QStringLiteral("row:chooseCheckPick:0"), QStringLiteral("@OrderState"), QStringLiteral("swipe:orderItemCard:0:200"), QStringLiteral("row:orderLineAction:2")}, QStringLiteral("PriceDialog"))},
      {QStringLiteral("quick-sale-list"), road({QStringLiteral("homeTile_pos"), QStringLiteral("#Hızlı Satış")}, QStringLiteral("PosState"))},
      {QStringLiteral("package-list"), road({QStringLiteral("homeTile_pos"), QStringLiteral("#Paket Servis")}, QStringLiteral("PosState"))},
      {QStringLiteral("package-filter"), road({QStringLiteral("homeTile_pos"), QStringLiteral("#Paket Servis"), QStringLiteral("pkgFilter")}, QStringLiteral("FilterPosPackage"))},
      {QStringLiteral("courier-picker"), road({QStringLiteral("homeTile_pos"), QStringLiteral("#Paket Servis"), QStringLiteral("row:pkgAssignCourier:0")}, QStringLiteral("ChooseCarrier"))},
      {QStringLiteral("package-e-invoice"), road({QStringLiteral("homeTile_pos"), QStringLiteral("#Paket Servis"), QStringLiteral("row:pkgInvoice:0")}, QStringLiteral("eInvoiceRecentState"))},
      {QStringLiteral("caller-list"), road({QStringLiteral("ring:05321234567")}, QStringLiteral("CallerListState"))},
      {QStringLiteral("quick-sale-entry"), road({QStringLiteral("homeTile_pos"), QStringLiteral("#Hızlı Satış"), QStringLiteral("qsNew")}, QStringLiteral("NewOrderState"))},
      {QStringLiteral("package-customer"), road({QStringLiteral("homeTile_pos"), QStringLiteral("#Paket Servis"), QStringLiteral("pkgPaket")}, QStringLiteral("CustomerSearchState"))},
      {QStringLiteral("caller-history"), road({QStringLiteral("ring:05321234567"), QStringLiteral("@CallerListState"), QStringLiteral("callerListHistory")}, QStringLiteral("CallerHistoryState"))},
      {QStringLiteral("unknown-caller"), road({QStringLiteral("ring:05321234567"), QStringLiteral("@CallerListState"), QStringLiteral("callerAddress_0")}, QStringLiteral("EditCustomerState"))},
      {QStringLiteral("known-caller"), road({QStringLiteral("ring:05321112233")}, QStringLiteral("CallerListState"))},
      {QStringLiteral("customer-edit"), road({QStringLiteral("homeTile_raporlar"), QStringLiteral("tile_musteriler"), QStringLiteral("@CustomerSearchState"), QStringLiteral("customerSearchField=a"), QStringLiteral("customerSearchButton"), QStringLiteral("customerEdit_0")}, QStringLiteral("EditCustomerState"))},
      {QStringLiteral("customer-addresses"), road({QStringLiteral("homeTile_raporlar"), QStringLiteral("tile_musteriler"), QStringLiteral("@CustomerSearchState"), QStringLiteral("customerSearchField=a"), QStringLiteral("customerSearchButton"), QStringLiteral("customerConfirm_0")}, QStringLiteral("CustomerAddressDialog"))},
      {QStringLiteral("courier-map"), road({QStringLiteral("homeTile_paket_servis"), QStringLiteral("@PackageServiceState"), QStringLiteral("packageServiceMap")}, QStringLiteral("MapsState"))},
      {QStringLiteral("address-edit"), road({QStringLiteral("homeTile_raporlar"), QStringLiteral("tile_musteriler"), QStringLiteral("@CustomerSearchState"), QStringLiteral("customerSearchField=a"), QStringLiteral("customerSearchButton"), QStringLiteral("customerConfirm_0"), QStringLiteral("@CustomerAddressDialog"), QStringLiteral("addressEdit_0")}, QStringLiteral("EditAddress"))},
      {QStringLiteral("address-new"), road({QStringLiteral("homeTile_raporlar"), QStringLiteral("tile_musteriler"), QStringLiteral("@CustomerSearchState"), QStringLiteral("customerSearchField=a"), QStringLiteral("customerSearchButton"), QStringLiteral("customerConfirm_0"), QStringLiteral("@CustomerAddressDialog"), QStringLiteral("addressNew")}, QStringLiteral("NewCustomerAddress"))},
      {QStringLiteral("caller-addresses"), road({QStringLiteral("ring:05321112233"), QStringLiteral("@CallerListState"), QStringLiteral("callerAddress_0")}, QStringLiteral("PopUp_CustomerAddress"))},
      {QStringLiteral("caller-order"), road({QStringLiteral("ring:05321112233"), QStringLiteral("@CallerListState"), QStringLiteral("callerOrder_0")}, QStringLiteral("NewOrderState"))},
      {QStringLiteral("caller-order-address"), road({QStringLiteral("ring:05321112233"), QStringLiteral("@CallerListState"), QStringLiteral("callerOrder_0"), QStringLiteral("@NewOrderState"), QStringLiteral("newOrderAddress")}, QStringLiteral("ChooseAddress"))},
      {QStringLiteral("price-list"), road({QStringLiteral("homeTile_pos"), QStringLiteral("table_103"), QStringLiteral("@ChooseCheck"), QStringLiteral("row:chooseCheckPick:0"), QStringLiteral("@OrderState"), QStringLiteral("orderPay"), QStringLiteral("@CashierState"), QStringLiteral("action_fiyat_degistir"), QStringLiteral("@ChooseCheck"), QStringLiteral("row:chooseCheckPick:0")}, QStringLiteral("ChangePriceList"))},
      {QStringLiteral("receipt-information"), road({QStringLiteral("homeTile_pos"), QStringLiteral("table_103"), QStringLiteral("@ChooseCheck"), QStringLiteral("row:chooseCheckPick:0"), QStringLiteral("@OrderState"), QStringLiteral("orderPay"), QStringLiteral("@CashierState"), QStringLiteral("paymentType_1")}, QStringLiteral("UpdateChecks_CashRegisterInfoState"))},
      {QStringLiteral("refund-all"), road({QStringLiteral("homeTile_pos"), QStringLiteral("table_103"), QStringLiteral("@ChooseCheck"), QStringLiteral("row:chooseCheckPick:0"), QStringLiteral("@OrderState"), QStringLiteral("menu:orderMenu:tum_urunleri_iadeet"), QStringLiteral("dialog"), QStringLiteral("dialogYes")}, QStringLiteral("RefundAll"))},
      {QStringLiteral("fire-up-waiter"), road({QStringLiteral("homeTile_mars"), QStringLiteral("@FireUpState"), QStringLiteral("fireUpUserButton")}, QStringLiteral("ChooseUser"))},
      {QStringLiteral("till-date"), road({QStringLiteral("homeTile_kasa"), QStringLiteral("caseCard_kasa_hareketleri"), QStringLiteral("@MyCaseTransactionState"), QStringLiteral("row:tillStartDate:0")}, QStringLiteral("DatePicker"))},
      {QStringLiteral("warehouse-demand-print"), road({QStringLiteral("homeTile_raporlar"), QStringLiteral("tile_stok"), QStringLiteral("tile_depo_urun_talebi"), QStringLiteral("@WarehouseProductDemandState"), QStringLiteral("row:rowPlus:0"), QStringLiteral("demandSend")}, QStringLiteral("WarehouseProductDemandPrintState"))},
      {QStringLiteral("package-history"), road({QStringLiteral("homeTile_pos"), QStringLiteral("#Paket Servis"), QStringLiteral("pkgStatus_2"), QStringLiteral("row:pkgMark_history:0")}, QStringLiteral("HistoryState"))},
      {QStringLiteral("package-order"), road({QStringLiteral("homeTile_pos"), QStringLiteral("#Paket Servis"), QStringLiteral("click:/pkgRow_.*/")}, QStringLiteral("OrderState"))},
      {QStringLiteral("package-order-detail"), road({QStringLiteral("homeTile_pos"), QStringLiteral("#Paket Servis"), QStringLiteral("click:/pkgRow_.*/"), QStringLiteral("@OrderState"), QStringLiteral("menu:orderMenu:paket_detaylari")}, QStringLiteral("PackageServiceDetailState"))},
      {QStringLiteral("package-order-type"), road({QStringLiteral("homeTile_pos"), QStringLiteral("#Paket Servis"), QStringLiteral("click:/pkgRow_.*/"), QStringLiteral("@OrderState"), QStringLiteral("menu:orderMenu:paket_tipini_degistir")}, QStringLiteral("ChangeOrderType"))},
      {QStringLiteral("package-order-payment-request"), road({QStringLiteral("homeTile_pos"), QStringLiteral("#Paket Servis"), QStringLiteral("click:/pkgRow_.*/"), QStringLiteral("@OrderState"), QStringLiteral("menu:orderMenu:odeme_istegi_tipini_degistir")}, QStringLiteral("DeliveryNote"))},
      {QStringLiteral("platform-order-cancel"), road({QStringLiteral("homeTile_pos"), QStringLiteral("#Paket Servis"), QStringLiteral("swipe:pkgRow_9001:0:-200"), QStringLiteral("swipe_iptal")}, QStringLiteral("VendorCancelReasons"))},
      {QStringLiteral("balance-detail"), road({QStringLiteral("homeTile_raporlar"), QStringLiteral("tile_cari_raporu"), QStringLiteral("@BalanceReportState"), QStringLiteral("click:balanceRow_0")}, QStringLiteral("BalanceReportDetailState"))},
      {QStringLiteral("balance-customer-card"), road({QStringLiteral("homeTile_raporlar"), QStringLiteral("tile_cari_raporu"), QStringLiteral("@BalanceReportState"), QStringLiteral("click:balanceRow_0"), QStringLiteral("@BalanceReportDetailState"), QStringLiteral("balanceDetailInfo")}, QStringLiteral("CustomerInfoState"))},
      {QStringLiteral("balance-payment"), road({QStringLiteral("homeTile_raporlar"), QStringLiteral("tile_cari_raporu"), QStringLiteral("@BalanceReportState"), QStringLiteral("click:balanceRow_0"), QStringLiteral("@BalanceReportDetailState"), QStringLiteral("balanceDetailPay")}, QStringLiteral("BalanceReportDetailPayState"))},
      {QStringLiteral("platform-order-arrives"), road({QStringLiteral("homeTile_pos"), QStringLiteral("platformOrder"), QStringLiteral("dialog"), QStringLiteral("dialogOk")}, QStringLiteral("NewPackageOrderDetailState"))},
      {QStringLiteral("announcement"), road({QStringLiteral("homeAnnouncements"), QStringLiteral("@AnnouncementsState"), QStringLiteral("row:announcementOpen:0")}, QStringLiteral("AnnouncementState"))},
      {QStringLiteral("message"), road({QStringLiteral("homeTile_bildirimler"), QStringLiteral("@NotificationsState"), QStringLiteral("row:messageOpen:0")}, QStringLiteral("MessageDialog"))},
      // Table 105's check paid in cash at the cashier, then its payment
      // found by the payment correction (by check number) and its type
      // about to be changed.
      {QStringLiteral("payment-correction-type"), road({QStringLiteral("homeTile_pos"), QStringLiteral("table_105"), QStringLiteral("@OrderState"), QStringLiteral("orderPay"), QStringLiteral("@CashierState"), QStringLiteral("paymentType_0"), QStringLiteral("@UpdateChecks_CashRegisterInfoState"), QStringLiteral("receiptInfoSerial=KS0001"), QStringLiteral("receiptInfoReceiptNo=15"), QStringLiteral("receiptInfoZNo=3"), QStringLiteral("receiptInfoOk"), QStringLiteral("dialog"), QStringLiteral("dialogOk"), QStringLiteral("dialog"), QStringLiteral("dialogYes"), QStringLiteral("@PosState"), QStringLiteral("back"), QStringLiteral("@HomeState"), QStringLiteral("homeTile_kasa"), QStringLiteral("caseCard_tahsilat_duzeltme"), QStringLiteral("@ChangePaymentType"), QStringLiteral("changePaymentTypeField=42"), QStringLiteral("changePaymentTypeSearch"), QStringLiteral("correctionPaymentEdit_0")}, QStringLiteral("ChoosePaymentType"))},
      // Last of the first station's stops: it logs out.
      {QStringLiteral("remembered-users"), road({QStringLiteral("homeTile_ayarlar"), QStringLiteral("tile_hesap_ayarlari"), QStringLiteral("@UserProfileState"), QStringLiteral("rememberSwitch"), QStringLiteral("back"), QStringLiteral("back"), QStringLiteral("@HomeState"), QStringLiteral("homeTile_kullanici_degistir"), QStringLiteral("@LoginPageState"), QStringLiteral("registeredUsersButton")}, QStringLiteral("show_record_memberState"))},
      {QStringLiteral("register-holder-splash"), road({}, QStringLiteral("SplashPage")), QStringLiteral("kasa/1234")},
      {QStringLiteral("cashier-with-register"), road({QStringLiteral("homeTile_pos"), QStringLiteral("table_103"), QStringLiteral("@ChooseCheck"), QStringLiteral("row:chooseCheckPick:0"), QStringLiteral("@OrderState"), QStringLiteral("orderPay")}, QStringLiteral("CashierState")), QStringLiteral("kasa/1234")},
      {QStringLiteral("register-cash-payment"), road({QStringLiteral("homeTile_pos"), QStringLiteral("table_103"), QStringLiteral("@ChooseCheck"), QStringLiteral("row:chooseCheckPick:0"), QStringLiteral("@OrderState"), QStringLiteral("orderPay"), QStringLiteral("@CashierState"), QStringLiteral("paymentType_0"), QStringLiteral("dialog")}, QStringLiteral("DialogPage")), QStringLiteral("kasa/1234")},
      {QStringLiteral("weighed-product-on-order"), road({QStringLiteral("@HomeState"), QStringLiteral("homeTile_pos"), QStringLiteral("posNoTableOrder"), QStringLiteral("@NewOrderState"), QStringLiteral("category_7"), QStringLiteral("product_703")}, QStringLiteral("NewOrderState")), QStringLiteral("garson2/2222")},
      {QStringLiteral("scale-picker"), road({QStringLiteral("@SplashPage"), QStringLiteral("back"), QStringLiteral("@HomeState"), QStringLiteral("homeTile_pos"), QStringLiteral("posNoTableOrder"), QStringLiteral("@NewOrderState"), QStringLiteral("category_7"), QStringLiteral("product_703"), QStringLiteral("row:lineRow:0")}, QStringLiteral("ChooseScaleState")), QStringLiteral("garson1/1111")},
      {QStringLiteral("kitchen-display"), road({}, QStringLiteral("KitchenDisplayState")), QStringLiteral("mutfak/1234")},
      {QStringLiteral("order-ready-board"), road({}, QStringLiteral("SequenceMaticState")), QStringLiteral("sira/1234")},
      {QStringLiteral("order-ready-call"), road({QStringLiteral("homeTile_sira_matik"), QStringLiteral("@SequenceMaticState"), QStringLiteral("kitchenReady")}, QStringLiteral("SequenceMaticState")), QStringLiteral("sira/1234")},
      {QStringLiteral("order-entry-wide"), road({QStringLiteral("@HomeState"), QStringLiteral("homeTile_ayarlar"), QStringLiteral("tile_hesap_ayarlari"), QStringLiteral("@UserProfileState"), QStringLiteral("expandedScreenSwitch"), QStringLiteral("back"), QStringLiteral("back"), QStringLiteral("@HomeState"), QStringLiteral("homeTile_pos"), QStringLiteral("posNoTableOrder")}, QStringLiteral("NewOrderExpandedState"))},
      // The customer display switched on: its set-up program (a stand-in that
      // lists two displays) ends and the displays are offered.
      {QStringLiteral("dual-screen-displays"), road({QStringLiteral("homeTile_ayarlar"), QStringLiteral("tile_hesap_ayarlari"), QStringLiteral("@UserProfileState"), QStringLiteral("dualScreenSwitch")}, QStringLiteral("ChooseDualScreenState"))},
      // Stations opened from a phone's push notification: a message, and a
      // till transaction that waits for the administrator's approval.
      {QStringLiteral("message-push"), road({}, QStringLiteral("MessageViewState")), QStringLiteral("admin/1234"), QStringLiteral("MessageView:1")},
      // The branch requires the hand-over codes for this stop only: taking
      // over a waiter's till asks for them.
      {QStringLiteral("hand-over-codes"), road({QStringLiteral("@HomeState"), QStringLiteral("homeTile_kasa"), QStringLiteral("caseCard_hesap_alma"), QStringLiteral("@TakePaymentTransactionState"), QStringLiteral("takeChooseUser"), QStringLiteral("@ChooseReconalizationUserState"), QStringLiteral("row:takeUserChoose:0"), QStringLiteral("@TakePaymentTransactionState"), QStringLiteral("takeClose")}, QStringLiteral("ReconciliationsUserCodeSendState")), QStringLiteral("admin/1234"), QString(), QStringLiteral("/demo/hand-over-code")},
      {QStringLiteral("till-approval-push"), road({}, QStringLiteral("CaseTransactionRequestConfirmationState")), QStringLiteral("admin/1234"), QStringLiteral("CaseTransactionRequestConfirmation:pending")},
  };
}

}  // namespace navtour
