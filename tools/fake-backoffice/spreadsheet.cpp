/*
 * Turns report tables into workbook bytes in two stages that meet in the `Sheet` rows. First the
 * table JSON is laid out as rows of cells, where text that reads as a number becomes one; then the
 * rows are written with libxlsxwriter to a file in a temporary folder and read back. Both stages
 * pass sheet names through the same cleaning, so sheets built by hand get valid names too. Missing
 * or mistyped lists in a table count as empty, while a failure to write throws.
 */
#include "spreadsheet.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>
#include <QTemporaryDir>
#include <stdexcept>

namespace spreadsheet {

namespace {

using Json = rec::Json;

// Answers a reference into `j`, or to one shared empty array, so `j` has to outlive the result.
const Json& listOf(const Json& j, const char* key) {
  static const Json empty = Json::array();
  auto it = j.find(key);
  return it != j.end() && it->is_array() ? *it : empty;
}

std::string textOf(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Cell reportCell(const Json& cell, bool bold) {
  const Json option = cell.value("option", Json::object());
  return cellOf(textOf(cell, "value_str"), bold || (option.is_object() && option.value("bold", false)));
}

std::vector<Cell> reportRow(const Json& row, bool bold) {
  std::vector<Cell> out;
  for (const Json& c : listOf(row, "values")) out.push_back(reportCell(c, bold));
  return out;
}

// A sheet name a spreadsheet takes: at most 31 characters, none of []:*?/\,
// not empty and not used before.
std::string sheetName(const std::string& wanted, QSet<QString>& used, int index) {
  // Cleaning comes before cutting, and the suffix is cut for as well: a second 31-character title
  // keeps its first 27 characters and gets " (2)". Names are compared in lower case because Excel
  // treats "Kasa" and "KASA" as the same sheet.
  QString name = QString::fromStdString(wanted);
  for (QChar bad : {u'[', u']', u':', u'*', u'?', u'/', u'\\'}) name.replace(bad, u' ');
  name = name.trimmed().left(31);
  if (name.isEmpty()) name = QStringLiteral("Tablo %1").arg(index + 1);
  QString unique = name;
  for (int n = 2; used.contains(unique.toLower()); ++n) {
    const QString suffix = QStringLiteral(" (%1)").arg(n);
    unique = name.left(31 - static_cast<int>(suffix.size())) + suffix;
  }
  used.insert(unique.toLower());
  return unique.toStdString();
}

}  // namespace

Cell cellOf(const std::string& text, bool bold) {
  Cell c = textCell(text, bold);
  bool ok = false;
  const double v = QString::fromStdString(text).trimmed().toDouble(&ok);
  if (ok && !text.empty()) c.number = v;
  return c;
}

std::vector<Sheet> reportSheets(const Json& tables) {
  std::vector<Sheet> sheets;
  QSet<QString> used;
  if (!tables.is_array()) return sheets;
  for (const Json& table : tables) {
    if (!table.is_object()) continue;
    Sheet sheet;
    sheet.name = sheetName(textOf(table, "title"), used, static_cast<int>(sheets.size()));
    const Json& headers = listOf(table, "headers");
    const Json& body = listOf(table, "body");
    const Json& footer = listOf(table, "footer");
    if (textOf(table, "type") == "graphic" || textOf(table, "table_position") == "vertical") {
      const bool graphic = textOf(table, "type") == "graphic";
      for (std::size_t i = 0; i < headers.size(); ++i) {
        // Header i is paired with body row i; a header beyond the last body row stands alone in
        // its row.
        std::vector<Cell> row{reportCell(headers[i], true)};
        if (i < body.size()) {
          std::vector<Cell> values = reportRow(body[i], false);
          if (graphic && values.size() > 1) values.resize(1);
          row.insert(row.end(), values.begin(), values.end());
        }
        sheet.rows.push_back(std::move(row));
      }
      for (const Json& f : footer) {
        // The empty first cell keeps the footer values out of the header column, under the body
        // values.
        std::vector<Cell> row{textCell("", true)};
        for (Cell& c : reportRow(f, true)) row.push_back(std::move(c));
        sheet.rows.push_back(std::move(row));
      }
    } else {
      std::vector<Cell> head;
      for (const Json& h : headers) head.push_back(reportCell(h, true));
      if (!head.empty()) sheet.rows.push_back(std::move(head));
      for (const Json& b : body) sheet.rows.push_back(reportRow(b, false));
      for (const Json& f : footer) sheet.rows.push_back(reportRow(f, true));
    }
    sheets.push_back(std::move(sheet));
  }
  return sheets;
}

QByteArray xlsx(const std::vector<Sheet>& sheets) {
  // Holds the workbook and the library's own temporary files; the folder goes with its contents
  // when the function returns or throws, by which time the bytes have been read.
  QTemporaryDir dir;
  if (!dir.isValid()) throw std::runtime_error("no folder for the spreadsheet");
  const QByteArray path = QDir(dir.path()).filePath(QStringLiteral("report.xlsx")).toLocal8Bit();
  // Named so that the pointer put into the options is still valid when workbook_new_opt reads it.
  const QByteArray tmp = dir.path().toLocal8Bit();
  lxw_workbook_options options{};
  options.constant_memory = LXW_FALSE;
  options.tmpdir = const_cast<char*>(tmp.constData());
  lxw_workbook* book = workbook_new_opt(path.constData(), &options);
  if (!book) throw std::runtime_error("the spreadsheet cannot be made");
  lxw_format* bold = workbook_add_format(book);
  format_set_bold(bold);
  // A workbook needs a sheet, even for no table.
  std::vector<Sheet> all = sheets;
  if (all.empty()) all.push_back(Sheet{"Rapor", {}});
  QSet<QString> used;
  int index = 0;
  for (const Sheet& s : all) {
    const std::string name = sheetName(s.name, used, index++);
    lxw_worksheet* sheet = workbook_add_worksheet(book, name.c_str());
    if (!sheet) {
      // Closing also frees the workbook, so the error path needs it before throwing.
      workbook_close(book);
      throw std::runtime_error("the sheet \"" + name + "\" cannot be added");
    }
    for (std::size_t r = 0; r < s.rows.size(); ++r)
      for (std::size_t c = 0; c < s.rows[r].size(); ++c) {
        const Cell& cell = s.rows[r][c];
        lxw_format* format = cell.bold ? bold : nullptr;
        const auto row = static_cast<lxw_row_t>(r);
        const auto col = static_cast<lxw_col_t>(c);
        // A number wins over text, and a cell with neither is not written.
        if (cell.number)
          worksheet_write_number(sheet, row, col, *cell.number, format);
        else if (!cell.text.empty())
          worksheet_write_string(sheet, row, col, cell.text.c_str(), format);
      }
    worksheet_set_column(sheet, 0, 0, 24, nullptr);
  }
  // The file is completed only here, so reading it has to come after. The call frees the workbook
  // even when it fails; `book`, `bold` and the sheets must not be used past this point.
  const lxw_error closed = workbook_close(book);
  if (closed != LXW_NO_ERROR)
    throw std::runtime_error(std::string("the spreadsheet cannot be written: ") + lxw_strerror(closed));
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("the written spreadsheet cannot be read");
  return file.readAll();
}

}  // namespace spreadsheet
