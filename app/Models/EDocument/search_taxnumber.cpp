#include "Models/EDocument/search_taxnumber.h"

int search_taxnumber::headerDocType() const {
  switch (eDocumentInvoiceType) {
    case 1: return 2;
    case 2: return 3;
    default: return 0;
  }
}

search_taxnumber search_taxnumber::fromJson(rec::Element e) {
  rec::Reader r(e, "search_taxnumber");
  search_taxnumber s;
  r.req("eDocumentInvoiceType", s.eDocumentInvoiceType);
  r.req("last_serial", s.last_serial);
  return s;
}

rec::Json search_taxnumber::toJson() const {
  rec::Json j;
  j["eDocumentInvoiceType"] = eDocumentInvoiceType;
  j["last_serial"] = last_serial;
  return j;
}
