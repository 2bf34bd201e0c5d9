#include "Models/ApiResult.h"

Valid Valid::fromJson(rec::Element e) {
  rec::Reader r(e, "Valid");
  Valid v;
  r.opt("key", v.key);
  r.opt("value", v.value);
  r.opt("code", v.code);
  return v;
}

rec::Json Valid::toJson() const { return rec::Json{{"key", key}, {"value", value}, {"code", code}}; }

ApiResult ApiResult::fromJson(rec::Element e) {
  rec::Reader r(e, "ApiResult");
  ApiResult a;
  if (auto v = r.get("result")) {
    std::string_view s;
    bool emptyText = v->get_string().get(s) == simdjson::SUCCESS && s.empty();
    if (!emptyText) a.result = rec::minify(*v);
  }
  r.list("valid", a.valid, rec::Need::Optional);
  r.opt("id", a.id);
  r.req("recordCount", a.recordCount);
  r.req("status", a.status);
  return a;
}

ApiResult ApiResult::parse(std::string_view body) {
  rec::Document doc(body);
  return fromJson(doc.root());
}

rec::Json ApiResult::toJson() const {
  return rec::Json{{"result", result}, {"valid", valid}, {"id", id}, {"recordCount", recordCount}, {"status", status}};
}

ApiResult ApiResult::failure(std::string value, int status) {
  ApiResult a;
  a.valid.push_back(Valid{"", std::move(value), ""});
  a.status = status;
  return a;
}

const std::string& ApiResult::firstMessage() const {
  static const std::string none;
  return valid.empty() ? none : valid.front().value;
}

std::optional<std::string> ApiResult::resultString() const {
  if (!result) return std::nullopt;
  try {
    rec::Document doc(*result);
    std::string_view s;
    if (doc.root().get_string().get(s) != simdjson::SUCCESS) return std::nullopt;
    return std::string(s);
  } catch (const rec::ReadError&) {
    return std::nullopt;
  }
}
