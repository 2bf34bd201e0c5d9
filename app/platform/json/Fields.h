// A record as a table of its keys.
//
// Most records read and write their keys one by one, each key the same way:
// required, optional, nullable... A table lists those keys once, in the order
// the reader reads them, and the two functions of the record become one line
// each:
//
//   namespace {
//   constexpr auto kTableTags = rec::fields<TableTags>(
//       rec::req("id", &TableTags::id),
//       rec::opt("tag", &TableTags::tag));
//   }
//   TableTags TableTags::fromJson(rec::Element e) { return rec::readFields(e, "TableTags", kTableTags); }
//   rec::Json TableTags::toJson() const { return rec::writeFields(*this, kTableTags); }
//
// New records are written this way. One entry per key:
//   req / opt          required / optional (Reader::req, opt). By the field's
//                      type: a record reads through obj(), a list of records
//                      through list(), a list of scalars through scalarList(),
//                      a rec::Json through any(), an optional record through
//                      obj() (absent leaves it unchanged);
//   nul / optNul       nullable (missing or null empties the field) / read
//                      into an optional only when present (Reader::nul, optNul);
//   realReq / realOpt  a number that must be a JSON real (Reader::realOnly);
//   date               a date, written as its text (Reader::date, rec::date);
//                      into a LocalDateTime, absent or unreadable keeps the
//                      field's value;
//   out                written, never read;
//   skip               read for its type only, not kept (Reader::skip);
//   discard<R>         a nested record read (it must be valid) and dropped;
//   dateOrNull         a date written as null when there is none;
//   by                 a member read by a function of its own (a list with
//                      its own rules), written as its value;
//   computed           a key only written, by a function of the record;
//   custom             a key read and/or written by a function of the record
//                      (without a writer it is not written),
//                      for a key that is truly special (a conversion, a list
//                      with its own rules), keeping its place in both orders.
// The writer writes the written keys in table order, unless the entries say
// where: `.at(n)` puts a key at place n of the written object (then every
// written entry says it; the places run 0, 1, 2... and a wrong set fails
// the compilation); `.readOnly()` leaves a key out of the writer.
//
// Records with many keys (Products) read through rec::readIndexed, which
// looks the keys up in a rec::KeyIndex. A record whose reading does more than
// its keys (a value computed from several keys) reads its table into a
// Reader of its own with rec::readInto and adds its own lines after it.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json/Record.h"

namespace rec {

namespace fields_detail {

enum class Mode : unsigned char { Req, Opt, Nul, OptNul, RealReq, RealOpt, Date, DateOrNull, Out };

inline constexpr int kInOrder = -1;
inline constexpr int kNotWritten = -2;

template <class T>
concept Record = requires(Element e) {
  { T::fromJson(e) } -> std::convertible_to<T>;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Item = T;
};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
  using Item = T;
};

// Reads a required or optional key into m, by the field's type.
template <class M>
void readKey(const Reader& r, std::string_view key, M& m, Need need) {
  if constexpr (std::is_same_v<M, Json>) {
    r.any(key, m, need);
  } else if constexpr (Record<M>) {
    r.obj(key, m, need);
  } else if constexpr (IsOptional<M>::value) {
    static_assert(Record<typename IsOptional<M>::Item>, "an optional scalar is read with nul or optNul");
    r.obj(key, m, need);
  } else if constexpr (IsVector<M>::value) {
    if constexpr (Record<typename IsVector<M>::Item>)
      r.list(key, m, need);
    else
      r.scalarList(key, m, need);
  } else if (need == Need::Required) {
    r.req(key, m);
  } else {
    r.opt(key, m);
  }
}

}  // namespace fields_detail

// One key of a record T kept in the member M.
template <class T, class M, fields_detail::Mode How>
struct Field {
  std::string_view key;
  M T::*member;
  int pos = fields_detail::kInOrder;

  constexpr Field at(int place) const {
    Field f = *this;
    f.pos = place;
    return f;
  }
  constexpr Field readOnly() const {
    Field f = *this;
    f.pos = fields_detail::kNotWritten;
    return f;
  }

  void read(const Reader& r, T& t) const {
    using Mode = fields_detail::Mode;
    M& m = t.*member;
    if constexpr (How == Mode::Req) {
      fields_detail::readKey(r, key, m, Need::Required);
    } else if constexpr (How == Mode::Opt) {
      fields_detail::readKey(r, key, m, Need::Optional);
    } else if constexpr (How == Mode::Nul) {
      r.nul(key, m);
    } else if constexpr (How == Mode::OptNul) {
      r.optNul(key, m);
    } else if constexpr (How == Mode::RealReq) {
      r.realOnly(key, m, Need::Required);
    } else if constexpr (How == Mode::RealOpt) {
      r.realOnly(key, m, Need::Optional);
    } else if constexpr (How == Mode::Date || How == Mode::DateOrNull) {
      if constexpr (std::is_same_v<M, LocalDateTime>) {
        // A date that always has a value: absent or unreadable keeps it.
        OptDateTime d = m;
        r.date(key, d);
        m = *d;
      } else {
        r.date(key, m);
      }
    }
  }
  void write(const T& t, Json& j) const {
    if constexpr (How == fields_detail::Mode::Date)
      j[key] = rec::date(OptDateTime(t.*member));
    else if constexpr (How == fields_detail::Mode::DateOrNull)
      j[key] = t.*member ? rec::date(t.*member) : Json(nullptr);
    else if constexpr (std::is_assignable_v<Json&, const M&>)
      j[key] = t.*member;
    else
      // Only a read-only entry may hold a value without a writer.
      throw std::logic_error(std::string(key) + " cannot be written");
  }
};

// A key read for its type only.
struct Skip {
  std::string_view key;
  Reader::Kind kind;
  Need need = Need::Optional;
  static constexpr int pos = fields_detail::kNotWritten;
  template <class T>
  void read(const Reader& r, T&) const {
    r.skip(key, kind, need);
  }
  template <class T>
  void write(const T&, Json&) const {}
};

// A nested record that must read, and is not kept.
template <class R>
struct Discard {
  std::string_view key;
  Need need = Need::Optional;
  static constexpr int pos = fields_detail::kNotWritten;
  template <class T>
  void read(const Reader& r, T&) const {
    R dropped{};
    fields_detail::readKey(r, key, dropped, need);
  }
  template <class T>
  void write(const T&, Json&) const {}
};

// A key with its own reading and/or writing (either may be null).
template <class T>
struct Custom {
  using ReadFn = void (*)(const Reader& r, std::string_view key, T& t);
  using WriteFn = Json (*)(const T& t);
  std::string_view key;
  ReadFn reader = nullptr;
  WriteFn writer = nullptr;
  int pos = fields_detail::kInOrder;

  constexpr Custom at(int place) const {
    Custom c = *this;
    c.pos = place;
    return c;
  }
  void read(const Reader& r, T& t) const {
    if (reader) reader(r, key, t);
  }
  void write(const T& t, Json& j) const {
    if (writer) j[key] = writer(t);
  }
};

// A key kept in a member, read by a function of its own and written as the
// member's value.
template <class T, class M>
struct By {
  using ReadFn = void (*)(const Reader& r, std::string_view key, M& m);
  std::string_view key;
  M T::*member;
  ReadFn reader;
  int pos = fields_detail::kInOrder;

  constexpr By at(int place) const {
    By b = *this;
    b.pos = place;
    return b;
  }
  constexpr By readOnly() const {
    By b = *this;
    b.pos = fields_detail::kNotWritten;
    return b;
  }
  void read(const Reader& r, T& t) const { reader(r, key, t.*member); }
  void write(const T& t, Json& j) const {
    if constexpr (std::is_assignable_v<Json&, const M&>)
      j[key] = t.*member;
    else
      throw std::logic_error(std::string(key) + " cannot be written");
  }
};

// The entries.
template <class T, class M>
constexpr Field<T, M, fields_detail::Mode::Req> req(std::string_view key, M T::*m) {
  return {key, m};
}
template <class T, class M>
constexpr Field<T, M, fields_detail::Mode::Opt> opt(std::string_view key, M T::*m) {
  return {key, m};
}
template <class T, class M>
constexpr Field<T, M, fields_detail::Mode::Nul> nul(std::string_view key, M T::*m) {
  return {key, m};
}
template <class T, class M>
constexpr Field<T, M, fields_detail::Mode::OptNul> optNul(std::string_view key, M T::*m) {
  return {key, m};
}
template <class T>
constexpr Field<T, double, fields_detail::Mode::RealReq> realReq(std::string_view key, double T::*m) {
  return {key, m};
}
template <class T>
constexpr Field<T, double, fields_detail::Mode::RealOpt> realOpt(std::string_view key, double T::*m) {
  return {key, m};
}
template <class T, class M>
requires std::is_same_v<M, OptDateTime> || std::is_same_v<M, LocalDateTime>
constexpr Field<T, M, fields_detail::Mode::Date> date(std::string_view key, M T::*m) {
  return {key, m};
}
template <class T>
constexpr Field<T, OptDateTime, fields_detail::Mode::DateOrNull> dateOrNull(std::string_view key,
                                                                            OptDateTime T::*m) {
  return {key, m};
}
template <class T, class M>
constexpr Field<T, M, fields_detail::Mode::Out> out(std::string_view key, M T::*m) {
  return {key, m};
}
constexpr Skip skip(std::string_view key, Reader::Kind kind, Need need = Need::Optional) {
  return {key, kind, need};
}
template <class R>
constexpr Discard<R> discard(std::string_view key, Need need = Need::Optional) {
  return {key, need};
}
// Read only by its own function: not written.
template <class T>
constexpr Custom<T> custom(std::string_view key, typename Custom<T>::ReadFn reader) {
  return {key, reader, nullptr, fields_detail::kNotWritten};
}
// Read and written by its own functions. (Two overloads rather than a test of
// the writer: a function's address is no constant under the sanitizers.)
template <class T>
constexpr Custom<T> custom(std::string_view key, typename Custom<T>::ReadFn reader,
                           typename Custom<T>::WriteFn writer) {
  return {key, reader, writer, fields_detail::kInOrder};
}
template <class T, class M>
constexpr By<T, M> by(std::string_view key, M T::*m, typename By<T, M>::ReadFn reader) {
  return {key, m, reader};
}
template <class T>
constexpr Custom<T> computed(std::string_view key, typename Custom<T>::WriteFn writer) {
  return {key, nullptr, writer};
}

namespace fields_detail {
// Used where a table's writer places are wrong: calling it stops the
// constant evaluation, so the table does not compile.
inline void writerPlacesMustRunFromZero() {}
}  // namespace fields_detail

// The table of a record T: its entries in reading order, and the order in
// which the writer writes them (entry numbers).
template <class T, class... E>
struct Fields {
  static constexpr std::size_t kSize = sizeof...(E);
  std::tuple<E...> entries;
  std::array<unsigned short, kSize> order{};
  std::size_t written = 0;

  constexpr explicit Fields(E... e) : entries(e...) {
    const std::array<int, kSize> pos{e.pos...};
    bool placed = false;
    for (int p : pos) placed = placed || p >= 0;
    if (!placed) {
      for (std::size_t i = 0; i < kSize; ++i)
        if (pos[i] != fields_detail::kNotWritten) order[written++] = static_cast<unsigned short>(i);
      return;
    }
    for (int p : pos) {
      if (p == fields_detail::kInOrder) fields_detail::writerPlacesMustRunFromZero();
      if (p >= 0) ++written;
    }
    std::array<bool, kSize> seen{};
    for (std::size_t i = 0; i < kSize; ++i) {
      if (pos[i] < 0) continue;
      const auto p = static_cast<std::size_t>(pos[i]);
      if (p >= written || seen[p]) fields_detail::writerPlacesMustRunFromZero();
      seen[p] = true;
      order[p] = static_cast<unsigned short>(i);
    }
  }
};

template <class T, class... E>
constexpr Fields<T, E...> fields(E... e) {
  return Fields<T, E...>(e...);
}

// Reads the table's keys into t, in table order.
template <class T, class... E>
void readInto(const Reader& r, T& t, const Fields<T, E...>& f) {
  std::apply([&](const auto&... entry) { (entry.read(r, t), ...); }, f.entries);
}

// A record of type T read from e by its table.
template <class T, class... E>
T readFields(Element e, std::string_view record, const Fields<T, E...>& f) {
  Reader r(e, record);
  T t;
  readInto(r, t, f);
  return t;
}

// The same through an index of the object's keys (records with many keys).
template <class T, class... E>
T readIndexed(Element e, std::string_view record, const Fields<T, E...>& f) {
  KeyIndex index(e);
  Reader r(e, record, index);
  T t;
  readInto(r, t, f);
  return t;
}

// Writes the table's written keys into j, in writer order.
template <class T, class... E>
void writeInto(const T& t, Json& j, const Fields<T, E...>& f) {
  using Table = Fields<T, E...>;
  using Step = void (*)(const Table&, const T&, Json&);
  static constexpr auto steps = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<Step, sizeof...(I)>{+[](const Table& table, const T& record, Json& out) {
      std::get<I>(table.entries).write(record, out);
    }...};
  }
  (std::index_sequence_for<E...>{});
  for (std::size_t k = 0; k < f.written; ++k) steps[f.order[k]](f, t, j);
}

// The JSON object of t by its table.
template <class T, class... E>
Json writeFields(const T& t, const Fields<T, E...>& f) {
  Json j = Json::object();
  writeInto(t, j, f);
  return j;
}

}  // namespace rec
