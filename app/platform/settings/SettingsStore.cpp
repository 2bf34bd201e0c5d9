/*
 * Keeps the settings file as one JSON object in doc_. Building a store loads and checks the file;
 * after that the getters read only doc_, and each change edits a copy that commit() writes to disk
 * before it takes doc_'s place. Protected values stay sealed in doc_ and are opened anew on each
 * getString(). The static functions manage one shared store, built at first use from the folder
 * and file reader in force at that moment.
 */
#include "platform/settings/SettingsStore.h"

#include <QByteArray>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform/settings/DataProtection.h"

namespace {

// A static inside a function is built at its first call, so it is ready even for code that runs
// during static initialisation.
QString& folderOverride() {
  static QString f;
  return f;
}

std::unique_ptr<SettingsStore>& processStore() {
  static std::unique_ptr<SettingsStore> s;
  return s;
}

// "companyid" becomes "kestrun.companyid", the form in which doc_ holds it.
std::string prefixed(std::string_view key) {
  return std::string(SettingsStore::kPrefix) + std::string(key);
}

// Looks only at the shape; whether the value opens is for open() to find out.
bool isSealedValue(const rec::Json& v) {
  return v.is_object() && v.contains("protected");
}

SettingsStore::FileReader& fileReader() {
  static SettingsStore::FileReader r;
  return r;
}

// An installed reader takes the place of the plain read entirely, error text included.
std::optional<QByteArray> readFile(const QString& path, QString& error) {
  if (fileReader()) return fileReader()(path, error);
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    error = f.errorString();
    return std::nullopt;
  }
  QByteArray bytes = f.readAll();
  // readAll() returns the bytes it got even when the read broke off. Without this test a cut-short
  // file would fail to parse and be reported as Damaged instead of Unreadable.
  if (f.error() != QFileDevice::NoError) {
    error = f.errorString();
    return std::nullopt;
  }
  return bytes;
}

constexpr auto kFileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

}  // namespace

// The first that is not empty wins: the setFolder() override, then the environment variable, then
// the per-user data folder.
QString SettingsStore::folder() {
  if (!folderOverride().isEmpty()) return folderOverride();
  QByteArray env = qgetenv("KESTRUN_SETTINGS_DIR");
  if (!env.isEmpty()) return QString::fromLocal8Bit(env);
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Kestrun/KestrunPOS";
}

QString SettingsStore::filePath() {
  return folder() + "/" + QString::fromLatin1(kFileName.data(), kFileName.size());
}

// A store that is already loaded keeps its values; the new reader counts from the next load.
void SettingsStore::setFileReader(FileReader reader) {
  fileReader() = std::move(reader);
}

void SettingsStore::setFolder(const QString& folder) {
  folderOverride() = folder;
  reset();
}

// When the constructor throws, s stays empty, which is why a later call tries again.
SettingsStore& SettingsStore::instance() {
  auto& s = processStore();
  if (!s) s = std::make_unique<SettingsStore>(folder());
  return *s;
}

// Only SettingsError is turned into nullptr; other exceptions pass through to the caller.
SettingsStore* SettingsStore::tryInstance() {
  try {
    return &instance();
  } catch (const SettingsError& e) {
    qWarning().noquote() << "settings store cannot be opened:" << e.what();
    return nullptr;
  }
}

// Destroys the shared store, so references and pointers taken from instance() or tryInstance()
// must not be used afterwards.
void SettingsStore::reset() {
  processStore().reset();
}

// load() runs last because it needs protector_ to test the sealed values. If it throws, no store
// comes into being.
SettingsStore::SettingsStore(const QString& folder)
    : folder_(folder),
      path_(folder + "/" + QString::fromLatin1(kFileName.data(), kFileName.size())),
      doc_(rec::Json::object()),
      protector_(makeUserDataProtector(folder.toStdString())) {
  load();
}

// Defined here because deleting protector_ needs the full DataProtector type, which the header
// only declares.
SettingsStore::~SettingsStore() = default;

bool SettingsStore::isProtectedKey(std::string_view key) {
  return key == "password" || key == "user_credentials" || key == "registered_user" ||
         key == "remote_help_password";
}

void SettingsStore::removeStaleTemporaries() {
  // A write that a crash cut short leaves its temporary file
  // ("shared_preferences.json.XXXXXX"); one not touched for a minute is no
  // write in progress.
  const QString name = QFileInfo(path_).fileName();
  // The age is judged by the file's last change, in UTC on both sides so that a shift of local
  // time does not matter.
  const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-60);
  const QFileInfoList left =
      QDir(folder_).entryInfoList({name + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
  for (const QFileInfo& f : left)
    if (f.lastModified().toUTC() < before && !QFile::remove(f.absoluteFilePath()))
      qWarning().noquote() << "settings: cannot remove the stale" << f.absoluteFilePath();
}

void SettingsStore::load() {
  removeStaleTemporaries();
  // doc_ stays the empty object from the constructor, and no file is made until the first change
  // is written.
  if (!QFile::exists(path_)) return;  // a new store
  QString error;
  const std::optional<QByteArray> bytes = readFile(path_, error);
  if (!bytes)
    throw SettingsError(SettingsError::Reason::Unreadable,
                        "cannot read " + path_.toStdString() + ": " + error.toStdString());
  // The last argument turns exceptions off, so bad text gives a discarded value, tested next. An
  // empty file ends there too and counts as Damaged.
  rec::Json doc = rec::Json::parse(bytes->constData(), bytes->constData() + bytes->size(), nullptr, false);
  if (doc.is_discarded())
    throw SettingsError(SettingsError::Reason::Damaged, path_.toStdString() + " is not JSON");
  if (!doc.is_object())
    throw SettingsError(SettingsError::Reason::Damaged, path_.toStdString() + " does not hold a JSON object");
  // Sealed values that no longer open are dropped: they can never be read
  // again, and keeping them would make the key look present.
  for (auto it = doc.begin(); it != doc.end();) {
    // Only keys with our prefix are tested; a foreign key stays even if its value has the sealed
    // shape. The drop happens in memory, and the file itself loses the entry with the next
    // successful write.
    if (it.key().rfind(kPrefix, 0) == 0 && isSealedValue(it.value()) && !open(it.value())) {
      qWarning().noquote() << "settings: the protected value of" << QString::fromStdString(it.key())
                           << "cannot be opened and is dropped:"
                           << QString::fromStdString(protector_->lastError());
      // erase() returns the next element, so the iterator is advanced only in the other branch.
      it = doc.erase(it);
    } else {
      ++it;
    }
  }
  // Reached only when all checks passed, so doc_ never holds a partly checked document.
  doc_ = std::move(doc);
}

// Takes the whole sealed object and undoes setString()'s steps in reverse: base64 first, then the
// protector. The "scheme" entry is not consulted.
std::optional<std::string> SettingsStore::open(const rec::Json& sealed) const {
  const auto& p = sealed.find("protected");
  if (p == sealed.end() || !p->is_string()) return std::nullopt;
  const std::string& b64 = p->get_ref<const std::string&>();
  // fromRawData() does not copy, so b64 must live until the decoding is done. The abort option
  // makes a stray character fail the decoding instead of being skipped.
  auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromRawData(b64.data(), qsizetype(b64.size())),
                                                QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  return protector_->unprotect(
      std::string_view(decoded.decoded.constData(), std::size_t(decoded.decoded.size())));
}

std::optional<std::string> SettingsStore::getString(std::string_view key) const {
  auto it = doc_.find(prefixed(key));
  if (it == doc_.end()) return std::nullopt;
  if (it->is_string()) {
    // A protected key never takes a value in the clear, even from a file
    // written by hand.
    if (isProtectedKey(key)) return std::nullopt;
    return it->get<std::string>();
  }
  // The shape decides here, not the key, so a sealed object under an unprotected key is opened as
  // well.
  if (isSealedValue(*it)) return open(*it);
  return std::nullopt;
}

std::optional<bool> SettingsStore::getBool(std::string_view key) const {
  auto it = doc_.find(prefixed(key));
  if (it == doc_.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

bool SettingsStore::containsKey(std::string_view key) const {
  auto it = doc_.find(prefixed(key));
  if (it == doc_.end()) return false;
  // Agrees with getString(): a protected key with a clear text value counts as missing.
  return !(isProtectedKey(key) && it->is_string());
}

std::vector<std::string> SettingsStore::getKeys() const {
  std::vector<std::string> keys;
  for (auto it = doc_.begin(); it != doc_.end(); ++it)
    if (it.key().rfind(kPrefix, 0) == 0) keys.push_back(it.key().substr(kPrefix.size()));
  return keys;
}

bool SettingsStore::setString(std::string_view key, std::string_view value) {
  // The change is made on a copy, so doc_ is untouched if sealing or writing fails.
  rec::Json next = doc_;
  if (isProtectedKey(key)) {
    auto sealed = protector_->protect(value);
    if (!sealed) {
      qWarning().noquote() << "settings: cannot protect the value of"
                           << QString::fromUtf8(key.data(), qsizetype(key.size()))
                           << "- nothing stored:" << QString::fromStdString(protector_->lastError());
      return false;
    }
    // The sealed bytes are arbitrary binary, which a JSON string cannot carry, hence base64.
    QByteArray b64 = QByteArray(sealed->data(), qsizetype(sealed->size())).toBase64();
    next[prefixed(key)] = rec::Json{{"protected", b64.toStdString()}, {"scheme", protector_->scheme()}};
  } else {
    next[prefixed(key)] = std::string(value);
  }
  return commit(std::move(next));
}

bool SettingsStore::setBool(std::string_view key, bool value) {
  rec::Json next = doc_;
  next[prefixed(key)] = value;
  return commit(std::move(next));
}

bool SettingsStore::remove(std::string_view key) {
  // A missing key is already the wanted result, so the file is not rewritten. The test looks at
  // doc_ directly, so a clear text value under a protected key can still be removed.
  if (!doc_.contains(prefixed(key))) return true;
  rec::Json next = doc_;
  next.erase(prefixed(key));
  return commit(std::move(next));
}

bool SettingsStore::clear() {
  rec::Json next = rec::Json::object();
  // Copies what must stay: "other.x" is carried over, "kestrun.companyid" is not.
  for (auto it = doc_.begin(); it != doc_.end(); ++it)
    if (it.key().rfind(kPrefix, 0) != 0) next[it.key()] = it.value();
  return commit(std::move(next));
}

// The order matters: doc_ changes only after the write succeeded, so memory does not run ahead of
// the file.
bool SettingsStore::commit(rec::Json next) {
  if (!write(next)) return false;
  doc_ = std::move(next);
  return true;
}

bool SettingsStore::write(const rec::Json& doc) {
  // mkpath() also answers true when the folder is already there.
  if (!QDir().mkpath(folder_)) {
    qWarning().noquote() << "settings: cannot create the folder" << folder_;
    return false;
  }
  QSaveFile f(path_);
  if (!f.open(QIODevice::WriteOnly)) {
    qWarning().noquote() << "settings: cannot write" << path_ << ":" << f.errorString();
    return false;
  }
  // The temporary file takes the final mode before any byte is written.
  f.setPermissions(kFileMode);
  std::string text = doc.dump();
  // Until commit() succeeds the bytes lie in a temporary file and the old settings file is
  // untouched. A short write counts as a failure, so commit() is then not even tried.
  if (f.write(text.data(), qint64(text.size())) != qint64(text.size()) || !f.commit()) {
    qWarning().noquote() << "settings: cannot write" << path_ << ":" << f.errorString();
    f.cancelWriting();
    return false;
  }
  // Some systems carry an older file's mode over to its replacement.
  QFile::setPermissions(path_, kFileMode);
  return true;
}
