// The kitchen screens against the fake back office and its hub: the kitchen
// display (summary, columns, calls, hub process types, re-sort with an
// injected clock, nothing after closing), the order-ready call board and the
// fire-up page (bodies, one refusal dialog at a time, the timer ends with the
// page, the user filter shown is the one applied).
#include <QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <map>

#include "FakeBackOffice.h"
#include "HubFlood.h"
#include "Pages/kitchen/FireUp.h"
#include "Pages/kitchen/KitchenDisplay.h"
#include "Pages/kitchen/SequenceMatic.h"
#include "Pages/widgets/ChooseUser.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "platform/TaskRunner.h"
#include "platform/channels/ChannelRegistry.h"
#include "platform/channels/Channels.h"
#include "routes_kitchen.h"

using namespace std::chrono_literals;

namespace {

// The audio plug-in: records the sounds played.
struct AudioHost {
  // The tests share this registry with the process through ChannelRegistry::setCurrent, so it is a
  // shared pointer and not a plain member.
  std::shared_ptr<ChannelRegistry> registry = std::make_shared<ChannelRegistry>();
  // One entry per call on the audio channel, in order of arrival, so the size counts the sounds
  // played and the values name their assets.
  std::vector<std::string> sounds;
  // The registry keeps a raw pointer to this host as user data. The host must therefore stay at
  // its address while the registry can still be called, which is why cleanup() clears the current
  // registry before it frees the host.
  AudioHost() { registry->setMethodHandler(channel::kAudio, &AudioHost::handle, this); }
  static void handle(void* userData, const char*, const char* args, KestrunReply* reply) {
    rec::Json a = args && *args ? rec::Json::parse(args, nullptr, false) : rec::Json();
    static_cast<AudioHost*>(userData)->sounds.push_back(a.value("asset", std::string()));
    // The call is answered as soon as the sound is noted, so code that awaits the reply goes on at
    // once.
    completeReply(reply, ChannelResult::success(nullptr));
  }
};

const char* kFixtureChecks = R"([
  {"id": 1, "vendorTypeID": 1, "checkNo": "10", "tableName": "Salon 1", "lastOrderDate": "2020-01-01T10:00:00", "orderItems": [
    {"id": 11, "orderItemStatusID": 0, "user_id": 3, "checksID": 1, "productID": 101, "quantity": 1, "productName": "Çorba", "categoryName": "Çorbalar", "serviceTypeName": "Porsiyon"},
    {"id": 12, "orderItemStatusID": 1, "user_id": 7, "checksID": 1, "productID": 201, "quantity": 1, "productName": "Köfte", "categoryName": "Ana", "serviceTypeName": "Porsiyon"}]},
  {"id": 2, "vendorTypeID": 4, "checkNo": "11", "tableName": "Paket", "lastOrderDate": "2020-01-01T09:00:00", "orderItems": [
    {"id": 21, "orderItemStatusID": 2, "user_id": 4, "isready": true, "checksID": 2, "productID": 201, "quantity": 2, "productName": "Köfte", "categoryName": "Ana", "serviceTypeName": "Porsiyon"},
    {"id": 22, "orderItemStatusID": 0, "user_id": 4, "checksID": 2, "productID": 101, "quantity": 1, "productName": "Çorba", "categoryName": "Çorbalar", "serviceTypeName": "Porsiyon"}]},
  {"id": 3, "vendorTypeID": 3, "checkNo": "12", "lastOrderDate": "2020-01-01T11:00:00", "orderItems": []},
  {"id": 4, "vendorTypeID": 2, "checkNo": "13", "lastOrderDate": "2020-01-01T08:00:00", "orderItems": [
    {"id": 41, "orderItemStatusID": 0, "user_id": 5, "checksID": 4, "productID": 301, "quantity": 1, "productName": "Ayran", "categoryName": "İçecek", "serviceTypeName": ""}]},
  {"id": 5, "vendorTypeID": 1, "checkNo": "14", "lastOrderDate": "2020-01-01T07:00:00", "orderItems": []}
])";
// One cancelled check for each of the three cancel headers, so each of them reads (1).
const char* kFixtureCancels = R"([
  {"id": 91, "vendorTypeID": 4, "checkNo": "5", "customerName": "Ayla"},
  {"id": 92, "vendorTypeID": 3, "checkNo": "6"},
  {"id": 93, "vendorTypeID": 1, "checkNo": "7"}
])";

// Category 2 mixes orders 70 and 71, so firing it needs two sends; category 4 has a single item of
// order 72. Together they make three item rows on one table card.
const char* kFireUpList = R"([{"tableID": 101, "tableName": "Salon 1", "fireUpCategory": [
  {"id": 2, "name": "Ana", "fireUp": [
    {"orderItemID": 7, "orderID": 70, "tableID": 101, "checksID": 700, "userID": 3, "fireUpDuration": 0, "fireUpUserID": 0, "productName": "Köfte", "categoryName": "Ana"},
    {"orderItemID": 8, "orderID": 71, "tableID": 101, "checksID": 701, "userID": 3, "fireUpDuration": 0, "fireUpUserID": 0, "productName": "Şiş", "categoryName": "Ana"}]},
  {"id": 4, "name": "Tatlı", "fireUp": [
    {"orderItemID": 9, "orderID": 72, "tableID": 101, "checksID": 702, "userID": 4, "fireUpDuration": 0, "fireUpUserID": 0, "productName": "Künefe", "categoryName": "Tatlı"}]}]}])";

// Without values the field is an empty string and not null; the null case is written out by hand
// where it is tested.
std::string kitchenMessage(int type, const std::string& values = "") {
  return rec::Json{{"ProcessType", type}, {"Values", values}, {"sound_id", 2}}.dump();
}

// The message travels as text: the single hub argument is a JSON string that holds the message,
// not a parsed object, so the page's own parsing is tested too.
hub::HubArgs args(const std::string& text) {
  return hub::HubArgs{rec::Json(text)};
}

// The texts come in the order findChildren meets the labels, so comparing whole lists also checks
// the order of the labels in the widget tree.
QStringList texts(QWidget* root, const QString& name) {
  QStringList out;
  for (QLabel* l : root->findChildren<QLabel*>(name)) out << l->text();
  return out;
}

}  // namespace

// Each test starts from a new fake office, hub connection, audio host and navigator made by
// init(). Only the task runner is shared by the whole run, so a test that replaces it has to start
// it again before it ends.
class KitchenScreensTest : public uitest::ScreenTest {
  Q_OBJECT

  KitchenRoutes* kitchen_ = nullptr;
  // Holds the handler's user data for the current registry, so it is released only after the
  // registry is no longer current.
  std::unique_ptr<AudioHost> audio_;

  // Counts loads the office has received, not loads the page has finished. It is 1 after
  // openKitchen(), which the tests use as their base.
  std::size_t gets() const { return office_->requestsTo("/api/kitchendisplay/gets").size(); }

  // Returns null on a timeout so that the caller can fail with QVERIFY; the macro returns without
  // a value and so cannot be used in a function that returns a pointer.
  KitchenDisplay* openKitchen() {
    auto* page = new KitchenDisplay();
    nav_->push(page);
    // The request is recorded before its answer is drawn, so the cards are awaited as well. A
    // fixture without a single check would run into the timeout here.
    if (!QTest::qWaitFor([&] { return gets() >= 1 && !page->cards().isEmpty(); }, uitest::kWaitMs))
      return nullptr;
    return page;
  }

 private Q_SLOTS:
  // Starting the runner once serves all the tests.
  void initTestCase() { startRunner(); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    kitchen_ = &addKitchenRoutes(*office_);
    // The fixtures go in before a page is pushed, because a page loads as it opens.
    kitchen_->checks = rec::Json::parse(kFixtureChecks);
    kitchen_->cancelChecks = rec::Json::parse(kFixtureCancels);
    kitchen_->fireUp = rec::Json::parse(kFireUpList);
    // The tests compare exact numbers of loads, so hub messages should come only where a test
    // pushes one.
    kitchen_->pushOnChange = false;
    QVERIFY(connectOffice());
    // A user has to be in the session before editUser() is dereferenced on the next line.
    session().setUser(AuthenticatedUser{});
    session().editUser()->user.id = 1;
    audio_ = std::make_unique<AudioHost>();
    // Made current before a page opens, so that the first sound a page plays is already recorded.
    ChannelRegistry::setCurrent(audio_->registry);
    // The hub is connected before the pages, which register their handlers on it; the tests wait
    // for handlerCount to reach 1 before they push.
    QVERIFY(connectAppHub(QStringLiteral("kitchen")));
    showNavigator(1280, 720);
  }
  // Takes things down in the reverse of their use: the navigator with its pages first, while the
  // hub and the audio channel they may still call are there, and the office connection last.
  void cleanup() {
    nav_.reset();
    dropAppHub();
    ChannelRegistry::setCurrent(nullptr);
    audio_.reset();
    // Replaces the user with id 1 from init(), so no test's user is left in the session.
    session().setUser(AuthenticatedUser{});
    disconnectOffice();
  }

  // ---- kitchen display -----------------------------------------------------------------

  void fixtureGivesSummaryKeysAndFourColumns() {
    KitchenDisplay* page = openKitchen();
    QVERIFY(page);
    // The cancel groups come first, then the categories that have something to prepare. "Ana" is
    // missing because one of its two lines is cancelled and the other is ready.
    QCOMPARE(page->summaryKeys, (std::vector<std::string>{"CANCEL_TABLE", "CANCEL_FASTSALE", "CANCEL_PACKAGE",
                                                          "Çorbalar", "İçecek"}));
    QCOMPARE(page->columns(), 4);
    // Five cards over four columns: the first four take one column each, the
    // fifth goes to the shortest of them.
    QList<QWidget*> cards = page->cards();
    QCOMPARE(cards.size(), 5);
    QList<int> cols;
    for (int i = 0; i < 4; ++i) cols << page->columnOf(cards[i]);
    // Which of the four cards gets which column does not matter, only that no two share one;
    // sorting removes the order.
    std::sort(cols.begin(), cols.end());
    QCOMPARE(cols, (QList<int>{0, 1, 2, 3}));
    // The expected column is worked out from the size hints. The strict comparison keeps the
    // earlier card when two are equally high.
    const int fifth = page->columnOf(cards[4]);
    int shortest = 0;
    for (int i = 0; i < 4; ++i)
      if (cards[i]->sizeHint().height() < cards[shortest]->sizeHint().height()) shortest = i;
    QCOMPARE(fifth, page->columnOf(cards[shortest]));

    QStringList headers = texts(page, QStringLiteral("summaryHeader"));
    QCOMPARE(headers,
             (QStringList{QStringLiteral("İPTAL EDİLEN MASALAR (1)"), QStringLiteral("İPTAL HIZLI SATIŞ (1)"),
                          QStringLiteral("İPTAL PAKETLER (1)"), QStringLiteral("Çorbalar (1)"),
                          QStringLiteral("İçecek (1)")}));
    // Totals: shortest with one decimal on the summary, two on the cards.
    QCOMPARE(texts(page, QStringLiteral("summaryTotal")).first(), QStringLiteral("2.0 x Porsiyon"));
    // The first card is check 1. Its cancelled line stays on the card behind a cancel prefix,
    // although the summary leaves it out.
    const QStringList lines = texts(cards[0], QStringLiteral("lineText"));
    QCOMPARE(lines.at(0), QStringLiteral("1.00 x Porsiyon Çorba"));
    QCOMPARE(lines.at(1), AppLocalizations::of(QStringLiteral("iptal")).toUpper() +
                              QStringLiteral(" - 1.00 x Porsiyon Köfte"));
    // A cancelled line has no button.
    QCOMPARE(cards[0]->findChildren<QToolButton*>(QStringLiteral("lineButton")).size(), 1);
    // A check without lines calls no one.
    QVERIFY(!cards[2]->findChild<QToolButton*>(QStringLiteral("bellButton"))->isEnabled());
  }

  // Each summary row counts what its own row stands for: the pending lines of
  // that product and portion. A large and a small ayran are one each, not the
  // two of them on both rows; ready and cancelled lines are not to prepare.
  void summaryRowsCountTheirOwnPendingLines() {
    kitchen_->checks = rec::Json::parse(R"([
      {"id": 1, "vendorTypeID": 1, "checkNo": "10", "tableName": "Salon 1", "orderItems": [
        {"id": 11, "orderItemStatusID": 0, "user_id": 3, "checksID": 1, "productID": 301, "quantity": 1, "productName": "Ayran", "categoryName": "İçecekler", "serviceTypeName": "Büyük"},
        {"id": 12, "orderItemStatusID": 0, "user_id": 3, "checksID": 1, "productID": 301, "quantity": 1, "productName": "Ayran", "categoryName": "İçecekler", "serviceTypeName": "Küçük"}]},
      {"id": 2, "vendorTypeID": 2, "checkNo": "11", "orderItems": [
        {"id": 21, "orderItemStatusID": 2, "user_id": 4, "checksID": 2, "productID": 301, "quantity": 2, "productName": "Ayran", "categoryName": "İçecekler", "serviceTypeName": "Büyük"},
        {"id": 22, "orderItemStatusID": 0, "user_id": 4, "isready": true, "checksID": 2, "productID": 301, "quantity": 1, "productName": "Ayran", "categoryName": "İçecekler", "serviceTypeName": "Küçük"},
        {"id": 23, "orderItemStatusID": 1, "user_id": 4, "checksID": 2, "productID": 301, "quantity": 1, "productName": "Ayran", "categoryName": "İçecekler", "serviceTypeName": "Büyük"}]}
    ])");
    // Without cancelled checks the summary has no cancel headers, so the single category header
    // can be compared as the whole list.
    kitchen_->cancelChecks = rec::Json::array();
    KitchenDisplay* page = openKitchen();
    QVERIFY(page);
    QCOMPARE(texts(page, QStringLiteral("summaryHeader")), QStringList{QStringLiteral("İçecekler (2)")});
    QCOMPARE(texts(page, QStringLiteral("summaryRow")),
             (QStringList{QStringLiteral("Ayran"), QStringLiteral("Ayran")}));
    QCOMPARE(texts(page, QStringLiteral("summaryTotal")),
             (QStringList{QStringLiteral("3.0 x Büyük"), QStringLiteral("1.0 x Küçük")}));
    // The same figures from the cards: the lines still to prepare (a play
    // button, no strike-through) by portion.
    std::map<QString, double> onCards;
    // Adds up quantities and not lines, with pending() as the test for what is still to prepare. A
    // portion without such a line reads as 0 from the map.
    for (const kitchen::Checks& c : page->kitchenDisplay.checks)
      for (const kitchen::OrderItem& o : c.orderItems)
        if (o.pending()) onCards[QString::fromStdString(o.serviceTypeName)] += o.quantity;
    // Each summary item is looked up by category, product and portion; leaving out the portion
    // would give 4 on both rows.
    for (const kitchen::OrderItem& o : page->summaryItems)
      QCOMPARE(page->get_product_count(o.categoryName, o.productID, o.serviceTypeName),
               onCards[QString::fromStdString(o.serviceTypeName)]);
  }

  void buttonsSendTheirPuts() {
    KitchenDisplay* page = openKitchen();
    QVERIFY(page);
    QList<QWidget*> cards = page->cards();
    // Pending line → 1; ready treat line → 0; the whole check; the waiter of the last line.
    cards[0]->findChildren<QToolButton*>(QStringLiteral("lineButton")).at(0)->click();
    QVERIFY(office_->waitForRequest(QStringLiteral("/api/kitchendisplay/update_orderstatus/1/11/1")));
    cards[1]->findChildren<QToolButton*>(QStringLiteral("lineButton")).at(0)->click();
    QVERIFY(office_->waitForRequest(QStringLiteral("/api/kitchendisplay/update_orderstatus/2/21/0")));
    // The button for a whole check sends the check's id alone, without a line or a status.
    cards[1]->findChild<QToolButton*>(QStringLiteral("readyButton"))->click();
    QVERIFY(office_->waitForRequest(QStringLiteral("/api/kitchendisplay/update_orderstatus/2")));
    cards[0]->findChild<QToolButton*>(QStringLiteral("bellButton"))->click();
    QVERIFY(office_->waitForRequest(QStringLiteral("/api/kitchendisplay/call_waiter/7")));
    // Looks at the method of each recorded update and waiter call, since waitForRequest above was
    // given only the path.
    for (const FakeRequest& r : office_->requests())
      if (r.path.startsWith(QStringLiteral("/api/kitchendisplay/update")) ||
          r.path.contains(QStringLiteral("call_waiter")))
        QCOMPARE(r.method, QByteArray("PUT"));
    // The calls change nothing by themselves: same cards, no reload.
    QCOMPARE(page->cards().size(), 5);
    // Still the single load from opening the page.
    QCOMPARE(gets(), std::size_t(1));

    // A refusal shows its message.
    office_->script(QStringLiteral("/api/kitchendisplay/call_waiter/7"),
                    FakeBackOffice::invalid(QStringLiteral("Garson yok"), 200));
    QToolButton* bell = page->cards()[0]->findChild<QToolButton*>(QStringLiteral("bellButton"));
    // The bell may still be disabled from the first call, and click() on a disabled button does
    // nothing, so the second call would never be sent.
    QTRY_VERIFY(bell->isEnabled());
    bell->click();
    // Two, because the bell was already pressed once above.
    QTRY_COMPARE(office_->requestsTo(QStringLiteral("/api/kitchendisplay/call_waiter/7")).size(),
                 std::size_t(2));
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(uitest::closeMessage(nav_.get()), QStringLiteral("Garson yok"));
  }

  void hubProcessTypes() {
    KitchenDisplay* page = openKitchen();
    QVERIFY(page);
    // A message pushed before the page's handler is registered would find no one to receive it.
    QTRY_COMPARE(session().hub().handlerCount("KitchenDisplay"), std::size_t(1));
    kitchen_->pushKitchen(16);
    // Process type 16 makes the page load again: one load from opening and one from the message.
    QTRY_COMPARE(gets(), std::size_t(2));
    kitchen_->pushKitchen(17);
    // Process type 17 plays a sound and loads nothing; the count of loads is still 2 at the end of
    // the test.
    QTRY_COMPARE(audio_->sounds, std::vector<std::string>{"sound/4.mp3"});
    // The text is nested twice: "data" is a JSON array written as a string, inside an object that
    // is itself sent as the string in "Values".
    const std::string table = rec::Json{{"title", "Masa 5"}, {"data", R"([{"Ürün":"Çay","Adet":2}])"}}.dump();
    kitchen_->pushKitchen(18, table);
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    auto* title = uitest::topDialog(nav_.get())->findChild<QLabel*>(QStringLiteral("dialogTitle"));
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("Masa 5"));
    // Other process types and a pop-up without values do nothing.
    page->onHubMessage(args(kitchenMessage(19, "x")));
    page->onHubMessage(args(R"({"ProcessType": 18, "Values": null})"));
    // Gives a load or sound started by mistake the time to show up before the counts are compared.
    QTest::qWait(50);
    QCOMPARE(gets(), std::size_t(2));
    QCOMPARE(audio_->sounds.size(), std::size_t(1));
  }

  // A flood of kitchen changes: one load in flight and one waiting, whatever
  // the rate.
  void aFloodOfKitchenChangesRunsOneLoadAndQueuesOne() {
    KitchenDisplay* page = openKitchen();
    QVERIFY(page);
    QTRY_COMPARE(session().hub().handlerCount("KitchenDisplay"), std::size_t(1));
    // Returns an empty text when the pushes were folded as expected, or the reason when not, which
    // QVERIFY2 prints. The office answers with the current fixture, so the cards can be checked
    // afterwards.
    const QString why = hubflood::foldsIntoOneRun(*office_, QStringLiteral("/api/kitchendisplay/gets"),
                                                  FakeBackOffice::ok(kitchen_->display()), page->hubReloads(),
                                                  [&] { kitchen_->pushKitchen(16); });
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QVERIFY(!page->cards().isEmpty());
  }

  void tickResortsOnlyWhenEveryCheckIsFiveMinutesOld() {
    KitchenDisplay* page = openKitchen();
    QVERIFY(page);
    // Reads the order from the page's data, while the pulsing checks below go by the position of
    // the card.
    auto ids = [page] {
      QList<qlonglong> out;
      for (const auto& c : page->kitchenDisplay.checks) out << c.id;
      return out;
    };
    // The newest check (11:00) is 3 minutes old: nothing moves, it pulses.
    LocalDateTime now = makeLocal(2020, 1, 1, 11, 3, 0);
    // The clock reads now by reference, so assigning to now moves the page's time without setting
    // a clock again.
    page->setClock([&now] { return now; });
    page->tick();
    QCOMPARE(ids(), (QList<qlonglong>{1, 2, 3, 4, 5}));
    // Card 2 is check 3 from 11:00. The other checks are an hour old or more, but this one young
    // check is enough to hold back the sort.
    QCOMPARE(page->cards()[2]->property("pulsing").toBool(), true);
    // Exactly five minutes after the newest check, which already counts as old enough. The order
    // becomes oldest first: 07:00, 08:00, 09:00, 10:00, 11:00.
    now = makeLocal(2020, 1, 1, 11, 5, 0);
    page->tick();
    QCOMPARE(ids(), (QList<qlonglong>{5, 4, 2, 1, 3}));
    // Check 3 has moved from the third place to the last and is no longer new, so its card does
    // not pulse.
    QCOMPARE(page->cards()[4]->property("pulsing").toBool(), false);
    // A load installs the back office's order again.
    app::runReported(page->gets(), "test");
    QTRY_COMPARE(ids(), (QList<qlonglong>{1, 2, 3, 4, 5}));
  }

  void failedLoadKeepsTheCards() {
    KitchenDisplay* page = openKitchen();
    QVERIFY(page);
    // The first load has succeeded by now, so this answer meets only the reload and there are
    // cards to keep.
    office_->script(QStringLiteral("/api/kitchendisplay/gets"),
                    FakeBackOffice::invalid(QStringLiteral("Sunucu hatası"), 500));
    app::runReported(page->gets(), "test");
    // The error is awaited first; the number of cards would be 5 before the load has failed, too.
    QTRY_VERIFY(!page->loadError().isEmpty());
    QCOMPARE(page->cards().size(), 5);
  }

  void nothingAfterClosing() {
    KitchenDisplay* page = openKitchen();
    QVERIFY(page);
    // Makes sure there is a handler to remove, or the count of 0 below would prove nothing.
    QTRY_COMPARE(session().hub().handlerCount("KitchenDisplay"), std::size_t(1));
    nav_->pop();
    // Compared without waiting: the handler has to be gone when pop() returns, so a message
    // arriving right after finds no closed page.
    QCOMPARE(session().hub().handlerCount("KitchenDisplay"), std::size_t(0));
    kitchen_->pushKitchen(16);
    kitchen_->pushKitchen(17);
    // The test expects that nothing happens, so it has to wait a while before it looks.
    QTest::qWait(200);
    QCOMPARE(gets(), std::size_t(1));
    QVERIFY(audio_->sounds.empty());
  }

  // ---- call board ------------------------------------------------------------------------

  void callBoardScript() {
    // The board may be deleted once it is closed, and a QPointer turns null then instead of
    // dangling.
    QPointer<SequenceMatic> board = new SequenceMatic();
    nav_->push(board);
    QTRY_COMPARE(session().hub().handlerCount("SequenceMatic"), std::size_t(1));
    QVERIFY(board->showsIdle());
    // Through the hub: the first text shows at once with one sound.
    kitchen_->pushSequence("A-12\nMasa 3");
    QTRY_COMPARE(board->shownText(), QStringLiteral("A-12\nMasa 3"));
    QCOMPARE(audio_->sounds.size(), std::size_t(1));
    // The list puts a call on one line: the line break of the shown text becomes a space.
    QCOMPARE(board->listTexts(), QStringList{QStringLiteral("A-12 Masa 3")});
    // Two more between ticks: sounds at arrival, shown one per tick.
    board->onHubMessage(args(rec::Json{{"ProcessType", 19}, {"Values", "B"}}.dump()));
    board->onHubMessage(args(rec::Json{{"ProcessType", 19}, {"Values", "C"}}.dump()));
    board->onHubMessage(args(rec::Json{{"ProcessType", 16}, {"Values", "D"}}.dump()));
    // One sound for A-12 and one each for B and C. Type 16 is not a call, so D adds neither a
    // sound nor a text.
    QCOMPARE(audio_->sounds.size(), std::size_t(3));
    QCOMPARE(board->shownText(), QStringLiteral("A-12\nMasa 3"));
    board->tick();
    QCOMPARE(board->shownText(), QStringLiteral("B"));
    board->tick();
    QCOMPARE(board->shownText(), QStringLiteral("C"));
    // Each of the two ticks that brought up a waiting text played its sound once more: 3 at
    // arrival and 2 when shown.
    QCOMPARE(audio_->sounds.size(), std::size_t(5));
    // The newest text stays until its time passes 240 s: 30 at the tick
    // that showed it, then 60 … 240, and the ninth tick (270) goes idle.
    for (int i = 0; i < 7; ++i) board->tick();
    QCOMPARE(board->shownText(), QStringLiteral("C"));
    board->tick();
    QVERIFY(board->showsIdle());
    // Going idle is silent.
    QCOMPARE(audio_->sounds.size(), std::size_t(5));
    // The list runs from the newest to the oldest and outlives the shown text; going idle does not
    // empty it.
    QCOMPARE(board->listTexts(), (QStringList{"C", "B", "A-12 Masa 3"}));
    // A tap closes the board; its handler goes with it.
    QTest::mouseClick(board, Qt::LeftButton);
    QTRY_VERIFY(!board || board->isClosed());
    QCOMPARE(session().hub().handlerCount("SequenceMatic"), std::size_t(0));
  }

  // ---- fire-up ---------------------------------------------------------------------------

  void fireUpBodies() {
    auto* page = new FireUpPage();
    nav_->push(page);
    // Opening the page is enough to make it read the list.
    QVERIFY(office_->waitForRequest(QStringLiteral("/api/fireup/gets")));
    QCOMPARE(office_->requestsTo(QStringLiteral("/api/fireup/gets")).at(0).body,
             QByteArray(R"({"userID":0,"tableID":0,"isFireUp":false})"));
    // The request is recorded before the list is drawn, so the table card is awaited before the
    // rows are looked at.
    QTRY_COMPARE(page->tableCards().size(), 1);
    QCOMPARE(page->userText(), AppLocalizations::of(QStringLiteral("tumu")) + QLatin1Char(' ') +
                                   AppLocalizations::of(QStringLiteral("kullanicilar")));
    // Item backgrounds change per category, not per item.
    QStringList backgrounds;
    for (QWidget* row : page->findChildren<QWidget*>(QStringLiteral("fireUpItemRow")))
      backgrounds << row->property("background").toString();
    // The two rows of the first category share a colour and the row of the second has another one.
    QCOMPARE(backgrounds, (QStringList{"#BBDEFB", "#BBDEFB", "white"}));

    // The requests are indexed from 0 below, so those sent by opening the page are dropped first.
    office_->clearRequests();
    // The category holds items of two orders: each goes with its own order
    // and check.
    page->findChildren<QPushButton*>(QStringLiteral("fireUpCategoryButton")).at(0)->click();
    // Items 7 and 8 are in one category but in orders 70 and 71, so one click makes two sends, in
    // list order.
    QTRY_COMPARE(office_->requestsTo(QStringLiteral("/api/fireup/set")).size(), std::size_t(2));
    QCOMPARE(office_->requestsTo(QStringLiteral("/api/fireup/set")).at(0).body,
             QByteArray(R"({"orderItemID":[7],"orderID":70,"checksID":700,"tableID":101})"));
    QCOMPARE(office_->requestsTo(QStringLiteral("/api/fireup/set")).at(1).body,
             QByteArray(R"({"orderItemID":[8],"orderID":71,"checksID":701,"tableID":101})"));
    QCOMPARE(kitchen_->fireUpSets.size(), std::size_t(2));  // both accepted
    // The list is read again and the fired items are gone.
    QTRY_COMPARE(page->findChildren<QWidget*>(QStringLiteral("fireUpItemRow")).size(), 1);
    // An accepted send opens no dialog.
    QVERIFY(!uitest::topDialog(nav_.get()));
    // The button is looked up again after the reload; the first one now belongs to item 9, the
    // only item left.
    page->findChildren<QPushButton*>(QStringLiteral("fireUpItemButton")).at(0)->click();
    QTRY_COMPARE(office_->requestsTo(QStringLiteral("/api/fireup/set")).size(), std::size_t(3));
    QCOMPARE(office_->requestsTo(QStringLiteral("/api/fireup/set")).at(2).body,
             QByteArray(R"({"orderItemID":[9],"orderID":72,"checksID":702,"tableID":101})"));
    // A table goes with its last item.
    QTRY_COMPARE(page->tableCards().size(), 0);
  }

  // A category over two orders whose first send is refused: the second order
  // is not sent, the refusal is shown, and both items stay on the list.
  void fireUpCategoryStopsAtARefusal() {
    auto* page = new FireUpPage();
    nav_->push(page);
    QTRY_COMPARE(page->tableCards().size(), 1);
    QTRY_COMPARE(page->findChildren<QWidget*>(QStringLiteral("fireUpItemRow")).size(), 3);
    // Drops the first read of the list, so that a read counted below must have come after the
    // refusal.
    office_->clearRequests();
    office_->script(QStringLiteral("/api/fireup/set"),
                    FakeBackOffice::invalid(QStringLiteral("Mutfak kapalı"), 200), 1);
    page->findChildren<QPushButton*>(QStringLiteral("fireUpCategoryButton")).at(0)->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(uitest::closeMessage(nav_.get()), QStringLiteral("Mutfak kapalı"));
    QCOMPARE(office_->requestsTo(QStringLiteral("/api/fireup/set")).size(), std::size_t(1));
    QCOMPARE(office_->requestsTo(QStringLiteral("/api/fireup/set")).at(0).body,
             QByteArray(R"({"orderItemID":[7],"orderID":70,"checksID":700,"tableID":101})"));
    // Neither the refused order 70 nor order 71 behind it was accepted by the office.
    QVERIFY(kitchen_->fireUpSets.empty());
    QTRY_VERIFY(office_->requestsTo(QStringLiteral("/api/fireup/gets")).size() >= 1u);
    QTRY_COMPARE(page->findChildren<QWidget*>(QStringLiteral("fireUpItemRow")).size(), 3);
    // Lets the work under way run out first, so that a late send of the second order would show in
    // the count that follows.
    QVERIFY(uitest::settleRunner());
    QCOMPARE(office_->requestsTo(QStringLiteral("/api/fireup/set")).size(), std::size_t(1));
  }

  void fireUpUserPickerBackKeepsTheAppliedFilter() {
    auto* page = new FireUpPage();
    nav_->push(page);
    QVERIFY(office_->waitForRequest(QStringLiteral("/api/fireup/gets")));
    const QString shown = page->userText();
    page->findChild<QToolButton*>(QStringLiteral("fireUpUserButton"))->click();
    // The picker is opened asynchronously, so popping before it is on top would close the fire-up
    // page instead.
    QTRY_VERIFY(dynamic_cast<ChooseUser*>(nav_->top()));
    // With the earlier read dropped, the wait below can only be met by the read that follows the
    // picker.
    office_->clearRequests();
    nav_->pop();  // the picker's back arrow: nothing chosen
    QVERIFY(office_->waitForRequest(QStringLiteral("/api/fireup/gets")));
    // User 0 stands for no filter, and the text still names all users.
    QCOMPARE(page->userFilter.id, std::int64_t(0));
    QCOMPARE(page->userText(), shown);
    // The default of -1 keeps a missing "userID" from passing as 0.
    QCOMPARE(office_->requestsTo(QStringLiteral("/api/fireup/gets")).at(0).json().value("userID", -1), 0);
  }

  // The refresh timer on a manual clock: one refusal dialog at a time, and no
  // read after the page closed.
  void fireUpTimerRefusalsAndClose() {
    // The shared runner is stopped before the manual one takes its place, so that only the test
    // moves time.
    stopRunner();
    auto clock = std::make_shared<ManualClock>();
    // The runner is a local object, so the end of the test takes it out of TaskRunner again before
    // it goes out of scope.
    TaskRunner manual(clock);
    TaskRunner::setInstance(&manual);
    office_->script(QStringLiteral("/api/fireup/gets"),
                    FakeBackOffice::invalid(QStringLiteral("Yetkiniz yok"), 200), 0);
    auto* page = new FireUpPage();
    nav_->push(page);
    // Time stands still here, so work that is already due has to be run by hand for the page to
    // send its first read.
    manual.runDue();
    QVERIFY(office_->waitForRequest(QStringLiteral("/api/fireup/gets")));
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    // Counts dialogs anywhere on the page stack, since a second one could lie under the top one;
    // each comparison adds 0 or 1.
    auto dialogs = [this] {
      int n = 0;
      for (Page* p : nav_->pages()) n += p->objectName() == QLatin1String("dialogPage");
      return n;
    };
    // One refresh period passes and brings the second read; the next 30 seconds bring the third.
    manual.advance(30s);
    QTRY_COMPARE(office_->requestsTo(QStringLiteral("/api/fireup/gets")).size(), std::size_t(2));
    manual.advance(30s);
    QTRY_COMPARE(office_->requestsTo(QStringLiteral("/api/fireup/gets")).size(), std::size_t(3));
    QTest::qWait(100);
    // Three reads were refused, but the dialog of the first was still open, so the later refusals
    // added none.
    QCOMPARE(dialogs(), 1);
    QCOMPARE(uitest::closeMessage(nav_.get()), QStringLiteral("Yetkiniz yok"));
    // With the single dialog closed, the page itself is on top again and the next pop closes it.
    QTRY_VERIFY(nav_->top() == page);
    nav_->pop();
    QTRY_VERIFY(page->isClosed() || !nav_->pages().contains(page));
    const std::size_t before = office_->requestsTo(QStringLiteral("/api/fireup/gets")).size();
    // Four refresh periods, so a timer that survived the page would be seen in the count of reads.
    manual.advance(120s);
    QTest::qWait(200);
    QCOMPARE(office_->requestsTo(QStringLiteral("/api/fireup/gets")).size(), before);
    QCOMPARE(dialogs(), 0);
    // The navigator goes while the manual runner is still installed, before the instance is
    // cleared.
    nav_.reset();
    TaskRunner::setInstance(nullptr);
    // The next tests and cleanupTestCase() expect the shared runner to be running.
    startRunner();
  }
};

// The test class is declared in a .cpp file, so its moc output has to be included at the end for
// Q_OBJECT and the slots to work.
QTEST_MAIN(KitchenScreensTest)
#include "kitchen_screens_test.moc"
