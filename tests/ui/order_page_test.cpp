// The Order page against the fake back office: the decision after a load, the
// check chosen for new orders, the check list and totals, the release of a
// table on every way out, and the fake's own order routes.
#include <QCoroTask>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QToolButton>
#include <QtTest>
#include <fstream>
#include <sstream>

#include "Data/OrderTotals.h"
#include "Data/RestApi.h"
#include "FakeBackOffice.h"
#include "Models/Parameters.h"
#include "Pages/floor/ChooseTable.h"
#include "Pages/order/ChooseCheck.h"
#include "Pages/order/Order.h"
#include "Pages/order/OrderCheckList.h"
#include "Pages/order/PaxSheet.h"
#include "RecordingRoutes.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "platform/TaskRunner.h"
#include "routes_actions.h"
#include "routes_orders.h"

namespace {

using uitest::awaitInto;

// Bridges a task to a test that polls. The result is stored before the flag is set, so a test that
// waits for done can read *out at once. Both pointers are used after the suspension, so their
// targets have to live until the task ends.
QCoro::Task<> awaitBool(QCoro::Task<std::optional<bool>> t, std::optional<bool>* out, bool* done) {
  *out = co_await std::move(t);
  *done = true;
}

// Has no suspension point, so the returned task is already finished and a co_await on it goes
// straight on. The value is taken by copy, so changing entryResult_ afterwards doesn't alter an
// answer already given.
QCoro::Task<int> readyInt(int v) {
  co_return v;
}
// Passes an empty optional through unchanged, so a test can also let the cashier end without an
// answer, which is the state init() sets.
QCoro::Task<std::optional<bool>> readyBool(std::optional<bool> v) {
  co_return v;
}

using uitest::grant;

// Builds the context a table tap would hand over. It sets no sale id, check id or guest counts, so
// these keep the defaults of TableInfo; tableWithoutSale relies on that when it expects 0 for all
// of them.
TableInfo tableContext(int tableId, const char* name, int status) {
  TableInfo t;
  t.tableId = tableId;
  t.tableParentId = 1;
  t.tableName = name;
  t.priceTagID = 1;
  t.tableStatusID = status;
  t.vendorType = VendorType::Restaurant;
  return t;
}

// One recorded call of order entry. The table context and the line are copies, so a test can
// compare them later even if the page has changed its own tableInfo since. Of the listed lines
// just the number is kept.
struct EntryCall {
  TableInfo info;
  OrdersItem item;
  std::size_t shown = 0;
};

// T appears in no parameter, so the caller has to name it. The name is compared with the widgets'
// objectName and is converted as Latin-1, which is enough for the plain ASCII names used here.
template <class T>
QList<T*> visible(QWidget* root, const char* name) {
  return uitest::visibleChildren<T>(root, QString::fromLatin1(name));
}

}  // namespace

// The members outlive a single test, because Qt Test runs all slots and data rows on one object.
// Therefore init() builds a new fake office, a new session and a new navigator for each run and
// empties the records, and cleanup() takes them down again. A test opens the page with open(),
// acts through named widgets, and then checks three things: the page's state, the recorded hops
// and the requests the fake received.
class OrderPageTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  // The wings this test drives answer through fakes; the rest are real.
  RecordingOrderEntryRoutes orderEntry_;
  RecordingCashierRoutes cashier_;
  // Borrowed from office_ and set again in init(), since each run has a new office. It gives tests
  // the fake's sales, tables and active users, so they can change data behind the page's back.
  OrderRoutes* orders_ = nullptr;
  // The user behind the session opened in init(). The fake must note this id as the active user of
  // a table once the page has claimed it.
  int sessionUser_ = 0;

  // The hops of this page, recorded.
  std::vector<EntryCall> entryCalls_;
  // The answer of the recorded order entry, read at the moment the page opens it, so a test sets
  // it before the tap. In these tests 0 means left without sending, 1 means an order was sent, and
  // for a quick sale a larger number such as 7555 is the id of the new sale.
  int entryResult_ = 0;
  std::vector<TableInfo> cashierCalls_;
  std::optional<bool> cashierResult_;

  // Counts the release requests for one table by reading the body of each recorded request. A body
  // without a tableID counts as -1 and so matches no real table. After one release of table 105,
  // releases(105) is 1 and releases(101) is 0.
  std::size_t releases(int tableId) const {
    std::size_t n = 0;
    for (const auto& r : office_->requestsTo("/api/table/RemoveTableActiveUser"))
      if (r.json().value("tableID", -1) == tableId) ++n;
    return n;
  }

  // Pushes a new page and returns without waiting for it to close; answer and done are filled when
  // it does. Control comes back before the load has ended, so callers first wait for something the
  // load sets, such as checkId. The returned pointer is no longer usable once the page has left
  // the stack; a test that outlasts the page holds it in a QPointer.
  OrderState* open(TableInfo info, std::optional<QVariant>* answer, bool* done) {
    auto* page = new OrderState(std::move(info));
    awaitInto(nav_->push(page), answer, done);
    return page;
  }

  Page* top() const { return nav_->top(); }

  // Closes the message dialog on top and answers its text.
  QString closeMessage() { return uitest::closeMessage(nav_.get()); }

 private Q_SLOTS:
  // The runner is started once for the whole class, while the office, session and navigator are
  // renewed for each test.
  void initTestCase() { startRunner(); }
  void cleanupTestCase() { stopRunner(); }
  // The order matters: the routes are added before the office starts, its address is read after
  // the start, and the session must be in place before a page can send a request. The navigator
  // comes last, so a page never meets a half-prepared session.
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    orders_ = &addOrderRoutes(*office_);
    addActionRoutes(*office_, *orders_);
    QVERIFY(office_->start());
    session().setApiBaseUrl(office_->url().toStdString());
    const QString sessionId = office_->openSession("admin", "1234", 1);
    QVERIFY(!sessionId.isEmpty());
    session().setUserCredentials(sessionId.toStdString());
    sessionUser_ = office_->session(sessionId)->userId;
    // paxOfAnOpenSale expects this number again as langID in the request it checks.
    session().editUser()->user.languageID = 1;
    // Tests begin without any permission and grant what they need themselves: 34 for the pax
    // sheet, 2 for printing the bill, 3 for taking payment.
    grant({});
    session().setIsActiveDualScreen(false);

    // Without this reset the calls of an earlier test would still be counted, and a check for
    // exactly one call would fail or pass for the wrong reason.
    entryCalls_.clear();
    entryResult_ = 0;
    cashierCalls_.clear();
    cashierResult_.reset();
    // Plain lambdas that hand back finished tasks: the recorded screens answer at once.
    orderEntry_.openOrderEntryFn = [this](QWidget*, const TableInfo& info, OrdersItem item,
                                          std::vector<OrdersItem> shown) -> QCoro::Task<int> {
      // The call is recorded before the answer is returned, so the entry exists by the time the
      // page acts on the result.
      entryCalls_.push_back(EntryCall{info, item, shown.size()});
      return readyInt(entryResult_);
    };
    cashier_.openCashierFn = [this](QWidget*, TableInfo info) -> QCoro::Task<std::optional<bool>> {
      cashierCalls_.push_back(info);
      return readyBool(cashierResult_);
    };

    showNavigator(900, 700);
  }
  // The navigator goes first, while the fake office can still take the releases its pages send as
  // they are destroyed. The hooks are cleared only after that, as a page still alive could call
  // them, and the office is disconnected last.
  void cleanup() {
    nav_.reset();
    QTest::qWait(20);  // releases sent by pages that went with the navigator
    orderEntry_.openOrderEntryFn = nullptr;
    cashier_.openCashierFn = nullptr;
    session().editUser()->userRole.clear();
    disconnectOffice();
  }

  // ---------------------------------------------------------------- decision

  void tableWithoutSale_data() {
    QTest::addColumn<bool>("paxPermission");
    QTest::newRow("permission 34: pax sheet first") << true;
    QTest::newRow("no permission: order entry at once") << false;
  }
  // Covers both starts on a free table. The sheet begins at 2 adults and 0 children; three presses
  // of plus make 2 + 3 = 5 adults, and one makes 1 child. These counts must arrive in order entry.
  // Without the permission there is no sheet and the counts stay 0.
  void tableWithoutSale() {
    QFETCH(bool, paxPermission);
    if (paxPermission) grant({34});
    std::optional<QVariant> answer;
    bool done = false;
    OrderState* page = open(tableContext(101, "Salon 1", 1), &answer, &done);
    QTRY_COMPARE(office_->requestsTo("/api/order/get").size(), 1u);
    QTRY_COMPARE(office_->requestsTo("/api/table/UpdateTableActiveUser").size(), 1u);
    // The entry appears when the fake handles the request, hence the wait. It is counted before
    // the next line reads it with operator[], which would itself insert a missing entry.
    QTRY_COMPARE(orders_->activeUsers.count(101), 1u);
    QCOMPARE(orders_->activeUsers[101], sessionUser_);
    if (paxPermission) {
      QTRY_VERIFY(qobject_cast<PaxSheet*>(top()));
      QCOMPARE(top()->findChild<QLabel*>("paxAdult")->text(), QStringLiteral("2"));
      QCOMPARE(top()->findChild<QLabel*>("paxChild")->text(), QStringLiteral("0"));
      // Order entry must wait for the sheet's answer, since the guest counts are part of what it
      // is given.
      QVERIFY(entryCalls_.empty());
      // Minus at 0 keeps 0; plus has no ceiling.
      top()->findChild<QPushButton*>("paxChildMinus")->click();
      for (int i = 0; i < 3; ++i) top()->findChild<QPushButton*>("paxAdultPlus")->click();
      top()->findChild<QPushButton*>("paxChildPlus")->click();
      QCOMPARE(top()->findChild<QLabel*>("paxAdult")->text(), QStringLiteral("5"));
      QCOMPARE(top()->findChild<QLabel*>("paxChild")->text(), QStringLiteral("1"));
      top()->findChild<QPushButton*>("paxOk")->click();
      QTRY_COMPARE(entryCalls_.size(), 1u);
      QCOMPARE(entryCalls_[0].info.adultQuantity, 5);
      QCOMPARE(entryCalls_[0].info.childQuantity, 1);
      QVERIFY(office_->requestsTo("/api/order/UpdateOrderPaxQuantity").empty());  // no sale: no request
    } else {
      QTRY_COMPARE(entryCalls_.size(), 1u);
      QCOMPARE(entryCalls_[0].info.adultQuantity, 0);
      QCOMPARE(entryCalls_[0].info.childQuantity, 0);
    }
    const TableInfo& ctx = entryCalls_[0].info;
    QCOMPARE(ctx.tableId, 101);
    // Zero in both ids tells order entry that there is no sale to extend yet.
    QCOMPARE(ctx.checksId, 0);
    QCOMPARE(ctx.checkId, 0);
    QCOMPARE(entryCalls_[0].item.id, 0);  // a blank line: a new order
    // Order entry left without sending (0): the page stays.
    QTest::qWait(20);
    // A negative check needs a fixed wait before it: a polling check would succeed at once, before
    // a wrongly closing page had the time to close.
    QVERIFY(!done);
    QCOMPARE(top(), static_cast<Page*>(page));
    QCOMPARE(releases(101), 0u);
  }

  // Table 105 holds sale 7002 with the single check 8003, so there is nothing to choose and the
  // page sets checkId by itself. The second half follows a sent order through to the release of
  // the table.
  void oneCheckGoesStraightToTheList() {
    std::optional<QVariant> answer;
    bool done = false;
    OrderState* page = open(tableContext(105, "Salon 5", 2), &answer, &done);
    QTRY_COMPARE(page->checkId, std::int64_t(8003));
    QCOMPARE(top(), static_cast<Page*>(page));  // no chooser
    QCOMPARE(page->checksId, std::int64_t(7002));
    // The loaded ids must also reach tableInfo, not just the page's own fields, because order
    // entry and the cashier are handed a TableInfo.
    QCOMPARE(page->tableInfo.checksId, 7002);
    QCOMPARE(page->tableInfo.checkNo, 42);
    QCOMPARE(page->adultQuantity, 2);
    QCOMPARE(page->checkLabel()->text(), AppLocalizations::of("adisyon") + " : 42 - 7002");
    QCOMPARE(page->titleLabel()->text(), QStringLiteral("Salon 5"));

    // A sent order (1) releases the table and closes the page with true.
    entryResult_ = 1;
    page->findChild<QToolButton*>("orderNewOrder")->click();
    QTRY_VERIFY(done);
    QCOMPARE(entryCalls_.size(), 1u);
    QCOMPARE(entryCalls_[0].info.checksId, 7002);
    QCOMPARE(entryCalls_[0].info.checkId, 8003);
    QVERIFY(answer.has_value());
    QCOMPARE(answer->toBool(), true);
    // The release is a request of its own and may reach the fake after the page has answered, so
    // it is waited for separately.
    QTRY_COMPARE(releases(105), 1u);
    QCOMPARE(orders_->activeUsers.count(105), 0u);
  }

  // Row is the zero-based place in the chooser and checkNo the number shown there: row 1 is check
  // 8002, shown as number 2.
  void chosenCheckCarriesItsIds_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<qint64>("checkId");
    QTest::addColumn<int>("checkNo");
    QTest::addColumn<QString>("tapped");  // the icon, a label of the row, or the row itself
    // The first check is not the last one listed: drawing must not replace it.
    QTest::newRow("check A, icon") << 0 << qint64(8001) << 1 << "chooseCheckPick";
    QTest::newRow("check B, icon") << 1 << qint64(8002) << 2 << "chooseCheckPick";
    QTest::newRow("check A, user name") << 0 << qint64(8001) << 1 << "chooseCheckUser";
    QTest::newRow("check B, check number") << 1 << qint64(8002) << 2 << "chooseCheckNo";
    QTest::newRow("check B, row") << 1 << qint64(8002) << 2 << "chooseCheckRow";
  }
  // Table 103 holds sale 7001 with two checks, so the chooser comes first. The test follows the
  // chosen id from the tap through a redraw into order entry, and the sale's 3 adults and 1 child
  // go with it.
  void chosenCheckCarriesItsIds() {
    QFETCH(int, row);
    QFETCH(qint64, checkId);
    QFETCH(int, checkNo);
    QFETCH(QString, tapped);
    std::optional<QVariant> answer;
    bool done = false;
    OrderState* page = open(tableContext(103, "Salon 3", 2), &answer, &done);
    QTRY_VERIFY(qobject_cast<ChooseCheck*>(top()));
    auto* chooser = qobject_cast<ChooseCheck*>(top());
    QCOMPARE(chooser->findChildren<QToolButton*>("chooseCheckPick").size(), 2);
    QCOMPARE(chooser->findChildren<QLabel*>("chooseCheckNo")[row]->text(), QString::number(checkNo));
    // Searching for plain QWidget matches by object name alone, so the same line finds an icon, a
    // label or the row. The results are in list order, which lets the row number pick the right
    // one.
    QWidget* target = chooser->findChildren<QWidget*>(tapped)[row];
    // The row itself is tapped beside its labels, in the gap before the icon.
    const QPoint at =
        tapped == QLatin1String("chooseCheckRow") ? QPoint(2, target->height() / 2) : target->rect().center();
    // The position is relative to the target. A label that ignores the press lets Qt pass it on to
    // its parent, which is how a tap on a text can count as a tap on the row.
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    QTRY_COMPARE(top(), static_cast<Page*>(page));
    QTRY_COMPARE(page->checkId, checkId);
    // Redraws (and a further frame) keep the chosen check.
    page->redraw();
    QTest::qWait(10);
    QCOMPARE(page->checkId, checkId);
    page->findChild<QToolButton*>("orderNewOrder")->click();
    QTRY_COMPARE(entryCalls_.size(), 1u);
    // The page keeps ids as 64-bit numbers while TableInfo holds int, hence the cast for the
    // comparison.
    QCOMPARE(entryCalls_[0].info.checkId, int(checkId));
    QCOMPARE(entryCalls_[0].info.checksId, 7001);
    QCOMPARE(entryCalls_[0].info.adultQuantity, 3);
    QCOMPARE(entryCalls_[0].info.childQuantity, 1);
    QVERIFY(!done);
  }

  // On a sale of several checks each check's orders come under the check's
  // head (its number, user and sum); the check new orders go to is marked.
  void theChosenCheckIsMarkedOnThePage() {
    std::optional<QVariant> answer;
    bool done = false;
    OrderState* page = open(tableContext(103, "Salon 3", 2), &answer, &done);
    QTRY_VERIFY(qobject_cast<ChooseCheck*>(top()));
    top()->findChildren<QToolButton*>("chooseCheckPick")[1]->click();
    QTRY_COMPARE(top(), static_cast<Page*>(page));
    QTRY_COMPARE(page->checkId, std::int64_t(8002));
    // The heads appear once the list is drawn for the chosen check, so their number is awaited
    // before their texts are read.
    QTRY_COMPARE(visible<QFrame>(page->checkList(), "orderCheckHeader").size(), 2);
    const auto heads = visible<QFrame>(page->checkList(), "orderCheckHeader");
    QStringList texts;
    for (auto* l : visible<QLabel>(page->checkList(), "orderCheckHeaderText")) texts << l->text();
    const QString adisyon = AppLocalizations::of("adisyon");
    QCOMPARE(texts, (QStringList{adisyon + " 1 - Ayşe Yılmaz", adisyon + " 2 - Ayşe Yılmaz"}));
    QStringList sums;
    for (auto* l : visible<QLabel>(page->checkList(), "orderCheckHeaderSum")) sums << l->text();
    QCOMPARE(sums, (QStringList{"500.00", "210.00"}));
    QCOMPARE(heads[0]->property("chosen").toBool(), false);
    QCOMPARE(heads[1]->property("chosen").toBool(), true);
    QVERIFY(!heads[0]->findChild<QLabel*>("orderCheckChosenMark"));
    QVERIFY(heads[1]->findChild<QLabel*>("orderCheckChosenMark"));
    // Each head comes before its own check's orders.
    const int firstHead = heads[0]->mapTo(page->checkList(), QPoint()).y();
    // The positions are mapped to the check list because heads and orders may sit in different
    // parents, where their own y values could not be compared.
    const int secondHead = heads[1]->mapTo(page->checkList(), QPoint()).y();
    const auto orderHeads = visible<QWidget>(page->checkList(), "orderHeader");
    QCOMPARE(orderHeads.size(), 2);
    const int firstOrder = orderHeads[0]->mapTo(page->checkList(), QPoint()).y();
    const int secondOrder = orderHeads[1]->mapTo(page->checkList(), QPoint()).y();
    // Reading from the top: head of check 1, its order, head of check 2, its order. Comparing
    // neighbours is enough to prove the whole sequence.
    QVERIFY(firstHead < firstOrder && firstOrder < secondHead && secondHead < secondOrder);
    QVERIFY(!done);
  }

  // A refund, treat or waste reloads the sale: on a two-check table the page
  // stays on the check the user chose; only when that check is gone does the
  // chooser come again.
  void aReloadStaysOnTheChosenCheck() {
    std::optional<QVariant> answer;
    bool done = false;
    OrderState* page = open(tableContext(103, "Salon 3", 2), &answer, &done);
    QTRY_VERIFY(qobject_cast<ChooseCheck*>(top()));
    top()->findChildren<QToolButton*>("chooseCheckPick")[1]->click();
    QTRY_COMPARE(top(), static_cast<Page*>(page));
    QTRY_COMPARE(page->checkId, std::int64_t(8002));

    // Starts the reload without waiting for it. The second request to the office shows that it
    // began, and settleRunner lets it finish; only then does the absence of a chooser mean
    // anything.
    app::runReported(page->getChecks(), "test: reload");
    QTRY_COMPARE(office_->requestsTo("/api/order/get").size(), 2u);
    QTRY_VERIFY(uitest::settleRunner());
    QCOMPARE(top(), static_cast<Page*>(page));  // no chooser
    QCOMPARE(page->checkId, std::int64_t(8002));
    QCOMPARE(page->checkNo, std::int64_t(2));
    QCOMPARE(page->checksId, std::int64_t(7001));

    // The chosen check went (paid on its own): the user chooses again.
    rec::Json& checks = (*orders_->saleById(7001))["check"];
    // Removes the chosen check 8002 and adds a copy of the remaining one under the id 8009. The
    // sale has to keep two checks: with a single one left the page would take it without asking,
    // as on table 105. The copy is a separate value, because push_back can move the elements of
    // the array.
    checks.erase(checks.begin() + 1);
    rec::Json other = checks[0];
    other["id"] = 8009;
    other["checkNo"] = 3;
    checks.push_back(other);
    app::runReported(page->getChecks(), "test: reload");
    QTRY_VERIFY(qobject_cast<ChooseCheck*>(top()));
    QVERIFY(!done);
  }

  // Another station's change reaches an open Order page through the hub's
  // "TableStatus": a new order shows at once; a sale paid elsewhere is said
  // and the page left, so the stale 720.00 is never paid again here.
  void anotherStationsChangesReachTheOpenPage() {
    // The hub is connected before the page is opened, so the page can hear the status pushed
    // further down.
    QVERIFY(connectAppHub(QStringLiteral("order-page")));
    std::optional<QVariant> answer;
    bool done = false;
    OrderState* page = open(tableContext(105, "Salon 5", 2), &answer, &done);
    QTRY_COMPARE(page->checkId, std::int64_t(8003));
    const QString totalBefore = page->totalAmount()->text();
    const std::size_t ordersBefore = page->checks.check.at(0).orders.size();

    rec::Json& sale = *orders_->saleById(7002);
    // Copies an existing order and gives it a new id, so the sale grows by one valid order and its
    // total must change. The fake's data is changed directly, so the page can learn of it only
    // through the push that follows.
    rec::Json more = sale["check"][0]["orders"][0];
    more["id"] = 9901;
    sale["check"][0]["orders"].push_back(more);
    orders_->pushTableStatus();
    QTRY_COMPARE(page->checks.check.at(0).orders.size(), ordersBefore + 1);
    QVERIFY(page->totalAmount()->text() != totalBefore);
    QCOMPARE(page->checkId, std::int64_t(8003));
    QCOMPARE(top(), static_cast<Page*>(page));

    // The sale is closed in the fake first and announced afterwards; the page then has to find it
    // closed, show the message and leave. The empty cashier record proves that no payment was
    // started on the way.
    orders_->closeSale(7002);
    orders_->pushTableStatus();
    QTRY_VERIFY(nav_->findChild<QLabel*>(QStringLiteral("dialogText")));
    QCOMPARE(closeMessage(), AppLocalizations::of("adisyon_baska_istasyonda_kapatildi"));
    QTRY_VERIFY(done);
    QVERIFY(cashierCalls_.empty());
    QTRY_COMPARE(releases(105), 1u);
    dropAppHub();
  }

  // Nothing to pay or print on a table without a check: the message says so
  // instead of asking to wait for a load that has ended.
  void payAndPrintOnATableWithoutACheckSayWhy() {
    // Both rights are granted so that the buttons get past the permission check; without them the
    // message would be about the missing right, as guardedButtons shows for printing.
    grant({2, 3});
    std::optional<QVariant> answer;
    bool done = false;
    OrderState* page = open(tableContext(101, "Salon 1", 1), &answer, &done);
    QTRY_COMPARE(entryCalls_.size(), 1u);  // order entry left without an order
    // The buttons are pressed only after the load has ended. The message expected here is the one
    // for a table without a check, not the one for a load still running.
    QTRY_VERIFY(page->loaded());
    QTRY_COMPARE(top(), static_cast<Page*>(page));
    for (const char* button : {"orderPay", "orderPrintBill"}) {
      page->findChild<QToolButton*>(button)->click();
      QTRY_VERIFY(nav_->findChild<QLabel*>(QStringLiteral("dialogText")));
      QCOMPARE(closeMessage(), AppLocalizations::of("masada_acik_adisyon_yok"));
    }
    QVERIFY(cashierCalls_.empty());
    QVERIFY(office_->requestsTo("/api/table/PrintBillV2").empty());
  }

  void quickSaleNewOrderOpensTheCashier_data() {
    QTest::addColumn<int>("entryResult");
    QTest::addColumn<bool>("cashierOpens");
    QTest::newRow("new sale id: cashier") << 7555 << true;
    QTest::newRow("left unsent (0)") << 0 << false;
    QTest::newRow("quick sale left unsent (-1)") << -1 << false;
  }
  // Follows the result of order entry for a quick sale. With 7555 the cashier opens for sale 7555,
  // not for the sale the page was opened with; with 0 or -1 it stays closed. In all three cases
  // the page closes with true, whereas on a restaurant table a 0 leaves the page open.
  void quickSaleNewOrderOpensTheCashier() {
    QFETCH(int, entryResult);
    QFETCH(bool, cashierOpens);
    // Adds a sale with one check and no orders under table 116. One check is enough for the page
    // to set checkId by itself, which the wait below uses as the sign that the load has ended.
    const std::int64_t id =
        orders_->addSale(rec::Json{{"vendorTypeID", 3},
                                   {"check", rec::Json::array({rec::Json{{"orders", rec::Json::array()}}})}},
                         116);
    TableInfo info;
    info.tableId = 3;  // the area; the sale's own table in tableParentId
    info.tableParentId = 116;
    info.checksId = static_cast<int>(id);
    info.vendorType = VendorType::HizliSatis;
    info.tableName = "Hızlı Satış";
    std::optional<QVariant> answer;
    bool done = false;
    OrderState* page = open(info, &answer, &done);
    QTRY_VERIFY(page->checkId != 0);
    QVERIFY(page->findChild<QToolButton*>("orderToTable")->isVisibleTo(page));
    entryResult_ = entryResult;
    cashierResult_ = true;
    page->findChild<QToolButton*>("orderNewOrder")->click();
    QTRY_VERIFY(done);
    QCOMPARE(answer->toBool(), true);
    QCOMPARE(cashierCalls_.size(), cashierOpens ? 1u : 0u);
    if (cashierOpens) QCOMPARE(cashierCalls_[0].checksId, entryResult);
    QTest::qWait(20);
    // A quick sale leaves without releasing a table. The short wait gives a wrongly sent request
    // time to arrive before the record is checked.
    QVERIFY(office_->requestsTo("/api/table/RemoveTableActiveUser").empty());
  }

  // "masaya_tasi" of a quick sale has no screen behind it yet: the tap shows
  // the "not available" dialog over the Order page, which stays as it was.
  void quickSaleToTableOpensThePicker() {
    const std::int64_t id =
        orders_->addSale(rec::Json{{"vendorTypeID", 3},
                                   {"check", rec::Json::array({rec::Json{{"orders", rec::Json::array()}}})}},
                         116);
    TableInfo info;
    info.tableId = 3;
    info.tableParentId = 116;
    info.checksId = static_cast<int>(id);
    info.vendorType = VendorType::HizliSatis;
    info.tableName = "Hızlı Satış";
    std::optional<QVariant> answer;
    bool done = false;
    OrderState* page = open(info, &answer, &done);
    QTRY_VERIFY(page->checkId != 0);
    // The tap pushes ChooseTable on top of this page, which stays on the stack underneath.
    page->findChild<QToolButton*>("orderToTable")->click();
    // The picker of empty tables; left by its back arrow, nothing moves.
    QTRY_VERIFY(qobject_cast<ChooseTable*>(nav_->top()));
    // Leaves the picker without a choice. The Order page must be on top again, still open, and no
    // move may have been posted.
    nav_->top()->back();
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(page));
    QTest::qWait(20);
    QVERIFY(office_->requestsTo("/api/order/movetotable").empty());
    QVERIFY(!done);
  }

  void openedWithOnlyAChecksId() {
    // Till and report pages hand over the sale alone.
    TableInfo info;
    // With just the sale id set there is no table to claim, so neither the claim nor the release
    // may be sent, and the back arrow answers false. A page opened for a restaurant table answers
    // true here.
    info.checksId = 7002;
    std::optional<QVariant> answer;
    bool done = false;
    OrderState* page = open(info, &answer, &done);
    QTRY_COMPARE(page->checkId, std::int64_t(8003));
    QCOMPARE(office_->requestsTo("/api/order/get")[0].json()["checksID"].get<int>(), 7002);
    QCOMPARE(page->totalAmount()->text(), QStringLiteral("505.50"));  // 400+10+50+15+12.5 and the fee 45.5
    page->findChild<QToolButton*>("orderBack")->click();
    QTRY_VERIFY(done);
    QCOMPARE(answer->toBool(), false);
    QTest::qWait(20);
    QVERIFY(office_->requestsTo("/api/table/RemoveTableActiveUser").empty());
    QVERIFY(office_->requestsTo("/api/table/UpdateTableActiveUser").empty());
  }

  // ---------------------------------------------------------------- list

  void checkListShowsTheSale() {
    // The fixture brings its own sale id, 7300, which the next line confirms because the expected
    // request body further down contains it. The sale has more than one check, so the chooser
    // appears first.
    const std::int64_t id = orders_->addSale(fixtures::json("order_page", "sale_three_levels.json"), 106);
    QCOMPARE(id, std::int64_t(7300));
    std::optional<QVariant> answer;
    bool done = false;
    OrderState* page = open(tableContext(106, "Salon 6", 2), &answer, &done);
    QTRY_VERIFY(qobject_cast<ChooseCheck*>(top()));
    top()->findChildren<QToolButton*>("chooseCheckPick")[0]->click();
    QTRY_COMPARE(page->checkId, std::int64_t(8300));
    QCOMPARE(top(), static_cast<Page*>(page));

    QCOMPARE(page->totalText()->text(),
             AppLocalizations::of("toplam") + " + " + AppLocalizations::of("servis_bedeli") + " 12.50");
    // The three order sums checked below and the service fee make up the total: 165.25 + 150.00 +
    // 20.00 + 12.50 = 347.75.
    QCOMPARE(page->totalAmount()->text(), QStringLiteral("347.75"));
    QStringList headers;
    for (auto* l : visible<QLabel>(page->checkList(), "orderHeaderText")) headers << l->text();
    // Hours are shown without a leading zero, as in 9:05. The third order has an empty head text
    // but still shows its sum of 20.00.
    QCOMPARE(headers, (QStringList{"1 - " + AppLocalizations::of("nolu_siparis") + " 9:05 - Ali Kaya",
                                   "1 - " + AppLocalizations::of("nolu_siparis") + " 14:00 - Can Öz", ""}));
    QStringList sums;
    for (auto* l : visible<QLabel>(page->checkList(), "orderHeaderSum")) sums << l->text();
    QCOMPARE(sums, (QStringList{"165.25", "150.00", "20.00"}));
    const auto cards = visible<OrderItemCard>(page->checkList(), "orderItemCard");
    QCOMPARE(cards.size(), 9);  // the separator has no card, the fourth level is not shown
    QCOMPARE(cards[3]->findChild<QLabel*>("orderItemText")->text(),
             " Kola / " + AppLocalizations::of("ikram"));
    QCOMPARE(cards[0]->findChild<QLabel*>("orderItemQuantity")->text(), QStringLiteral("2.0x Porsiyon"));
    QCOMPARE(visible<QWidget>(page->checkList(), "orderNoteRow").size(), 2);

    // The timer button of a line asks before it releases the line.
    auto releaseButtons = visible<QToolButton>(page->checkList(), "orderReleaseButton");
    QCOMPARE(releaseButtons.size(), 1);
    releaseButtons[0]->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QVERIFY(top()->findChild<QLabel*>("dialogText")->text().contains(QStringLiteral("Menü")));
    top()->findChild<QPushButton*>("dialogNo")->click();
    QTRY_COMPARE(top(), static_cast<Page*>(page));
    QTest::qWait(20);
    QVERIFY(office_->requestsTo("/api/fireup/set").empty());  // "hayir" sends nothing
    // The number of loads so far is kept so that the reload after the release can be recognised as
    // exactly one more.
    const std::size_t loads = office_->requestsTo("/api/order/get").size();
    // The button is looked up again instead of reusing the earlier pointer, which may no longer be
    // valid if the list has been redrawn.
    visible<QToolButton>(page->checkList(), "orderReleaseButton")[0]->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    top()->findChild<QPushButton*>("dialogYes")->click();
    QTRY_COMPARE(office_->requestsTo("/api/fireup/set").size(), 1u);
    // Compares the whole body as text, so the order of the keys counts and an additional key would
    // fail the test. The order id is taken from the loaded sale.
    QCOMPARE(QString::fromStdString(office_->requestsTo("/api/fireup/set")[0].json().dump()),
             QStringLiteral(R"({"orderItemID":[1],"orderID":%1,"checksID":7300,"tableID":106})")
                 .arg(page->checks.check[0].orders[0].id));
    QTRY_COMPARE(office_->requestsTo("/api/order/get").size(), loads + 1);  // released: the sale is reloaded
    QTRY_VERIFY(visible<QToolButton>(page->checkList(), "orderReleaseButton").isEmpty());

    // A swipe to the left opens the end-side actions of a normal top line.
    const auto fresh = visible<OrderItemCard>(page->checkList(), "orderItemCard");
    OrderItemCard* menu = fresh[0];
    // Pressed 10 pixels from the right edge and released 150 pixels from it, which makes a move of
    // 140 pixels to the left. The cards were fetched again just before, since the reload may have
    // replaced the earlier ones.
    QTest::mousePress(menu, Qt::LeftButton, {}, QPoint(menu->width() - 10, 10));
    QTest::mouseRelease(menu, Qt::LeftButton, {}, QPoint(menu->width() - 150, 10));
    QVERIFY(menu->actionsOpen());
    QCOMPARE(menu->actionsPanel()->objectName(), QStringLiteral("orderEndActions"));
    QStringList texts;
    for (auto* b : menu->actionsPanel()->findChildren<QPushButton*>("orderLineAction")) texts << b->text();
    QCOMPARE(texts, (QStringList{AppLocalizations::of("tasi"), AppLocalizations::of("iade"),
                                 AppLocalizations::of("tekrarla")}));
    // A treated line and a sub-line open nothing on either side.
    QVERIFY(!fresh[3]->openActions(true));
    // Index 3 is the treated line checked above as ikram, and it refuses both sides. Index 1 is a
    // sub-line, tried on the one side on which the top line before it did open.
    QVERIFY(!fresh[3]->openActions(false));
    QVERIFY(!fresh[1]->openActions(true));
  }

  // The pax sheet is a bottom sheet: the window's full width, on its bottom
  // edge, 0.4 of the window's height, with all its buttons inside it, also
  // on a small 1024 x 600 terminal and in a portrait window.
  void paxSheetSitsOnTheBottomEdge_data() {
    QTest::addColumn<QSize>("window");
    QTest::newRow("1024 x 600") << QSize(1024, 600);
    QTest::newRow("1280 x 800") << QSize(1280, 800);
    QTest::newRow("portrait 600 x 1024") << QSize(600, 1024);
  }
  // The expected height is 0.4 of the window, or the sheet's minimum if that is larger, and at
  // most half the window. For 1024 x 600 that gives int(600 * 0.4) = 240 with a limit of 300; for
  // the portrait window int(1024 * 0.4) = 409 with a limit of 512.
  void paxSheetSitsOnTheBottomEdge() {
    QFETCH(QSize, window);
    // Resized before the page opens, so the sheet is laid out for this window from the start.
    nav_->resize(window);
    std::optional<QVariant> answer;
    bool done = false;
    OrderState* page = open(tableContext(105, "Salon 5", 2), &answer, &done);
    QTRY_COMPARE(page->checkId, std::int64_t(8003));
    page->kisisayisiguncelle(false);
    QTRY_VERIFY(qobject_cast<PaxSheet*>(top()));
    auto* sheet = qobject_cast<PaxSheet*>(top());
    const QRect r(sheet->mapTo(nav_.get(), QPoint(0, 0)), sheet->size());
    QCOMPARE(r.left(), 0);
    QCOMPARE(r.width(), window.width());
    // QRect::bottom() is top + height - 1, so a sheet that touches the lower edge of a 600 pixel
    // window has the bottom 599.
    QCOMPARE(r.bottom(), window.height() - 1);
    QCOMPARE(r.height(), std::max(int(window.height() * 0.4), sheet->minimumSizeHint().height()));
    QVERIFY2(r.height() <= window.height() / 2, qPrintable(QString::number(r.height())));
    for (const char* name : {"paxOk", "paxCancel", "paxAdultPlus", "paxChildMinus"}) {
      auto* b = sheet->findChild<QPushButton*>(name);
      QVERIFY(b && b->isVisible());
      const QRect in(b->mapTo(sheet, QPoint(0, 0)), b->size());
      QVERIFY2(sheet->rect().contains(in), name);
    }
    // Centred: a line leaves as much room on its left as on its right.
    auto* icon = sheet->findChild<QLabel*>("paxAdultIcon");
    auto* plus = sheet->findChild<QPushButton*>("paxAdultPlus");
    const int left = icon->mapTo(sheet, QPoint(0, 0)).x();
    // The distance from the right edge of the plus button to the right edge of the sheet. It is
    // compared with the icon's left distance, and two pixels of difference are allowed for
    // rounding in the layout.
    const int right = sheet->width() - plus->mapTo(sheet, QPoint(plus->width(), 0)).x();
    QVERIFY2(std::abs(left - right) <= 2, qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
    top()->findChild<QPushButton*>("paxCancel")->click();
    QTRY_COMPARE(top(), static_cast<Page*>(page));
  }

  // Runs one sheet through a refusal, a success and a cancel. Passing false to kisisayisiguncelle
  // is what keeps order entry from opening afterwards, so entryCalls_ stays empty throughout.
  void paxOfAnOpenSale() {
    std::optional<QVariant> answer;
    bool done = false;
    OrderState* page = open(tableContext(105, "Salon 5", 2), &answer, &done);
    QTRY_COMPARE(page->checkId, std::int64_t(8003));
    // As the action menu opens it: the sale's pax, no order entry afterwards.
    page->kisisayisiguncelle(false);
    QTRY_VERIFY(qobject_cast<PaxSheet*>(top()));
    auto* sheet = qobject_cast<PaxSheet*>(top());
    QCOMPARE(sheet->findChild<QLabel*>("paxAdult")->text(), QStringLiteral("2"));
    sheet->findChild<QPushButton*>("paxAdultPlus")->click();

    // A refusal keeps the sheet open with the counts as edited.
    office_->script("/api/order/UpdateOrderPaxQuantity",
                    FakeBackOffice::invalid("Kişi sayısı değiştirilemedi", 200));
    sheet->findChild<QPushButton*>("paxOk")->click();
    QTRY_VERIFY(top()->objectName() == QLatin1String("dialogPage"));
    QCOMPARE(closeMessage(), QStringLiteral("Kişi sayısı değiştirilemedi"));
    QTRY_COMPARE(top(), static_cast<Page*>(sheet));
    QCOMPARE(sheet->findChild<QLabel*>("paxAdult")->text(), QStringLiteral("3"));

    // The scripted refusal has been used up by the first press, so this one reaches the fake's own
    // route. That makes two requests in all, and the body checked below is the second, index 1.
    sheet->findChild<QPushButton*>("paxOk")->click();
    QTRY_COMPARE(office_->requestsTo("/api/order/UpdateOrderPaxQuantity").size(), 2u);
    const rec::Json body = office_->requestsTo("/api/order/UpdateOrderPaxQuantity")[1].json();
    QCOMPARE(body["checksID"].get<int>(), 7002);
    QCOMPARE(body["adultQuantity"].get<int>(), 3);
    QCOMPARE(body["childQuantity"].get<int>(), 0);
    QCOMPARE(body["langID"].get<int>(), 1);
    // The sale is reloaded with its new pax; nothing else opens.
    QTRY_COMPARE(office_->requestsTo("/api/order/get").size(), 2u);
    QTRY_COMPARE(top(), static_cast<Page*>(page));
    // The 3 comes from the reloaded sale, not from the sheet, so it shows that the fake stored the
    // new count and the page read it back.
    QTRY_COMPARE(page->checks.adultPax, 3);
    QVERIFY(entryCalls_.empty());

    // "iptal" from the action menu only closes the sheet.
    page->kisisayisiguncelle(false);
    QTRY_VERIFY(qobject_cast<PaxSheet*>(top()));
    top()->findChild<QPushButton*>("paxCancel")->click();
    QTRY_COMPARE(top(), static_cast<Page*>(page));
    QTest::qWait(20);
    QVERIFY(!done);
    QCOMPARE(releases(105), 0u);
  }

  void newOrderOnANamelessTableNamesItByTheCheck() {
    std::optional<QVariant> answer;
    bool done = false;
    // The name is two spaces, not an empty text: a name made only of blanks counts as no name. The
    // replacement must appear both in what order entry receives and in the page's title.
    OrderState* page = open(tableContext(105, "  ", 2), &answer, &done);
    QTRY_COMPARE(page->checkId, std::int64_t(8003));
    page->findChild<QToolButton*>("orderNewOrder")->click();
    QTRY_COMPARE(entryCalls_.size(), 1u);
    QCOMPARE(entryCalls_[0].info.tableName, std::string("Adisyon No :1"));
    QCOMPARE(page->titleLabel()->text(), QStringLiteral("Adisyon No :1"));
  }

  // A first load that fails shows the failure once and leaves the page,
  // releasing the table: nobody takes an order onto a check that only looks
  // empty. A back office that cannot be reached shows the app's own failure
  // text, not the network layer's English one; a refusal shows its message.
  void failedFirstLoadLeavesThePage_data() {
    QTest::addColumn<bool>("unreachable");
    QTest::addColumn<QString>("shown");
    QTest::newRow("back office down") << true << QString::fromUtf8(RestApi::kErrorText);
    QTest::newRow("back office refuses") << false << QStringLiteral("Masa bulunamadı");
  }
  void failedFirstLoadLeavesThePage() {
    QFETCH(bool, unreachable);
    QFETCH(QString, shown);
    // With this right a table taken for empty would open the pax sheet. Granting it makes the test
    // notice a page that treats a failed load as a table without a sale.
    grant({34});
    const std::string reachable = session().apiBaseUrl();
    if (unreachable) {
      // The server takes a free port from the system and closes it at the end of this block. The
      // address built from it then points to a port where nothing listens, so the connection fails
      // without relying on a fixed port number.
      QTcpServer closed;
      QVERIFY(closed.listen(QHostAddress::LocalHost));
      session().setApiBaseUrl("http://127.0.0.1:" + std::to_string(closed.serverPort()));
    } else {
      office_->script("/api/order/get", FakeBackOffice::invalid("Masa bulunamadı", 200));
    }
    std::optional<QVariant> answer;
    bool done = false;
    open(tableContext(105, "Salon 5", 2), &answer, &done);
    // The page leaves by itself, so the stack can be empty for a moment and top() is tested for
    // null first.
    QTRY_VERIFY(top() && top()->objectName() == QLatin1String("dialogPage"));
    QCOMPARE(closeMessage(), shown);
    QTRY_VERIFY(done);
    QVERIFY(answer.has_value());
    // One message, no pax sheet, no order entry, nothing left on the stack.
    QTest::qWait(50);
    QVERIFY(!top() || top()->objectName() != QLatin1String("dialogPage"));
    QVERIFY(entryCalls_.empty());
    // The working address is put back after the failure has been shown. The release is checked in
    // the refusal case only, as with the office unreachable a request cannot arrive to be counted.
    session().setApiBaseUrl(reachable);
    if (!unreachable) QTRY_COMPARE(releases(105), 1u);
  }

  // A bill print posts once per press, also when a second press reaches the
  // page while the first request runs (the disabled button is not the only
  // guard); after the answer the next press posts again.
  void billPrintPostsOncePerPress() {
    grant({2});
    std::optional<QVariant> answer;
    bool done = false;
    OrderState* page = open(tableContext(105, "Salon 5", 2), &answer, &done);
    QTRY_COMPARE(page->checkId, std::int64_t(8003));
    FakeReply refused = FakeBackOffice::invalid("Yazıcı bulunamadı", 200);
    // The delay keeps the first request running while the second call comes in. Both calls go to
    // printBill directly, past the button, so it is the page's own guard that has to stop the
    // second one.
    refused.delay = std::chrono::milliseconds(300);
    office_->script("/api/table/PrintBillV2", refused);
    page->printBill();
    page->printBill();
    QTRY_VERIFY(top()->objectName() == QLatin1String("dialogPage"));
    QCOMPARE(closeMessage(), QStringLiteral("Yazıcı bulunamadı"));
    QCOMPARE(office_->requestsTo("/api/table/PrintBillV2").size(), 1u);
    // The enabled button is the sign that the first print has ended. The refusal is then scripted
    // again, because the earlier one was used up by the first request.
    QTRY_VERIFY(page->findChild<QToolButton*>("orderPrintBill")->isEnabled());
    office_->script("/api/table/PrintBillV2", FakeBackOffice::invalid("Yazıcı bulunamadı", 200));
    page->printBill();
    QTRY_COMPARE(office_->requestsTo("/api/table/PrintBillV2").size(), 2u);
    QTRY_VERIFY(top()->objectName() == QLatin1String("dialogPage"));
    closeMessage();
    // A refused print leaves the page open; a successful one closes it, as the "bill printed" row
    // of everyWayOutReleasesOnce shows.
    QVERIFY(!done);
  }

  void refusedLoadKeepsTheSale() {
    std::optional<QVariant> answer;
    bool done = false;
    OrderState* page = open(tableContext(105, "Salon 5", 2), &answer, &done);
    QTRY_COMPARE(page->checkId, std::int64_t(8003));
    // Scripted after the first load, so it hits the reload only. The page then has a sale to keep:
    // ids and total must be the same as before, unlike a failed first load, which closes the page.
    office_->script("/api/order/get", FakeBackOffice::invalid("Sunucu meşgul", 200));
    page->getChecks();
    QTRY_VERIFY(top()->objectName() == QLatin1String("dialogPage"));
    QCOMPARE(closeMessage(), QStringLiteral("Sunucu meşgul"));
    QCOMPARE(page->checks.id, std::int64_t(7002));
    QCOMPARE(page->checkId, std::int64_t(8003));
    QCOMPARE(page->totalAmount()->text(), QStringLiteral("505.50"));
  }

  void guardedButtons() {
    // A locked table takes no new order; a closed sale takes no payment, even
    // with the right to take one; without the right to print, no bill.
    grant({3});
    std::optional<QVariant> answer;
    bool done = false;
    // Status 6 is the locked table here. The sale still loads and its check is set, so it is the
    // lock and not a missing check that stops the new order.
    OrderState* page = open(tableContext(105, "Salon 5", 6), &answer, &done);
    QTRY_COMPARE(page->checkId, std::int64_t(8003));
    page->findChild<QToolButton*>("orderNewOrder")->click();
    QTRY_VERIFY(top()->objectName() == QLatin1String("dialogPage"));
    QCOMPARE(closeMessage(), AppLocalizations::of("adisyon_kilidi_ac"));
    QVERIFY(entryCalls_.empty());

    page->findChild<QToolButton*>("orderPrintBill")->click();
    QTRY_VERIFY(top()->objectName() == QLatin1String("dialogPage"));
    QCOMPARE(closeMessage(), AppLocalizations::of("hesap_yazdirma_yetkiniz_yok"));

    // Changes the page's own copy of the sale, not the fake's. The refusal therefore has to come
    // from the page's check of closeDate when the button is tapped.
    page->checks.closeDate = localNow();
    page->findChild<QToolButton*>("orderPay")->click();
    QTRY_VERIFY(top()->objectName() == QLatin1String("dialogPage"));
    QCOMPARE(closeMessage(), AppLocalizations::of("ekleme_yapilamaz"));
    QVERIFY(cashierCalls_.empty());
    QVERIFY(office_->requestsTo("/api/table/PrintBillV2").empty());
    QVERIFY(!done);
  }

  // ---------------------------------------------------------------- release

  void everyWayOutReleasesOnce_data() {
    QTest::addColumn<QString>("way");
    for (const char* w : {"back arrow", "escape", "closed from outside", "window gone", "order sent",
                          "bill printed", "paid", "pax cancelled", "chooser left"})
      QTest::newRow(w) << QString::fromLatin1(w);
  }
  // Each row leaves the page in a different way, and the common part below demands exactly one
  // release. The table decides what the page shows first: 105 has one check and goes to the list,
  // 101 has no sale and opens the pax sheet, 103 has two checks and opens the chooser.
  void everyWayOutReleasesOnce() {
    QFETCH(QString, way);
    int table = 105;
    if (way == "pax cancelled") table = 101;
    if (way == "chooser left") table = 103;
    if (way == "pax cancelled") grant({34});
    if (way == "bill printed") grant({2});
    if (way == "paid") grant({3});
    office_->script("/api/table/PrintBillV2", FakeBackOffice::ok(nullptr));

    std::optional<QVariant> answer;
    bool done = false;
    // Held in a QPointer, which turns null when the page is deleted. The test needs that to prove
    // at the end that the page is really gone and not just hidden.
    QPointer<OrderState> page = open(tableContext(table, "Masa", 2), &answer, &done);
    // The table must have been claimed before the page is left; otherwise the empty entry checked
    // at the end would prove nothing about the release.
    QTRY_COMPARE(orders_->activeUsers.count(table), 1u);

    if (way == "back arrow") {
      QTRY_VERIFY(page->checkId != 0);
      page->findChild<QToolButton*>("orderBack")->click();
    } else if (way == "escape") {
      QTRY_VERIFY(page->checkId != 0);
      QTest::keyClick(page.data(), Qt::Key_Escape);
    } else if (way == "closed from outside") {
      QTRY_VERIFY(page->checkId != 0);
      nav_->pushAndRemoveAll(new Page);
    } else if (way == "window gone") {
      QTRY_VERIFY(page->checkId != 0);
      // Destroys the navigator together with its pages, so top() must not be called afterwards in
      // this row, and no answer is awaited below.
      nav_.reset();
    } else if (way == "order sent") {
      QTRY_VERIFY(page->checkId != 0);
      entryResult_ = 1;
      page->findChild<QToolButton*>("orderNewOrder")->click();
    } else if (way == "bill printed") {
      QTRY_VERIFY(page->checkId != 0);
      page->findChild<QToolButton*>("orderPrintBill")->click();
      QTRY_COMPARE(office_->requestsTo("/api/table/PrintBillV2").size(), 1u);
      const rec::Json body = office_->requestsTo("/api/table/PrintBillV2")[0].json();
      QCOMPARE(body["tableID"].get<int>(), 105);
      QCOMPARE(body["checksID"].get<int>(), 7002);
      // The request names the whole sale: checkID is 0 although the page itself stands on check
      // 8003. The cashier is handed 0 in the same way when the sale is paid.
      QCOMPARE(body["checkID"].get<int>(), 0);
    } else if (way == "paid") {
      QTRY_VERIFY(page->checkId != 0);
      cashierResult_ = true;
      page->findChild<QToolButton*>("orderPay")->click();
    } else if (way == "pax cancelled") {
      QTRY_VERIFY(qobject_cast<PaxSheet*>(top()));
      // On a table without a sale, cancelling the sheet leaves the whole page. On an open sale it
      // closes just the sheet, as paxOfAnOpenSale shows.
      top()->findChild<QPushButton*>("paxCancel")->click();
    } else if (way == "chooser left") {
      QTRY_VERIFY(qobject_cast<ChooseCheck*>(top()));
      top()->findChild<QToolButton*>("chooseCheckBack")->click();
    }
    if (way != "window gone") {
      QTRY_VERIFY(done);
      if (way == "closed from outside") {
        // A page removed by someone else has no answer to give, so the optional stays empty; the
        // other ways answer true.
        QVERIFY(!answer.has_value());
      } else {
        QVERIFY(answer.has_value());
        QCOMPARE(answer->toBool(), true);
      }
    }
    QTRY_COMPARE(releases(table), 1u);
    QTRY_VERIFY(page.isNull());  // the page is gone for good
    QTest::qWait(30);
    // Counted a second time after a pause, because a leave followed by the page's destruction
    // could send the release twice. The first check alone would miss a late second request.
    QCOMPARE(releases(table), 1u);
    QCOMPARE(orders_->activeUsers.count(table), 0u);
    if (way == "paid") {
      QCOMPARE(cashierCalls_.size(), 1u);
      QCOMPARE(cashierCalls_[0].checksId, 7002);
      QCOMPARE(cashierCalls_[0].checkId, 0);
    }
  }

  // A GelAL order on table 115 still sends the claim on opening, but the back arrow answers false
  // and sends no release. The vendor type makes the difference, since the table id is set as in
  // the restaurant tests.
  void otherOrderKindsLeaveWithoutRelease() {
    TableInfo info = tableContext(115, "Gel Al 1", 2);
    info.vendorType = VendorType::GelAL;
    info.checksId = static_cast<int>(orders_->addSale(
        rec::Json{{"vendorTypeID", 2}, {"check", rec::Json::array({rec::Json::object()})}}, 115));
    std::optional<QVariant> answer;
    bool done = false;
    OrderState* page = open(info, &answer, &done);
    QTRY_COMPARE(office_->requestsTo("/api/order/get").size(), 1u);
    QTRY_COMPARE(office_->requestsTo("/api/table/UpdateTableActiveUser").size(), 1u);
    page->findChild<QToolButton*>("orderBack")->click();
    QTRY_VERIFY(done);
    QCOMPARE(answer->toBool(), false);
    QTest::qWait(30);
    QVERIFY(office_->requestsTo("/api/table/RemoveTableActiveUser").empty());
  }

  void posPageHopOpensTheOrderPage() {
    std::optional<bool> result;
    bool done = false;
    // Goes through the route other pages use instead of pushing the page directly. The page's
    // answer must come out of it as an optional bool, true for a restaurant table left by the back
    // arrow.
    awaitBool(wing::OrderRoutes::current().openOrderPage(nav_->top(), tableContext(105, "Salon 5", 2)),
              &result, &done);
    QTRY_VERIFY(qobject_cast<OrderState*>(top()));
    auto* page = qobject_cast<OrderState*>(top());
    QTRY_COMPARE(page->checkId, std::int64_t(8003));
    page->findChild<QToolButton*>("orderBack")->click();
    QTRY_VERIFY(done);
    QCOMPARE(result, std::optional<bool>(true));
  }

  // ---------------------------------------------------------------- the fake's routes

  void fakeNewOrderCreatesAndExtendsSales() {
    // Builds one order line in the form the route expects. Of the two extras only Peynir is
    // selected, so only that name may come back in the stored line. Sub-products are passed
    // separately and default to an empty array.
    const auto line = [](const char* name, double amount, rec::Json subs = rec::Json::array()) {
      return rec::Json{
          {"CustomerID", 0},
          {"ParentOrderID", 0},
          {"Note", ""},
          {"OrdersID", 0},
          {"OrderID", 0},
          {"ProductPriceTagID", 1},
          {"CheckID", 0},
          {"Product",
           {{"id", 5},
            {"name", name},
            {"quantity", 1.0},
            {"amount", amount},
            {"productTypeID", 1},
            {"productPriceMap",
             rec::Json::array({{{"serviceTypeName", "Porsiyon"}, {"serviceTypeID", 1}, {"selected", true}}})},
            {"extraProduct", rec::Json::array({{{"name", "Peynir"}, {"selected", true}},
                                               {{"name", "Sucuk"}, {"selected", false}}})},
            {"subProduct", subs}}}};
    };
    // Both ids of the sale are 0, which asks the fake to create a new one. The first line costs
    // 90.0 and has a selected sub-product of 2.5.
    rec::Json body{
        {"Order",
         rec::Json::array({line(
             "Tost", 90.0, rec::Json::array({{{"name", "Ketçap"}, {"amount", 2.5}, {"selected", true}}}))})},
        {"vendorTypeID", 1},
        {"checkID", 0},
        {"customerID", 0},
        {"checksID", 0},
        {"tableID", 101},
        {"adultQuantity", 2},
        {"childQuantity", 1}};
    ApiResult first;
    bool done = false;
    // The lambda captures nothing and takes all it needs as parameters, because those are kept in
    // the coroutine while the temporary lambda is gone after this statement. The body is passed by
    // value, so changing it later doesn't affect the request already sent.
    [](rec::Json b, ApiResult* out, bool* d) -> QCoro::Task<> {
      *out = co_await RestApi().post(b, "/api/order/new");
      *d = true;
    }(body, &first, &done);
    QTRY_VERIFY(done);
    QVERIFY2(first.ok(), first.firstMessage().c_str());
    QVERIFY(first.id > 0);
    rec::Json* table = orders_->table(101);
    // Creating the sale must also move the table to status 2, the status the other tests use for a
    // table with an open sale.
    QCOMPARE((*table)["tableStatusID"].get<int>(), 2);

    // The same table again with the sale and its check: one sale, two orders.
    const rec::Json* sale = orders_->saleById(first.id);
    QVERIFY(sale);
    // The check id is read before the next request, since the pointer to the stored sale need not
    // stay valid while the fake changes its data.
    const std::int64_t checkId = (*sale)["check"][0]["id"].get<std::int64_t>();
    body["Order"] = rec::Json::array({line("Çay", 20.0)});
    body["checksID"] = first.id;
    body["checkID"] = checkId;
    ApiResult second;
    done = false;
    [](rec::Json b, ApiResult* out, bool* d) -> QCoro::Task<> {
      *out = co_await RestApi().post(b, "/api/order/new");
      *d = true;
    }(body, &second, &done);
    QTRY_VERIFY(done);
    QCOMPARE(second.id, first.id);

    // The Order page reads it back as the back office's sale.
    ApiResult got;
    done = false;
    // Asks with the table id alone, as nothing more is known when a table is tapped. The fake has
    // to find the open sale from it.
    [](ApiResult* out, bool* d) -> QCoro::Task<> {
      OrderChecksParameter p;
      p.tableID = 101;
      *out = co_await RestApi().post(p.toJson(), "/api/order/get");
      *d = true;
    }(&got, &done);
    QTRY_VERIFY(done);
    QVERIFY(got.result.has_value());
    const Checks checks = rec::read<Checks>(*got.result);
    QCOMPARE(checks.id, std::int64_t(first.id));
    QCOMPARE(checks.adultPax, 2);
    QCOMPARE(checks.check.size(), 1u);
    QCOMPARE(checks.check[0].orders.size(), 2u);
    const OrdersItem& toast = checks.check[0].orders[0].ordersItem.at(0);
    QCOMPARE(toast.name, std::string("Tost"));
    QCOMPARE(toast.serviceTypeName, std::string("Porsiyon"));
    QCOMPARE(toast.extraProduct, std::string("Peynir"));
    QCOMPARE(toast.ordersItems.size(), 1u);
    // The selected sub-product comes back as a line of its own below the toast, tied to it through
    // parentID.
    QCOMPARE(toast.ordersItems[0].parentID, toast.id);
    QVERIFY(checks.check[0].orders[1].createDate.has_value());
    // Both orders and the sub-product are counted: 90.0 + 2.5 + 20.0 = 112.5.
    QCOMPARE(OrderTotal(checks), 112.5);

    // An unknown sale is refused.
    body["checksID"] = 999999;
    // An id the fake has no sale for must be refused and must not create a new sale, which only
    // the id 0 asks for.
    ApiResult refused;
    done = false;
    [](rec::Json b, ApiResult* out, bool* d) -> QCoro::Task<> {
      *out = co_await RestApi().post(b, "/api/order/new");
      *d = true;
    }(body, &refused, &done);
    QTRY_VERIFY(done);
    QVERIFY(!refused.ok());
  }
};

// Supplies main() with the application object the widgets need and runs the private slots as
// tests. The moc file is included below because the class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(OrderPageTest)
#include "order_page_test.moc"
