// The back office's answer to the tax-number search of a check: which kind of
// e-document the buyer gets and the serial to print on the fiscal receipt.
#pragma once

#include <string>

#include "platform/json/Record.h"

struct search_taxnumber {
  int eDocumentInvoiceType = 0;  // required JSON integer
  std::string last_serial;       // required JSON string

  // The receipt header's document type for this answer: invoice type 1 gives
  // 2, type 2 gives 3, any other type the plain receipt (0).
  int headerDocType() const;

  static search_taxnumber fromJson(rec::Element e);
  rec::Json toJson() const;
  bool operator==(const search_taxnumber&) const = default;
};
