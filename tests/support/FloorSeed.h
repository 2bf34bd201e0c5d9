// Areas of a floor as the back office's table list gives them, for the
// tests and screen benchmarks that seed the fake back office's floor.
#pragma once

#include "platform/json/Record.h"

namespace floorseed {

// An area without tables (a package, take-away or quick-sale area).
inline rec::Json emptyArea(int id, const char* name, int vendorTypeId, int priceTagId) {
  return rec::Json{{"id", id},
                   {"name", name},
                   {"vendorTypeID", vendorTypeId},
                   {"productPriceTagID", priceTagId},
                   {"parentTable", rec::Json::array()}};
}

// The dining room "Salon" (area 1, price tag 1) with its one free table S1 (11).
inline rec::Json diningRoom() {
  return rec::Json{
      {"id", 1},
      {"name", "Salon"},
      {"vendorTypeID", 1},
      {"productPriceTagID", 1},
      {"parentTable", rec::Json::array({rec::Json{{"id", 11}, {"name", "S1"}, {"tableStatusID", 1}}})}};
}

}  // namespace floorseed
