// The message pump over a scripted queue, engines and clock: when it sleeps,
// how long, and when the engines run.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "MessagePump.h"

using namespace std::chrono_literals;
using ms = std::chrono::milliseconds;

namespace {

constexpr std::int64_t kMs = 1'000'000;

struct FakeClock : PumpClock {
  std::int64_t now = 0;
  std::int64_t Now() const override { return now; }
};

// What happens while the pump waits: time passes, messages arrive.
struct Arrival {
  std::int64_t elapse = 0;
  std::vector<std::string> messages;  // "quit" is the quit message
};

struct ScriptedQueue : MessageQueue {
  FakeClock& clock;
  std::vector<std::string>& log;
  std::deque<Arrival> script;
  std::deque<std::string> queue;
  std::vector<std::optional<ms>> waits;
  std::function<void(const std::string&)> onDispatch;

  ScriptedQueue(FakeClock& c, std::vector<std::string>& l) : clock(c), log(l) {}

  void Wait(std::optional<ms> timeout) override {
    waits.push_back(timeout);
    log.push_back(timeout ? "wait " + std::to_string(timeout->count()) : "wait forever");
    if (script.empty()) {  // the test is over: end the loop
      queue.push_back("quit");
      return;
    }
    Arrival a = script.front();
    script.pop_front();
    clock.now += a.elapse;
    for (auto& m : a.messages) queue.push_back(m);
  }

  Take TakeAndDispatch() override {
    if (queue.empty()) return Take::Empty;
    std::string m = queue.front();
    queue.pop_front();
    if (m == "quit") return Take::Quit;
    log.push_back("dispatch " + m);
    if (onDispatch) onDispatch(m);
    return Take::Dispatched;
  }
};

// An engine that answers each service with the next scripted report
// (nanoseconds to its next task), then with the last one again.
struct FakeEngine : PumpEngine {
  std::string name;
  std::vector<std::string>& log;
  std::deque<std::int64_t> reports;
  std::int64_t last = kNoTask;
  std::function<void()> onService;
  int serviced = 0;

  FakeEngine(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(l) {}
  std::int64_t ProcessPendingTasks() override {
    ++serviced;
    log.push_back("service " + name);
    if (onService) onService();
    if (!reports.empty()) {
      last = reports.front();
      reports.pop_front();
    }
    return last;
  }
};

struct PumpFixture : ::testing::Test {
  FakeClock clock;
  std::vector<std::string> log;
  ScriptedQueue queue{clock, log};
  MessagePump pump{queue, clock};
  FakeEngine engine{"e", log};
};

TEST_F(PumpFixture, FirstIterationServicesTheEnginesBeforeAnySleep) {
  engine.reports = {16 * kMs};
  pump.AddEngine(&engine);
  queue.script = {Arrival{}, Arrival{16 * kMs, {}}};
  pump.Run();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "wait 0");
  EXPECT_EQ(log[1], "service e");
  EXPECT_EQ(log[2], "wait 16");
}

TEST_F(PumpFixture, SleepsUntilTheEnginesNextTaskThenServicesIt) {
  // Cases: the engine's report → the wait that follows it.
  struct Case {
    std::int64_t report;
    std::optional<ms> wait;
  };
  const std::vector<Case> cases = {
      {16 * kMs, ms(16)},                   // 16 ms: sleeps 16 ms
      {kMs / 2, ms(0)},                     // 0.5 ms: no sleep at all
      {16 * kMs + kMs - 1, ms(16)},         // rounded down, never up
      {0, ms(0)},                           // a task due now
      {-5 * kMs, ms(0)},                    // overdue
      {PumpEngine::kNoTask, std::nullopt},  // nothing to do: sleep until input
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    FakeClock clk;
    std::vector<std::string> lg;
    ScriptedQueue q(clk, lg);
    MessagePump p(q, clk);
    FakeEngine e("e", lg);
    e.reports = {c.report, PumpEngine::kNoTask};
    p.AddEngine(&e);
    // First wait (0), then the wait under test; time passes by that wait.
    q.script = {Arrival{}, Arrival{c.wait ? c.wait->count() * kMs : 0,
                                   c.wait ? std::vector<std::string>{} : std::vector<std::string>{"key"}}};
    p.Run();
    ASSERT_GE(q.waits.size(), 2u);
    EXPECT_EQ(q.waits[1], c.wait);
    // Whatever woke the thread, the engine ran again afterwards.
    EXPECT_EQ(e.serviced, 2);
  }
}

TEST_F(PumpFixture, ABurstServicesAfterEveryMessageAndKeepsTheEarliestTime) {
  pump.AddEngine(&engine);
  // Before the burst the engine's next task is at 100 ms.
  engine.reports = {100 * kMs,
                    // during the burst (clock at 10 ms): earliest absolute is 10 + 15 = 25 ms
                    30 * kMs, 25 * kMs, 20 * kMs, 15 * kMs, 60 * kMs, 70 * kMs, 80 * kMs, 90 * kMs, 95 * kMs,
                    99 * kMs,
                    // the quiet iteration after the burst replaces the time
                    200 * kMs};
  std::vector<std::string> burst;
  for (int i = 0; i < 10; ++i) burst.push_back("m" + std::to_string(i));
  queue.script = {Arrival{}, Arrival{10 * kMs, burst}, Arrival{15 * kMs, {}}};
  pump.Run();

  ASSERT_EQ(queue.waits.size(), 4u);
  EXPECT_EQ(queue.waits[1], ms(100));
  EXPECT_EQ(queue.waits[2], ms(15));   // 25 ms − now (10 ms)
  EXPECT_EQ(queue.waits[3], ms(200));  // replaced, not the minimum with the old value
  // Ten messages, each followed by one service.
  std::vector<std::string> expected;
  for (int i = 0; i < 10; ++i) {
    expected.push_back("dispatch m" + std::to_string(i));
    expected.push_back("service e");
  }
  auto first = std::find(log.begin(), log.end(), "dispatch m0");
  ASSERT_NE(first, log.end());
  EXPECT_EQ(std::vector<std::string>(first, first + 20), expected);
}

TEST_F(PumpFixture, QuitInTheMiddleOfABurstReturnsAtOnce) {
  pump.AddEngine(&engine);
  queue.script = {Arrival{}, Arrival{0, {"a", "b", "quit", "c", "d"}}};
  pump.Run();
  const std::vector<std::string> tail(log.end() - 4, log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"dispatch a", "service e", "dispatch b", "service e"}));
  // Nothing behind the quit was dispatched; it is still queued.
  EXPECT_EQ(queue.queue, (std::deque<std::string>{"c", "d"}));
}

TEST_F(PumpFixture, RemovingTheOnlyEngineLeavesNothingToServiceAndNoTimeOut) {
  engine.reports = {5 * kMs};
  pump.AddEngine(&engine);
  queue.onDispatch = [&](const std::string& m) {
    if (m == "destroy") pump.RemoveEngine(&engine);
  };
  queue.script = {Arrival{}, Arrival{1 * kMs, {"destroy"}}, Arrival{4 * kMs, {}}};
  pump.Run();
  EXPECT_EQ(engine.serviced, 1);
  EXPECT_FALSE(pump.HasEngine(&engine));
  ASSERT_EQ(queue.waits.size(), 4u);
  // After the message the old time (5 ms) still stands; the quiet iteration
  // that follows finds no engine and the thread sleeps without a time-out.
  EXPECT_EQ(queue.waits[2], ms(4));
  EXPECT_EQ(queue.waits[3], std::nullopt);
  EXPECT_EQ(pump.ServiceEngines(), MessagePump::kNone);
}

TEST_F(PumpFixture, AnEngineTakenOutByAnotherEnginesTaskIsNotServiced) {
  FakeEngine other("o", log);
  // Whichever runs first takes the other out (the set's order is by identity).
  engine.onService = [&] { pump.RemoveEngine(&other); };
  other.onService = [&] { pump.RemoveEngine(&engine); };
  pump.AddEngine(&engine);
  pump.AddEngine(&other);
  pump.ServiceEngines();
  EXPECT_EQ(engine.serviced + other.serviced, 1);
}

TEST_F(PumpFixture, EnginesAreKeptOnceAndTheEarliestOfThemWins) {
  FakeEngine other("o", log);
  engine.reports = {40 * kMs};
  other.reports = {7 * kMs};
  pump.AddEngine(&engine);
  pump.AddEngine(&engine);  // no second entry
  pump.AddEngine(&other);
  pump.RemoveEngine(nullptr);  // not there: nothing changes
  clock.now = 1000 * kMs;
  EXPECT_EQ(pump.ServiceEngines(), 1007 * kMs);
  EXPECT_EQ(engine.serviced, 1);
  EXPECT_EQ(other.serviced, 1);
}

TEST_F(PumpFixture, AFarTaskNeverWrapsAroundIntoThePast) {
  engine.reports = {PumpEngine::kNoTask - 1};
  pump.AddEngine(&engine);
  clock.now = 5'000 * kMs;
  const std::int64_t next = pump.ServiceEngines();
  EXPECT_GT(next, clock.now);
  // Too far for a 32-bit millisecond count: no time-out at all.
  EXPECT_EQ(MessagePump::WaitFor(next, clock.now), std::nullopt);
}

TEST(MessagePumpWait, MillisecondsRoundedDownWithinThirtyTwoBits) {
  struct Case {
    std::int64_t next, now;
    std::optional<ms> wait;
  };
  const std::vector<Case> cases = {
      {MessagePump::kNone, 0, std::nullopt},
      {10 * kMs, 20 * kMs, ms(0)},
      {kMs - 1, 0, ms(0)},
      {3 * kMs + 999'999, 0, ms(3)},
      {std::int64_t(0xFFFFFFFEu) * kMs, 0, ms(0xFFFFFFFEu)},
      {std::int64_t(0xFFFFFFFFu) * kMs, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next);
    EXPECT_EQ(MessagePump::WaitFor(c.next, c.now), c.wait);
  }
}

}  // namespace
