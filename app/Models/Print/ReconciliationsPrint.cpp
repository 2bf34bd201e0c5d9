#include "Models/Print/ReconciliationsPrint.h"

#include <cstdint>
#include <string>

ReconciliationsPrint ReconciliationsPrint::fromJson(rec::Element e) {
  rec::Reader r(e, "ReconciliationsPrint");
  std::string text;
  std::int64_t number = 0;
  r.opt("printerName", text);
  r.opt("printerIPAddress", text);
  r.opt("timeOut", number);
  ReconciliationsPrint p;
  r.obj("reconciliations", p.reconciliations, rec::Need::Required);
  return p;
}
