// "Bill" print jobs: every print order of the job becomes one customer bill,
// its layout chosen by `billTemplateID` (0 or 1 standard, 2 mini, 3 simple)
// and its paper by `printerColumnSizeID` (1 is 58 mm, 3 is 72 mm, anything
// else 80 mm), sent to the order's printer (network when
// `printerConnectionType` is 2 or 0, else USB).
//
// An order that cannot be read, addressed or built, or that names a template
// this terminal does not have, fails alone: the other orders still print,
// and the job is reported and left for the next fetch, which prints only the
// orders that did not go out (the print service's bookkeeping, JobBuilders.h).
#pragma once

#include <optional>

#include "PrinterServices/JobBuilders.h"

enum class BillLayout { standard, mini, simple };

// The layout of a template id after 0 was read as 1; nothing for an unknown id.
std::optional<BillLayout> billLayoutOf(int billTemplateID);

// Where a bill goes. A network bill uses the order's "host:port", else the
// session printer's address with the session printer's time-out; the 58 mm
// standard and simple bills and the 72 and 58 mm mini bills always wait 5 s.
// A USB bill uses the order's printer name, else (80 mm only) the session
// printer's name. Throws when the address is not "host:port".
escpos::PrinterTarget billTarget(const PrintOrder& order, BillLayout layout, escpos::PaperSize paper);

// The bytes of one bill as the job prints it: the order is prepared as the
// dispatch does (session branch name, template 0 read as 1, connection 0
// read as 2). Throws for an unknown template or an order that cannot be
// printed.
escpos::Bytes billSlip(PrintOrder& order, const PrinterTask& job);

class BillPrint final : public JobBuilder {
 public:
  QCoro::Task<void> print(JobPrinting& printing) override;
};
