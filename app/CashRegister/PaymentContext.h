// Who a payment is taken for: the register, branch, user, back office and
// company of the logged-in station, read once and handed to the payment
// roads and the journal (which stamps every entry with its station), so that
// a road does not read the session at each step and a journal entry of
// another station is never posted here.
#pragma once

#include <cstdint>
#include <string>

#include "Models/Branch.h"
#include "Models/CashRegister/CashRegister.h"

// The station a journal entry belongs to. An entry without one (written
// before entries carried their station) counts as this station's.
struct JournalStation {
  std::int64_t companyId = 0;
  std::string backOffice;  // the back office's API address
  std::int64_t registerId = 0;
  std::int64_t userId = 0;

  bool empty() const { return companyId == 0 && backOffice.empty() && registerId == 0 && userId == 0; }
  // Whether an entry of `entry`'s station may be posted from this one.
  bool accepts(const JournalStation& entry) const;
  // "firma 2, kasa 9, kullanıcı 4, https://…": for the cashier and the log.
  std::string text() const;
  bool operator==(const JournalStation&) const = default;
};

struct PaymentContext {
  CashRegister cashRegister;
  Branch branch;
  std::int64_t userId = 0;
  std::string userGuid;
  std::int64_t languageId = 0;
  std::int64_t companyId = 0;
  std::int64_t cashRegisterId = 0;  // the user's register as the pay body names it
  std::string backOffice;
  std::string appVersion;  // the program's version, as the payment terminal is told it

  // The logged-in station.
  static PaymentContext ofSession();
  JournalStation station() const;
};
