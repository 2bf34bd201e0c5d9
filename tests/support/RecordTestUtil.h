// Helpers shared by the record tests: fixtures, reading errors, wrong types.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/json/Record.h"

namespace recordtest {

using OJ = nlohmann::ordered_json;

// The text of tests/fixtures/<dir>/<name> without its trailing line ends.
inline std::string fixtureText(const std::string& dir, const std::string& name) {
  std::ifstream in(std::string(KESTRUN_FIXTURES) + "/" + dir + "/" + name, std::ios::binary);
  if (!in) throw std::runtime_error("missing fixture " + dir + "/" + name);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string s = ss.str();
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

}  // namespace recordtest
