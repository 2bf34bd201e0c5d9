// The Order page's action menu against the fake back office: which entries a
// bill shows, every entry's request with its exact path and body, its
// refusal (shown, the page's values kept), the customer and invoice entries
// with their permission gates, the delivery-note pop-up's note, time and
// discount, and the change of order type.
#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "FakeBackOffice.h"
#include "Models/PosMenu.h"
#include "Pages/delivery/DeliveryNote.h"
#include "Pages/order/ChangeOrderType.h"
#include "Pages/order/MenuActions.h"
#include "Pages/order/Order.h"
#include "RecordingRoutes.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "Utulity/CustomDateTimeConvert.h"
#include "localization/AppLocalizations.h"
#include "routes_entry.h"
#include "routes_menu.h"
#include "routes_orders.h"

// A button as the user reads it: the icon set's check mark, when it carries
// one, written as "✓ " before its text.
[[maybe_unused]] static QString shown(const QAbstractButton* b) {
  // Any non-null icon counts as the check mark, since the picture itself is not compared. A button
  // without an icon gives its bare text, such as "Paket".
  return (b->icon().isNull() ? QString() : QStringLiteral("✓ ")) + b->text();
}

namespace {

using uitest::awaitInto;
using Json = rec::Json;

// The bodies the tests expect spell these ids out (107, 108), so changing a constant means
// changing those strings too.
constexpr int kTable = 107;         // "Salon 7"
constexpr int kEmptyTable = 108;    // "Salon 8"
constexpr int kBusyTable = 105;     // "Salon 5", the seed's sale 7002
constexpr int kServiceTable = 115;  // "Gel Al 1"

// The ready helpers and done() are coroutines that finish without suspending. They let a fake
// route hand back the task type its caller awaits, with the result already there.
QCoro::Task<int> readyInt(int v) {
  co_return v;
}
QCoro::Task<std::optional<Tables>> readyTable(std::optional<Tables> t) {
  co_return t;
}
QCoro::Task<Customers> readyCustomer(Customers c) {
  co_return c;
}
QCoro::Task<> done() {
  co_return;
}

// The one line of 90.0 and the service fee of 15.0 add up to the 105.00 that paymentRequestType()
// reads from the pop-up. There is no closeDate, so the bill counts as open, and no customerID, so
// the page starts with customer 0.
Json saleJson(int vendorType = 1) {
  return Json{
      {"vendorTypeID", vendorType},
      {"serviceFee", 15.0},
      {"check",
       Json::array(
           {Json{{"orders", Json::array({Json{{"userName", "Ali"},
                                              {"ordersItem", Json::array({Json{{"id", 601},
                                                                               {"name", "Çorba"},
                                                                               {"quantity", 1.0},
                                                                               {"amount", 90.0}}})}}})}}})}};
}

// With checksId left at 0 the page is told only its table and has to come to the sale from there.
// The other order types pass the id of the sale they add.
TableInfo context(VendorType type, std::int64_t tableId, const char* name, std::int64_t checksId = 0,
                  int status = 2) {
  TableInfo t;
  t.tableId = tableId;
  t.tableParentId = 1;
  t.tableName = name;
  t.priceTagID = 1;
  t.tableStatusID = status;
  t.vendorType = type;
  t.checksId = checksId;
  return t;
}

// The refusal travels in the body: an envelope without data that holds the message and the code
// 400. The reply's other fields keep their defaults.
FakeReply refusal(const QString& message) {
  FakeReply r;
  r.body = FakeBackOffice::envelope(nullptr, {message}, 0, 400);
  return r;
}

Tables table(std::int64_t id, const char* name) {
  Tables t;
  t.id = id;
  t.name = name;
  return t;
}

// An addressId of 0 stands for a customer chosen without an address; invoiceCustomer() expects
// that 0 to reach the request unchanged.
Customers customer(std::int64_t id, std::int64_t addressId) {
  Customers c;
  c.id = id;
  c.addressID = addressId;
  return c;
}

}  // namespace

// Each test opens a page on a fresh back office, chooses an entry and then checks three places:
// the request sent, the page's own values and the sale held by the fake office. A typical test
// scripts one refusal, repeats the same entry and expects it to go through, which is why so many
// checks look at the request with index 1.
class OrderMenuTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  // Both pointers refer to routes registered on the current office_. init() builds a new office
  // for each test and takes them again, so a pointer kept from an earlier test must not be used.
  OrderRoutes* orders_ = nullptr;
  MenuRoutes* menu_ = nullptr;
  std::int64_t saleId_ = 0;
  // The wings this test drives answer through fakes; the rest are real.
  RecordingFloorRoutes floor_;
  // These recorders live as long as the fixture while the functions set on them belong to one
  // test: init() sets them and cleanup() takes them away.
  RecordingOrderEntryRoutes orderEntry_;
  RecordingCustomersRoutes customers_;
  RecordingDeliveryRoutes delivery_;
  // Filled when the pushed page ends. A page may end without a value, so done_ tells that it
  // closed and answer_ tells with what; after a table is deleted done_ is true and answer_ is
  // still empty.
  std::optional<QVariant> answer_;
  bool done_ = false;
  int tablePicks_ = 0;
  // What the fake table picker returns. Empty means the user closed the picker without choosing a
  // table.
  std::optional<Tables> pick_;
  std::vector<Customers> searches_;
  std::vector<Customers> edits_;
  std::vector<VendorOrderDetail> details_;
  // What the fake customer search returns; tests set it before choosing the entry.
  Customers chosen_;

  Page* top() const { return nav_->top(); }
  QString closeMessage() { return uitest::closeMessage(nav_.get()); }
  std::size_t count(const char* path) const { return office_->requestsTo(QString::fromLatin1(path)).size(); }
  // Compares the dumped text, so key order and number form count: a discount of 0.0 does not match
  // 0. The index starts at 0 and refused requests are counted too, so after one refusal the
  // accepted request is number 1.
  QString body(const char* path, std::size_t i = 0) const {
    return QString::fromStdString(office_->requestsTo(QString::fromLatin1(path)).at(i).json().dump());
  }
  // Counts how often the page gave up its hold on one table. A request without a tableID reads as
  // -1 and so matches none of the tables used here.
  std::size_t releases(int tableId) const {
    std::size_t n = 0;
    for (const auto& r : office_->requestsTo("/api/table/RemoveTableActiveUser"))
      if (r.json().value("tableID", -1) == tableId) ++n;
    return n;
  }

  // Pushes the page and waits until it has loaded and has a check, because the entries work on
  // that check. The result of an earlier page is cleared first, so that done_ can only speak of
  // this one. Returns null on a timeout, which callers must test before using the page.
  OrderState* open(TableInfo info) {
    auto* page = new OrderState(std::move(info));
    answer_.reset();
    done_ = false;
    awaitInto(nav_->push(page), &answer_, &done_);
    if (!QTest::qWaitFor([page] { return page->loaded() && page->checkId != 0; }, uitest::kWaitMs))
      return nullptr;
    return page;
  }
  // Finds the sale that init() put on table 107. The status given here goes only into the page's
  // table info; the office's copy is set separately, as unlockSetsTheStatusOnlyWhenAccepted()
  // does.
  OrderState* openTable(int status = 2) {
    return open(context(VendorType::Restaurant, kTable, "Salon 7", 0, status));
  }
  // A sale of another kind on the take-away area's service table.
  OrderState* openOther(VendorType type, Json sale = {}) {
    // A null sale means the standard one, with the enumerator's number written as its vendorTypeID
    // so that page and sale agree on the type. A test that passes its own sale has to set that
    // number itself, as paymentRequestType() does with 4.
    if (sale.is_null()) sale = saleJson(static_cast<int>(type));
    const std::int64_t id = orders_->addSale(sale, kServiceTable);
    return open(context(type, kServiceTable, "Gel Al 1", id));
  }
  // Chooses an entry once the one before it has ended.
  void choose(OrderState* page, const QString& text) {
    // An entry may still be finishing after its message was closed, so the next one waits for it.
    // On a timeout the check fails and leaves this helper before the entry is chosen.
    QVERIFY(QTest::qWaitFor([page] { return !orderpage::entryRunning(*page); }, uitest::kWaitMs));
    orderpage::choiceAction(page, text);
  }
  // The move of a quick sale is called directly, as it is not among the texts of either menu list;
  // it needs the same wait as choose().
  void moveQuickSale(OrderState* page) {
    QVERIFY(QTest::qWaitFor([page] { return !orderpage::entryRunning(*page); }, uitest::kWaitMs));
    orderpage::hizli_satisi_masaya_tasi(page);
  }
  // The dialog's label holds its line breaks as <br>, while the question constants use newlines.
  static QString shownLines(const char* text) { return QString::fromUtf8(text).replace("\n", "<br>"); }
  // Looks for the button by object name on whatever page is on top, since a dialog may appear some
  // time after the entry was chosen. Returns false without clicking if it does not show up in
  // time.
  bool tap(const char* name) {
    if (!QTest::qWaitFor([&] { return top()->findChild<QPushButton*>(QString::fromLatin1(name)) != nullptr; },
                         uitest::kWaitMs))
      return false;
    top()->findChild<QPushButton*>(QString::fromLatin1(name))->click();
    return true;
  }
  // Waits until the page on top is of type P. The pop-up is created by the code under test, so
  // this is how a test gets hold of it; null means it did not come in time.
  template <class P>
  P* waitTop() {
    if (!QTest::qWaitFor([this] { return qobject_cast<P*>(top()) != nullptr; }, uitest::kWaitMs))
      return nullptr;
    return qobject_cast<P*>(top());
  }
  // The page stays open, showing `message` once.
  bool refusedWith(OrderState* page, const QString& message) {
    // Reads and closes the message, then checks that the page is back on top and has not ended. A
    // different text is logged and fails the check.
    if (!QTest::qWaitFor([this] { return uitest::topDialog(nav_.get()) != nullptr; }, uitest::kWaitMs))
      return false;
    const QString shown = closeMessage();
    if (shown != message) {
      qWarning() << "shown:" << shown;
      return false;
    }
    // Gives a second message or a late closing of the page time to happen; either would change
    // top() or set done_ and fail the check below.
    QTest::qWait(20);
    return top() == page && !done_;
  }

 private Q_SLOTS:
  void initTestCase() { startRunner(); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    // The order routes come first because the entry and menu routes are built on them: all three
    // work on the same sales, so a change made through one shows in the others.
    office_ = std::make_unique<FakeBackOffice>();
    orders_ = &addOrderRoutes(*office_);
    addEntryRoutes(*office_, orders_);
    menu_ = &addMenuRoutes(*office_, *orders_);
    QVERIFY(connectOffice());
    saleId_ = orders_->addSale(saleJson(), kTable);
    // This is the langID of 1 in the expected unlock and change-table bodies.
    session().editUser()->user.languageID = 1;
    // No permissions means the customer and invoice entries are open. These codes restrict when
    // granted: permissionRestrictions() grants 112 or 113 and expects the entry to be refused.
    uitest::grant({});
    session().setIsActiveDualScreen(false);
    session().setTables({});
    // One table-service area, without which changing the table is refused before the picker opens.
    // changeTable() removes it to see that refusal.
    Tables area;
    area.id = 1;
    area.vendorType = VendorType::Restaurant;
    session().editTables()->push_back(area);
    tablePicks_ = 0;
    pick_.reset();
    searches_.clear();
    edits_.clear();
    details_.clear();
    chosen_ = Customers();
    orderEntry_.openOrderEntryFn = [](QWidget*, const TableInfo&, OrdersItem, std::vector<OrdersItem>) {
      return readyInt(0);
    };
    // Counts its calls, so a test can tell a picker that was closed from one that did not open. A
    // wrong onlyEmpty flag is reported as a warning and does not fail the test.
    floor_.chooseTableFn = [this](QWidget*, std::int64_t, bool onlyEmpty, std::string) {
      ++tablePicks_;
      if (!onlyEmpty) qWarning("the picker must offer only empty tables");
      return readyTable(pick_);
    };
    // Keeps the query it was opened with, because the mode and the address flag in it are what
    // tell choosing a customer for the sale from choosing one for the invoice.
    customers_.customerSearchFn = [this](QWidget*, Customers q) {
      searches_.push_back(q);
      return readyCustomer(chosen_);
    };
    customers_.editCustomerFn = [this](QWidget*, Customers c) {
      edits_.push_back(c);
      return done();
    };
    delivery_.openPackageDetailFn = [this](QWidget*, VendorOrderDetail d) {
      details_.push_back(d);
      return done();
    };
    showNavigator(1000, 700);
  }
  // The pages go first and the event loop runs for a moment before the fakes are removed, so work
  // still ending on a page finds them in place. The session is shared between tests, so the lists
  // a test may have filled are emptied here.
  void cleanup() {
    nav_.reset();
    QTest::qWait(20);
    orderEntry_.openOrderEntryFn = nullptr;
    floor_.chooseTableFn = nullptr;
    customers_.customerSearchFn = nullptr;
    customers_.editCustomerFn = nullptr;
    delivery_.openPackageDetailFn = nullptr;
    session().editTables()->clear();
    session().editUser()->deliveryTag.clear();
    session().editUser()->paymentTypes.clear();
    disconnectOffice();
  }

  // ---------------------------------------------------------------- the lists

  void entriesOfEachBill() {
    // The order matters as well as the content, since the lists are compared entry by entry with
    // what the page offers.
    const QStringList full{PosMenu::AdisyonKilidi(),
                           PosMenu::MasaDegistir(),
                           PosMenu::MasaAdiDegistir(),
                           PosMenu::MasaBirlestir(),
                           PosMenu::MasaSil(),
                           PosMenu::MusteriSec(),
                           PosMenu::FaturaBilgisi(),
                           PosMenu::FaturaNotu(),
                           PosMenu::KisiSayisiSec(),
                           PosMenu::TumUrunleriIadeEt(),
                           PosMenu::ServisBedeliSifirla(),
                           PosMenu::EAdisyonYazdir(),
                           PosMenu::EFaturaYazdir(),
                           PosMenu::AdisyonuGeriGetir(),
                           PosMenu::MusteriBilgisiniKaldir()};
    const QStringList customer{
        PosMenu::PackageDetail(),       PosMenu::MusteriSec(),       PosMenu::AdresiDegistir(),
        PosMenu::FaturaBilgisi(),       PosMenu::FaturaNotu(),       PosMenu::OdemeIstegiTipiDegistir(),
        PosMenu::PaketTipiniDegistir(), PosMenu::EAdisyonYazdir(),   PosMenu::EFaturaYazdir(),
        PosMenu::EtiketYazdir(),        PosMenu::AdisyonuGeriGetir()};
    QCOMPARE(full.size(), 15);
    QCOMPARE(customer.size(), 11);
    QCOMPARE(PosMenu::choices(), full);
    QCOMPARE(PosMenu::choicesCustomer(), customer);
    // An entry is identified by its localized text, and choose() passes that same text to the
    // page.
    QCOMPARE(PosMenu::MasaDegistir(), AppLocalizations::of("masa_degistir"));

    OrderState* table = openTable();
    QVERIFY(table);
    QCOMPARE(orderpage::menuChoices(*table), full);
    // A closed bill of the same table.
    table->checks.closeDate = localNow();
    QCOMPARE(orderpage::menuChoices(*table), customer);
    nav_->pop();
    // These three types get the shorter list while their bill is still open; a table gets it only
    // once its bill has a closeDate.
    for (VendorType type : {VendorType::Paket, VendorType::GelAL, VendorType::HizliSatis}) {
      OrderState* other = openOther(type);
      QVERIFY(other);
      QCOMPARE(orderpage::menuChoices(*other), customer);
      nav_->pop();
    }
  }

  // ---------------------------------------------------------------- table entries

  void unlockSetsTheStatusOnlyWhenAccepted() {
    orders_->setTableStatus(kTable, 6);
    OrderState* page = openTable(6);
    QVERIFY(page);
    // The script answers one request. The second choice therefore reaches the fake's own route,
    // which accepts it and sets the table's status.
    office_->script("/api/table/UnlockReceipt", refusal("Kilit kaldırılamaz"));
    choose(page, PosMenu::AdisyonKilidi());
    QVERIFY(refusedWith(page, "Kilit kaldırılamaz"));
    QCOMPARE(page->tableInfo.tableStatusID, 6);

    choose(page, PosMenu::AdisyonKilidi());
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    // Read while the message is still open: the page has to take over the new status before it
    // tells the user.
    QCOMPARE(page->tableInfo.tableStatusID, 2);
    QCOMPARE(closeMessage(), AppLocalizations::of("adisyon_kilidi_kaldirildi"));
    QCOMPARE(body("/api/table/UnlockReceipt", 1), QStringLiteral(R"({"langID":1,"tableID":107})"));
    QCOMPARE((*orders_->table(kTable))["tableStatusID"].get<int>(), 2);
  }

  void changeTable() {
    OrderState* page = openTable();
    QVERIFY(page);
    // No table-service area on the floor: nothing to choose from.
    session().editTables()->clear();
    choose(page, PosMenu::MasaDegistir());
    // Refused by the page itself; the picker count of 0 shows that it was not opened.
    QVERIFY(refusedWith(page, AppLocalizations::of("bos_masa_bulanamadi")));
    QCOMPARE(tablePicks_, 0);

    Tables area;
    area.vendorType = VendorType::Restaurant;
    session().setTables({area});
    // The picker closed without a table: nothing is sent.
    choose(page, PosMenu::MasaDegistir());
    QTRY_COMPARE(tablePicks_, 1);
    QTest::qWait(20);
    QCOMPARE(count("/api/table/changetable"), 0u);

    // An occupied table is refused; the page stays on its table.
    pick_ = table(kBusyTable, "Salon 5");
    choose(page, PosMenu::MasaDegistir());
    // Not scripted: the fake office refuses table 105 because a sale sits on it.
    QVERIFY(refusedWith(page, "Masa dolu"));
    QCOMPARE(page->tableInfo.tableId, kTable);
    QCOMPARE(releases(kTable), 0u);

    pick_ = table(kEmptyTable, "Salon 8");
    choose(page, PosMenu::MasaDegistir());
    QTRY_VERIFY(done_);
    // Index 1, because the occupied table made request 0 and the closed picker made none.
    QCOMPARE(body("/api/table/changetable", 1),
             QStringLiteral(R"({"langID":1,"companyID":%1,"fromTableID":107,"toTableID":108,"checksID":%2})")
                 .arg(session().user().user.companyID)
                 .arg(saleId_));
    // The old table is released once the page closes. Counting again after a short wait catches a
    // second release.
    QTRY_COMPARE(releases(kTable), 1u);
    QCOMPARE(orders_->saleOfTable[kEmptyTable], saleId_);
    QTest::qWait(20);
    QCOMPARE(releases(kTable), 1u);
  }

  void deleteTable() {
    OrderState* page = openTable();
    QVERIFY(page);
    choose(page, PosMenu::MasaSil());
    QTRY_VERIFY(top()->findChild<QPushButton*>("dialogNo"));
    QCOMPARE(top()->findChild<QLabel*>("dialogText")->text(), shownLines(orderpage::kDeleteTableQuestion));
    QVERIFY(tap("dialogNo"));
    // Answering no returns to the page without sending the request.
    QTRY_COMPARE(top(), static_cast<Page*>(page));
    QCOMPARE(count("/api/table/RemoveTableName"), 0u);

    office_->script("/api/table/RemoveTableName", refusal("Masa silinemez"));
    choose(page, PosMenu::MasaSil());
    QVERIFY(tap("dialogYes"));
    QVERIFY(refusedWith(page, "Masa silinemez"));

    choose(page, PosMenu::MasaSil());
    QVERIFY(tap("dialogYes"));
    QTRY_VERIFY(done_);
    QCOMPARE(body("/api/table/RemoveTableName", 1),
             QStringLiteral(R"({"name":"","tableID":107,"checksID":%1})").arg(saleId_));
    // Deleting ends the page without a value, unlike bringing a bill back, which ends it with
    // true.
    QVERIFY(!answer_.has_value());
    QTRY_COMPARE(releases(kTable), 1u);
    QVERIFY(!orders_->saleById(saleId_));
    QTest::qWait(20);
    QCOMPARE(releases(kTable), 1u);
  }

  void deleteTableWithoutCheckDoesNothing() {
    OrderState* page = openTable();
    QVERIFY(page);
    // Without a check the entry stops before its question, so no dialog may come up over the page.
    page->checkId = 0;
    choose(page, PosMenu::MasaSil());
    QTest::qWait(50);
    QCOMPARE(top(), static_cast<Page*>(page));
  }

  void refundAllAnsweredNoOpensNothing() {
    OrderState* page = openTable();
    QVERIFY(page);
    choose(page, PosMenu::TumUrunleriIadeEt());
    QTRY_VERIFY(top()->findChild<QPushButton*>("dialogNo"));
    QCOMPARE(top()->findChild<QLabel*>("dialogText")->text(), shownLines(orderpage::kRefundAllQuestion));
    QVERIFY(tap("dialogNo"));
    QTRY_COMPARE(top(), static_cast<Page*>(page));
    // The wait and the second look catch a page that would open only after the dialog has gone.
    QTest::qWait(20);
    QCOMPARE(top(), static_cast<Page*>(page));
  }

  void serviceFeeCancel() {
    OrderState* page = openTable();
    QVERIFY(page);
    office_->script("/api/table/updateservicefee_cancel", refusal("Servis bedeli kaldırılamaz"));
    choose(page, PosMenu::ServisBedeliSifirla());
    QTRY_VERIFY(top()->findChild<QLabel*>("dialogText"));
    QCOMPARE(top()->findChild<QLabel*>("dialogText")->text(),
             AppLocalizations::of("servis_fee_kaldir_emin_misiniz"));
    QVERIFY(tap("dialogYes"));
    QVERIFY(refusedWith(page, "Servis bedeli kaldırılamaz"));
    // The sale in the office still carries its 15.0 after the refusal; only the accepted request
    // below brings it to 0.0.
    QCOMPARE((*orders_->saleById(saleId_))["serviceFee"].get<double>(), 15.0);

    choose(page, PosMenu::ServisBedeliSifirla());
    QVERIFY(tap("dialogYes"));
    QTRY_VERIFY(done_);
    QCOMPARE(body("/api/table/updateservicefee_cancel", 1),
             QStringLiteral(R"({"checksID":%1,"tableID":107})").arg(saleId_));
    QCOMPARE((*orders_->saleById(saleId_))["serviceFee"].get<double>(), 0.0);
    QTRY_COMPARE(releases(kTable), 1u);
  }

  void eDocumentsShowNothing() {
    OrderState* page = openTable();
    QVERIFY(page);
    // The request reaching the office is the only sign that this entry ran, so the test waits for
    // the recorded print instead of a message.
    choose(page, PosMenu::EAdisyonYazdir());
    QTRY_COMPARE(menu_->eBills.size(), 1u);
    choose(page, PosMenu::EFaturaYazdir());
    QTRY_COMPARE(menu_->eInvoices.size(), 1u);
    QCOMPARE(office_->requestsTo("/api/edocument/ebill_print")[0].query.toString(),
             QStringLiteral("checks_id=%1").arg(saleId_));
    QCOMPARE(office_->requestsTo("/api/edocument/einvoice_print")[0].method, QByteArray("GET"));
    // A refusal shows nothing either.
    office_->script("/api/edocument/ebill_print", refusal("E-adisyon yok"));
    choose(page, PosMenu::EAdisyonYazdir());
    QTRY_COMPARE(count("/api/edocument/ebill_print"), 2u);
    // Long enough for a message to appear if the refusal were shown.
    QTest::qWait(50);
    QCOMPARE(top(), static_cast<Page*>(page));
  }

  void bringBackClosedBill() {
    OrderState* page = openTable();
    QVERIFY(page);
    // An open bill is refused.
    choose(page, PosMenu::AdisyonuGeriGetir());
    // The office refuses this itself, since the sale has no closeDate yet. Setting one directly on
    // the fake's sale then lets the same entry through.
    QVERIFY(refusedWith(page, "Adisyon zaten açık"));
    (*orders_->saleById(saleId_))["closeDate"] = "2024-03-05T12:00:00";
    choose(page, PosMenu::AdisyonuGeriGetir());
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    const auto puts = office_->requestsTo(QStringLiteral("/api/order/bring_back_order/%1").arg(saleId_));
    QCOMPARE(puts.size(), 2u);
    QCOMPARE(puts[1].method, QByteArray("PUT"));
    // The sale's id is part of the path, so the request carries no body.
    QVERIFY(puts[1].body.isEmpty());
    QCOMPARE(closeMessage(), QStringLiteral("Adisyon geri getirildi"));
    QTRY_VERIFY(done_);
    QCOMPARE(answer_->toBool(), true);
    QTRY_COMPARE(releases(kTable), 1u);
  }

  void packageDetail() {
    OrderState* page = openOther(VendorType::Paket);
    QVERIFY(page);
    office_->script("/api/order/GetVendorOrderDetail", refusal("Detay bulunamadı"));
    choose(page, PosMenu::PackageDetail());
    QVERIFY(refusedWith(page, "Detay bulunamadı"));
    QVERIFY(details_.empty());
    choose(page, PosMenu::PackageDetail());
    QTRY_COMPARE(details_.size(), 1u);
    QCOMPARE(body("/api/order/GetVendorOrderDetail", 1),
             QStringLiteral(R"({"checksID":%1})").arg(page->checksId));
    // The pop-up is given the detail the office returned for this very check, and not the empty
    // result of the refused request.
    QCOMPARE(details_[0].checksVendor.id, page->checksId);
  }

  // ---------------------------------------------------------------- payment request and order type

  void paymentRequestType() {
    // Three types are configured but the pop-up offers two buttons: the one with id 9 is left out.
    // The second button therefore stands for id 2.
    session().editUser()->paymentTypes = {PaymentType{1, "Nakit", "#1cc88a"},
                                          PaymentType{2, "Kredi Kartı", "#4e73df"},
                                          PaymentType{9, "İndirim", "#000000"}};
    Json sale = saleJson(4);
    sale["paymentNote"] = "kapıda";
    sale["paymentRequestTypeID"] = 1;
    OrderState* page = openOther(VendorType::Paket, sale);
    QVERIFY(page);
    const std::int64_t checksId = page->checksId;
    // Closed without an answer: nothing is sent, the page stays.
    choose(page, PosMenu::OdemeIstegiTipiDegistir());
    auto* note = waitTop<PopUp::DeliveryNote>();
    QVERIFY(note);
    QCOMPARE(note->paymentButtons().size(), 2);
    // 90.00 for the line plus the service fee of 15.00.
    QCOMPARE(note->totalLabel()->text(), AppLocalizations::of("toplam") + ": 105.00");
    note->findChild<QToolButton*>("deliveryNoteBack")->click();
    QTRY_COMPARE(top(), static_cast<Page*>(page));
    QCOMPARE(count("/api/cashier/UpdatePaymentRequestTypeID"), 0u);

    office_->script("/api/cashier/UpdatePaymentRequestTypeID", refusal("Güncellenemedi"));
    choose(page, PosMenu::OdemeIstegiTipiDegistir());
    note = waitTop<PopUp::DeliveryNote>();
    QVERIFY(note);
    // The sale's note has to be in the field before the pop-up is confirmed, because the field's
    // text is sent along with the payment type.
    QTRY_COMPARE(note->noteField()->text(), QStringLiteral("kapıda"));
    note->findChild<QToolButton*>("deliveryNoteOk")->click();
    QVERIFY(refusedWith(page, "Güncellenemedi"));

    choose(page, PosMenu::OdemeIstegiTipiDegistir());
    note = waitTop<PopUp::DeliveryNote>();
    QVERIFY(note);
    QTRY_COMPARE(note->noteField()->text(), QStringLiteral("kapıda"));
    // The sale starts with type 1, so choosing the second button must show as type 2 in the body.
    // No time and no discount are entered, which gives null and 0.0 there.
    note->paymentButtons()[1]->click();
    QVERIFY(shown(note->paymentButtons()[1]).startsWith(QStringLiteral("✓ ")));
    note->findChild<QToolButton*>("deliveryNoteOk")->click();
    QTRY_VERIFY(done_);
    QCOMPARE(
        body("/api/cashier/UpdatePaymentRequestTypeID", 1),
        QStringLiteral(R"({"note":"kapıda","checksID":%1,"paymentRequestTypeID":2,"discount_amount":0.0,)"
                       R"("scheduledDeliveryTime":null})")
            .arg(checksId));
  }

  void changeOrderType() {
    OrderState* page = openOther(VendorType::GelAL);
    QVERIFY(page);
    const std::int64_t checksId = page->checksId;
    choose(page, PosMenu::PaketTipiniDegistir());
    auto* pop = waitTop<PopUp::ChangeOrderType>();
    QVERIFY(pop);
    QCOMPARE(shown(pop->takeAwayButton()), QStringLiteral("✓ Gel AL"));
    QCOMPARE(shown(pop->packageButton()), QStringLiteral("Paket"));
    // A refusal is shown; the pop-up stays with the check's type.
    office_->script("/api/table/changeordertype", refusal("Tip değiştirilemez"));
    pop->packageButton()->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(closeMessage(), QStringLiteral("Tip değiştirilemez"));
    // After a refusal the user is back in the pop-up, not on the Order page, and can try again;
    // the type it holds is still 2.
    QTRY_COMPARE(top(), static_cast<Page*>(pop));
    QCOMPARE(pop->parameter().vendorType, 2);
    QCOMPARE(shown(pop->takeAwayButton()), QStringLiteral("✓ Gel AL"));
    QVERIFY(!done_);

    pop->packageButton()->click();
    QTRY_VERIFY(done_);
    // The same button is pressed twice. The first request was refused, and the second moves the
    // sale from type 2 to type 4.
    QCOMPARE(body("/api/table/changeordertype", 1),
             QStringLiteral(R"({"vendorType":4,"checksID":%1})").arg(checksId));
    QCOMPARE((*orders_->saleById(checksId))["vendorTypeID"].get<int>(), 4);
  }

  // The pop-up is pushed on its own, without an Order page below it, so its end is tracked in
  // local variables and not in done_.
  void changeOrderTypeBackSendsNothing() {
    changeordertypeParameter p;
    p.vendorType = 4;
    p.checksID = saleId_;
    auto* pop = new PopUp::ChangeOrderType(p);
    std::optional<QVariant> answer;
    bool closed = false;
    awaitInto(nav_->push(pop), &answer, &closed);
    QCOMPARE(shown(pop->packageButton()), QStringLiteral("✓ Paket"));
    pop->findChild<QToolButton*>("changeOrderTypeBack")->click();
    QTRY_VERIFY(closed);
    QVERIFY(!answer.has_value());
    QCOMPARE(count("/api/table/changeordertype"), 0u);
  }

  // ---------------------------------------------------------------- quick sale onto a table

  void quickSaleMove() {
    OrderState* page = openOther(VendorType::HizliSatis);
    QVERIFY(page);
    const std::int64_t checksId = page->checksId;
    // The picker closed: nothing.
    moveQuickSale(page);
    QTRY_COMPARE(tablePicks_, 1);
    // An occupied table is refused: the page keeps its table.
    pick_ = table(kBusyTable, "Salon 5");
    moveQuickSale(page);
    QVERIFY(refusedWith(page, "Masa dolu"));
    // The title is checked along with the id, since the page must not show a table that the office
    // refused.
    QCOMPARE(page->tableInfo.tableId, kServiceTable);
    QCOMPARE(page->titleLabel()->text(), QStringLiteral("Gel Al 1"));

    pick_ = table(kEmptyTable, "Salon 8");
    moveQuickSale(page);
    QTRY_VERIFY(done_);
    QCOMPARE(answer_->toInt(), 0);
    const auto gets = office_->requestsTo("/api/order/movetotable");
    // Three tries but two requests: the closed picker sent none, the occupied table made the first
    // and the empty table the second.
    QCOMPARE(gets.size(), 2u);
    QCOMPARE(gets[1].query.toString(), QStringLiteral("checks_id=%1&table_id=108").arg(checksId));
    QCOMPARE(orders_->saleOfTable[kEmptyTable], checksId);
  }

  void quickSaleWithoutSaleSendsNothing() {
    OrderState* page = openOther(VendorType::HizliSatis);
    QVERIFY(page);
    // A table is ready to be picked, so it is the missing sale that stops the move, and it does so
    // before a request is made.
    page->tableInfo.checksId = 0;
    pick_ = table(kEmptyTable, "Salon 8");
    moveQuickSale(page);
    QVERIFY(refusedWith(page, QString::fromUtf8(orderpage::kNoProductText)));
    QCOMPARE(count("/api/order/movetotable"), 0u);
  }

  // ---------------------------------------------------------------- customers and invoice

  void permissionRestrictions_data() {
    // Each row names the permission to grant, the entry to choose and the refusal expected. Code
    // 112 appears twice because it closes both the address and the invoice entry.
    QTest::addColumn<int>("permission");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text");
    QTest::newRow("113 customer") << 113 << PosMenu::MusteriSec()
                                  << QString::fromUtf8(orderpage::kNoCustomerChangeText);
    QTest::newRow("112 address") << 112 << PosMenu::AdresiDegistir()
                                 << QString::fromUtf8(orderpage::kNoAddressChangeText);
    QTest::newRow("112 invoice") << 112 << PosMenu::FaturaBilgisi()
                                 << QString::fromUtf8(orderpage::kNoInvoiceChangeText);
  }
  void permissionRestrictions() {
    QFETCH(int, permission);
    QFETCH(QString, entry);
    QFETCH(QString, text);
    uitest::grant({permission});
    OrderState* page = openOther(VendorType::Paket);
    QVERIFY(page);
    choose(page, entry);
    QVERIFY(refusedWith(page, text));
    // The gate comes before the work: neither the search nor the editor may have been opened when
    // the refusal is shown.
    QVERIFY(searches_.empty());
    QVERIFY(edits_.empty());
  }

  void customerOfATableKeepsThePageOpen() {
    OrderState* page = openTable();
    QVERIFY(page);
    // Refused (unknown customer): the page's values stay.
    chosen_ = customer(999, 77);
    choose(page, PosMenu::MusteriSec());
    QVERIFY(refusedWith(page, "Müşteri bulunamadı"));
    QCOMPARE(page->tableInfo.customerID, 0);
    QCOMPARE(page->tableInfo.addressID, 0);
    QCOMPARE(page->checks.customerID, 0);
    QCOMPARE(searches_.size(), 1u);
    // Choosing a customer for the sale opens the search with addresses, since the request needs an
    // address id too. The invoice search further down is opened without them.
    QVERIFY(searches_[0].openAddresses);
    QCOMPARE(searches_[0].customerMode, CustomerMode::Select);

    chosen_ = customer(301, 401);
    choose(page, PosMenu::MusteriSec());
    QTRY_COMPARE(page->checks.customerID, 301);
    QCOMPARE(body("/api/Customer/changecustomer", 1),
             QStringLiteral(R"({"checksID":%1,"tableID":107,"customerID":301,"customerAddressID":401})")
                 .arg(saleId_));
    // The page keeps the customer in two places, the table info and the check, and both have to
    // follow an accepted change.
    QCOMPARE(page->tableInfo.customerID, 301);
    QCOMPARE(page->tableInfo.addressID, 401);
    QTest::qWait(20);
    QVERIFY(!done_);
    QCOMPARE((*orders_->saleById(saleId_))["customerID"].get<int>(), 301);
  }

  void customerOfAPackageClosesThePage() {
    OrderState* page = openOther(VendorType::Paket);
    QVERIFY(page);
    chosen_ = customer(302, 402);
    // Changing the address goes through the same search and the same request as choosing a
    // customer. Here the page ends with true, whereas on a table it stays open.
    choose(page, PosMenu::AdresiDegistir());
    QTRY_VERIFY(done_);
    QCOMPARE(answer_->toBool(), true);
    QCOMPARE(count("/api/Customer/changecustomer"), 1u);
    QCOMPARE(releases(kServiceTable), 0u);  // only a table-service table is released
  }

  void invoiceCustomer() {
    OrderState* page = openTable();
    QVERIFY(page);
    // Without a customer: the search in pick mode, then the invoice customer.
    chosen_ = customer(302, 0);
    choose(page, PosMenu::FaturaBilgisi());
    QTRY_COMPARE(count("/api/Customer/changeinvoicecustomer"), 1u);
    QCOMPARE(searches_.size(), 1u);
    QVERIFY(!searches_[0].openAddresses);
    QCOMPARE(searches_[0].id, 0);
    QCOMPARE(body("/api/Customer/changeinvoicecustomer"),
             QStringLiteral(R"({"checksID":%1,"tableID":107,"customerID":302,"customerAddressID":0})")
                 .arg(saleId_));
    // The sale is loaded again and carries the customer.
    QTRY_COMPARE(count("/api/order/get"), 2u);
    // The count of 2 is the first load plus the reload. The customer reaches the page through that
    // reload, so the next step may start only after this holds.
    QTRY_COMPARE(page->checks.customerID, 302);
    // With a customer: that customer's editor, loaded from the back office.
    choose(page, PosMenu::FaturaBilgisi());
    QTRY_COMPARE(edits_.size(), 1u);
    QCOMPARE(body("/api/Customer/getcustomer"), QStringLiteral(R"({"id":302})"));
    QCOMPARE(edits_[0].id, 302);
    // The page has just the id 302. The name shows that the editor was given the customer loaded
    // from the office.
    QCOMPARE(edits_[0].name, std::string("Mehmet Demir"));
    QCOMPARE(edits_[0].customerMode, CustomerMode::Edit);
    QCOMPARE(searches_.size(), 1u);
    // A customer that cannot be loaded opens nothing and says why.
    page->checks.customerID = 998;
    choose(page, PosMenu::FaturaBilgisi());
    QVERIFY(refusedWith(page, "Müşteri bulunamadı"));
    QCOMPARE(edits_.size(), 1u);
  }

  void invoiceNote() {
    OrderState* page = openTable();
    QVERIFY(page);
    // Waits for the input field of the dialog on top, replaces its text and confirms. False means
    // that the dialog or its button did not come up in time.
    auto type = [this](const QString& text) {
      if (!QTest::qWaitFor(
              [this] {
                return uitest::topDialog(nav_.get()) &&
                       uitest::topDialog(nav_.get())->findChild<QLineEdit*>("dialogInput");
              },
              uitest::kWaitMs))
        return false;
      uitest::topDialog(nav_.get())->findChild<QLineEdit*>("dialogInput")->setText(text);
      return tap("dialogOk");
    };
    // "cancel" typed is not saved.
    choose(page, PosMenu::FaturaNotu());
    QVERIFY(type("cancel"));
    QTRY_COMPARE(top(), static_cast<Page*>(page));
    QTest::qWait(20);
    QCOMPARE(count("/api/invoice/update_invoice_note"), 0u);
    // A refusal keeps the note.
    office_->script("/api/invoice/update_invoice_note", refusal("Not kaydedilemedi"));
    choose(page, PosMenu::FaturaNotu());
    QVERIFY(type("Firma adına"));
    QVERIFY(refusedWith(page, "Not kaydedilemedi"));
    // The page takes the note over only once the office has accepted it, so it is still empty
    // here.
    QCOMPARE(page->checks.invoiceNote, std::string());

    choose(page, PosMenu::FaturaNotu());
    QVERIFY(type("Firma adına"));
    QTRY_COMPARE(page->checks.invoiceNote, std::string("Firma adına"));
    // Index 1: the typed "cancel" sent nothing and the refused note was request 0.
    QCOMPARE(body("/api/invoice/update_invoice_note", 1),
             QStringLiteral(R"({"checks_id":%1,"note":"Firma adına"})").arg(saleId_));
    // The next edit starts from the saved note.
    choose(page, PosMenu::FaturaNotu());
    QTRY_VERIFY(uitest::topDialog(nav_.get()) &&
                uitest::topDialog(nav_.get())->findChild<QLineEdit*>("dialogInput"));
    QCOMPARE(uitest::topDialog(nav_.get())->findChild<QLineEdit*>("dialogInput")->text(),
             QStringLiteral("Firma adına"));
  }

  void removeCustomerAndInvoice() {
    (*orders_->saleById(saleId_))["customerID"] = 301;
    OrderState* page = openTable();
    QVERIFY(page);
    // The customer was put on the sale before the page opened, so this proves that it was loaded;
    // otherwise the 0 expected at the end would show nothing.
    QCOMPARE(page->checks.customerID, 301);
    office_->script("/api/customer/delete_checks_customer", refusal("Kaldırılamadı"));
    choose(page, PosMenu::MusteriBilgisiniKaldir());
    QVERIFY(refusedWith(page, "Kaldırılamadı"));
    QCOMPARE(page->checks.customerID, 301);
    choose(page, PosMenu::MusteriBilgisiniKaldir());
    QTRY_COMPARE(page->checks.customerID, 0);
    // The check is named in the query, with the refused attempt again at index 0.
    QCOMPARE(office_->requestsTo("/api/customer/delete_checks_customer")[1].query.toString(),
             QStringLiteral("checks_id=%1").arg(saleId_));
  }
};

// The test class is declared in a .cpp file, so the meta-object code generated for its Q_OBJECT
// has to be included below, after the class.
QTEST_MAIN(OrderMenuTest)
#include "order_menu_test.moc"
