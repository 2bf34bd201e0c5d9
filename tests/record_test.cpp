/*
 * Runs two small nested records through the JSON reader and writer and compares whole texts, error
 * paths and date handling. Outer reads its scalars, a list of Inner and a single Inner through one
 * rec::Reader, and its toJson sets the keys in the same order, so a text that was read can be held
 * against the text that is written. The name handed to each Reader becomes a segment of the path
 * in a ReadError, which is why expected paths alternate record names and keys.
 */
#include "platform/json/Record.h"

#include <gtest/gtest.h>

namespace {

struct Inner {
  int id = 0;
  std::string name;
  static Inner fromJson(rec::Element e) {
    rec::Reader r(e, "Inner");
    Inner i;
    r.req("id", i.id);
    r.opt("name", i.name);
    return i;
  }
  rec::Json toJson() const { return rec::Json{{"id", id}, {"name", name}}; }
};

struct Outer {
  double amount = 0;
  double quantity = 0;
  std::optional<std::string> note;
  std::vector<Inner> items;
  Inner head;
  OptDateTime when;
  rec::Json raw;
  static Outer fromJson(rec::Element e) {
    rec::Reader r(e, "Outer");
    Outer o;
    r.req("amount", o.amount);
    // realOnly refuses a JSON integer: "quantity":2 fails at Outer.quantity, while req on a double
    // takes "amount":12 as 12.0.
    r.realOnly("quantity", o.quantity, rec::Need::Optional);
    r.nul("note", o.note);
    r.list("items", o.items, rec::Need::Optional);
    r.obj("head", o.head, rec::Need::Required);
    r.date("when", o.when);
    r.any("raw", o.raw, rec::Need::Optional);
    return o;
  }
  rec::Json toJson() const {
    rec::Json j;
    j["amount"] = amount;
    j["quantity"] = quantity;
    j["note"] = note;
    j["items"] = items;
    j["head"] = head;
    j["when"] = rec::date(when);
    j["raw"] = raw;
    return j;
  }
};

TEST(Record, RoundTripKeepsKeyOrderAndWritesRealsWithPoint) {
  const char* text = R"({"amount":12,"quantity":2.5,"note":null,"items":[{"id":1,"name":"a"},{"id":2}],)"
                     R"("head":{"id":7},"when":"2024-03-05T09:07:00.","raw":{"z":1,"a":[1.5,"x"]}})";
  Outer o = rec::read<Outer>(text);
  EXPECT_EQ(o.amount, 12.0);
  EXPECT_EQ(o.items.size(), 2u);
  EXPECT_EQ(o.items[1].name, "");
  ASSERT_TRUE(o.when.has_value());
  // Three things differ from the input: 12 becomes 12.0, the names left out come back as "", and
  // the bare point after the seconds gains three digits.
  EXPECT_EQ(rec::dump(o.toJson()),
            R"({"amount":12.0,"quantity":2.5,"note":null,"items":[{"id":1,"name":"a"},{"id":2,"name":""}],)"
            R"("head":{"id":7,"name":""},"when":"2024-03-05T09:07:00.000","raw":{"z":1,"a":[1.5,"x"]}})");
}

TEST(Record, FailuresNameTheKeyPath) {
  struct Case {
    const char* json;
    const char* path;
  } cases[] = {
      {R"({"head":{"id":1}})", "Outer.amount"},
      {R"({"amount":null,"head":{"id":1}})", "Outer.amount"},
      {R"({"amount":"12","head":{"id":1}})", "Outer.amount"},
      {R"({"amount":1,"quantity":2,"head":{"id":1}})", "Outer.quantity"},
      {R"({"amount":1,"head":{"id":1.0}})", "Outer.head.Inner.id"},
      {R"({"amount":1,"head":{"id":1},"items":[{"id":1},{"name":"x"}]})", "Outer.items[1].Inner.id"},
      {R"({"amount":1,"head":{"id":1},"items":[null]})", "Outer.items[0].Inner"},
      {R"({"amount":1,"head":{"id":1},"note":5})", "Outer.note"},
      {R"([1,2])", "Outer"},
  };
  for (const auto& c : cases) {
    try {
      rec::read<Outer>(c.json);
      ADD_FAILURE() << "no error for " << c.json;
    } catch (const rec::ReadError& e) {
      EXPECT_EQ(e.path(), c.path) << c.json << " -> " << e.what();
    }
  }
  EXPECT_THROW(rec::read<Outer>("{not json"), rec::ReadError);
}

TEST(Record, BadDateKeepsValueAndEmptyDateIsNoDate) {
  Outer o = rec::read<Outer>(R"({"amount":1,"head":{"id":1},"when":""})");
  EXPECT_FALSE(o.when.has_value());
  // A number here does not throw, unlike the note of 5 above; the field just stays empty.
  o = rec::read<Outer>(R"({"amount":1,"head":{"id":1},"when":5})");
  EXPECT_FALSE(o.when.has_value());
  EXPECT_EQ(CustomDateTimeConverter::toJson(makeLocal(2024, 3, 5, 9, 7, 0, 250)),
            "2024-03-05T09:07:00.000250");
  // Month 13 of 2024 rolls over to January 2025 instead of being refused.
  EXPECT_EQ(CustomDateTimeConverter::toJson(makeLocal(2024, 13, 1)), "2025-01-01T00:00:00.000");
}

}  // namespace
