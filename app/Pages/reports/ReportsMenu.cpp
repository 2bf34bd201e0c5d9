/*
 * Builds two tile menus from lists in which each tile pairs a text key, a menu id, an icon and a
 * colour with the action for a tap. The actions capture nothing and get the menu as their
 * argument, so they hold no state of their own. The report tiles ask the current ReportsRoutes for
 * a page when they are tapped, not when the menu is built, and give it to pushPage; two tiles of
 * the stock menu do the same with StockRoutes. The customers tile differs: it starts a coroutine
 * instead of pushing a page.
 */
#include "Pages/reports/ReportsMenu.h"

#include "Auth/PermissionControl.h"
#include "Models/Customers.h"
#include "Pages/customers/CustomersRoutes.h"
#include "Pages/reports/ReportsRoutes.h"
#include "Pages/stock/StockRoutes.h"
#include "ui/Spawn.h"

namespace {

// The customer search in edit mode: a tapped customer opens its addresses.
void openCustomers(TileMenu* menu) {
  // Both ids are 0 and the name is empty, so the query carries no customer, address or search text
  // into the page.
  Customers query;
  query.id = 0;
  query.addressID = 0;
  query.name.clear();
  query.vendorType = VendorType::Undefined;
  query.customerMode = CustomerMode::Edit;
  query.openAddresses = true;
  // The query is handed over by move, so it must be complete before this call and not be read
  // after it.
  QCoro::Task<Customers> search = wing::CustomersRoutes::current().customerSearch(menu, std::move(query));
  ui::spawn(menu, std::move(search), "Reports.customers");  // what it answers is not used
}

}  // namespace

// The stock tile builds Inventory directly because that menu is defined in this same file; the
// report tiles go through the routes and need no page headers here.
ReportsState::ReportsState()
    : TileMenu(
          QStringLiteral("raporlar"), QStringLiteral("- "),
          {
              {QStringLiteral("satis_raporlari"), MenuId::SalesReports, Icon::TrendingUp,
               QStringLiteral("#00BCD4"),
               [](TileMenu* m) { m->pushPage(wing::ReportsRoutes::current().salesReportsPage()); }},
              {QStringLiteral("urun_durum_raporu"), MenuId::OrderStatusReport, Icon::Numbers,
               QStringLiteral("#512DA8"),
               [](TileMenu* m) { m->pushPage(wing::ReportsRoutes::current().orderStatusReportPage()); }},
              {QStringLiteral("yogunluk_raporu"), MenuId::DensityReport, Icon::BarChart,
               QStringLiteral("#4CAF50"),
               [](TileMenu* m) { m->pushPage(wing::ReportsRoutes::current().orderDensityReportPage()); }},
              {QStringLiteral("kasa_performans_raporu"), MenuId::CasePerformance, Icon::PointOfSale,
               QStringLiteral("#FF5722"),
               [](TileMenu* m) { m->pushPage(wing::ReportsRoutes::current().casePerformanceReportPage()); }},
              {QStringLiteral("kurye_performans_raporu"), MenuId::CarrierPerformance, Icon::Delivery,
               QStringLiteral("#607D8B"),
               [](TileMenu* m) {
                 m->pushPage(wing::ReportsRoutes::current().carrierPerformanceReportPage());
               }},
              {QStringLiteral("stok"), MenuId::Stock, Icon::Warehouse, QStringLiteral("#EF6C00"),
               [](TileMenu* m) { m->pushPage(new Inventory()); }},
              {QStringLiteral("musteriler"), MenuId::Customers, Icon::Group, QStringLiteral("#1565C0"),
               openCustomers},
              {QStringLiteral("cari_raporu"), MenuId::BalanceReport, Icon::Payments,
               QStringLiteral("#673AB7"),
               [](TileMenu* m) { m->pushPage(wing::ReportsRoutes::current().balanceReportPage()); }},
          }) {
  setObjectName(QStringLiteral("reportsMenu"));
}

// The three tiles share one menu id, so a role check by id treats them alike: they cannot be
// granted one by one without new ids.
InventoryState::InventoryState()
    : TileMenu(
          QStringLiteral("stok"), QStringLiteral("- "),
          {
              {QStringLiteral("sayim_raporu"), MenuId::StockPages, Icon::Numbers, QStringLiteral("#1E88E5"),
               [](TileMenu* m) { m->pushPage(wing::StockRoutes::current().stocktakingPage()); }},
              {QStringLiteral("depo_urun_talebi"), MenuId::StockPages, Icon::Inventory,
               QStringLiteral("#E53935"),
               [](TileMenu* m) { m->pushPage(wing::StockRoutes::current().warehouseProductDemandPage()); }},
              // Not in this build: a tap says so rather than doing nothing.
              {QStringLiteral("stok_raporlari"), MenuId::StockPages, Icon::List, QStringLiteral("#4CAF50"),
               [](TileMenu* m) { m->pushPage(nullptr); }},
          }) {
  setObjectName(QStringLiteral("inventoryMenu"));
}
