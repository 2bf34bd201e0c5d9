// The screens of the app in the order a user meets them, each built against a
// fake back office with the demo restaurant: the screens command renders them
// to pictures, the touch-size test walks their widgets.
//
// Only programs that link the app library include this header.
#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "Models/Checks.h"
#include "Models/TableInfo.h"
#include "Pages/Announcements.h"
#include "Pages/CaseReport.h"
#include "Pages/ChooseCheck.h"
#include "Pages/Home.h"
#include "Pages/NewOrder.h"
#include "Pages/NewOrderExpanded.h"
#include "Pages/Order.h"
#include "Pages/PinPad.h"
#include "Pages/PopUp/PaxSheet.h"
#include "Pages/Pos.h"
#include "Pages/Reports/OrderStatusReport.h"
#include "Pages/Reports/ReportsMenu.h"
#include "Pages/login/LoginPage.h"
#include "ui/Page.h"

namespace tour {

struct Stop {
  QString name;                         // the picture's file name
  std::function<Page*()> make;          // the page, not yet shown
  std::function<Page*(Page*)> over;     // a sheet opened over the page, if any
};

inline TableInfo demoTable() {
  TableInfo t;
  t.tableId = 2;
  t.tableName = "Salon 1";
  t.vendorType = VendorType::Restaurant;
  t.priceTagID = 1;
  return t;
}

inline std::vector<Check> demoChecks() {
  Check a;
  a.id = 1;
  a.checkNo = 101;
  a.userName = std::string("garson1");
  Check b = a;
  b.id = 2;
  b.checkNo = 102;
  return {a, b};
}

inline Announcement demoAnnouncement() {
  Announcement a;
  a.id = 1;
  a.title = "Yeni menü";
  a.isRead = false;
  return a;
}

inline std::vector<Stop> stops() {
  return {
      {QStringLiteral("login"), [] { return static_cast<Page*>(new LoginPageState(true, false)); }, {}},
      {QStringLiteral("pin-pad"), [] { return static_cast<Page*>(new PinPad); }, {}},
      {QStringLiteral("home"), [] { return static_cast<Page*>(new HomeState); }, {}},
      {QStringLiteral("floor"), [] { return static_cast<Page*>(new PosState); }, {}},
      {QStringLiteral("order"), [] { return static_cast<Page*>(new OrderState(demoTable())); }, {}},
      {QStringLiteral("pax-sheet"), [] { return static_cast<Page*>(new OrderState(demoTable())); },
       [](Page* order) { return static_cast<Page*>(new PaxSheet(static_cast<OrderState*>(order), false)); }},
      {QStringLiteral("check-chooser"), [] { return static_cast<Page*>(new ChooseCheck(demoChecks())); }, {}},
      {QStringLiteral("order-entry"),
       [] { return static_cast<Page*>(new NewOrderState(OrdersItem{}, {}, demoTable())); }, {}},
      {QStringLiteral("order-entry-wide"),
       [] { return static_cast<Page*>(new NewOrderExpandedState(OrdersItem{}, demoTable())); }, {}},
      {QStringLiteral("announcements"),
       [] { return static_cast<Page*>(new AnnouncementsState({demoAnnouncement()})); }, {}},
      {QStringLiteral("reports-menu"), [] { return static_cast<Page*>(new Reports); }, {}},
      {QStringLiteral("till-report"), [] { return static_cast<Page*>(new CaseReport); }, {}},
      {QStringLiteral("product-status-report"), [] { return static_cast<Page*>(new order_status_report); }, {}},
  };
}

}  // namespace tour
