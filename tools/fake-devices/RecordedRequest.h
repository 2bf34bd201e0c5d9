// What the recording HTTP fakes of this folder keep of a request: its
// method's name and its headers, read the same way for every fake.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

class QHttpServerRequest;

namespace fakehttp {

using Headers = QList<QPair<QByteArray, QByteArray>>;

// The request's method: "GET", "POST", "PUT", "DELETE", or "OTHER".
QByteArray methodName(const QHttpServerRequest& request);

// The value of header `name` (without regard to case); empty when missing.
QByteArray headerValue(const Headers& headers, const QByteArray& name);
bool hasHeader(const Headers& headers, const QByteArray& name);

}  // namespace fakehttp
