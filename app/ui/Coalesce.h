// A reload that many events may ask for at once (hub messages: a table
// changed, the kitchen changed, a package changed): one run in flight and at
// most one queued, whatever the rate of requests.
//
//   ui::Coalescer floorReload_{this, [this] { return FillTables(); }, "Pos.FillTables"};
//   ...
//   floorReload_.request();   // from every hub message
//
// A request while a run is in flight marks one more run, which starts when
// the current one ends and so reads the state after every request made until
// then; further requests meanwhile fold into that same run. Runs start only
// while the owner exists; a run's errors go to the error log with `where`.
// The coalescer is a member (or child) of its owner.
#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>

#include "main.h"
#include "platform/Lifetime.h"

namespace ui {

class Coalescer {
 public:
  using Run = std::function<QCoro::Task<>()>;

  Coalescer(QObject* owner, Run run, const char* where)
      : state_(std::make_shared<State>(State{QPointer<QObject>(owner), std::move(run), where})) {}
  Coalescer(const Coalescer&) = delete;
  Coalescer& operator=(const Coalescer&) = delete;
  ~Coalescer() {
    // A run still in flight ends on its own; it starts nothing more.
    state_->run = nullptr;
  }

  // Starts a run, or marks one to follow the run in flight.
  void request() {
    State& s = *state_;
    ++s.requests;
    if (s.running) {
      s.queued = true;
      return;
    }
    s.running = true;
    app::runReported(loop(state_), s.where);
  }

  bool running() const { return state_->running; }
  bool queued() const { return state_->queued; }
  // Requests received and runs started so far.
  std::uint64_t requests() const { return state_->requests; }
  std::uint64_t runs() const { return state_->runs; }

 private:
  struct State {
    QPointer<QObject> owner;
    Run run;
    const char* where;
    bool running = false;
    bool queued = false;
    std::uint64_t requests = 0;
    std::uint64_t runs = 0;
  };

  static QCoro::Task<> loop(std::shared_ptr<State> s) {
    struct Done {
      State* s;
      ~Done() {
        s->running = false;
        s->queued = false;
      }
    } done{s.get()};
    do {
      s->queued = false;
      if (!s->owner || ui::lifetimeEnded(s->owner) || !s->run) co_return;
      ++s->runs;
      QCoro::Task<> task = s->run();
      co_await std::move(task);
    } while (s->queued);
  }

  std::shared_ptr<State> state_;
};

}  // namespace ui
