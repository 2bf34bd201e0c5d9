// The product and category catalogue of the user's company and branch, kept
// in two files in the per-user data folder, beside the settings file
// (SettingsStore::folder())
//   products_<companyID>_<branchID>.json, category_<companyID>_<branchID>.json
// holding the back office's result texts as they came (the answer's bytes;
// the lists are read from the answer's one parse). The version is kept
// as the version answer's result text as it came, quotes of a JSON string
// included, and sent back so. The back office is
// asked for the catalogue's version; when it equals the stored
// "product_version" and both files exist, the lists come from the files,
// otherwise both lists are downloaded and the files rewritten.
//
// - A cache file that cannot be read or decoded falls back to the download.
// - "product_version" is stored only after both lists were fetched and
//   written, so a partial download is retried at the next load.
// - Each list is replaced in one step once its text was decoded; a failure
//   leaves it as it was.
//
// Failures are handed to the error reporter (the screens show them in a
// message dialog); UI thread only.
#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Models/ApiResult.h"
#include "Models/Products.h"

namespace Utulity {

// Where load errors go; the screen layer installs a message dialog. By
// default they are written to the debug output.
enum class MessageIcon { Error, Warning, Information };
using ErrorReporter = std::function<void(const std::string& message, QObject* context, MessageIcon icon)>;
void setErrorReporter(ErrorReporter reporter);
void reportError(const std::string& message, QObject* context, MessageIcon icon = MessageIcon::Error);

// The cache files of a company and branch in the settings folder.
QString productsCachePath(std::int64_t companyId, std::int64_t branchId);
QString categoryCachePath(std::int64_t companyId, std::int64_t branchId);

// What the login does with a downloaded products answer: the list's bytes
// written to the cache file at `path` (on a thread of its own when there is
// an event loop; here without one), the answer freed, and the list read back
// from the file run by run on a few workers. Throws what the write or the
// read threw; a list that cannot be read leaves no file behind.
QCoro::Task<std::vector<Products>> cacheDownloadedProducts(ApiResult answer, QString path);

// Loads `products` and `category`.
QCoro::Task<> loadProducts(QObject* context = nullptr);
// The same, returning a copy of `products`.
QCoro::Task<std::vector<Products>> getProducts(QObject* context = nullptr);

}  // namespace Utulity
