// A record's UTF-8 text as a QString, for the screens.
#pragma once

#include <QString>
#include <string>

inline QString qs(const std::string& s) {
  return QString::fromStdString(s);
}
