// Reading back a spreadsheet the app wrote, with a spreadsheet reader
// (Debian's python3-openpyxl, installed by scripts/setup.sh --tests).
#pragma once

#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <optional>

#include "platform/json/Record.h"

namespace workbook {

// The workbook at `path` as {"sheet name": [[cell, ...], ...]}: numbers as
// numbers, empty cells null, trailing empty cells of a row left off. No
// value when it cannot be read; `error` (when given) then says why.
inline std::optional<rec::Json> read(const QString& path, QString* error = nullptr) {
  static const char* const reader = R"(
import json, sys
try:
    import openpyxl
except ImportError:
    sys.exit("python3-openpyxl is missing: run scripts/setup.sh --tests")
book = openpyxl.load_workbook(sys.argv[1], read_only=True)
out = {}
for sheet in book.worksheets:
    rows = []
    for row in sheet.iter_rows(values_only=True):
        cells = list(row)
        while cells and cells[-1] is None:
            cells.pop()
        rows.append(cells)
    out[sheet.title] = rows
print(json.dumps(out, ensure_ascii=False))
)";
  // Debian's own interpreter, where scripts/setup.sh installs the reader.
  const QString interpreter = QFileInfo::exists(QStringLiteral("/usr/bin/python3"))
                                  ? QStringLiteral("/usr/bin/python3")
                                  : QStringLiteral("python3");
  QProcess python;
  python.start(interpreter, {QStringLiteral("-c"), QString::fromUtf8(reader), path});
  if (!python.waitForFinished(30000) || python.exitStatus() != QProcess::NormalExit ||
      python.exitCode() != 0) {
    if (error) *error = QString::fromUtf8(python.readAllStandardError());
    return std::nullopt;
  }
  rec::Json book = rec::Json::parse(python.readAllStandardOutput().toStdString(), nullptr, false);
  if (book.is_discarded()) {
    if (error) *error = QStringLiteral("the reader's output is no JSON");
    return std::nullopt;
  }
  return book;
}

}  // namespace workbook
