// The payload of a "ReconciliationsPrint" print job: one user's till
// reconciliation for the till report slip. The printer keys are checked and
// not kept (the slip goes to the print-server user's own printer).
#pragma once

#include "Models/Reconciliations.h"
#include "platform/json/Record.h"

struct ReconciliationsPrint {
  Reconciliations reconciliations;

  // "printerName", "printerIPAddress" (texts) and "timeOut" (an integer) must
  // have their type when present and not null; "reconciliations" is a
  // required object.
  static ReconciliationsPrint fromJson(rec::Element e);
};
