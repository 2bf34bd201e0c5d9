// Where the report slips go: the user's own printer, for a print job (inside
// the print service's run) or for a page that prints directly.
#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>
#include <string>

#include "PrinterServices/JobBuilders.h"
#include "platform/escpos/PrinterManager.h"

namespace reportslip {

// The job's payload text; throws when the job has none.
std::string payloadOf(const PrinterTask& job);

// Sends a job's one slip to the user's own printer (network when its
// connection type is 2, else USB; 5 s to connect). A printer without a
// usable address fails the job.
QCoro::Task<void> sendJobSlip(JobPrinting& printing, escpos::Bytes bytes, escpos::CloseRule close);

// The user's own printer as the report pages reach it: USB by its name when
// its connection type is 1, else network with the printer's own time-out
// (5 s when it has none). Nothing for a network printer without a usable
// "host:port".
std::optional<escpos::PrinterTarget> pagePrinter();

// What a page's print came to.
struct PagePrintResult {
  bool built = true;   // false: the slip could not be built or addressed
  std::string reason;  // why it was not built
  escpos::DeliveryOutcome delivery;
  bool ok() const { return built && delivery.ok(); }
  // Why it did not print, for the user: the reason it was not built, else
  // the printer's own error (or that it could not be reached).
  std::string why() const;
};

inline constexpr const char* kNoPrinterAddress = "kullanıcının yazıcısının kullanılabilir bir adresi yok";

}  // namespace reportslip
