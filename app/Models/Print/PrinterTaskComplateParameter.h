// Body of "/api/printer/jobscomplate": the id of the print job that was
// printed, {"id": id}.
#pragma once

#include "platform/json/Record.h"

struct PrinterTaskComplateParameter {
  int id = 0;

  rec::Json toJson() const { return rec::Json{{"id", id}}; }
};
