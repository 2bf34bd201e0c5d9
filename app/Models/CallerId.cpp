#include "Models/CallerId.h"

#include <vector>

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

CallerId CallerId::fromJson(rec::Element e) {
  rec::Reader r(e, "CallerId");
  CallerId c;
  r.req("id", c.id);
  r.req("name", c.name);
  r.req("companyID", c.companyID);
  return c;
}

rec::Json CallerId::toJson() const {
  rec::Json j;
  j["name"] = name;
  j["id"] = id;
  j["companyID"] = companyID;
  return j;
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
