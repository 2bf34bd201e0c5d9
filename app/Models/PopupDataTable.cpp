#include "Models/PopupDataTable.h"

PopupDataTable PopupDataTable::fromJson(rec::Element e) {
  rec::Reader r(e, "PopupDataTable");
  PopupDataTable p;
  r.opt("title", p.title);
  r.any("data", p.data, rec::Need::Optional);
  return p;
}
