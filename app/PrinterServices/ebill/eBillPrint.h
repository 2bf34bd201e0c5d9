// The e-archive bill of a check ("EBill" jobs). The e-document's connection
// type decides the output: 2 (and 0) prints an 80 mm slip on the network
// printer the document names, or on the user's own printer's address; 1
// hands the document to the fiscal-register bridge on this terminal, which
// prints it on the register. Any other type prints nothing and the job stays
// queued.
#pragma once

#include "Models/EDocument/EDocument.h"
#include "PrinterServices/JobBuilders.h"
#include "platform/escpos/Generator.h"

// The slip: see edocslip::build.
escpos::Bytes eBillSlip(const EDocument& doc);

class eBillPrint final : public JobBuilder {
 public:
  // The slip goes over TCP (5 s connect time-out) and its connection is
  // closed once connect and send both succeeded. The bridge road posts the
  // document to the bridge's bill print; a refusal, an unreadable answer or
  // no bridge counts as a failed slip.
  QCoro::Task<void> print(JobPrinting& printing) override;
  // A readable document of connection type 1.
  bool usesBridge(const PrinterTask& job) const override;
};
