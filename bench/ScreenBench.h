// What the screen benchmarks share: the offscreen application with its
// runner, languages and settings folder, a fake back office in this process
// (its answers cost this process a little; the work measured here asks it
// nothing or one short list), a clock, and waiting by spinning the event
// loop (no sleeps between the checks: they would be measured), and the
// measuring loop of a screen: the screen shown, then one change after another
// until each is painted.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "FakeBackOffice.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "platform/TaskRunner.h"
#include "platform/settings/SettingsStore.h"
#include "style/Theme.h"
#include "ui/Navigator.h"

namespace screen_bench {

// Spins the event loop until `cond` holds; false after `ms`.
inline bool spinUntil(const std::function<bool()>& cond, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!cond()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

// Lets the loop run for `ms` (between samples, not measured).
inline void settle(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Notes when a watched widget (or one inside it) gets painted.
class PaintWatch : public QObject {
 public:
  PaintWatch() { qApp->installEventFilter(this); }
  ~PaintWatch() override { qApp->removeEventFilter(this); }
  void watch(QWidget* w) {
    target_ = w;
    painted_ = false;
  }
  bool painted() const { return painted_; }

  // Spins the loop until `w` (or a widget inside it) has been painted and
  // then `quietMs` more without another paint of it; returns the time on
  // `t` at the end of the loop pass that held its last paint (the frame
  // drawn and flushed to the window: a loop pass returns after both), or -1
  // when it was not painted within `ms`. The quiet spell is not measured: it
  // catches a later pass that draws the rows again (a second layout step).
  double lastPaintDone(QWidget* w, const QElapsedTimer& t, int quietMs = 60, int ms = 10000) {
    watch(w);
    double done = -1;
    QElapsedTimer quiet;
    for (;;) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      if (painted_) {
        done = double(t.nsecsElapsed()) / 1e6;
        painted_ = false;
        quiet.start();
      }
      if (done >= 0 && (quiet.elapsed() >= quietMs || t.elapsed() > ms)) return done;
      if (done < 0 && t.elapsed() > ms) return -1;
    }
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && target_ && o->isWidgetType()) {
      for (auto* w = static_cast<QWidget*>(o); w; w = w->parentWidget())
        if (w == target_) {
          painted_ = true;
          break;
        }
    }
    return false;
  }

 private:
  QPointer<QWidget> target_;
  bool painted_ = false;
};

struct Stats {
  double median = 0, p90 = 0, max = 0;
};

inline Stats stats(std::vector<double> ms) {
  Stats s;
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  s.median = ms[ms.size() / 2];
  s.p90 = ms[std::min(ms.size() - 1, ms.size() * 9 / 10)];
  s.max = ms.back();
  return s;
}

// The application parts every screen bench sets up, in order.
class Environment {
 public:
  Environment() : driver_(runner_) {
    TaskRunner::setInstance(&runner_);
    AppLocalizations::setAssetRoot(QStringLiteral(KESTRUN_SOURCE_DIR "/app/assets"));
    AppLocalizations::instance().load("tr");
    SettingsStore::setFolder(settings_.path());
    QDir::setCurrent(work_.path());
  }
  ~Environment() {
    session().editApiBaseUrl()->clear();
    session().editUserCredentials()->clear();
    TaskRunner::setInstance(nullptr);
  }
  // Starts `office` and logs "admin" in against it; false when it did not start.
  bool connect(FakeBackOffice& office) {
    if (!office.start()) return false;
    session().setApiBaseUrl(office.url().toStdString());
    session().setUserCredentials(office.openSession("admin", "1234", 1).toStdString());
    return true;
  }

 private:
  TaskRunner runner_;
  QtTaskDriver driver_;
  QTemporaryDir settings_, work_;
};

inline double msSince(const QElapsedTimer& t) {
  return double(t.nsecsElapsed()) / 1e6;
}

// One figure with its goal: "  <what>: <figure> ms (goal <= <goal> ms) PASS";
// returns whether it passed.
inline bool verdict(const char* what, double figure, double goal, const char* unit = "ms") {
  const bool pass = figure >= 0 && figure <= goal;
  std::printf("  %s: %.2f %s (goal <= %.0f %s) %s\n", what, figure, unit, goal, unit, pass ? "PASS" : "FAIL");
  return pass;
}

// Whether time grows no faster than size: `big` measured at `factor` times
// the size of `small` takes at most `factor` times as long (plus `slackMs`
// for the fixed cost of a frame).
inline bool scales(const char* what, double small, double big, double factor, double slackMs = 2) {
  const bool pass = big <= small * factor + slackMs;
  std::printf(
      "  %s: %.2f ms at 1/%.0f of the size, %.2f ms at full size: x%.1f for x%.0f (goal: no faster than size)"
      " %s\n",
      what, small, factor, big, small > 0 ? big / small : 0.0, factor, pass ? "PASS" : "FAIL");
  return pass;
}

// The program's window offscreen: 1280 x 720 with the base style sheet and a
// page under the one measured.
class Window {
 public:
  Window() {
    nav_.resize(1280, 720);
    theme::apply(&nav_);  // the program's window carries the base style sheet
    nav_.show();
    nav_.push(new Page);
    settle(200);
  }
  Navigator& navigator() { return nav_; }

 private:
  Navigator nav_;
};

// Pushes the page `make` answers and waits (up to 30 s) until `ready` holds;
// answers the time from the page's making until `painted()` was last painted
// and flushed, or -1 (said on stderr as `notShown`).
inline double timeShown(PaintWatch& paints, Navigator& nav, const std::function<Page*()>& make,
                        const std::function<bool()>& ready, const std::function<QWidget*()>& painted,
                        const char* notShown) {
  QElapsedTimer t;
  t.start();
  nav.push(make());
  if (!spinUntil(ready, 30000)) {
    std::fprintf(stderr, "%s\n", notShown);
    return -1;
  }
  return paints.lastPaintDone(painted(), t);
}

// One change of the measuring loop.
struct Change {
  std::function<void()> make;         // what the back office changes (not measured)
  std::function<void()> trigger;      // the clock starts just before it
  std::function<bool()> shown;        // waited for (up to 10 s)
  std::function<QWidget*()> painted;  // whose last paint (after `shown`) ends the figure
};

// What one change took from its trigger: until `shown` held, and until it was
// painted and flushed.
struct Sample {
  double shown = -1;
  double painted = -1;
};

// The changes made first to warm up caches, not counted.
inline constexpr int kWarmUps = 3;

// Makes kWarmUps + `updates` changes, `change(i)` for i from 0, each timed
// from its trigger until `painted()` was last painted (a quiet spell of 30 ms
// after it, not measured), 40 ms apart. Answers the samples of the changes
// after the warm-ups in order (change i at i - kWarmUps), or nothing when a
// change did not show or was not painted (said on stderr).
inline std::optional<std::vector<Sample>> timeChanges(PaintWatch& paints, int updates,
                                                      const std::function<Change(int)>& change,
                                                      const char* notShown, const char* notPainted) {
  std::vector<Sample> out;
  for (int i = 0; i < updates + kWarmUps; ++i) {
    const Change c = change(i);
    if (c.make) c.make();
    QElapsedTimer u;
    u.start();
    c.trigger();
    if (!spinUntil(c.shown)) {
      std::fprintf(stderr, "%s\n", notShown);
      return std::nullopt;
    }
    Sample s;
    s.shown = msSince(u);
    s.painted = paints.lastPaintDone(c.painted(), u, 30);
    if (s.painted < 0) {
      std::fprintf(stderr, "%s\n", notPainted);
      return std::nullopt;
    }
    if (i >= kWarmUps) out.push_back(s);
    settle(40);
  }
  return out;
}

// The painted figures of `samples`.
inline std::vector<double> paintedOf(const std::vector<Sample>& samples) {
  std::vector<double> out;
  out.reserve(samples.size());
  for (const Sample& s : samples) out.push_back(s.painted);
  return out;
}

}  // namespace screen_bench
