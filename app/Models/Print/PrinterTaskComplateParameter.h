// Body of "/api/printer/jobscomplate": the id of the print job that was
// printed, {"id": id}.
#pragma once

#include <cstdint>

#include "platform/json/Record.h"

struct PrinterTaskComplateParameter {
  std::int64_t id = 0;

  rec::Json toJson() const { return rec::Json{{"id", id}}; }
};
