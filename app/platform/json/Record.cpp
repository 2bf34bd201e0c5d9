/*
 * Parses JSON with simdjson and turns its elements into typed fields, naming the path of the key
 * that did not fit. A Document borrows a parser from a mutex-guarded pool shared by the process,
 * and its elements point into that parser's memory, so a KeyIndex or Reader built on them works
 * only while the Document lives. A Reader looks keys up through get(), by a scan of the object or
 * through a KeyIndex, and then checks the type. A misfit ends the reading with a ReadError, except
 * for dates, which only log.
 */
#include "platform/json/Record.h"

#include <QDebug>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>

namespace rec {

ReadError::ReadError(std::string path, std::string reason)
    : std::runtime_error(path + ": " + reason), path_(std::move(path)), reason_(std::move(reason)) {}

// Errors gain their path from the inside out: "Branch.id" caught with the prefix
// "AuthenticatedUser.branches[2]." becomes "AuthenticatedUser.branches[2].Branch.id". A new error
// is built so that what() carries the longer path too.
ReadError ReadError::nested(std::string_view prefix) const {
  return ReadError(std::string(prefix) + path_, reason_);
}

namespace {
std::mutex& poolMutex() {
  static std::mutex m;
  return m;
}
// Call only with poolMutex() held, and keep the lock for as long as the returned reference is
// used.
std::vector<std::unique_ptr<simdjson::dom::parser>>& pool() {
  static std::vector<std::unique_ptr<simdjson::dom::parser>> p;
  return p;
}
}  // namespace

ParserLease::ParserLease() {
  {
    std::lock_guard lock(poolMutex());
    if (!pool().empty()) {
      parser_ = std::move(pool().back());
      pool().pop_back();
    }
  }
  // The pool was empty. The parser is allocated after the lock is released, so other threads do
  // not wait for it.
  if (!parser_) parser_ = std::make_unique<simdjson::dom::parser>();
}

ParserLease& ParserLease::operator=(ParserLease&& other) noexcept {
  // Without this test a self-assignment would give the parser away and leave the lease empty.
  if (this != &other) {
    giveBack();
    parser_ = std::move(other.parser_);
  }
  return *this;
}

ParserLease::~ParserLease() {
  giveBack();
}

void ParserLease::giveBack() {
  // A moved-from lease holds no parser and has nothing to return.
  if (!parser_) return;
  if (parser_->capacity() <= kKeptCapacity) {
    std::lock_guard lock(poolMutex());
    if (pool().size() < kPoolSize) {
      pool().push_back(std::move(parser_));
      return;
    }
  }
  parser_.reset();
}

Document::Document(std::string_view text) {
  auto err = parser_->parse(text.data(), text.size()).get(root_);
  if (err != simdjson::SUCCESS) throw ReadError("<json>", simdjson::error_message(err));
}

Document::Document(std::string_view text, std::size_t allocated) {
  // A buffer with too little room past the text falls back to the copying parse, since simdjson
  // may read up to SIMDJSON_PADDING bytes beyond the end.
  const bool padded = allocated >= text.size() + simdjson::SIMDJSON_PADDING;
  auto err = parser_->parse(text.data(), text.size(), !padded).get(root_);
  if (err != simdjson::SUCCESS) throw ReadError("<json>", simdjson::error_message(err));
}

// Moving keeps root_ and elements already taken valid: the parser stays at its heap address and
// only its ownership changes hands.
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
Document::~Document() = default;

const char* typeName(Element e) {
  switch (e.type()) {
    case simdjson::dom::element_type::ARRAY:
      return "list";
    case simdjson::dom::element_type::OBJECT:
      return "object";
    case simdjson::dom::element_type::INT64:
    case simdjson::dom::element_type::UINT64:
      return "integer";
    case simdjson::dom::element_type::DOUBLE:
      return "real";
    case simdjson::dom::element_type::STRING:
      return "text";
    case simdjson::dom::element_type::BOOL:
      return "boolean";
    case simdjson::dom::element_type::NULL_VALUE:
      return "null";
  }
  return "unknown";
}

bool isPresent(const std::optional<Element>& e) {
  return e.has_value() && !e->is_null();
}

// Copies recursively, so the result no longer depends on the Document. The value_unsafe() calls
// rely on the case having settled the type.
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
      // A repeated key keeps its first place but takes the last value: {"a":1,"b":2,"a":3} becomes
      // {"a":3,"b":2}. Reader lookups take the first value instead.
      for (auto field : obj) out[std::string(field.key)] = toOrdered(field.value);
      return out;
    }
    case T::INT64:
      return Json(e.get_int64().value_unsafe());
    case T::UINT64:
      return Json(e.get_uint64().value_unsafe());
    case T::DOUBLE:
      return Json(e.get_double().value_unsafe());
    case T::STRING:
      return Json(std::string(e.get_string().value_unsafe()));
    case T::BOOL:
      return Json(e.get_bool().value_unsafe());
    case T::NULL_VALUE:
      return Json(nullptr);
  }
  return Json();
}

std::string minify(Element e) {
  return simdjson::minify(e);
}

Reader::Reader(Element e, std::string_view record) : obj_(e), record_(record) {
  // A null element in a list of records ends up here and fails, because null is not an object.
  if (e.get_object().get(object_) != simdjson::SUCCESS)
    throw ReadError(record_, std::string("expected object, got ") + typeName(e));
}

Reader::Reader(Element e, std::string_view record, const KeyIndex& index) : Reader(e, record) {
  // With an unusable index, index_ stays null and get() scans the object.
  if (index.usable()) index_ = &index;
}

KeyIndex::KeyIndex(Element e) {
  simdjson::dom::object obj;
  if (e.get_object().get(obj) != simdjson::SUCCESS || obj.size() > kCapacity) return;
  // At least twice as many slots as keys.
  std::size_t tableSize = 16;
  while (tableSize < 2 * obj.size()) tableSize *= 2;
  // The size is a power of two, so the mask replaces a modulo. 40 keys need 80 slots and get 128
  // (mask 127); the limit of 128 keys gives 256, exactly kSlots.
  mask_ = tableSize - 1;
  // Only the slots in use are cleared; the mask keeps probes away from the rest.
  std::memset(slots_, 0, tableSize);
  auto* entries = reinterpret_cast<Entry*>(entries_);
  std::size_t n = 0;
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    const char* key = it.key_c_str();
    const std::size_t length = it.key_length();
    std::size_t slot = hash(key, length) & mask_;
    bool duplicate = false;
    // Linear probing ends because at least half of the slots are free.
    while (slots_[slot] != 0) {
      const Entry& other = entries[slots_[slot] - 1];
      if (other.length == length && std::memcmp(other.key, key, length) == 0) {
        duplicate = true;  // the first of duplicate keys wins
        break;
      }
      slot = (slot + 1) & mask_;
    }
    if (duplicate) continue;
    // Entries are built in raw storage and point at the parser's key bytes without copying them. A
    // skipped duplicate uses up no entry.
    new (&entries[n]) Entry{key, static_cast<std::uint32_t>(length), it.value()};
    slots_[slot] = static_cast<std::uint8_t>(++n);
  }
  usable_ = true;
}

std::uint32_t KeyIndex::hash(const char* key, std::size_t length) {
  // The first and the last eight bytes (overlapping for short keys) and the
  // length: keys of one record differ in one of them, collisions are probed.
  std::uint64_t head = 0, tail = 0;
  // A 12-byte key gives bytes 0-7 and 4-11. A shorter one than 8 fills head, padded with zeros,
  // and leaves tail at 0. Bytes in the middle of long keys are not hashed, so find() must still
  // compare whole keys.
  if (length >= 8) {
    std::memcpy(&head, key, 8);
    std::memcpy(&tail, key + length - 8, 8);
  } else {
    std::memcpy(&head, key, length);
  }
  std::uint64_t h = (head * 0x9E3779B97F4A7C15ULL) ^ (tail * 0xC2B2AE3D27D4EB4FULL) ^ length;
  h *= 0xFF51AFD7ED558CCDULL;
  return static_cast<std::uint32_t>(h >> 32);
}

bool KeyIndex::find(std::string_view key, Element& out) const {
  if (!usable_) return false;
  const auto* entries = reinterpret_cast<const Entry*>(entries_);
  std::size_t slot = hash(key.data(), key.size()) & mask_;
  // Keys are never removed, so the first free slot proves the key absent.
  while (slots_[slot] != 0) {
    const Entry& e = entries[slots_[slot] - 1];
    if (e.length == key.size() && std::memcmp(e.key, key.data(), key.size()) == 0) {
      out = e.value;
      return true;
    }
    slot = (slot + 1) & mask_;
  }
  return false;
}

std::optional<Element> Reader::get(std::string_view key) const {
  Element v;
  if (index_) {
    // find() reports a null value as found; it is dropped here so that both lookups treat null as
    // missing.
    if (!index_->find(key, v) || v.is_null()) return std::nullopt;
    return v;
  }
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
    // In the convert() overloads fail() does not return, so out is assigned only after the checks
    // pass.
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
  // 3000000000 fits the 64-bit step but not an int, and fails here instead of wrapping.
  if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
    fail(key, "integer out of range");
  out = static_cast<int>(wide);
}

void Reader::convert(std::string_view key, Element v, double& out) const {
  switch (v.type()) {
    case simdjson::dom::element_type::INT64:
      // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
      out = double(v.get_int64().value_unsafe());
      break;
    case simdjson::dom::element_type::UINT64:
      out = double(v.get_uint64().value_unsafe());
      break;
    case simdjson::dom::element_type::DOUBLE:
      out = v.get_double().value_unsafe();
      break;
    default:
      fail(key, wrongType("number", v));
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

void Reader::convert(std::string_view, Element v, Json& out) const {
  out = toOrdered(v);
}

void Reader::realOnly(std::string_view key, double& out, Need need) const {
  auto v = get(key);
  if (!v) {
    if (need == Need::Required) fail(key, "missing");
    return;
  }
  // 12.0 passes, while 12 fails with "expected real, got integer".
  if (v->type() != simdjson::dom::element_type::DOUBLE) fail(key, wrongType("real", *v));
  out = v->get_double().value_unsafe();
}

void Reader::skip(std::string_view key, Kind kind, Need need) const {
  auto v = get(key);
  if (!v) {
    // get() hides null, so a required key that is null fails as missing before its type is looked
    // at.
    if (need == Need::Required) fail(key, "missing");
    return;
  }
  using T = simdjson::dom::element_type;
  const T t = v->type();
  bool ok = false;
  const char* want = "";
  switch (kind) {
    case Kind::String:
      ok = t == T::STRING;
      want = "text";
      break;
    case Kind::Integer:
      ok = t == T::INT64;
      want = "integer";
      break;
    case Kind::Number:
      ok = t == T::INT64 || t == T::UINT64 || t == T::DOUBLE;
      want = "number";
      break;
    case Kind::Bool:
      ok = t == T::BOOL;
      want = "boolean";
      break;
    case Kind::Object:
      ok = t == T::OBJECT;
      want = "object";
      break;
    case Kind::Array:
      ok = t == T::ARRAY;
      want = "list";
      break;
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
  // The type is tested first because value_unsafe() below is valid only for a string.
  if (v->type() != simdjson::dom::element_type::STRING) {
    qDebug().noquote() << QString::fromStdString(record_ + "." + std::string(key))
                       << "date is not a text:" << typeName(*v);
    return;
  }
  // The assignment happens only once fromJson has returned, so an empty text, which throws
  // std::out_of_range, leaves out as it was and the record goes on reading.
  try {
    out = CustomDateTimeConverter::fromJson(v->get_string().value_unsafe());
  } catch (const std::exception& e) {
    qDebug().noquote() << QString::fromStdString(record_ + "." + std::string(key)) << e.what();
  }
}

}  // namespace rec
