/*
 * Reads the pushed table from its JSON; both keys are optional, so an empty object gives an empty
 * title and empty data.
 */
#include "Models/PopupDataTable.h"

#include "platform/json/Fields.h"

namespace {
constexpr auto kPopupDataTableFields = rec::fields<PopupDataTable>(rec::opt("title", &PopupDataTable::title),
                                                                   rec::opt("data", &PopupDataTable::data));
}  // namespace

PopupDataTable PopupDataTable::fromJson(rec::Element e) {
  return rec::readFields(e, "PopupDataTable", kPopupDataTableFields);
}
