// Helpers shared by the record tests: fixtures, reading errors, wrong types.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "platform/json/Record.h"

namespace recordtest {

using OJ = nlohmann::ordered_json;

// The text of tests/fixtures/<dir>/<name> without its trailing line ends.
inline std::string fixtureText(const std::string& dir, const std::string& name) {
  std::string s = fixtures::text(dir, name);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

template <class T>
T readJ(const OJ& j) {
  return rec::read<T>(j.dump());
}

// The path of the reading error, or "" when the reading succeeded.
template <class T>
std::string failure(const std::string& text) {
  try {
    (void)rec::read<T>(text);
  } catch (const rec::ReadError& e) {
    return e.path();
  }
  return "";
}

// A value of another JSON type than v.
inline OJ wrongTypeFor(const OJ& v) {
  if (v.is_number_integer()) return "12";
  if (v.is_number_float()) return "1.5";
  if (v.is_string()) return 12;
  if (v.is_boolean()) return 1;
  if (v.is_array()) return OJ::object();
  return OJ::array();
}

// How a record treats one of its keys.
enum class Rule { Required, Optional, Nullable, Checked };
struct KeyRule {
  std::string key;
  Rule rule;
  std::string field;  // the field the key fills
  OJ missing;         // the field's value when the key is missing or null (Optional)
};

// Checks every key of `full` against its rule: a required key missing, null or
// of another type fails the reading and names the key; an optional key
// missing or null changes only its field, to `missing`; a nullable key missing
// or null leaves its field without value; a checked key is dropped but must
// have its type; any key of another type fails. `describe` turns a record into
// an object of its fields by name.
template <class T, class Describe>
void checkKeyRules(const std::string& record, const OJ& full, const std::vector<KeyRule>& rules,
                   Describe describe) {
  const OJ whole = describe(readJ<T>(full));
  for (const KeyRule& rule : rules) {
    SCOPED_TRACE(record + "." + rule.key);
    ASSERT_TRUE(full.contains(rule.key)) << "fixture lacks the key";
    const std::string path = record + "." + rule.key;

    OJ wrong = full;
    wrong[rule.key] = wrongTypeFor(full[rule.key]);
    EXPECT_EQ(failure<T>(wrong.dump()), path) << "wrong type";

    OJ without = full;
    without.erase(rule.key);
    OJ nulled = full;
    nulled[rule.key] = nullptr;
    for (const OJ* variant : {&without, &nulled}) {
      if (rule.rule == Rule::Required) {
        EXPECT_EQ(failure<T>(variant->dump()), path);
        continue;
      }
      OJ expected = whole;
      if (rule.rule == Rule::Optional) expected[rule.field] = rule.missing;
      if (rule.rule == Rule::Nullable) expected[rule.field] = nullptr;
      EXPECT_EQ(describe(readJ<T>(*variant)), expected);
    }
  }
}

}  // namespace recordtest
