// The stops of the screens command: each picture and the taps that reach it
// from the demo administrator's Home page (NavigationTour.h walks them).
#pragma once

#include "NavigationTour.h"

namespace navtour {

namespace detail {
// A road of taps on named buttons ending on a page of class `cls`.
inline std::function<bool(Walker&)> taps(QStringList names, QString cls) {
  return [names, cls](Walker& w) {
    for (const QString& n : names)
      if (!w.tap(n)) return false;
    return w.until(cls);
  };
}
}  // namespace detail

inline std::vector<Stop> stops() {
  using detail::taps;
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
      {QStringLiteral("order-ready-board"),
       taps({QStringLiteral("homeTile_sira_matik")}, QStringLiteral("SequenceMaticState"))},
      {QStringLiteral("kitchen-display"),
       taps({QStringLiteral("homeTile_mutfak_ekrani")}, QStringLiteral("KitchenDisplayState"))},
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
      {QStringLiteral("switch-user"), taps({QStringLiteral("homeTile_kullanici_degistir")}, QStringLiteral("PinPad"))},
  };
}

}  // namespace navtour
