// Product labels of a check: the back office prepares the label-printer
// commands (EPL text); each one goes raw over TCP to its label printer, one
// after the other, each connection opened with a 5 s time-out, written,
// flushed and closed. Nothing is read back.
//
// A printer that cannot be reached never stops the labels after it; it is
// written to the debug output and reported to the caller, and the answer is
// then false: a label that did not print is not a success.
#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "Models/ApiResult.h"
#include "Models/Print/Printer.h"
#include "platform/TaskRunner.h"

class QObject;

namespace labels {

inline constexpr std::chrono::milliseconds kConnectTimeout{5000};

// A label that could not be handed to its printer.
struct Failure {
  std::string address;  // host:port
  std::string error;
};

struct Outcome {
  // The back office's first validation message; empty when it accepted.
  std::string message;
  // The labels it sent, in its order.
  std::vector<PrintLabel> labels;
  std::vector<Failure> failures;
  // Accepted, and every label reached its printer.
  bool ok() const { return message.empty() && failures.empty(); }
};

// The request path of a check's labels.
std::string requestPath(const std::string& checksId);

// The labels of an answer's result: a JSON array, or a JSON text that holds
// one; no result gives none. Throws rec::ReadError when it cannot be read.
std::vector<PrintLabel> readLabels(const ApiResult& answer);

// Sends each label's command as UTF-8 to its printer, in order, one after the
// other. Returns the labels that failed.
QCoro::Task<std::vector<Failure>> sendLabels(std::vector<PrintLabel> labels,
                                             std::chrono::milliseconds timeout = kConnectTimeout,
                                             TaskRunner* runner = nullptr);

// Asks the back office (`fetch` does the GET of the path, without a loading
// overlay) and sends the labels. An answer whose result cannot be read gives
// the reading error as `message`.
using Fetch = std::function<QCoro::Task<ApiResult>(std::string path)>;
QCoro::Task<Outcome> printOrderLabels(std::string checksId, Fetch fetch,
                                      std::chrono::milliseconds timeout = kConnectTimeout,
                                      TaskRunner* runner = nullptr);

}  // namespace labels

namespace Utulity {

// Shows the back office's message to the user (an information dialog over
// the page of `context`); installed by the screen layer.
using MessageSink = std::function<void(QObject* context, const std::string& text)>;

// Prints the labels of the check group `checks_id`. True when every label was
// handed to its printer; false when the back office answered with a message
// (shown through `showMessage` when given) or a label printer could not be
// reached (see labels::printOrderLabels for the details).
QCoro::Task<bool> print_order_label(std::string checks_id, QObject* context, labels::Fetch fetch,
                                    MessageSink showMessage = {});

}  // namespace Utulity
