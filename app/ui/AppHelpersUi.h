// The app helpers that need the screen layer: opening a downloaded report with
// its default application.
#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <functional>
#include <string>

#include "Session/AppHelpers.h"

namespace Utulity {

// Downloads the file into the documents folder (Utulity::downloadToDocuments)
// and opens it with its default application. Only spreadsheets and PDF
// documents are opened; any other type stays saved and the operation fails.
// Throws DownloadError; no dialog is shown here. Answers the saved path.
QCoro::Task<QString> downloadAndOpenExcel(std::string address);

// How a file is handed to its default application; tests record it.
using FileOpener = std::function<bool(const QString& path)>;
void setFileOpener(FileOpener opener);

}  // namespace Utulity
