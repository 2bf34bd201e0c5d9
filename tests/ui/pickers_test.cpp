/*
 * Runs the branch and user pickers against a scripted fake back office and checks their requests,
 * their rows and the value they close with. The helpers at the top build records and fill their
 * JSON up to what the reader requires. Each test scripts the list first, then pushes a picker;
 * where the answer matters, awaitInto() carries the page's result into a pair of locals that the
 * test polls. The list arrives asynchronously, so rows are waited for before one is picked.
 */
#include <QCoroTask>
#include <QListWidget>
#include <QToolButton>
#include <QtTest>

#include "FakeBackOffice.h"
#include "Pages/widgets/ChooseBranch.h"
#include "Pages/widgets/ChooseBranchRows.h"
#include "Pages/widgets/ChooseUser.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "platform/TaskRunner.h"

namespace {

using uitest::awaitInto;

Users user(int id, const char* name, const char* surname, int branch, bool printServer) {
  Users u;
  u.id = id;
  u.name = name;
  u.surname = surname;
  u.branchID = branch;
  u.isPrintServer = printServer;
  return u;
}

// The back office sends more keys than a record writes: fill the ones the
// reader requires (texts empty, flags false, numbers 0).
rec::Json complete(rec::Json o, std::initializer_list<const char*> keys) {
  // Keys the record already wrote keep their value, so a list may name more keys than are missing.
  // The filler is chosen by the key's name alone: a new text key must join the comparison below,
  // or it would be sent as the number 0.
  for (const char* k : keys) {
    if (o.contains(k)) continue;
    const std::string key(k);
    if (key == "guid" || key == "roleName")
      o[key] = "";
    else if (key.rfind("is", 0) == 0)
      o[key] = false;
    else
      o[key] = 0;
  }
  return o;
}

rec::Json userJson(const Users& u) {
  return complete(u.toJson(), {"restaurantBillCopyQuantity",
                               "deliveryBillCopyQuantity",
                               "quickSaleBillCopyQuantity",
                               "restaurantOrderCopyQuantity",
                               "deliveryOrderCopyQuantity",
                               "quickSaleOrderCopyQuantity",
                               "id",
                               "billPrinterID",
                               "labelPrinterID",
                               "isResponsibleContact",
                               "unReadMessageCount",
                               "userType",
                               "isNotCloseTableRestaurantWhenPaymentIscomplete",
                               "isWakelock",
                               "isPrintEReceipt",
                               "isDirectOrderPrint",
                               "isPrintServer",
                               "companyID",
                               "branchID",
                               "languageID",
                               "mainCompanyID",
                               "pushClientID",
                               "roleID",
                               "status",
                               "timeZone",
                               "isAbolishBillPrinterMapings"});
}

rec::Json branchJson(const Branch& b) {
  return complete(b.toJson(), {"id", "guid", "isUseSeperator", "companyID", "sort", "isShowPriceOnButton",
                               "cityID", "districtID", "countryID", "currencyTypeID", "warehouseID",
                               "isRequestReconciliationsCode"});
}

// The three users make each filter cut differently: branch 5 keeps 1 and 3, print servers are 2
// and 3, and both together leave only 3.
rec::Json usersJson() {
  rec::Json list = rec::Json::array();
  list.push_back(userJson(user(1, "Ali", "Kaya", 5, false)));
  list.push_back(userJson(user(2, "Ayşe", "Demir", 7, true)));
  list.push_back(userJson(user(3, "Can", "Öz", 5, true)));
  return list;
}

QStringList rowTexts(QListWidget* l) {
  QStringList out;
  for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
  return out;
}

}  // namespace

class PickersTest : public uitest::ScreenTest {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() { startRunner(); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    QVERIFY(connectOffice());
    // The ids 9 and 4 occur in none of the scripted lists, so a picker that reports them took them
    // from the session and not from an answer.
    session().editUser()->branch.id = 9;
    session().editUser()->user.id = 4;
    showNavigator(800, 600);
  }
  void cleanup() {
    // The navigator and its pages go first, while the office they talk to is still connected.
    nav_.reset();
    disconnectOffice();
  }

  void branchPickerListsAndAnswers() {
    Branch a;
    a.id = 11;
    a.name = "Merkez";
    Branch b;
    b.id = 12;
    // The tags are part of the name and must come back letter for letter in the row, which shows
    // that names are not stripped or rewritten.
    b.name = "<b>Kadıköy</b>";
    rec::Json list = rec::Json::array({branchJson(a), branchJson(b)});
    office_->script("/api/branch/getall", FakeBackOffice::ok(list), 0);

    auto* page = new ChooseBranch(Branch{});
    QCOMPARE(page->branch().id, 9);  // the session's branch
    std::optional<QVariant> answer;
    // A page can close without a value, as the user picker's back arrow does, so closing has its
    // own flag; waiting for a value would then never end.
    bool done = false;
    awaitInto(nav_->push(page), &answer, &done);
    QTRY_COMPARE(page->list()->count(), 3);
    QCOMPARE(office_->requestsTo("/api/branch/getall").size(), 1u);
    QCOMPARE(office_->requestsTo("/api/branch/getall")[0].method, QByteArray("POST"));
    QCOMPARE(rowTexts(page->list()),
             (QStringList{AppLocalizations::of("tum_subeler"), "Merkez", "<b>Kadıköy</b>"}));
    // Loaded rows alternate grey (first entry) and white.
    QVERIFY(page->list()->item(1)->background().color() != QColor(Qt::white));
    QCOMPARE(page->list()->item(2)->background().color(), QColor(Qt::white));

    // Row 0 is the "all" entry, so row 2 is the second branch, id 12.
    emit page->list()->itemClicked(page->list()->item(2));
    QTRY_VERIFY(done);
    QVERIFY(answer.has_value());
    QCOMPARE(answer->value<Branch>().id, 12);
  }

  // Leaving by the arrow counts as choosing all branches: the answer is a branch with id 0 and the
  // translated name. The user picker differs, as its arrow gives no value.
  void branchPickerBackArrowAnswersAll() {
    office_->script("/api/branch/getall", FakeBackOffice::ok(nullptr), 0);
    auto* page = new ChooseBranch(Branch{});
    std::optional<QVariant> answer;
    bool done = false;
    awaitInto(nav_->push(page), &answer, &done);
    QTRY_COMPARE(office_->requestsTo("/api/branch/getall").size(), 1u);
    QCOMPARE(page->list()->count(), 1);  // no result: only the "all" row
    page->findChild<QToolButton*>(QStringLiteral("pickerBack"))->click();
    QTRY_VERIFY(done);
    QVERIFY(answer.has_value());
    QCOMPARE(answer->value<Branch>().id, 0);
    QCOMPARE(QString::fromStdString(answer->value<Branch>().name), AppLocalizations::of("tum_subeler"));
  }

  // Branch 0 means no branch filter, and false means no print server filter rather than "only the
  // others": the first row keeps Ali as well as Ayşe.
  void userPickerFilters_data() {
    QTest::addColumn<int>("branch");
    QTest::addColumn<bool>("printServer");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("any branch") << 0 << false << QStringList{"Ali Kaya", "Ayşe Demir", "Can Öz"};
    QTest::newRow("branch 5") << 5 << false << QStringList{"Ali Kaya", "Can Öz"};
    QTest::newRow("print servers") << 0 << true << QStringList{"Ayşe Demir", "Can Öz"};
    QTest::newRow("both") << 5 << true << QStringList{"Can Öz"};
  }
  void userPickerFilters() {
    QFETCH(int, branch);
    QFETCH(bool, printServer);
    QFETCH(QStringList, rows);
    office_->script("/api/Users/getall", FakeBackOffice::ok(usersJson()), 0);
    Users filter;
    filter.branchID = branch;
    filter.isPrintServer = printServer;
    // With an empty path the picker asks /api/Users/getall, as the request count below confirms.
    auto* page = new ChooseUser(filter, "");
    QCOMPARE(page->user().id, 4);
    nav_->push(page);
    // users() holds the whole answer whatever the filter; only the rows are narrowed. With both
    // filters set it still counts 3 while the list shows "all" and Can.
    QTRY_COMPARE(page->users().size(), 3u);
    QCOMPARE(office_->requestsTo("/api/Users/getall").size(), 1u);
    rows.prepend(AppLocalizations::of("tumu"));
    QCOMPARE(rowTexts(page->list()), rows);
  }

  void userPickerAnswers() {
    office_->script("/api/casereport/users", FakeBackOffice::ok(usersJson()), 0);
    // The "all" row answers id 0 named as all branches.
    auto* page = new ChooseUser(Users{}, "/api/casereport/users");
    std::optional<QVariant> answer;
    bool done = false;
    awaitInto(nav_->push(page), &answer, &done);
    QTRY_COMPARE(page->list()->count(), 4);
    emit page->list()->itemClicked(page->list()->item(0));
    QTRY_VERIFY(done);
    QCOMPARE(answer->value<Users>().id, 0);
    QCOMPARE(QString::fromStdString(answer->value<Users>().name), AppLocalizations::of("tum_subeler"));

    // A user row answers that user; the back arrow answers nothing.
    page = new ChooseUser(Users{}, "/api/casereport/users");
    // Without this reset the wait below would pass at once on the previous pick.
    done = false;
    awaitInto(nav_->push(page), &answer, &done);
    QTRY_COMPARE(page->list()->count(), 4);
    emit page->list()->itemClicked(page->list()->item(3));
    QTRY_VERIFY(done);
    QCOMPARE(answer->value<Users>().id, 3);

    page = new ChooseUser(Users{}, "/api/casereport/users");
    done = false;
    awaitInto(nav_->push(page), &answer, &done);
    // The arrow is clicked without waiting for rows, so the page must be able to close before its
    // users have arrived.
    page->findChild<QToolButton*>(QStringLiteral("pickerBack"))->click();
    QTRY_VERIFY(done);
    // The variable still held user 3 from the pick before, so an empty one here was written by
    // this closing.
    QVERIFY(!answer.has_value());
  }
};

QTEST_MAIN(PickersTest)
#include "pickers_test.moc"
