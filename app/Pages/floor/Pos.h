// The POS page: the floor of the branch. The page loads the floor into the
// global `tables` and the quick-sale lists, and coordinates three widgets:
// the title bar (PosTitleBar.h) with the page's shortcuts, the floor view
// (FloorView.h: area tabs, table grids, filter button) and the quick-sale
// list (QuickSaleList.h) of a quick-sale area.
//
//   Navigator::of(this)->push(this, new MyPos);   // closes with true by its back arrow
//
// The floor is loaded when the page opens, when its own shortcuts return and
// whenever the back office announces a table change on the hub
// ("ReceiveMessage" of kind TableStatus); a reload redraws only the tiles
// that changed. The selected area survives every reload, kept inside the
// areas that came back.
//
// The search field of the title bar's search is "posSearchField"; the other
// object names are in the widgets' headers.
#pragma once

#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <cstdint>
#include <string>

#include "Data/Floor.h"
#include "Models/ApiResult.h"
#include "Models/Checks.h"
#include "Models/PackageFilter.h"
#include "Models/Tables.h"
#include "Pages/delivery/DeliveryRoutes.h"
#include "Utulity/CustomDateTimeConvert.h"
#include "platform/hub/HubProtocol.h"
#include "ui/Navigator.h"

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>

#include "ui/Coalesce.h"
#endif

class FloorView;
class PosTitleBar;
class QLabel;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QuickSaleView;
class QWidget;

class PosState final : public Page {
  Q_OBJECT
 public:
  PosState();
  ~PosState() override;

  // Loads the floor into the global `tables` and shows it. A failed load
  // keeps the floor shown and says why.
  QCoro::Task<> FillTables();
  // Asks for a floor reload: one load in flight and at most one queued, however
  // many table changes the hub announces meanwhile.
  void reloadFloor() { floorReload_.request(); }
  const ui::Coalescer& floorReloads() const { return floorReload_; }
  const ui::Coalescer& quickSaleReloads() const { return quickSaleReload_; }
  const ui::Coalescer& packageReloads() const { return packageReload_; }
  void setTableFilter(TableFilter filter);
  // The search text of the grid; every change redraws the grids.
  void setSearchText(const QString& text);
  // The automatic PIN-pad lock after a page of the floor returns (also after
  // a package or take-away order started from the floor).
  QCoro::Task<> openPinPad();
  // Asks for the package list of the selected delivery status; the answer is
  // drawn when it is the answer to the latest request (PosPackages.cpp).
  void getVendorOrders();
  // What a package or take-away start asks of this page: its PIN-pad step
  // and the reload of its package list (each does nothing once it is gone).
  wing::PackageStartHooks packageStartHooks();
  // A row action of the package list, with the list's reloads.
  QCoro::Task<> packageAction(wing::PackageAction action, ChecksVendor order);
  // A row action of the quick-sale list.
  QCoro::Task<> vendorAction(wing::PackageAction action, ChecksVendor row);

  // ---- what the page shows
  int selectedIndex() const { return selectedIndex_; }
  // The selected area, or null when there is none.
  const Tables* selectedArea() const;
  const QString& searchText() const { return searchText_; }
  TableFilter tableFilter() const { return tableFilter_; }
  int quickSaleFilter() const { return quickSaleFilter_; }
  FloorRules::QuickSaleSelection quickSaleSelection() const { return quickSaleSelection_; }
  const ApiResult& quickSaleAnswer() const { return quickSaleAnswer_; }
  // The failure shown above the quick-sale list ("" when the last load worked).
  const QString& quickSaleError() const { return quickSaleError_; }
  // How many floor answers have arrived (dropped ones too).
  std::size_t answeredFloorLoads() const { return floorAnswers_; }
  // How many quick-sale list answers have arrived (dropped ones too).
  std::size_t answeredQuickSaleLists() const { return quickSaleAnswers_; }
  // The package list: the delivery status asked for, the status and answer
  // shown, the failure shown above it, and the filter.
  int deliveryStatus() const { return deliveryStatus_; }
  int shownDeliveryStatus() const { return shownStatus_; }
  const ApiResult& packageAnswer() const { return packageAnswer_; }
  const QString& packageError() const { return packageError_; }
  const FilterPosPackageParameter& packageFilter() const { return packageFilter_; }
  // How many list answers have arrived (dropped ones too).
  std::size_t answeredPackageLists() const { return packageAnswers_; }
  // The scroll position of the selected area's quick-sale list.
  int quickSaleScroll() const;

  // ---- its widgets
  PosTitleBar* titleBar() const { return titleBar_; }
  FloorView* floorView() const { return floor_; }
  QTabBar* tabBar() const;
  QStackedWidget* body() const;
  QLabel* titleLabel() const;
  QToolButton* filterButton() const;
  QWidget* filterMenu() const;

 protected:
  void afterFirstFrame() override;
  void dispose() override;

 private:
  // ---- floor (Pos.cpp)
  void refresh();
  void areaChosen(int index);
  void onHubMessage(const hub::HubArgs& args);
  // Opens the Order page of a table of an area (asks first when another user is active at it).
  QCoro::Task<> openTable(Tables area, Tables table);
  QCoro::Task<> myOrder(Tables area, Tables table);
  // Pushes the PIN pad full-screen, marking it open while it is shown.
  QCoro::Task<> pushPinPad();

  // ---- title-bar shortcuts (PosShortcuts.cpp)
  void titleButtonClicked(FloorRules::TitleButton button);
  QCoro::Task<> openTempTable(Tables table);
  QCoro::Task<> openHizliSatis();
  QCoro::Task<> orderWithoutTable();
  QCoro::Task<> plusPressed();
  QCoro::Task<> openDrawer();
  QCoro::Task<> lockNow();
  void openSearch();
  void openCourierMap();
  void openCallerList();

  // ---- quick-sale list (PosQuickSale.cpp)
  void connectQuickSales();
  void drawQuickSales();
  QCoro::Task<> getVendorHizliSatisOrders();
  // Draws the answer to quick-sale request `request` for status `filter`
  // when it is the latest; a failure keeps the list and shows its error.
  void GetVendorHizliSatisOrderSuccess(ApiResult answer, int filter, std::uint64_t request);
  void VendorHizliSatisFilterRadioButtonPress(int status);
  QCoro::Task<> Odeme(ChecksVendor row);
  QCoro::Task<> openQuickSale(ChecksVendor row);
  void quickSaleLongPress(ChecksVendor row);
  QCoro::Task<> quickSaleCancel(ChecksVendor row);
  QCoro::Task<> quickSaleSwipe(std::string key, ChecksVendor row);

  // ---- take-away and package list (PosPackages.cpp)
  void connectPackages();
  void drawPackages();
  QCoro::Task<> loadVendorOrders(int status, std::uint64_t request);
  void GetVendorOrderSuccess(ApiResult answer, int status, std::uint64_t request);
  QCoro::Task<> filterPosPackage();
  QCoro::Task<> openPackageOrder(ChecksVendor order);
  QCoro::Task<> packageStatusAction(ChecksVendor order);
  QCoro::Task<> packageMark(int mark, ChecksVendor order);
  QCoro::Task<> packageSwipe(std::string key, ChecksVendor order);
  QCoro::Task<> startDeliveryOrder(int vendorType);

  QString title_;
  int selectedIndex_ = 0;
  TableFilter tableFilter_ = TableFilter::Undefined;
  QString searchText_;
  std::uint64_t floorRequest_ = 0;
  std::size_t floorAnswers_ = 0;
  bool floorErrorShown_ = false;
  ApiResult quickSaleAnswer_;
  bool quickSaleLoaded_ = false;
  QString quickSaleError_;
  std::uint64_t quickSaleRequest_ = 0;
  std::size_t quickSaleAnswers_ = 0;
  int quickSaleFilter_ = 2;
  int shownQuickSaleFilter_ = 2;
  FloorRules::QuickSaleSelection quickSaleSelection_;
  bool busyDrawer_ = false;
  ApiResult packageAnswer_;
  bool packageLoaded_ = false;
  int deliveryStatus_ = 1;
  int shownStatus_ = 1;
  FilterPosPackageParameter packageFilter_;
  std::uint64_t packageRequest_ = 0;
  std::size_t packageAnswers_ = 0;
  QString packageError_;
  LocalDateTime packageDrawnAt_ = localNow();

  PosTitleBar* titleBar_ = nullptr;
  FloorView* floor_ = nullptr;

  // Reloads the hub asks for, folded while one runs.
  ui::Coalescer floorReload_{this, [this] { return FillTables(); }, "Pos.FillTables"};
  ui::Coalescer quickSaleReload_{this, [this] { return getVendorHizliSatisOrders(); },
                                 "Pos.getVendorHizliSatisOrders"};
  ui::Coalescer packageReload_{this, [this] { return reloadVendorOrders(); }, "PackageList.getVendorOrders"};
  QCoro::Task<> reloadVendorOrders();
};

using MyPos = PosState;
