// The report prints that pages start (till report, dynamic report, stock
// count) and the network printer finder, against recording fake printers on
// 127.0.0.1: what reaches the printer, and what the user is told when it
// fails.
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include "EscPosReader.h"
#include "FakePrinter.h"
#include "Pages/admin/PrinterScanner.h"
#include "Pages/widgets/ReportPrinting.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"

namespace {

using uitest::closeMessage;
using uitest::topDialog;

std::vector<std::string> lineTexts(const QByteArray& bytes) {
  const auto r = fakeprinter::readEscPos(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  std::vector<std::string> out;
  for (const auto& l : r.lines) out.push_back(l.text());
  return out;
}
std::vector<std::string> eventsOf(const QByteArray& bytes) {
  return fakeprinter::readEscPos(std::vector<std::uint8_t>(bytes.begin(), bytes.end())).events;
}

template <class T>
QCoro::Task<> store(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> out) {
  *out = co_await std::move(task);
}
template <class T>
std::shared_ptr<std::optional<T>> start(QCoro::Task<T> task) {
  auto out = std::make_shared<std::optional<T>>();
  store(std::move(task), out);
  return out;
}

std::vector<QByteArray> slipsOn(const fakeprinter::FakePrinter& p) {
  std::vector<QByteArray> out;
  for (const auto& c : p.connections())
    if (!c.data.isEmpty()) out.push_back(c.data);
  return out;
}

dynamic_report_cell cell(const char* text, int width) {
  dynamic_report_cell c;
  c.value_str = text;
  c.option.column_size = width;
  return c;
}

}  // namespace

class ReportPrintsTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  fakeprinter::FakePrinter printer_;

  void useNetworkPrinter(quint16 port, int columnSize = 2) {
    session().editUser()->billPrinter.printerConnectionTypeID = 2;
    session().editUser()->billPrinter.ipAddress = "127.0.0.1:" + std::to_string(port);
    session().editUser()->billPrinter.printerColumnSizeID = columnSize;
    session().editUser()->billPrinter.timeOut = 5;
  }

 private Q_SLOTS:
  void initTestCase() {
    startRunner();
    AppLocalizations::setAssetRoot(QString(KESTRUN_SOURCE_DIR) + "/app/assets");
    QVERIFY(AppLocalizations::instance().load("tr"));
  }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    printerManager.tcp().setSettleTime(std::chrono::milliseconds(20));
    session().setUser(AuthenticatedUser());
    session().editUser()->user.name = "Ayşe";
    session().editUser()->user.surname = "Kaya";
    QVERIFY(printer_.listen());
    useNetworkPrinter(printer_.port());
    showNavigator(800, 600);
  }
  void cleanup() {
    QTRY_COMPARE(printerManager.queued(), 0);
    printerManager.disconnect(escpos::ConnectionKind::network);
    printerManager.tcp().setSettleTime(std::chrono::milliseconds(1000));
    printer_.stop();
    nav_.reset();
    session().setUser(AuthenticatedUser());
  }

  // ---- till report of the case report page

  void tillReportPrintsOnTheUsersPrinter() {
    Reconciliations r;
    r.userName = "Ayşe";
    r.totalChecks = 4;
    auto result = start(reportprint::caseReport(nav_->top(), r, {"Kullanıcı: ayşe"}));
    QTRY_VERIFY(result->has_value());
    QCOMPARE(QString::fromStdString(**result), QStringLiteral("ok"));
    QVERIFY(!topDialog(nav_.get()));
    QTRY_VERIFY(!printer_.received().isEmpty());
    const auto lines = lineTexts(printer_.received());
    QCOMPARE(QString::fromStdString(lines.at(0)), QStringLiteral("KASA RAPORU"));
    QCOMPARE(QString::fromStdString(lines.at(2)), QStringLiteral("KULLANICI: AYSE"));
  }

  void failedTillReportIsShownAndAnswersFalse() {
    useNetworkPrinter(fakeprinter::closedPort());
    auto result = start(reportprint::caseReport(nav_->top(), Reconciliations{}, {}));
    QTRY_VERIFY(topDialog(nav_.get()));
    QCOMPARE(closeMessage(nav_.get()),
             QStringLiteral("Rapor yazdırılamadı: yazıcıya bağlanılamadı veya rapor hazırlanamadı"));
    QTRY_VERIFY(result->has_value());
    QCOMPARE(QString::fromStdString(**result), QStringLiteral("false"));
  }

  // ---- dynamic report

  void dynamicReportPrintsScaledRowsAndAnUnprintableOneSaysWhy() {
    dynamic_report table;
    table.title = "Satışlar";
    table.headers = {cell("Ürün", 8), cell("Tutar", 4)};
    dynamic_report_body row;
    row.values = {cell("Ayran", 8), cell("30.00", 4)};
    table.body = {row};
    auto ok = start(reportprint::dynamicReport(nav_->top(), {table}));
    QTRY_VERIFY(ok->has_value());
    QVERIFY(**ok);
    QTRY_VERIFY(!printer_.received().isEmpty());
    const auto lines = lineTexts(printer_.received());
    QVERIFY(std::find(lines.begin(), lines.end(), "SATISLAR") != lines.end());

    // The server's sizes that do not add up to 12 (the sales report's) are
    // fitted to the paper: the report prints.
    QByteArray before = printer_.received();
    table.body[0].values = {cell("Kola", 4), cell("45.00", 4)};  // adds up to 8
    auto scaled = start(reportprint::dynamicReport(nav_->top(), {table}));
    QTRY_VERIFY(scaled->has_value());
    QVERIFY(**scaled);
    QVERIFY(!topDialog(nav_.get()));
    QTRY_VERIFY(printer_.received().size() > before.size());
    const auto scaledLines = lineTexts(printer_.received().mid(before.size()));
    QVERIFY(std::find_if(scaledLines.begin(), scaledLines.end(), [](const std::string& l) {
              return l.rfind("Kola", 0) == 0 && l.find("45.00") != std::string::npos;
            }) != scaledLines.end());

    // A row of 13 cells fits no paper: nothing is sent and the user reads why.
    before = printer_.received();
    table.body[0].values.clear();
    for (int i = 0; i < 13; ++i) table.body[0].values.push_back(cell("x", 1));
    auto broken = start(reportprint::dynamicReport(nav_->top(), {table}));
    QTRY_VERIFY(topDialog(nav_.get()));
    QCOMPARE(closeMessage(nav_.get()),
             QStringLiteral("Rapor yazdırılamadı: bir satırda 13 sütun var, kağıda en fazla 12 sütun sığar"));
    QTRY_VERIFY(broken->has_value());
    QVERIFY(!**broken);
    QCOMPARE(printer_.received(), before);
  }

  void dynamicReportThatCannotBeSentIsShown() {
    useNetworkPrinter(fakeprinter::closedPort());
    auto r = start(reportprint::dynamicReport(nav_->top(), {}));
    QTRY_VERIFY(topDialog(nav_.get()));
    QVERIFY(
        closeMessage(nav_.get()).startsWith(QStringLiteral("Rapor yazdırılamadı: yazıcıya bağlanılamadı")));
    QTRY_VERIFY(r->has_value());
    QVERIFY(!**r);
  }

  // ---- stock count

  void stockCountPrintsGroupedAndAFailureIsShown() {
    InventoryCountReport a;
    a.categoryName = "A";
    a.name = "Un";
    a.quantity = 2;
    a.update_quantity = 1.5;
    InventoryCountReport b = a;
    b.categoryName = "B";
    b.name = "Tuz";
    InventoryCountReport a2 = a;
    a2.name = "Şeker";
    auto ok = start(reportprint::inventoryCount(nav_->top(), {a, b, a2}, "Ana Depo"));
    QTRY_VERIFY(ok->has_value());
    QVERIFY(**ok);
    QTRY_VERIFY(!printer_.received().isEmpty());
    const auto lines = lineTexts(printer_.received());
    const auto at = [&](const char* t) { return std::find(lines.begin(), lines.end(), t) - lines.begin(); };
    QVERIFY(at("#A") < at("#B"));
    QCOMPARE(at("#B") - at("#A"), 4);  // A's two rows and an empty line first
    QVERIFY(at("Ana Depo") < at("#A"));

    useNetworkPrinter(fakeprinter::closedPort());
    auto failed = start(reportprint::inventoryCount(nav_->top(), {a}, "Ana Depo"));
    QTRY_VERIFY(topDialog(nav_.get()));
    QVERIFY(
        closeMessage(nav_.get()).startsWith(QStringLiteral("Rapor yazdırılamadı: yazıcıya bağlanılamadı")));
    QTRY_VERIFY(failed->has_value());
    QVERIFY(!**failed);
  }

  // ---- network printer finder

  void finderOnLoopbackFindsThePrinterOnTheFirstPortAndSendsTheTestSlip() {
    QCOMPARE(PrinterScanner::portList().front().port, 9100);
    QCOMPARE(PrinterScanner::portList().back().port, 9111);
    // The finder's ports start where the system gave the printer its port.
    fakeprinter::FakePrinter onPort;
    QVERIFY(onPort.listen(0));
    const int port = onPort.port();
    PrinterScanner::setFirstPort(port);
    struct Restore {
      ~Restore() { PrinterScanner::setFirstPort(PrinterScanner::kFirstPort); }
    } restore;
    const QString where = QStringLiteral("127.0.0.1:%1").arg(port);
    auto* page = new PrinterScanner();
    nav_->push(page);
    QVERIFY(uitest::settleRunner());
    auto* field = page->findChild<QLineEdit*>(QStringLiteral("printerScannerAddress"));
    field->setText(QStringLiteral("127.0.0.1"));
    QCOMPARE(page->address(), QStringLiteral("127.0.0.1"));
    page->findChild<QToolButton*>(QStringLiteral("printerScannerSearch"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!page->scanning() && page->probes() == 255, 60000);
    QCOMPARE(page->found(), QStringList{where});
    QCOMPARE(page->status(), QString());
    // The probe's own connection carries nothing; the test slip follows it.
    QTRY_COMPARE(slipsOn(onPort).size(), std::size_t(1));
    QTRY_VERIFY(std::all_of(onPort.connections().begin(), onPort.connections().end(),
                            [](const auto& c) { return c.closed; }));
    QCOMPARE(onPort.connections().size(), std::size_t(2));
    const QByteArray slip = slipsOn(onPort)[0];
    QCOMPARE(QString::fromStdString(lineTexts(slip).at(0)), QStringLiteral("IP Adres:") + where);
    const auto events = eventsOf(slip);
    QCOMPARE(QString::fromStdString(events.at(events.size() - 2)), QStringLiteral("beep 2 9"));
    QCOMPARE(QString::fromStdString(events.back()), QStringLiteral("cut full"));

    // A tap on the listed printer prints the test slip again.
    auto rows = uitest::visibleChildren<QToolButton>(page, QStringLiteral("printerScannerRow"));
    QCOMPARE(rows.size(), 1);
    rows[0]->click();
    QTRY_COMPARE(slipsOn(onPort).size(), std::size_t(2));
    QCOMPARE(slipsOn(onPort)[1], slip);
    QVERIFY(!topDialog(nav_.get()));
  }

  void finderWithTheFirstPortAboveTheLastProbesNothing() {
    auto* page = new PrinterScanner();
    nav_->push(page);
    QVERIFY(uitest::settleRunner());
    QCOMPARE(page->findChild<QComboBox*>(QStringLiteral("printerScannerFirstPort"))->count(), 12);
    page->findChild<QLineEdit*>(QStringLiteral("printerScannerAddress"))
        ->setText(QStringLiteral("127.0.0.1"));
    page->findChild<QComboBox*>(QStringLiteral("printerScannerFirstPort"))->setCurrentIndex(5);  // 9105
    page->findChild<QComboBox*>(QStringLiteral("printerScannerLastPort"))->setCurrentIndex(0);   // 9100
    page->findChild<QToolButton*>(QStringLiteral("printerScannerSearch"))->click();
    QVERIFY(uitest::settleRunner());
    QVERIFY(!page->scanning());
    QCOMPARE(page->probes(), 0);
    QCOMPARE(page->status(), QString());
    QVERIFY(page->found().isEmpty());
  }

  void finderScansOnlyDottedAddressesAndTellsAFailedTestSlip() {
    auto* page = new PrinterScanner();
    nav_->push(page);
    QVERIFY(uitest::settleRunner());
    auto* field = page->findChild<QLineEdit*>(QStringLiteral("printerScannerAddress"));
    // The finder is given the network to scan first, whatever address this
    // machine has (none at all on a fresh one): each text below then
    // replaces it.
    field->setText(QStringLiteral("127.0.0.1"));
    QCOMPARE(page->address(), QStringLiteral("127.0.0.1"));
    for (const char* text : {"", "fe80::1", "printer.example", "127.0.0", "127.0.0.300"}) {
      field->setText(QString::fromLatin1(text));
      page->findChild<QToolButton*>(QStringLiteral("printerScannerSearch"))->click();
      QVERIFY(uitest::settleRunner());
      QCOMPARE(page->probes(), 0);
    }
    auto sent =
        start(page->printTest(QStringLiteral("127.0.0.1:") + QString::number(fakeprinter::closedPort())));
    QTRY_VERIFY(topDialog(nav_.get()));
    QCOMPARE(closeMessage(nav_.get()), QStringLiteral("Test yazıcısı çıktısı alınamadı"));
    QTRY_VERIFY(sent->has_value());
    QVERIFY(!**sent);
  }

  void probeAnswersOpenOnlyForAListeningPort() {
    auto open = start(PrinterScanner::checkPortOpen(QStringLiteral("127.0.0.1"), printer_.port()));
    auto closed =
        start(PrinterScanner::checkPortOpen(QStringLiteral("127.0.0.1"), fakeprinter::closedPort()));
    QTRY_VERIFY(open->has_value() && closed->has_value());
    QVERIFY(**open);
    QVERIFY(!**closed);
    fakeprinter::BlackholePort hole;
    QVERIFY(hole.ok());
    auto silent = start(PrinterScanner::checkPortOpen(QStringLiteral("127.0.0.1"), hole.port()));
    QTRY_VERIFY(silent->has_value());
    QVERIFY(!**silent);
  }
};

QTEST_MAIN(ReportPrintsTest)
#include "report_prints_test.moc"
