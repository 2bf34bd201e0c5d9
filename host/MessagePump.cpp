#include "MessagePump.h"

#include <algorithm>
#include <vector>

std::int64_t SteadyPumpClock::Now() const {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

MessagePump::MessagePump(MessageQueue& queue, const PumpClock& clock) : queue_(queue), clock_(clock) {}

void MessagePump::AddEngine(PumpEngine* engine) {
  if (engine) engines_.insert(engine);
}

void MessagePump::RemoveEngine(PumpEngine* engine) {
  engines_.erase(engine);
}

namespace {
// now + delta without running past the largest value (which means "none").
std::int64_t AddSaturated(std::int64_t now, std::int64_t delta) {
  if (delta > 0 && now > MessagePump::kNone - delta) return MessagePump::kNone - 1;
  return now + delta;
}
}  // namespace

std::int64_t MessagePump::ServiceEngines() {
  std::int64_t earliest = kNone;
  // An engine's task may take an engine out of the pump (the window closes
  // from inside a task): walk a copy and skip the ones that left.
  const std::vector<PumpEngine*> engines(engines_.begin(), engines_.end());
  for (PumpEngine* engine : engines) {
    if (!engines_.count(engine)) continue;
    const std::int64_t next = engine->ProcessPendingTasks();
    if (next == PumpEngine::kNoTask) continue;
    const std::int64_t at = AddSaturated(clock_.Now(), next);
    earliest = std::min(earliest, at);
  }
  return earliest;
}

std::optional<std::chrono::milliseconds> MessagePump::WaitFor(std::int64_t nextTask, std::int64_t now) {
  if (nextTask == kNone) return std::nullopt;
  const std::int64_t ns = nextTask > now ? nextTask - now : 0;
  const std::int64_t ms = ns / 1'000'000;
  // 0xFFFFFFFF is the system's "no time-out" itself.
  if (ms >= std::int64_t(0xFFFFFFFFu)) return std::nullopt;
  return std::chrono::milliseconds(ms);
}

void MessagePump::Run() {
  std::int64_t nextTask = clock_.Now();  // the first iteration does not sleep
  for (;;) {
    queue_.Wait(WaitFor(nextTask, clock_.Now()));
    bool tookAny = false;
    for (;;) {
      const MessageQueue::Take take = queue_.TakeAndDispatch();
      if (take == MessageQueue::Take::Empty) break;
      if (take == MessageQueue::Take::Quit) return;
      tookAny = true;
      nextTask = std::min(nextTask, ServiceEngines());
    }
    if (!tookAny) nextTask = ServiceEngines();
  }
}
