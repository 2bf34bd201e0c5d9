#include "Pages/Reports/ReportsMenu.h"

#include "Models/Customers.h"
#include "Pages/Router.h"
#include "Pages/Stock/Stocktaking.h"
#include "Pages/Stock/WarehouseProductDemand.h"
#include "ui/Spawn.h"

namespace {

// The customer search in edit mode: a tapped customer opens its addresses.
void openCustomers(TileMenu* menu) {
  Customers query;
  query.id = 0;
  query.addressID = 0;
  query.name.clear();
  query.vendorType = VendorType::Undefined;
  query.customerMode = CustomerMode::Edit;
  query.openAddresses = true;
  QCoro::Task<Customers> search = Router::current().customerSearch(menu, std::move(query));
  ui::spawn(menu, std::move(search), "Reports.customers");  // what it answers is not used
}

}  // namespace

ReportsState::ReportsState()
    : TileMenu(QStringLiteral("raporlar"), QStringLiteral("- "),
               {
                   {QStringLiteral("satis_raporlari"), 45, Icon::TrendingUp, QStringLiteral("#00BCD4"),
                    [](TileMenu* m) { m->pushPage(Router::current().salesReportsPage()); }},
                   {QStringLiteral("urun_durum_raporu"), 130, Icon::Numbers, QStringLiteral("#512DA8"),
                    [](TileMenu* m) { m->pushPage(Router::current().orderStatusReportPage()); }},
                   {QStringLiteral("yogunluk_raporu"), 85, Icon::BarChart, QStringLiteral("#4CAF50"),
                    [](TileMenu* m) { m->pushPage(Router::current().orderDensityReportPage()); }},
                   {QStringLiteral("kasa_performans_raporu"), 82, Icon::PointOfSale, QStringLiteral("#FF5722"),
                    [](TileMenu* m) { m->pushPage(Router::current().casePerformanceReportPage()); }},
                   {QStringLiteral("kurye_performans_raporu"), 122, Icon::Delivery, QStringLiteral("#607D8B"),
                    [](TileMenu* m) { m->pushPage(Router::current().carrierPerformanceReportPage()); }},
                   {QStringLiteral("stok"), 123, Icon::Warehouse, QStringLiteral("#EF6C00"),
                    [](TileMenu* m) { m->pushPage(new Inventory()); }},
                   {QStringLiteral("musteriler"), 124, Icon::Group, QStringLiteral("#1565C0"), openCustomers},
                   {QStringLiteral("cari_raporu"), 101, Icon::Payments, QStringLiteral("#673AB7"),
                    [](TileMenu* m) { m->pushPage(Router::current().balanceReportPage()); }},
               }) {
  setObjectName(QStringLiteral("reportsMenu"));
}

InventoryState::InventoryState()
    : TileMenu(QStringLiteral("stok"), QStringLiteral("- "),
               {
                   {QStringLiteral("sayim_raporu"), 125, Icon::Numbers, QStringLiteral("#1E88E5"),
                    [](TileMenu* m) { m->pushPage(new Stocktaking()); }},
                   {QStringLiteral("depo_urun_talebi"), 125, Icon::Inventory, QStringLiteral("#E53935"),
                    [](TileMenu* m) { m->pushPage(new WarehouseProductDemand()); }},
                   // Shown, but opens nothing.
                   {QStringLiteral("stok_raporlari"), 125, Icon::List, QStringLiteral("#4CAF50"), nullptr},
               }) {
  setObjectName(QStringLiteral("inventoryMenu"));
}
