#include "Models/CallerId.h"

#include <vector>

#include "platform/json/Fields.h"

namespace {

std::vector<std::string> parts(std::string_view list) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t comma = list.find(',', start);
    if (comma == std::string_view::npos) {
      out.emplace_back(list.substr(start));
      break;
    }
    out.emplace_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

}  // namespace

namespace {
constexpr auto kCallerIdFields =
    rec::fields<CallerId>(rec::req("id", &CallerId::id).at(1), rec::req("name", &CallerId::name).at(0),
                          rec::req("companyID", &CallerId::companyID).at(2));
}  // namespace

CallerId CallerId::fromJson(rec::Element e) {
  return rec::readFields(e, "CallerId", kCallerIdFields);
}

rec::Json CallerId::toJson() const {
  return rec::writeFields(*this, kCallerIdFields);
}

bool CallerId::assigned(std::string_view list, std::int64_t deviceId) {
  const std::string id = std::to_string(deviceId);
  for (const auto& p : parts(list))
    if (p == id) return true;
  return false;
}

std::string CallerId::switchedOn(std::string_view list, std::int64_t deviceId) {
  std::string out(list);
  if (!assigned(list, deviceId)) out += std::to_string(deviceId) + ",";
  return out;
}

std::string CallerId::switchedOff(std::string_view list, std::int64_t deviceId) {
  const std::string id = std::to_string(deviceId);
  std::vector<std::string> all = parts(list);
  // The text after the last "," (normally empty) is no entry of its own.
  const std::string tail = all.empty() ? std::string() : all.back();
  if (!all.empty()) all.pop_back();
  std::string out;
  for (const auto& p : all)
    if (p != id) out += p + ",";
  if (tail != id) out += tail;
  return out;
}
