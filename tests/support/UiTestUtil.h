// Helpers shared by the screen tests (tests/ui): awaiting a page's result,
// finding visible children, the message dialog on top, permissions of the
// session, fixtures, and the usual bench of a screen test — the task runner
// serviced from the Qt event loop, a fake back office that `apiBaseUrl` and a
// live admin session point at, the app's hub connection to it, and a shown
// navigator.
//
// Waits: a check on something that arrives later (an answer, a page's
// after-first-frame step, widgets a layout shows on its next turn) waits for
// it with QTRY_* or the helpers below, never with a fixed sleep; the machine
// that runs the tests may be slow and busy, so waits allow kWaitMs.
//
//   class MyTest : public uitest::ScreenTest {
//     Q_OBJECT
//    private Q_SLOTS:
//     void initTestCase() { startRunner(); }
//     void cleanupTestCase() { stopRunner(); }
//     void init() {
//       office_ = std::make_unique<FakeBackOffice>();
//       QVERIFY(connectOffice());
//       showNavigator(800, 600);
//     }
//     void cleanup() { nav_.reset(); disconnectOffice(); }
//   };
//
// Only screen tests include this header (it needs the app library).
#pragma once

#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTextDocument>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include <QCoroTask>
#endif

#include "FakeBackOffice.h"
#include "Fixtures.h"
#include "Models/AuthenticatedUser.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "platform/PageClosed.h"
#include "platform/TaskRunner.h"
#include "platform/hub/HubConnection.h"
#include "platform/json/Record.h"
#include "ui/Navigator.h"
#include "ui/Page.h"

namespace uitest {

// How long a test waits for something that is bound to come.
inline constexpr int kWaitMs = 10000;

}  // namespace uitest

// Every QTRY_* of a screen test without a time-out of its own waits up to
// kWaitMs (Qt's five seconds are short on a busy machine). A passing check
// waits no longer for it.
#undef QTRY_VERIFY
#undef QTRY_VERIFY2
#undef QTRY_COMPARE
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, uitest::kWaitMs)
#define QTRY_VERIFY2(expr, messageExpression) \
  QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, uitest::kWaitMs)
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, uitest::kWaitMs)

namespace uitest {

// Counts the resize events of the widgets it is installed on (a row laid out
// anew is resized; one that only moves is not).
struct ResizeCounter : QObject {
  int count = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Resize) ++count;
    return false;
  }
};

#ifndef Q_MOC_RUN
// Waits for a page's result: *out holds it and *done turns true once the page
// is gone.
inline QCoro::Task<> awaitInto(PageFuture f, std::optional<QVariant>* out, bool* done) {
  *out = co_await f;
  *done = true;
}

// `done` is shared so that a start or stop that ends after the test gave up
// waiting writes to no stale stack.
inline QCoro::Task<> startHub(std::shared_ptr<hub::HubConnection> c, std::shared_ptr<bool> done) {
  co_await c->start();
  *done = true;
}

inline QCoro::Task<> stopHub(std::shared_ptr<hub::HubConnection> c, std::shared_ptr<bool> done) {
  co_await c->stop();
  *done = true;
}
#endif

// Waits until the deferred work of the app that is due now has run (a page's
// after-first-frame step among it): a marker posted behind it has run. False
// when it did not within kWaitMs.
[[nodiscard]] inline bool settleRunner() {
  auto ran = std::make_shared<bool>(false);
  TaskRunner::instance().post([ran] { *ran = true; });
  return QTest::qWaitFor([ran] { return *ran; }, kWaitMs);
}

// How a page's wait for a task that outlives the page ended: it came back
// (`resumed`) or it ended with its page through ui::PageClosed (`ended`).
struct WaitEnd {
  bool resumed = false;
  bool ended = false;
};

// Starts `start()` (a wait made for a page) and watches how it ends.
inline std::shared_ptr<WaitEnd> watchWait(std::function<QCoro::Task<bool>()> start, const char* where) {
  auto end = std::make_shared<WaitEnd>();
  app::runReported(
      [](std::function<QCoro::Task<bool>()> f, std::shared_ptr<WaitEnd> o) -> QCoro::Task<> {
        try {
          QCoro::Task<bool> wait = f();
          co_await std::move(wait);
          o->resumed = true;
        } catch (const ui::PageClosed&) {
          o->ended = true;
        }
      }(std::move(start), end),
      where);
  return end;
}

// The children of `root` with that object name that are shown (or would be
// once `root` is shown).
template <class T>
QList<T*> visibleChildren(QWidget* root, const QString& name) {
  QList<T*> out;
  for (T* w : root->findChildren<T*>(name))
    if (w->isVisibleTo(root)) out << w;
  return out;
}

// The text of a label with that object name below `root`, "<none>" when there
// is none.
// A horizontal swipe of `dx` pixels across the middle of a row.
inline void swipe(QWidget* row, int dx) {
  QVERIFY(row);
  const QPoint from(row->width() / 2, row->height() / 2);
  QTest::mousePress(row, Qt::LeftButton, {}, from);
  QTest::mouseRelease(row, Qt::LeftButton, {}, from + QPoint(dx, 0));
}

inline QString labelText(QWidget* root, const QString& name) {
  auto* l = root ? root->findChild<QLabel*>(name) : nullptr;
  return l ? l->text() : QStringLiteral("<none>");
}

// A rich text as the user reads it.
inline QString plainOf(const QString& html) {
  QTextDocument doc;
  doc.setHtml(html);
  return doc.toPlainText();
}

// The message dialog on top of the navigator, or null when the top page is no
// dialog.
inline Page* topDialog(Navigator* nav) {
  Page* p = nav ? nav->top() : nullptr;
  return p && p->objectName() == QLatin1String("dialogPage") ? p : nullptr;
}

// The text of the message dialog on top as the user reads it, "<no dialog>"
// when there is none on top.
inline QString topDialogText(Navigator* nav) {
  Page* d = topDialog(nav);
  auto* label = d ? d->findChild<QLabel*>(QStringLiteral("dialogText")) : nullptr;
  return label ? plainOf(label->text()) : QStringLiteral("<no dialog>");
}

// Waits for a message dialog on top and presses its button of that name;
// false when none came or it has no such button.
inline bool pressOnDialog(Navigator* nav, const char* button) {
  if (!QTest::qWaitFor([&] { return topDialog(nav) != nullptr; }, kWaitMs)) return false;
  auto* b = topDialog(nav)->findChild<QPushButton*>(QString::fromLatin1(button));
  if (!b) return false;
  b->click();
  return true;
}

// Closes the message dialog on top with its OK button and answers its text
// (as set on the label), "<no dialog>" when there is none on top.
inline QString closeMessage(Navigator* nav) {
  Page* d = topDialog(nav);
  if (!d) return QStringLiteral("<no dialog>");
  auto* label = d->findChild<QLabel*>(QStringLiteral("dialogText"));
  auto* ok = d->findChild<QPushButton*>(QStringLiteral("dialogOk"));
  if (!label || !ok) return QStringLiteral("<no dialog>");
  const QString text = label->text();
  ok->click();
  return text;
}

// Gives the session one menu (id `menuID`) holding these permission types.
inline void grant(std::initializer_list<int> permissions, int menuID = 1) {
  MenuModel menu;
  menu.menuID = menuID;
  for (int p : permissions) {
    RolePermission rp;
    rp.menuID = menuID;
    rp.permissionType = p;
    menu.permission.push_back(rp);
  }
  session().editUser()->userRole = {menu};
}

// A test whose screens defer work: the app's deferred work runs on runner_,
// serviced from the Qt event loop between startRunner() and stopRunner().
class RunnerTest : public QObject {
 protected:
  TaskRunner runner_;
  std::unique_ptr<QtTaskDriver> driver_;

  void startRunner() {
    TaskRunner::setInstance(&runner_);
    driver_ = std::make_unique<QtTaskDriver>(runner_);
  }
  void stopRunner() {
    driver_.reset();
    TaskRunner::setInstance(nullptr);
  }
};

// The bench of a screen test; the test class derives from it and calls the
// steps from its own initTestCase/init/cleanup/cleanupTestCase.
class ScreenTest : public RunnerTest {
 protected:
  std::unique_ptr<FakeBackOffice> office_;
  std::unique_ptr<Navigator> nav_;
  std::string savedUrl_;

  // initTestCase's step for screens shown in Turkish: starts the runner and
  // loads the app's Turkish texts; false when they did not load.
  bool startTurkishScreens() {
    startRunner();
    AppLocalizations::setAssetRoot(QStringLiteral(KESTRUN_SOURCE_DIR "/app/assets"));
    return AppLocalizations::instance().load("tr");
  }

  // Starts office_ (routes added before), points `apiBaseUrl` at it and logs
  // "admin" in; false when the office could not start.
  bool connectOffice() {
    if (!office_->start()) return false;
    pointAtOffice();
    return true;
  }
  // The same for an office already started.
  void pointAtOffice() {
    savedUrl_ = session().apiBaseUrl();
    session().setApiBaseUrl(office_->url().toStdString());
    session().setUserCredentials(office_->openSession("admin", "1234", 1).toStdString());
  }
  // The office's signed-in user (after connectOffice) as the session holds
  // them: "Ayşe Yılmaz" of company 1, branch 1, language 1.
  AuthenticatedUser officeUser() {
    AuthenticatedUser s;
    s.user.id = office_->session(QString::fromStdString(session().userCredentials()))->userId;
    s.user.name = "Ayşe";
    s.user.surname = "Yılmaz";
    s.user.companyID = 1;
    s.user.branchID = 1;
    s.user.languageID = 1;
    return s;
  }
  // Puts `apiBaseUrl` back, forgets the session and stops the office.
  void disconnectOffice() {
    session().setApiBaseUrl(savedUrl_);
    session().editUserCredentials()->clear();
    office_.reset();
  }
  // Makes the app's hub connection one to office_'s hub as user `key`, with
  // the session's credentials: assigned first, then started. False when it
  // did not start within kWaitMs.
  [[nodiscard]] bool connectAppHub(const QString& key) {
    auto c = hub::HubConnection::create(office_->hub().hubUrl(key));
    c->setAuthorization(
        [] { return QByteArray("basic ") + QByteArray::fromStdString(session().userCredentials()); });
    session().setHubConnection(c);
    auto started = std::make_shared<bool>(false);
    startHub(c, started);
    return QTest::qWaitFor([started] { return *started; }, kWaitMs);
  }
  // Stops the app's hub connection when a test left it connected, then
  // forgets it.
  void dropAppHub() {
    if (session().hubBuilt() && session().hub().state() == hub::HubConnectionState::Connected) {
      auto done = std::make_shared<bool>(false);
      stopHub(session().hubConnection(), done);
      QTRY_VERIFY_WITH_TIMEOUT(*done, kWaitMs);
    }
    session().resetHubConnection();
  }
  // A shown navigator of that size with an empty page at its root.
  void showNavigator(int width, int height) {
    nav_ = std::make_unique<Navigator>();
    nav_->resize(width, height);
    nav_->show();
    nav_->push(new Page);
  }
};

// A menu entry by its number, with the entries below it.
inline MenuModel menu(int id, std::vector<MenuModel> subs = {}) {
  MenuModel m;
  m.menuID = id;
  m.subMenu = std::move(subs);
  return m;
}

// An object's keys in their written order.
inline std::vector<std::string> keysOf(const rec::Json& j) {
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

}  // namespace uitest
