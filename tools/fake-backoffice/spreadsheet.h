// Spreadsheets (.xlsx) of report rows, as the back office's download links
// serve them: written with libxlsxwriter, one sheet per table.
#pragma once

#include <QByteArray>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Record.h"

namespace spreadsheet {

// One cell: a number when it has one, else its text.
struct Cell {
  std::string text;
  std::optional<double> number;
  bool bold = false;
};

struct Sheet {
  std::string name;  // shortened and made unique where a spreadsheet needs it
  std::vector<std::vector<Cell>> rows;
};

// The workbook's bytes. Throws std::runtime_error when it cannot be written.
QByteArray xlsx(const std::vector<Sheet>& sheets);

inline Cell textCell(std::string text, bool bold = false) {
  return Cell{std::move(text), std::nullopt, bold};
}
inline Cell numberCell(double value, bool bold = false) {
  return Cell{std::string(), value, bold};
}

// A report cell's text as a cell: a number when the whole text is one
// ("815.00"), else text.
Cell cellOf(const std::string& text, bool bold = false);

// The sheets of report tables (the `dynamic_report` shape): a sheet per
// table named by its title, with its rows as the screen lays them out: a
// graphic's header and first value per row; a vertical table's header
// followed by its body row per row, then its footer rows; a horizontal
// table's header row, body rows and footer rows. Headers and footers bold.
std::vector<Sheet> reportSheets(const rec::Json& tables);

}  // namespace spreadsheet
