// The message inbox, the support conversation and the contact page against
// the fake back office and its hub: read marks and counts, deletes, the
// ticket request's body, hub answers while (and only while) the page is shown,
// and the contact page's clipboard texts and links.
#include <QClipboard>
#include <QCoroTask>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <map>

#include "ChannelHost.h"
#include "FakeBackOffice.h"
#include "Pages/messages/Notifications.h"
#include "Pages/messages/TicketPage.h"
#include "Pages/shell/Contact.h"
#include "Pages/shell/Home.h"
#include "RecordingRoutes.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "platform/channels/ChannelRegistry.h"
#include "platform/channels/Channels.h"
#include "routes_messages.h"

namespace {

ContactData contactFrom(std::map<std::string, std::string> settings) {
  return ContactData::fromSettings([&](const char* name) {
    const auto it = settings.find(name);
    return it == settings.end() ? std::string() : it->second;
  });
}

// The paths of the inbox's requests, in the order they arrived.
QStringList messagePaths(const FakeBackOffice& office) {
  QStringList out;
  for (const FakeRequest& r : office.requests())
    if (r.path.startsWith(QLatin1String("/api/message/"), Qt::CaseInsensitive)) out << r.path;
  return out;
}

// The keys of a JSON object in the order they were written.
QStringList keysOf(const QByteArray& body) {
  QStringList out;
  const rec::Json j = rec::Json::parse(body.toStdString(), nullptr, false);
  for (auto it = j.begin(); it != j.end(); ++it) out << QString::fromStdString(it.key());
  return out;
}

}  // namespace

class MessagesTest : public uitest::ScreenTest {
  Q_OBJECT
  MessageRoutes* msgs_ = nullptr;
  std::unique_ptr<ChannelHost> channels_;

  template <class P>
  P* push(P* page) {
    nav_->push(page);
    return page;
  }
  Page* messageDialog() {
    Page* top = nav_->top();
    return top && top->objectName() == QLatin1String("messageDialog") ? top : nullptr;
  }
  QString dialogText() {
    auto message = [&] {
      Page* d = uitest::topDialog(nav_.get());
      return d && d->findChild<QPushButton*>(QStringLiteral("dialogOk"));
    };
    if (!QTest::qWaitFor(message, uitest::kWaitMs)) return QStringLiteral("<no message>");
    return uitest::plainOf(uitest::closeMessage(nav_.get()));
  }
  static QString emptyText(QWidget* page) {
    auto* l = page->findChild<QLabel*>(QStringLiteral("notificationsEmpty"));
    return l && l->isVisibleTo(page) ? l->text() : QString();
  }
  // The inbox's error line once it is shown: a label added to a shown page
  // appears on the event loop's next turn, not when the answer is read.
  static QLabel* shownError(QWidget* page) {
    auto* l = page->findChild<QLabel*>(QStringLiteral("notificationsError"));
    return l && l->isVisibleTo(page) ? l : nullptr;
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(startTurkishScreens()); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    msgs_ = &addMessageRoutes(*office_);
    QVERIFY(connectOffice());
    channels_ = std::make_unique<ChannelHost>();
    ChannelRegistry::setCurrent(channels_->registry);
    session().setUser(AuthenticatedUser());
    session().editUser()->user.id = 1;
    session().editUser()->user.companyID = 4711;
    showNavigator(1000, 700);
  }
  void cleanup() {
    nav_.reset();
    dropAppHub();
    ChannelRegistry::setCurrent(nullptr);
    channels_.reset();
    disconnectOffice();
    session().setUser(AuthenticatedUser());
  }

  // ---- the inbox --------------------------------------------------------------

  // An unread message: the read mark, then the count, then the dialog; the
  // count becomes the user's, and "kapat" reloads the list, whose envelope is
  // then the read one.
  void openingAMessageReadsCountsThenShows() {
    const int first = msgs_->addMessage("Toplantı", "Yarın 10:00'da toplantı var.", "Yönetici");
    msgs_->addMessage("Menü", "Kahvaltı menüsü değişti.", "Merkez");
    session().editUser()->user.unReadMessageCount = 2;
    auto* page = push(new Notifications());
    QTRY_COMPARE(page->openButtons().size(), 2);
    QCOMPARE(page->openButtons()[0]->property("isRead").toBool(), false);
    QCOMPARE(messagePaths(*office_), QStringList{"/api/message/GetAll"});
    QVERIFY(office_->requestsTo("/api/message/GetAll")[0].body.isEmpty());

    page->openButtons()[0]->click();
    QTRY_VERIFY(messageDialog());
    QCOMPARE(messagePaths(*office_),
             (QStringList{"/api/message/GetAll", "/api/message/read", "/api/message/count"}));
    QCOMPARE(office_->requestsTo("/api/message/read")[0].json(), (rec::Json{{"id", first}}));
    QCOMPARE(session().user().user.unReadMessageCount, 1);
    QCOMPARE(uitest::labelText(messageDialog(), QStringLiteral("messageDialogTitle")),
             QStringLiteral("Toplantı"));
    QCOMPARE(uitest::labelText(messageDialog(), QStringLiteral("messageDialogBody")),
             QStringLiteral("Yarın 10:00'da toplantı var."));

    messageDialog()->findChild<QPushButton*>(QStringLiteral("messageClose"))->click();
    QTRY_COMPARE(office_->requestsTo("/api/message/GetAll").size(), 2u);
    QTRY_COMPARE(page->openButtons().size(), 2);
    QTRY_COMPARE(page->openButtons()[0]->property("isRead").toBool(), true);
    QVERIFY(office_->requestsTo("/api/message/delete").empty());
  }

  // The row itself opens its message, not only its envelope; a second tap
  // while it opens opens no second one.
  void tappingTheRowOpensItsMessage() {
    msgs_->addMessage("Toplantı", "Yarın 10:00'da toplantı var.", "Yönetici");
    auto* page = push(new Notifications());
    QTRY_COMPARE(page->openButtons().size(), 1);
    const QList<QWidget*> rows = uitest::visibleChildren<QWidget>(page, QStringLiteral("messageRow"));
    QCOMPARE(rows.size(), 1);
    auto* subject = rows[0]->findChild<QLabel*>(QStringLiteral("messageSubject"));
    QVERIFY(subject);
    QTest::mouseClick(subject, Qt::LeftButton);
    QTest::mouseClick(rows[0]->findChild<QLabel*>(QStringLiteral("messageSender")), Qt::LeftButton);
    QTRY_VERIFY(messageDialog());
    QCOMPARE(uitest::labelText(messageDialog(), QStringLiteral("messageDialogTitle")),
             QStringLiteral("Toplantı"));
    QCOMPARE(office_->requestsTo("/api/message/read").size(), 1u);
    messageDialog()->findChild<QPushButton*>(QStringLiteral("messageClose"))->click();
    QTRY_COMPARE(office_->requestsTo("/api/message/GetAll").size(), 2u);
    QTRY_COMPARE(page->openButtons().size(), 1);
    QVERIFY(!messageDialog());
  }

  // A tap outside the dialog closes it without reloading the list.
  void tapOutsideDoesNotReload() {
    msgs_->addMessage("Toplantı", "Yarın.", "Yönetici");
    auto* page = push(new Notifications());
    QTRY_COMPARE(page->openButtons().size(), 1);
    page->openButtons()[0]->click();
    QTRY_VERIFY(messageDialog());
    messageDialog()->barrierTapped();
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(page));
    QVERIFY(uitest::settleRunner());
    QCOMPARE(office_->requestsTo("/api/message/GetAll").size(), 1u);
    // The row's envelope changes only with a reload.
    QCOMPARE(page->openButtons()[0]->property("isRead").toBool(), false);
  }

  // "sil" deletes that message, then the list comes again without it.
  void deleteFromTheDialog() {
    msgs_->addMessage("Bir", "1", "A");
    const int second = msgs_->addMessage("İki", "2", "B");
    auto* page = push(new Notifications());
    QTRY_COMPARE(page->openButtons().size(), 2);
    page->openButtons()[1]->click();
    QTRY_VERIFY(messageDialog());
    messageDialog()->findChild<QPushButton*>(QStringLiteral("messageDelete"))->click();
    QTRY_COMPARE(office_->requestsTo("/api/message/GetAll").size(), 2u);
    QCOMPARE(office_->requestsTo("/api/message/delete").size(), 1u);
    QCOMPARE(office_->requestsTo("/api/message/delete")[0].json(), (rec::Json{{"id", second}}));
    QCOMPARE(messagePaths(*office_).mid(3), (QStringList{"/api/message/delete", "/api/message/GetAll"}));
    QTRY_COMPARE(page->shown().size(), 1u);
    QCOMPARE(page->shown()[0].subject, std::string("Bir"));
    QCOMPARE(nav_->top(), static_cast<Page*>(page));
  }

  // A refused delete says why: the dialog stays open with its delete button
  // usable and the message stays in the list; a refused delete-all says why
  // and the list that comes again still shows the messages.
  void refusedDeletesSayWhy() {
    const int first = msgs_->addMessage("Bir", "1", "A");
    msgs_->addMessage("İki", "2", "B");
    auto* page = push(new Notifications());
    QTRY_COMPARE(page->openButtons().size(), 2);
    page->openButtons()[0]->click();
    QTRY_VERIFY(messageDialog());
    Page* dialog = messageDialog();
    office_->script("/api/message/delete", FakeBackOffice::invalid(QStringLiteral("Silinemedi"), 200), 1);
    dialog->findChild<QPushButton*>(QStringLiteral("messageDelete"))->click();
    QCOMPARE(dialogText(), QStringLiteral("Silinemedi"));
    QTRY_COMPARE(messageDialog(), dialog);
    QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("messageDelete"))->isEnabled());
    QCOMPARE(office_->requestsTo("/api/message/delete").size(), 1u);
    QCOMPARE(office_->requestsTo("/api/message/GetAll").size(), 1u);  // no reload as if deleted
    // The next try is accepted: the dialog closes and the list comes without it.
    dialog->findChild<QPushButton*>(QStringLiteral("messageDelete"))->click();
    QTRY_COMPARE(office_->requestsTo("/api/message/GetAll").size(), 2u);
    QCOMPARE(office_->requestsTo("/api/message/delete").back().json(), (rec::Json{{"id", first}}));
    QTRY_COMPARE(page->shown().size(), 1u);

    office_->script("/api/message/deleteall",
                    FakeBackOffice::invalid(QStringLiteral("Toplu silme kapalı"), 200), 1);
    page->findChild<QAbstractButton*>(QStringLiteral("notificationsDeleteAll"))->click();
    auto yes = [&]() -> QPushButton* {
      Page* d = uitest::topDialog(nav_.get());
      return d ? d->findChild<QPushButton*>(QStringLiteral("dialogYes")) : nullptr;
    };
    QTRY_VERIFY(yes());
    yes()->click();
    QCOMPARE(dialogText(), QStringLiteral("Toplu silme kapalı"));
    QTRY_COMPARE(office_->requestsTo("/api/message/GetAll").size(), 3u);
    QTRY_COMPARE(page->shown().size(), 1u);
    QCOMPARE(page->openButtons().size(), 1);
    QCOMPARE(emptyText(page), QString());
  }

  // "tumunu_sil" first asks, naming how many messages go; "hayir" sends
  // nothing; "evet" sends id 0 and then shows "mesaj_yok".
  void deleteAllAsksThenSendsZero() {
    msgs_->addMessage("Bir", "1", "A");
    msgs_->addMessage("İki", "2", "B");
    auto* page = push(new Notifications());
    QTRY_COMPARE(page->openButtons().size(), 2);
    auto* deleteAll = page->findChild<QAbstractButton*>(QStringLiteral("notificationsDeleteAll"));
    auto question = [&]() -> QPushButton* {
      Page* d = uitest::topDialog(nav_.get());
      if (!d || !d->findChild<QPushButton*>(QStringLiteral("dialogYes"))) return nullptr;
      return d->findChild<QPushButton*>(QStringLiteral("dialogNo"));
    };
    auto questionText = [&] {
      return uitest::topDialog(nav_.get())->findChild<QLabel*>(QStringLiteral("dialogText"))->text();
    };
    deleteAll->click();
    QTRY_VERIFY(question());
    QCOMPARE(questionText(), QStringLiteral("2 mesajın tümü silinecek. Onaylıyor musunuz?"));
    question()->click();
    QTRY_VERIFY(!uitest::topDialog(nav_.get()));
    QCOMPARE(office_->requestsTo("/api/message/deleteall").size(), 0u);
    QCOMPARE(page->openButtons().size(), 2);

    deleteAll->click();
    QTRY_VERIFY(question());
    uitest::topDialog(nav_.get())->findChild<QPushButton*>(QStringLiteral("dialogYes"))->click();
    QTRY_COMPARE(office_->requestsTo("/api/message/GetAll").size(), 2u);
    QCOMPARE(office_->requestsTo("/api/message/deleteall").size(), 1u);
    QCOMPARE(office_->requestsTo("/api/message/deleteall")[0].json(), (rec::Json{{"id", 0}}));
    QVERIFY(!uitest::topDialog(nav_.get()));
    QTRY_COMPARE(emptyText(page), QStringLiteral("Mesaj Yok"));
    QCOMPARE(page->openButtons().size(), 0);

    // With no message shown nothing can be deleted: no request.
    deleteAll->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(uitest::closeMessage(nav_.get()), QStringLiteral("Mesaj Yok"));
    QCOMPARE(office_->requestsTo("/api/message/deleteall").size(), 1u);
  }

  // A reload keeps the rows of the messages that show the same (the same
  // widgets) and draws a changed one anew; a kept row opens its message as
  // the latest list has it, not as it was when the row was drawn.
  void aReloadKeepsTheRowsThatShowTheSame() {
    msgs_->addMessage("Toplantı", "Yarın 10:00'da toplantı var.", "Yönetici");
    msgs_->addMessage("Menü", "Kahvaltı menüsü değişti.", "Merkez");
    auto* page = push(new Notifications());
    QTRY_COMPARE(page->openButtons().size(), 2);
    const QPointer<QToolButton> first = page->openButtons()[0];
    const QPointer<QToolButton> second = page->openButtons()[1];
    // The second one was read at another station; the first one's body (no
    // row shows it) was changed.
    msgs_->messages[1]["isRead"] = true;
    msgs_->messages[0]["body"] = "Toplantı 11:00'e alındı.";
    app::runReported(page->GetReport(), "test");
    QTRY_VERIFY(!second);  // its row went
    QCOMPARE(page->openButtons().size(), 2);
    QVERIFY(page->openButtons()[1]->property("isRead").toBool());
    QVERIFY(first);
    QCOMPARE(page->openButtons()[0], first.data());
    QCOMPARE(page->openButtons()[0]->property("isRead").toBool(), false);

    first->click();
    QTRY_VERIFY(messageDialog());
    QCOMPARE(uitest::labelText(messageDialog(), QStringLiteral("messageDialogBody")),
             QStringLiteral("Toplantı 11:00'e alındı."));
  }

  // "mesaj_yok" for an empty list only.
  void emptyListShowsNoMessages() {
    msgs_->messages = rec::Json::array();
    auto* page = push(new Notifications());
    QTRY_COMPARE(office_->requestsTo("/api/message/GetAll").size(), 1u);
    QTRY_COMPARE(emptyText(page), QStringLiteral("Mesaj Yok"));
    QVERIFY(page->loadError().isEmpty());
    QVERIFY(!page->findChild<QLabel*>(QStringLiteral("notificationsError")));
    QVERIFY(!uitest::topDialog(nav_.get()));
  }

  // A failed or unreadable inbox shows why, never "mesaj_yok"; after a good
  // load a failure keeps the messages shown under its message, and the next
  // good load takes the message away.
  void failedListShowsItsError() {
    msgs_->addMessage("Bir", "1", "A");
    office_->script(QStringLiteral("/api/message/GetAll"), FakeBackOffice::invalid("Sunucu hatası", 500));
    auto* page = push(new Notifications());
    QTRY_VERIFY(page->loadError().contains(QStringLiteral("Sunucu hatası")));
    QTRY_VERIFY(shownError(page));
    QCOMPARE(shownError(page)->text(), page->loadError());
    QCOMPARE(emptyText(page), QString());
    QVERIFY(!uitest::topDialog(nav_.get()));

    app::runReported(page->GetReport(), "test");
    QTRY_COMPARE(page->openButtons().size(), 1);
    QVERIFY(page->loadError().isEmpty());
    QTRY_VERIFY(!page->findChild<QLabel*>(QStringLiteral("notificationsError")));

    office_->script(QStringLiteral("/api/message/GetAll"),
                    FakeReply{200, FakeBackOffice::envelope("yok", {}, 0, 200)});
    app::runReported(page->GetReport(), "test");
    QTRY_COMPARE(page->loadError(), AppLocalizations::of(QStringLiteral("liste_okunamadi")));
    QTRY_VERIFY(shownError(page));
    QCOMPARE(shownError(page)->text(), page->loadError());
    QCOMPARE(page->openButtons().size(), 1);
    QCOMPARE(page->shown().size(), 1u);
    QCOMPARE(emptyText(page), QString());
  }

  // An unreadable count still opens the message (its read mark was sent);
  // the user's count stays as it was.
  void unreadableCountStillOpens() {
    msgs_->addMessage("Toplantı", "Yarın.", "Yönetici");
    session().editUser()->user.unReadMessageCount = 5;
    office_->script(QStringLiteral("/api/message/count"),
                    FakeReply{200, FakeBackOffice::envelope("iki", {}, 0, 200)});
    auto* page = push(new Notifications());
    QTRY_COMPARE(page->openButtons().size(), 1);
    page->openButtons()[0]->click();
    QTRY_VERIFY(messageDialog());
    QCOMPARE(office_->requestsTo("/api/message/read").size(), 1u);
    QCOMPARE(session().user().user.unReadMessageCount, 5);
  }

  // ---- support tickets ---------------------------------------------------------

  // The newest entry (the answer's first) at the bottom; support's on the
  // left in white, the user's on the right in the theme colour.
  void conversationFromTheBottomUp() {
    msgs_->addTicket("Yazıcı çalışmıyor", 5, "2026-12-16T11:02:00");
    msgs_->addTicket("Kapağı açıp temizleyiniz", 0, "2026-12-16T11:20:00");  // newest: first in the answer
    auto* page = push(new TicketPage({}));
    QTRY_COMPARE(page->list().size(), 2u);
    const QList<QWidget*> bubbles = page->bubbles();
    QCOMPARE(bubbles.size(), 2);
    QCOMPARE(bubbles[0]->findChild<QLabel*>(QStringLiteral("ticketContent"))->text(),
             QStringLiteral("Kapağı açıp temizleyiniz"));
    QCOMPARE(bubbles[0]->findChild<QLabel*>(QStringLiteral("ticketDate"))->text(),
             QStringLiteral("16.12.2026 11:20"));
    QCOMPARE(bubbles[0]->property("own").toBool(), false);
    QCOMPARE(bubbles[1]->property("own").toBool(), true);
    QTRY_VERIFY(bubbles[0]->mapTo(page, QPoint(0, 0)).y() > bubbles[1]->mapTo(page, QPoint(0, 0)).y());
    QVERIFY(bubbles[0]->mapTo(page, QPoint(0, 0)).x() < bubbles[1]->mapTo(page, QPoint(0, 0)).x());
    QVERIFY(bubbles[0]->width() <= page->width() * 0.8 + 1);
  }

  // "merhaba": the request's keys in order with the new request's values,
  // the confirmation, then the conversation again; the field is emptied.
  void sendPostsTheRequestInKeyOrder() {
    auto* page = push(new TicketPage({}));
    QTRY_COMPARE(office_->requestsTo("/api/ticket/gets").size(), 1u);
    page->entry()->setText(QStringLiteral("merhaba"));
    page->sendButton()->click();
    QCOMPARE(dialogText(), QStringLiteral("Talebiniz başarıyla gönderilmiştir."));
    const auto inserts = office_->requestsTo("/api/ticket/insert");
    QCOMPARE(inserts.size(), 1u);
    QCOMPARE(keysOf(inserts[0].body),
             (QStringList{"content", "status", "companyId", "branchId", "createDate", "iscomplate", "Id"}));
    const rec::Json body = inserts[0].json();
    QCOMPARE(body["content"], rec::Json("merhaba"));
    QCOMPARE(body["status"], rec::Json(1));
    QCOMPARE(body["companyId"], rec::Json(0));
    QCOMPARE(body["branchId"], rec::Json(0));
    QCOMPARE(body["iscomplate"], rec::Json(false));
    QCOMPARE(body["Id"], rec::Json(0));
    QVERIFY(!body.contains("id"));
    const QString date = QString::fromStdString(body["createDate"].get<std::string>());
    QVERIFY2(QDateTime::fromString(date.left(19), Qt::ISODate).isValid() && !date.endsWith('Z'),
             qPrintable(date));
    QTRY_COMPARE(office_->requestsTo("/api/ticket/gets").size(), 2u);
    QTRY_COMPARE(page->list().size(), 1u);
    QCOMPARE(page->list()[0].content, std::string("merhaba"));
    QCOMPARE(page->entry()->text(), QString());
  }

  // An empty field sends nothing; a refused send shows the back office's
  // message, no confirmation and no reload.
  void emptyOrRefusedSendConfirmsNothing() {
    auto* page = push(new TicketPage({}));
    QTRY_COMPARE(office_->requestsTo("/api/ticket/gets").size(), 1u);
    page->entry()->setText(QStringLiteral("   "));
    page->sendButton()->click();
    QVERIFY(uitest::settleRunner());
    QVERIFY(office_->requestsTo("/api/ticket/insert").empty());
    QVERIFY(!uitest::topDialog(nav_.get()));

    msgs_->refuseTickets = "Talep kaydedilemedi";
    page->entry()->setText(QStringLiteral("Yazıcı çalışmıyor"));
    page->sendButton()->click();
    QCOMPARE(dialogText(), QStringLiteral("Talep kaydedilemedi"));
    QCOMPARE(office_->requestsTo("/api/ticket/insert").size(), 1u);
    QVERIFY(uitest::settleRunner());
    QVERIFY(!uitest::topDialog(nav_.get()));
    QCOMPARE(office_->requestsTo("/api/ticket/gets").size(), 1u);
    QCOMPARE(page->entry()->text(), QStringLiteral("Yazıcı çalışmıyor"));
  }

  // A TicketAnswer push reloads with alert 64; another kind does nothing;
  // after the page closed nothing happens.
  void hubAnswerReloadsOnlyWhileShown() {
    QVERIFY(connectAppHub(QStringLiteral("a1000000-0000-0000-0000-000000000001")));
    // Every push, seen after the page's own handler had its turn.
    QObject witness;
    int seen = 0;
    session().hub().on("ReceiveMessage", &witness, [&seen](const hub::HubArgs&) { ++seen; });
    auto* page = push(new TicketPage({}));
    QTRY_COMPARE(office_->requestsTo("/api/ticket/gets").size(), 1u);
    QVERIFY(uitest::settleRunner());

    QVERIFY(msgs_->pushTicketAnswer(12) > 0);  // NewAnnouncement: not the page's
    QTRY_COMPARE(seen, 1);
    QVERIFY(uitest::settleRunner());
    QCOMPARE(office_->requestsTo("/api/ticket/gets").size(), 1u);
    QVERIFY(msgs_->pushTicketAnswer(13) > 0);
    QTRY_COMPARE(office_->requestsTo("/api/ticket/gets").size(), 2u);
    QTRY_COMPARE(channels_->sounds(), std::vector<std::string>{"sound/64.mp3"});

    page->back();
    QTRY_VERIFY(nav_->top() != page);
    QVERIFY(msgs_->pushTicketAnswer(13) > 0);
    QTRY_COMPARE(seen, 3);
    QVERIFY(uitest::settleRunner());
    QCOMPARE(office_->requestsTo("/api/ticket/gets").size(), 2u);
    QCOMPARE(channels_->sounds().size(), std::size_t(1));
  }

  // ---- the contact page ----------------------------------------------------------

  // The copies: the IBAN without blanks, the holder's name with the icon's
  // and the text's own notices, the logged-in company's code in decimal.
  void contactCopiesToTheClipboard() {
    const ContactData data = contactFrom({{ContactData::kIban, "tr12 3456 7890 1234 5678 9012 34"},
                                          {ContactData::kCompany, "Örnek Yazılım A.Ş."}});
    QCOMPARE(data.ibanShown, std::string("TR12 3456 7890 1234 5678 9012 34"));
    auto* page = push(new ContactPage(data));
    struct Case {
      const char* button;
      QString copied;
      QString notice;
    };
    const Case cases[] = {
        {"contactIbanIcon", "TR123456789012345678901234", "IBAN Panoya Kopyanaldı"},
        {"contactIbanText", "TR123456789012345678901234", "IBAN Panoya Kopyanaldı"},
        {"contactHolderIcon", "Örnek Yazılım A.Ş.", "Alıcı Adı Panoya Kopyanaldı"},
        {"contactHolderText", "Örnek Yazılım A.Ş.", "Alıcı Panoya Kopyanaldı"},
        {"contactCompanyCodeIcon", "4711", "Firma Kodu Panoya Kopyanaldı"},
        {"contactCompanyCodeText", "4711", "Firma Kodu Panoya Kopyanaldı"},
    };
    for (const Case& c : cases) {
      QGuiApplication::clipboard()->setText(QStringLiteral("önce"));
      auto* b = page->findChild<QAbstractButton*>(QString::fromLatin1(c.button));
      QVERIFY2(b, c.button);
      b->click();
      QCOMPARE(dialogText(), c.notice);
      QCOMPARE(QGuiApplication::clipboard()->text(), c.copied);
    }
    QCOMPARE(page->findChild<QPushButton*>(QStringLiteral("contactIbanText"))->text(),
             QStringLiteral("TR12 3456 7890 1234 5678 9012 34"));
    // Whoever is logged in at the moment of the tap.
    session().editUser()->user.companyID = 12;
    page->findChild<QToolButton*>(QStringLiteral("contactCompanyCodeIcon"))->click();
    QCOMPARE(dialogText(), QStringLiteral("Firma Kodu Panoya Kopyanaldı"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12"));
  }

  // The phone goes to the url launcher as a tel link without blanks; the mail
  // and the web links to the browser.
  void contactLinks() {
    RecordingBrowser browser;
    const std::vector<std::string>& opened = browser.urls;
    const ContactData data = contactFrom({{ContactData::kPhone, "0850 123 45 67"},
                                          {ContactData::kEmail, "destek@ornek.example"},
                                          {ContactData::kProductUrl, "https://www.urun.example/tr"},
                                          {ContactData::kAddress1, "Örnek Cad. No: 1"},
                                          {ContactData::kAddress2, "Kadıköy / İstanbul"},
                                          {ContactData::kMapUrl, "https://maps.example/?q=1"}});
    auto* page = push(new ContactPage(data));
    QCOMPARE(page->findChild<QPushButton*>(QStringLiteral("contactPhoneText"))->text(),
             QStringLiteral("0850 123 45 67"));
    QCOMPARE(page->findChild<QPushButton*>(QStringLiteral("contactProductSiteText"))->text(),
             QStringLiteral("www.urun.example"));
    page->findChild<QToolButton*>(QStringLiteral("contactPhoneIcon"))->click();
    page->findChild<QPushButton*>(QStringLiteral("contactPhoneText"))->click();
    QTRY_COMPARE(channels_->of(channel::kUrlLauncher, "launch", "url"),
                 (std::vector<std::string>{"tel:08501234567", "tel:08501234567"}));
    page->findChild<QToolButton*>(QStringLiteral("contactMailIcon"))->click();
    page->findChild<QPushButton*>(QStringLiteral("contactProductSiteText"))->click();
    page->findChild<QPushButton*>(QStringLiteral("contactAddress2Text"))->click();
    QCOMPARE(opened, (std::vector<std::string>{"mailto:destek@ornek.example", "https://www.urun.example/tr",
                                               "https://maps.example/?q=1"}));
    QVERIFY(office_->requests().empty());  // the page sends nothing
  }

  // The data come from the deployment's settings (the environment); a datum
  // that is not set hides its line, and the bank block needs the IBAN.
  void contactShowsOnlyWhatIsSet() {
    qputenv(ContactData::kEmail, "yardim@ornek.example");
    qputenv(ContactData::kCompanyUrl, "www.firma.example");
    qunsetenv(ContactData::kPhone);
    qunsetenv(ContactData::kIban);
    const ContactData fromEnvironment = ContactData::deployment();
    qunsetenv(ContactData::kEmail);
    qunsetenv(ContactData::kCompanyUrl);
    QCOMPARE(fromEnvironment.email, std::string("yardim@ornek.example"));
    QCOMPARE(fromEnvironment.companyHost, std::string("www.firma.example"));
    auto* page = push(new ContactPage(fromEnvironment));
    QVERIFY(page->findChild<QPushButton*>(QStringLiteral("contactMailText")));
    QVERIFY(page->findChild<QPushButton*>(QStringLiteral("contactCompanySiteText")));
    for (const char* hidden :
         {"contactPhoneText", "contactProductSiteText", "contactAddress1Text", "contactAddress2Text",
          "contactIbanText", "contactHolderText", "contactCompanyCodeText"})
      QVERIFY2(!page->findChild<QPushButton*>(QString::fromLatin1(hidden)), hidden);
    QVERIFY(!page->findChild<QLabel*>(QStringLiteral("contactBankHeading")));
    QVERIFY(!page->findChild<QLabel*>(QStringLiteral("contactCompany")));
    nav_->pop();

    // Nothing set at all: the page says so.
    auto* empty = push(new ContactPage(contactFrom({})));
    QVERIFY(empty->findChild<QLabel*>(QStringLiteral("contactNone")));
    QVERIFY(empty->findChildren<QPushButton*>().isEmpty());
  }

  void contactDerivedForms() {
    QCOMPARE(ContactData::dialled("+90 (850) 123-45 67"), std::string("+908501234567"));
    QCOMPARE(ContactData::dialled("0850 123 45 67"), std::string("08501234567"));
    QCOMPARE(ContactData::hostOf("https://www.ornek.example/iletisim"), std::string("www.ornek.example"));
    QCOMPARE(ContactData::hostOf("ornek.example"), std::string("ornek.example"));
    QCOMPARE(ContactData::ibanPlain(" tr12 3456\t7890 "), std::string("TR1234567890"));
    QCOMPARE(ContactData::ibanGrouped("TR1234567890"), std::string("TR12 3456 7890"));
  }

  // ---- the routes ------------------------------------------------------------------

  // The Home tiles and the push routing reach the real pages; the inbox's
  // count is on the Home page when it closes.
  void routerOpensThePages() {
    uitest::grant({1}, 97);
    msgs_->addMessage("Toplantı", "Yarın.", "Yönetici");
    msgs_->addMessage("Menü", "Değişti.", "Merkez");
    auto* home = push(new HomeState());
    home->tileButton(QStringLiteral("bildirimler"))->click();
    QTRY_VERIFY(dynamic_cast<Notifications*>(nav_->top()));
    auto* inbox = static_cast<Notifications*>(nav_->top());
    QTRY_COMPARE(inbox->openButtons().size(), 2);
    inbox->openButtons()[0]->click();
    QTRY_VERIFY(messageDialog());
    messageDialog()->findChild<QPushButton*>(QStringLiteral("messageClose"))->click();
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(inbox));
    inbox->back();
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(home));
    QTRY_COMPARE(office_->requestsTo("/api/message/count").size(), 2u);  // the inbox's and the Home page's
    QCOMPARE(session().user().user.unReadMessageCount, 1);

    home->tileButton(QStringLiteral("destek_talebi"))->click();
    QTRY_VERIFY(dynamic_cast<TicketPage*>(nav_->top()));
    nav_->top()->back();
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(home));
    home->tileButton(QStringLiteral("iletisim"))->click();
    QTRY_VERIFY(dynamic_cast<ContactPage*>(nav_->top()));
    nav_->top()->back();
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(home));

    Message m;
    m.subject = "Duyuru";
    m.body = "Yarın kapalıyız.";
    bool done = false;
    [](QWidget* from, Message m, bool* done) -> QCoro::Task<> {
      co_await wing::MessagesRoutes::current().openMessageView(from, std::move(m));
      *done = true;
    }(home, m, &done);
    QTRY_VERIFY(dynamic_cast<MessageView*>(nav_->top()));
    QCOMPARE(uitest::labelText(nav_->top(), QStringLiteral("messageViewBody")),
             QStringLiteral("Yarın kapalıyız."));
    QCOMPARE(uitest::labelText(nav_->top(), QStringLiteral("messageViewBarTitle")), QStringLiteral("Duyuru"));
    nav_->top()->findChild<QToolButton*>(QStringLiteral("messageViewBarBack"))->click();
    QTRY_VERIFY(done);
    QCOMPARE(nav_->top(), static_cast<Page*>(home));
  }
};

QTEST_MAIN(MessagesTest)
#include "messages_test.moc"
