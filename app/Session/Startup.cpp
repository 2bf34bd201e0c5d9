#include "Session/Startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <cstdio>
#include <map>
#include <memory>

#include "Data/RestApi.h"
#include "Models/SystemErrorLogs.h"
#include "Session/Session.h"
#include "platform/settings/SettingsStore.h"

namespace startup {

namespace {

std::function<void(const std::string&)>& consoleSink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Outdated ISO 639 language codes and ISO 3166 region codes with their
// current forms.
std::string currentLanguage(const std::string& code) {
  static const std::map<std::string, std::string> replaced{{"in", "id"}, {"iw", "he"}, {"ji", "yi"},
                                                           {"jw", "jv"}, {"mo", "ro"}, {"tl", "fil"}};
  const std::string c = lower(code);
  auto it = replaced.find(c);
  return it == replaced.end() ? c : it->second;
}

std::string currentCountry(const std::string& code) {
  static const std::map<std::string, std::string> replaced{{"BU", "MM"}, {"DD", "DE"}, {"FX", "FR"},
                                                           {"TP", "TL"}, {"YD", "YE"}, {"ZR", "CD"}};
  const std::string c = upper(code);
  auto it = replaced.find(c);
  return it == replaced.end() ? c : it->second;
}

}  // namespace

void setConsole(std::function<void(const std::string&)> sink) {
  consoleSink() = std::move(sink);
}

void console(const std::string& line) {
  if (consoleSink()) {
    consoleSink()(line);
    return;
  }
  // Straight to standard error: a Qt message here could come back to the
  // error hook.
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

LocaleId LocaleId::parse(const std::string& name) {
  LocaleId id;
  const std::size_t cut = name.find_first_of("_-");
  id.languageCode = name.substr(0, cut);
  if (cut != std::string::npos) {
    std::string rest = name.substr(cut + 1);
    id.countryCode = rest.substr(0, rest.find_first_of("_-.@"));
  }
  return id;
}

std::string LocaleId::name() const {
  return countryCode.empty() ? languageCode : languageCode + "_" + countryCode;
}

const std::vector<LocaleId>& supportedLocales() {
  static const std::vector<LocaleId> list{{"tr", "TR"}, {"en", "US"}, {"de", "DE"}, {"ru", "RU"}};
  return list;
}

LocaleId resolveLocale(const std::optional<LocaleId>& asked,
                       const std::optional<std::vector<LocaleId>>& supported) {
  if (!asked || !supported) {
    if (supported && !supported->empty()) return supported->front();
    return LocaleId{"tr", "TR"};
  }
  const std::string language = currentLanguage(asked->languageCode);
  const std::string country = currentCountry(asked->countryCode);
  for (const LocaleId& s : *supported) {
    if (currentLanguage(s.languageCode) == language) return s;
    if (!country.empty() && currentCountry(s.countryCode) == country) return s;
  }
  if (!supported->empty()) return supported->front();
  return LocaleId{"tr", "TR"};
}

void fillRootLists() {
  session().setLanguages({SystemType{1, "Türkçe"}, SystemType{2, "English"}});
  session().editRoles()->push_back(Role::placeholder());
  session().editPrinters()->push_back(Printer::placeholder());
}

bool resetSettingsIfCorrupted() {
  try {
    SettingsStore::instance();
    console("Ayarlar yüklendi");
    return true;
  } catch (const SettingsError& e) {
    console(std::string("Ayar dosyası bozuk olabilir: ") + e.what());
    if (e.reason() != SettingsError::Reason::Damaged) {
      // A file that could not be read may be whole: it is left as it is and
      // the app goes on without settings until it can be read again.
      console("Ayar dosyası okunamadı, dokunulmadı");
      return false;
    }
  } catch (const std::exception& e) {
    console(std::string("Ayar dosyası açılamadı: ") + e.what());
    return false;
  }
  try {
    const QString path = SettingsStore::filePath();
    if (QFile::exists(path)) {
      // The damaged file is kept beside the new one (an older copy gives way).
      const QString bad = path + ".bad";
      console("Bozuk dosya saklanıyor: " + bad.toStdString());
      if (QFileInfo::exists(bad)) QFile::remove(bad);
      if (!QFile::rename(path, bad)) {
        console("Ayar dosyası taşınamadı: " + path.toStdString());
        return false;
      }
    }
    SettingsStore::reset();
    if (!SettingsStore::instance().setBool("reset_marker", true)) {
      console("Yeni ayar dosyası yazılamadı: " + path.toStdString());
      return false;
    }
    console("Yeni ayar dosyası oluşturuldu");
    return true;
  } catch (const std::exception& e) {
    console(std::string("Ayar dosyası onarılamadı: ") + e.what());
    return false;
  }
}

namespace {
std::unique_ptr<QLockFile>& instanceLock() {
  static std::unique_ptr<QLockFile> lock;
  return lock;
}
}  // namespace

bool takeInstanceLock(const QString& folder) {
  if (instanceLock()) return true;
  const QString dir = folder.isEmpty() ? SettingsStore::folder() : folder;
  if (!QDir().mkpath(dir)) {
    console("Ayar klasörü oluşturulamadı: " + dir.toStdString());
    return false;
  }
  auto lock = std::make_unique<QLockFile>(QDir(dir).filePath("KestrunPOS.lock"));
  // Held for the whole run: only a lock whose process is gone is stale.
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) {
    if (lock->error() == QLockFile::LockFailedError) {
      qint64 pid = 0;
      QString host, app;
      lock->getLockInfo(&pid, &host, &app);
      console("Program bu ayar klasörüyle zaten çalışıyor (süreç " + std::to_string(pid) +
              "): " + dir.toStdString());
      return false;
    }
    // A folder where no lock can be made (read-only, full) does not keep the
    // program from running; the settings cannot be written there either.
    console("Kilit dosyası oluşturulamadı: " + lock->fileName().toStdString());
    return true;
  }
  instanceLock() = std::move(lock);
  return true;
}

void releaseInstanceLock() {
  instanceLock().reset();
}

void reportError(const std::string& error, const std::string& stackTrace) {
  console("Caught error: " + error);
  console("Hata gonderiliyor....");
  SystemErrorLogs report;
  report.parameter = error;
  report.description = stackTrace;
  console(error);
  // Not awaited: the task runs to its end by itself and its answer is dropped.
  RestApi().post(report.toJson(), "/api/errorlog/add");
}

}  // namespace startup
