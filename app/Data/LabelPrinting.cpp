/*
 * Fetches the label commands of a check and writes them to their printers in turn. A refusal or an
 * unreadable answer becomes the outcome's message and ends the work before a printer is contacted,
 * while a failed send is collected and the next label follows. The page-level call reduces both
 * cases to one bool.
 */
#include "Data/LabelPrinting.h"

#include <QDebug>
#include <QPointer>

#include "platform/escpos/PrinterConnection.h"

namespace labels {

// Encoding keeps a reserved character in the id from changing the query: "12,13" is sent as
// "12%2C13".
std::string requestPath(const std::string& checksId) {
  return "/api/order/print_label_order_items?checks_id=" +
         QString::fromStdString(checksId).toUtf8().toPercentEncoding().toStdString();
}

std::vector<PrintLabel> readLabels(const ApiResult& answer) {
  if (!answer.result) return {};
  if (auto text = answer.resultString()) {
    if (text->empty()) return {};
    return rec::readList<PrintLabel>(*text);
  }
  return answer.result.readList<PrintLabel>();
}

QCoro::Task<std::vector<Failure>> sendLabels(std::vector<PrintLabel> labels,
                                             std::chrono::milliseconds timeout, TaskRunner* runner) {
  std::vector<Failure> failures;
  // The list is taken by value, so the coroutine frame owns it and the reference stays valid
  // across each co_await.
  for (const PrintLabel& label : labels) {
    const escpos::Bytes bytes(label.epl_command.begin(), label.epl_command.end());
    const escpos::RawSendResult r =
        co_await escpos::sendRaw(label.ip_address, label.port, bytes, timeout, runner);
    if (!r.ok) {
      qDebug().noquote() << QStringLiteral("Yazıcıya bağlanılamadı: ") + QString::fromStdString(r.error);
      failures.push_back(Failure{label.ip_address + ":" + std::to_string(label.port), r.error});
    }
  }
  co_return failures;
}

QCoro::Task<Outcome> printOrderLabels(std::string checksId, Fetch fetch, std::chrono::milliseconds timeout,
                                      TaskRunner* runner) {
  Outcome out;
  const ApiResult answer = co_await fetch(requestPath(checksId));
  if (!answer.ok()) {
    out.message = answer.firstMessage();
    co_return out;
  }
  // Only reading is covered here; an exception thrown by fetch or while sending goes on to the
  // awaiting caller.
  try {
    out.labels = readLabels(answer);
  } catch (const std::exception& e) {
    out.message = e.what();
    co_return out;
  }
  out.failures = co_await sendLabels(out.labels, timeout, runner);
  co_return out;
}

}  // namespace labels

namespace Utulity {

QCoro::Task<bool> print_order_label(std::string checks_id, QObject* context, labels::Fetch fetch,
                                    MessageSink showMessage) {
  QPointer<QObject> alive(context);  // the page may close while the labels print
  const labels::Outcome out = co_await labels::printOrderLabels(std::move(checks_id), std::move(fetch));
  // The sink gets nullptr once the context is destroyed. Printer failures show no message, only
  // the false result.
  if (!out.message.empty() && showMessage) showMessage(alive.data(), out.message);
  co_return out.ok();
}

}  // namespace Utulity
