// The Order page's line actions and table pop-ups against the fake back office:
// the swipe gates, price change, refund (one line, a set menu, all), treat and
// waste, move, repeat, temporary tables and merging; every refusal leaves the
// sale as it was.
#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "Data/OrderTotals.h"
#include "Data/RestApi.h"
#include "FakeBackOffice.h"
#include "Models/Parameters.h"
#include "Pages/floor/ChooseTable.h"
#include "Pages/order/LineActions.h"
#include "Pages/order/NewTempTable.h"
#include "Pages/order/Order.h"
#include "Pages/order/OrderCheckList.h"
#include "Pages/order/PriceDialog.h"
#include "Pages/order/Refund.h"
#include "Pages/order/TableMarge.h"
#include "Pages/order/Treat.h"
#include "RecordingRoutes.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "routes_actions.h"
#include "routes_orders.h"

namespace {

using uitest::awaitInto;
using Json = rec::Json;

// A separate coroutine with its value as a parameter, which is kept in the coroutine's own frame.
// The lambda that calls it can then stay an ordinary function and does not depend on its captures
// after returning.
QCoro::Task<int> readyInt(int v) {
  co_return v;
}

constexpr int kTable = 107;  // "Salon 7"

// A sale with a plain line of 3, a set menu whose sub-lines are nested and
// flat, a separator and a line of 2.
Json saleJson() {
  return Json{
      {"check",
       Json::array({Json{
           {"orders",
            Json::array({Json{
                {"userName", "Ali"},
                {"ordersItem",
                 Json::array(
                     {Json{{"id", 501}, {"name", "Çorba"}, {"quantity", 3.0}, {"amount", 90.0}},
                      Json{{"id", 502},
                           {"name", "Menü"},
                           {"quantity", 1.0},
                           {"amount", 200.0},
                           {"productTypeID", 2},
                           {"ordersItems",
                            Json::array({Json{
                                {"id", 503},
                                {"name", "Burger"},
                                {"ordersItems", Json::array({Json{{"id", 504}, {"name", "Sos"}}})}}})}},
                      Json{{"id", 505}, {"name", "Ayran"}, {"parentID", 502}},
                      Json{{"id", 506}, {"name", "Buz"}, {"parentID", 505}},
                      Json{{"id", 507}, {"name", "-----"}, {"productTypeID", 6}},
                      Json{{"id", 508}, {"name", "Çay"}, {"quantity", 2.0}, {"amount", 20.0}}})}}})}}})}};
}

// The status decides what the page allows: 2 is the ordinary case here, and the repeat test passes
// 6 for a locked bill. The parent is 1 for each table made this way.
TableInfo tableContext(int tableId, const char* name, int status = 2) {
  TableInfo t;
  t.tableId = tableId;
  t.tableParentId = 1;
  t.tableName = name;
  t.priceTagID = 1;
  t.tableStatusID = status;
  t.vendorType = VendorType::Restaurant;
  return t;
}

// The failure is in the envelope: no result, one message and status 400. The reply's own status
// keeps its default, so the page has to read the body to notice the refusal.
FakeReply refusal(const QString& message) {
  FakeReply r;
  r.body = FakeBackOffice::envelope(nullptr, {message}, 0, 400);
  return r;
}

// The lines of a sale as text, to compare before and after.
std::string linesOf(const Checks& c) {
  // The lines are joined in their order in the sale, so a line that merely changed place counts as
  // a difference too.
  Json all = Json::array();
  for (const Check& k : c.check)
    for (const Orders& o : k.orders)
      for (const OrdersItem& i : o.ordersItem) all.push_back(i.toJson());
  return all.dump();
}

// Looks at the lines directly under an order, not at nested sub-lines: 505 is found, 503 is not.
// The pointer leads into the given checks, so it should be fetched again after the sale is
// reloaded.
const OrdersItem* lineById(const Checks& c, std::int64_t id) {
  for (const Check& k : c.check)
    for (const Orders& o : k.orders)
      for (const OrdersItem& i : o.ordersItem)
        if (i.id == id) return &i;
  return nullptr;
}

QStringList labels(const QList<QLabel*>& ls) {
  QStringList out;
  for (auto* l : ls) out << l->text();
  return out;
}

}  // namespace

// Each test gets a fresh office holding one sale on kTable. The usual path is openPage(),
// tapAction() on a line, waitTop() for the pop-up, then a look at three places: the request that
// was sent, the page's own copy of the sale and the office's tables.
class OrderActionsTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  OrderRoutes* orders_ = nullptr;
  // The id the office gave the test's sale. It differs from the line ids and is put into the
  // expected request bodies as the checks id.
  std::int64_t saleId_ = 0;
  // The wings this test drives answer through fakes; the rest are real.
  RecordingOrderEntryRoutes orderEntry_;
  // The lines with which order entry was opened, in order. It stays empty when an action is
  // refused before it gets that far.
  std::vector<OrdersItem> entryItems_;
  // Filled when the page opened by openPage() closes. done_ is needed beside it because a page may
  // close without an answer, as after a move, and an empty answer_ alone would look like a page
  // still open.
  std::optional<QVariant> answer_;
  bool done_ = false;

  Page* top() const { return nav_->top(); }
  QString closeMessage() { return uitest::closeMessage(nav_.get()); }

  // Counts the requests that give up a table. A body without a table id reads as -1 and matches no
  // table. Tests that leave the page wait a little and count again, so that a second release would
  // be noticed.
  std::size_t releases(int tableId) const {
    std::size_t n = 0;
    for (const auto& r : office_->requestsTo("/api/table/RemoveTableActiveUser"))
      if (r.json().value("tableID", -1) == tableId) ++n;
    return n;
  }

  // Opens the Order page of the test table and waits for its sale.
  OrderState* openPage(int status = 2) {
    // A checkId other than 0 shows that the sale has arrived. On a timeout the result is null,
    // which the tests verify before using the page.
    auto* page = new OrderState(tableContext(kTable, "Salon 7", status));
    // Both fields are shared by all openings, so an earlier page must have closed before the next
    // one is opened. Otherwise its late answer would be taken for that of the new page.
    answer_.reset();
    done_ = false;
    awaitInto(nav_->push(page), &answer_, &done_);
    if (!QTest::qWaitFor([page] { return page->checkId != 0; }, uitest::kWaitMs)) return nullptr;
    return page;
  }

  // Searches the visible cards by the line's name and gives null when there is none, which is how
  // the separator is checked. Two lines of the same name would yield the first.
  OrderItemCard* card(OrderState* page, const QString& name) {
    for (auto* c : uitest::visibleChildren<OrderItemCard>(page->checkList(), QStringLiteral("orderItemCard")))
      if (c->row().item.name == name.toStdString()) return c;
    return nullptr;
  }

  // Opens a side of a line's card and taps one of its buttons.
  bool tapAction(OrderState* page, const QString& line, bool startSide, const char* key) {
    // The start side holds treat, waste and price, the end side move, refund and repeat. The
    // button is matched by its translated text, so a key from the other side gives false, just as
    // a card that cannot be opened does.
    OrderItemCard* c = card(page, line);
    if (!c || !c->openActions(startSide)) return false;
    for (auto* b : c->actionsPanel()->findChildren<QPushButton*>(QStringLiteral("orderLineAction")))
      if (b->text() == AppLocalizations::of(QString::fromLatin1(key))) {
        b->click();
        return true;
      }
    return false;
  }

  template <class P>
  P* waitTop() {
    // Pop-ups open some turns of the event loop after the tap, so the type of the top page is
    // polled. The page belongs to the navigator; the result is null if another page is still on
    // top when the time is up.
    if (!QTest::qWaitFor([this] { return qobject_cast<P*>(top()) != nullptr; }, uitest::kWaitMs))
      return nullptr;
    return qobject_cast<P*>(top());
  }

 private Q_SLOTS:
  void initTestCase() { startRunner(); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    orders_ = &addOrderRoutes(*office_);
    addActionRoutes(*office_, *orders_);
    QVERIFY(connectOffice());
    // The sale has to be in the office before openPage(), which waits for a sale to load and would
    // time out on an empty table.
    saleId_ = orders_->addSale(saleJson(), kTable);
    session().editUser()->user.languageID = 1;
    uitest::grant({});
    session().setIsActiveDualScreen(false);
    entryItems_.clear();
    // Replaces the order entry page: it notes the line it was given and answers 0 at once, so a
    // repeat can be checked without a second screen.
    orderEntry_.openOrderEntryFn = [this](QWidget*, const TableInfo&, OrdersItem item,
                                          std::vector<OrdersItem>) {
      entryItems_.push_back(item);
      return readyInt(0);
    };
    showNavigator(1000, 700);
  }
  void cleanup() {
    // The pages are closed first and the event loop runs for a moment while the office is still
    // there, so that requests and deletions left by closing can finish. The fake is cleared
    // afterwards because it holds this fixture.
    nav_.reset();
    QTest::qWait(20);
    orderEntry_.openOrderEntryFn = nullptr;
    session().editUser()->tableTag.clear();
    disconnectOffice();
  }

  // ---------------------------------------------------------------- gates

  void swipeGates_data() {
    QTest::addColumn<qint64>("vendor");
    QTest::addColumn<qint64>("status");
    QTest::addColumn<qint64>("parent");
    QTest::addColumn<bool>("offered");
    // Twelve rows, of which two are offered: vendor 0 or 1, each with status 0 and parent 0. One
    // failing condition is enough to refuse, for example vendor 1 with status 2.
    for (qint64 vendor : {0, 1, 3})
      for (qint64 status : {0, 2})
        for (qint64 parent : {0, 5})
          QTest::addRow("vendor %lld status %lld parent %lld", vendor, status, parent)
              << vendor << status << parent << (vendor <= 1 && status == 0 && parent == 0);
  }
  // The gate and the two lists must agree: a refused line has no action on either side. For an
  // offered line the order of the texts is checked as well, as it is the order of the buttons.
  void swipeGates() {
    QFETCH(qint64, vendor);
    QFETCH(qint64, status);
    QFETCH(qint64, parent);
    QFETCH(bool, offered);
    OrdersItem item;
    item.id = 9;
    item.orderItemStatusID = status;
    item.parentID = parent;
    const auto start = orderpage::getIconSlideAction({}, item, vendor);
    const auto end = orderpage::getIconSlideActionSecondary({}, item, vendor);
    QCOMPARE(orderpage::offersSwipeActions(item, vendor), offered);
    if (!offered) {
      QVERIFY(start.empty());
      QVERIFY(end.empty());
      return;
    }
    QStringList s, e;
    for (const auto& a : start) s << a.text;
    for (const auto& a : end) e << a.text;
    QCOMPARE(s, (QStringList{AppLocalizations::of("ikram"), AppLocalizations::of("zayi"),
                             AppLocalizations::of("fiyat")}));
    QCOMPARE(e, (QStringList{AppLocalizations::of("tasi"), AppLocalizations::of("iade"),
                             AppLocalizations::of("tekrarla")}));
  }

  void separatorAndSubLinesCannotBeSwiped() {
    OrderState* page = openPage();
    QVERIFY(page);
    QVERIFY(!card(page, "-----"));  // no card at all
    // A sub-line does have a card, unlike the separator, but neither side of it opens. The soup at
    // the end shows that the refusal comes from the line and not from the page.
    QVERIFY(card(page, "Burger"));
    QVERIFY(!card(page, "Burger")->openActions(true));
    QVERIFY(!card(page, "Burger")->openActions(false));
    QVERIFY(card(page, "Çorba")->openActions(true));
  }

  // ---------------------------------------------------------------- price

  void priceChange() {
    OrderState* page = openPage();
    QVERIFY(page);
    // Taken before the first attempt and compared after the refusal, to show that the new price is
    // not put into the page's sale until the office has accepted it.
    const std::string before = linesOf(page->checks);
    QVERIFY(tapAction(page, "Çorba", true, "fiyat"));
    auto* dialog = waitTop<orderpage::PriceDialog>();
    QVERIFY(dialog);

    // Not a number: an alert, nothing sent, the dialog stays.
    dialog->priceField()->setText("abc");
    dialog->findChild<QPushButton*>("priceOk")->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(closeMessage(), AppLocalizations::of("fiyati_dogru_gir"));
    QTRY_COMPARE(top(), static_cast<Page*>(dialog));
    QVERIFY(office_->requestsTo("/api/order/UpdatePrice").empty());

    // A refusal: its message as it came, nothing changes.
    office_->script("/api/order/UpdatePrice", refusal("Fiyat değiştirme yetkiniz yok"));
    dialog->noteField()->setText("indirim");
    dialog->priceField()->setText("12,5");
    dialog->findChild<QPushButton*>("priceOk")->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(closeMessage(), QStringLiteral("Fiyat değiştirme yetkiniz yok"));
    QTRY_COMPARE(top(), static_cast<Page*>(dialog));
    // The comma typed as "12,5" has become a point in the field. Note and price both survive the
    // refusal, so the next tap sends them again without retyping.
    QCOMPARE(dialog->priceField()->text(), QStringLiteral("12.5"));
    QCOMPARE(linesOf(page->checks), before);

    // Accepted: the body, then the sale is reloaded with the new price.
    const std::size_t loads = office_->requestsTo("/api/order/get").size();
    dialog->findChild<QPushButton*>("priceOk")->click();
    QTRY_COMPARE(top(), static_cast<Page*>(page));
    const auto sent = office_->requestsTo("/api/order/UpdatePrice");
    // Two requests, the refused and the accepted one; "abc" added none. The second is compared as
    // a whole text, which fixes the order of its fields as well as their values.
    QCOMPARE(sent.size(), 2u);
    const Json body = sent[1].json();
    QCOMPARE(
        QString::fromStdString(body.dump()),
        QStringLiteral(
            R"({"orderID":501,"reasonNote":"indirim","amount":12.5,"tableID":107,"quantity":0.0,"checksID":%1})")
            .arg(saleId_));
    QTRY_COMPARE(office_->requestsTo("/api/order/get").size(), loads + 1);
    // The price is per piece: 12.5 times the quantity 3 gives 37.5 for the line.
    QTRY_COMPARE(lineById(page->checks, 501)->amount, 37.5);

    // Opened again: empty fields.
    QVERIFY(tapAction(page, "Çorba", true, "fiyat"));
    auto* again = waitTop<orderpage::PriceDialog>();
    QVERIFY(again);
    QVERIFY(again->noteField()->text().isEmpty());
    QVERIFY(again->priceField()->text().isEmpty());
    again->findChild<QPushButton*>("priceClose")->click();
    QTRY_COMPARE(top(), static_cast<Page*>(page));
  }

  // ---------------------------------------------------------------- refund

  void refundCopyCarriesSubLines() {
    OrderState* page = openPage();
    QVERIFY(page);
    const OrdersItem* menu = lineById(page->checks, 502);
    QVERIFY(menu);
    const OrdersItem copy = orderpage::refundCopy(page->checks, *menu);
    QStringList names;
    for (const OrdersItem& s : copy.ordersItems) names << QString::fromStdString(s.name);
    // Burger was nested in the menu, Ayran names the menu as its parent, and Buz names Ayran. Buz
    // is still reached through that chain and ends up beside Ayran, not below it.
    QCOMPARE(names, (QStringList{"Burger", "Ayran", "Buz"}));
    QCOMPARE(copy.ordersItems[0].ordersItems.size(), 1u);  // Sos stays under Burger
    QCOMPARE(menu->ordersItems.size(), 1u);                // the page's line is untouched
  }

  void refundSetMenuGoesWhole() {
    OrderState* page = openPage();
    QVERIFY(page);
    QVERIFY(tapAction(page, "Menü", false, "iade"));
    auto* refund = waitTop<PopUp::Refund>();
    QVERIFY(refund);
    QVERIFY(refund->findChild<QLabel*>("refundNotice"));
    // The pop-up lists every level in one row of names: Sos, nested under Burger, follows it
    // directly, then come the flat sub-lines.
    QCOMPARE(labels(refund->findChildren<QLabel*>("refundSubName")),
             (QStringList{"Burger", "Sos", "Ayran", "Buz"}));
    // Neither the minus button nor a typed half may change the quantity of a set menu. It stays
    // 1.0, in the value and in the field, so the menu cannot be refunded in part.
    refund->findChild<QPushButton*>("refundMinus")->click();
    refund->typed("0,5");
    QCOMPARE(refund->refundQuantity(), 1.0);
    QCOMPARE(refund->findChild<QLineEdit*>("refundQuantity")->text(), QStringLiteral("1.0"));

    refund->findChild<QToolButton*>("refundOk")->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(closeMessage(), QString::fromUtf8(PopUp::kRefundDoneText));
    QTRY_COMPARE(top(), static_cast<Page*>(page));
    const Json body = office_->requestsTo("/api/order/SaveRefound")[0].json();
    QCOMPARE(body["orderID"].get<int>(), 502);
    QCOMPARE(body["quantity"].get<double>(), 1.0);
    QCOMPARE(body["checksID"].get<std::int64_t>(), saleId_);
    QCOMPARE(body["tableID"].get<int>(), kTable);
    // The menu and its sub-lines left the sale; totals follow on the page and the floor.
    QTRY_VERIFY(!lineById(page->checks, 502));
    QVERIFY(!lineById(page->checks, 505));
    // 310 less the menu's 200 leaves 110. The floor's amount for the table is checked too, since
    // it is kept apart from the sale.
    QCOMPARE(page->totalAmount()->text(), QStringLiteral("110.00"));
    QCOMPARE((*orders_->table(kTable))["netAmount"].get<double>(), 110.0);
  }

  void refundQuantityStaysWithinTheLine() {
    OrderState* page = openPage();
    QVERIFY(page);
    const std::string before = linesOf(page->checks);
    QVERIFY(tapAction(page, "Çorba", false, "iade"));
    auto* refund = waitTop<PopUp::Refund>();
    QVERIFY(refund);
    QVERIFY(!refund->findChild<QLabel*>("refundNotice"));
    refund->plus();
    QCOMPARE(refund->refundQuantity(), 3.0);  // "+" stops at the line's quantity
    struct Case {
      const char* typed;
      QString message;
    };
    // Valid is above 0 and up to the line's 3. "nan" and "1e400" need a case of their own: a
    // number reader may accept the first, and comparisons with it are false, so a range check
    // alone could let it through.
    const Case refused[] = {{"5", AppLocalizations::of("islem_miktari_gecersiz")},
                            {"0", AppLocalizations::of("islem_miktari_gecersiz")},
                            {"-0,5", QString::fromUtf8(kNegativeRefundMessage)},
                            {"abc", AppLocalizations::of("miktari_dogru_gir")},
                            {"nan", AppLocalizations::of("miktari_dogru_gir")},
                            {"1e400", AppLocalizations::of("miktari_dogru_gir")},
                            {"", AppLocalizations::of("miktari_dogru_gir")}};
    for (const Case& c : refused) {
      refund->typed(QString::fromLatin1(c.typed));
      refund->findChild<QToolButton*>("refundOk")->click();
      QTRY_VERIFY(uitest::topDialog(nav_.get()));
      QCOMPARE(closeMessage(), c.message);
      QTRY_COMPARE(top(), static_cast<Page*>(refund));
      // The field keeps what was typed: nothing else is shown or posted.
      QCOMPARE(refund->findChild<QLineEdit*>("refundQuantity")->text(), QString::fromLatin1(c.typed));
    }
    // Typed into the field by hand after a valid quantity: still refused.
    QLineEdit* field = refund->findChild<QLineEdit*>("refundQuantity");
    refund->typed("2");
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("nan"));
    QCOMPARE(field->text(), QStringLiteral("nan"));
    refund->findChild<QToolButton*>("refundOk")->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(closeMessage(), AppLocalizations::of("miktari_dogru_gir"));
    // None of the eight attempts so far, seven from the table and one typed by hand, may have
    // reached the office.
    QVERIFY(office_->requestsTo("/api/order/SaveRefound").empty());

    // A refusal of the back office: shown, the pop-up stays, the sale unchanged.
    refund->typed("2");
    office_->script("/api/order/SaveRefound", refusal("Bu ürün iade edilemez"));
    refund->findChild<QToolButton*>("refundOk")->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(closeMessage(), QStringLiteral("Bu ürün iade edilemez"));
    QTRY_COMPARE(top(), static_cast<Page*>(refund));
    QCOMPARE(linesOf(page->checks), before);
    // A message with status 200 is a refusal too.
    office_->script("/api/order/SaveRefound", FakeBackOffice::invalid("Gün kapalı", 200));
    refund->findChild<QToolButton*>("refundOk")->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(closeMessage(), QStringLiteral("Gün kapalı"));
    QTRY_COMPARE(top(), static_cast<Page*>(refund));

    // The same quantity once more, with no scripted reply left, so the office's own route handles
    // it. The two refusals before it must not have blocked the button or changed the value.
    refund->findChild<QToolButton*>("refundOk")->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    closeMessage();
    QTRY_COMPARE(top(), static_cast<Page*>(page));
    QCOMPARE(office_->requestsTo("/api/order/SaveRefound").back().json()["quantity"].get<double>(), 2.0);
    // 3 less 2 leaves 1, and the amount shrinks in proportion: 90 / 3 = 30.
    QTRY_COMPARE(lineById(page->checks, 501)->quantity, 1.0);
    QCOMPARE(lineById(page->checks, 501)->amount, 30.0);
  }

  // A quantity typed with more than 2 decimals is posted rounded: within a
  // cent of the line's quantity it is the line's quantity.
  void refundQuantityIsPostedRounded() {
    OrderState* page = openPage();
    QVERIFY(page);
    QVERIFY(tapAction(page, "Çorba", false, "iade"));
    auto* refund = waitTop<PopUp::Refund>();
    QVERIFY(refund);
    struct Case {
      const char* typed;
      double posted;
    };
    // The first value lies above 3 and would be refused if the range were checked before rounding.
    // 1.005 is stored slightly below its decimal value, so simply scaling by 100 and rounding
    // would give 1.00 instead of 1.01.
    const Case cases[] = {{"3.0000000001", 3.0}, {"1.005", 1.01}, {"0.994", 0.99}};
    for (const Case& c : cases) {
      // Every pass adds one request to the same path, so the count is taken anew each time and the
      // last request belongs to the current case.
      const std::size_t before = office_->requestsTo("/api/order/SaveRefound").size();
      office_->script("/api/order/SaveRefound", refusal("Bu ürün iade edilemez"));  // the sale stays
      refund->typed(QString::fromLatin1(c.typed));
      refund->findChild<QToolButton*>("refundOk")->click();
      QTRY_COMPARE(office_->requestsTo("/api/order/SaveRefound").size(), before + 1);
      QCOMPARE(office_->requestsTo("/api/order/SaveRefound").back().json()["quantity"].get<double>(),
               c.posted);
      QTRY_VERIFY(uitest::topDialog(nav_.get()));
      closeMessage();
      QTRY_COMPARE(top(), static_cast<Page*>(refund));
    }
  }

  void refundAllClosesThePage() {
    OrderState* page = openPage();
    QVERIFY(page);
    // Returns while its pop-up is still open; the rest runs as the pop-up and the message are
    // answered. The test follows it through the pages on top.
    orderpage::refundAll(page);
    auto* all = waitTop<PopUp::RefundAll>();
    QVERIFY(all);
    all->findChild<QToolButton*>("refundAllOk")->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(closeMessage(), QString::fromUtf8(PopUp::kRefundDoneText));
    QTRY_VERIFY(done_);
    // The page closes with true, unlike after a move, where it closes without an answer. The body
    // names no line: its orderID is 0 and the sale is given by checksID.
    QCOMPARE(answer_->toBool(), true);
    const Json body = office_->requestsTo("/api/order/refound_all")[0].json();
    QCOMPARE(QString::fromStdString(body.dump()),
             QStringLiteral(
                 R"({"orderID":0,"reasonNote":"","amount":0.0,"tableID":107,"quantity":0.0,"checksID":%1})")
                 .arg(saleId_));
    QTRY_COMPARE(releases(kTable), 1u);
    // With everything refunded the sale itself is gone from the office, and the table goes back to
    // status 1, the same state a merged table ends in.
    QVERIFY(!orders_->saleById(saleId_));
    QCOMPARE((*orders_->table(kTable))["tableStatusID"].get<int>(), 1);
    QTest::qWait(20);
    QCOMPARE(releases(kTable), 1u);
  }

  // ---------------------------------------------------------------- treat, waste

  void treatAndWaste_data() {
    QTest::addColumn<bool>("treat");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    // The last column is the status that the treated or wasted part carries after the reload, 2 or
    // 3. The rest of the test is the same for both paths.
    QTest::newRow("ikram") << true << "/api/order/SaveTreat" << 2;
    QTest::newRow("zayi") << false << "/api/order/SaveWantage" << 3;
  }
  void treatAndWaste() {
    QFETCH(bool, treat);
    QFETCH(QString, path);
    QFETCH(int, status);
    OrderState* page = openPage();
    QVERIFY(page);
    const std::string before = linesOf(page->checks);
    QVERIFY(tapAction(page, "Çay", true, treat ? "ikram" : "zayi"));
    auto* pop = waitTop<PopUp::QuantityActionPage>();
    QVERIFY(pop);
    auto* field = pop->findChild<QLineEdit*>("quantityActionQuantity");
    QCOMPARE(field->text(), QStringLiteral("2.0"));
    pop->plus();
    QCOMPARE(field->text(), QStringLiteral("2.0"));  // not above the line
    field->setText("0.5");
    // From 0.5 a full step down would give -0.5; the field stops at 0.0. That value is still
    // refused on OK, as the next loop shows.
    pop->minus();
    QCOMPARE(field->text(), QStringLiteral("0.0"));  // never below 0
    for (const char* bad : {"0", "5", "-1"}) {
      field->setText(bad);
      pop->findChild<QToolButton*>("quantityActionOk")->click();
      QTRY_VERIFY(uitest::topDialog(nav_.get()));
      QCOMPARE(closeMessage(), AppLocalizations::of("islem_miktari_gecersiz"));
      QTRY_COMPARE(top(), static_cast<Page*>(pop));
    }
    // This field does not take a decimal comma, unlike the price field, where "12,5" is read as
    // 12.5. It counts as unreadable, with another message than a number out of range.
    field->setText("1,5");  // unreadable: nothing sent
    pop->findChild<QToolButton*>("quantityActionOk")->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(closeMessage(), AppLocalizations::of("miktari_dogru_gir"));
    QTRY_COMPARE(top(), static_cast<Page*>(pop));
    QVERIFY(office_->requestsTo(path).empty());

    // A refusal: an alert, the page's own line keeps its quantity.
    field->setText("1");
    office_->script(path, refusal("yetkiniz_yok"));
    pop->findChild<QToolButton*>("quantityActionOk")->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    // The title has to be read before closeMessage(), which takes the alert away and leaves the
    // pop-up on top.
    QCOMPARE(top()->findChild<QLabel*>("dialogTitle")->text(), AppLocalizations::of("Dalvoth"));
    closeMessage();
    QTRY_COMPARE(top(), static_cast<Page*>(pop));
    QCOMPARE(linesOf(page->checks), before);
    QCOMPARE(lineById(page->checks, 508)->quantity, 2.0);

    // Accepted: closes at once, no message; the sale is reloaded.
    pop->findChild<QToolButton*>("quantityActionOk")->click();
    QTRY_COMPARE(top(), static_cast<Page*>(page));
    const Json body = office_->requestsTo(path).back().json();
    // Here checksID is 0, while the refund sends the id of the sale. The line id and the table are
    // what identify the treated line.
    QCOMPARE(
        QString::fromStdString(body.dump()),
        QStringLiteral(
            R"({"orderID":508,"reasonNote":"","amount":0.0,"tableID":107,"quantity":1.0,"checksID":0})"));
    QTRY_COMPARE(lineById(page->checks, 508)->quantity, 1.0);
    // The line is split: one tea stays at its old status, and the other is a line of the same name
    // with the new status. So the search goes by name and status, not by id 508.
    bool marked = false;
    for (const Orders& o : page->checks.check[0].orders)
      for (const OrdersItem& i : o.ordersItem) marked |= i.name == "Çay" && i.orderItemStatusID == status;
    QVERIFY(marked);
    // Two teas cost 20, so the one taken off is worth 10 and 310 becomes 300, on the page and on
    // the floor.
    QCOMPARE(page->totalAmount()->text(), QStringLiteral("300.00"));
    QCOMPARE((*orders_->table(kTable))["netAmount"].get<double>(), 300.0);
  }

  // ---------------------------------------------------------------- move, repeat

  void moveLineToAnotherTable() {
    OrderState* page = openPage();
    QVERIFY(page);
    const std::string before = linesOf(page->checks);
    // Closing the picker without a table sends nothing.
    QVERIFY(tapAction(page, "Çorba", false, "tasi"));
    auto* picker = waitTop<ChooseTable>();
    QVERIFY(picker);
    QTRY_VERIFY(!picker->buttons().isEmpty());
    // The table the line comes from is not among the choices, so a line cannot be moved onto its
    // own table.
    for (auto* b : picker->buttons()) QVERIFY(b->property("tableId").toLongLong() != kTable);
    picker->back();
    QTRY_COMPARE(top(), static_cast<Page*>(page));

    // A refused move: a warning, the page stays as it was.
    office_->script("/api/order/productTransferToTable", refusal("Masa kilitli"));
    QVERIFY(tapAction(page, "Çorba", false, "tasi"));
    picker = waitTop<ChooseTable>();
    QTRY_VERIFY(!picker->buttons().isEmpty());
    for (auto* b : picker->buttons())
      if (b->property("tableId").toLongLong() == 108) b->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(closeMessage(), QStringLiteral("Masa kilitli"));
    QTRY_COMPARE(top(), static_cast<Page*>(page));
    QCOMPARE(linesOf(page->checks), before);
    // A refused move keeps the user on the page, so the table must not have been given up yet.
    QCOMPARE(releases(kTable), 0u);

    QVERIFY(tapAction(page, "Çorba", false, "tasi"));
    picker = waitTop<ChooseTable>();
    QTRY_VERIFY(!picker->buttons().isEmpty());
    for (auto* b : picker->buttons())
      if (b->property("tableId").toLongLong() == 108) b->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    // The message comes before the page closes: the page leaves after it is dismissed, which is
    // why done_ is waited for next.
    QCOMPARE(closeMessage(), AppLocalizations::of("urun_secilen_masaya_tasinmistir"));
    QTRY_VERIFY(done_);
    QVERIFY(!answer_.has_value());  // leaves without an answer
    const auto moves = office_->requestsTo("/api/order/productTransferToTable");
    QCOMPARE(QString::fromStdString(moves.back().json().dump()),
             QStringLiteral(R"({"orderItemID":501,"toTableID":108,"checksID":%1})").arg(saleId_));
    QTRY_COMPARE(releases(kTable), 1u);
    // Table 108 received a sale of its own with the soup as its first line. The old sale stays
    // open with the other lines, worth 310 - 90 = 220.
    Json* moved = orders_->saleOfTableId(108);
    QVERIFY(moved);
    QCOMPARE(
        QString::fromStdString((*moved)["check"][0]["orders"][0]["ordersItem"][0]["name"].get<std::string>()),
        QStringLiteral("Çorba"));
    QCOMPARE((*orders_->saleById(saleId_))["amount"].get<double>(), 220.0);
    QTest::qWait(20);
    QCOMPARE(releases(kTable), 1u);
  }

  void repeatIsRefusedOnALockedBill() {
    OrderState* locked = openPage(6);
    QVERIFY(locked);
    QVERIFY(tapAction(locked, "Çorba", false, "tekrarla"));
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(closeMessage(), AppLocalizations::of("adisyon_kilidi_ac"));
    QVERIFY(entryItems_.empty());
    // The locked page has to be closed and its answer in before the next openPage(), as both use
    // answer_ and done_.
    locked->back();
    QTRY_VERIFY(done_);

    OrderState* page = openPage(2);
    QVERIFY(page);
    QVERIFY(tapAction(page, "Çorba", false, "tekrarla"));
    QTRY_COMPARE(entryItems_.size(), 1u);
    QCOMPARE(entryItems_[0].id, std::int64_t(501));
  }

  // ---------------------------------------------------------------- tables

  void temporaryTableNames() {
    // A new table's name has the tags, then " - ", then the typed text, and the separator is there
    // even without tags. Renaming without a tag leaves it out.
    QCOMPARE(PopUp::NewTempTable::addName("", "X"), std::string(" - X"));
    QCOMPARE(PopUp::NewTempTable::renameName("", "X"), std::string("X"));
    session().editUser()->tableTag.clear();
    for (const char* t : {"A", "B", "C"}) {
      TableTags tag;
      tag.tag = t;
      tag.selected = true;  // chosen last time
      session().editUser()->tableTag.push_back(tag);
    }
    auto* add = new PopUp::NewTempTable(1, 0);
    std::optional<QVariant> answer;
    bool done = false;
    awaitInto(nav_->push(add), &answer, &done);
    for (const TableTags& t : session().user().tableTag) QVERIFY(!t.selected);  // every opening starts afresh
    QCOMPARE(add->tagButtons().size(), 3);
    // An empty name is refused here.
    add->findChild<QToolButton*>("tempTableOk")->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(closeMessage(), QString::fromUtf8(PopUp::kEmptyTableNameText));
    QTRY_COMPARE(top(), static_cast<Page*>(add));
    QVERIFY(office_->requestsTo("/api/table/addtemptable").empty());
    // An accepted answer that names no table (no result, or a table without
    // an id) is a failure: the message, and the pop-up stays without answer.
    add->nameController()->setText("X");
    // Both replies are successes by their status, so the pop-up has to look at the result itself.
    // Closing on them would hand the caller a table that does not exist.
    for (const rec::Json& result : {rec::Json(nullptr), rec::Json{{"id", 0}, {"name", " - X"}}}) {
      office_->script("/api/table/addtemptable", FakeBackOffice::ok(result), 1);
      add->findChild<QToolButton*>("tempTableOk")->click();
      QTRY_VERIFY(uitest::topDialog(nav_.get()));
      QCOMPARE(closeMessage(), QString::fromUtf8(RestApi::kErrorText));
      QTRY_COMPARE(top(), static_cast<Page*>(add));
      QVERIFY(!done);
    }
    add->nameController()->clear();
    // B is tapped before A, yet the name sent is " A B - X": the tags are put together in the
    // order of the list, not of the taps. C was not tapped and is left out.
    add->tagButtons()[1]->click();
    add->tagButtons()[0]->click();
    add->nameController()->setText("X");
    add->findChild<QToolButton*>("tempTableOk")->click();
    QTRY_VERIFY(done);
    QCOMPARE(QString::fromStdString(office_->requestsTo("/api/table/addtemptable").back().json().dump()),
             QStringLiteral(R"({"name":" A B - X","parentTableID":1})"));
    // The answer carries the whole table as the office made it, with its new id, so the caller
    // need not load the floor to find it.
    const Tables made = answer->value<Tables>();
    QVERIFY(made.id > 0);
    QCOMPARE(made.name, std::string(" A B - X"));
    QVERIFY(orders_->table(static_cast<int>(made.id)));  // on the floor now

    // Renaming the Order page's table, no tag chosen: the typed name alone.
    OrderState* page = openPage();
    QVERIFY(page);
    orderpage::renameTable(page);
    auto* rename = waitTop<PopUp::NewTempTable>();
    QVERIFY(rename);
    rename->nameController()->setText("Pencere");
    rename->findChild<QToolButton*>("tempTableOk")->click();
    QTRY_COMPARE(top(), static_cast<Page*>(page));
    QCOMPARE(QString::fromStdString(office_->requestsTo("/api/table/ChangeTableName")[0].json().dump()),
             QStringLiteral(R"({"name":"Pencere","tableID":107,"checksID":0})"));
    // The title is waited for after the pop-up has closed, as the page changes it when the rename
    // returns. The typed name stands alone, without the " - " of a new table.
    QTRY_COMPARE(page->titleLabel()->text(), QStringLiteral("Pencere"));
  }

  void mergeTables() {
    OrderState* page = openPage();
    QVERIFY(page);
    const std::int64_t into = 7002;  // the seed's sale on "Salon 5"
    // Read before the merge, because the target sale's checks are compared with it at the end.
    const std::size_t checksBefore = (*orders_->saleById(into))["check"].size();
    orderpage::mergeTable(page);
    auto* merge = waitTop<PopUp::TableMarge>();
    QVERIFY(merge);
    QTRY_VERIFY(!merge->tableChecks().empty());
    // The back office lists this table too; it is never offered.
    QVERIFY(office_->requestsTo("/api/table/tables_not_empty").size() == 1u);
    QStringList names = labels(merge->findChildren<QLabel*>("margeName"));
    QVERIFY(!names.contains("Salon 7"));
    QCOMPARE(names, (QStringList{"Salon 3", "Salon 5"}));
    // A refusal keeps the page and its list.
    office_->script("/api/table/MergeTableByChecksID", refusal("Birleştirilemez"));
    // The buttons follow the order of the names, so index 1 is Salon 5, the table of sale 7002.
    // The question names this table first and the target second.
    merge->mergeButtons()[1]->click();
    QTRY_VERIFY(top()->findChild<QPushButton*>("dialogYes"));
    QVERIFY(top()->findChild<QLabel*>("dialogText")->text().contains(QStringLiteral("Salon 7 ile Salon 5")));
    top()->findChild<QPushButton*>("dialogYes")->click();
    QTRY_VERIFY(top()->findChild<QPushButton*>("dialogOk"));
    QCOMPARE(closeMessage(), QStringLiteral("Birleştirilemez"));
    QTRY_COMPARE(top(), static_cast<Page*>(merge));
    QCOMPARE(merge->tableChecks().size(), 2u);
    QVERIFY(!done_);
    // "hayir" sends nothing.
    const std::size_t posts = office_->requestsTo("/api/table/MergeTableByChecksID").size();
    merge->mergeButtons()[1]->click();
    QTRY_VERIFY(top()->findChild<QPushButton*>("dialogNo"));
    top()->findChild<QPushButton*>("dialogNo")->click();
    QTRY_COMPARE(top(), static_cast<Page*>(merge));
    QCOMPARE(office_->requestsTo("/api/table/MergeTableByChecksID").size(), posts);

    merge->mergeButtons()[1]->click();
    QTRY_VERIFY(top()->findChild<QPushButton*>("dialogYes"));
    top()->findChild<QPushButton*>("dialogYes")->click();
    QTRY_VERIFY(done_);
    QCOMPARE(
        QString::fromStdString(office_->requestsTo("/api/table/MergeTableByChecksID").back().json().dump()),
        QStringLiteral(R"({"fromChecksID":%1,"toChecksID":7002})").arg(saleId_));
    QTRY_COMPARE(releases(kTable), 1u);
    // The checks moved; this table is empty.
    QCOMPARE((*orders_->saleById(into))["check"].size(), checksBefore + 1);
    QVERIFY(!orders_->saleById(saleId_));
    QCOMPARE((*orders_->table(kTable))["tableStatusID"].get<int>(), 1);
    QTest::qWait(20);
    QCOMPARE(releases(kTable), 1u);
  }

  void mergeWithoutCandidates() {
    // The one table in this reply is the table being merged. Once the pop-up has left it out
    // nothing remains, and it must show the empty text instead of a blank list.
    office_->script(
        "/api/table/tables_not_empty",
        FakeReply{
            200, FakeBackOffice::envelope(
                     Json::array({Json{{"checksID", saleId_}, {"tableID", kTable}, {"name", "Salon 7"}}}), {},
                     1, 200)});
    TableInfo info = tableContext(kTable, "Salon 7");
    // The pop-up is pushed on its own here, without the Order page that would know its sale, so
    // the id is set by hand.
    info.checksId = saleId_;
    auto* merge = new PopUp::TableMarge(info);
    std::optional<QVariant> answer;
    bool done = false;
    awaitInto(nav_->push(merge), &answer, &done);
    QTRY_COMPARE(office_->requestsTo("/api/table/tables_not_empty").size(), 1u);
    QTRY_VERIFY(merge->findChild<QLabel*>("margeEmpty"));
    QCOMPARE(merge->findChild<QLabel*>("margeEmpty")->text(), QString::fromUtf8(PopUp::kNoRecordText));
    QVERIFY(merge->mergeButtons().isEmpty());
    // Going back closes the pop-up without an answer, which tells the caller that no merge took
    // place.
    merge->findChild<QToolButton*>("margeBack")->click();
    QTRY_VERIFY(done);
    QVERIFY(!answer.has_value());
  }
};

QTEST_MAIN(OrderActionsTest)
#include "order_actions_test.moc"
