// "Order" print jobs: every print order of the job becomes one kitchen slip
// (KitchenTemplates.h) for the first printer its lists name: USB by the
// first device name when `printerConnectionType` is 1, otherwise network to
// the first "host:port" entry (the session printer's first entry when that
// entry or its host is empty) with the order's time-out; `printerConnectionType`
// 3 prints by USB to the session printer's device name.
//
// As with bills, an order that fails fails alone and the job is left for the
// next fetch, which prints only what did not go out.
#pragma once

#include "PrinterServices/JobBuilders.h"

// Where a kitchen slip goes; throws when the address is not "host:port".
escpos::PrinterTarget kitchenTarget(const PrintOrder& order);

class OrderPrint final : public JobBuilder {
 public:
  QCoro::Task<void> print(JobPrinting& printing) override;
};
