/*
 * Counts live holds in one shared object; the last one to end wakes the waiters by signal.
 */
#include "CashRegister/RegisterUse.h"

#include <qcoro/qcorosignal.h>

RegisterUse& RegisterUse::instance() {
  static RegisterUse use;
  return use;
}

QCoro::Task<> RegisterUse::untilFree(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // Checked again after each wake, since a new hold may have begun before this waiter resumed.
  while (busy()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) co_return;
    co_await qCoro(this, &RegisterUse::freed, left);
  }
}

RegisterUse::Hold::Hold() {
  ++instance().holds_;
}

RegisterUse::Hold::~Hold() {
  RegisterUse& use = instance();
  // With two holds, 2 to 1 stays silent; 1 to 0 signals.
  if (--use.holds_ == 0) Q_EMIT use.freed();
}
