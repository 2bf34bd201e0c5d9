// The two table pickers against the fake back office's floor (the demo sales
// keep Salon 3 and Salon 5 occupied).
#include <QCoroTask>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "FakeBackOffice.h"
#include "Pages/floor/ChooseTable.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "platform/TaskRunner.h"
#include "routes_orders.h"

namespace {

using uitest::awaitInto;

// Keeps the order of the given list, so a comparison with expected names checks the order as well
// as the set.
QStringList buttonTexts(const QList<QPushButton*>& buttons) {
  QStringList out;
  for (auto* b : buttons) out << b->text();
  return out;
}

// The name is an object name in Latin-1. Hidden labels are left out, so the result stays short
// until the layout has shown its rows, and callers poll it.
QStringList visibleLabels(QWidget* root, const char* name) {
  QStringList out;
  for (auto* l : uitest::visibleChildren<QLabel>(root, QString::fromLatin1(name))) out << l->text();
  return out;
}

// Tests index into this list: pick 0 is the all row, and the tables follow in display order.
QList<QToolButton*> visiblePicks(QWidget* root) {
  return uitest::visibleChildren<QToolButton>(root, QStringLiteral("chooseTablePick"));
}

}  // namespace

// Every test gets its own office and navigator from init(), so a reply scripted in one cannot leak
// into the next. Only the runner is shared by the whole class.
class TablePickersTest : public uitest::ScreenTest {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() { startRunner(); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    addOrderRoutes(*office_);
    // A failure here returns from init(), and Qt Test then skips the test function instead of
    // running it without a navigator.
    QVERIFY(connectOffice());
    showNavigator(800, 600);
  }
  void cleanup() {
    // The navigator goes before the office connection, so no page is left open on a dropped
    // connection.
    nav_.reset();
    disconnectOffice();
  }

  void gridOffersTables_data() {
    QTest::addColumn<bool>("onlyEmpty");
    QTest::addColumn<QStringList>("names");
    // Current table Salon 2; Salon 3 and Salon 5 are occupied; the take-away
    // area is never offered.
    QTest::newRow("empty tables only")
        << true << QStringList{"Salon\nSalon 1", "Salon\nSalon 4", "Salon\nSalon 6", "Salon\nSalon 7",
                               "Salon\nSalon 8", "Bahçe\nBahçe 1", "Bahçe\nBahçe 2", "Bahçe\nBahçe 3",
                               "Bahçe\nBahçe 4", "Bahçe\nBahçe 5", "Bahçe\nBahçe 6"};
    QTest::newRow("every status (item transfer)")
        << false << QStringList{"Salon\nSalon 1", "Salon\nSalon 3", "Salon\nSalon 4", "Salon\nSalon 5",
                                "Salon\nSalon 6", "Salon\nSalon 7", "Salon\nSalon 8", "Bahçe\nBahçe 1",
                                "Bahçe\nBahçe 2", "Bahçe\nBahçe 3", "Bahçe\nBahçe 4", "Bahçe\nBahçe 5",
                                "Bahçe\nBahçe 6"};
  }
  // Runs once per data row. Of the 8 Salon and 6 Bahçe tables, the current one (102) is left out,
  // giving 13 names; leaving out the two occupied ones as well gives 11.
  void gridOffersTables() {
    QFETCH(bool, onlyEmpty);
    QFETCH(QStringList, names);
    auto* page = new ChooseTable(102, onlyEmpty, QStringLiteral("Salon 2"));
    std::optional<QVariant> answer;
    // A separate flag is needed because a page may close without an answer, which the optional
    // alone cannot tell from a page still open.
    bool done = false;
    awaitInto(nav_->push(page), &answer, &done);
    QTRY_COMPARE_WITH_TIMEOUT(page->buttons().size(), names.size(), uitest::kWaitMs);
    QCOMPARE(office_->requestsTo("/api/table/getall").size(), 1u);
    QCOMPARE(page->findChild<QLabel*>("chooseTableTitle")->text(), QStringLiteral("Salon 2"));
    QCOMPARE(buttonTexts(page->buttons()), names);

    // Occupied tables on green, empty ones on black.
    for (auto* b : page->buttons()) {
      // The label starts with the area and a line break, so only its end is compared. In the
      // empty-only row neither name occurs, so no button may be green.
      const bool occupied = b->text().endsWith("Salon 3") || b->text().endsWith("Salon 5");
      QCOMPARE(b->styleSheet().contains("green"), occupied);
    }

    page->buttons()[0]->click();
    QTRY_VERIFY(done);
    // Must precede the next line, since reading an empty optional is undefined.
    QVERIFY(answer.has_value());
    const Tables t = answer->value<Tables>();
    QCOMPARE(t.id, 101);
    // The grid answers with the two-line label as the name, unlike the area list, which answers
    // the plain table name.
    QCOMPARE(t.name, std::string("Salon\nSalon 1"));
  }

  void gridBackAndEmptyAnswer() {
    office_->script("/api/table/getall", FakeBackOffice::ok(nullptr));
    auto* page = new ChooseTable(0, true, QStringLiteral("Masa"));
    std::optional<QVariant> answer;
    bool done = false;
    awaitInto(nav_->push(page), &answer, &done);
    QTRY_COMPARE_WITH_TIMEOUT(office_->requestsTo("/api/table/getall").size(), 1u, uitest::kWaitMs);
    // The request is counted before its reply has been handled. Without this pause the emptiness
    // check could pass simply because nothing was drawn yet.
    QTest::qWait(20);
    QVERIFY(page->buttons().isEmpty());
    page->findChild<QToolButton*>("chooseTableBack")->click();
    QTRY_VERIFY(done);
    // Back on the grid finishes the push with no value.
    QVERIFY(!answer.has_value());
  }

  void areaListListsAreasAndTables() {
    Tables current;
    current.id = 104;
    current.name = "Salon 4";
    auto* page = new ChooseTable(current);
    std::optional<QVariant> answer;
    bool done = false;
    awaitInto(nav_->push(page), &answer, &done);
    QTRY_COMPARE_WITH_TIMEOUT(page->tableList().size(), 3u, uitest::kWaitMs);
    QCOMPARE(page->findChild<QLabel*>("chooseTableTitle")->text(), AppLocalizations::of("subeler"));
    // The rows are drawn with the answer but shown on the layout's next turn.
    QTRY_COMPARE_WITH_TIMEOUT(visibleLabels(page, "chooseTableArea"),
                              (QStringList{"Salon", "Bahçe", "Gel Al"}), uitest::kWaitMs);
    // The all row plus 8 Salon, 6 Bahçe and 3 Gel Al tables: 18 names, with the take-away area
    // included here.
    QTRY_COMPARE_WITH_TIMEOUT(visibleLabels(page, "chooseTableName").size(), 1 + 8 + 6 + 3, uitest::kWaitMs);
    const QStringList names = visibleLabels(page, "chooseTableName");
    QCOMPARE(names[0], AppLocalizations::of("tum_subeler"));
    QCOMPARE(names[1], QStringLiteral("Salon 1"));
    // Index 0 is the all row and 1 to 8 are Salon, so Bahçe starts at 9.
    QCOMPARE(names[9], QStringLiteral("Bahçe 1"));

    // A table's pick button answers it, names unchanged.
    visiblePicks(page)[3]->click();  // Salon 3
    QTRY_VERIFY(done);
    QCOMPARE(answer->value<Tables>().id, 103);
    QCOMPARE(answer->value<Tables>().name, std::string("Salon 3"));
  }

  void areaListAllEntryAndBackArrow_data() {
    QTest::addColumn<bool>("byBackArrow");
    QTest::newRow("all row") << false;
    QTest::newRow("back arrow") << true;
  }
  // Both ways out must give the same answer: a table with id 0 and the all row's text as its name.
  void areaListAllEntryAndBackArrow() {
    QFETCH(bool, byBackArrow);
    Tables current;
    current.id = 104;
    auto* page = new ChooseTable(current);
    std::optional<QVariant> answer;
    bool done = false;
    awaitInto(nav_->push(page), &answer, &done);
    QTRY_COMPARE_WITH_TIMEOUT(page->tableList().size(), 3u, uitest::kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(visiblePicks(page).size(), 1 + 8 + 6 + 3, uitest::kWaitMs);
    if (byBackArrow)
      page->findChild<QToolButton*>("chooseTableBack")->click();
    else
      visiblePicks(page)[0]->click();
    QTRY_VERIFY(done);
    QVERIFY(answer.has_value());  // never nothing
    QCOMPARE(answer->value<Tables>().id, 0);
    QCOMPARE(QString::fromStdString(answer->value<Tables>().name), AppLocalizations::of("tum_subeler"));
  }

  void areaListWithoutAnswerShowsOnlyAll() {
    office_->script("/api/table/getall", FakeBackOffice::ok(nullptr));
    auto* page = new ChooseTable(Tables{});
    // The result is not awaited: the page stays open until cleanup() drops the navigator.
    nav_->push(page);
    QTRY_COMPARE_WITH_TIMEOUT(office_->requestsTo("/api/table/getall").size(), 1u, uitest::kWaitMs);
    QTest::qWait(20);
    // The all row does not depend on the office's data, so it must be the single name left.
    QCOMPARE(visibleLabels(page, "chooseTableName"), QStringList{AppLocalizations::of("tum_subeler")});
  }
};

QTEST_MAIN(TablePickersTest)
#include "table_pickers_test.moc"
