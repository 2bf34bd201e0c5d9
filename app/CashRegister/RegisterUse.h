// Whether a payment road is working the fiscal register of this station:
// from its idle check to the receipt's close. The register takes one thing at
// a time, and an e-bill handed to it while a receipt is being paid and closed
// would go between the receipt's steps; so the bill print waits until the road
// let go of the register (at most a bridge call's limit, then it goes ahead as
// before).
//
//   RegisterUse::Hold hold;                         // in the road, for its steps
//   co_await RegisterUse::instance().untilFree(limit); // before the bill print
#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <chrono>

class RegisterUse final : public QObject {
  Q_OBJECT

 public:
  static RegisterUse& instance();

  bool busy() const { return holds_ > 0; }
  // Ends when no road holds the register, or when `limit` has passed.
  QCoro::Task<> untilFree(std::chrono::milliseconds limit);

  // Holds the register for its life.
  class Hold {
   public:
    Hold();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
  };

 Q_SIGNALS:
  void freed();

 private:
  RegisterUse() = default;
  int holds_ = 0;
};
