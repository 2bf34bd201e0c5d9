// The app as a user walks it: the whole program (MyApp with the app's router)
// against a fake back office with the demo restaurant, from the login page
// on, every screen reached by tapping the buttons a user taps (found by their
// object names) and typing into the fields. The screens command renders a
// picture at each stop; its coverage check compares the page classes shown
// with the page classes of the app.
//
//   navtour::Walker w(app.navigator());
//   for (const navtour::Stop& s : navtour::stops()) { w.home(); s.go(w); ... w.topClass() ... }
//
// Only programs that link the app library include this header.
#pragma once

#include <cxxabi.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <typeinfo>
#include <vector>

#include "Pages/messages/Announcements.h"
#include "Pages/shell/Home.h"
#include "Pages/shell/LoginPage.h"
#include "Pages/shell/PinPad.h"
#include "localization/AppLocalizations.h"
#include "platform/TaskRunner.h"
#include "ui/Navigator.h"
#include "ui/Page.h"

namespace navtour {

inline constexpr int kWaitMs = 10000;

// The class of an object as its declaration names it, without namespaces.
inline QString className(const QObject* o) {
  if (!o) return QStringLiteral("-");
  int status = 0;
  const char* mangled = typeid(*o).name();
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  QString name = QString::fromLatin1(status == 0 && plain ? plain : mangled);
  std::free(plain);
  const int colons = name.lastIndexOf(QLatin1String("::"));
  return colons >= 0 ? name.mid(colons + 2) : name;
}

class Walker {
 public:
  explicit Walker(Navigator* nav, std::function<void(const QString&)> ringer = {})
      : ring(std::move(ringer)), nav_(nav) {}

  Navigator* nav() const { return nav_; }
  Page* top() const { return nav_->top(); }
  QString topClass() const { return className(top()); }

  // Lets the page load what it asks the back office for and lay itself out.
  void settle(int rounds = 4) {
    for (int i = 0; i < rounds; ++i) {
      auto ran = std::make_shared<bool>(false);
      TaskRunner::instance().post([ran] { *ran = true; });
      (void)QTest::qWaitFor([ran] { return *ran; }, kWaitMs);
      QTest::qWait(80);
    }
  }

  // The shown widget of type W on the top page whose object name is `name`
  // (or, written "/re/", matches that regular expression).
  template <class W>
  W* shown(const QString& name) const {
    Page* p = top();
    if (!p) return nullptr;
    const bool re = name.size() > 2 && name.startsWith(QLatin1Char('/')) && name.endsWith(QLatin1Char('/'));
    const QRegularExpression pattern(re ? name.mid(1, name.size() - 2) : QString());
    for (W* w : p->findChildren<W*>()) {
      if (!w->isVisible()) continue;
      if (re ? pattern.match(w->objectName()).hasMatch() : w->objectName() == name) return w;
    }
    return nullptr;
  }

  // Taps the shown, enabled button of that name on the top page, waiting for
  // it; false (the reason in failure()) when none comes.
  bool tap(const QString& name) {
    QAbstractButton* b = nullptr;
    const bool there = QTest::qWaitFor(
        [&] { return (b = shown<QAbstractButton>(name)) != nullptr && b->isEnabled(); }, kWaitMs);
    if (!there) return fail(QStringLiteral("no enabled button %1 on %2").arg(name, topClass()));
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    settle(2);
    return true;
  }

  // Taps the shown button whose text is `text` (a button without a name).
  bool tapText(const QString& text) {
    QAbstractButton* b = nullptr;
    const bool there = QTest::qWaitFor(
        [&] {
          if (!top()) return false;
          for (QAbstractButton* c : top()->findChildren<QAbstractButton*>())
            if (c->isVisible() && c->isEnabled() && c->text().trimmed() == text) return (b = c) != nullptr;
          return false;
        },
        kWaitMs);
    if (!there) return fail(QStringLiteral("no button \"%1\" on %2").arg(text, topClass()));
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    settle(2);
    return true;
  }

  // Clicks the shown widget of that name (a row, a card that is no button).
  bool click(const QString& name) {
    QWidget* w = nullptr;
    if (!QTest::qWaitFor([&] { return (w = shown<QWidget>(name)) != nullptr; }, kWaitMs))
      return fail(QStringLiteral("no widget %1 on %2").arg(name, topClass()));
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    settle(2);
    return true;
  }

  // The `index`th shown widget of that name (rows of one name).
  QWidget* nth(const QString& name, int index) const {
    if (!top()) return nullptr;
    int seen = 0;
    for (QWidget* w : top()->findChildren<QWidget*>(name))
      if (w->isVisible() && seen++ == index) return w;
    return nullptr;
  }

  // Clicks the `index`th shown widget of that name.
  bool clickNth(const QString& name, int index) {
    QWidget* w = nullptr;
    if (!QTest::qWaitFor([&] { return (w = nth(name, index)) != nullptr; }, kWaitMs))
      return fail(QStringLiteral("no widget %1 #%2 on %3").arg(name).arg(index).arg(topClass()));
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    settle(2);
    return true;
  }

  // Swipes the `index`th shown row of that name `dx` pixels sideways.
  bool swipe(const QString& name, int index, int dx) {
    QWidget* w = nullptr;
    if (!QTest::qWaitFor([&] { return (w = nth(name, index)) != nullptr; }, kWaitMs))
      return fail(QStringLiteral("no row %1 #%2 on %3").arg(name).arg(index).arg(topClass()));
    const QPoint from(w->width() / 2, w->height() / 2);
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    // The finger's drag, with the button held (rows that follow the move).
    const QPoint to = from + QPoint(dx, 0);
    QMouseEvent drag(QEvent::MouseMove, QPointF(to), QPointF(w->mapToGlobal(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drag);
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
    settle(2);
    return true;
  }

  // Chooses the tab with that text on the top page's tab bar.
  bool tab(const QString& text) {
    QTabBar* bar = shown<QTabBar>(QStringLiteral("/.*/"));
    if (!bar && top())
      for (QTabBar* b : top()->findChildren<QTabBar*>())
        if (b->isVisible()) bar = b;
    if (!bar) return fail(QStringLiteral("no tab bar on %1").arg(topClass()));
    for (int i = 0; i < bar->count(); ++i)
      if (bar->tabText(i).trimmed() == text) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        settle(3);
        return true;
      }
    return fail(QStringLiteral("no tab %1 on %2").arg(text, topClass()));
  }

  // Taps the button that opens a pop-up menu and chooses the entry whose
  // text is the app's text of `key`.
  bool menu(const QString& button, const QString& key) {
    const QString text = AppLocalizations::of(key);
    auto chosen = std::make_shared<bool>(false);
    auto timer = std::make_shared<QTimer>();
    timer->setInterval(50);
    QObject::connect(timer.get(), &QTimer::timeout, [timer, text, chosen] {
      auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!m) return;
      timer->stop();
      for (QAction* a : m->actions())
        if (a->text() == text) {
          *chosen = true;
          a->trigger();
          break;
        }
      m->close();
    });
    timer->start();
    const bool tapped = tap(button);
    // Whether the entry was chosen is read from `chosen` below.
    static_cast<void>(QTest::qWaitFor([chosen] { return *chosen; }, 3000));
    timer->stop();
    if (!tapped) return false;
    if (!*chosen) return fail(QStringLiteral("no menu entry %1 under %2").arg(text, button));
    settle(2);
    return true;
  }

  // The PIN the PIN pad is answered with (the demo administrator's).
  QString pin = QStringLiteral("0000");

  // Rings a call at the demo restaurant (its caller-ID stand-in).
  std::function<void(const QString&)> ring;
  // The demo kitchen marks the first order it cooks ready, through the back
  // office, which calls its number on the order-ready board; false when
  // there was none or the back office refused.
  std::function<bool()> kitchenReady;
  // A new order of the delivery platform arrives at the demo restaurant
  // (the back office announces it to every station); false when refused.
  std::function<bool()> platformOrder;

  // Walks a road written as steps: "name" taps that button, "'Text'" taps
  // the button with that text, "name=value" types into that field,
  // "@Class" waits for that page on top, "#Tab" chooses that tab,
  // "menu:button:key" chooses a pop-up menu's entry, "row:name:index"
  // clicks that row, "click:name" clicks the widget of that name (or
  // "/re/"), "swipe:name:index:dx" swipes it, "ring:number" rings a
  // call, "kitchenReady" has the kitchen mark an order ready,
  // "platformOrder" brings a new platform order, "back" closes the top page, "tapPage" taps the top page's
  // middle, "dialog" waits for a message.
  bool walk(const QStringList& steps) {
    for (const QString& step : steps) {
      bool ok = true;
      const QStringList part = step.split(QLatin1Char(':'));
      if (step.startsWith(QLatin1Char('@')))
        ok = until(step.mid(1));
      else if (step.startsWith(QLatin1Char('#')))
        ok = tab(step.mid(1));
      else if (step.startsWith(QLatin1Char('\'')) && step.endsWith(QLatin1Char('\'')))
        ok = tapText(step.mid(1, step.size() - 2));
      else if (part[0] == QLatin1String("menu") && part.size() == 3)
        ok = menu(part[1], part[2]);
      else if (part[0] == QLatin1String("row") && part.size() == 3)
        ok = clickNth(part[1], part[2].toInt());
      else if (part[0] == QLatin1String("click") && part.size() == 2)
        ok = click(part[1]);
      else if (part[0] == QLatin1String("swipe") && part.size() == 4)
        ok = swipe(part[1], part[2].toInt(), part[3].toInt());
      else if (part[0] == QLatin1String("ring") && part.size() == 2) {
        if (ring) ring(part[1]);
        settle(3);
      } else if (step == QLatin1String("kitchenReady")) {
        if (!kitchenReady || !kitchenReady())
          return fail(QStringLiteral("the kitchen marked no order ready"));
        settle(3);
      } else if (step == QLatin1String("platformOrder")) {
        if (!platformOrder || !platformOrder()) return fail(QStringLiteral("no platform order arrived"));
        settle(3);
      } else if (step == QLatin1String("back"))
        back();
      else if (step == QLatin1String("tapPage")) {
        if (!top()) return fail(QStringLiteral("no page to tap"));
        QTest::mouseClick(top(), Qt::LeftButton, {}, top()->rect().center());
        settle(2);
      } else if (step == QLatin1String("dialog"))
        ok = untilDialog();
      else if (step.contains(QLatin1Char('=')))
        ok = type(step.section(QLatin1Char('='), 0, 0), step.section(QLatin1Char('='), 1));
      else
        ok = tap(step);
      if (!ok) return false;
    }
    return true;
  }

  // Types into the shown field of that name.
  bool type(const QString& name, const QString& text) {
    QLineEdit* field = nullptr;
    if (!QTest::qWaitFor([&] { return (field = shown<QLineEdit>(name)) != nullptr; }, kWaitMs))
      return fail(QStringLiteral("no field %1 on %2").arg(name, topClass()));
    field->setFocus();
    QTest::keyClicks(field, text);
    settle(1);
    return true;
  }

  // Waits until the top page is of class `cls` (its declared name); what the
  // app puts on the road by itself (the PIN pad, unread announcements) is
  // dealt with as a user would.
  bool until(const QString& cls, int timeoutMs = kWaitMs) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
      if (topClass() == cls) {
        settle(2);
        if (topClass() == cls) return true;
        continue;
      }
      if (auto* pad = dynamic_cast<PinPad*>(top()); pad && cls != QLatin1String("PinPad")) {
        for (QChar digit : pin) QTest::mouseClick(pad->keyPad()->key(digit.digitValue()), Qt::LeftButton);
        settle(1);
      } else if (auto* reader = dynamic_cast<AnnouncementPage*>(top());
                 reader && cls != QLatin1String("AnnouncementState")) {
        reader->okButton()->click();
        settle(1);
      }
      QTest::qWait(30);
    }
    return fail(QStringLiteral("waited for %1, %2 is on top").arg(cls, topClass()));
  }

  // Waits for the app's message dialog on top.
  bool untilDialog() {
    if (!QTest::qWaitFor([&] { return top() && top()->objectName() == QLatin1String("dialogPage"); },
                         kWaitMs))
      return fail(QStringLiteral("no dialog over %1").arg(topClass()));
    settle(1);
    return true;
  }

  // Closes the top page as its back arrow does.
  void back() {
    nav_->pop();
    settle(1);
  }

  // Back to the Home page: every page above it closed.
  bool home() {
    for (int guard = 0; guard < 30 && top() && !dynamic_cast<HomeState*>(top()); ++guard) {
      if (nav_->pages().size() <= 1) break;
      nav_->pop();
      settle(1);
    }
    if (!until(QStringLiteral("HomeState"))) return false;
    settle(3);  // what the closed pages still finish (a table let go, a list reloaded)
    return until(QStringLiteral("HomeState"));
  }

  // Logs in on the login page.
  bool login(const QString& company, const QString& user, const QString& password) {
    if (!until(QStringLiteral("LoginPageState"))) return false;
    auto* page = dynamic_cast<LoginPage*>(top());
    if (!page) return fail(QStringLiteral("the login page is no LoginPage"));
    page->companyField()->clear();
    page->userNameField()->clear();
    page->passwordField()->clear();
    QTest::keyClicks(page->companyField(), company);
    QTest::keyClicks(page->userNameField(), user);
    QTest::keyClicks(page->passwordField(), password);
    QTest::mouseClick(page->loginButton(), Qt::LeftButton);
    settle(2);
    return true;
  }

  bool fail(const QString& why) {
    failure_ = why;
    return false;
  }
  const QString& failure() const { return failure_; }

  // The object names of the shown buttons and fields on the top page (for
  // writing a stop).
  QStringList shownNames() const {
    QStringList out;
    if (!top()) return out;
    for (QWidget* w : top()->findChildren<QWidget*>())
      if (w->isVisible() && !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")) &&
          (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)))
        out << w->objectName();
    return out;
  }

 private:
  Navigator* nav_;
  QString failure_;
};

// One picture and the road to it from the Home page of the demo
// administrator; a stop `asUser` logs out and in as that demo user first. A
// stop with a `push` ("screen:value", a phone's push notification) starts a
// station of its own that the push reached before it started, as a phone
// opened from the notification does. A stop with a `demoSwitch` (a demo
// command of the back office, e.g. "/demo/hand-over-code") switches it on
// ("?on=1") before its own station starts and off ("?on=0") after its
// picture.
struct Stop {
  QString name;
  std::function<bool(Walker&)> go;
  QString asUser = {};
  QString push = {};
  QString demoSwitch = {};
};

// The page classes under app/Pages (their headers read from `pagesDir`): every
// class deriving from Page, each with the classes it derives from.
inline std::map<QString, QStringList> pageClasses(const QString& pagesDir) {
  std::map<QString, QStringList> bases;
  const QRegularExpression decl(QStringLiteral(R"(^\s*class\s+(\w+)\s*(?:final\s*)?:\s*([^{;]+)\{)"),
                                QRegularExpression::MultilineOption);
  const QRegularExpression base(QStringLiteral(R"((?:public|protected|private)\s+([\w:]+))"));
  QDirIterator it(pagesDir, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(f.readAll());
    for (auto m = decl.globalMatch(text); m.hasNext();) {
      const auto d = m.next();
      QStringList list;
      for (auto b = base.globalMatch(d.captured(2)); b.hasNext();)
        list << b.next().captured(1).section(QLatin1String("::"), -1);
      bases[d.captured(1)] = list;
    }
  }
  std::map<QString, QStringList> pages;
  std::function<bool(const QString&, int)> isPage = [&](const QString& c, int depth) {
    if (c == QLatin1String("Page")) return true;
    if (depth > 20) return false;
    auto found = bases.find(c);
    if (found == bases.end()) return false;
    for (const QString& b : found->second)
      if (isPage(b, depth + 1)) return true;
    return false;
  };
  for (const auto& [cls, list] : bases)
    if (isPage(cls, 0)) pages[cls] = list;
  return pages;
}

// The page classes no picture shows: a class is shown by a picture of it or
// of a class deriving from it.
inline QStringList unshown(const std::map<QString, QStringList>& pages, const std::set<QString>& pictured) {
  std::set<QString> covered;
  std::function<void(const QString&)> mark = [&](const QString& c) {
    if (!covered.insert(c).second) return;
    auto it = pages.find(c);
    if (it != pages.end())
      for (const QString& b : it->second) mark(b);
  };
  for (const QString& c : pictured) mark(c);
  QStringList out;
  for (const auto& [cls, list] : pages)
    if (!covered.count(cls)) out << cls;
  return out;
}

}  // namespace navtour
