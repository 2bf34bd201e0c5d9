// Reports that the back office defines entirely on its side: a report is a
// list of tables, each with its title, header cells, body and footer rows,
// and per cell its text, number and style (bold, printed width in twelfths,
// alignment, colour).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Utulity/ColorHex.h"
#include "platform/json/Record.h"

struct dynamic_report_option {
  bool bold = false;
  std::int64_t font_size = 1;    // carried only
  std::int64_t column_size = 1;  // printed width in twelfths, 1 to 12
  std::int64_t align = 1;        // printed: 0 centre, 2 right, anything else left
  Argb color = 0xff000000;       // text colour

  static dynamic_report_option fromJson(rec::Element e);
  // "bold", "font_size", "column_size", "align", "color".
  rec::Json toJson() const;
};

struct dynamic_report_cell {
  std::string value_str;  // shown and printed
  double value = 0;       // the bar length of a graphic
  dynamic_report_option option;

  static dynamic_report_cell fromJson(rec::Element e);
  // "value_str", "value", "option".
  rec::Json toJson() const;
};

struct dynamic_report_body {
  std::vector<dynamic_report_cell> values;
  Argb color = 0xffffffff;  // row background

  static dynamic_report_body fromJson(rec::Element e);
  // "color", "values".
  rec::Json toJson() const;
};

struct dynamic_report {
  std::vector<dynamic_report_cell> headers;
  std::vector<dynamic_report_body> body;
  std::vector<dynamic_report_body> footer;
  std::string title;
  std::string parent_title;
  std::string table_position;  // "vertical": one row per header cell
  std::string report_type;     // drill-down key; empty for none
  std::string type;            // "graphic": bars on screen
  std::string parameters;      // sent back with the drill-down
  std::string description;

  bool vertical() const { return table_position == "vertical"; }

  // Every key is optional (missing or null keeps the default); a value of
  // the wrong type, or a colour text that is not hex, fails the read.
  static dynamic_report fromJson(rec::Element e);
  // "title", "parent_title", "description", "table_position", "report_type",
  // "type", "parameters", "headers", "body", "footer".
  rec::Json toJson() const;
};

// The drill-down request body: "param", "report_type".
struct dynamic_report_param {
  std::string param;
  std::string report_type;

  rec::Json toJson() const { return rec::Json{{"param", param}, {"report_type", report_type}}; }
};
