// The reports menu, the stock menu and the settings menu: tiles gated by the
// role's menu ids (at any depth), the grid's tiles per row, and the settings
// menu's update check and updater against the fake back office.
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "FakeBackOffice.h"
#include "Pages/admin/PrinterScanner.h"
#include "Pages/day/DivideDay.h"
#include "Pages/reports/ReportsMenu.h"
#include "Pages/reports/ReportsRoutes.h"
#include "Pages/shell/Settings.h"
#include "Pages/shell/ShellRoutes.h"
#include "Pages/stock/Stocktaking.h"
#include "RecordingRoutes.h"
#include "Session/AppHelpers.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "platform/process/ProgramLauncher.h"

namespace {

using uitest::closeMessage;
using uitest::labelText;
using uitest::topDialog;

using uitest::menu;

QCoro::Task<> runTask(QCoro::Task<> t, bool* done) {
  co_await std::move(t);
  *done = true;
}

QString textOf(Page* dialog) {
  auto* l = dialog ? dialog->findChild<QLabel*>(QStringLiteral("dialogText")) : nullptr;
  return l ? l->text() : QStringLiteral("<none>");
}

}  // namespace

class AdminMenusTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  std::shared_ptr<RecordingLauncher> launcher_;
  std::vector<int> exits_;

 private Q_SLOTS:
  void initTestCase() { startRunner(); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    QVERIFY(connectOffice());
    AuthenticatedUser s;
    s.user.name = "Ayşe";
    s.user.surname = "Yılmaz";
    session().setUser(s);
    launcher_ = std::make_shared<RecordingLauncher>();
    ProgramLauncher::setInstance(launcher_);
    ProgramLauncher::setProgramFolder(QStringLiteral("/opt/kestrun"));
    exits_.clear();
    Utulity::setExitFunction([this](int code) { exits_.push_back(code); });
    showNavigator(1300, 700);
  }
  void cleanup() {
    nav_.reset();
    Utulity::setExitFunction({});
    ProgramLauncher::setInstance(nullptr);
    session().setUser(AuthenticatedUser());
    disconnectOffice();
  }

  // An id at depth 1 or 4 counts; a missing one leaves its tile grey and its
  // tap does nothing; a granted page that is not part of the app answers
  // "not available".
  void reportsMenuGating() {
    session().editUser()->userRole = {menu(1, {menu(2, {menu(3, {menu(45)})})}), menu(123), menu(85)};
    auto* m = new Reports();
    nav_->push(m);
    QCOMPARE(labelText(m, QStringLiteral("tileMenuTitle")),
             AppLocalizations::of("raporlar") + "- Ayşe Yılmaz");
    QCOMPARE(m->tileCount(), 8);
    QCOMPARE(m->tile(0)->property("color").toString(), QStringLiteral("#00BCD4"));  // 45 at depth 4
    QCOMPARE(m->tile(5)->property("color").toString(), QStringLiteral("#EF6C00"));  // 123 at depth 1
    QCOMPARE(m->tile(2)->property("color").toString(), QStringLiteral("#4CAF50"));  // 85 at depth 1
    for (int i : {1, 3, 4, 6, 7})
      QCOMPARE(m->tile(i)->property("color").toString(), QString(TileMenu::kGrey));
    QVERIFY(!m->tap(1));
    QCOMPARE(closeMessage(nav_.get()), AppLocalizations::of("menu_yetkiniz_yok"));
    QTRY_COMPARE(nav_->top(), m);
    {
      // A build without the density page: granted, not part of the app.
      RecordingReportsRoutes reports;
      reports.orderDensityReportPageFn = [] { return static_cast<Page*>(nullptr); };
      m->tile(2)->click();
      QTRY_VERIFY(topDialog(nav_.get()));
      QCOMPARE(closeMessage(nav_.get()), AppLocalizations::of("ekran_mevcut_degil"));
    }

    // Stock: 123 without 125 opens the stock menu with three grey tiles.
    m->tile(5)->click();
    Inventory* stock = nullptr;
    QTRY_VERIFY((stock = dynamic_cast<Inventory*>(nav_->top())) != nullptr);
    for (int i = 0; i < 3; ++i) QCOMPARE(stock->tile(i)->property("granted").toBool(), false);
    QVERIFY(!stock->tap(0));
    QCOMPARE(closeMessage(nav_.get()), AppLocalizations::of("menu_yetkiniz_yok"));
    QTRY_COMPARE(nav_->top(), stock);

    // With 125 the count page opens; the stock reports tile, not in this
    // build, says so.
    session().editUser()->userRole.push_back(menu(125));
    QVERIFY(stock->tap(2));
    QCOMPARE(closeMessage(nav_.get()), AppLocalizations::of("ekran_mevcut_degil"));
    QTRY_COMPARE(nav_->top(), stock);
    QVERIFY(stock->tap(0));
    QTRY_VERIFY(dynamic_cast<Stocktaking*>(nav_->top()) != nullptr);

    // The right is taken away after drawing: the tap opens nothing.
    nav_->pop();
    nav_->pop();
    QTRY_COMPARE(nav_->top(), m);
    session().editUser()->userRole = {};
    QVERIFY(!m->tap(5));
    QCOMPARE(closeMessage(nav_.get()), AppLocalizations::of("menu_yetkiniz_yok"));
  }

  void tilesPerRow_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("span");
    QTest::newRow("500") << 500 << 6;
    QTest::newRow("600") << 600 << 4;
    QTest::newRow("900") << 900 << 3;
    QTest::newRow("1300") << 1300 << 2;
  }
  void tilesPerRow() {
    QFETCH(int, width);
    QFETCH(int, span);
    QCOMPARE(TileMenu::columnSpan(width), span);
  }

  // Long labels ("Kurye Performans Raporu") read whole at the widths a till
  // has: a label too wide for its tile goes on two lines, each inside it.
  void longLabelsFitTheirTiles_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("1280") << 1280;
    QTest::newRow("1024") << 1024;
    QTest::newRow("600") << 600;
  }
  void longLabelsFitTheirTiles() {
    QFETCH(int, width);
    nav_->resize(width, 700);
    auto* m = new Reports();
    nav_->push(m);
    bool wrapped = false;
    for (int i = 0; i < m->tileCount(); ++i) {
      QToolButton* b = m->tile(i);
      QTRY_VERIFY(b->width() > 0);
      const QString label = b->property("label").toString();
      QTRY_COMPARE(QString(b->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')), label);
      wrapped = wrapped || b->text().contains(QLatin1Char('\n'));
      for (const QString& line : b->text().split(QLatin1Char('\n')))
        QVERIFY2(b->fontMetrics().horizontalAdvance(line) <= b->width() - 4,
                 qPrintable(QStringLiteral("%1 in %2 px").arg(line).arg(b->width())));
    }
    if (width == 1280) QVERIFY(wrapped);  // the long report names do not fit on one line there
  }

  // Empty surname: the title ends with the blank after the first name.
  void titleWithoutSurname() {
    session().editUser()->user.surname.clear();
    auto* m = new Settings();
    nav_->push(m);
    QCOMPARE(labelText(m, QStringLiteral("tileMenuTitle")), AppLocalizations::of("ayarlar") + "-Ayşe ");
  }

  // No ids: eight grey tiles and the always-green update tile; granted tiles
  // open their pages.
  void settingsGating() {
    auto* m = new Settings();
    nav_->push(m);
    QCOMPARE(m->tileCount(), 9);
    for (int i = 0; i < 9; ++i) QCOMPARE(m->tile(i)->property("granted").toBool(), i == 7);
    QVERIFY(!m->tap(1));
    QCOMPARE(closeMessage(nav_.get()), AppLocalizations::of("menu_yetkiniz_yok"));
    QTRY_COMPARE(nav_->top(), m);
    session().editUser()->userRole = {menu(114), menu(1, {menu(150)})};
    QVERIFY(m->tap(1));
    QTRY_VERIFY(dynamic_cast<PrinterScanner*>(nav_->top()) != nullptr);
    nav_->pop();
    QTRY_COMPARE(nav_->top(), m);
    QVERIFY(m->tap(8));
    QTRY_VERIFY(dynamic_cast<DivideDayState*>(nav_->top()) != nullptr);
  }

  void versionAnswers_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("shown");
    QTest::newRow("same") << "1.2.38"
                          << "Uygulamanız güncel.";
    QTest::newRow("newer") << "1.2.39"
                           << "Yeni versiyon1.2.39 hazır güncellemek ister misiniz?";
    QTest::newRow("newer minor") << "1.3.0"
                                 << "Yeni versiyon1.3.0 hazır güncellemek ister misiniz?";
    QTest::newRow("older") << "1.2.9"
                           << "Uygulamanız güncel.";
    QTest::newRow("newer with a build suffix") << "1.2.39+5"
                                               << "Yeni versiyon1.2.39+5 hazır güncellemek ister misiniz?";
    QTest::newRow("same with a build suffix") << "1.2.38+5"
                                              << "Uygulamanız güncel.";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("not a version") << "abc"
                                   << "";
  }
  void versionAnswers() {
    QFETCH(QString, answer);
    QFETCH(QString, shown);
    office_->script("/api/version/get", FakeBackOffice::ok(rec::Json(answer.toStdString())), 1);
    auto* m = new Settings();
    nav_->push(m);
    bool done = false;
    runTask(m->checkVersion(), &done);
    QVERIFY(office_->waitForRequest(QStringLiteral("/api/version/get")));
    QCOMPARE(
        office_->requestsTo(QStringLiteral("/api/version/get")).at(0).query.queryItemValue("devicetypeid"),
        QStringLiteral("3"));
    if (shown.isEmpty()) {
      QTRY_VERIFY(done);
      QVERIFY(!topDialog(nav_.get()));
      return;
    }
    QTRY_VERIFY(topDialog(nav_.get()));
    QCOMPARE(textOf(topDialog(nav_.get())), shown);
    if (auto* no = topDialog(nav_.get())->findChild<QPushButton*>(QStringLiteral("dialogNo")))
      no->click();
    else
      closeMessage(nav_.get());
    QTRY_VERIFY(done);
    QVERIFY(launcher_->started.empty());
    QVERIFY(exits_.empty());
  }

  // "evet" starts the updater from the program's folder and ends the app; a
  // failed start is shown and the app stays.
  void updater() {
    office_->script("/api/version/get", FakeBackOffice::ok(rec::Json("1.2.39")), 2);
    auto* m = new Settings();
    nav_->push(m);
    launcher_->failing << QStringLiteral("/opt/kestrun/WindowsUpdater.exe");
    m->tap(7);
    QTRY_VERIFY(topDialog(nav_.get()) &&
                topDialog(nav_.get())->findChild<QPushButton*>(QStringLiteral("dialogYes")));
    topDialog(nav_.get())->findChild<QPushButton*>(QStringLiteral("dialogYes"))->click();
    QTRY_VERIFY(topDialog(nav_.get()) &&
                topDialog(nav_.get())->findChild<QPushButton*>(QStringLiteral("dialogOk")));
    QCOMPARE(closeMessage(nav_.get()), AppLocalizations::of("guncelleyici_baslatilamadi"));
    QVERIFY(exits_.empty());

    launcher_->failing.clear();
    m->tap(7);
    QTRY_VERIFY(topDialog(nav_.get()) &&
                topDialog(nav_.get())->findChild<QPushButton*>(QStringLiteral("dialogYes")));
    topDialog(nav_.get())->findChild<QPushButton*>(QStringLiteral("dialogYes"))->click();
    QTRY_COMPARE(exits_, std::vector<int>{0});
    QCOMPARE(launcher_->started.back().program, QStringLiteral("/opt/kestrun/WindowsUpdater.exe"));
    QVERIFY(launcher_->started.back().arguments.isEmpty());
  }

  // The reports' and the shell's routes hold the two menus.
  void routerOpensTheMenus() {
    Page* r = wing::ReportsRoutes::current().reportsPage();
    Page* s = wing::ShellRoutes::current().settingsPage();
    QVERIFY(dynamic_cast<Reports*>(r));
    QVERIFY(dynamic_cast<Settings*>(s));
    delete r;
    delete s;
  }
};

QTEST_MAIN(AdminMenusTest)
#include "admin_menus_test.moc"
