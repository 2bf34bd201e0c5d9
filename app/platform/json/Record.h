// Reading and writing of the back office's JSON records.
//
// Every record is a plain struct with defaults, a reader and a writer:
//
//   struct TableTags {
//     int id = 0;
//     std::string tag;
//     static TableTags fromJson(rec::Element e);
//     rec::Json toJson() const;
//   };
//
//   TableTags TableTags::fromJson(rec::Element e) {
//     rec::Reader r(e, "TableTags");
//     TableTags t;
//     r.req("id", t.id);        // required: missing, null or wrong type fails
//     r.opt("tag", t.tag);      // optional: read only when present, else default
//     return t;
//   }
//
//   rec::Json TableTags::toJson() const {
//     return rec::Json{{"id", id}, {"tag", tag}};   // every key, fixed order
//   }
//
// Rules the reader enforces:
//  - a key is present when it exists and is not null;
//  - no conversion between JSON types: an int field needs a JSON integer, a
//    double field takes an integer or a real (realOnly() demands a real), a
//    string needs a string, a bool needs true/false;
//  - a required key that is missing/null/of the wrong type, or an optional key
//    of the wrong type, throws rec::ReadError naming the record and the key
//    path ("AuthenticatedUser.branches[2].Branch.id: missing"). Nested records
//    and list elements fail the whole reading, so no partial record escapes;
//  - a list key replaces the field's list;
//  - dates go through CustomDateTimeConverter only when present; a bad date
//    writes a debug line and keeps the field's value.
//
// Writers use nlohmann::ordered_json: keys stay in insertion order, a double
// 12.0 is written "12.0", std::optional writes null when empty, records and
// lists of records convert through their toJson().
//
// New records list their keys in a field table (platform/json/Fields.h):
// one entry per key says how it is read and where it is written, and
// fromJson/toJson become rec::readFields/rec::writeFields over the table.
// Hand-written readers as above remain for records whose keys are read in
// ways a table entry cannot say briefly.
#pragma once

#include <simdjson.h>

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/json/CustomDateTimeConverter.h"

namespace rec {

using Json = nlohmann::ordered_json;
using Element = simdjson::dom::element;

class ReadError final : public std::runtime_error {
 public:
  ReadError(std::string path, std::string reason);
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }
  // Prepends a step ("key." / "key[3].") to the path.
  ReadError nested(std::string_view prefix) const;

 private:
  std::string path_;
  std::string reason_;
};

enum class Need { Required, Optional };

// A parser lent from the process's small pool: parsers keep their buffers
// between documents, so a small answer allocates nothing. A parser that grew
// past kKeptCapacity (a catalogue) is freed when it comes back, not kept.
class ParserLease {
 public:
  static constexpr std::size_t kKeptCapacity = 4 * 1024 * 1024;
  static constexpr std::size_t kPoolSize = 4;
  ParserLease();
  ParserLease(ParserLease&&) noexcept = default;
  ParserLease& operator=(ParserLease&&) noexcept;
  ~ParserLease();
  simdjson::dom::parser& operator*() const { return *parser_; }
  simdjson::dom::parser* operator->() const { return parser_.get(); }

 private:
  void giveBack();
  std::unique_ptr<simdjson::dom::parser> parser_;
};

// The parsed document must outlive the elements taken from it; Document keeps
// the parser that owns the memory.
class Document {
 public:
  // Throws ReadError("<json>", ...) on malformed JSON. The text is copied
  // into the parser's padded buffer.
  explicit Document(std::string_view text);
  // The same for a text whose buffer holds at least SIMDJSON_PADDING bytes
  // past its end (`allocated` bytes in all): parsed where it lies, without a
  // copy; the buffer must outlive the document.
  Document(std::string_view text, std::size_t allocated);
  Document(Document&&) noexcept;
  Document& operator=(Document&&) noexcept;
  ~Document();
  Element root() const { return root_; }

 private:
  ParserLease parser_;
  Element root_;
};

// Parses text and reads it with T::fromJson.
template <class T>
T read(std::string_view text);
// Parses text as a JSON list and reads each element with T::fromJson.
template <class T>
std::vector<T> readList(std::string_view text);
template <class T>
std::vector<T> readList(Element list);

// Converts any simdjson value into an owned ordered value (document order kept).
Json toOrdered(Element e);
// Compact JSON text of an element, in document order.
std::string minify(Element e);

bool isPresent(const std::optional<Element>& e);
const char* typeName(Element e);

// An index of one object's keys, for records with many keys: one pass over
// the object, then each key is found in constant time where the plain lookup
// scans the whole object. The first of duplicate keys wins, as with the plain
// lookup. An object with more than kCapacity keys (or not an object) is left
// to the plain lookup. Lives on the caller's stack beside its Reader:
//
//   rec::KeyIndex index(e);
//   rec::Reader r(e, "Products", index);
class KeyIndex {
 public:
  static constexpr std::size_t kCapacity = 128;
  explicit KeyIndex(Element e);
  KeyIndex(const KeyIndex&) = delete;
  KeyIndex& operator=(const KeyIndex&) = delete;

  bool usable() const { return usable_; }
  // The value of a key (null included); false when the object has no such key.
  bool find(std::string_view key, Element& out) const;

 private:
  struct Entry {
    const char* key;
    std::uint32_t length;
    Element value;
  };
  static std::uint32_t hash(const char* key, std::size_t length);
  static constexpr std::size_t kSlots = 256;  // a power of two, at least twice kCapacity
  alignas(Entry) unsigned char entries_[sizeof(Entry) * kCapacity];
  std::uint8_t slots_[kSlots];  // entry number + 1; 0 is free
  std::size_t mask_ = 0;        // slots in use - 1
  bool usable_ = false;
};

class Reader {
 public:
  // Throws ReadError when e is not an object.
  Reader(Element e, std::string_view record);
  // The same, looking keys up in an index of e (which must outlive the reader).
  Reader(Element e, std::string_view record, const KeyIndex& index);

  const std::string& record() const { return record_; }
  Element object() const { return obj_; }

  // The raw value of a key: nullopt when the key is missing or null.
  std::optional<Element> get(std::string_view key) const;
  bool has(std::string_view key) const { return get(key).has_value(); }

  // Scalars.
  void req(std::string_view key, int& out) const { scalar(key, out, Need::Required); }
  void req(std::string_view key, std::int64_t& out) const { scalar(key, out, Need::Required); }
  void req(std::string_view key, double& out) const { scalar(key, out, Need::Required); }
  void req(std::string_view key, bool& out) const { scalar(key, out, Need::Required); }
  void req(std::string_view key, std::string& out) const { scalar(key, out, Need::Required); }
  void opt(std::string_view key, int& out) const { scalar(key, out, Need::Optional); }
  void opt(std::string_view key, std::int64_t& out) const { scalar(key, out, Need::Optional); }
  void opt(std::string_view key, double& out) const { scalar(key, out, Need::Optional); }
  void opt(std::string_view key, bool& out) const { scalar(key, out, Need::Optional); }
  void opt(std::string_view key, std::string& out) const { scalar(key, out, Need::Optional); }

  // Nullable: the value as it is; missing or null gives nullopt.
  template <class T>
  void nul(std::string_view key, std::optional<T>& out) const {
    auto v = get(key);
    if (!v) {
      out.reset();
      return;
    }
    T tmp{};
    convert(key, *v, tmp);
    out = std::move(tmp);
  }
  // Optional into an optional field: read when present, otherwise unchanged.
  template <class T>
  void optNul(std::string_view key, std::optional<T>& out) const {
    auto v = get(key);
    if (!v) return;
    T tmp{};
    convert(key, *v, tmp);
    out = std::move(tmp);
  }

  // A number that must be a JSON real (an integer is of the wrong type).
  void realOnly(std::string_view key, double& out, Need need) const;

  // Checks the type of a key that is read and not kept (null always passes).
  enum class Kind { String, Integer, Number, Bool, Object, Array };
  void skip(std::string_view key, Kind kind, Need need = Need::Optional) const;

  // Nested record by T::fromJson.
  template <class T>
  void obj(std::string_view key, T& out, Need need) const {
    auto v = get(key);
    if (!v) {
      if (need == Need::Required) fail(key, "missing");
      return;
    }
    out = nestedCall<T>(key, [&] { return T::fromJson(*v); });
  }
  // Nested record into an optional: absent stays as it was.
  template <class T>
  void obj(std::string_view key, std::optional<T>& out, Need need) const {
    auto v = get(key);
    if (!v) {
      if (need == Need::Required) fail(key, "missing");
      return;
    }
    out = nestedCall<T>(key, [&] { return T::fromJson(*v); });
  }

  // A list whose elements are read by T::fromJson (a null element fails).
  template <class T>
  void list(std::string_view key, std::vector<T>& out, Need need) const {
    listWith(key, out, need, [](Element e) { return T::fromJson(e); });
  }
  // A list whose elements are read by a function of the element. A null
  // element reaches fn as a null element; fn decides.
  template <class T, class F>
  void listWith(std::string_view key, std::vector<T>& out, Need need, F&& fn) const {
    auto v = get(key);
    if (!v) {
      if (need == Need::Required) fail(key, "missing");
      return;
    }
    simdjson::dom::array arr;
    if (v->get_array().get(arr) != simdjson::SUCCESS)
      fail(key, std::string("expected list, got ") + typeName(*v));
    std::vector<T> tmp;
    tmp.reserve(arr.size());
    std::size_t i = 0;
    for (Element item : arr) {
      auto step = [&] { return std::string(key) + "[" + std::to_string(i) + "]"; };
      try {
        if constexpr (std::is_invocable_v<F, Element>) {
          tmp.push_back(fn(item));
        } else {
          tmp.push_back(fn(item, step()));
        }
      } catch (const ReadError& e) {
        throw e.nested(record_ + "." + step() + ".");
      }
      ++i;
    }
    out = std::move(tmp);
  }
  // A list of scalars (strings, ints, doubles, bools).
  template <class T>
  void scalarList(std::string_view key, std::vector<T>& out, Need need) const {
    listWith(key, out, need, [this, &key](Element e) {
      T tmp{};
      convert(key, e, tmp);
      return tmp;
    });
  }

  // Any JSON value, kept as an owned ordered value. Missing or null leaves
  // `out` unchanged unless `need` is Required (then it fails).
  void any(std::string_view key, Json& out, Need need) const;

  // A date key: only when present; a non-text value or a failing conversion
  // writes a debug line and leaves `out` unchanged.
  void date(std::string_view key, OptDateTime& out) const;

  [[noreturn]] void fail(std::string_view key, std::string_view reason) const;

 private:
  template <class T>
  void scalar(std::string_view key, T& out, Need need) const {
    auto v = get(key);
    if (!v) {
      if (need == Need::Required) fail(key, "missing");
      return;
    }
    convert(key, *v, out);
  }
  void convert(std::string_view key, Element v, int& out) const;
  void convert(std::string_view key, Element v, std::int64_t& out) const;
  void convert(std::string_view key, Element v, double& out) const;
  void convert(std::string_view key, Element v, bool& out) const;
  void convert(std::string_view key, Element v, std::string& out) const;
  void convert(std::string_view key, Element v, Json& out) const;

  template <class T, class F>
  T nestedCall(std::string_view key, F&& f) const {
    try {
      return f();
    } catch (const ReadError& e) {
      throw e.nested(record_ + "." + std::string(key) + ".");
    }
  }

  Element obj_;
  simdjson::dom::object object_;
  std::string record_;
  const KeyIndex* index_ = nullptr;
};

// Writer helpers.
// A date as its JSON text ("" for no date).
inline Json date(const OptDateTime& d) {
  return CustomDateTimeConverter::toJson(d);
}
// Compact text of a record's JSON.
inline std::string dump(const Json& j) {
  return j.dump();
}

template <class T>
T read(std::string_view text) {
  Document doc(text);
  return T::fromJson(doc.root());
}

// Reads a parsed JSON list with T::fromJson.
template <class T>
std::vector<T> readList(Element list) {
  simdjson::dom::array arr;
  if (list.get_array().get(arr) != simdjson::SUCCESS)
    throw ReadError("<list>", std::string("expected list, got ") + typeName(list));
  std::vector<T> out;
  out.reserve(arr.size());
  std::size_t i = 0;
  for (Element e : arr) {
    try {
      out.push_back(T::fromJson(e));
    } catch (const ReadError& err) {
      throw err.nested("[" + std::to_string(i) + "].");
    }
    ++i;
  }
  return out;
}

template <class T>
std::vector<T> readList(std::string_view text) {
  Document doc(text);
  return readList<T>(doc.root());
}

}  // namespace rec

namespace rec {
template <class T>
concept HasToJson = requires(const T& t) {
  { t.toJson() } -> std::convertible_to<Json>;
};
}  // namespace rec

// Records convert to JSON through their toJson() wherever nlohmann needs it
// (nested records, lists of records); std::optional writes null when empty.
namespace nlohmann {
template <class T>
requires rec::HasToJson<T>
struct adl_serializer<T, void> {
  template <class BasicJson>
  static void to_json(BasicJson& j, const T& t) {
    j = t.toJson();
  }
};
template <class T>
struct adl_serializer<std::optional<T>, void> {
  template <class BasicJson>
  static void to_json(BasicJson& j, const std::optional<T>& v) {
    if (v)
      j = *v;
    else
      j = nullptr;
  }
};
}  // namespace nlohmann
