// The main thread's loop: it interleaves the window messages of the thread
// with the engines' task queues. After every dispatched message, and whenever
// no message came, every engine runs its due tasks; the thread then sleeps
// until the earliest next task of any engine or until input arrives.
//
// The pump works over two small interfaces so that it can run on the real
// event loop (QtMessageQueue) and under test with a scripted queue and clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>

// Something whose due tasks the pump runs.
class PumpEngine {
 public:
  virtual ~PumpEngine() = default;
  // Runs the due tasks; returns the nanoseconds to the next task, or
  // kNoTask when there is none.
  virtual std::int64_t ProcessPendingTasks() = 0;

  static constexpr std::int64_t kNoTask = std::numeric_limits<std::int64_t>::max();
};

// A monotonic clock in nanoseconds.
class PumpClock {
 public:
  virtual ~PumpClock() = default;
  virtual std::int64_t Now() const = 0;
};

class SteadyPumpClock : public PumpClock {
 public:
  std::int64_t Now() const override;
};

// The thread's message queue.
class MessageQueue {
 public:
  enum class Take {
    Empty,       // no message was waiting
    Quit,        // the quit message: taken, not dispatched
    Dispatched,  // one message was translated and dispatched
  };
  virtual ~MessageQueue() = default;
  // Sleeps until input or a message arrives, or until `timeout` passed
  // (no value: no time-out). A zero time-out returns at once.
  virtual void Wait(std::optional<std::chrono::milliseconds> timeout) = 0;
  // Removes the next message and, unless it is the quit message, dispatches it.
  virtual Take TakeAndDispatch() = 0;
};

class MessagePump {
 public:
  // Time points are nanoseconds of the clock; kNone stands for "no task".
  static constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();

  MessagePump(MessageQueue& queue, const PumpClock& clock);

  // Each engine at most once; the pump does not own them. Whoever adds an
  // engine removes it before destroying it (also from inside its own tasks).
  void AddEngine(PumpEngine* engine);
  void RemoveEngine(PumpEngine* engine);
  bool HasEngine(PumpEngine* engine) const { return engines_.count(engine) != 0; }

  // Lets every engine run its due tasks; returns the earliest time at which
  // one of them has its next task, or kNone.
  std::int64_t ServiceEngines();

  // The loop; returns when the quit message is taken.
  void Run();

  // The wait before the next look at the queue for a next-task time: whole
  // milliseconds rounded down, never negative; no value means no time-out
  // (no task, or a wait too long for a 32-bit millisecond count).
  static std::optional<std::chrono::milliseconds> WaitFor(std::int64_t nextTask, std::int64_t now);

 private:
  MessageQueue& queue_;
  const PumpClock& clock_;
  std::set<PumpEngine*> engines_;
};
