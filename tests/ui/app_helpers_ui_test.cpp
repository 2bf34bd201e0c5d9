// Opening a downloaded report: spreadsheets and PDF documents are handed to
// their default application; any other type stays saved and is not opened.
#include <QCoroTask>
#include <QTemporaryDir>
#include <QtTest>

#include "FakeBackOffice.h"
#include "UiTestUtil.h"
#include "platform/TaskRunner.h"
#include "ui/AppHelpersUi.h"

namespace {
// Runs the download as a detached coroutine and reports through the pointers, so a test can poll
// `done` while the event loop turns. They must outlive the coroutine. `path` is written only on
// success and `error` only when a std::exception is caught; `done` follows in both cases. The URL
// is taken by value because the coroutine can outlive the caller's temporary string.
QCoro::Task<> download(std::string url, QString* path, QString* error, bool* done) {
  try {
    *path = co_await Utulity::downloadAndOpenExcel(std::move(url));
  } catch (const std::exception& e) {
    *error = QString::fromUtf8(e.what());
  }
  *done = true;
}
}  // namespace

class AppHelpersUiTest : public uitest::RunnerTest {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() { startRunner(); }
  void cleanupTestCase() { stopRunner(); }

  void onlySpreadsheetsAndPdfAreOpened_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("openerAnswers");
    QTest::addColumn<QByteArray>("body");
    // The literal holds zero bytes, so its length comes from sizeof less the terminator, 14 here;
    // a strlen-based QByteArray would stop at the first zero.
    static const char kZip[] = "PK\x03\x04\x14\x00\x06\x00 sheet";
    const QByteArray zip(kZip, sizeof kZip - 1);
    QTest::newRow("spreadsheet") << "/files/ciro.xlsx" << true << true << zip;
    QTest::newRow("pdf") << "/files/rapor.pdf" << true << true << QByteArray("%PDF-1.4 rapor");
    QTest::newRow("program") << "/files/setup.exe" << false << true << QByteArray("MZ");
    QTest::newRow("no opener for the type") << "/files/ciro.csv" << true << false << QByteArray("a;b");
    // A file named a spreadsheet that is none is not handed to the program
    // that would only fail on it; the failure says what was downloaded.
    QTest::newRow("spreadsheet that is none")
        << "/files/satis.xlsx" << false << true << QByteArray("24 bytes of no spreadsheet");
    QTest::newRow("old spreadsheet") << "/files/eski.xls" << true << true
                                     << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 x", 10);
  }
  void onlySpreadsheetsAndPdfAreOpened() {
    QFETCH(QString, path);
    QFETCH(bool, opened);
    QFETCH(bool, openerAnswers);
    QFETCH(QByteArray, body);
    QTemporaryDir docs;
    Utulity::setDocumentsFolder(docs.path());
    QStringList handed;
    // The stub records the path instead of starting a program. It holds references to this
    // function's locals, so it has to be replaced before they go out of scope.
    Utulity::setFileOpener([&](const QString& p) {
      handed << p;
      return openerAnswers;
    });
    FakeBackOffice office;
    QVERIFY(office.start());
    // The content type is the same for every row, so only the path and the body can make the
    // outcomes differ.
    office.route(
        "GET", path,
        [body](const FakeRequest&, const FakeSession*) {
          FakeReply r;
          r.body = body;
          r.contentType = "application/octet-stream";
          return r;
        },
        true);
    QString saved, error;
    bool done = false;
    download((office.url() + path).toStdString(), &saved, &error, &done);
    QTRY_VERIFY(done);
    const QString target = docs.filePath(path.section('/', -1));
    QVERIFY(QFile::exists(target));  // saved in every case
    if (opened) {
      QCOMPARE(handed, QStringList{target});
    } else {
      QVERIFY(handed.isEmpty());
    }
    // Being handed over is not yet success: the csv row reaches the opener, which answers false,
    // so an error is expected although the file was saved.
    const bool success = opened && openerAnswers;
    QCOMPARE(error.isEmpty(), success);
    if (success) QCOMPARE(saved, target);
    if (QTest::currentDataTag() == QByteArray("spreadsheet that is none"))
      QCOMPARE(error,
               QStringLiteral("Dosya indirildi ancak geçerli bir XLSX dosyası değil (26 bayt), açılmadı: ") +
                   target);
    Utulity::setFileOpener({});
    Utulity::setDocumentsFolder({});
  }
};

QTEST_MAIN(AppHelpersUiTest)
#include "app_helpers_ui_test.moc"
