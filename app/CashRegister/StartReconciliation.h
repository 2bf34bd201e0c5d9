// What a device may hold that the back office lacks, settled at start: each
// open entry of the payment journal (left by a crash, a power cut or a lost
// answer) is settled by the one rule of PaymentSettling before anyone pays
// again, not only before the next device step on its check.
//
// Before the entries: a journal that could not be read stops device steps
// until the register was read (its open receipt), and on the station that
// holds a payment terminal until the terminal's sales and the office's
// payments of the checks involved were read; only then is the damaged file
// kept aside, and what the terminal took and the office lacks is recorded by
// the one rule. The terminal keeps its sales by check and answers no list of
// them: the checks involved are those the damaged file still names and the
// office's open checks (a payment the office lacks leaves its check open),
// and for each the terminal is asked for its sale (the pending one, else the
// completed one). Entries of another station are reported and never posted.
// After them: a receipt left open for a check that nothing remains on is
// closed.
//
// An entry that cannot be settled now (the office, the bridge or the
// terminal did not answer) stays open for the check's next payment. Each
// result is one line of the report, in the user's words; the start keeps
// its summary for the cashier (lastStartSummary), which the screens show.
#pragma once

#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <qcoro/qcorotask.h>

#include <string>
#include <vector>

#include "CashRegister/PaymentSettling.h"

class PavoScreen;

namespace payments {

// What one start settled.
struct StartSummary {
  std::vector<Settled> entries;
  // The journal could not be read: where the damaged file is kept ("" while
  // it could not be settled), and why.
  bool damaged = false;
  std::string damage;
  std::string keptAs;
  std::string path;  // the journal's file (where it stays while unsettled)
  // The register held an open receipt that no readable journal named.
  bool unknownReceipt = false;
  // The payment terminal's sales read for a damaged journal.
  struct TerminalSales {
    bool read = false;               // the terminal and the office answered for every check involved
    int checks = 0;                  // the checks asked for
    int taken = 0;                   // the payments the terminal took on them
    int lacking = 0;                 // of those, the ones the office lacked (recorded by the one rule)
    std::string failure;             // what could not be read ("" when nothing failed)
    std::vector<std::string> notes;  // checks the office no longer has that the terminal took payments on
  };
  TerminalSales terminal;
  bool terminalAsked = false;  // the station holds a payment terminal and its sales were asked for
  // Receipts the start closed (a check nothing remained on) or found open.
  std::vector<std::string> receipts;
  bool blocked = false;  // device steps still stop (the damage is not settled)

  bool empty() const { return entries.empty() && !damaged && receipts.empty(); }
  // Each result as one line in the user's words.
  std::vector<std::string> lines() const;
  // The lines about the journal and the devices read for it (the first
  // lines of lines(), before the checks).
  std::vector<std::string> journalLines() const;
};

// Settles every open journal entry of this session's station.
QCoro::Task<StartSummary> settleAtStart(PavoScreen* screen = nullptr);
// The same, as the lines of the report.
QCoro::Task<std::vector<std::string>> reconcileOpenEntries(PavoScreen* screen = nullptr);
// The same at the start of a session, its report written to the log and kept
// as the last start's summary.
QCoro::Task<void> reconcileAtStart();

// The summary of the last start's settling (empty before one ran).
const StartSummary& lastStartSummary();

}  // namespace payments
