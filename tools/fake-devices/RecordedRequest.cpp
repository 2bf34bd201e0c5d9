/*
 * Reads a request's method and headers into byte arrays for the recording fakes, matching header
 * names without regard to case and taking the first when a name repeats.
 */
#include "RecordedRequest.h"

#include <QHttpServerRequest>

namespace fakehttp {

QByteArray methodName(const QHttpServerRequest& request) {
  switch (request.method()) {
    case QHttpServerRequest::Method::Get:
      return "GET";
    case QHttpServerRequest::Method::Post:
      return "POST";
    case QHttpServerRequest::Method::Put:
      return "PUT";
    case QHttpServerRequest::Method::Delete:
      return "DELETE";
    default:
      return "OTHER";
  }
}

QByteArray headerValue(const Headers& headers, const QByteArray& name) {
  for (const auto& h : headers)
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
  // An empty value sent by the client looks the same as a missing header; hasHeader tells them
  // apart.
  return {};
}

bool hasHeader(const Headers& headers, const QByteArray& name) {
  for (const auto& h : headers)
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace fakehttp
