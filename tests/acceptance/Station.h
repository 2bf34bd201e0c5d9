// Driving the app of one station through its own widgets, in this process or
// in a station process of the same test program.
//
// In this process: an AppDriver over a MyApp window finds shown widgets by
// object name, presses them with QTest and deals with what the app puts over
// the page a road goes on to (the PIN pad, announcements).
//
// Another station: a StationProcess starts this test program again with
// "--station <user> --api <url> --hub <url>"; the child logs <user> in
// through its login page and then answers one JSON command a line on its
// standard input with one JSON answer a line on its standard output:
//   {"cmd":"wait","name":N,"count":C,"contains":T,"absent":A,"ms":M}  what
//       the shown widgets named N read, once at least C are shown, (when T
//       is given) they read T and (when A is given) none reads A; "ok"
//       false when M ran out
//   {"cmd":"click","name":N,"index":I}   presses the I-th shown button N
//   {"cmd":"click","name":N,"in":C,"containing":T}  presses the button N in
//       the shown widget C whose text holds T
//   {"cmd":"top"}                        the class of the page on top
// Every wait is bounded; an answer that does not come is a failure of the
// step that asked for it.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppBench.h"
#include "FakeBackOffice.h"
#include "FakePrinter.h"
#include "MyApp.h"
#include "Pages/kitchen/KitchenWidgets.h"
#include "Pages/messages/Announcements.h"
#include "Pages/shell/Home.h"
#include "Pages/shell/LoginPage.h"
#include "Pages/shell/PinPad.h"
#include "UiTestUtil.h"
#include "demo_routes.h"
#include "platform/json/Record.h"
#include "ui/Navigator.h"
#include "ui/Page.h"

namespace day {

class AppDriver {
 public:
  explicit AppDriver(MyApp* root, QString pin = QStringLiteral("0000")) : root_(root), pin_(std::move(pin)) {}

  Navigator* nav() const { return root_->navigator(); }
  Page* top() const { return nav()->top(); }
  QString topName() const {
    Page* p = top();
    return p ? QString::fromLatin1(p->metaObject()->className()) + QLatin1Char('/') + p->objectName()
             : QStringLiteral("-");
  }

  // The shown widgets of that name on the page on top.
  template <class W>
  QList<W*> shownAll(const QString& name) const {
    QList<W*> out;
    Page* p = top();
    if (!p) return out;
    for (W* w : p->findChildren<W*>(name))
      if (w->isVisible()) out << w;
    return out;
  }
  template <class W>
  W* shown(const QString& name) const {
    const auto all = shownAll<W>(name);
    return all.isEmpty() ? nullptr : all.first();
  }
  // What a person reads on a widget: a label's or button's text, a field's
  // text, else the texts of the shown labels and buttons inside it, top to
  // bottom and left to right, joined with blanks.
  static QString readOf(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return uitest::plainOf(l->text()).simplified();
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) return b->text().simplified();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* f = qobject_cast<kitchenui::FitText*>(w)) return f->text().simplified();
    struct Piece {
      QPoint at;
      QString text;
    };
    std::vector<Piece> pieces;
    for (QWidget* c : w->findChildren<QWidget*>()) {
      if (!c->isVisibleTo(w)) continue;
      QString t;
      if (auto* l = qobject_cast<QLabel*>(c))
        t = uitest::plainOf(l->text()).simplified();
      else if (auto* b = qobject_cast<QAbstractButton*>(c))
        t = b->text().simplified();
      else
        continue;
      if (!t.isEmpty()) pieces.push_back({c->mapTo(w, QPoint(0, 0)), t});
    }
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
      return a.at.y() != b.at.y() ? a.at.y() < b.at.y() : a.at.x() < b.at.x();
    });
    QStringList out;
    for (const Piece& p : pieces) out << p.text;
    return out.join(QLatin1Char(' '));
  }
  // What a person reads on a table, one text a row: the headings first,
  // then each row's heading (the fixed first column) and its cells, joined
  // with blanks.
  static QStringList rowsOf(const QTableWidget* t) {
    QStringList out;
    QStringList heads;
    for (int c = 0; c < t->columnCount(); ++c)
      if (const QTableWidgetItem* h = t->horizontalHeaderItem(c)) heads << h->text().simplified();
    out << heads.join(QLatin1Char(' '));
    for (int r = 0; r < t->rowCount(); ++r) {
      QStringList cells;
      if (const QTableWidgetItem* v = t->verticalHeaderItem(r)) cells << v->text().simplified();
      for (int c = 0; c < t->columnCount(); ++c)
        if (const QTableWidgetItem* i = t->item(r, c)) cells << i->text().simplified();
      out << cells.join(QLatin1Char(' '));
    }
    return out;
  }
  // The rows of the shown table of that name on top (empty when none).
  QStringList tableRows(const QString& name) const {
    const auto* t = shown<QTableWidget>(name);
    return t ? rowsOf(t) : QStringList();
  }
  // What a person reads on each shown widget of that name on top.
  QStringList texts(const QString& name) const {
    QStringList out;
    Page* p = top();
    if (!p) return out;
    for (QWidget* w : p->findChildren<QWidget*>(name))
      if (w->isVisible()) out << readOf(w);
    return out;
  }
  // The shown button `name` inside the first shown widget named `in` whose
  // text holds `containing`.
  QAbstractButton* buttonIn(const QString& name, const QString& in, const QString& containing) const {
    Page* p = top();
    if (!p) return nullptr;
    for (QWidget* w : p->findChildren<QWidget*>(in))
      if (w->isVisible() && readOf(w).contains(containing))
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>(name))
          if (b->isVisible() && b->isEnabled()) return b;
    return nullptr;
  }
  bool clickIn(const QString& name, const QString& in, const QString& containing, int ms = uitest::kWaitMs) {
    QAbstractButton* b = nullptr;
    if (!QTest::qWaitFor([&] { return (b = buttonIn(name, in, containing)) != nullptr; }, ms)) {
      qWarning().noquote() << "no shown button" << name << "in a" << in << "reading" << containing << "on"
                           << topName();
      return false;
    }
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
  }
  // Presses the index-th shown, enabled button of that name on top, waiting
  // for it; false (with a warning naming it) when it does not come.
  bool click(const QString& name, int index = 0, int ms = uitest::kWaitMs) {
    QAbstractButton* b = nullptr;
    const bool came = QTest::qWaitFor(
        [&] {
          const auto all = shownAll<QAbstractButton>(name);
          b = all.size() > index ? all.at(index) : nullptr;
          return b && b->isEnabled();
        },
        ms);
    if (!came) {
      qWarning().noquote() << "no shown, enabled button" << name << index << "on" << topName();
      return false;
    }
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
  }

  // Deals with what the app puts over the page a road goes on to by itself
  // (the PIN pad, unread announcements) until `arrived` holds for the page
  // on top and the work it started after its first frame has run.
  bool settle(const std::function<bool(Page*)>& arrived, int ms = uitest::kWaitMs) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
      Page* p = top();
      if (p && arrived(p)) {
        (void)uitest::settleRunner();
        if (top() == p) return true;
        continue;
      }
      if (auto* pad = dynamic_cast<PinPad*>(p)) {
        for (QChar c : pin_) QTest::mouseClick(pad->keyPad()->key(c.digitValue()), Qt::LeftButton);
      } else if (auto* reader = dynamic_cast<AnnouncementPage*>(p)) {
        reader->okButton()->click();
      }
      QTest::qWait(20);
    }
    qWarning().noquote() << "still on" << topName()
                         << texts(QStringLiteral("dialogText")).join(QLatin1Char(' '));
    return false;
  }
  template <class T>
  T* settleOn(int ms = uitest::kWaitMs) {
    if (!settle([](Page* p) { return dynamic_cast<T*>(p) != nullptr; }, ms)) return nullptr;
    return dynamic_cast<T*>(top());
  }

  // The tile of table `tableId` on the floor on top, or null.
  QPushButton* tile(int tableId) const {
    Page* p = top();
    return p ? p->findChild<QPushButton*>(QStringLiteral("table_%1").arg(tableId)) : nullptr;
  }
  // Presses the shown, enabled back button of the page on top (a button
  // whose name ends with "Back"); false when there is none.
  bool pressBack() {
    for (QAbstractButton* b : shownAll<QAbstractButton>(QString()))
      if (b->objectName().endsWith(QLatin1String("Back")) && b->isEnabled()) {
        QTest::mouseClick(b, Qt::LeftButton);
        return true;
      }
    return false;
  }
  // Back to Home with the back buttons, as a user goes; `beforeEachTry`
  // (when given) first deals with what lies over the page. Null when Home
  // did not come.
  HomeState* goHome(const std::function<void()>& beforeEachTry = {}) {
    for (int i = 0; i < 8; ++i) {
      if (beforeEachTry) beforeEachTry();
      if (auto* h = settleOn<HomeState>(1000)) return h;
      (void)pressBack();
    }
    return settleOn<HomeState>();
  }

  // Types company 1, the user and the password on the login page and
  // presses its button; false when the login page did not come.
  bool login(const QString& user, const QString& password) {
    LoginPage* login = nullptr;
    if (!QTest::qWaitFor([&] { return (login = dynamic_cast<LoginPage*>(top())) && login->mounted(); },
                         uitest::kWaitMs))
      return false;
    if (!uitest::settleRunner()) return false;
    login->companyField()->clear();
    login->userNameField()->clear();
    login->passwordField()->clear();
    QTest::keyClicks(login->companyField(), "1");
    QTest::keyClicks(login->userNameField(), user);
    QTest::keyClicks(login->passwordField(), password);
    QTest::mouseClick(login->loginButton(), Qt::LeftButton);
    return true;
  }

 private:
  MyApp* root_;
  QString pin_;
};

// Another station: this program run again as `user`'s station.
class StationProcess {
 public:
  ~StationProcess() { stop(); }

  // `extra`: more options of the station program (see runStation).
  bool start(const QString& user, const QString& password, const QString& api, const QString& hub,
             const QStringList& extra = {}) {
    name_ = user;
    proc_ = std::make_unique<QProcess>();
    proc_->setProcessChannelMode(QProcess::SeparateChannels);
    proc_->setReadChannel(QProcess::StandardOutput);
    proc_->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    QObject::connect(proc_.get(), &QProcess::readyReadStandardError, [p = proc_.get(), user] {
      for (const QByteArray& line : p->readAllStandardError().split('\n'))
        if (!line.trimmed().isEmpty()) qInfo().noquote() << "[" + user + "]" << QString::fromUtf8(line);
    });
    proc_->start(QCoreApplication::applicationFilePath(),
                 QStringList{QStringLiteral("--station"), user, QStringLiteral("--password"), password,
                             QStringLiteral("--api"), api, QStringLiteral("--hub"), hub} +
                     extra);
    return proc_->waitForStarted(uitest::kWaitMs);
  }
  // Waits (serving this process's events, the back office among them) for
  // the station's answer to `command`; null when none came within `ms`.
  std::optional<rec::Json> ask(rec::Json command, int ms = uitest::kWaitMs + 5000) {
    if (!proc_ || proc_->state() != QProcess::Running) return std::nullopt;
    proc_->write(QByteArray::fromStdString(command.dump()) + '\n');
    return readAnswer(ms);
  }
  // The station's next answer (its first one says it is logged in).
  std::optional<rec::Json> readAnswer(int ms = uitest::kWaitMs + 5000) {
    if (!proc_) return std::nullopt;
    std::optional<rec::Json> answer;
    // Whether an answer came is read from `answer` below.
    static_cast<void>(QTest::qWaitFor(
        [&] {
          while (proc_->canReadLine()) {
            const QByteArray line = proc_->readLine().trimmed();
            if (line.startsWith('{')) {
              answer = rec::Json::parse(line.toStdString(), nullptr, false);
              return true;
            }
          }
          return proc_->state() != QProcess::Running;
        },
        ms));
    return answer;
  }
  // The texts of the station's shown widgets named `name`, once at least
  // `count` are shown and they hold `contains`; null when they did not come.
  std::optional<QStringList> waitTexts(const QString& name, int count, const QString& contains = {},
                                       const QString& absent = {}, int ms = uitest::kWaitMs) {
    auto a = ask(rec::Json{{"cmd", "wait"},
                           {"name", name.toStdString()},
                           {"count", count},
                           {"contains", contains.toStdString()},
                           {"absent", absent.toStdString()},
                           {"ms", ms}},
                 ms + 5000);
    lastTexts_.clear();
    if (!a) return std::nullopt;
    for (const auto& t : (*a)["texts"]) lastTexts_ << QString::fromStdString(t.get<std::string>());
    if (!(*a).value("ok", false)) return std::nullopt;
    return lastTexts_;
  }
  // What the last wait saw (for a failure message).
  QString lastSeen() const { return lastTexts_.join(QStringLiteral(" | ")); }
  bool click(const QString& name, int index = 0) {
    auto a = ask(rec::Json{{"cmd", "click"}, {"name", name.toStdString()}, {"index", index}});
    return a && a->value("ok", false);
  }
  // Presses the button `name` inside the shown `in` whose text holds `containing`.
  bool clickIn(const QString& name, const QString& in, const QString& containing) {
    auto a = ask(rec::Json{{"cmd", "click"},
                           {"name", name.toStdString()},
                           {"in", in.toStdString()},
                           {"containing", containing.toStdString()}});
    return a && a->value("ok", false);
  }
  QString top() {
    auto a = ask(rec::Json{{"cmd", "top"}});
    return a ? QString::fromStdString(a->value("top", std::string())) : QStringLiteral("<no answer>");
  }
  // Closes the station's input (it logs out and ends) and waits for it.
  void stop() {
    if (!proc_) return;
    if (proc_->state() == QProcess::Running) {
      proc_->closeWriteChannel();
      if (!QTest::qWaitFor([&] { return proc_->state() != QProcess::Running; }, uitest::kWaitMs)) {
        proc_->kill();
        proc_->waitForFinished(2000);
      }
    }
    proc_.reset();
  }

 private:
  QString name_;
  std::unique_ptr<QProcess> proc_;
  QStringList lastTexts_;
};

// The station program: logs `user` in and answers commands until its input
// closes. Answers the process's exit code. With "--push <screen>:<value>" the
// station is a device that a push message reached before its user logged
// in (as the messaging service hands it to the app); "--bridge-port <port>"
// moves the fiscal register's bridge, "--bridge-quick-ms <ms>" limits its
// quick steps.
int runStation(int argc, char** argv);

// The texts of a failure message: a text in quotes, a number as it reads.
inline QString show(const QString& s) {
  return QLatin1Char('"') + s + QLatin1Char('"');
}
inline QString show(const std::string& s) {
  return show(QString::fromStdString(s));
}
inline QString show(const char* s) {
  return show(QString::fromUtf8(s));
}
inline QString show(double v) {
  return QString::number(v, 'f', 2);
}
inline QString show(int v) {
  return QString::number(v);
}
inline QString show(long v) {
  return QString::number(v);
}
inline QString show(long long v) {
  return QString::number(v);
}
inline QString show(std::size_t v) {
  return QString::number(v);
}
inline QString show(bool v) {
  return v ? QStringLiteral("true") : QStringLiteral("false");
}
inline QString show(const QStringList& l) {
  return QLatin1Char('[') + l.join(QStringLiteral(" | ")) + QLatin1Char(']');
}

// A slip as it reads on paper, one string per line.
struct Slip {
  QStringList lines;
  QString text() const { return lines.join(QLatin1Char('\n')); }
  bool has(const QString& s) const { return text().contains(s); }
};

Slip decode(const QByteArray& bytes);
// Whether the bytes end with a paper cut (GS V): a whole slip.
bool endsWithCut(const QByteArray& bytes);
// The slips a recording printer holds, one a connection, decoded: a
// connection the station closed, or one it keeps open after a whole slip
// (a printer prints what it is sent; the next slip closes the connection).
std::vector<Slip> slipsOn(const fakeprinter::FakePrinter& p);
// The last slip printed after the first `after` that reads `marker`.
std::optional<Slip> lastSlipWith(const fakeprinter::FakePrinter& p, const QString& marker, std::size_t after);

// What the back office answers `path` for `body` in the name of its session
// `sid` (the test in the place of another device or the back office's own
// desk): the answer's result, a text result read as JSON; null when no
// answer came or it held no result.
rec::Json askOffice(FakeBackOffice& office, const QString& sid, const QString& path, const rec::Json& body);

// The seed's bill and kitchen printers moved to the recording printers on
// these ports (the seed's waiting print jobs follow their printers).
void movePrinters(FakeBackOffice& office, quint16 billPort, quint16 kitchenPort);

// What every process of a suite loads before its first window: the app's
// Turkish texts and the session's hub client; false when the texts did not
// load.
bool loadApp();

// A shown window of the app of that size, on its first page.
std::unique_ptr<MyApp> openWindow(int width, int height);

// The bench of a road suite: the demo back office on an AppBench, this
// process's app window and its driver. The suite derives from it and calls
// its steps from its own initTestCase/cleanupTestCase.
class RoadTest : public uitest::RunnerTest {
 protected:
  uitest::AppBench bench_;
  std::unique_ptr<MyApp> root_;
  std::unique_ptr<AppDriver> app_;

  AppDriver& app() { return *app_; }
  FakeBackOffice& office() { return *bench_.office; }

  // initTestCase's first step: the task runner and loadApp; false when the
  // texts did not load.
  bool startApp() {
    startRunner();
    return loadApp();
  }
  // The back office of the demo with the seed's printers on the recording
  // printers (which start listening here); `more` changes the seed before
  // the demo's routes are added. False when a printer or the office could
  // not listen.
  bool openOfficeWithPrinters(fakeprinter::FakePrinter& bill, fakeprinter::FakePrinter& kitchen,
                              const std::function<void(FakeBackOffice&)>& more = {},
                              const QString& seedDir = {}) {
    if (!bill.listen() || !kitchen.listen()) {
      qWarning() << "a recording printer could not listen";
      return false;
    }
    const quint16 billPort = bill.port();
    const quint16 kitchenPort = kitchen.port();
    return bench_.open(
        [=](FakeBackOffice& office) {
          movePrinters(office, billPort, kitchenPort);
          if (more) more(office);
          addDemoRoutes(office);
        },
        seedDir);
  }
  // This process's window of that size on its login page, and its driver
  // (which answers the PIN pad with `pin`); a window before it is closed.
  void openStationWindow(int width, int height, const QString& pin = QStringLiteral("0000")) {
    app_.reset();
    root_ = openWindow(width, height);
    app_ = std::make_unique<AppDriver>(root_.get(), pin);
  }
  void closeStationWindow() {
    app_.reset();
    root_.reset();
  }
  // cleanupTestCase's last step: the window closed, the session ended, the
  // office stopped and the runner stopped; false when the session did not
  // end in time.
  bool stopApp() {
    closeStationWindow();
    const bool closed = bench_.close();
    stopRunner();
    return closed;
  }
  // Starts `s` as `user`'s station (`extra`: more options of the station
  // program) and waits until it is logged in.
  bool startStation(StationProcess& s, const QString& user, const QString& password,
                    const QStringList& extra = {}) {
    if (!s.start(user, password, office().url(), office().hubUrl(), extra)) return false;
    auto first = s.readAnswer();
    if (!first)
      qWarning().noquote() << "station" << user << "did not log in";
    else
      qInfo().noquote() << "station" << user << "on"
                        << QString::fromStdString(first->value("top", std::string()));
    return first && first->value("ok", false);
  }
  // The administrator's station that the back office's push of pending till
  // movement `id` opens: it logs in, asks the approval question (reading
  // `question`), and its yes sends the approval. The empty text when all of
  // it came; else what did not.
  QString approveOnStation(StationProcess& approver, std::int64_t id, const QString& question) {
    if (!startStation(
            approver, QStringLiteral("admin"), QStringLiteral("1234"),
            {QStringLiteral("--push"), QStringLiteral("CaseTransactionRequestConfirmation:%1").arg(id)}))
      return QStringLiteral("the approver's station did not log in");
    if (!approver.waitTexts(QStringLiteral("confirmText"), 1, question))
      return QStringLiteral("the approval question on the approver's device, saw: ") + approver.lastSeen() +
             QStringLiteral(" on ") + approver.top();
    const std::size_t before = office().requestsTo("/api/CaseTransaction/confirmation").size();
    if (!approver.click(QStringLiteral("confirmYes")))
      return QStringLiteral("no yes on the approval question");
    if (!QTest::qWaitFor(
            [&] { return office().requestsTo("/api/CaseTransaction/confirmation").size() == before + 1; },
            uitest::kWaitMs))
      return QStringLiteral("waited for the approval to be sent");
    return {};
  }
};

// The main of a road suite's program: the station program when started
// with "--station", else the suite `Test`.
template <class Test>
int roadsMain(int argc, char** argv) {
  QApplication app(argc, argv);
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--station") return runStation(argc, argv);
  app.setAttribute(Qt::AA_Use96Dpi, true);
  Test test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace day
