// The till and courier performance reports and the order density report
// against the fake back office: the first requests and their bodies, the
// tables, printing (the table stays, the message names the print server),
// the filter pages handing their record back, and a picture of the chart.
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QValueAxis>
#include <QtTest>

#include "FakeBackOffice.h"
#include "Pages/reports/CasePerformanceReports.h"
#include "Pages/reports/FrozenTable.h"
#include "Pages/reports/OrderDensityReportByHours.h"
#include "Pages/reports/PerformanceFilter.h"
#include "Pages/widgets/DatePicker.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "routes_perfreports.h"
#include "routes_reports.h"
#include "ui/AppBar.h"
#include "ui/Spawn.h"

namespace {

using rec::Json;

Json lastBody(FakeBackOffice& office, const QString& path) {
  const auto list = office.requestsTo(path);
  return list.empty() ? Json() : list.back().json();
}

QStringList rowTexts(const QTableWidget* t, int row) {
  QStringList out;
  out << (t->verticalHeaderItem(row) ? t->verticalHeaderItem(row)->text() : QString());
  for (int c = 0; c < t->columnCount(); ++c) out << (t->item(row, c) ? t->item(row, c)->text() : QString());
  while (out.size() > 1 && out.back().isEmpty()) out.removeLast();
  return out;
}

QStringList headerTexts(const QTableWidget* t) {
  QStringList out{reportui::cornerText(t)};
  for (int c = 0; c < t->columnCount(); ++c) out << t->horizontalHeaderItem(c)->text();
  return out;
}

// The text of the message dialog on top, read as the user reads it, after
// closing it; empty while there is none.
QString takeMessage(Navigator* nav) {
  Page* top = nav->top();
  auto* label = top ? top->findChild<QLabel*>(QStringLiteral("dialogText")) : nullptr;
  auto* ok = top ? top->findChild<QPushButton*>(QStringLiteral("dialogOk")) : nullptr;
  if (!label || !ok) return QString();
  const QString text = uitest::plainOf(label->text());
  ok->click();
  return text;
}

const char* kPerfPath = "/api/report/CasePerformanceReport";
const char* kCourierPath = "/api/report/CarrierPerformanceReport";
const char* kDensityPath = "/api/OrderDensityReport/OrderDensityReportByHours";

}  // namespace

class PerformanceReportsTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  ReportRoutes* reports_ = nullptr;
  PerfReportRoutes* perf_ = nullptr;

  // Opens the density report (it asks for today once) and its filter page.
  bool openDensityFilter(OrderDensityReportByHoursFilter** filter) {
    auto* page = new OrderDensityReportByHours();
    nav_->push(page);
    if (!QTest::qWaitFor([&] { return office_->requestsTo(QString::fromLatin1(kDensityPath)).size() == 1u; }))
      return false;
    page->findChild<QToolButton*>(QStringLiteral("orderDensityFilter"))->click();
    return QTest::qWaitFor(
        [&] { return (*filter = dynamic_cast<OrderDensityReportByHoursFilter*>(nav_->top())) != nullptr; });
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(startTurkishScreens()); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    reports_ = &addReportRoutes(*office_);
    reports_->periodsByBranch[0] = Json::array(
        {Json{{"workBegin", "2024-03-05T09:00:00"}, {"id", 811}, {"companyID", 1}, {"createUserID", 1}},
         Json{{"workBegin", "2024-03-06T09:00:00"}, {"id", 812}, {"companyID", 1}, {"createUserID", 1}}});
    perf_ = &addPerfReportRoutes(*office_);
    perf_->seedDemo();
    QVERIFY(connectOffice());
    AuthenticatedUser s;
    s.user.id = 1;
    s.user.name = "Ayşe";
    s.user.languageID = 3;
    session().setUser(s);
    showNavigator(1300, 800);
  }
  void cleanup() {
    nav_.reset();
    session().setUser(AuthenticatedUser());
    disconnectOffice();
  }

  // Opening loads branch 0's days and asks for the last one, every user and
  // branch, with the user's language; the table shows the column groups of
  // the first user and the totals.
  void tillReportOpensOnLastPeriod() {
    auto* page = new CasePerformanceReports();
    nav_->push(page);
    QVERIFY(office_->waitForRequest(QString::fromLatin1(kPerfPath)));
    QCOMPARE(lastBody(*office_, "/api/periods/getall").dump(), std::string(R"({"branchID":0,"langID":3})"));
    QCOMPARE(lastBody(*office_, kPerfPath).dump(),
             std::string(R"({"userID":0,"branchID":0,"beginPeriodID":812,"endPeriodID":812,"beginDate":null,)"
                         R"("endDate":null,"langID":3,"companyID":0})"));
    QTRY_COMPARE(page->reports().case_.size(), 3u);
    QTableWidget* t = page->table();
    QCOMPARE(headerTexts(t), QStringList({"Kullanıcı", "Ödeme Tipi", "Tutar", "Adet", "Ödeme Tipi", "Tutar",
                                          "Adet", "Genel Toplam"}));
    QCOMPARE(rowTexts(t, 0), QStringList({"Ayşe Yılmaz", "Nakit", "1250.50", "18", "Kredi Kartı", "2310.75",
                                          "26", "3561.25"}));
    // Mehmet's answer lists card before cash: each still lands in its own
    // column and total.
    QCOMPARE(rowTexts(t, 1), QStringList({"Mehmet Demir", "Nakit", "980.00", "12", "Kredi Kartı", "1500.25",
                                          "20", "2480.25"}));
    QCOMPARE(rowTexts(t, 3), QStringList({"TOPLAM", "", "2540.90", "35", "", "4656.60", "55", "7197.50"}));
    QCOMPARE(t->horizontalHeader()->height(), 100);
    QCOMPARE(t->verticalHeader()->width(), 150);

    // The headings follow the language.
    QVERIFY(AppLocalizations::instance().load("en"));
    QCOMPARE(headerTexts(page->table()), QStringList({"User", "Payment Type", "Amount", "Qty", "Payment Type",
                                                      "Amount", "Qty", "Grand Total"}));
    QCOMPARE(rowTexts(page->table(), 3).front(), QStringLiteral("TOTAL"));
    QVERIFY(AppLocalizations::instance().load("tr"));
  }

  // Printing posts the print request with the same body, says the report was
  // sent to the print server and keeps the table on screen.
  void tillPrintKeepsTheTable() {
    auto* page = new CasePerformanceReports();
    nav_->push(page);
    QTRY_COMPARE(page->reports().case_.size(), 3u);
    page->findChild<QToolButton*>(QStringLiteral("casePerformanceReportsPrint"))->click();
    QTRY_COMPARE(perf_->printRequests, 1);
    QCOMPARE(lastBody(*office_, "/api/report/CasePerformanceReportPrint"), lastBody(*office_, kPerfPath));
    QTRY_VERIFY(nav_->top()->findChild<QLabel*>(QStringLiteral("dialogText")) != nullptr);
    QCOMPARE(takeMessage(nav_.get()),
             QStringLiteral("Rapor yazdırılmak üzere yazdırma sunucusuna gönderildi."));
    QCOMPARE(page->reports().case_.size(), 3u);
    QCOMPARE(page->table()->rowCount(), 4);
  }

  // A refusal is shown and the table stays as it was.
  void tillRefusalKeepsTable() {
    auto* page = new CasePerformanceReports();
    nav_->push(page);
    QTRY_COMPARE(page->reports().case_.size(), 3u);
    office_->script(QString::fromLatin1(kPerfPath),
                    FakeBackOffice::invalid(QStringLiteral("Yetkiniz yok"), 200));
    ui::spawn(page, page->Search(false), "test.search");
    QTRY_VERIFY(nav_->top()->findChild<QLabel*>(QStringLiteral("dialogText")) != nullptr);
    QCOMPARE(takeMessage(nav_.get()), QStringLiteral("Yetkiniz yok"));
    QCOMPARE(page->table()->rowCount(), 4);
  }

  // The courier table: times, "43 dk", "12.5 dk", "12.0 dk" and the means.
  void courierReportRowsAndMeans() {
    auto* page = new CarrierPerformanceReports();
    nav_->push(page);
    QVERIFY(office_->waitForRequest(QString::fromLatin1(kCourierPath)));
    QTRY_COMPARE(page->reports().carrier.size(), 3u);
    QTableWidget* t = page->table();
    QCOMPARE(headerTexts(t),
             QStringList({"Kullanıcı", "İlk Sipariş", "Son Sipariş", "Ç.Süresi", "Ort.Süre", "Paket"}));
    const QStringList ali = rowTexts(t, 0);
    QCOMPARE(ali.value(0), QStringLiteral("Ali Kurye"));
    QCOMPARE(ali.value(1),
             QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" 11:05"));
    QCOMPARE(ali.mid(3), QStringList({"43 dk", "12.5 dk", "14"}));
    QCOMPARE(rowTexts(t, 1).mid(3), QStringList({"38 dk", "12.0 dk", "11"}));
    QCOMPARE(rowTexts(t, 3), QStringList({"ORTALAMA", "", "", "45.27", "14.30", "11.33"}));
    QVERIFY(page->findChild<QToolButton*>(QStringLiteral("carrierPerformanceReportsPrint"))->isHidden());
  }

  // The courier filter: the date range sets both dates to now and period ids
  // 0 in the next request; back to periods clears the dates.
  void courierFilterHandsRecordBack() {
    auto* page = new CarrierPerformanceReports();
    nav_->push(page);
    QTRY_COMPARE(page->reports().carrier.size(), 3u);
    page->findChild<QToolButton*>(QStringLiteral("carrierPerformanceReportsSearch"))->click();
    PerformanceReportsFilter* f = nullptr;
    QTRY_VERIFY((f = dynamic_cast<PerformanceReportsFilter*>(nav_->top())) != nullptr);
    QTRY_COMPARE(f->periods().size(), 3u);  // placeholder and the two days
    f->chooseMode(1);
    const auto before = office_->requestsTo(QString::fromLatin1(kCourierPath)).size();
    emit f->findChild<AppBar*>()->backClicked();
    QTRY_COMPARE(office_->requestsTo(QString::fromLatin1(kCourierPath)).size(), before + 1);
    Json body = lastBody(*office_, kCourierPath);
    QCOMPARE(body["beginPeriodID"].get<int>(), 0);
    QVERIFY(body["beginDate"].is_string() && body["endDate"].is_string());
    QVERIFY(QString::fromStdString(body["beginDate"].get<std::string>())
                .startsWith(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));

    page->findChild<QToolButton*>(QStringLiteral("carrierPerformanceReportsSearch"))->click();
    QTRY_VERIFY((f = dynamic_cast<PerformanceReportsFilter*>(nav_->top())) != nullptr);
    f->chooseMode(0);
    emit f->findChild<AppBar*>()->backClicked();
    QTRY_COMPARE(office_->requestsTo(QString::fromLatin1(kCourierPath)).size(), before + 2);
    body = lastBody(*office_, kCourierPath);
    QVERIFY(body["beginDate"].is_null() && body["endDate"].is_null());
    QCOMPARE(body["beginPeriodID"].get<int>(), 812);
  }

  // The density report opens on today and all branches; the table's header
  // and rows; the chart's lines, axes and legend; a picture of it.
  void densityReportChartAndTable() {
    auto* page = new OrderDensityReportByHours();
    nav_->push(page);
    QVERIFY(office_->waitForRequest(QString::fromLatin1(kDensityPath)));
    const Json body = lastBody(*office_, kDensityPath);
    QCOMPARE(body["branchID"].get<int>(), 0);
    QCOMPARE(body["companyID"].get<int>(), 0);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QVERIFY(QString::fromStdString(body["beginDate"].get<std::string>()).startsWith(today));
    QVERIFY(QString::fromStdString(body["endDate"].get<std::string>()) !=
            today + QStringLiteral("T00:00:00.000"));
    QTRY_COMPARE(page->report().rates.size(), 3u);

    QTableWidget* t = page->table();
    QCOMPARE(reportui::cornerText(t),
             perfreport::tableHeader(AppLocalizations::of(QStringLiteral("tarih")),
                                     AppLocalizations::of(QStringLiteral("subeler"))));
    QCOMPARE(t->columnCount(), 24);
    QCOMPARE(t->horizontalHeaderItem(23)->text(), QStringLiteral("23"));
    QCOMPARE(t->rowCount(), 4);
    QVERIFY(t->verticalHeaderItem(2)->text().endsWith(QStringLiteral(" / Kadıköy R")));  // cut at 9

    QChart* chart = page->chart()->chart();
    QCOMPARE(chart->series().size(), 3);
    auto* first = qobject_cast<QLineSeries*>(chart->series().at(0));
    QCOMPARE(first->count(), 24);
    QCOMPARE(first->pen().color(), QColor(0xFF5252));
    auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).at(0));
    QCOMPARE(y->min(), 0.0);
    QCOMPARE(y->max(), perfreport::maxRate(page->report()));
    QCOMPARE(y->tickInterval(), double(perfreport::leftLabelStep(y->max())));
    QVERIFY(chart->legend()->isVisible());

    chart->setAnimationOptions(QChart::NoAnimation);  // the picture shows the finished lines
    page->chart()->resize(900, 520);
    const QImage picture = page->chart()->grab().toImage();
    QVERIFY(!picture.isNull());
    const QString out = QDir::temp().filePath(QStringLiteral("order_density_chart.png"));
    QVERIFY(picture.save(out));
    // Lines in the colours of the list reach the picture.
    bool red = false;
    for (int yy = 0; yy < picture.height() && !red; ++yy)
      for (int xx = 0; xx < picture.width() && !red; ++xx)
        red = picture.pixelColor(xx, yy) == QColor(0xFF5252);
    QVERIFY(red);

    page->tabs()->setCurrentIndex(1);
    page->show(OrderDensityReport{});  // an empty answer: header alone, which tab stays
    QCOMPARE(page->tabs()->currentIndex(), 1);
    QCOMPARE(page->table()->rowCount(), 0);
    QCOMPARE(page->chart()->chart()->series().size(), 0);
  }

  // The filter page writes the branch and days into the page's record; its
  // back arrow runs the next query with them.
  void densityFilterHandsRecordBack() {
    OrderDensityReportByHoursFilter* f = nullptr;
    QVERIFY(openDensityFilter(&f));
    f->setDate(true, makeLocal(2024, 5, 5));
    f->setDate(false, makeLocal(2024, 5, 3));
    f->allBranches();
    emit f->findChild<AppBar*>()->backClicked();
    QTRY_COMPARE(office_->requestsTo(QString::fromLatin1(kDensityPath)).size(), 2u);
    QCOMPARE(lastBody(*office_, kDensityPath).dump(),
             std::string(
                 R"({"branchID":0,"beginDate":"2024-05-05T00:00:00.000","endDate":"2024-05-03T00:00:00.000",)"
                 R"("companyID":0})"));
  }

  // The calendar on a date field lies inside the field, and a tap on it
  // opens the day picker, as a tap on the rest of the field does.
  void tapOnADateFieldsCalendarOpensThePicker() {
    OrderDensityReportByHoursFilter* f = nullptr;
    QVERIFY(openDensityFilter(&f));
    auto* field = f->findChild<QLineEdit*>(QStringLiteral("densityBeginDate"));
    QVERIFY(field);
    QTRY_VERIFY(field->isVisible());
    auto* mark = field->findChild<QToolButton*>();
    QVERIFY(mark);
    QTRY_VERIFY(mark->isVisible());
    QVERIFY2(field->rect().contains(mark->geometry()), "the calendar lies inside its field");
    // Through the window, as a finger's tap comes.
    QWidget* window = field->window();
    const QPoint at = mark->mapTo(window, mark->rect().center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    QTRY_VERIFY(dynamic_cast<DatePicker*>(nav_->top()) != nullptr);
  }
};

QTEST_MAIN(PerformanceReportsTest)
#include "performance_reports_test.moc"
