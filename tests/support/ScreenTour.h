// The screens of the app in the order a user meets them, each built against a
// fake back office with the demo restaurant: the screens command renders them
// to pictures, the touch-size test walks their widgets.
//
// Only programs that link the app library include this header. Call
// loadCatalogue() once the office answers, before the first stop.
#pragma once

#include <qcoro/qcorotask.h>

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>
#include <vector>

#include "Data/CustomerRules.h"
#include "Data/Product.h"
#include "FakeBackOffice.h"
#include "Models/Checks.h"
#include "Models/TableInfo.h"
#include "Pages/admin/ProductsPage.h"
#include "Pages/admin/ScaleDevice.h"
#include "Pages/admin/User.h"
#include "Pages/admin/UserUpdate.h"
#include "Pages/cashier/Cashier.h"
#include "Pages/cashier/ChangePaymentType.h"
#include "Pages/customers/CustomerSearch.h"
#include "Pages/customers/EditCustomer.h"
#include "Pages/day/Periods.h"
#include "Pages/delivery/DeliveryNote.h"
#include "Pages/delivery/PackageService.h"
#include "Pages/floor/Pos.h"
#include "Pages/kitchen/SequenceMatic.h"
#include "Pages/messages/Announcements.h"
#include "Pages/messages/Notifications.h"
#include "Pages/messages/TicketPage.h"
#include "Pages/order/ChooseCheck.h"
#include "Pages/order/Order.h"
#include "Pages/order/PaxSheet.h"
#include "Pages/orderentry/ChooseScale.h"
#include "Pages/orderentry/NewOrder.h"
#include "Pages/orderentry/NewOrderExpanded.h"
#include "Pages/orderentry/NewOrderProduct.h"
#include "Pages/reports/BalanceReport.h"
#include "Pages/reports/CasePerformanceReports.h"
#include "Pages/reports/OrderStatusReport.h"
#include "Pages/reports/ReportsMenu.h"
#include "Pages/shell/Home.h"
#include "Pages/shell/LoginPage.h"
#include "Pages/shell/PinPad.h"
#include "Pages/till/AddCaseTransaction.h"
#include "Pages/till/CaseMenu.h"
#include "Pages/till/CaseReport.h"
#include "Pages/till/CaseTransaction.h"
#include "Pages/till/CaseTransactionList.h"
#include "Pages/till/TakePaymentTransaction.h"
#include "Session/CatalogueCache.h"
#include "Session/Session.h"
#include "TouchAudit.h"
#include "ui/Page.h"

namespace tour {

// A control the user needs on a page without scrolling (TouchAudit.h).
using Primary = audit::Primary;

// One screen of the tour as plain data: make builds the page, over may put a sheet on it, act
// plays the user, and primary and appBar say what must be seen. An aggregate filled by position in
// stops(), so a new field belongs at the end; put in the middle, it would shift the values of the
// entries. To reach a late field the earlier ones must be written out, as in
// till-movements-failed, which gives {} for primary and true for appBar before its office
// function.
struct Stop {
  // Must be different for each stop, since two stops of one name would write the same picture
  // file.
  QString name;                                      // the picture's file name
  std::function<Page*()> make;                       // the page, not yet shown
  // Receives the page that make returned, so the sheet can be tied to it; the pax sheet takes its
  // OrderState this way. An empty function means there is no sheet, so test it before calling.
  std::function<Page*(Page*)> over;                  // a sheet opened over the page, if any
  // Runs on a page that is already shown and loaded: several of these functions look for visible
  // buttons or a laid-out scroll bar and do nothing when they find none.
  std::function<void(Page*)> act;                    // what the user does on the loaded page, if anything
  std::vector<Primary> primary = {};                 // controls shown without scrolling
  bool appBar = true;                                // a screen (not a sheet) shows the shared app bar
  // Has to run before the page asks the office for its data, because a page that has already
  // loaded would not show the scripted answer.
  std::function<void(FakeBackOffice&)> office = {};  // what the office answers differently, if anything
};

// The office refuses the next load of `path` as a back office does when it
// fails: 500 with a validation message.
inline std::function<void(FakeBackOffice&)> failing(const QString& path) {
  // path is captured by value: the function is kept in a Stop and runs long after the caller's
  // temporary string is gone.
  return [path](FakeBackOffice& office) {
    office.script(
        path,
        FakeReply{500, R"({"result":null,"validation":[{"key":"error","value":"Sunucuya ulaşılamadı"}]})"},
        0);
  };
}

// Two users whose payment types come in different orders, as a back office
// lists them.
inline void performanceFigures(FakeBackOffice& office) {
  // Builds one payment line. entry("Nakit", 1250.5, 18) gives an object with paymentTypeName
  // "Nakit", amount 1250.5 and checksQuantity 18.
  auto entry = [](const char* type, double amount, int checks) {
    return rec::Json{{"paymentTypeName", type}, {"amount", amount}, {"checksQuantity", checks}};
  };
  // User 1 lists cash before card and user 2 card before cash, so the page has to match amounts by
  // name. By name, cash is 1250.5 + 980 = 2230.5 and card is 2310.75 + 1500.25 = 3811; by
  // position, cash of one would be added to card of the other. Keep the two orders different, or
  // the picture no longer shows this. The carrier list is an empty array, not null.
  const rec::Json answer{
      {"case", rec::Json::array({rec::Json{{"userName", "Ayşe Yılmaz"},
                                           {"userID", 1},
                                           {"cases", rec::Json::array({entry("Nakit", 1250.5, 18),
                                                                       entry("Kredi Kartı", 2310.75, 26)})}},
                                 rec::Json{{"userName", "Mehmet Demir"},
                                           {"userID", 2},
                                           {"cases", rec::Json::array({entry("Kredi Kartı", 1500.25, 20),
                                                                       entry("Nakit", 980, 12)})}}})},
      {"carrier", rec::Json::array()}};
  office.script(QStringLiteral("/api/report/CasePerformanceReport"), FakeBackOffice::ok(answer), 0);
}

// A table with no check: checksId is left at its default, unlike in seatedTable(). Its price tag 1
// is also the one productPageOrder() uses, so the prices on the product page fit the table it is
// opened for.
inline TableInfo demoTable() {
  TableInfo t;
  t.tableId = 2;
  t.tableName = "Salon 1";
  t.vendorType = VendorType::Restaurant;
  t.priceTagID = 1;
  return t;
}

// The demo's open sale on "Salon 3" for the cashier page.
inline TableInfo cashierTable() {
  // The same table 103 and check 7001 as seatedTable(), but under its longer name and with the
  // price tag left at its default.
  TableInfo t;
  t.tableId = 103;
  t.tableName = "Salon - Salon 3";
  t.checksId = 7001;
  t.vendorType = VendorType::Restaurant;
  return t;
}

// Scrolls the cashier's pay panel to its end.
inline void scrollPayPanel(Page* page) {
  // A page without a panel of this name is left as it is. The maximum is worked out when the panel
  // is laid out, so the page must be shown first; before that the scroll would not reach the real
  // end.
  if (auto* panel = page->findChild<QScrollArea*>(QStringLiteral("cashierPayPanel")))
    panel->verticalScrollBar()->setValue(panel->verticalScrollBar()->maximum());
}

// The demo table with the seeded open sale (three orders with lines): the
// order page and the cashier as a waiter meets them.
inline TableInfo seatedTable() {
  // Both ids must match what the fake office holds: with another checksId the order page would not
  // get the seeded lines, and pickFirstCheck() would have no checks to choose from.
  TableInfo t;
  t.tableId = 103;
  t.tableName = "Salon 3";
  t.checksId = 7001;
  t.vendorType = VendorType::Restaurant;
  t.priceTagID = 1;
  return t;
}

// Two checks, as a chooser with one row would show no choice. The second is a copy of the first
// with its own id and number, so both carry the user garson1; they differ as 1 with number 101 and
// 2 with number 102.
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

// Has the id and title of the unread entry in withAnnouncements(), which the announcements stop
// uses with it. Change them together, so that the page's starting list and the office's answer
// speak of the same announcement.
inline Announcement demoAnnouncement() {
  Announcement a;
  a.id = 1;
  a.title = "Yeni menü";
  a.isRead = false;
  return a;
}

namespace detail {
// The flag is a shared pointer held by value in the coroutine's frame. If loadCatalogue() gives up
// waiting, a late end of the load still writes to a living bool. If the load throws, the flag
// stays false and the caller sees a failed load.
inline QCoro::Task<> loadInto(std::shared_ptr<bool> done) {
  co_await Utulity::getProducts();
  *done = true;
}
}  // namespace detail

// Loads the demo office's catalogue into `products` and `category` as the app
// does after login; false when it did not come within 10 s.
inline bool loadCatalogue() {
  auto done = std::make_shared<bool>(false);
  // Static, so a load that outlasts the wait is not dropped when the function returns. Entries are
  // not removed, so each call adds one for the rest of the program.
  static std::vector<QCoro::Task<>> running;  // kept until it ends
  running.push_back(detail::loadInto(done));
  // qWaitFor runs the event loop while it waits, and the load needs that loop to receive the
  // office's answers; a plain sleep would block it. It returns as soon as the flag is true, so
  // 10000 ms is only the upper limit.
  return QTest::qWaitFor([done] { return *done; }, 10000);
}

// A line of the demo's set menu as order entry adds it (quantity 1, first
// portion, priced for the table's tag), for the product page.
inline NewOrders productPageOrder() {
  // Looks for product 810, the demo's set menu, and works on a copy so that the session's
  // catalogue keeps its own quantity and prices. Without 810 the catalogue's first product is
  // taken. With an empty catalogue the id stays 0, which addPanelLine() tests; so loadCatalogue()
  // has to come first.
  Products p;
  for (const Products& candidate : session().products())
    if (candidate.id == 810) p = candidate.copy();
  if (p.id == 0 && !session().products().empty()) p = session().products().front().copy();
  Product helper;
  p.quantity = 1;
  // Quantity 1 and portion 0, the first, are put into the product before CalculatePrice, which is
  // given only the product and the price tag and so has to find them there.
  helper.setProductItemSelectedProductPriceMap(p, 0);
  helper.CalculatePrice(p, demoTable().priceTagID);
  NewOrders order;
  Order line;
  // The line records the same tag the price was calculated with; a different one here would make
  // the line and its price disagree.
  line.productPriceTagID = demoTable().priceTagID;
  line.product = std::move(p);
  order.append(std::move(line));
  return order;
}

// A press on the demo's set menu on the wide order screen: its line and
// the product panel of it.
inline void addPanelLine(Page* page) {
  // The cast is not checked at run time, so this function fits only stops whose make builds a
  // NewOrderExpandedState.
  auto* wide = static_cast<NewOrderExpandedState*>(page);
  const NewOrders order = productPageOrder();
  // With an empty catalogue there is no product to press; the page then stays as it was opened,
  // without a panel.
  if (order.order.empty() || order.order[0].product.id == 0) return;
  static std::vector<QCoro::Task<>> running;  // kept until it ends
  // The press is started but not waited for, so the line and its panel may appear only after the
  // event loop has run again. Whoever takes the picture has to let the loop run first.
  running.push_back(wide->productPress(order.order[0].product, OrderEntry::PressSource::Browser));
}

// Opens the first category on order entry and taps its first product, as a
// waiter starts an order: the category's products and a line on the order.
inline void chooseCategoryAndProduct(Page* page) {
  // Only visible buttons count, and a widget is visible only when its parents are shown as well,
  // so the page must be on the screen. The first visible category in findChildren order is taken;
  // with none the function ends without a click.
  QPushButton* category = nullptr;
  for (QPushButton* b : page->findChildren<QPushButton*>())
    if (b->objectName().startsWith(QStringLiteral("category_")) && b->isVisible()) {
      category = b;
      break;
    }
  if (!category) return;
  QTest::mouseClick(category, Qt::LeftButton);
  QPushButton* product = nullptr;
  (void)QTest::qWaitFor(
      [&] {
        // The children are searched again at each poll, because the product buttons appear only
        // after the category press has been handled.
        for (QPushButton* b : page->findChildren<QPushButton*>())
          if (b->objectName().startsWith(QStringLiteral("product_")) && b->isVisible()) product = b;
        return product != nullptr;
      },
      3000);
  // When no product shows up within 3 seconds, the page is left with the category open and no line
  // added.
  if (product) QTest::mouseClick(product, Qt::LeftButton);
}

// Selects the floor's first quick-sale area.
inline void chooseQuickSaleArea(Page* floor) {
  // Serves floor stops only, as the cast to PosState is not checked. It goes through the tab bar,
  // so the page reacts as it does to a user who changes the tab.
  auto* pos = static_cast<PosState*>(floor);
  for (std::size_t i = 0; i < session().tables().size(); ++i)
    if (session().tables()[i].vendorType == VendorType::HizliSatis) {
      // The index in session().tables() is used as the tab's index, so the bar must hold one tab
      // per area in the same order. If the areas are a restaurant and then a quick-sale one, i is
      // 1 and the second tab is selected. With no such area the loop ends and the current tab
      // stays.
      pos->tabBar()->setCurrentIndex(static_cast<int>(i));
      return;
    }
}

// Selects the floor's first package area.
inline void choosePackageArea(Page* floor) {
  // Used by both package-list and package-list-failed; the second differs only in the office's
  // scripted refusal. It relies on the same match of tabs and areas as chooseQuickSaleArea().
  auto* pos = static_cast<PosState*>(floor);
  for (std::size_t i = 0; i < session().tables().size(); ++i)
    if (session().tables()[i].vendorType == VendorType::Paket) {
      pos->tabBar()->setCurrentIndex(static_cast<int>(i));
      return;
    }
}

// Opens the category of the demo's first held product (released on command)
// on an order-entry screen: its button carries the timer mark.
inline void openHeldProductCategory(Page* page) {
  // The cast goes to the base OrderEntryPage, whose category field and redraw are all that is
  // needed here.
  auto* entry = static_cast<OrderEntryPage*>(page);
  for (const Products& p : session().products())
    if (p.isReleaseOrder) {
      // The category is set directly instead of by a click, so its button need not be in view, and
      // redraw() must follow for the screen to show the change. With no held product in the
      // catalogue, the page keeps the category it has.
      entry->selectedCategoryID = p.categoryID;
      entry->redraw();
      return;
    }
}

// The seated table has two checks: the waiter picks the first one and meets
// the order page with its lines.
inline void pickFirstCheck(Page* page) {
  // Works through the navigator because the chooser is a page of its own on top of the order page,
  // not a child of it. A page outside a navigator is left alone.
  Navigator* nav = Navigator::of(page);
  if (!nav) return;
  QToolButton* pick = nullptr;
  (void)QTest::qWaitFor(
      [&] {
        // The order page itself is on top until the chooser opens, so only another top page is
        // searched. findChild gives the first button of that name, which picks the first check.
        if (Page* top = nav->top(); top && top != page)
          pick = top->findChild<QToolButton*>(QStringLiteral("chooseCheckPick"));
        return pick != nullptr;
      },
      3000);
  // Without a button there is nothing to press. The wait after it returns at once if the order
  // page is on top, and otherwise gives the chooser up to 3 seconds to close, so that the picture
  // is not taken with the chooser in front.
  if (pick) pick->click();
  (void)QTest::qWaitFor([&] { return nav->top() == page; }, 3000);
}

// Types the start of the demo customers' mobile numbers and searches: the
// list with its rows (or the office's refusal).
inline void searchCustomers(Page* page) {
  // Shared by the found and the failed search, so it does not say which end it reached; the
  // office's script decides that. A timeout is not reported either.
  auto* search = static_cast<CustomerSearchState*>(page);
  search->searchField()->setText(QStringLiteral("0532"));
  if (auto* button = page->findChild<QToolButton*>(QStringLiteral("customerSearchButton"))) button->click();
  (void)QTest::qWaitFor(
      [page] {
        const auto* error = page->findChild<QWidget*>(QStringLiteral("customerSearchError"));
        // Two ways to be done: the first result row exists, or the error is shown. The error must
        // also be visible, since the widget may exist while hidden. isVisibleTo(page) asks whether
        // it would show when the page does, so the answer does not depend on the page being on the
        // screen.
        return page->findChild<QWidget*>(QStringLiteral("customerConfirm_0")) != nullptr ||
               (error && error->isVisibleTo(page));
      },
      3000);
}

// The office holds two announcements, one of them unread.
inline void withAnnouncements(FakeBackOffice& office) {
  // Begun as an explicit array, so that each push_back adds one object and an answer without
  // entries would still be a list.
  rec::Json list = rec::Json::array();
  list.push_back({{"id", 1},
                  {"title", "Yeni menü"},
                  {"content", "Yarından itibaren yeni menü"},
                  {"createDate", "2026-12-18T09:30:00"},
                  {"status", 1},
                  {"isRequiredRead", false},
                  {"isRead", false}});
  // The one already read. With both states in the list, the picture shows how a read row differs
  // from an unread one.
  list.push_back({{"id", 2},
                  {"title", "Bayram mesaisi"},
                  {"content", "Bayramda 10:00'da açılıyoruz"},
                  {"createDate", "2026-12-17T16:00:00"},
                  {"status", 1},
                  {"isRequiredRead", false},
                  {"isRead", true}});
  office.script(QStringLiteral("/api/announcement/all"), FakeBackOffice::ok(list), 0);
}

// A check found by the payment-type correction, paid in two parts.
inline ChangePaymentTypes correctionCheck() {
  // The parts add up to the check: 450 in cash and 260 by card make 710. Change the amounts
  // together, or the page shows payments that do not fit the total.
  ChangePaymentTypes found;
  found.checks.id = 7001;
  found.checks.checkNo = 41;
  found.checks.vendorTypeName = "Restoran";
  found.checks.tableName = "Salon 3";
  found.checks.amount = 710;
  Payment cash;
  cash.id = 1;
  cash.paymentTypeName = "Nakit";
  cash.amount = 450;
  // Copies the cash part and then replaces id, name and amount; any other field set on cash before
  // this line goes to the card part too.
  Payment card = cash;
  card.id = 2;
  card.paymentTypeName = "Kredi Kartı";
  card.amount = 260;
  found.payments = {cash, card};
  return found;
}

// Builds the list of stops without building a page: each make runs only when its stop is visited,
// so loadCatalogue() must be done before the first visit, not before this call. Each call returns
// fresh functions, and each make a new page. Only login and pin-pad turn the app bar off. A stop
// of a failed load uses failing() with the path its page loads, so a changed path has to be
// changed here too, or the picture shows a normal load.
inline std::vector<Stop> stops() {
  return {
      {QStringLiteral("login"),
       [] { return static_cast<Page*>(new LoginPageState(true, false)); },
       {},
       {},
       {{QStringLiteral("^loginButton$")}},
       false},
      {QStringLiteral("pin-pad"),
       [] { return static_cast<Page*>(new PinPad); },
       {},
       {},
       {{QStringLiteral("^pinKey\\d$"), true}, {QStringLiteral("^pinField$")}},
       false},
      {QStringLiteral("home"),
       [] { return static_cast<Page*>(new HomeState); },
       {},
       {},
       {{QStringLiteral("^homeTile_"), true}, {QStringLiteral("^homeAnnouncements$")}}},
      {QStringLiteral("floor"),
       [] { return static_cast<Page*>(new PosState); },
       {},
       {},
       {{QStringLiteral("^table_")}, {QStringLiteral("^posPlus$")}}},
      {QStringLiteral("quick-sale-list"),
       [] { return static_cast<Page*>(new PosState); },
       {},
       chooseQuickSaleArea,
       {{QStringLiteral("^qs(New|Waiting|Delivered)$"), true}}},
      {QStringLiteral("package-list"),
       [] { return static_cast<Page*>(new PosState); },
       {},
       choosePackageArea,
       {{QStringLiteral("^pkg(Gelal|Paket)$"), true}, {QStringLiteral("^pkgAssignCourier$")}}},
      {QStringLiteral("order"), [] { return static_cast<Page*>(new OrderState(demoTable())); }, {}, {}},
      {QStringLiteral("order-with-lines"),
       [] { return static_cast<Page*>(new OrderState(seatedTable())); },
       {},
       pickFirstCheck},
      {QStringLiteral("pax-sheet"),
       [] { return static_cast<Page*>(new OrderState(demoTable())); },
       [](Page* order) { return static_cast<Page*>(new PaxSheet(static_cast<OrderState*>(order), false)); },
       {},
       {{QStringLiteral("^pax(Adult|Child)(Minus|Plus)$"), true},
        {QStringLiteral("^paxOk$")},
        {QStringLiteral("^paxCancel$")}}},
      {QStringLiteral("check-chooser"),
       [] { return static_cast<Page*>(new ChooseCheck(demoChecks())); },
       {},
       {},
       {{QStringLiteral("^chooseCheckRow$"), true}}},
      {QStringLiteral("order-entry"),
       [] { return static_cast<Page*>(new NewOrderState(OrdersItem{}, {}, demoTable())); },
       {},
       {},
       {{QStringLiteral("^category_"), true}, {QStringLiteral("^bar_gonder$")}}},
      {QStringLiteral("order-entry-held-product"),
       [] { return static_cast<Page*>(new NewOrderState(OrdersItem{}, {}, demoTable())); },
       {},
       openHeldProductCategory},
      {QStringLiteral("order-entry-category"),
       [] { return static_cast<Page*>(new NewOrderState(OrdersItem{}, {}, demoTable())); },
       {},
       chooseCategoryAndProduct,
       {{QStringLiteral("^category_"), true},
        {QStringLiteral("^product_")},
        {QStringLiteral("^bar_gonder$")}}},
      {QStringLiteral("order-entry-wide"),
       [] { return static_cast<Page*>(new NewOrderExpandedState(OrdersItem{}, demoTable())); },
       {},
       {},
       {{QStringLiteral("^category_"), true}, {QStringLiteral("^bar_gonder$")}}},
      {QStringLiteral("order-entry-wide-category"),
       [] { return static_cast<Page*>(new NewOrderExpandedState(OrdersItem{}, demoTable())); },
       {},
       chooseCategoryAndProduct,
       {{QStringLiteral("^category_"), true},
        {QStringLiteral("^product_")},
        {QStringLiteral("^bar_gonder$")}}},
      {QStringLiteral("order-entry-wide-panel"),
       [] { return static_cast<Page*>(new NewOrderExpandedState(OrdersItem{}, demoTable())); },
       {},
       addPanelLine,
       {{QStringLiteral("^category_"), true}, {QStringLiteral("^bar_gonder$")}}},
      {QStringLiteral("cashier"),
       [] { return static_cast<Page*>(new CashierState(seatedTable())); },
       {},
       {},
       {{QStringLiteral("^paymentType_"), true}, {QStringLiteral("^cashierAmount$")}}},
      {QStringLiteral("product-page"),
       [] {
         // The page takes the whole order, the index of the line it edits and a copy of that
         // line's product. The copy is made before the constructor call because order is moved
         // there, and reading it in the same call could find it already empty.
         NewOrders order = productPageOrder();
         Products product = order.order[0].product.copy();
         return static_cast<Page*>(
             new NewOrderProductState(std::move(order), 0, std::move(product), demoTable()));
       },
       {},
       {},
       {{QStringLiteral("^confirmButton$")},
        {QStringLiteral("^closeButton$")},
        {QStringLiteral("^quantityField$")}}},
      {QStringLiteral("product-page-weighed"),
       [] {
         NewOrders order = productPageOrder();
         // Marked on the order's line before the copy is taken, so that the line and the edited
         // product are both weighed. Set after the copy, only one of them would be.
         order.order[0].product.isScaled = true;
         Products product = order.order[0].product.copy();
         // The tare belongs to the session, not to the page, and is not set back here, so screens
         // built later in the same run also find 0.05.
         session().setTareWeight(0.05);  // "Dara Sıfırla" shows
         return static_cast<Page*>(
             new NewOrderProductState(std::move(order), 0, std::move(product), demoTable()));
       },
       {},
       {}},
      {QStringLiteral("delivery-note"),
       [] {
         DeliveryNoteParameter p;
         p.paymentRequestTypeID = 1;
         p.title = "Salon 1 - Moda Cad. 12";
         return static_cast<Page*>(new PopUp::DeliveryNote(std::move(p), 710));
       },
       {},
       {},
       {{QStringLiteral("^deliveryNoteOk$")}, {QStringLiteral("^deliveryNoteClose$")}}},
      {QStringLiteral("cashier-scrolled"),
       [] { return static_cast<Page*>(new MyCashierPage(cashierTable())); },
       {},
       scrollPayPanel},
      {QStringLiteral("announcements"),
       [] { return static_cast<Page*>(new AnnouncementsState({demoAnnouncement()})); },
       {},
       {},
       {{QStringLiteral("^announcementOpen$"), true}},
       true,
       withAnnouncements},
      {QStringLiteral("reports-menu"),
       [] { return static_cast<Page*>(new Reports); },
       {},
       {},
       {{QStringLiteral("^tile_"), true}}},
      {QStringLiteral("business-day"),
       [] { return static_cast<Page*>(new PeriodsState); },
       {},
       {},
       {{QStringLiteral("^dayButton$")}}},
      {QStringLiteral("till-menu"),
       [] { return static_cast<Page*>(new CashierMenuState); },
       {},
       {},
       {{QStringLiteral("^caseCard_"), true}}},
      {QStringLiteral("till-movements"),
       [] { return static_cast<Page*>(new MyCaseTransactionState); },
       {},
       {},
       {{QStringLiteral("^tillSearch$")}, {QStringLiteral("^tillPrint$")}, {QStringLiteral("^tillClose$")}}},
      {QStringLiteral("till-movements-failed"),
       [] { return static_cast<Page*>(new MyCaseTransactionState); },
       {},
       {},
       {},
       true,
       failing(QStringLiteral("/api/CaseTransaction/GetMyReconciliations"))},
      {QStringLiteral("add-till-transaction"),
       [] { return static_cast<Page*>(new AddCaseTransactionState); },
       {},
       {},
       {{QStringLiteral("^addSave$")}, {QStringLiteral("^addClose$")}, {QStringLiteral("^addAmount$")}}},
      {QStringLiteral("expense-approval"),
       [] { return static_cast<Page*>(new CaseTransactionListState); },
       {},
       {}},
      {QStringLiteral("payment-correction"),
       [] { return static_cast<Page*>(new ChangePaymentType(true)); },
       {},
       {},
       {{QStringLiteral("^changePaymentTypeField$")}, {QStringLiteral("^changePaymentTypeSearch$")}}},
      {QStringLiteral("payment-correction-found"),
       [] { return static_cast<Page*>(new ChangePaymentType(true, correctionCheck())); },
       {},
       {},
       {{QStringLiteral("^correctionPaymentEdit_\\d+$"), true}}},
      {QStringLiteral("take-account"),
       [] { return static_cast<Page*>(new TakePaymentTransactionState); },
       {},
       {},
       {{QStringLiteral("^takeClose$")}, {QStringLiteral("^takeChooseUser$")}}},
      {QStringLiteral("customer-search"),
       [] { return static_cast<Page*>(new CustomerSearchState(Customers{})); },
       {},
       {},
       {{QStringLiteral("^customerSearchField$")}, {QStringLiteral("^customerSearchButton$")}}},
      {QStringLiteral("customer-search-found"),
       [] { return static_cast<Page*>(new CustomerSearchState(Customers{})); },
       {},
       searchCustomers,
       {{QStringLiteral("^customerConfirm_0$")}, {QStringLiteral("^customerSearchField$")}}},
      {QStringLiteral("package-list-failed"),
       [] { return static_cast<Page*>(new PosState); },
       {},
       choosePackageArea,
       {},
       true,
       failing(QStringLiteral("/api/order/GetVendorOrderAll"))},
      {QStringLiteral("customer-search-failed"),
       [] { return static_cast<Page*>(new CustomerSearchState(Customers{})); },
       {},
       searchCustomers,
       {{QStringLiteral("^customerSearchError$")}, {QStringLiteral("^customerSearchButton$")}},
       true,
       failing(QString::fromLatin1(customers::kSearchPath))},
      {QStringLiteral("new-customer"),
       [] { return static_cast<Page*>(new EditCustomerState(Customers{})); },
       {},
       {},
       {{QStringLiteral("^customerSave$")}, {QStringLiteral("^customerFullName$")}}},
      {QStringLiteral("new-customer-from-search"),
       [] {
         // Starts the form from the number typed in a search that found nobody, while the
         // new-customer stop starts from an empty Customers. The two pictures show the same form
         // with and without given data.
         return static_cast<Page*>(
             new EditCustomerState(customers::newCustomerFromSearch("05321234567", CustomerMode::Select)));
       },
       {},
       {}},
      {QStringLiteral("order-ready-board"),
       [] { return static_cast<Page*>(new SequenceMaticState); },
       {},
       {},
       {{QStringLiteral("^sequenceBarBack$")}}},
      {QStringLiteral("till-report"),
       [] { return static_cast<Page*>(new CaseReport); },
       {},
       {},
       {{QStringLiteral("^reportSearch$")}, {QStringLiteral("^caseReportPrint$")}}},
      {QStringLiteral("product-status-report"),
       [] { return static_cast<Page*>(new order_status_report); },
       {},
       {},
       {{QStringLiteral("^reportSearch$")}}},
      {QStringLiteral("balance-report"), [] { return static_cast<Page*>(new BalanceReportState); }, {}, {}},
      {QStringLiteral("till-performance"),
       [] { return static_cast<Page*>(new CasePerformanceReportsState); },
       {},
       {},
       {},
       true,
       performanceFigures},
      {QStringLiteral("notifications"), [] { return static_cast<Page*>(new NotificationsState); }, {}, {}},
      {QStringLiteral("tickets"),
       [] { return static_cast<Page*>(new TicketPageState({})); },
       {},
       {},
       {{QStringLiteral("^ticketEntry$")}, {QStringLiteral("^ticketSend$")}}},
      {QStringLiteral("packages"), [] { return static_cast<Page*>(new PackageServiceState); }, {}, {}},
      {QStringLiteral("users"),
       [] { return static_cast<Page*>(new screens::UserState); },
       {},
       {},
       {{QStringLiteral("^usersNew$")}, {QStringLiteral("^userEdit_0$")}}},
      {QStringLiteral("user-update"),
       [] { return static_cast<Page*>(new UserUpdateState(Users{})); },
       {},
       {}},
      {QStringLiteral("products"), [] { return static_cast<Page*>(new ProductsPageState); }, {}, {}},
      {QStringLiteral("scale-devices"), [] { return static_cast<Page*>(new ScaleDeviceState({})); }, {}, {}},
      {QStringLiteral("scale-picker"),
       [] {
         // Two scales with different ids and connection types, so that the picker has a real
         // choice and both rows match the pattern scaleRow_ followed by digits. They are made here
         // and do not depend on what the office holds.
         Scale counter;
         counter.id = 1;
         counter.name = "Kasa Terazisi";
         counter.connectionTypeID = 1;
         Scale kitchen;
         kitchen.id = 2;
         kitchen.name = "Mutfak Terazisi";
         kitchen.connectionTypeID = 3;
         return static_cast<Page*>(new ChooseScaleState({counter, kitchen}));
       },
       {},
       {},
       {{QStringLiteral("^scaleRow_\\d+$"), true}}},
  };
}

}  // namespace tour
