// The one rule that settles a payment journal entry, used at start and
// before a device step on a check: the office and the device are read before
// anything is posted from the journal.
//
//   - the check is read from the office first: a refusal (the check is gone)
//     settles the entry as refused; no answer leaves it open;
//   - a payment a device took (taken): the office holding it closes the
//     entry; else the journalled body is posted: accepted closes it, a
//     refusal settles it as refused, no answer leaves it open;
//   - a terminal sale whose answer never came: the terminal is asked for the
//     sale's state; a taken payment of the amount that the check does not
//     hold is recorded as above, a sale without one closes the entry;
//   - a bridge step whose answer never came: the register is asked for the
//     line after the check's last recorded payment; a line found there is
//     recorded as above, none closes the entry; an opening that was not
//     confirmed is left to the check's next payment (voided and opened anew).
//     A register that holds no receipt the step can be on (none open, or
//     another check's) took nothing of it: the entry closes unread.
//
// The bridge road about to pay the entry's own check settles it too, by the
// same rule, but records nothing itself: a payment the register holds and
// the office lacks is handed back (Found), and the road records it as the
// cashier page records any payment; an opening not confirmed is read as well
// and, with nothing paid on it, handed back to be voided and opened anew
// (Unconfirmed). (The terminal's road settles its check's sale itself.)
//
// A bridge check that a recorded payment settled gets its receipt closed.
// Each result comes with its text in the user's words.
#pragma once

#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <string>

#include "CashRegister/PaymentContext.h"
#include "CashRegister/PaymentJournal.h"
#include "Models/ApiResult.h"
#include "Models/Balance.h"

class Prompts;
class PavoScreen;

namespace payments {

struct Settled {
  enum class Kind {
    Recorded,         // the device held it, the office lacked it: posted and accepted
    AlreadyRecorded,  // the office held it
    NothingTaken,     // the device holds nothing of it
    Refused,          // the office refused it (or no longer has the check): kept as refused
    Open,             // not settled now (no answer): the entry stays
    Foreign,          // another station's entry: kept aside, never posted
    Found,            // for its check's payment: the register holds it, the office lacks it
    Unconfirmed,      // for its check's payment: an opening not confirmed, nothing paid on it
  };
  Kind kind = Kind::Open;
  std::int64_t checkId = 0;
  std::string road;
  double amount = 0;               // what the entry names
  double deviceTook = 0;           // what the device holds of it (0 when nothing or unknown)
  double recorded = 0;             // what the office holds of it after settling
  std::int64_t receiptIndex = -1;  // Found: the register's line
  std::string text;                // the result in the user's words
  std::string todo;                // what the cashier is to do ("" when nothing)
  std::string why;                 // Open, Refused: the failure or the refusal as it came
};

// What the one settling the entry knows and is for.
struct SettleHow {
  // The bridge road is about to pay the entry's check: nothing found is
  // posted here (Found hands it back), and an unconfirmed opening is read.
  bool forItsPayment = false;
  // Bridge: whether the register holds a receipt the entry's step can be on
  // (false: none open, or another check's); unknown when not read.
  std::optional<bool> registerMayHold;
};

// A check as the office answers it: the balance, or the answer that refused
// it or went unanswered.
struct CheckRead {
  std::optional<Balance> balance;
  ApiResult answer;
  std::string why;  // the text of a failure
};
QCoro::Task<CheckRead> readCheck(std::int64_t tableId, std::int64_t checkId, std::int64_t languageId,
                                 QObject* context);

// Settles one entry of this station's journal (prompts: how a finished
// receipt's refusal is told; the start logs it).
QCoro::Task<Settled> settle(JournalEntry e, const PaymentContext& context, Prompts& prompts,
                            PavoScreen* screen = nullptr, SettleHow how = {});

// Whether the check's recorded payments hold the entry's payment.
bool officeHolds(const Balance& now, const JournalEntry& e);

}  // namespace payments
