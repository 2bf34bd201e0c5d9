#include "platform/json/Record.h"

#include <limits>

#include <QDebug>

namespace rec {

ReadError::ReadError(std::string path, std::string reason)
    : std::runtime_error(path + ": " + reason), path_(std::move(path)), reason_(std::move(reason)) {}

ReadError ReadError::nested(std::string_view prefix) const {
  return ReadError(std::string(prefix) + path_, reason_);
}

Document::Document(std::string_view text) : parser_(std::make_unique<simdjson::dom::parser>()) {
  auto err = parser_->parse(text.data(), text.size()).get(root_);
  if (err != simdjson::SUCCESS) throw ReadError("<json>", simdjson::error_message(err));
}
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
Document::~Document() = default;

const char* typeName(Element e) {
  switch (e.type()) {
    case simdjson::dom::element_type::ARRAY: return "list";
    case simdjson::dom::element_type::OBJECT: return "object";
    case simdjson::dom::element_type::INT64:
    case simdjson::dom::element_type::UINT64: return "integer";
    case simdjson::dom::element_type::DOUBLE: return "real";
    case simdjson::dom::element_type::STRING: return "text";
    case simdjson::dom::element_type::BOOL: return "boolean";
    case simdjson::dom::element_type::NULL_VALUE: return "null";
  }
  return "unknown";
}

bool isPresent(const std::optional<Element>& e) { return e.has_value() && !e->is_null(); }

Json toOrdered(Element e) {
  using T = simdjson::dom::element_type;
  switch (e.type()) {
    case T::ARRAY: {
      Json out = Json::array();
      simdjson::dom::array arr = e.get_array().value_unsafe();
      for (Element x : arr) out.push_back(toOrdered(x));
      return out;
    }
    case T::OBJECT: {
      Json out = Json::object();
      simdjson::dom::object obj = e.get_object().value_unsafe();
      for (auto field : obj)
        out[std::string(field.key)] = toOrdered(field.value);
      return out;
    }
    case T::INT64: return Json(e.get_int64().value_unsafe());
    case T::UINT64: return Json(e.get_uint64().value_unsafe());
    case T::DOUBLE: return Json(e.get_double().value_unsafe());
    case T::STRING: return Json(std::string(e.get_string().value_unsafe()));
    case T::BOOL: return Json(e.get_bool().value_unsafe());
    case T::NULL_VALUE: return Json(nullptr);
  }
  return Json();
}

std::string minify(Element e) { return simdjson::minify(e); }

Reader::Reader(Element e, std::string_view record) : obj_(e), record_(record) {
  if (e.get_object().get(object_) != simdjson::SUCCESS)
    throw ReadError(record_, std::string("expected object, got ") + typeName(e));
}

std::optional<Element> Reader::get(std::string_view key) const {
  Element v;
  if (object_.at_key(key).get(v) != simdjson::SUCCESS) return std::nullopt;
  if (v.is_null()) return std::nullopt;
  return v;
}

void Reader::fail(std::string_view key, std::string_view reason) const {
  throw ReadError(record_ + "." + std::string(key), std::string(reason));
}

namespace {
std::string wrongType(const char* want, Element got) {
  return std::string("expected ") + want + ", got " + typeName(got);
}
}  // namespace

void Reader::convert(std::string_view key, Element v, std::int64_t& out) const {
  if (v.type() == simdjson::dom::element_type::INT64) {
    out = v.get_int64().value_unsafe();
  } else if (v.type() == simdjson::dom::element_type::UINT64) {
    fail(key, "integer out of range");
  } else {
    fail(key, wrongType("integer", v));
  }
}

void Reader::convert(std::string_view key, Element v, int& out) const {
  std::int64_t wide = 0;
  convert(key, v, wide);
  if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
    fail(key, "integer out of range");
  out = static_cast<int>(wide);
}

void Reader::convert(std::string_view key, Element v, double& out) const {
  switch (v.type()) {
    case simdjson::dom::element_type::INT64: out = double(v.get_int64().value_unsafe()); break;
    case simdjson::dom::element_type::UINT64: out = double(v.get_uint64().value_unsafe()); break;
    case simdjson::dom::element_type::DOUBLE: out = v.get_double().value_unsafe(); break;
    default: fail(key, wrongType("number", v));
  }
}

void Reader::convert(std::string_view key, Element v, bool& out) const {
  if (v.type() != simdjson::dom::element_type::BOOL) fail(key, wrongType("boolean", v));
  out = v.get_bool().value_unsafe();
}

void Reader::convert(std::string_view key, Element v, std::string& out) const {
  if (v.type() != simdjson::dom::element_type::STRING) fail(key, wrongType("text", v));
  out = std::string(v.get_string().value_unsafe());
}

void Reader::convert(std::string_view, Element v, Json& out) const { out = toOrdered(v); }

void Reader::realOnly(std::string_view key, double& out, Need need) const {
  auto v = get(key);
  if (!v) {
    if (need == Need::Required) fail(key, "missing");
    return;
  }
  if (v->type() != simdjson::dom::element_type::DOUBLE) fail(key, wrongType("real", *v));
  out = v->get_double().value_unsafe();
}

void Reader::skip(std::string_view key, Kind kind, Need need) const {
  auto v = get(key);
  if (!v) {
    if (need == Need::Required) fail(key, "missing");
    return;
  }
  using T = simdjson::dom::element_type;
  const T t = v->type();
  bool ok = false;
  const char* want = "";
  switch (kind) {
    case Kind::String: ok = t == T::STRING; want = "text"; break;
    case Kind::Integer: ok = t == T::INT64; want = "integer"; break;
    case Kind::Number: ok = t == T::INT64 || t == T::UINT64 || t == T::DOUBLE; want = "number"; break;
    case Kind::Bool: ok = t == T::BOOL; want = "boolean"; break;
    case Kind::Object: ok = t == T::OBJECT; want = "object"; break;
    case Kind::Array: ok = t == T::ARRAY; want = "list"; break;
  }
  if (!ok) fail(key, wrongType(want, *v));
}

void Reader::any(std::string_view key, Json& out, Need need) const {
  auto v = get(key);
  if (!v) {
    if (need == Need::Required) fail(key, "missing");
    return;
  }
  out = toOrdered(*v);
}

void Reader::date(std::string_view key, OptDateTime& out) const {
  auto v = get(key);
  if (!v) return;
  if (v->type() != simdjson::dom::element_type::STRING) {
    qDebug().noquote() << QString::fromStdString(record_ + "." + std::string(key))
                       << "date is not a text:" << typeName(*v);
    return;
  }
  try {
    out = CustomDateTimeConverter::fromJson(v->get_string().value_unsafe());
  } catch (const std::exception& e) {
    qDebug().noquote() << QString::fromStdString(record_ + "." + std::string(key)) << e.what();
  }
}

}  // namespace rec
