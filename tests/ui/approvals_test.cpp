// The approval and hand-over screens against the fake back office: the
// pending-expense list (decisions, approve all, branch filter), the pushed
// confirmation pop-up, and the take-account page with its user picker and
// code page.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <set>

#include "FakeBackOffice.h"
#include "Pages/till/CaseMenu.h"
#include "Pages/till/CaseTransactionList.h"
#include "Pages/till/CaseTransactionRequestConfirmation.h"
#include "Pages/till/ChooseReconalizationUser.h"
#include "Pages/till/ReconciliationsUserCodeSend.h"
#include "Pages/till/TakePaymentTransaction.h"
#include "Pages/till/TillRoutes.h"
#include "Pages/till/TillRows.h"
#include "Pages/widgets/ChooseBranch.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "routes_approvals.h"
#include "routes_till.h"
#include "ui/LocalizedText.h"

namespace {

using uitest::closeMessage;
using uitest::labelText;
using uitest::topDialog;

using uitest::menu;

using uitest::keysOf;

// Gives null both when no dialog is on top and when the dialog has no button of that name, so
// callers can poll it until the dialog they expect appears.
QPushButton* dialogButton(Navigator* nav, const char* name) {
  Page* d = uitest::topDialog(nav);
  return d ? d->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
}

// Starts a task without blocking the test and raises `done` once it has finished normally. The
// flag must outlive the task; the task itself is moved into this coroutine's frame by the
// co_await.
QCoro::Task<> runTask(QCoro::Task<> t, bool* done) {
  co_await std::move(t);
  *done = true;
}

}  // namespace

// Fixture for the approval, pop-up and hand-over tests. A test gets its own back office, navigator
// and session user from init, so request counts start at zero and the transactions it adds are not
// seen by the next one. The slots check both sides: what the page shows and what the fake office
// received or now stores.
class ApprovalsTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  // Not owned here. Both are set again in init for the new office, so a pointer kept from an
  // earlier test must not be used.
  TillRoutes* till_ = nullptr;
  ApprovalRoutes* approvals_ = nullptr;
  int userId_ = 0;

  // Parsed bodies of the requests to one path, in the order requestsTo lists them. Tests read them
  // with at(n), which throws when that request has not arrived, so wait for the count or for its
  // visible effect first.
  std::vector<rec::Json> bodies(const char* path) const {
    std::vector<rec::Json> out;
    for (const FakeRequest& r : office_->requestsTo(QString::fromLatin1(path))) out.push_back(r.json());
    return out;
  }
  std::size_t count(const char* path) const { return office_->requestsTo(QString::fromLatin1(path)).size(); }

  // Answers the question on top; gives its text ("<no question>" when none came).
  QString answer(bool yes) {
    // The question appears only after the event loop has run, so the wait has to come before the
    // dialog is read; otherwise topDialog could be null below.
    if (!QTest::qWaitFor([&] { return dialogButton(nav_.get(), "dialogYes") != nullptr; }, uitest::kWaitMs))
      return QStringLiteral("<no question>");
    // The text is copied before the click because answering closes the dialog, after which its
    // label may be gone.
    const QString text =
        uitest::topDialog(nav_.get())->findChild<QLabel*>(QStringLiteral("dialogText"))->text();
    dialogButton(nav_.get(), yes ? "dialogYes" : "dialogNo")->click();
    return text;
  }

  // Returns as soon as the page is pushed, before its list has loaded. Callers wait on
  // transactions() before they use a row.
  CaseTransactionList* openList() {
    auto* page = new CaseTransactionList();
    nav_->push(page);
    return page;
  }

  // Answers the hand-over's question (whose till, how much) with `button`;
  // answers its text, "<no question>" when none came.
  QString answerHandOver(const char* button = "dialogYes") {
    // Polls for the named button and not just for a dialog, so a message box that only has
    // "dialogOk" is not taken for the question.
    if (!QTest::qWaitFor([&] { return topDialog(nav_.get()) && dialogButton(nav_.get(), button); },
                         uitest::kWaitMs))
      return QStringLiteral("<no question>");
    const QString text = labelText(topDialog(nav_.get()), QStringLiteral("dialogText"));
    dialogButton(nav_.get(), button)->click();
    return text;
  }

  // Opens the take-account page and picks user 2 in the picker.
  MyTakePaymentTransaction* openTakeAccountFor(int userId) {
    auto* page = new MyTakePaymentTransaction();
    nav_->push(page);
    page->userButton()->click();
    ChooseReconalizationUser* picker = nullptr;
    // A picker on top is not enough: its users arrive with a later answer, so the wait also needs
    // a non-empty list. The cast is repeated at each poll because the top page changes while
    // waiting.
    if (!QTest::qWaitFor(
            [&] {
              picker = dynamic_cast<ChooseReconalizationUser*>(nav_->top());
              return picker && !picker->users().empty();
            },
            uitest::kWaitMs))
      return nullptr;
    int row = -1;
    // chooseButton takes a row, not a user id, so the id is looked up in the list first. A user
    // who is not offered leaves row at -1 and the helper returns null, which callers check with
    // QVERIFY.
    for (std::size_t i = 0; i < picker->users().size(); ++i)
      if (picker->users()[i].id == userId) row = static_cast<int>(i);
    if (row < 0 || !picker->chooseButton(row)) return nullptr;
    picker->chooseButton(row)->click();
    // The click only starts the request; the page is returned once the reconciliation has arrived,
    // so tests can read its figures at once.
    if (!QTest::qWaitFor([&] { return page->reconciliation().has_value(); }, uitest::kWaitMs)) return nullptr;
    return page;
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(startTurkishScreens()); }
  void cleanupTestCase() { stopRunner(); }
  // The order matters: the approval routes are built on the till routes, the office has to be
  // connected before screens send requests, and the session user with the menu rights must be in
  // place before a page is opened.
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    till_ = &addTillRoutes(*office_);
    approvals_ = &addApprovalRoutes(*office_, *till_);
    QVERIFY(connectOffice());
    AuthenticatedUser s = officeUser();
    userId_ = static_cast<int>(s.user.id);
    // Menu 43 is the parent. Below it, 128 opens the take-account page and 129 the approval list,
    // as caseMenuOpensTheNewPages shows. popUpNeedsTheApprovalRight removes both to take the right
    // away.
    s.userRole = {menu(43, {menu(48), menu(128), menu(129)})};
    session().setUser(s);
    showNavigator(1000, 700);
  }
  // The navigator goes first, so its pages are gone before the session user is emptied and the
  // office disconnected.
  void cleanup() {
    nav_.reset();
    session().setUser(AuthenticatedUser());
    disconnectOffice();
  }

  // ---- records

  void handOverBodies() {
    ReconciliationsTakeParameter p;
    p.langID = 1;
    p.userID = 2;
    const rec::Json j = p.toJson();
    // The keys are compared as an ordered vector, so a missing, extra or moved field fails the
    // test. The fields left unset must still be present, as null.
    QVERIFY((keysOf(j) == std::vector<std::string>{"langID", "userID", "caseTransactionID", "checksID",
                                                   "reconciliationsUserGiverCode",
                                                   "reconciliationsUserTakerCode"}));
    QVERIFY(j["reconciliationsUserGiverCode"].is_null());
    QVERIFY(j["checksID"].is_null());
    // The id list keeps a comma after its last id, and an empty list gives an empty string, not a
    // single comma.
    QCOMPARE(idList({101, 102}), std::string("101,102,"));
    QCOMPARE(idList({}), std::string());
    // A payment with id 0 is left out of the ids to hand over: 101, 0, 102 becomes 101, 102.
    // handOverWithoutCodes relies on this for its third payment.
    Payment a, b, c;
    a.id = 101;
    b.id = 0;
    c.id = 102;
    QVERIFY((paymentIds({a, b, c}) == std::vector<std::int64_t>{101, 102}));
  }

  // ---- till menu

  // The take-account and approval cards open the till wing's pages.
  void caseMenuOpensTheNewPages() {
    auto* m = new CaseMenu();
    nav_->push(m);
    QVERIFY(m->card(128)->isEnabled());
    QVERIFY(m->card(129)->isEnabled());
    m->card(128)->click();
    QTRY_VERIFY(dynamic_cast<MyTakePaymentTransaction*>(nav_->top()) != nullptr);
    // Back to the menu first, so that the second card is tapped on the page that is on top.
    nav_->pop();
    QTRY_COMPARE(nav_->top(), m);
    m->card(129)->click();
    QTRY_VERIFY(dynamic_cast<CaseTransactionList*>(nav_->top()) != nullptr);
  }

  // ---- expense approval list

  // The list asks for pending expenses of every branch; "tumunu_onayla" with
  // "evet" sends one approval per listed expense and loads the list again.
  void approveAllThreePending() {
    // The arguments used here are the user, the type (1 expense, 2 income), the payment kind (1
    // cash, 2 card in the take-account figures), the amount, the approval state (0 pending, 1
    // approved, 2 rejected) and the description. The returned id is used to find the row again.
    const int a = till_->addTransaction(2, 1, 1, 150, 0, "Manav");
    const int b = till_->addTransaction(2, 1, 1, 80, 0, "Temizlik");
    const int c = till_->addTransaction(3, 1, 2, 12.5, 0, "Kargo");
    till_->addTransaction(2, 2, 1, 25, 0, "Gelir bekliyor");  // income: not listed
    till_->addTransaction(2, 1, 1, 40, 1, "Onaylı");          // approved: not listed
    auto* page = openList();
    QTRY_COMPARE(page->transactions().size(), std::size_t(3));
    const rec::Json body = bodies("/api/CaseTransaction/gets").at(0);
    QVERIFY(
        (keysOf(body) == std::vector<std::string>{"pageIndex", "pageSize", "startDate", "endDate", "userID",
                                                  "branchID", "langID", "caseTransactionItemTypeID",
                                                  "transactionTypeID", "isApprove", "companyID"}));
    QCOMPARE(body["pageIndex"].get<int>(), 1);
    // One very large page stands for the whole list, so approve all can work from what is loaded
    // without asking for further pages.
    QCOMPARE(body["pageSize"].get<int>(), 999999);
    QVERIFY(body["startDate"].is_null() && body["endDate"].is_null());
    // Branch 0 means every branch, type 1 keeps expenses only and isApprove 0 keeps pending ones
    // only. That is why the income and the approved expense added above are missing from the three
    // rows.
    QCOMPARE(body["branchID"].get<int>(), 0);
    QCOMPARE(body["transactionTypeID"].get<int>(), 1);
    QCOMPARE(body["isApprove"].get<int>(), 0);
    // Two lines per expense: the amount with its symbol, the detail joined by "/".
    const auto amounts = page->findChildren<QLabel*>(QStringLiteral("approvalAmount"));
    QCOMPARE(amounts.size(), 3);
    QStringList details;
    for (QLabel* l : page->findChildren<QLabel*>(QStringLiteral("approvalDetail"))) details << l->text();
    QVERIFY(details.contains(QStringLiteral("Tedarikçi Ödemesi/Gider/Kargo")));

    // No branch chosen: the question says every branch's expenses go.
    page->approveAllButton()->click();
    QCOMPARE(answer(true),
             QStringLiteral("Tüm Şubeler: bekleyen 3 giderin tümü onaylanacak. Onaylıyor musunuz?"));
    QTRY_COMPARE(count("/api/CaseTransaction/confirmation"), std::size_t(3));
    // A set, because the order of the approvals does not matter. Together with the count of three
    // it proves that every listed expense was sent exactly once.
    std::set<int> ids;
    for (const rec::Json& j : bodies("/api/CaseTransaction/confirmation")) {
      QVERIFY(j["isConfirm"].get<bool>());
      ids.insert(j["id"].get<int>());
    }
    QVERIFY((ids == std::set<int>{a, b, c}));
    // At least two loads: the first one and a reload after the approvals. The exact number is left
    // open; what counts is that the list ends up empty, since approved expenses no longer match
    // the pending filter.
    QTRY_VERIFY(count("/api/CaseTransaction/gets") >= 2);
    QTRY_VERIFY(page->transactions().empty());
    // No dialog may be left: a message would mean that an approval was refused.
    QVERIFY(!topDialog(nav_.get()));
    QCOMPARE(till_->find(a)->at("isApprove").get<int>(), 1);
  }

  // "hayir" sends nothing; reject posts false; a refusal is shown and the list
  // is not loaded again.
  void decisionsOneByOne() {
    const int a = till_->addTransaction(2, 1, 1, 150, 0, "Manav");
    const int b = till_->addTransaction(2, 1, 1, 80, 0, "Temizlik");
    auto* page = openList();
    QTRY_COMPARE(page->transactions().size(), std::size_t(2));
    // The order of the list is not assumed. The row of expense `a` is looked up, and with two rows
    // the other one is 1 - row.
    const int row = page->transactions()[0].id == a ? 0 : 1;
    // Remembered to check, after the rejection, that the remaining row kept its widgets and was
    // not built anew.
    QPushButton* keptApprove = page->approveButton(1 - row);
    QVERIFY(keptApprove);

    page->approveButton(row)->click();
    QCOMPARE(answer(false),
             QStringLiteral("150.00 ₺ tutarındaki gider (Manav) onaylanacak. Onaylıyor musunuz?"));
    QTRY_VERIFY(!topDialog(nav_.get()));
    // The page is busy until the declined question has been dealt with. Counting earlier could
    // miss a request still to come, and the next tap could fall into the running decision.
    QTRY_VERIFY(!page->busy());
    QCOMPARE(count("/api/CaseTransaction/confirmation"), std::size_t(0));

    page->rejectButton(row)->click();
    QCOMPARE(answer(true),
             QStringLiteral("150.00 ₺ tutarındaki gider (Manav) reddedilecek. Onaylıyor musunuz?"));
    QTRY_COMPARE(page->transactions().size(), std::size_t(1));
    const rec::Json sent = bodies("/api/CaseTransaction/confirmation").at(0);
    QCOMPARE(sent["isConfirm"].get<bool>(), false);
    QCOMPARE(sent["id"].get<int>(), a);
    QCOMPARE(till_->find(a)->at("isApprove").get<int>(), 2);

    // The expense left is the one drawn before, now at the top: its buttons
    // act on its new place, and it takes the top row's shade.
    QCOMPARE(page->approveButton(0), keptApprove);
    // With one expense left there is no second row, so the accessor answers null.
    QVERIFY(!page->approveButton(1));
    // The button sits two levels below its row. The name check that follows makes sure this climb
    // really ended at the row before its style is read.
    QWidget* kept = keptApprove->parentWidget()->parentWidget();
    QCOMPARE(kept->objectName(), QStringLiteral("approvalRow"));
    QVERIFY(kept->styleSheet().contains(tillrows::kShade));

    // Taken before the refusal, so the later comparison shows that a refused decision does not
    // load the list again.
    const std::size_t loads = count("/api/CaseTransaction/gets");
    office_->script("/api/CaseTransaction/confirmation", FakeBackOffice::invalid("Dönem kapalı", 200), 1);
    page->approveButton(0)->click();
    QCOMPARE(answer(true),
             QStringLiteral("80.00 ₺ tutarındaki gider (Temizlik) onaylanacak. Onaylıyor musunuz?"));
    QTRY_VERIFY(topDialog(nav_.get()) && dialogButton(nav_.get(), "dialogOk"));
    QCOMPARE(closeMessage(nav_.get()), QStringLiteral("Dönem kapalı"));
    QCOMPARE(count("/api/CaseTransaction/gets"), loads);
    QCOMPARE(page->transactions().size(), std::size_t(1));
    QCOMPARE(page->transactions()[0].id, static_cast<std::int64_t>(b));
  }

  // Approve all shows the refusals it met, once, and reloads for the rest.
  void approveAllShowsRefusals() {
    till_->addTransaction(2, 1, 1, 150, 0, "Manav");
    till_->addTransaction(2, 1, 1, 80, 0, "Temizlik");
    auto* page = openList();
    QTRY_COMPARE(page->transactions().size(), std::size_t(2));
    // The refusal is scripted for one request only: of the two approvals the first is refused and
    // the second goes through. The expected result is therefore two requests, one message and one
    // expense left.
    office_->script("/api/CaseTransaction/confirmation", FakeBackOffice::invalid("Limit aşıldı", 200), 1);
    page->approveAllButton()->click();
    QVERIFY(answer(true).endsWith(QStringLiteral("Onaylıyor musunuz?")));
    // Both approvals must be sent: a refusal in the middle does not stop the remaining ones.
    QTRY_COMPARE(count("/api/CaseTransaction/confirmation"), std::size_t(2));
    QTRY_VERIFY(topDialog(nav_.get()) && dialogButton(nav_.get(), "dialogOk"));
    QCOMPARE(closeMessage(nav_.get()), QStringLiteral("Limit aşıldı"));
    QTRY_COMPARE(page->transactions().size(), std::size_t(1));
    QVERIFY(!topDialog(nav_.get()));
  }

  // A branch chosen in the picker filters the list; "tum_subeler" sends 0.
  void branchFilter() {
    till_->addTransaction(2, 1, 1, 150, 0, "Manav");
    auto* page = openList();
    QTRY_COMPARE(page->transactions().size(), std::size_t(1));
    page->branchButton()->click();
    ChooseBranch* picker = nullptr;
    // The assignment sits inside the polled condition, so the pointer is fetched again at each
    // try. It is usable afterwards only because the condition also needs the cast to succeed and
    // both branches to be loaded.
    QTRY_VERIFY((picker = dynamic_cast<ChooseBranch*>(nav_->top())) && picker->branches().size() == 2);
    // Rows: "tum_subeler", then the branches.
    picker->list()->itemClicked(picker->list()->item(2));
    QTRY_COMPARE(count("/api/CaseTransaction/gets"), std::size_t(2));
    QCOMPARE(bodies("/api/CaseTransaction/gets").at(1)["branchID"].get<int>(), 2);
    // The only expense does not belong to branch 2, so the filtered list is empty; choosing row 0
    // later brings it back.
    QTRY_VERIFY(page->transactions().empty());
    QCOMPARE(page->branchFilter(), 2);

    page->branchButton()->click();
    QTRY_VERIFY((picker = dynamic_cast<ChooseBranch*>(nav_->top())) && picker->branches().size() == 2);
    picker->list()->itemClicked(picker->list()->item(0));
    QTRY_COMPARE(count("/api/CaseTransaction/gets"), std::size_t(3));
    QCOMPARE(bodies("/api/CaseTransaction/gets").at(2)["branchID"].get<int>(), 0);
    QTRY_COMPARE(page->transactions().size(), std::size_t(1));

    // With a branch chosen, approving all names that branch.
    page->branchButton()->click();
    QTRY_VERIFY((picker = dynamic_cast<ChooseBranch*>(nav_->top())) && picker->branches().size() == 2);
    // Copied before the choice is made, because the picker closes on it and its branches should
    // not be read after that.
    const QString branchName = QString::fromStdString(picker->branches()[0].name);
    picker->list()->itemClicked(picker->list()->item(1));
    QTRY_COMPARE(count("/api/CaseTransaction/gets"), std::size_t(4));
    QTRY_COMPARE(page->transactions().size(), std::size_t(1));
    page->approveAllButton()->click();
    // The count in the question follows the filtered list, here 1. Declining it must leave the
    // confirmation count at zero.
    QCOMPARE(answer(false),
             branchName + QStringLiteral(": bekleyen 1 giderin tümü onaylanacak. Onaylıyor musunuz?"));
    QTRY_VERIFY(!topDialog(nav_.get()));
    QCOMPARE(count("/api/CaseTransaction/confirmation"), std::size_t(0));
  }

  // ---- confirmation pop-up

  void confirmationQuestion() {
    // Needs neither a page nor the office. The amount is written with two decimals and without a
    // thousands separator or symbol, so 1250 becomes "1250.00".
    CaseTransaction t;
    t.transactionUserName = "Kemal Kasa";
    t.amount = 1250;
    t.caseTransactionItemTypeName = "Kira";
    t.transactionTypeName = "Gider";
    QCOMPARE(CaseTransactionRequestConfirmation::question(t),
             QStringLiteral("Kemal Kasa 1250.00 tutarında kasadan Kira / Gider işlemini onaylıyor musunuz?"));
  }

  // Opened as the push routing opens it: "evet" posts one approval and closes;
  // a second tap while it runs sends nothing more.
  void popUpYesPostsOnce() {
    const int id = till_->addTransaction(2, 1, 1, 150, 0, "Manav");
    CaseTransaction t;
    t.id = id;
    t.userName = "Kemal Kasa";
    bool done = false;
    // The routing's task ends when the pop-up has been closed, so `done` doubles as the sign that
    // the page closed by itself after the answer.
    runTask(wing::TillRoutes::current().openCaseTransactionConfirmation(nav_->top(), t), &done);
    CaseTransactionRequestConfirmation* page = nullptr;
    QTRY_VERIFY((page = dynamic_cast<CaseTransactionRequestConfirmation*>(nav_->top())) != nullptr);
    QCOMPARE(labelText(page, QStringLiteral("confirmTitle")), QStringLiteral("Kemal Kasa"));
    // The answer is held back for 200 ms. Without the delay the first tap could be finished before
    // the others arrive, and the guard against double sending would not be tested.
    office_->script(
        "/api/CaseTransaction/confirmation",
        [] {
          FakeReply r = FakeBackOffice::ok(true);
          r.delay = std::chrono::milliseconds(200);
          return r;
        }(),
        1);
    // Three attempts while one request is under way: two button taps and one direct call of the
    // handler. The direct call shows that the guard does not depend on the button being disabled.
    page->yesButton()->click();
    page->yesButton()->click();
    page->_onItemTapped(1);
    // After this the page may already be deleted, so only the office's records are read.
    QTRY_VERIFY(done);
    QCOMPARE(count("/api/CaseTransaction/confirmation"), std::size_t(1));
    const rec::Json sent = bodies("/api/CaseTransaction/confirmation").at(0);
    QCOMPARE(sent["isConfirm"].get<bool>(), true);
    QCOMPARE(sent["id"].get<int>(), id);
  }

  // The back arrow sends nothing; "hayir" rejects at once; a refusal keeps it open.
  void popUpBackNoAndRefusal() {
    const int id = till_->addTransaction(2, 1, 1, 150, 0, "Manav");
    CaseTransaction t;
    t.id = id;
    // A closed page may be deleted at any time: watch it through a guard.
    QPointer<CaseTransactionRequestConfirmation> page = new CaseTransactionRequestConfirmation(t);
    nav_->push(page);
    page->findChild<QToolButton*>(QStringLiteral("confirmBack"))->click();
    // Closed and already deleted both count. The null test must come first, since the guarded
    // pointer may be empty.
    QTRY_VERIFY(!page || page->isClosed());
    QCOMPARE(count("/api/CaseTransaction/confirmation"), std::size_t(0));

    // A closed page is not reused; the second half starts with a new one for the same transaction,
    // which is still pending because the arrow sent nothing.
    page = new CaseTransactionRequestConfirmation(t);
    nav_->push(page);
    office_->script("/api/CaseTransaction/confirmation", FakeBackOffice::invalid("Talep bulunamadı", 200), 1);
    page->noButton()->click();
    QTRY_VERIFY(topDialog(nav_.get()) && dialogButton(nav_.get(), "dialogOk"));
    QCOMPARE(closeMessage(nav_.get()), QStringLiteral("Talep bulunamadı"));
    QVERIFY(!page->isClosed());
    // The scripted refusal was used up by the first tap, so this one reaches the real route. That
    // gives two requests in total and state 2, rejected, in the office.
    page->noButton()->click();
    QTRY_VERIFY(!page || page->isClosed());
    const auto sent = bodies("/api/CaseTransaction/confirmation");
    QCOMPARE(sent.size(), std::size_t(2));
    QCOMPARE(sent[1]["isConfirm"].get<bool>(), false);
    QCOMPARE(till_->find(id)->at("isApprove").get<int>(), 2);
  }

  // A user whose role does not hold the approval list cannot decide.
  void popUpNeedsTheApprovalRight() {
    // Keeps menu 48 but drops 129, the approval list. The page must refuse by itself, so the
    // confirmation count stays at zero further down.
    session().editUser()->userRole = {menu(43, {menu(48)})};
    CaseTransaction t;
    t.id = till_->addTransaction(2, 1, 1, 150, 0, "Manav");
    auto* page = new CaseTransactionRequestConfirmation(t);
    nav_->push(page);
    page->yesButton()->click();
    QTRY_VERIFY(topDialog(nav_.get()) && dialogButton(nav_.get(), "dialogOk"));
    QCOMPARE(closeMessage(nav_.get()), l10n::text("gider_onay_yetkiniz_yok"));
    QCOMPARE(count("/api/CaseTransaction/confirmation"), std::size_t(0));
    QVERIFY(!page->isClosed());
  }

  // The fake back office refuses a user without the approval menu as well.
  void backOfficeRefusesANonApprover() {
    const QString waiter = office_->openSession(QStringLiteral("garson1"), QStringLiteral("1111"), 1);
    QVERIFY(!waiter.isEmpty());
    // Only the credentials change. The session's user keeps the role from init, which includes the
    // approval list, so the page's own check passes and the request goes out with the waiter's
    // session. The refusal therefore comes from the office.
    session().setUserCredentials(waiter.toStdString());
    CaseTransaction t;
    t.id = till_->addTransaction(2, 1, 1, 150, 0, "Manav");
    auto* page = new CaseTransactionRequestConfirmation(t);
    nav_->push(page);
    page->yesButton()->click();
    QTRY_VERIFY(topDialog(nav_.get()) && dialogButton(nav_.get(), "dialogOk"));
    QCOMPARE(closeMessage(nav_.get()), QStringLiteral("Onay yetkiniz yok"));
    QCOMPARE(till_->find(static_cast<int>(t.id))->at("isApprove").get<int>(), 0);
  }

  // ---- take account

  // Without codes: the picker's user, the reconciliation request, the listed
  // (approved) rows, cash-only figures, and a hand-over of exactly what is
  // listed with null codes; then "hesap_kapatilmistir" and a reload.
  void handOverWithoutCodes() {
    // Three approved rows and two others, so that the hand-over can be seen to take exactly the
    // approved ones. The card expense is listed as well but must not enter the cash figures.
    const int expense = till_->addTransaction(2, 1, 1, 40, 1, "Ekmek");
    const int income = till_->addTransaction(2, 2, 1, 25, 1, "Bahşiş", 5);
    const int cardOut = till_->addTransaction(2, 1, 2, 60, 1, "Kartla gider");
    const int pending = till_->addTransaction(2, 1, 1, 150, 0, "Manav");
    const int rejected = till_->addTransaction(2, 1, 1, 10, 2, "Red");
    // User 2's payments: id, check, check number, amount, payment type.
    const struct {
      int id, checksId, checkNo;
      double amount;
      int typeId;
      const char* typeName;
    } payments[] = {
        {101, 5, 71, 50.0, 1, "Nakit"}, {102, 6, 72, 30.0, 2, "Kredi Kartı"}, {0, 0, 73, 20.0, 1, "Nakit"}};
    // The third payment has id 0. It still counts as a cash sale, 50 + 20 = 70, but has no id to
    // send, so the request below carries only "101,102,".
    for (const auto& p : payments)
      approvals_->addPayment(2, {{"id", p.id},
                                 {"checksID", p.checksId},
                                 {"checkNo", p.checkNo},
                                 {"amount", p.amount},
                                 {"paymentTypeID", p.typeId},
                                 {"paymentTypeName", p.typeName}});

    auto* page = new MyTakePaymentTransaction();
    nav_->push(page);
    QCOMPARE(labelText(page, QStringLiteral("takeNoData")), l10n::text("hareket_yok"));
    page->takeButton()->click();  // nothing loaded: nothing to hand over
    QTRY_VERIFY(topDialog(nav_.get()) && dialogButton(nav_.get(), "dialogOk"));
    QCOMPARE(closeMessage(nav_.get()), l10n::text("hareket_yok"));
    // Removes the empty page, so that the helper starts again with a new one.
    nav_->pop();

    page = openTakeAccountFor(2);
    QVERIFY(page);
    const rec::Json asked = bodies("/api/takepaymenttransaction/GetMyReconciliations").at(0);
    QVERIFY((keysOf(asked) == std::vector<std::string>{"langID", "userID", "branchID", "sort", "paymentNote",
                                                       "paymentTypeID", "startDate", "endDate"}));
    QCOMPARE(asked["userID"].get<int>(), 2);
    QCOMPARE(asked["branchID"].get<int>(), 1);
    QCOMPARE(asked["langID"].get<int>(), 1);
    QVERIFY(asked["startDate"].is_null() && asked["endDate"].is_null());
    // UserHasBill goes without a body and never lists the session's user.
    QVERIFY(
        office_->requestsTo(QStringLiteral("/api/takepaymenttransaction/UserHasBill")).at(0).body.isEmpty());

    // The three rows are the expense, the income and the card expense; the pending and the
    // rejected transaction are not drawn.
    QTRY_COMPARE(page->findChildren<QWidget*>(QStringLiteral("takeTransactionRow")).size(), 3);
    // Cash only: 50 + 20 cash sales, 25 cash income, 40 cash expense (the card expense is not cash).
    QCOMPARE(labelText(page, QStringLiteral("takeValue_toplam_nakit_satislar")), QStringLiteral("70.00"));
    QCOMPARE(labelText(page, QStringLiteral("takeValue_toplam_nakit_tahsilatlar")), QStringLiteral("25.00"));
    QCOMPARE(labelText(page, QStringLiteral("takeValue_toplam_nakit_kasa_cikislari")),
             QStringLiteral("40.00"));
    // Cash sales plus cash income less cash expenses: 70 + 25 - 40 = 55.
    QCOMPARE(labelText(page, QStringLiteral("takeValue_teslim_edilecek_tutar")), QStringLiteral("55.00"));
    // This total covers the payments of both kinds, 50 + 30 + 20 = 100, so unlike the figures
    // above it includes the card payment.
    QCOMPARE(labelText(page, QStringLiteral("takeValue_toplam")), QStringLiteral("100.00"));

    // One tap hands nothing over: the question names whose till and the cash
    // it hands over; "Hayır" sends nothing.
    page->takeButton()->click();
    const QString question = answerHandOver("dialogNo");
    QVERIFY2(question.contains(QStringLiteral("hesabı kapatılsın mı?")) &&
                 question.endsWith(QStringLiteral("Teslim edilecek tutar: 55.00")) &&
                 question.contains(QString::fromStdString(page->reconciliation()->userName)),
             qPrintable(question));
    // The button is enabled again once the declined hand-over has ended. Counting requests before
    // that could miss one still on its way.
    QTRY_VERIFY(page->takeButton()->isEnabled());
    QCOMPARE(count("/api/takepaymenttransaction/TakeReconciliations"), std::size_t(0));

    page->takeButton()->click();
    // The same question must come again with the same figures, since declining changed nothing.
    QCOMPARE(answerHandOver(), question);
    QTRY_VERIFY(topDialog(nav_.get()) && dialogButton(nav_.get(), "dialogOk"));
    QCOMPARE(closeMessage(nav_.get()), l10n::text("hesap_kapatilmistir"));
    const rec::Json sent = bodies("/api/takepaymenttransaction/TakeReconciliations").at(0);
    QCOMPARE(sent["langID"].get<int>(), 1);
    QCOMPARE(sent["userID"].get<int>(), 2);
    QCOMPARE(sent["checksID"].get<std::string>(), std::string("101,102,"));
    // Only the listed (approved) transactions go, in list order.
    QString listed = QString::fromStdString(sent["caseTransactionID"].get<std::string>());
    // The list ends with a comma, so splitting it gives an empty last part, which is skipped.
    QVERIFY(listed.endsWith(QLatin1Char(',')));
    QStringList ids = listed.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Both sides are sorted as text, so the comparison is about which ids were sent.
    ids.sort();
    QStringList want{QString::number(expense), QString::number(income), QString::number(cardOut)};
    want.sort();
    QCOMPARE(ids, want);
    QVERIFY(sent["reconciliationsUserGiverCode"].is_null());
    QVERIFY(sent["reconciliationsUserTakerCode"].is_null());
    // Reloaded: what is left of the till is the pending and rejected ones.
    QTRY_COMPARE(count("/api/takepaymenttransaction/GetMyReconciliations"), std::size_t(2));
    // The reconciliation is optional and may be empty while the reload runs, so it is tested
    // before its rows are counted.
    QTRY_VERIFY(page->reconciliation() && page->reconciliation()->caseTransaction.size() == 2);
    // The pending and rejected transactions stay with user 2, while the approved expense now
    // belongs to the user who took the account.
    QCOMPARE(till_->find(pending)->at("userID").get<int>(), 2);
    QCOMPARE(till_->find(rejected)->at("userID").get<int>(), 2);
    QCOMPARE(till_->find(expense)->at("userID").get<int>(), userId_);
  }

  // A refused hand-over shows its message and reloads nothing; a failed load
  // is said once and the page shows "hareket_yok".
  void refusedHandOverAndFailedLoad() {
    till_->addTransaction(2, 1, 1, 40, 1, "Ekmek");
    auto* page = openTakeAccountFor(2);
    QVERIFY(page);
    office_->script("/api/takepaymenttransaction/TakeReconciliations",
                    FakeBackOffice::invalid("Gün kapalı", 200), 1);
    page->takeButton()->click();
    // With a single cash expense and no sales the amount is 0 + 0 - 40, so a negative sum is shown
    // and the hand-over can still be confirmed.
    QVERIFY(answerHandOver().endsWith(QStringLiteral("Teslim edilecek tutar: -40.00")));
    QTRY_VERIFY(topDialog(nav_.get()) && dialogButton(nav_.get(), "dialogOk"));
    QCOMPARE(closeMessage(nav_.get()), QStringLiteral("Gün kapalı"));
    // Still the one request made when the user was picked: a refused hand-over does not reload.
    QCOMPARE(count("/api/takepaymenttransaction/GetMyReconciliations"), std::size_t(1));
    QTRY_VERIFY(page->takeButton()->isEnabled());

    office_->script("/api/takepaymenttransaction/GetMyReconciliations",
                    FakeBackOffice::invalid("Yetki yok", 200), 1);
    bool done = false;
    // Loads again directly for the user already chosen, without going through the picker. The task
    // waits for its message to be closed, which is why `done` is checked only after closeMessage.
    runTask(page->getPayments(page->chosenUser()), &done);
    QTRY_VERIFY(topDialog(nav_.get()) && dialogButton(nav_.get(), "dialogOk"));
    QCOMPARE(closeMessage(nav_.get()), QStringLiteral("Yetki yok"));
    QTRY_VERIFY(done);
    QVERIFY(!topDialog(nav_.get()));  // once, not at every redraw
    // Redrawing must not bring the message back; it belongs to the load that failed and not to the
    // drawing of the page.
    page->retranslate();
    QVERIFY(!topDialog(nav_.get()));
    QCOMPARE(labelText(page, QStringLiteral("takeNoData")), l10n::text("hareket_yok"));
  }

  // With codes: the code page asks for the codes at opening; empty fields say
  // both messages joined; its back arrow leads to "Lütfen kod giriniz" and
  // sends nothing; the right codes hand over.
  void handOverWithCodes() {
    // Both sides have to be switched: the branch setting makes the page open the code page, and
    // the fake office's flag makes it demand the codes.
    session().editUser()->branch.isRequestReconciliationsCode = true;
    approvals_->requireCodes = true;
    till_->addTransaction(2, 1, 1, 40, 1, "Ekmek");
    auto* page = openTakeAccountFor(2);
    QVERIFY(page);

    page->takeButton()->click();
    QVERIFY(answerHandOver() != QStringLiteral("<no question>"));
    ReconciliationsUserCodeSend* codes = nullptr;
    QTRY_VERIFY((codes = dynamic_cast<ReconciliationsUserCodeSend*>(nav_->top())) != nullptr);
    // The request goes out when the code page opens, before anything is typed or tapped.
    QTRY_COMPARE(count("/api/cashier/ReconciliationsUserCodeSend"), std::size_t(1));
    const rec::Json asked = bodies("/api/cashier/ReconciliationsUserCodeSend").at(0);
    QVERIFY((keysOf(asked) == std::vector<std::string>{"langID", "userID"}));
    QCOMPARE(asked["userID"].get<int>(), 2);
    QCOMPARE(asked["langID"].get<int>(), 1);  // the user's language, as every request

    codes->okButton()->click();
    QTRY_VERIFY(topDialog(nav_.get()) && dialogButton(nav_.get(), "dialogOk"));
    // Both fields are empty, so both messages appear in one dialog, joined without a space or line
    // break between them.
    QCOMPARE(closeMessage(nav_.get()),
             QStringLiteral("Hesabı aldığınız kullanıcı kodunu girinizSize gelen kodu giriniz"));
    // With the giver's code filled in, only the message for the taker's code is left. The check is
    // about empty fields; whether a code is right is not asked here.
    codes->giverField()->setText(QStringLiteral("1234"));
    codes->okButton()->click();
    QTRY_VERIFY(topDialog(nav_.get()) && dialogButton(nav_.get(), "dialogOk"));
    QCOMPARE(closeMessage(nav_.get()), QStringLiteral("Size gelen kodu giriniz"));

    codes->findChild<QToolButton*>(QStringLiteral("codeBack"))->click();
    QTRY_VERIFY(topDialog(nav_.get()) && dialogButton(nav_.get(), "dialogOk"));
    QCOMPARE(closeMessage(nav_.get()), QStringLiteral("Lütfen kod giriniz"));
    QCOMPARE(count("/api/takepaymenttransaction/TakeReconciliations"), std::size_t(0));
    // The abandoned hand-over must have ended before the button can be tapped again.
    QTRY_VERIFY(page->takeButton()->isEnabled());

    // Opened again: a new code request; the codes go as typed.
    page->takeButton()->click();
    QVERIFY(answerHandOver() != QStringLiteral("<no question>"));
    QTRY_VERIFY((codes = dynamic_cast<ReconciliationsUserCodeSend*>(nav_->top())) != nullptr);
    // The codes are read from the fake office only after the second code request has arrived, so
    // that they belong to this opening of the page.
    QTRY_COMPARE(count("/api/cashier/ReconciliationsUserCodeSend"), std::size_t(2));
    codes->giverField()->setText(QString::fromStdString(approvals_->giverCode));
    codes->takerField()->setText(QString::fromStdString(approvals_->takerCode));
    // Copied before the hand-over is sent, so the comparison below uses what was typed, whatever
    // the office does with its own codes afterwards.
    const std::string giver = approvals_->giverCode, taker = approvals_->takerCode;
    codes->okButton()->click();
    QTRY_VERIFY(topDialog(nav_.get()) && dialogButton(nav_.get(), "dialogOk"));
    QCOMPARE(closeMessage(nav_.get()), l10n::text("hesap_kapatilmistir"));
    const rec::Json sent = bodies("/api/takepaymenttransaction/TakeReconciliations").at(0);
    QCOMPARE(sent["reconciliationsUserGiverCode"].get<std::string>(), giver);
    QCOMPARE(sent["reconciliationsUserTakerCode"].get<std::string>(), taker);
    QCOMPARE(sent["userID"].get<int>(), 2);
  }

  // The picker lists each user once however often it redraws; closing it
  // changes nothing.
  void pickerListAndClose() {
    till_->addTransaction(2, 1, 1, 40, 1, "Ekmek");
    till_->addTransaction(3, 1, 1, 40, 1, "Ekmek");
    // Three users hold transactions, but the one signed in must not be offered, so the picker is
    // expected to list two.
    till_->addTransaction(userId_, 1, 1, 40, 1, "Kendi");
    auto* page = new MyTakePaymentTransaction();
    nav_->push(page);
    page->userButton()->click();
    ChooseReconalizationUser* picker = nullptr;
    QTRY_VERIFY((picker = dynamic_cast<ChooseReconalizationUser*>(nav_->top())) &&
                picker->users().size() == 2);
    // Redrawing twice would show rows being added to the old ones: without clearing there would be
    // more than two row widgets.
    picker->retranslate();
    picker->retranslate();
    QCOMPARE(picker->findChildren<QWidget*>(QStringLiteral("takeUserRow")).size(), 2);
    QCOMPARE(labelText(picker, QStringLiteral("takeUserBranch")), QStringLiteral("Merkez"));
    picker->findChild<QToolButton*>(QStringLiteral("takeUserClose"))->click();
    QTRY_COMPARE(nav_->top(), page);
    // Id 0 means that no user is chosen. Closing the picker leaves it so, and without a user no
    // reconciliation is requested.
    QCOMPARE(page->chosenUser().id, 0);
    QCOMPARE(count("/api/takepaymenttransaction/GetMyReconciliations"), std::size_t(0));
  }
};

QTEST_MAIN(ApprovalsTest)
#include "approvals_test.moc"
