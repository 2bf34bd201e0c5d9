// The filters of the floor's table grid. They carry no numbers on the wire.
#pragma once

#include <string>

enum class TableFilter {
  Undefined,    // no filter chosen (the floor starts with it)
  TumMasalar,   // all tables
  DoluMasalar,  // occupied tables: "tableStatusID" 2 or more
  Masalarim,    // the tables the logged-in user ordered at ("orderUsers")
};

// "TableFilter.Masalarim".
inline std::string toString(TableFilter filter) {
  switch (filter) {
    case TableFilter::Undefined:
      return "TableFilter.Undefined";
    case TableFilter::TumMasalar:
      return "TableFilter.TumMasalar";
    case TableFilter::DoluMasalar:
      return "TableFilter.DoluMasalar";
    case TableFilter::Masalarim:
      return "TableFilter.Masalarim";
  }
  return "TableFilter.Undefined";
}
