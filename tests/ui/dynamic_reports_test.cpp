// Report tables that the back office lays out, on screen and against the
// fake back office: bar shares and widths, horizontal and vertical tables
// with footers, the detail button and the detail page's request, the sales
// reports page's queries, and the spreadsheet export's safe download.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "Data/LoadingOverlayHook.h"
#include "Data/RestApi.h"
#include "FakeBackOffice.h"
#include "Models/Reports/DynamicReport.h"
#include "Pages/reports/DynamicTable.h"
#include "Pages/reports/ReportsMenu.h"
#include "Pages/reports/ReportsRoutes.h"
#include "Pages/reports/SalesReports.h"
#include "Pages/widgets/ReportFilterFrame.h"
#include "Session/AppHelpers.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "dynamic_reports_fixtures.h"
#include "localization/AppLocalizations.h"
#include "routes_dynamic_reports.h"
#include "routes_reports.h"
#include "ui/AppBar.h"
#include "ui/AppHelpersUi.h"
#include "ui/LocalizedText.h"

namespace {

using rec::Json;
using uitest::closeMessage;

dynamic_report table(const char* text) {
  return rec::read<dynamic_report>(text);
}

// The cell at (row, col) of a table widget.
QLabel* cellAt(QWidget* t, int row, int col) {
  for (QLabel* l : t->findChildren<QLabel*>(QStringLiteral("dynamicReportCell")))
    if (l->property("row").toInt() == row && l->property("col").toInt() == col) return l;
  return nullptr;
}

QStringList texts(QWidget* root, const QString& name) {
  QStringList out;
  for (QLabel* l : root->findChildren<QLabel*>(name)) out << l->text();
  return out;
}

Json period(int id, const char* begin) {
  return Json{{"workBegin", begin}, {"id", id}, {"companyID", 1}, {"createUserID", 1}};
}

// Counts the calls that ended (each ends by hiding the loading overlay).
class CountingOverlay : public LoadingOverlayHook {
 public:
  CountingOverlay() : before_(LoadingOverlayHook::installed()) { LoadingOverlayHook::install(this); }
  ~CountingOverlay() override { LoadingOverlayHook::install(before_); }
  void show(QObject*) override {}
  void hide() override { ++ended; }
  int ended = 0;

 private:
  LoadingOverlayHook* before_;
};

QMap<QString, QString> queryOf(const FakeRequest& r) {
  QMap<QString, QString> out;
  for (const auto& [k, v] : r.query.queryItems(QUrl::FullyDecoded)) out.insert(k, v);
  return out;
}

}  // namespace

class DynamicReportsTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  DynamicReportRoutes* dyn_ = nullptr;
  ReportRoutes* reports_ = nullptr;
  QTemporaryDir docs_;
  QStringList openedFiles_;

  Page* host() {
    auto* page = new Page();
    nav_->push(page);
    return page;
  }

  SalesReportsState* openSales() {
    auto* page = new SalesReports();
    nav_->push(page);
    return page;
  }

 private Q_SLOTS:
  void initTestCase() { startRunner(); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    reports_ = &addReportRoutes(*office_);
    dyn_ = &addDynamicReportRoutes(*office_);
    dyn_->seedDemo();
    QVERIFY(connectOffice());
    AuthenticatedUser s;
    s.user.id = 1;
    s.user.languageID = 1;
    s.user.branchID = 7;
    s.user.branchName = "Merkez";
    session().setUser(s);
    QVERIFY(docs_.isValid());
    for (const QString& f : QDir(docs_.path()).entryList(QDir::Files)) QFile::remove(docs_.filePath(f));
    Utulity::setDocumentsFolder(docs_.path());
    openedFiles_.clear();
    Utulity::setFileOpener([this](const QString& p) {
      openedFiles_ << p;
      return true;
    });
    showNavigator(1000, 700);
  }
  void cleanup() {
    nav_.reset();
    Utulity::setFileOpener({});
    Utulity::setDocumentsFolder({});
    session().setUser(AuthenticatedUser());
    disconnectOffice();
  }

  // 30 and 10: A with %75 and 30.00 on a red accent bar three quarters of
  // the window wide, B with %25 and 10.00 on a blue grey quarter.
  void graphicSharesAndBarWidths() {
    Page* page = host();
    QWidget* card = dynamic_table::getCard(table(dynfixtures::kGraphic), page);
    card->setParent(page);
    QCOMPARE(texts(card, "dynamicReportBarLabel"), QStringList({"A    %75", "B    %25"}));
    QCOMPARE(texts(card, "dynamicReportBarAmount"), QStringList({"30.00", "10.00"}));
    const auto bars = card->findChildren<QFrame*>(QStringLiteral("dynamicReportBar"));
    QCOMPARE(bars.size(), 2);
    const int w = page->window()->width();
    QCOMPARE(bars[0]->width(), static_cast<int>(0.75 * w));
    QCOMPARE(bars[1]->width(), static_cast<int>(0.25 * w));
    QCOMPARE(bars[0]->property("color").toString(), QStringLiteral("#ffff5252"));
    QCOMPARE(bars[1]->property("color").toString(), QStringLiteral("#ff607d8b"));
    // A graphic has neither the information nor the detail button.
    QVERIFY(!card->findChild<QToolButton*>(QStringLiteral("dynamicReportInfo")));
    QVERIFY(!card->findChild<QPushButton*>(QStringLiteral("dynamicReportDetail")));
  }

  // Three headers and a row of two cells: the third cell is empty on the
  // row's background; a white footer row gets light blue lines, others white.
  void horizontalShortRowAndFooterLines() {
    Page* page = host();
    QWidget* card = dynamic_table::getCard(table(dynfixtures::kHorizontal), page);
    card->setParent(page);
    auto* t = card->findChild<QWidget*>(QStringLiteral("dynamicReportHorizontal"));
    QVERIFY(t);
    QLabel* third = cellAt(t, 1, 2);
    QVERIFY(third);
    QCOMPARE(third->text(), QString());
    QCOMPARE(third->property("background").toString(), QStringLiteral("rgba(227,242,253,255)"));
    QCOMPARE(cellAt(t, 1, 0)->property("bold").toBool(), true);
    QVERIFY(cellAt(t, 1, 0)->styleSheet().contains(QStringLiteral("rgba(198,40,40,255)")));
    QCOMPARE(cellAt(t, 2, 0)->text(), QStringLiteral("T"));
    QCOMPARE(cellAt(t, 2, 1)->property("topLine").toString(), QStringLiteral("#40C4FF"));
    QCOMPARE(cellAt(t, 3, 2)->property("topLine").toString(), QStringLiteral("white"));
    QCOMPARE(cellAt(t, 2, 0)->property("background").toString(), QString());  // footers have no background
    // The title is plain text, never markup; the information button is there
    // even without a description, the detail button is not.
    auto* title = card->findChild<QLabel*>(QStringLiteral("dynamicReportTitle"));
    QCOMPARE(title->textFormat(), Qt::PlainText);
    QCOMPARE(title->text(), QStringLiteral("<b>Kategori</b>"));
    QVERIFY(card->findChild<QToolButton*>(QStringLiteral("dynamicReportInfo")));
    QVERIFY(!card->findChild<QPushButton*>(QStringLiteral("dynamicReportDetail")));
    // Any drill-down key gives the button, whatever the parameters hold.
    QWidget* other = dynamic_table::getCard(table(dynfixtures::kDrillDownOnly), page);
    other->setParent(page);
    auto* detail = other->findChild<QPushButton*>(QStringLiteral("dynamicReportDetail"));
    QVERIFY(detail);
    QCOMPARE(detail->text(), QStringLiteral("DETAY"));
  }

  // A long table is drawn by one widget, not a label per cell: its rows one
  // under the other on their backgrounds, its columns as wide as their
  // widest text.
  void longHorizontalTableIsOneDrawnWidget() {
    Page* page = host();
    Json body = Json::array();
    for (int i = 0; i < 60; ++i)
      body.push_back(
          Json{{"color", i % 2 ? "#e3f2fd" : "#ffffff"},
               {"values", Json::array({Json{{"value_str", "Satır " + std::to_string(i)}},
                                       Json{{"value_str", "Uzun bir ürün adı " + std::to_string(i)}}})}});
    const Json report{{"title", "Uzun"},
                      {"headers", Json::array({Json{{"value_str", "A"}}, Json{{"value_str", "B"}}})},
                      {"body", body},
                      {"footer", Json::array({Json{{"values", Json::array({Json{{"value_str", "T"}}})}}})}};
    QWidget* card = dynamic_table::getCard(table(report.dump().c_str()), page);
    card->setParent(page);
    auto* t = card->findChild<QWidget*>(QStringLiteral("dynamicReportHorizontal"));
    QVERIFY(t);
    QVERIFY(card->findChildren<QLabel*>(QStringLiteral("dynamicReportCell")).isEmpty());
    const QFontMetrics fm(t->font());
    const int line = fm.height() + 6;
    // A header, 60 rows and a footer with its line on top.
    QCOMPARE(t->sizeHint().height(), 62 * line + 1);
    QVERIFY(t->sizeHint().width() >= fm.horizontalAdvance(QStringLiteral("Uzun bir ürün adı 59")) + 6);
    t->resize(t->sizeHint());
    const QImage image = t->grab().toImage();
    // The second body row (index 1) lies on light blue, the first on white.
    QCOMPARE(image.pixelColor(1, 2 * line + 1), QColor(0xe3, 0xf2, 0xfd));
    QCOMPARE(image.pixelColor(1, line + 1), QColor(Qt::white));
  }

  // One row per header cell; footers in a table of their own, each row
  // opened by an empty bold cell, the first with a blue line on top.
  void verticalTableWithFooters() {
    Page* page = host();
    QWidget* card = dynamic_table::getCard(table(dynfixtures::kVertical), page);
    card->setParent(page);
    auto* body = card->findChild<QWidget*>(QStringLiteral("dynamicReportVertical"));
    auto* foot = card->findChild<QWidget*>(QStringLiteral("dynamicReportVerticalFooter"));
    QVERIFY(body && foot);
    QVERIFY(!body->isAncestorOf(foot));
    QCOMPARE(cellAt(body, 0, 0)->text(), QStringLiteral("Adisyon"));
    QCOMPARE(cellAt(body, 0, 1)->text(), QStringLiteral("57"));
    QCOMPARE(cellAt(body, 0, 2)->text(), QStringLiteral("x"));
    QCOMPARE(cellAt(body, 1, 1)->text(), QStringLiteral("96"));
    QCOMPARE(cellAt(foot, 0, 0)->text(), QString());
    QCOMPARE(cellAt(foot, 0, 0)->property("bold").toBool(), true);
    QCOMPARE(cellAt(foot, 0, 1)->text(), QStringLiteral("57"));
    QCOMPARE(cellAt(foot, 0, 2)->text(), QString());  // fewer footer cells than body rows
    QCOMPARE(cellAt(foot, 0, 1)->property("topLine").toString(), QStringLiteral("#2196F3"));
    QCOMPARE(cellAt(foot, 1, 1)->property("topLine").toString(), QString());
    QCOMPARE(cellAt(foot, 1, 2)->text(), QStringLiteral("2"));
  }

  // A user of branch 7: the days of branch 7, the last for both ends, the
  // sales reports of branch 7 by that day and empty dates; one card per table.
  void salesPageAsksForTheUsersBranch() {
    reports_->periodsByBranch[7] =
        Json::array({period(701, "2024-03-05T09:00:00"), period(702, "2024-03-06T09:00:00")});
    auto* page = openSales();
    QVERIFY(office_->waitForRequest(QStringLiteral("/api/report/sales_reports")));
    QCOMPARE(office_->requestsTo("/api/periods/getall").back().json().dump(),
             std::string(dynfixtures::kPeriodsOfBranch7));
    const FakeRequest r = office_->requestsTo("/api/report/sales_reports").back();
    QCOMPARE(
        r.query.toString(),
        QStringLiteral("user_id=0&branch_id=7&begin_period_id=702&end_period_id=702&begin_date=&end_date="));
    QTRY_COMPARE(page->findChildren<QFrame*>(QStringLiteral("dynamicReportCard")).size(), 3);
    QCOMPARE(page->tables().size(), 3u);
    QVERIFY(!page->findChild<QPushButton*>(QStringLiteral("reportUser")));  // no user filter on this page
  }

  // All branches and a date range: branch 0, days 0 and the two dates.
  void salesPageAllBranchesByDates() {
    auto* page = openSales();
    QVERIFY(office_->waitForRequest(QStringLiteral("/api/report/sales_reports")));
    ReportFilterFrame* f = page->filters();
    f->applyBranch(0, ReportFilterFrame::kAllBranches);
    QTRY_COMPARE(office_->requestsTo("/api/report/sales_reports").size(), 2u);
    f->beginDateText = QStringLiteral("01.03.2024");
    f->endDateText = QStringLiteral("05.03.2024");
    f->refresh();
    QCOMPARE(office_->requestsTo("/api/report/sales_reports").size(), 2u);  // nothing until the search
    f->searchButton()->click();
    QTRY_COMPARE(office_->requestsTo("/api/report/sales_reports").size(), 3u);
    const auto q = queryOf(office_->requestsTo("/api/report/sales_reports").back());
    QCOMPARE(q.value("branch_id"), QStringLiteral("0"));
    QCOMPARE(q.value("begin_period_id"), QStringLiteral("0"));
    QCOMPARE(q.value("end_period_id"), QStringLiteral("0"));
    QCOMPARE(q.value("begin_date"), QStringLiteral("01.03.2024"));
    QCOMPARE(q.value("end_date"), QStringLiteral("05.03.2024"));
    QCOMPARE(q.value("user_id"), QStringLiteral("0"));
  }

  // A message of the answer is shown; without a result the tables stay.
  void salesMessageKeepsTables() {
    auto* page = openSales();
    QTRY_COMPARE(page->tables().size(), 3u);
    // A branch without business days asks with 0 at both ends.
    const auto q = queryOf(office_->requestsTo("/api/report/sales_reports").back());
    QCOMPARE(q.value("begin_period_id"), QStringLiteral("0"));
    QCOMPARE(q.value("end_period_id"), QStringLiteral("0"));
    office_->script(QStringLiteral("/api/report/sales_reports"),
                    FakeBackOffice::invalid(QStringLiteral("Yetkisiz"), 200));
    page->filters()->searchButton()->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(closeMessage(nav_.get()), QStringLiteral("Yetkisiz"));
    QCOMPARE(page->tables().size(), 3u);
  }

  // Two searches in flight: the answer to the newer one stays on the page
  // even when the older one arrives after it.
  void salesPageShowsOnlyTheLatestAnswer() {
    auto* page = openSales();
    QTRY_COMPARE(page->tables().size(), 3u);
    CountingOverlay overlay;
    const Json old = Json::array({Json{{"title", "Eski"}}});
    FakeReply late{200, FakeBackOffice::envelope(old, {}, 1, 200)};
    late.delay = std::chrono::milliseconds(600);
    office_->script(QStringLiteral("/api/report/sales_reports"), late);
    page->filters()->searchButton()->click();
    QTRY_COMPARE(office_->requestsTo("/api/report/sales_reports").size(), 2u);
    page->filters()->searchButton()->click();
    QTRY_COMPARE(office_->requestsTo("/api/report/sales_reports").size(), 3u);
    QTRY_COMPARE(overlay.ended, 2);  // both answers are in, the older one last
    QVERIFY(uitest::settleRunner());
    QCOMPARE(page->tables().size(), 3u);
    QVERIFY(!texts(page, QStringLiteral("dynamicReportTitle")).contains(QStringLiteral("Eski")));
    QVERIFY(!uitest::topDialog(nav_.get()));
  }

  // The tables go back in the writer's form; the answered file is saved in
  // the documents folder and opened; a later export never replaces it.
  void spreadsheetExport() {
    auto* page = openSales();
    QTRY_COMPARE(page->tables().size(), 3u);
    page->findChild<QToolButton*>(QStringLiteral("salesReportsExcel"))->click();
    QTRY_COMPARE(openedFiles_.size(), 1);
    QCOMPARE(openedFiles_[0], docs_.filePath(QStringLiteral("satis_raporu.xlsx")));
    QFile f(openedFiles_[0]);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), dyn_->excelBytes);
    const Json sent = office_->requestsTo("/api/report/dynamic_report_excel").back().json();
    QVERIFY(sent.is_array());
    QCOMPARE(sent.size(), 3u);
    QCOMPARE(sent[1].dump(), page->tables()[1].toJson().dump());
    QCOMPARE(sent[0]["title"].get<std::string>(), std::string("Ödeme Dağılımı"));

    // The same name again: saved beside the first under the next free name
    // and opened; the first file keeps its bytes.
    {
      QFile first(openedFiles_[0]);
      QVERIFY(first.open(QIODevice::WriteOnly));
      first.write("edited by the user");
    }
    page->findChild<QToolButton*>(QStringLiteral("salesReportsExcel"))->click();
    QTRY_COMPARE(openedFiles_.size(), 2);
    QCOMPARE(openedFiles_[1], docs_.filePath(QStringLiteral("satis_raporu (2).xlsx")));
    QVERIFY(!uitest::topDialog(nav_.get()));
    QCOMPARE(office_->requestsTo("/files/satis_raporu.xlsx").size(), 2u);
    QFile second(openedFiles_[1]);
    QVERIFY(second.open(QIODevice::ReadOnly));
    QCOMPARE(second.readAll(), dyn_->excelBytes);
    QFile first(openedFiles_[0]);
    QVERIFY(first.open(QIODevice::ReadOnly));
    QCOMPARE(first.readAll(), QByteArray("edited by the user"));
    page->findChild<QToolButton*>(QStringLiteral("salesReportsExcel"))->click();
    QTRY_COMPARE(openedFiles_.size(), 3);
    QCOMPARE(openedFiles_[2], docs_.filePath(QStringLiteral("satis_raporu (3).xlsx")));
  }

  // Only https or the back office's own host, and only spreadsheet names.
  void spreadsheetLinkIsChecked_data() {
    QTest::addColumn<QString>("link");
    QTest::newRow("other host over http") << "http://files.example.com/satis.xlsx";
    QTest::newRow("file scheme") << "file:///C:/Windows/win.ini";
    QTest::newRow("program") << "https://files.example.com/setup.exe";
  }
  void spreadsheetLinkIsChecked() {
    QFETCH(QString, link);
    dyn_->excelLink = link.toStdString();
    auto* page = openSales();
    QTRY_COMPARE(page->tables().size(), 3u);
    page->findChild<QToolButton*>(QStringLiteral("salesReportsExcel"))->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(closeMessage(nav_.get()), l10n::text("baglanti_guvenli_degil"));
    QVERIFY(openedFiles_.isEmpty());
    QVERIFY(QDir(docs_.path()).entryList(QDir::Files).isEmpty());
  }

  // A spreadsheet that cannot be downloaded, or saved but not opened, says
  // so over the page: the excel button never ends in silence.
  void failedSpreadsheetSaysWhy() {
    auto* page = openSales();
    QTRY_COMPARE(page->tables().size(), 3u);
    office_->script(QStringLiteral("/files/satis_raporu.xlsx"), FakeReply{404, QByteArray("yok")}, 1);
    page->findChild<QToolButton*>(QStringLiteral("salesReportsExcel"))->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(closeMessage(nav_.get()), QStringLiteral("İndirme başarısız: 404"));
    QVERIFY(openedFiles_.isEmpty());
    QVERIFY(QDir(docs_.path()).entryList(QDir::Files).isEmpty());  // nothing half-saved

    Utulity::setFileOpener([](const QString&) { return false; });
    page->findChild<QToolButton*>(QStringLiteral("salesReportsExcel"))->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(closeMessage(nav_.get()),
             QStringLiteral("Dosya açılamadı: ") + docs_.filePath(QStringLiteral("satis_raporu.xlsx")));
    QCOMPARE(office_->requestsTo("/files/satis_raporu.xlsx").size(), 2u);
  }

  // "DETAY" opens the detail page: PATCH with param and key, the first
  // table's parent title; a drill-down to no tables keeps "...".
  void detailPageRequest() {
    auto* page = openSales();
    QTRY_COMPARE(page->tables().size(), 3u);
    auto* detail = page->findChild<QPushButton*>(QStringLiteral("dynamicReportDetail"));
    QVERIFY(detail);
    detail->click();
    DynamicReportsDetailState* d = nullptr;
    QTRY_VERIFY((d = dynamic_cast<DynamicReportsDetailState*>(nav_->top())) != nullptr);
    QTRY_COMPARE(d->tables().size(), 1u);
    QCOMPARE(d->appBar()->title()->text(), QStringLiteral("Kategori Detayı"));
    const auto sent = office_->requestsTo("/api/report/category_sales/sales_report_detail");
    QCOMPARE(sent.size(), 1u);
    QCOMPARE(sent[0].method, QByteArray("PATCH"));
    const Json expected{{"param", dyn_->salesTables[1]["parameters"]}, {"report_type", "category_sales"}};
    QCOMPARE(sent[0].json().dump(), expected.dump());
    QCOMPARE(d->findChildren<QFrame*>(QStringLiteral("dynamicReportCard")).size(), 1);

    auto* empty = new DynamicReportsDetail("p", "unknown_key", {});
    nav_->push(empty);
    QVERIFY(office_->waitForRequest(QStringLiteral("/api/report/unknown_key/sales_report_detail")));
    QTRY_VERIFY(!uitest::topDialog(nav_.get()));
    QCOMPARE(empty->appBar()->title()->text(), QStringLiteral("..."));
    QVERIFY(empty->tables().empty());
  }

  // A failed, refused or unreadable drill-down shows why over the page of
  // the button, which stays: no blank detail page opens.
  void failedDrillDownShowsItsErrorAndStays_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("shown");
    QTest::newRow("refused") << 200 << FakeBackOffice::envelope(nullptr, {QStringLiteral("Yetkisiz")}, 0, 400)
                             << QStringLiteral("Yetkisiz");
    QTest::newRow("unreadable") << 200 << FakeBackOffice::envelope(Json{{"title", "liste değil"}}, {}, 0, 200)
                                << l10n::text("liste_okunamadi");
  }
  void failedDrillDownShowsItsErrorAndStays() {
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, shown);
    auto* page = openSales();
    QTRY_COMPARE(page->tables().size(), 3u);
    office_->script(QStringLiteral("/api/report/category_sales/sales_report_detail"),
                    FakeReply{status, answer});
    auto* detail = page->findChild<QPushButton*>(QStringLiteral("dynamicReportDetail"));
    QVERIFY(detail);
    detail->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(office_->requestsTo("/api/report/category_sales/sales_report_detail").size(), 1u);
    QCOMPARE(closeMessage(nav_.get()), shown);
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(page));
    QVERIFY(uitest::settleRunner());
    QCOMPARE(nav_->top(), static_cast<Page*>(page));
    QVERIFY(detail->isEnabled());

    // The next tap, answered, opens the page with what it was given.
    detail->click();
    DynamicReportsDetailState* d = nullptr;
    QTRY_VERIFY((d = dynamic_cast<DynamicReportsDetailState*>(nav_->top())) != nullptr);
    QCOMPARE(d->tables().size(), 1u);
    QVERIFY(uitest::settleRunner());
    QCOMPARE(office_->requestsTo("/api/report/category_sales/sales_report_detail").size(), 2u);
  }

  // A detail page opened on its own that cannot load says why and closes.
  void detailPageThatCannotLoadCloses() {
    Page* under = host();
    office_->script(QStringLiteral("/api/report/ok_key/sales_report_detail"),
                    FakeBackOffice::invalid(QStringLiteral("Sunucu kapalı"), 200));
    nav_->push(new DynamicReportsDetail("p", "ok_key", {}));
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(closeMessage(nav_.get()), QStringLiteral("Sunucu kapalı"));
    QTRY_COMPARE(nav_->top(), under);
  }

  // A key holding "../" never leaves its path segment: nothing is sent, the
  // page says so and closes.
  void drillDownKeyNeverLeavesItsSegment() {
    Page* under = host();
    const std::size_t before = office_->requests().size();
    nav_->push(new DynamicReportsDetail("p", "../../users/getall", {}));
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(closeMessage(nav_.get()), QString::fromUtf8(RestApi::kErrorText));
    QTRY_COMPARE(nav_->top(), under);
    QCOMPARE(office_->requests().size(), before);
  }

  // The detail page exports its own list the same way.
  void detailSpreadsheetExport() {
    auto* d = new DynamicReportsDetail("{}", "category_sales", {});
    nav_->push(d);
    QTRY_COMPARE(d->tables().size(), 1u);
    d->findChild<QToolButton*>(QStringLiteral("dynamicDetailExcel"))->click();
    QTRY_COMPARE(openedFiles_.size(), 1);
    const Json sent = office_->requestsTo("/api/report/dynamic_report_excel").back().json();
    QCOMPARE(sent.size(), 1u);
    QCOMPARE(sent[0]["parent_title"].get<std::string>(), std::string("Kategori Detayı"));
  }

  // The reports menu's tile opens the page.
  void routerOpensSalesReports() {
    Page* p = wing::ReportsRoutes::current().salesReportsPage();
    QVERIFY(dynamic_cast<SalesReportsState*>(p));
    delete p;
    MenuModel sales;
    sales.menuID = 45;
    session().editUser()->userRole = {sales};
    auto* menu = new Reports();
    nav_->push(menu);
    menu->tile(0)->click();
    QTRY_VERIFY(dynamic_cast<SalesReportsState*>(nav_->top()));
  }
};

QTEST_MAIN(DynamicReportsTest)
#include "dynamic_reports_test.moc"
