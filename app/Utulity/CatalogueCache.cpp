#include "Utulity/CatalogueCache.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include "Data/RestApi.h"
#include "Models/Categories.h"
#include "Session/Session.h"
#include "platform/json/Record.h"
#include "platform/memory/FreeMemory.h"
#include "platform/settings/SettingsStore.h"

namespace Utulity {

namespace {

ErrorReporter& reporter() {
  static ErrorReporter r;
  return r;
}

QString cachePath(const char* prefix, std::int64_t companyId, std::int64_t branchId) {
  return SettingsStore::folder() + "/" + prefix + QString::number(companyId) + "_" + QString::number(branchId) +
         ".json";
}

// The whole file as text; throws when it cannot be read.
std::string readText(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(f.errorString().toStdString());
  // Read straight into the text: no second copy of the file is held.
  std::string text(static_cast<std::size_t>(f.size()), '\0');
  if (f.read(text.data(), f.size()) != f.size()) throw std::runtime_error(f.errorString().toStdString());
  return text;
}

// The products of the cache file, read as the download is: the file's list
// is handed to the answer's reader inside an envelope, in one buffer (the
// file's bytes are read into it, not copied), so that a large list has its
// items parsed in runs and only one run's parse is alive beside the records.
// Throws when the file cannot be read or decoded.
std::vector<Products> readCachedProducts(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(f.errorString().toStdString());
  constexpr std::string_view head = "{\"result\":";
  constexpr std::string_view tail = ",\"recordCount\":0,\"status\":200}";
  const qint64 size = f.size();
  std::string body;
  // Room for the parser's padding too, so that the bytes are parsed where they lie.
  body.reserve(head.size() + static_cast<std::size_t>(size) + tail.size() + 128);
  body.append(head);
  body.resize(head.size() + static_cast<std::size_t>(size));
  if (f.read(body.data() + head.size(), size) != size) throw std::runtime_error(f.errorString().toStdString());
  body.append(tail);
  ApiResult parsed = ApiResult::parse(std::move(body));
  if (!parsed.result) throw std::runtime_error("the products cache holds no list");
  return parsed.result.readList<Products>();
}

// Replaces the file's content whole; a failed write leaves the old content.
void writeText(const QString& path, std::string_view text) {
  const QString dir = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(dir)) throw std::runtime_error("cannot create the folder " + dir.toStdString());
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error(f.errorString().toStdString());
  f.write(text.data(), static_cast<qint64>(text.size()));
  if (!f.commit()) throw std::runtime_error(f.errorString().toStdString());
}

// The version as the answer's result text, exactly as it came (a JSON
// string keeps its double quotes): the back office compares the text it
// gets back with the one it sent.
std::optional<std::string> versionText(const ApiResult& r) { return r.result; }

}  // namespace

void setErrorReporter(ErrorReporter r) { reporter() = std::move(r); }

void reportError(const std::string& message, QObject* context, MessageIcon icon) {
  if (reporter())
    reporter()(message, context, icon);
  else
    qWarning().noquote() << QString::fromStdString(message);
}

QString productsCachePath(std::int64_t companyId, std::int64_t branchId) { return cachePath("products_", companyId, branchId); }
QString categoryCachePath(std::int64_t companyId, std::int64_t branchId) { return cachePath("category_", companyId, branchId); }

QCoro::Task<std::vector<Products>> getProducts(QObject* context) {
  co_await loadProducts(context);
  co_return std::vector<Products>(session().products());  // a copy: the task would move from an lvalue
}

QCoro::Task<> loadProducts(QObject* context) {
  std::string stored;
  try {
    SettingsStore& settings = SettingsStore::instance();
    if (settings.containsKey("password")) stored = settings.getString("product_version").value_or("");
  } catch (const std::exception& e) {
    reportError(e.what(), context);
    co_return;
  }

  const std::int64_t companyId = session().user().user.companyID;
  const std::int64_t branchId = session().user().user.branchID;
  const QString productsPath = productsCachePath(companyId, branchId);
  const QString categoryPath = categoryCachePath(companyId, branchId);

  const QByteArray query = QUrl::toPercentEncoding(QString::fromStdString(stored));
  ApiResult versionAnswer = co_await RestApi().get("/api/product/version?version=" + query.toStdString(), context);
  const std::optional<std::string> serverVersion = versionText(versionAnswer);

  if (QFileInfo::exists(productsPath) && QFileInfo::exists(categoryPath) && serverVersion == stored) {
    try {
      auto cachedProducts = readCachedProducts(productsPath);
      auto cachedCategories = rec::readList<Categories>(readText(categoryPath));
      session().setProducts(std::move(cachedProducts));
      session().setCategories(std::move(cachedCategories));
      // The parse's buffers are freed; their pages go back to the system.
      platform::releaseFreedMemory();
      co_return;
    } catch (const std::exception& e) {
      // A damaged cache is replaced by a fresh download.
      qWarning().noquote() << "catalogue cache unreadable, downloading:" << e.what();
    }
  }

  ApiResult productAnswer = co_await RestApi().post(std::nullopt, "/api/product/getall", context);
  CategoryParameter parameter;
  parameter.pageIndex = 1;
  parameter.pageSize = 9999;
  parameter.companyID = companyId;
  parameter.langID = 1;
  parameter.status = 1;
  parameter.branchID = branchId;
  ApiResult categoryAnswer = co_await RestApi().post(parameter.toJson(), "/api/category/getall", context);

  bool categoriesWritten = false;
  try {
    if (categoryAnswer.result) {
      auto fresh = categoryAnswer.result.readList<Categories>();
      session().setCategories(std::move(fresh));
      writeText(categoryPath, categoryAnswer.result.raw());
      categoriesWritten = true;
    }
    if (productAnswer.result) {
      // The cache is written from the answer's bytes. A large list is then
      // read run by run from those bytes, so only one run's parse is alive
      // beside the records; a small one lets its bytes go first. A list that
      // cannot be read leaves no cache behind.
      writeText(productsPath, productAnswer.result.raw());
      productAnswer.result.dropBytes();
      try {
        auto fresh = productAnswer.result.readList<Products>();
        productAnswer = ApiResult();
        session().setProducts(std::move(fresh));
        // The parse's buffers are freed; their pages go back to the system.
        platform::releaseFreedMemory();
      } catch (...) {
        QFile::remove(productsPath);
        throw;
      }
      if (categoriesWritten && !SettingsStore::instance().setString("product_version", serverVersion.value_or("")))
        throw std::runtime_error("the settings cannot be written");
    }
  } catch (const std::exception& e) {
    reportError(e.what(), context);
  }
}

}  // namespace Utulity
