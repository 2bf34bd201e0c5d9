#include "Models/EDocument/search_taxnumber.h"

#include "platform/json/Fields.h"

int search_taxnumber::headerDocType() const {
  switch (eDocumentInvoiceType) {
    case 1:
      return 2;
    case 2:
      return 3;
    default:
      return 0;
  }
}

namespace {
constexpr auto ksearch_taxnumberFields =
    rec::fields<search_taxnumber>(rec::req("eDocumentInvoiceType", &search_taxnumber::eDocumentInvoiceType),
                                  rec::req("last_serial", &search_taxnumber::last_serial));
}  // namespace

search_taxnumber search_taxnumber::fromJson(rec::Element e) {
  return rec::readFields(e, "search_taxnumber", ksearch_taxnumberFields);
}

rec::Json search_taxnumber::toJson() const {
  return rec::writeFields(*this, ksearch_taxnumberFields);
}
