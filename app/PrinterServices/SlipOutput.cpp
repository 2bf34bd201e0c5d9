#include "PrinterServices/SlipOutput.h"

#include <QDebug>
#include <QString>
#include <algorithm>

#include "Data/RestApi.h"
#include "Data/SlipText.h"
#include "Models/Print/PrinterTaskComplateParameter.h"
#include "Models/SystemErrorLogs.h"
#include "Session/AppHelpers.h"
#include "Session/Session.h"
#include "Utulity/RemoveSpecialCaharcter.h"
#include "localization/AppLocalizations.h"

namespace slipout {

std::string fold(std::string_view text) {
  std::string cut;
  return RemoveSpecialCaharcter::remove(escpos::boundedText(text, cut));
}
std::string fold(const std::optional<std::string>& text) {
  return text ? fold(std::string_view(*text)) : std::string();
}
std::string caps(std::string_view text) {
  return slip::upper(fold(text));
}
std::string caps(const std::optional<std::string>& text) {
  return slip::upper(fold(text));
}

namespace {
bool hasLetter(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}
}  // namespace

std::string label(const char* key) {
  const QString k = QString::fromUtf8(key);
  std::string text = fold(AppLocalizations::instance().text(k).toStdString());
  // A language whose letters the printer cannot hold (Russian) would leave
  // the caption empty: the English one stands in.
  if (!hasLetter(text)) {
    std::string english = fold(AppLocalizations::textIn("en", k).toStdString());
    if (hasLetter(english)) return english;
  }
  return text;
}

std::optional<escpos::PrinterTarget> networkTarget(std::string_view address,
                                                   std::chrono::milliseconds timeout) {
  const auto split = escpos::splitAddress(address);
  if (!split) return std::nullopt;
  escpos::PrinterTarget t;
  t.kind = escpos::ConnectionKind::network;
  t.host = split->host;
  t.port = split->port;
  t.connectTimeout = timeout;
  return t;
}

escpos::PrinterTarget usbTarget(std::string deviceName) {
  escpos::PrinterTarget t;
  t.kind = escpos::ConnectionKind::usb;
  t.deviceName = std::move(deviceName);
  return t;
}

std::optional<escpos::PrinterTarget> userPrinter(std::chrono::milliseconds timeout) {
  const Printer& p = session().user().billPrinter;
  if (p.printerConnectionTypeID == 2) return networkTarget(p.ipAddress, timeout);
  return usbTarget(p.deviceName);
}

void takeJob(std::int64_t id) {
  if (!isTaken(id)) session().editPrintedTask()->push_back(id);
}

void releaseJob(std::int64_t id) {
  auto it = std::find(session().printedTask().begin(), session().printedTask().end(), id);
  if (it != session().printedTask().end()) session().editPrintedTask()->erase(it);
}

bool isTaken(std::int64_t id) {
  return std::find(session().printedTask().begin(), session().printedTask().end(), id) !=
         session().printedTask().end();
}

QCoro::Task<bool> confirmJob(std::int64_t id, std::chrono::milliseconds limit) {
  const ApiResult answer =
      co_await RestApi(limit).post(PrinterTaskComplateParameter{id}.toJson(), "/api/printer/jobscomplate");
  if (answer.ok()) co_return true;
  qInfo().noquote() << QString::fromStdString("print job " + std::to_string(id) +
                                              " printed but not confirmed: " + answer.firstMessage());
  co_return false;
}

QCoro::Task<void> reportFailure(std::string description, std::string parameter) {
  NotificationAlerts().show(2);
  SystemErrorLogs log;
  log.description = description.empty() ? std::string("Yazıcı servisi bağlanamıyor") : description;
  log.url = "PrinterService";
  log.parameter = session().user().billPrinter.ipAddress + " e yazıcı servisi bağlanamıyor";
  if (!parameter.empty()) log.parameter = parameter;
  qInfo().noquote() << QString::fromStdString(log.description);
  co_await RestApi().post(log.toJson(), "/api/errorlog/add");
}

}  // namespace slipout
