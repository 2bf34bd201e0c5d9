// The cash-register page against the fake back office, the fake bridge and
// the fake payment terminal: the list, the cards, the buttons by register
// kind, pairing, the bridge steps with their failure texts and the Z report's
// two roads.
#include <QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "CashRegister/Pavo/P2P/pavo_app2app.h"
#include "CashRegister/cash_register_api.h"
#include "CashierTestSupport.h"
#include "FakeBackOffice.h"
#include "FakeBridge.h"
#include "FakePavoTerminal.h"
#include "Pages/cashier/CashRegisterPage.h"
#include "Pages/cashier/CashierRoutes.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "routes_cashregister.h"
#include "routes_pavo.h"
#include "ui/Dialogs.h"

namespace {

// The session signs in as kMe in useRegister, and kOther is never signed in. A register whose
// userGuid is kMe is therefore held by this till, and one with kOther is held by somebody else.
const std::string kMe = "a1000000-0000-4000-8000-000000000002";
const std::string kOther = "a1000000-0000-4000-8000-000000000005";

// The id is worked into the name and the terminal id, so wired(7) gives "Kasa 7" and "FT40007".
// The tests compare those strings literally, and the address, port 4444 and model id 3 come back
// in the pairing post.
rec::Json wired(int id) {
  return rec::Json{{"id", id},
                   {"name", "Kasa " + std::to_string(id)},
                   {"brandName", "Hugin"},
                   {"modelName", "T300"},
                   {"terminalID", "FT4000" + std::to_string(id)},
                   {"ipAddress", "192.168.1.50"},
                   {"port", 4444},
                   {"isCordless", false},
                   {"connectionType", "tcp"},
                   {"modelID", 3}};
}
// Starts from the wired record and overwrites four fields, so the name, terminal id and address
// stay those of wired(id). Without a holder userGuid is an empty string, which matches neither kMe
// nor kOther.
rec::Json cordless(int id, const std::string& connectionType, const std::string& holder = {}) {
  rec::Json r = wired(id);
  r["isCordless"] = true;
  r["connectionType"] = connectionType;
  r["port"] = 0;
  r["userGuid"] = holder;
  return r;
}

using Action = CashRegisterPageState::Action;

}  // namespace

// Each test gets a new back office, bridge and navigator from init and fills regs_->registers
// before it opens the page, because the page asks for its list once it is shown. The tests then
// press a card's buttons and compare what reached the office, the bridge and the terminal with
// what the dialogs say.
class CashRegisterPageTest : public CashierScreenTest {
  Q_OBJECT
  CashRegisterRoutes* regs_ = nullptr;
  // Borrowed, like regs_: both point at what the add functions returned for the current office and
  // are set again by each init. The relays recorded here show what the page sent on to a
  // register's holder.
  PavoRoutes* pavo_ = nullptr;
  std::unique_ptr<FakeBridge> bridge_;

  // The page from the cashier wing's routes, once its list has arrived.
  CashRegisterPageState* open(std::size_t cards) {
    // The page comes from the route table instead of a constructor, so the route is tested along
    // with it. A route that gives another page type ends in nullptr before anything is pushed.
    Page* page = wing::CashierRoutes::current().cashRegisterPage();
    auto* state = qobject_cast<CashRegisterPageState*>(page);
    if (!state) return nullptr;
    nav_->push(state);
    // Waits for exactly this many registers and gives nullptr when the count is not reached. It
    // only says that the data has arrived, so the callers still wait for a card or a button before
    // they touch one.
    if (!QTest::qWaitFor([&] { return state->registers().size() == cards; }, uitest::kWaitMs)) return nullptr;
    return state;
  }
  // The card number is the position in the list, not the register id: register 7 alone in the list
  // is card 0. The lookup does not wait and gives nullptr when no such button exists.
  QPushButton* button(QWidget* page, int card, Action a) {
    return page->findChild<QPushButton*>(
        QStringLiteral("cashRegister_%1_%2").arg(card).arg(QLatin1String(CashRegisterPageState::key(a))));
  }
  // The text of the message on top and its icon; closes it.
  std::pair<QString, int> message() {
    // Waits for a dialog that has the dialogOk button, so a dialog without one is not taken for
    // the message. On a timeout the odd text and -1 make the caller's comparison fail with a
    // readable value.
    if (!QTest::qWaitFor(
            [&] {
              return uitest::topDialog(nav_.get()) &&
                     uitest::topDialog(nav_.get())->findChild<QPushButton*>("dialogOk");
            },
            uitest::kWaitMs))
      return {QStringLiteral("<no dialog>"), -1};
    // The icon has to be read before closeMessage, because the label belongs to the dialog that is
    // about to go.
    auto* icon = uitest::topDialog(nav_.get())->findChild<QLabel*>(QStringLiteral("dialogIcon"));
    const int kind = icon ? icon->property("icon").toInt() : -1;
    return {uitest::plainOf(uitest::closeMessage(nav_.get())), kind};
  }
  void useRegister(const std::string& connectionType, int registerId, const std::string& holder) {
    // Replacing the whole user first drops everything an earlier call or a page left behind,
    // isConnected included. The fields must be set after it, or they would be wiped.
    session().setUser(AuthenticatedUser());
    session().editUser()->user.id = 2;
    session().editUser()->user.companyID = 1;
    session().editUser()->user.guid = kMe;
    session().editUser()->cashRegister.id = registerId;
    session().editUser()->cashRegister.connectionType = connectionType;
    session().editUser()->cashRegister.userGuid = holder;
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(startTurkishScreens()); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    // The routes go on before connectOffice, so no request can meet an office that lacks them. The
    // relays need acceptMessagesFor with the same guid that useRegister gives the session.
    office_ = std::make_unique<FakeBackOffice>();
    regs_ = &addCashRegisterRoutes(*office_);
    pavo_ = &addPavoRoutes(*office_);
    pavo_->acceptMessagesFor(kMe);
    QVERIFY(connectOffice());
    bridge_ = std::make_unique<FakeBridge>();
    QVERIFY(bridge_->start());
    // The port is read after start() has succeeded and handed to the client side, so that the
    // page's register calls reach this bridge.
    cash_register_api::setPort(bridge_->port());
    // The default is the wired register 7, without a holder. Tests that need another session
    // register call useRegister again, which replaces this one completely.
    useRegister("tcp", 7, "");
    showNavigator(1000, 800);
  }
  void cleanup() {
    // The pages go first, while the bridge and the office they talk to still exist. The port is
    // set back to 0 before the bridge is destroyed, so nothing keeps pointing at a port that is no
    // longer served.
    nav_.reset();
    cash_register_api::setPort(0);
    bridge_.reset();
    disconnectOffice();
    session().setUser(AuthenticatedUser());
  }

  // One card per register with its six lines.
  void cardsShowTheRegisters() {
    regs_->registers = rec::Json::array({wired(7), cordless(8, "p2p", kOther)});
    CashRegisterPageState* page = open(2);
    QVERIFY(page);
    // The lambda below uses the widgets it finds without checking them, so the test first waits
    // for the second card.
    QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("cashRegisterCard_1")));
    // Gives seven strings: the name at index 0, then the six lines in the order of the keys. The
    // port is therefore at index 5 and the connection type at index 6.
    auto lines = [&](int card) {
      QStringList out;
      auto* c = page->findChild<QWidget*>(QStringLiteral("cashRegisterCard_%1").arg(card));
      out << c->findChild<QLabel*>(QStringLiteral("cashRegisterName"))->text();
      for (const char* k : {"marka", "model", "terminal_id", "ip_adres", "port", "baglanti_turu"})
        out << c->findChild<QLabel*>(QStringLiteral("cashRegisterLine_%1").arg(QLatin1String(k)))->text();
      return out;
    };
    QCOMPARE(lines(0), (QStringList{"Kasa 7", "Marka : Hugin", "Model : T300", "Terminal ID : FT40007",
                                    "IP Adres : 192.168.1.50", "Port : 4444", "Bağlantı Türü : Kablolu"}));
    // The cordless card differs from a wired one in its last two lines, so only indexes 5 and 6
    // are compared. Port 0 is printed as a number and not left blank.
    QCOMPARE(lines(1).mid(5), (QStringList{"Port : 0", "Bağlantı Türü : Kablosuz"}));
  }

  // The buttons that act, by register kind; the others are grey, disabled
  // and inert (no question, no call).
  void buttonsByRegisterKind_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("acting");  // one letter per button: c p u v l z x
    QTest::newRow("wired register") << "wired"
                                    << "cpuvlzx";
    QTest::newRow("cordless register") << "cordless"
                                       << "";
    QTest::newRow("cordless payment terminal") << "terminal"
                                               << "z";
  }
  void buttonsByRegisterKind() {
    QFETCH(QString, kind);
    QFETCH(QString, acting);
    // "terminal" has no branch of its own and falls to the last one, a p2p register held by
    // kOther. The plain cordless register keeps "tcp" and has no holder, so the connection type is
    // what separates the two kinds.
    const rec::Json reg = kind == "wired"      ? wired(7)
                          : kind == "cordless" ? cordless(7, "tcp")
                                               : cordless(7, "p2p", kOther);
    regs_->registers = rec::Json::array({reg});
    CashRegisterPageState* page = open(1);
    QVERIFY(page);
    QTRY_VERIFY(button(page, 0, Action::XReport));
    // The letters stand in the order of kActions and are read by position, so both must be changed
    // together. For the terminal row only "z", index 5, is found in `acting`, and just the sixth
    // button may be enabled.
    const QString letters = QStringLiteral("cpuvlzx");
    int i = 0;
    for (Action a : CashRegisterPageState::kActions) {
      const bool expected = acting.contains(letters[i++]);
      QPushButton* b = button(page, 0, a);
      QVERIFY(b);
      QCOMPARE(b->isEnabled(), expected);
      // The static rule is asked about the same register, parsed from JSON. The button state and
      // acts() must agree, so neither can change alone.
      QCOMPARE(CashRegisterPageState::acts(a, CashRegister::fromJson(rec::Document(reg.dump()).root())),
               expected);
      if (!expected) {
        bool done = false;
        // A disabled button ignores click(), so run() is called directly to show that the action
        // itself refuses too. The lambda captures nothing and takes its values as parameters,
        // because a coroutine keeps its parameters in its frame while captures would die with the
        // temporary lambda.
        app::runReported(
            [](CashRegisterPageState* p, Action a, bool* d) -> QCoro::Task<> {
              co_await p->run(a, 0);
              *d = true;
            }(page, a, &done),
            "test run");
        QTRY_VERIFY(done);
        QVERIFY(!uitest::topDialog(nav_.get()));
      }
    }
    // This holds for the wired row as well, since its enabled buttons are looked at but never
    // pressed.
    QVERIFY(bridge_->requests().empty());
    QVERIFY(pavo_->relays.empty());
  }

  // Pairing posts the card's register to the bridge (model id as provider),
  // tells the back office, and marks the session's register paired only when
  // the card shows it.
  void connectPairsTheCardsRegister_data() {
    QTest::addColumn<int>("sessionRegister");
    QTest::addColumn<bool>("marked");
    QTest::newRow("the session's register") << 7 << true;
    QTest::newRow("another register") << 9 << false;
  }
  void connectPairsTheCardsRegister() {
    QFETCH(int, sessionRegister);
    QFETCH(bool, marked);
    // This also resets isConnected to the default of a new user, so the last comparison shows what
    // the page itself set. The card is register 7 in both rows, and only the session's register
    // changes between 7 and 9.
    useRegister("tcp", sessionRegister, "");
    regs_->registers = rec::Json::array({wired(7)});
    CashRegisterPageState* page = open(1);
    QVERIFY(page);
    QTRY_VERIFY(button(page, 0, Action::Connect));
    button(page, 0, Action::Connect)->click();
    const auto [text, icon] = message();
    QCOMPARE(text, QStringLiteral("Yazarkasa eşleştirildi"));
    QCOMPARE(icon, static_cast<int>(DialogIcon::Success));
    const auto posts = bridge_->requestsTo(QStringLiteral("/api/service/CashRegisterConnection"));
    QCOMPARE(posts.size(), std::size_t(1));
    // The whole body is compared, so an additional field would fail as well as a missing one. The
    // 3 is the card's modelID and the 4444 its port, both straight from wired(7).
    QCOMPARE(posts[0].json(), (rec::Json{{"terminal_id", "FT40007"},
                                         {"port", 4444},
                                         {"ip", "192.168.1.50"},
                                         {"cashRegisterProvider", 3}}));
    // The notice to the back office may still be on its way when the message is closed, hence the
    // wait. The list must hold "7" once; a second notice would make it differ.
    QTRY_COMPARE(regs_->connected, std::vector<std::string>{"7"});
    QCOMPARE(session().user().cashRegister.isConnected, marked);
  }

  // The failure texts of the bridge steps, and a "no" that does nothing.
  void bridgeStepFailures_data() {
    // The action travels as an int and is cast back in the test. The path is the last part of the
    // bridge address, and `asks` tells whether a yes/no question comes before the call.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QString>("shown");
    // The same bridge error is worded in three ways: connecting puts its own sentence in front of
    // "Hata:", loading parameters shows the bare text, and the other steps show "Hata:" and the
    // text.
    QTest::newRow("connect") << int(Action::Connect) << "CashRegisterConnection" << false
                             << "Yazarkasa eşleştirilemedi Hata:Kasa yanıt vermiyor";
    QTest::newRow("parameters") << int(Action::LoadParameters) << "CashRegisterUpdateParameter" << false
                                << "Kasa yanıt vermiyor";
    QTest::newRow("unpair") << int(Action::Unpair) << "CashRegisterDisConnection" << true
                            << "Hata:Kasa yanıt vermiyor";
    QTest::newRow("void") << int(Action::VoidLast) << "CashRegisterVoidLastReceipt" << true
                          << "Hata:Kasa yanıt vermiyor";
    QTest::newRow("close") << int(Action::CloseLast) << "CashRegisterCloseLastReceipt" << true
                           << "Hata:Kasa yanıt vermiyor";
    QTest::newRow("X") << int(Action::XReport) << "CashRegisterXReport" << true << "Hata:Kasa yanıt vermiyor";
    QTest::newRow("Z") << int(Action::ZReport) << "CashRegisterZReport" << true << "Hata:Kasa yanıt vermiyor";
  }
  void bridgeStepFailures() {
    QFETCH(int, action);
    QFETCH(QString, path);
    QFETCH(bool, asks);
    QFETCH(QString, shown);
    // The pairing starts as true so that the check at the end can tell a kept pairing from one
    // that was never there.
    session().editUser()->cashRegister.isConnected = true;
    regs_->registers = rec::Json::array({wired(7)});
    CashRegisterPageState* page = open(1);
    QVERIFY(page);
    const QString full = QStringLiteral("/api/service/") + path;
    if (asks) {
      // "No" sends nothing.
      QTRY_VERIFY(button(page, 0, Action(action)));
      button(page, 0, Action(action))->click();
      QVERIFY(answer("dialogNo"));
      // A negative check: it uses up the full 300 ms and passes only if no request at all arrived
      // in that time.
      QVERIFY(!QTest::qWaitFor([&] { return !bridge_->requests().empty(); }, 300));
    }
    // The refusal travels in the body of an answer with status 200, so this tests the bridge's
    // "no" and not a broken connection.
    bridge_->script(full, 200, FakeBridge::invalid(QStringLiteral("Kasa yanıt vermiyor")));
    button(page, 0, Action(action))->click();
    if (asks) QVERIFY(answer("dialogYes"));
    const auto [text, icon] = message();
    QCOMPARE(text, shown);
    QCOMPARE(icon, static_cast<int>(DialogIcon::Warning));
    // Exactly one request to the path: the declined question added none, and the page does not try
    // again after a failure.
    QCOMPARE(bridge_->requestsTo(full).size(), std::size_t(1));
    QVERIFY(session().user().cashRegister.isConnected);  // a failed unpair leaves the pairing
    QVERIFY(regs_->connected.empty());
  }

  // The Z road follows the card's register: a wired card takes the bridge's Z
  // report even while the session's register is a payment terminal.
  void zReportOfAWiredCardUsesTheBridge() {
    // The session's register is a terminal held by this very user. If the page chose the road by
    // the session instead of the card, the end of day would show up in terminal.sent().
    useRegister("p2p", 8, kMe);
    FakePavoTerminal terminal;
    regs_->registers = rec::Json::array({wired(7)});
    CashRegisterPageState* page = open(1);
    QVERIFY(page);
    QTRY_VERIFY(button(page, 0, Action::ZReport));
    button(page, 0, Action::ZReport)->click();
    // A wired card asks one question only; a terminal's card asks a second one about printing.
    QVERIFY(answer("dialogYes"));
    const auto [text, icon] = message();
    QCOMPARE(text, QStringLiteral("Rapor yazdırıldı"));
    QCOMPARE(icon, static_cast<int>(DialogIcon::Success));
    QCOMPARE(bridge_->requestsTo(QStringLiteral("/api/service/CashRegisterZReport")).size(), std::size_t(1));
    QVERIFY(terminal.sent().empty());
  }

  // A payment terminal's card: its holder runs the end of day here with the
  // print answer; anyone else relays "z_report" to the holder.
  void zReportOfATerminal_data() {
    QTest::addColumn<bool>("holder");
    QTest::addColumn<bool>("print");
    QTest::newRow("holder, printed") << true << true;
    QTest::newRow("holder, not printed") << true << false;
    QTest::newRow("another user") << false << true;
  }
  void zReportOfATerminal() {
    QFETCH(bool, holder);
    QFETCH(bool, print);
    // The same guid goes into the session and onto the card, so both agree about who holds
    // register 8.
    const std::string registerHolder = holder ? kMe : kOther;
    useRegister("p2p", 8, registerHolder);
    FakePavoTerminal terminal;
    regs_->registers = rec::Json::array({cordless(8, "p2p", registerHolder)});
    CashRegisterPageState* page = open(1);
    QVERIFY(page);
    QTRY_VERIFY(button(page, 0, Action::ZReport));
    button(page, 0, Action::ZReport)->click();
    QVERIFY(answer("dialogYes"));
    // "No" to the second question does not call the report off. The end of day still runs, with
    // print set to false in its payload.
    QVERIFY(answer(print ? "dialogYes" : "dialogNo"));
    if (holder) {
      QTRY_COMPARE(terminal.actions(), std::vector<std::string>{pavo::kPerformBatchEod});
      QCOMPARE(terminal.payload(0)["AdditionalInfo"], (rec::Json{{"print", print}, {"useSummary", false}}));
      QVERIFY(pavo_->relays.empty());
    } else {
      QTRY_COMPARE(pavo_->relays.size(), std::size_t(1));
      QCOMPARE(pavo_->relays[0].kind, std::string("z_report"));
      // The relay names both sides: the user who asks, kMe, and the one who holds the terminal,
      // kOther. An end of day belongs to no check, so checksId stays 0.
      QCOMPARE(pavo_->relays[0].tableInfo["cashRegisterDemandingUserGuid"].get<std::string>(), kMe);
      QCOMPARE(pavo_->relays[0].tableInfo["cashRegisterUserGuid"].get<std::string>(), kOther);
      QCOMPARE(pavo_->relays[0].tableInfo["checksId"].get<int>(), 0);
      QVERIFY(terminal.sent().empty());
    }
    QVERIFY(bridge_->requests().empty());
  }

  // A failed end of day at the holder is shown; one asked for by another
  // user goes to that user.
  void failedEndOfDayIsShownOrSent() {
    useRegister("p2p", 8, kMe);
    FakePavoTerminal terminal;
    // The one scripted refusal serves both runs below. They differ in the last argument: with a
    // guid the failure goes to that user as a message, with an empty string it is shown here as
    // "12 Kağıt yok".
    terminal.answer(pavo::kPerformBatchEod, FakePavoTerminal::result(12, "Kağıt yok"));
    bool done = false;
    // Starts as true so that the false checked below must have come from run().
    bool answered = true;
    app::runReported(
        [](QWidget* from, bool* ok, bool* d) -> QCoro::Task<> {
          *ok =
              co_await wing::BatchEndOfDay::current().run(from, true, "a1000000-0000-4000-8000-000000000003");
          *d = true;
        }(nav_->top(), &answered, &done),
        "test eod");
    QTRY_VERIFY(done);
    QVERIFY(!answered);
    QTRY_COMPARE(
        office_->requestsTo("/api/instantmessaging/a1000000-0000-4000-8000-000000000003/sent_message").size(),
        std::size_t(1));

    done = false;
    app::runReported(
        [](QWidget* from, bool* ok, bool* d) -> QCoro::Task<> {
          *ok = co_await wing::BatchEndOfDay::current().run(from, true, std::string());
          *d = true;
        }(nav_->top(), &answered, &done),
        "test eod");
    // The message is read and closed before `done` is awaited, so the test gets through even if
    // the run ends only after its dialog is closed.
    QCOMPARE(message().first, QStringLiteral("12 Kağıt yok"));
    QTRY_VERIFY(done);
  }

  // The page that asked for the end of day closes while the terminal runs it:
  // the terminal finishes it, its refusal is not shown over the gone page,
  // and the page's wait ends with the page instead of coming back.
  void endOfDayOfAClosedPageEndsItsWait() {
    useRegister("p2p", 8, kMe);
    FakePavoTerminal terminal;
    // With the answer held back, the page can be closed while the end of day is under way. Without
    // the hold the refusal could arrive before from->back().
    terminal.hold(pavo::kPerformBatchEod);
    terminal.answer(pavo::kPerformBatchEod, FakePavoTerminal::result(12, "Kağıt yok"));
    // A guarded pointer, since going back may delete the page. The raw pointer below is only
    // handed to run() and is not used once the page has closed.
    QPointer<Page> from = new Page;
    nav_->push(from);
    QWidget* page = from.data();
    auto outcome = uitest::watchWait(
        [page] { return wing::BatchEndOfDay::current().run(page, true, std::string()); }, "test eod");
    // A held request proves that the terminal has received the order. Only then is the page
    // closed, and only after that is the answer released.
    QTRY_COMPARE(terminal.heldCount(), std::size_t(1));
    from->back();
    terminal.release();
    // Two separate flags: `ended` says that the waiting coroutine is gone, `resumed` that it ran
    // on past the wait. The closed page needs the first without the second.
    QTRY_VERIFY2(outcome->ended, "the wait ended once the terminal answered");
    QVERIFY2(!outcome->resumed, "the closed page was not resumed");
    // Lets the remaining work finish first, so that a late message would already be on the
    // navigator when the next line looks for one.
    QVERIFY(uitest::settleRunner());
    QVERIFY2(uitest::topDialog(nav_.get()) == nullptr, "no message over the closed page");
  }

  // A list that cannot be loaded is said, not shown as an empty list.
  void failedListIsSaid() {
    office_->script(QStringLiteral("/api/CashRegister/gets"),
                    FakeBackOffice::invalid(QStringLiteral("Yetkisiz"), 200));
    // open(0) would not do here: the list is empty from the start, so a wait for zero registers
    // would be met before the refusal arrives.
    Page* page = wing::CashierRoutes::current().cashRegisterPage();
    QVERIFY(page);
    nav_->push(page);
    QCOMPARE(message().first, QStringLiteral("Yetkisiz"));
  }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(CashRegisterPageTest)
#include "cash_register_page_test.moc"
