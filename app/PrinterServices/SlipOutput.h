// What every slip of the print service shares around the ESC/POS generator:
// folded texts and labels, the printer a slip goes to, the bookkeeping of
// print jobs (`printedTask`, confirmation) and the failure report.
//
//   escpos::Bytes slip = ...;                         // built completely first
//   auto target = slipout::userPrinter(5s);           // or slipout::networkTarget("host:port")
//   auto out = co_await printerManager.deliver(*target, slip, escpos::CloseRule::afterConnect);
//   if (out.ok()) ... the print service confirms the job (PrinterService.h)
#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Models/Print/Printer.h"
#include "platform/escpos/PrinterManager.h"

namespace slipout {

// A data text as the printers print it (plain ASCII; see RemoveSpecialCaharcter),
// cut to the longest text a slip prints (escpos::kMaxTextBytes) first.
std::string fold(std::string_view text);
inline std::string fold(const std::string& text) {
  return fold(std::string_view(text));
}
inline std::string fold(const char* text) {
  return fold(std::string_view(text ? text : ""));
}
std::string fold(const std::optional<std::string>& text);
// Folded, then in capitals.
std::string caps(std::string_view text);
inline std::string caps(const std::string& text) {
  return caps(std::string_view(text));
}
inline std::string caps(const char* text) {
  return caps(std::string_view(text ? text : ""));
}
std::string caps(const std::optional<std::string>& text);
// A label of the language files, folded like data texts, so that no
// language (Turkish, Russian) can make a slip fail to build. Where folding
// leaves no letter (a Russian caption), the English caption of the key,
// folded, is printed instead.
std::string label(const char* key);

// A network printer "host:port"; nothing when the text is not of that form.
std::optional<escpos::PrinterTarget> networkTarget(std::string_view address,
                                                   std::chrono::milliseconds timeout);
escpos::PrinterTarget usbTarget(std::string deviceName);
// The session user's own printer (`userrole.billPrinter`): network when its
// connection type is 2, else USB by its device name. Nothing when it is a
// network printer without a usable "host:port".
std::optional<escpos::PrinterTarget> userPrinter(std::chrono::milliseconds timeout);

// `printedTask`: take (once), release (the first occurrence), ask.
void takeJob(std::int64_t id);
void releaseJob(std::int64_t id);
bool isTaken(std::int64_t id);

// POST {"id": id} to "/api/printer/jobscomplate" without a page, ending
// after `limit` at the latest. True when the back office accepted it; a
// failure or refusal is written to the console and answers false.
QCoro::Task<bool> confirmJob(std::int64_t id, std::chrono::milliseconds limit);

// The failure report: notification sound 2, an error log record with the
// user's printer address posted to "/api/errorlog/add" and a console line.
// `description` empty gives the standard "cannot reach the printer" text.
QCoro::Task<void> reportFailure(std::string description, std::string parameter = {});

}  // namespace slipout
