/*
 * Reads a report whose layout comes with its data, and writes it back as JSON. The report holds
 * header cells, body and footer rows and descriptive values; a row holds a colour and its cells,
 * and a cell holds its value and a display option. Each level converts its children through their
 * own fromJson and toJson. Colours are text in JSON and numbers in memory, so they pass through
 * the two helpers here.
 */
#include "Models/Reports/DynamicReport.h"

#include <cstdio>

#include "platform/json/Fields.h"

namespace {

// A colour key: a text read leniently (see ColorHex); a text with other
// characters than hex digits fails like a value of the wrong type.
void colour(const rec::Reader& r, std::string_view key, Argb& out) {
  // An optional tells a missing colour from a given one: without a text the function returns and
  // leaves in "out" the default the record was built with.
  std::optional<std::string> text;
  r.nul(key, text);
  if (!text) return;
  try {
    out = ColorHex::getColorFromHex(text);
  } catch (const std::exception& e) {
    // The converter's error knows nothing of the record, so it is rethrown as a read error that
    // names the place, such as "dynamic_report_option.color".
    throw rec::ReadError(r.record() + "." + std::string(key), e.what());
  }
}

// Eight digits with leading zeros keep the alpha byte in place: 0x00ff0000 gives "#00ff0000",
// where unpadded output would be "#ff0000". The text takes 10 bytes with its terminator, so the
// buffer suffices.
std::string hex(Argb c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%08x", static_cast<unsigned>(c));
  return buf;
}

}  // namespace

// Read key by key rather than through a table, because the colour needs its own conversion.
dynamic_report_option dynamic_report_option::fromJson(rec::Element e) {
  rec::Reader r(e, "dynamic_report_option");
  dynamic_report_option o;
  r.opt("bold", o.bold);
  r.opt("font_size", o.font_size);
  r.opt("column_size", o.column_size);
  r.opt("align", o.align);
  colour(r, "color", o.color);
  return o;
}

rec::Json dynamic_report_option::toJson() const {
  return rec::Json{{"bold", bold},
                   {"font_size", font_size},
                   {"column_size", column_size},
                   {"align", align},
                   {"color", hex(color)}};
}

namespace {
// One table serves reading and writing, so a key added here takes effect in both directions.
constexpr auto kdynamic_report_cellFields = rec::fields<dynamic_report_cell>(
    rec::opt("value_str", &dynamic_report_cell::value_str), rec::opt("value", &dynamic_report_cell::value),
    rec::opt("option", &dynamic_report_cell::option));
}  // namespace

dynamic_report_cell dynamic_report_cell::fromJson(rec::Element e) {
  return rec::readFields(e, "dynamic_report_cell", kdynamic_report_cellFields);
}

rec::Json dynamic_report_cell::toJson() const {
  return rec::writeFields(*this, kdynamic_report_cellFields);
}

dynamic_report_body dynamic_report_body::fromJson(rec::Element e) {
  rec::Reader r(e, "dynamic_report_body");
  dynamic_report_body b;
  colour(r, "color", b.color);
  r.list("values", b.values, rec::Need::Optional);
  return b;
}

rec::Json dynamic_report_body::toJson() const {
  // Starts as an array, so a row without cells is written with an empty list.
  rec::Json cells = rec::Json::array();
  for (const auto& c : values) cells.push_back(c.toJson());
  return rec::Json{{"color", hex(color)}, {"values", cells}};
}

// The three lists are optional, so a report without a footer, for example, reads with an empty
// one.
dynamic_report dynamic_report::fromJson(rec::Element e) {
  rec::Reader r(e, "dynamic_report");
  dynamic_report d;
  r.list("headers", d.headers, rec::Need::Optional);
  r.list("body", d.body, rec::Need::Optional);
  r.list("footer", d.footer, rec::Need::Optional);
  r.opt("title", d.title);
  r.opt("parent_title", d.parent_title);
  r.opt("table_position", d.table_position);
  r.opt("report_type", d.report_type);
  r.opt("type", d.type);
  r.opt("parameters", d.parameters);
  r.opt("description", d.description);
  return d;
}

rec::Json dynamic_report::toJson() const {
  // Body and footer have the same row type and share this conversion; headers are bare cells
  // without a row colour, so they are collected separately below.
  auto rows = [](const std::vector<dynamic_report_body>& list) {
    rec::Json a = rec::Json::array();
    for (const auto& b : list) a.push_back(b.toJson());
    return a;
  };
  rec::Json heads = rec::Json::array();
  for (const auto& c : headers) heads.push_back(c.toJson());
  rec::Json j;
  j["title"] = title;
  j["parent_title"] = parent_title;
  j["description"] = description;
  j["table_position"] = table_position;
  j["report_type"] = report_type;
  j["type"] = type;
  j["parameters"] = parameters;
  j["headers"] = heads;
  j["body"] = rows(body);
  j["footer"] = rows(footer);
  return j;
}
