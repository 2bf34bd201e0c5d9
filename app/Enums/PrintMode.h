// Whether a kitchen slip or a bill is printed: at once, after asking, or not.
#pragma once

#include <cstdint>
#include <string>

enum class PrintMode {
  Undefined,  // 0
  Direct,     // 1: print without asking
  Ask,        // 2: ask the user first
  None,       // 3: do not print
};

// 1 Direct, 2 Ask, 3 None; any other number is Undefined.
constexpr PrintMode printModeFromInt(std::int64_t number) {
  switch (number) {
    case 1:
      return PrintMode::Direct;
    case 2:
      return PrintMode::Ask;
    case 3:
      return PrintMode::None;
    default:
      return PrintMode::Undefined;
  }
}

// The wire number of a mode (Undefined 0 to None 3).
constexpr int printModeNumber(PrintMode mode) {
  switch (mode) {
    case PrintMode::Undefined:
      return 0;
    case PrintMode::Direct:
      return 1;
    case PrintMode::Ask:
      return 2;
    case PrintMode::None:
      return 3;
  }
  return 0;
}

// "PrintMode.Ask".
inline std::string toString(PrintMode mode) {
  switch (mode) {
    case PrintMode::Undefined:
      return "PrintMode.Undefined";
    case PrintMode::Direct:
      return "PrintMode.Direct";
    case PrintMode::Ask:
      return "PrintMode.Ask";
    case PrintMode::None:
      return "PrintMode.None";
  }
  return "PrintMode.Undefined";
}
