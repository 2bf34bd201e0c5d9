// What the session needs of the station's print service: the jobs queued at
// login and the hub's print messages run through it. The printing layer
// (PrinterServices/PrinterService) implements it and installs its maker when
// the app starts, so the session never includes the layer above it.
//
//   StationPrinting::installMaker([] { return std::make_shared<PrinterService>(); });
//   co_await session().printerService()->Print(message);
#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

#include "Models/ApiResult.h"
#include "Models/MessagingData.h"

class StationPrinting {
 public:
  virtual ~StationPrinting() = default;

  // Decodes a fetch's answer (a JSON array of jobs) and runs it.
  virtual QCoro::Task<void> printjobs(ApiResult answer) = 0;
  // One print message of the hub.
  virtual QCoro::Task<void> Print(MessagingData data) = 0;

  using Maker = std::function<std::shared_ptr<StationPrinting>()>;
  // The maker of a fresh service; an empty maker clears it.
  static void installMaker(Maker maker);
  // A fresh service from the installed maker; without one, a service that
  // prints nothing and says so on the console.
  static std::shared_ptr<StationPrinting> make();
};
