// The cash drawer behind the station's bill printer: a beep and the drawer
// pulses on pin 2 and pin 5, sent through `printerManager`.
//
// Two messages open it: the hub's "OpenDrawer" message (the base screen; beep
// of duration code 3 and a line feed after the pulses) and a print message
// whose value is "OpenDrawer" (the print service; beep of duration code 1).
#pragma once

#include <qcoro/qcorotask.h>

#include <string>

#include "Models/Print/Printer.h"
#include "platform/escpos/Generator.h"

namespace cashdrawer {

// 1B 42 01 03, 1B 70 30 33 30, 1B 70 31 33 30, 0A (72 mm paper).
escpos::Bytes baseScreenBytes();
// 1B 42 01 01, 1B 70 30 33 30, 1B 70 31 33 30.
escpos::Bytes printServiceBytes();

enum class Outcome {
  Sent,
  BadAddress,     // a network printer whose address has no usable port
  ConnectFailed,  // the printer could not be reached (the bytes were still offered)
  SendFailed,     // connected, but the bytes did not go out
};

struct Result {
  Outcome outcome = Outcome::Sent;
  std::string error;
  bool sent() const { return outcome == Outcome::Sent; }
};

// Sends `bytes` to `printer`: network when its `printerConnectionTypeID` is 2
// (host and port from its "host:port" `ipAddress`, 5 s connect time-out),
// else USB by its `deviceName`. A network connection left open by an earlier
// slip is closed after a 200 ms pause first. The connection stays open
// afterwards (the next slip closes it).
QCoro::Task<Result> pulse(Printer printer, escpos::Bytes bytes);

// The print service's drawer pulse: the print-service bytes to the session's
// bill printer; notification sound 2 when the printer cannot be reached.
QCoro::Task<void> openForPrintService();

// Makes openForPrintService the print service's drawer opener (also what the
// service does when none is installed).
void installPrintServiceDrawer();

}  // namespace cashdrawer
