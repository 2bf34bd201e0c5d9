// Reading the test fixtures (tests/fixtures), for logic and screen tests alike.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/json/Record.h"

namespace fixtures {

// The text of tests/fixtures/<dir>/<name>; throws when the file is missing.
inline std::string text(const std::string& dir, const std::string& name) {
  std::ifstream in(std::string(KESTRUN_FIXTURES) + "/" + dir + "/" + name, std::ios::binary);
  if (!in) throw std::runtime_error("missing fixture " + dir + "/" + name);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline rec::Json json(const std::string& dir, const std::string& name) {
  return rec::Json::parse(text(dir, name));
}

}  // namespace fixtures
