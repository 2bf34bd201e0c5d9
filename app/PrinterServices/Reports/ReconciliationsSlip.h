// The till report slip of the print job "ReconciliationsPrint" ("Kasa
// Raporu"): one user's sales by payment type with their shares, the
// approved till transactions, their summary and the reconciliation of the
// cash to hand over. 80 mm, on the print-server user's own printer.
#pragma once

#include <string>

#include "Models/Print/ReconciliationsPrint.h"
#include "PrinterServices/JobBuilders.h"
#include "Utulity/CustomDateTimeConvert.h"
#include "platform/escpos/Generator.h"

// The cash figures count cash (payment type 1) only, as every till screen
// does: cash sales are the cash rows of the sales summary, collections and
// payouts the approved cash transactions into and out of the till. A share
// of a sales summary that adds up to zero prints 0.00.
escpos::Bytes reconciliationsSlip(const Reconciliations& r, const std::string& branchName, LocalDateTime now);

class ReconciliationsPrintJob final : public JobBuilder {
 public:
  // The connection stays open for the next slip.
  QCoro::Task<void> print(JobPrinting& printing) override;
};
