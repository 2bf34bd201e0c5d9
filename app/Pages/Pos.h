// The POS page: the floor of the branch. One tab per area of the global
// `tables`; under a restaurant area the grid of its tables in their status
// colours, under a quick-sale area the quick-sale list (QuickSaleList.h),
// under a take-away or package area a loading text. The title bar carries the page's shortcuts
// (PosTitleBar.cpp); a floating button filters the grid.
//
//   Navigator::of(this)->push(new MyPos);   // closes with true by its back arrow
//
// The floor is loaded when the page opens, when its own shortcuts return and
// whenever the back office announces a table change on the hub
// ("ReceiveMessage" of kind TableStatus). The selected area survives every
// reload, kept inside the areas that came back.
//
// Widgets carry object names for tests: "posBack", "posTitle", "posTabs",
// "posBody", "posFilter" (the floating button) with "filterMasalarim",
// "filterDoluMasalar", "filterTumMasalar", the grid "posGrid_<area id>" with
// one "table_<id>" button per table (lines "tileLine1".."tileLine4", the
// timer "fireUpIcon"), the title-bar buttons "posCourierMap", "posLock",
// "posSearch", "posDrawer", "posPhone", "posNoTableOrder", "posPlus", and
// the search field "posSearchField".
#pragma once

#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <optional>
#include <string>
#include <vector>

#include <QPixmap>
#include <QPointer>

#include "Data/Floor.h"
#include "Models/ApiResult.h"
#include "Models/Checks.h"
#include "Models/Tables.h"
#include "platform/hub/HubProtocol.h"
#include "ui/Navigator.h"

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QLabel;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QHBoxLayout;
class QWidget;

class PosState : public Page {
  Q_OBJECT
 public:
  PosState();
  ~PosState() override;

  // ---- page fields
  QString title;
  int selectedIndex = 0;
  ApiResult hizliSatisOrders;
  int vendorStatusFilter = 1;
  int hizliSatisFilter = 2;
  bool isHizliSatisSelected = false;
  std::int64_t selectedHizliSatisID = 0;
  TableFilter tableFilter = TableFilter::Undefined;
  QString searchController;
  int listScroll = 0;  // scroll position of the quick-sale list

  // ---- floor (Pos.cpp)
  // Loads the floor into the global `tables` and rebuilds the page.
  QCoro::Task<> FillTables();
  // Rebuilds tabs, tab bodies, title bar and filter button from `tables`.
  void createBody();
  void setTableFilter(TableFilter filter);
  // The search text of the grid; every change rebuilds the bodies.
  void setSearchText(const QString& text);
  // Opens the Order page of a table of an area (asks first when another user is active at it).
  QCoro::Task<> openTable(Tables area, Tables table);
  QCoro::Task<> myOrder(Tables area, Tables table);
  // The automatic PIN-pad lock after a page of the floor returns.
  QCoro::Task<> openPinPad();
  // Pushes the PIN pad full-screen, marking it open while it is shown.
  QCoro::Task<> pushPinPad();
  // The hub's "ReceiveMessage" for this page.
  void onHubMessage(const hub::HubArgs& args);

  // ---- title bar and shortcuts (PosTitleBar.cpp)
  std::vector<QToolButton*> scaffoldAction();
  QCoro::Task<> openTempTable(Tables table);
  QCoro::Task<> openHizliSatis();
  QCoro::Task<> orderWithoutTable();
  QCoro::Task<> plusPressed();
  QCoro::Task<> openDrawer();
  QCoro::Task<> lockNow();
  void openSearch();
  void openCourierMap();
  void openCallerList();

  // ---- quick-sale list (QuickSaleList.cpp)
  QCoro::Task<> getVendorHizliSatisOrders();
  void GetVendorHizliSatisOrderSuccess(ApiResult answer);
  void VendorHizliSatisFilterRadioButtonPress(int status);
  QCoro::Task<> Odeme(ChecksVendor row);
  QCoro::Task<> openQuickSale(ChecksVendor row);
  void quickSaleLongPress(ChecksVendor row);
  QCoro::Task<> quickSaleCancel(ChecksVendor row);
  QCoro::Task<> quickSaleSwipe(std::string key, ChecksVendor row);

  // ---- for tests
  QTabBar* tabBar() const { return tabBar_; }
  QStackedWidget* body() const { return body_; }
  QLabel* titleLabel() const { return titleLabel_; }
  QToolButton* filterButton() const { return filterButton_; }
  QWidget* filterMenu() const { return filterMenu_; }
  // The selected area, or null when there is none.
  const Tables* selectedArea() const;

 protected:
  void afterFirstFrame() override;
  void dispose() override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  QWidget* buildGrid(const Tables& area);
  QWidget* buildTile(const Tables& area, const Tables& table);
  QWidget* buildQuickSaleBody();
  QWidget* loadingText();
  void rebuildTitleBar();
  void updateTabMarks();
  void placeFilter();
  void toggleFilterMenu();
  void _updatePage(int index);
  bool hasFrame() const;

  QLabel* titleLabel_ = nullptr;
  QToolButton* backButton_ = nullptr;
  QLabel* logo_ = nullptr;
  QPixmap logoImage_;
  QWidget* titleBar_ = nullptr;
  QHBoxLayout* actionsLayout_ = nullptr;
  QTabBar* tabBar_ = nullptr;
  QStackedWidget* body_ = nullptr;
  QToolButton* filterButton_ = nullptr;
  QWidget* filterMenu_ = nullptr;
  std::vector<QToolButton*> actions_;
  bool busyDrawer_ = false;
  // The quick-sale body shows the loading text until its first list was drawn.
  bool hizliSatisBuilt_ = false;
};

using MyPos = PosState;
