// The e-invoice of a check ("EInvoice" jobs): the e-bill's 80 mm layout with
// the QR code and the logo as pictures and every company line printed,
// always as a slip on the user's own printer (the connection type and the
// document's printer address are not used).
#pragma once

#include "Models/EDocument/EDocument.h"
#include "PrinterServices/JobBuilders.h"
#include "platform/escpos/Generator.h"

// The slip: see edocslip::build.
escpos::Bytes einvoiceSlip(const EDocument& doc);

class einvoice_print final : public JobBuilder {
 public:
  // The user's own printer (USB by device name unless its connection type is
  // 2), connect time-out the printer's own in seconds; closed once connect
  // and send both succeeded. A printer without a usable address fails the
  // job like a refused connect.
  QCoro::Task<void> print(JobPrinting& printing) override;
};
