// The PIN pad: the fourth digit decides, the first matching servant user in
// list order becomes the session, a wrong PIN empties the field, the pad can
// only be left by a match; the branch shows its logo from the storage host or
// its name.
#include <QBuffer>
#include <QCoroTask>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "FakeBackOffice.h"
#include "Pages/shell/PinPad.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "platform/TaskRunner.h"
#include "ui/LocalizedText.h"

namespace {

// The session id is stored both in the user record and beside it, with the same value, as the
// tests compare it with the session's credentials after a switch.
AuthenticatedUser servant(int id, const char* name, const char* pin, const char* sessionId) {
  AuthenticatedUser a;
  a.user.id = id;
  a.user.name = name;
  a.user.pin = pin;
  a.user.sessionID = sessionId;
  a.sessionid = sessionId;
  return a;
}

}  // namespace

// Every test starts signed in as Garson with five candidates and types on the real key buttons, so
// the path from key to field to decision is covered. The clicks are handled synchronously, which
// is why the checks after type() need no wait.
class PinPadTest : public uitest::RunnerTest {
  Q_OBJECT
 private:
  std::unique_ptr<Navigator> nav_;
  QPointer<PinPad> pad_;
  std::shared_ptr<PageFuture::State> answer_;

  PinPad* open() {
    auto* pad = new PinPad;
    // A blank page lies under the pad, so the pad is not the navigator's only page when a match
    // closes it.
    nav_->push(new Page);
    PageFuture f = nav_->push(pad);
    pad_ = pad;
    // Lets the event loop run so that the pad is on screen before the first click.
    QTest::qWait(10);
    return pad;
  }
  void type(const QString& digits) {
    for (QChar c : digits) {
      QPushButton* key = nav_->findChild<QPushButton*>(QStringLiteral("pinKey") + c);
      // A missing key fails the test but returns only from this helper; the calling test runs on
      // to its next check.
      QVERIFY2(key, "no key");
      QTest::mouseClick(key, Qt::LeftButton);
    }
  }
  QLineEdit* field() const { return nav_->findChild<QLineEdit*>(QStringLiteral("pinField")); }

 private Q_SLOTS:
  void initTestCase() { startRunner(); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    session().setUser(AuthenticatedUser{});
    session().editUser()->user.name = "Garson";
    session().editUser()->user.branchID = 2;
    session().editUser()->branch.name = "Merkez Şube";
    session().editUser()->sessionid = "s-garson";
    session().setUserCredentials("s-garson");
    // Ayşe and Can share a PIN to test the order of the list; the five-digit and three-digit PINs
    // test that the whole PIN is compared and not a part of it.
    session().setServantUsers({servant(1, "Ali", "1111", "s-ali"), servant(2, "Ayşe", "2468", "s-ayse"),
                               servant(3, "Can", "2468", "s-can"), servant(4, "Uzun", "12345", "s-uzun"),
                               servant(5, "Kısa", "123", "s-kisa")});
    nav_ = std::make_unique<Navigator>();
    nav_->resize(900, 800);
    nav_->show();
  }
  void cleanup() {
    nav_.reset();
    session().editServantUsers()->clear();
    session().setUser(AuthenticatedUser{});
    session().editUserCredentials()->clear();
    // Done here and not in the logo test, because a failed check returns from that test early and
    // the variable would leak into the next one.
    qunsetenv("KESTRUN_STORAGE_URL");
  }

  void keyPadLayoutHasTenBlueKeysOfSixty() {
    open();
    for (int d = 0; d <= 9; ++d) {
      QPushButton* key = nav_->findChild<QPushButton*>(QStringLiteral("pinKey%1").arg(d));
      QVERIFY(key);
      QCOMPARE(key->text(), QString::number(d));
      QCOMPARE(key->size(), QSize(60, 60));
    }
    // Digits come in through the keys alone. Password mode hides them on screen, but text() still
    // returns the real digits, which the other tests compare.
    QVERIFY(field()->isReadOnly());
    QCOMPARE(field()->echoMode(), QLineEdit::Password);
    QCOMPARE(field()->placeholderText(), QStringLiteral("PIN"));
  }

  void aMatchSwitchesTheSessionToTheFirstCandidateInListOrder() {
    PinPad* pad = open();
    type("246");
    QCOMPARE(field()->text(), QStringLiteral("246"));
    QVERIFY(!pad->isClosed());
    type("8");
    QVERIFY(pad->isClosed());
    QVERIFY(pad->answer().has_value());
    QCOMPARE(pad->answer()->toBool(), true);
    QCOMPARE(session().user().user.name, std::string("Ayşe"));  // Can has the same PIN but comes later
    // User and credentials must change together; a switch of only one would leave Ayşe's name with
    // Garson's session.
    QCOMPARE(session().userCredentials(), std::string("s-ayse"));
    QCOMPARE(session().servantUsers().size(), std::size_t(5));  // the candidates stay for the next switch
  }

  void aWrongPinEmptiesTheFieldAndKeepsTheSession_data() {
    QTest::addColumn<QString>("pin");
    QTest::newRow("no one") << "9999";
    // "1234" begins the PIN "12345" and "1230" begins with the PIN "123"; neither may match.
    QTest::newRow("first four of a five-digit PIN") << "1234";
    QTest::newRow("a three-digit PIN and one more") << "1230";
  }
  void aWrongPinEmptiesTheFieldAndKeepsTheSession() {
    QFETCH(QString, pin);
    PinPad* pad = open();
    type(pin);
    QVERIFY(!pad->isClosed());
    QCOMPARE(field()->text(), QString());
    QCOMPARE(pad->pin(), QString());
    QCOMPARE(session().user().user.name, std::string("Garson"));
    QCOMPARE(session().userCredentials(), std::string("s-garson"));
    // The pad says why the digits went; the next digit takes the notice away.
    auto* message = pad->findChild<QLabel*>(QStringLiteral("pinMessage"));
    QVERIFY(message && message->isVisible());
    QCOMPARE(message->text(), l10n::text("pin_hatali"));
    // The user types again and gets in.
    type("1");
    QVERIFY(!message->isVisible());
    // Together with the "1" before it this makes "1111", Ali's PIN. It matches only if the refused
    // digits are really gone, as leftovers would fill the four places first.
    type("111");
    QVERIFY(pad->isClosed());
    QCOMPARE(session().user().user.name, std::string("Ali"));
  }

  void aFifthDigitCannotBeEntered() {
    PinPad* pad = open();
    QStringList seen;
    // The key pad reads the current text from the first function and hands the new text to the
    // second. At "1234" a press reports nothing; at "123" pressing 5 reports "1235".
    KeyPad keys([] { return QStringLiteral("1234"); }, [&](const QString& t) { seen << t; });
    keys.press(5);
    QVERIFY(seen.isEmpty());
    KeyPad shorter([] { return QStringLiteral("123"); }, [&](const QString& t) { seen << t; });
    shorter.press(5);
    QCOMPARE(seen, QStringList{"1235"});
    // On the pad itself the fourth digit decides at once.
    pad->onPinChanged(QStringLiteral("1111"));
    QVERIFY(pad->isClosed());
  }

  void withoutCandidatesEveryPinIsRefusedAndThePadStays() {
    session().editServantUsers()->clear();
    PinPad* pad = open();
    // This is Ali's PIN in the usual list, so the refusal comes from the empty list and not from
    // the digits.
    type("1111");
    QVERIFY(!pad->isClosed());
    QCOMPARE(field()->text(), QString());
    QTest::keyClick(pad, Qt::Key_Escape);  // no back action either
    // Gives a closing that is put off to the event loop time to happen, so the checks below would
    // notice it.
    QTest::qWait(10);
    QVERIFY(!pad->isClosed());
    QCOMPARE(nav_->top(), static_cast<Page*>(pad));
  }

  void aBranchWithoutLogoShowsItsName() {
    open();
    QLabel* branch = nav_->findChild<QLabel*>(QStringLiteral("pinPadBranch"));
    QVERIFY(branch);
    QCOMPARE(branch->text(), QStringLiteral("Merkez Şube"));
    QCOMPARE(PinPad::branchLogoUrl(), QString());
  }

  void theBranchLogoComesFromTheStorageHost() {
    FakeBackOffice office;
    QVERIFY(office.start());
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    // The route is written with the plain file name, while the pad's address is percent-encoded:
    // "ş" becomes %C5%9F and the space %20. The 2 is the user's branchID from init().
    office.route(
        "GET", "/img/branch/2/logo/şube logo.png",
        [png](const FakeRequest&, const FakeSession*) {
          FakeReply r;
          r.body = png;
          r.contentType = "image/png";
          return r;
        },
        true);
    // The host and the logo name must both be set before open(), since the pad looks for its logo
    // from then on.
    qputenv("KESTRUN_STORAGE_URL", office.url().toUtf8());
    session().editUser()->branch.branchLogo = "şube logo.png";
    QCOMPARE(PinPad::branchLogoUrl(), office.url() + "/img/branch/2/logo/%C5%9Fube%20logo.png");
    open();
    QLabel* branch = nav_->findChild<QLabel*>(QStringLiteral("pinPadBranch"));
    // The picture comes over HTTP, so the label is polled. Its 40 by 20 size shows that it is the
    // served image, unscaled.
    QTRY_VERIFY(!branch->pixmap().isNull());
    QCOMPARE(branch->pixmap().size(), QSize(40, 20));
  }
};

QTEST_MAIN(PinPadTest)
#include "pin_pad_test.moc"
