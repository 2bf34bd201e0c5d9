// What a device may hold that the back office lacks, settled at start: each
// open entry of the payment journal (left by a crash, a power cut or a lost
// answer) is reconciled before anyone pays again, not only before the next
// device step on its check.
//
//   - a payment a device took (journalled as taken): the check's payments
//     are read from the office; one that holds it closes the entry, else the
//     journalled body is posted;
//   - a terminal sale whose answer never came: the terminal is asked for the
//     sale's state; a taken payment of the amount that the check does not
//     hold is recorded, a sale without one closes the entry;
//   - a bridge step whose answer never came: the register is asked for the
//     line after the check's last recorded payment; a line found there is
//     recorded.
//
// An entry that cannot be settled now (the office, the bridge or the
// terminal did not answer) stays open for the check's next payment. Each
// result is one line of the report, in the user's words.
#pragma once

#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <qcoro/qcorotask.h>

#include <string>
#include <vector>

class PavoScreen;

namespace payments {

// Reconciles every open journal entry of this session's register; the lines
// tell what was recorded, closed or left open.
QCoro::Task<std::vector<std::string>> reconcileOpenEntries(PavoScreen* screen = nullptr);
// The same at the start of a session, its report written to the log.
QCoro::Task<void> reconcileAtStart();

}  // namespace payments
