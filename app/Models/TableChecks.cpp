#include "Models/TableChecks.h"

#include "platform/json/Fields.h"

namespace {
constexpr auto kTableChecksFields = rec::fields<TableChecks>(rec::opt("checksID", &TableChecks::checksID),
                                                             rec::opt("tableID", &TableChecks::tableID),
                                                             rec::opt("name", &TableChecks::name));
}  // namespace

TableChecks TableChecks::fromJson(rec::Element e) {
  return rec::readFields(e, "TableChecks", kTableChecksFields);
}

TableChecks TableChecks::fromJson(std::optional<rec::Element> e) {
  return e ? fromJson(*e) : TableChecks{};
}

rec::Json TableChecks::toJson() const {
  return rec::writeFields(*this, kTableChecksFields);
}
