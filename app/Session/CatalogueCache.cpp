#include "Session/CatalogueCache.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <condition_variable>
#include <coroutine>
#include <cstring>
#include <deque>
#include <future>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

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
  return SettingsStore::folder() + "/" + prefix + QString::number(companyId) + "_" +
         QString::number(branchId) + ".json";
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

// The records of one run of whole items (a small list of its own), or what
// stopped it: `failedAt` is the item's place in the run.
struct RunRecords {
  std::vector<Products> records;
  std::optional<rec::ReadError> error;
  bool itemFailed = false;  // the error is an item's (otherwise the run's parse)
  std::size_t failedAt = 0;
};

// Parses `run` (a list, padded) and makes each item a product.
RunRecords readRun(const std::string& run) {
  RunRecords out;
  rec::ParserLease parser;
  simdjson::dom::element root;
  simdjson::dom::array items;
  if (parser->parse(run.data(), run.size(), false).get(root) != simdjson::SUCCESS ||
      root.get_array().get(items) != simdjson::SUCCESS) {
    out.error = rec::ReadError("", "the products cache does not parse");
    return out;
  }
  out.records.reserve(items.size());
  for (rec::Element item : items) {
    try {
      out.records.push_back(Products::fromJson(item));
    } catch (const rec::ReadError& err) {
      out.error = err;
      out.itemFailed = true;
      out.failedAt = out.records.size();
      return out;
    }
  }
  return out;
}

// How many runs are read at once beside the scan of the file.
std::size_t runReaders() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores <= 2 ? 1 : std::min<std::size_t>(4, cores - 1);
}

// A fixed set of worker threads for the runs of one read: every run goes to
// the queue and the first idle worker reads it, so a list of any size takes
// the same few threads (never one thread per run). The workers end when the
// pool goes; runs still queued then are read by them first.
class RunPool {
 public:
  // Starts up to `workers` threads; fewer (maybe none) when the system has
  // no more to give.
  explicit RunPool(std::size_t workers) {
    for (std::size_t i = 0; i < workers; ++i) {
      try {
        threads_.emplace_back([this] { work(); });
      } catch (const std::system_error&) {
        break;
      }
    }
  }
  ~RunPool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  RunPool(const RunPool&) = delete;
  RunPool& operator=(const RunPool&) = delete;

  std::size_t size() const { return threads_.size(); }

  // The run's records, read by a worker.
  std::future<RunRecords> submit(std::shared_ptr<const std::string> text) {
    std::packaged_task<RunRecords()> task([text = std::move(text)] { return readRun(*text); });
    std::future<RunRecords> result = task.get_future();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(std::move(task));
    }
    wake_.notify_one();
    return result;
  }

 private:
  void work() {
    for (;;) {
      std::packaged_task<RunRecords()> task;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, nothing left
        task = std::move(queue_.front());
        queue_.pop_front();
      }
      task();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::packaged_task<RunRecords()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// The products of the cache file, read run by run as a large download is:
// the file is read in chunks, its list's items are found by their bounds,
// and each run of whole items is parsed as one small list and made into
// records, a few runs at once on a fixed set of workers while the scan goes
// on. Only the chunks and the runs being read are alive beside the records,
// never the whole file. The records come out in the file's order; the first
// item (in that order) that cannot be read is the one reported. Throws when
// the file cannot be read or does not hold a list of products.
std::vector<Products> readCachedProducts(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(f.errorString().toStdString());
  const auto damaged = [](const char* what) {
    return rec::ReadError("", std::string("the products cache ") + what);
  };
  constexpr std::size_t kChunk = ApiResult::kPieceBytes;
  std::vector<Products> out;
  std::string buf;                      // bytes read and not yet parsed
  std::size_t scan = 0;                 // where the scan of buf goes on
  std::size_t itemsFrom = 0;            // the first item not yet parsed
  std::size_t cut = std::string::npos;  // past the last whole item (a comma or the closing bracket)
  int depth = 0;
  bool started = false, ended = false, inString = false, itemOpen = false, afterComma = false;
  const qint64 total = f.size();
  // The runs being read, oldest first, with the bytes of the file each holds.
  struct Pending {
    std::future<RunRecords> records;
    std::size_t bytes;
  };
  std::deque<Pending> pending;
  // Declared after the runs it fills: the workers end (their runs done)
  // before the futures of those runs go.
  std::optional<RunPool> pool;
  if (runReaders() > 1) pool.emplace(runReaders());
  const std::size_t readers = pool ? pool->size() : 1;
  bool reserved = false;
  // A run's records go to the list (in the file's order); its error is
  // thrown with the item's place in the whole list.
  const auto append = [&](RunRecords run, std::size_t bytes) {
    if (!reserved && total > 0 && !run.records.empty()) {
      // Room for the whole list at once, judged from the first run's share
      // of the file (the records are not moved as the list grows).
      reserved = true;
      const double share = double(bytes) / double(total);
      if (share > 0) out.reserve(static_cast<std::size_t>(double(run.records.size()) / share * 1.05) + 16);
    }
    const std::size_t before = out.size();
    std::move(run.records.begin(), run.records.end(), std::back_inserter(out));
    if (!run.error) return;
    if (!run.itemFailed) throw *run.error;
    throw run.error->nested("[" + std::to_string(before + run.failedAt) + "].");
  };
  const auto takeOldest = [&] {
    Pending next = std::move(pending.front());
    pending.pop_front();
    append(next.records.get(), next.bytes);
  };
  // Buf's items from `from` to `to` (a comma or the closing bracket) as a run.
  const auto submit = [&](std::size_t from, std::size_t to) {
    std::string run;
    run.reserve(to - from + 2 + simdjson::SIMDJSON_PADDING);
    run.assign(1, '[').append(buf, from, to - from).push_back(']');
    if (readers <= 1) {
      append(readRun(run), to + 1);
      return;
    }
    // At most one run per worker waits: the runs alive stay few.
    while (pending.size() >= readers) takeOldest();
    pending.push_back({pool->submit(std::make_shared<const std::string>(std::move(run))), to + 1});
  };
  try {
    for (;;) {
      const std::size_t had = buf.size();
      buf.resize(had + kChunk);
      const qint64 got = f.read(buf.data() + had, static_cast<qint64>(kChunk));
      if (got < 0) throw std::runtime_error(f.errorString().toStdString());
      buf.resize(had + static_cast<std::size_t>(got));
      for (; scan < buf.size(); ++scan) {
        const char c = buf[scan];
        if (ended) {
          if (c != ' ' && c != '\n' && c != '\r' && c != '\t') throw damaged("goes on after its list");
          continue;
        }
        if (!started) {
          if (c == '[') {
            started = true;
            depth = 1;
            itemsFrom = scan + 1;
          } else if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
            throw damaged("holds no list");
          }
          continue;
        }
        if (inString) {
          // To the string's closing quote: the next quote not escaped (an odd
          // number of backslashes before it), found with memchr.
          const char* base = buf.data();
          std::size_t q = scan;
          for (;;) {
            const void* hit = std::memchr(base + q, '"', buf.size() - q);
            if (!hit) {
              q = buf.size();
              break;
            }
            q = static_cast<std::size_t>(static_cast<const char*>(hit) - base);
            std::size_t slashes = 0;
            while (q > slashes && base[q - slashes - 1] == '\\') ++slashes;
            if (slashes % 2 == 0) {
              inString = false;
              break;
            }
            ++q;
          }
          scan = inString ? buf.size() - 1 : q;  // the loop steps past the quote (or to the chunk's end)
          continue;
        }
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t' && c != ',' && c != ']' && c != '}')
          afterComma = false;
        switch (c) {
          case '"':
            inString = true;
            itemOpen = true;
            break;
          case '[':
          case '{':
            ++depth;
            itemOpen = true;
            break;
          case ']':
          case '}':
            if (--depth == 0) {
              // The list's end: after a comma an item is missing.
              if (c != ']' || afterComma) throw damaged("does not parse");
              ended = true;
              if (itemOpen) cut = scan;
            }
            break;
          case ',':
            if (depth == 1) {
              if (!itemOpen) throw damaged("has an empty item");
              cut = scan;
              itemOpen = false;
              afterComma = true;
            }
            break;
          case ' ':
          case '\n':
          case '\r':
          case '\t':
            break;
          default:
            itemOpen = true;
            break;
        }
      }
      // The whole items read so far, as one run; the rest waits for the next chunk.
      if (cut != std::string::npos && cut > itemsFrom) {
        submit(itemsFrom, cut);
        buf.erase(0, cut + 1);
        scan -= cut + 1;
        itemsFrom = 0;
        cut = std::string::npos;
      } else if (ended) {
        buf.clear();
        scan = 0;
      }
      if (got == 0) break;
    }
    if (!ended) throw damaged(started ? "ends inside its list" : "is empty");
  } catch (...) {
    // The runs before the fault are read first: an item of theirs that
    // cannot be read is the fault reported, as if read one after another.
    while (!pending.empty()) takeOldest();
    throw;
  }
  while (!pending.empty()) takeOldest();
  return out;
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

// Writes `text` to `path` (as writeText) on a thread of its own, so that the
// UI thread goes on meanwhile; `keep` holds the text's bytes until then.
// co_await it: resumes on the UI thread and throws what the write threw.
class BackgroundWrite {
 public:
  BackgroundWrite(QString path, std::string_view text, std::shared_ptr<const void> keep)
      : path_(std::move(path)), text_(text), keep_(std::move(keep)) {}
  bool await_ready() {
    // Without an event loop to come back to, the write runs here.
    if (QCoreApplication::instance()) return false;
    try {
      writeText(path_, text_);
    } catch (const std::exception& e) {
      error_ = e.what();
    }
    return true;
  }
  void await_suspend(std::coroutine_handle<> h) {
    QObject* app = QCoreApplication::instance();
    std::string* error = &error_;
    std::thread([path = path_, text = text_, keep = keep_, app, error, h] {
      std::string failed;
      try {
        writeText(path, text);
      } catch (const std::exception& e) {
        failed = e.what();
      }
      QMetaObject::invokeMethod(
          app,
          [error, h, failed = std::move(failed)] {
            *error = failed;
            h.resume();
          },
          Qt::QueuedConnection);
    }).detach();
  }
  void await_resume() const {
    if (!error_.empty()) throw std::runtime_error(error_);
  }

 private:
  QString path_;
  std::string_view text_;
  std::shared_ptr<const void> keep_;
  std::string error_;
};

// The version as the answer's result text, exactly as it came (a JSON
// string keeps its double quotes): the back office compares the text it
// gets back with the one it sent.
std::optional<std::string> versionText(const ApiResult& r) {
  return r.result;
}

}  // namespace

QCoro::Task<std::vector<Products>> cacheDownloadedProducts(ApiResult answer, QString path) {
  // The cache is written from the answer's bytes on a thread of its own (the
  // screen goes on meanwhile); then the answer goes, and the list is read
  // from the file as a cached one is, run by run: the answer's bytes and all
  // the records are never alive at once, and the records are made once.
  {
    auto kept = std::make_shared<const ApiResult>(std::move(answer));
    answer = ApiResult();
    const std::string_view bytes = kept->result.raw();
    co_await BackgroundWrite(path, bytes, kept);
  }
  // The answer's buffers are freed; their pages go back to the system.
  platform::releaseFreedMemory();
  try {
    co_return readCachedProducts(path);
  } catch (...) {
    // A list that cannot be read leaves no cache behind.
    QFile::remove(path);
    throw;
  }
}

void setErrorReporter(ErrorReporter r) {
  reporter() = std::move(r);
}

void reportError(const std::string& message, QObject* context, MessageIcon icon) {
  if (reporter())
    reporter()(message, context, icon);
  else
    qWarning().noquote() << QString::fromStdString(message);
}

QString productsCachePath(std::int64_t companyId, std::int64_t branchId) {
  return cachePath("products_", companyId, branchId);
}
QString categoryCachePath(std::int64_t companyId, std::int64_t branchId) {
  return cachePath("category_", companyId, branchId);
}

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
  ApiResult versionAnswer =
      co_await RestApi().get("/api/product/version?version=" + query.toStdString(), context);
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
      QCoro::Task<std::vector<Products>> stored =
          cacheDownloadedProducts(std::move(productAnswer), productsPath);
      productAnswer = ApiResult();
      std::vector<Products> fresh = co_await std::move(stored);
      session().setProducts(std::move(fresh));
      platform::releaseFreedMemory();
      if (categoriesWritten &&
          !SettingsStore::instance().setString("product_version", serverVersion.value_or("")))
        throw std::runtime_error("the settings cannot be written");
    }
  } catch (const std::exception& e) {
    reportError(e.what(), context);
  }
}

}  // namespace Utulity
