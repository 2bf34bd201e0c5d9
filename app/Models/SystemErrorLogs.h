// An error report that the app posts to "/api/errorlog/add" (start-up error
// hook, print service, bill printing). Written only.
#pragma once

#include <optional>
#include <string>

#include "platform/json/Record.h"

struct SystemErrorLogs {
  // A stack trace or an error text.
  std::string description;
  // Where the failure happened (the print steps set it); null otherwise.
  std::optional<std::string> url;
  // The error's text or the data being processed.
  std::string parameter;

  rec::Json toJson() const;
};
