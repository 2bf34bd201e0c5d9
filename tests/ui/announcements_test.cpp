// The announcement list and reader against the fake back office.
#include "Pages/messages/Announcements.h"

#include <QCoroTask>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "FakeBackOffice.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "platform/TaskRunner.h"
#include "routes_home.h"

namespace {

using uitest::awaitInto;

using uitest::labelText;

}  // namespace

class AnnouncementsTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  HomeRoutes* home_ = nullptr;

  std::size_t marks() const { return office_->requestsTo("/api/announcement/set_read").size(); }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(startTurkishScreens()); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    QVERIFY(office_->start());
    home_ = &addHomeRoutes(*office_);
    pointAtOffice();
    showNavigator(800, 600);
  }
  void cleanup() {
    nav_.reset();
    disconnectOffice();
  }

  // The list asks with the back office's own path (two question marks), shows
  // read and unread entries alike, and only the mail button opens the reader;
  // after the reader closes the list is asked again and follows the read mark.
  void listShowsEveryEntryAndReloadsAfterReader() {
    const int first = home_->addAnnouncement("Yeni menü", "Kış menüsü yarın başlıyor.");
    const int second = home_->addAnnouncement("<b>Tatil</b>", "Pazartesi kapalıyız.");
    home_->find(second)->isRead = true;

    auto* list = new AnnouncementsPage({});
    nav_->push(list);
    QTRY_COMPARE(list->list().size(), 2u);
    auto requests = office_->requestsTo("/api/announcement/all");
    QCOMPARE(requests.size(), 1u);
    QCOMPARE(requests[0].method, QByteArray("GET"));
    // One question mark: the back office sees the filter "isNotRead=0".
    QCOMPARE(requests[0].query.queryItemValue("isNotRead"), QStringLiteral("0"));
    QVERIFY(!requests[0].query.hasQueryItem("?isNotRead"));

    QList<QToolButton*> buttons = list->openButtons();
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons[0]->property("isRead").toBool(), false);
    QCOMPARE(buttons[1]->property("isRead").toBool(), true);
    const QList<QLabel*> titles = list->findChildren<QLabel*>(QStringLiteral("announcementEntryTitle"));
    QStringList titleTexts;
    for (QLabel* t : titles) titleTexts << t->text();
    QVERIFY(titleTexts.contains(QStringLiteral("<b>Tatil</b>")));  // shown as plain text
    for (QLabel* t : titles) QCOMPARE(t->textFormat(), Qt::PlainText);
    QVERIFY(labelText(list, "announcementEntryDate").startsWith(QStringLiteral("17.12.2026 09:30")));

    // A tap anywhere on an entry's row (here its title) opens it, as its
    // envelope does.
    QLabel* firstTitle = nullptr;
    for (QLabel* t : titles)
      if (t->text() == QStringLiteral("Yeni menü")) firstTitle = t;
    QVERIFY(firstTitle);
    QTest::mouseClick(firstTitle, Qt::LeftButton);
    QTRY_VERIFY(dynamic_cast<AnnouncementPage*>(nav_->top()) != nullptr);
    QCOMPARE(static_cast<AnnouncementPage*>(nav_->top())->id(), first);
    static_cast<AnnouncementPage*>(nav_->top())->okButton()->click();
    QTRY_COMPARE(nav_->top(), list);
    QTRY_COMPARE(office_->requestsTo("/api/announcement/all").size(), 2u);
    QTRY_VERIFY(list->openButtons().size() == 2);
    buttons = list->openButtons();

    buttons[0]->click();
    QTRY_VERIFY(dynamic_cast<AnnouncementPage*>(nav_->top()) != nullptr);
    auto* reader = static_cast<AnnouncementPage*>(nav_->top());
    QCOMPARE(reader->id(), first);
    QTRY_COMPARE(labelText(reader, "announcementContent"), QStringLiteral("Kış menüsü yarın başlıyor."));
    QCOMPARE(office_->requestsTo("/api/announcement/get")[0].query.queryItemValue("id"),
             QString::number(first));

    reader->okButton()->click();
    QTRY_COMPARE(nav_->top(), list);
    QTRY_COMPARE(office_->requestsTo("/api/announcement/all").size(), 3u);
    QTRY_COMPARE(list->openButtons().value(0) ? list->openButtons()[0]->property("isRead").toBool() : false,
                 true);
  }

  // A failed list answer leaves the list as it was and says why.
  void failedListLoadKeepsTheList() {
    Announcement kept;
    kept.id = 7;
    kept.title = "Eski";
    office_->script("/api/announcement/all", FakeBackOffice::invalid("sunucu hatası", 200), 1);
    auto* list = new AnnouncementsPage({kept});
    nav_->push(list);
    QVERIFY(office_->waitForRequest("/api/announcement/all"));
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(uitest::closeMessage(nav_.get()), QStringLiteral("sunucu hatası"));
    QCOMPARE(list->list().size(), 1u);
    QCOMPARE(list->list()[0].id, 7);
    QCOMPARE(list->openButtons().size(), 1);
    QVERIFY(!list->findChild<QLabel*>(QStringLiteral("announcementsEmpty")));
  }

  // No announcement at all: the page says so instead of staying blank; while
  // the first answer is out, and after a failed first load, it does not.
  void emptyListSaysSo() {
    office_->script("/api/announcement/all", FakeBackOffice::invalid("sunucu hatası", 200), 1);
    auto* list = new AnnouncementsPage({});
    nav_->push(list);
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QVERIFY(!list->findChild<QLabel*>(QStringLiteral("announcementsEmpty")));
    QCOMPARE(uitest::closeMessage(nav_.get()), QStringLiteral("sunucu hatası"));

    auto* second = new AnnouncementsPage({});
    nav_->push(second);
    QTRY_COMPARE(office_->requestsTo("/api/announcement/all").size(), 2u);
    QTRY_COMPARE(labelText(second, "announcementsEmpty"), QStringLiteral("Duyuru yok"));
    QVERIFY(!uitest::topDialog(nav_.get()));
    QCOMPARE(second->openButtons().size(), 0);
  }

  // The back arrow closes at once with no value and no read mark; "tamam"
  // and the system back each send exactly one mark (double taps included)
  // and close with false once it is accepted.
  void readerClosingPaths_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("expectedMarks");
    QTest::addColumn<bool>("hasValue");
    QTest::newRow("back arrow") << "arrow" << 0 << false;
    QTest::newRow("tamam, tapped twice") << "ok" << 1 << true;
    QTest::newRow("system back, twice") << "escape" << 1 << true;
  }
  void readerClosingPaths() {
    QFETCH(QString, how);
    QFETCH(int, expectedMarks);
    QFETCH(bool, hasValue);
    const int id = home_->addAnnouncement("Duyuru", "Metin");
    // A slow mark, so that the second tap arrives while the first is under way.
    FakeReply slow = FakeBackOffice::ok(true);
    slow.delay = std::chrono::milliseconds(150);
    office_->script("/api/announcement/set_read", slow, 1);

    auto* reader = new AnnouncementPage(id, Announcement());
    std::optional<QVariant> answer;
    bool done = false;
    awaitInto(nav_->push(reader), &answer, &done);
    QTRY_COMPARE(labelText(reader, "announcementTitle"), QStringLiteral("Duyuru"));

    if (how == "arrow") {
      reader->findChild<QToolButton*>(QStringLiteral("announcementBack"))->click();
    } else if (how == "ok") {
      reader->okButton()->click();
      reader->okButton()->click();
    } else {
      QTest::keyClick(reader, Qt::Key_Escape);
      QTest::keyClick(reader, Qt::Key_Escape);
    }
    QTRY_VERIFY(done);
    QTest::qWait(200);  // a second mark would have arrived by now
    QCOMPARE(static_cast<int>(marks()), expectedMarks);
    QCOMPARE(answer.has_value(), hasValue);
    if (hasValue) {
      QCOMPARE(answer->toBool(), false);
      QCOMPARE(office_->requestsTo("/api/announcement/set_read")[0].query.queryItemValue("id"),
               QString::number(id));
    }
  }

  // A refused read mark is shown and the reader stays open: "tamam" does not
  // pretend the announcement was marked.
  void refusedMarkKeepsReaderOpen() {
    const int id = home_->addAnnouncement("Duyuru", "Metin");
    office_->script("/api/announcement/set_read", FakeBackOffice::invalid("Duyuru kilitli", 200), 1);
    // The closed reader is deleted by the navigator: watch it through a guard.
    auto* reader = new AnnouncementPage(id, Announcement());
    QPointer<AnnouncementPage> alive(reader);
    nav_->push(reader);
    QTRY_COMPARE(labelText(reader, "announcementTitle"), QStringLiteral("Duyuru"));
    reader->okButton()->click();
    QTRY_VERIFY(nav_->top() != reader);  // the message dialog
    QTRY_VERIFY(labelText(nav_->top(), "dialogText").contains(QStringLiteral("Duyuru kilitli")));
    nav_->top()->findChild<QPushButton*>(QStringLiteral("dialogOk"))->click();
    QTRY_COMPARE(nav_->top(), reader);
    QVERIFY(reader->mounted());
    QTRY_VERIFY(reader->okButton()->isEnabled());
    QCOMPARE(home_->find(id)->isRead, false);

    // The next tap marks it and closes.
    reader->okButton()->click();
    QTRY_VERIFY(alive.isNull());  // closed, and deleted by the navigator
    QCOMPARE(home_->find(id)->isRead, true);
  }

  // An unknown id leaves the reader empty without a message.
  void unknownIdLeavesReaderEmpty() {
    auto* reader = new AnnouncementPage(999, Announcement());
    nav_->push(reader);
    QVERIFY(office_->waitForRequest("/api/announcement/get"));
    QTest::qWait(50);
    QCOMPARE(nav_->top(), reader);
    QCOMPARE(labelText(reader, "announcementContent"), QString());
  }
};

QTEST_MAIN(AnnouncementsTest)
#include "announcements_test.moc"
