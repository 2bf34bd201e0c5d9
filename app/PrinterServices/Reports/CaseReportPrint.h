// The till report as the case report page prints it ("KASA RAPORU"): the
// page's filter lines, every till transaction with its summary, every sales
// payment with its summary, and the guest and check counts, on the user's
// own printer. Started by the page without waiting; the page shows a failed
// print (see Pages/widgets/ReportPrinting.h).
#pragma once

#include <qcoro/qcorotask.h>

#include <string>
#include <vector>

#include "Models/Reconciliations.h"
#include "platform/escpos/Generator.h"

class CaseReportPrint {
 public:
  CaseReportPrint() = default;

  // The slip. Payment-type names are cut to 10 characters; dash lines are
  // full lines of font B (42 characters on 58 mm, 64 otherwise).
  static escpos::Bytes slip(Reconciliations r, const std::vector<std::string>& headerLines,
                            escpos::PaperSize paper);

  // Prints it on the paper of the user's printer (USB when its connection
  // type is 1, else network with its own time-out). Answers "ok" when the
  // printer was reached and the slip sent, "true" when it was reached but
  // the send failed, and "false" when it was not reached (or the slip could
  // not be built or addressed). The connection stays open for the next slip.
  QCoro::Task<std::string> caseReportPrint(Reconciliations r, std::vector<std::string> headerLines);
};
