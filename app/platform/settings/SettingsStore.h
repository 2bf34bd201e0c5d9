// The per-user settings store: one JSON file "shared_preferences.json" with
// typed values (text, boolean), every key kept under the prefix "kestrun.".
//
// Where: $KESTRUN_SETTINGS_DIR when set, otherwise the per-user data folder
// QStandardPaths::GenericDataLocation + "/Kestrun/KestrunPOS"
// (%LOCALAPPDATA%\Kestrun\KestrunPOS on Windows, ~/.local/share/Kestrun/KestrunPOS
// on Linux). The folder does not depend on the process's name, so the app, the
// tools and the tests agree on it; tests move it with setFolder().
//
// File form: {"kestrun.companyid": "42", "kestrun.auto_login": true,
//             "kestrun.password": {"protected": "<base64>", "scheme": "secretbox"}, ...}
// The values of "password", "user_credentials", "registered_user" and
// "remote_help_password" are
// sealed with the user's data protection (DataProtection.h) and never reach
// the file, a log line or the console in the clear. A value that does not
// open (another user's key, a changed file) counts as missing.
//
// Every change rewrites the whole file atomically (QSaveFile), mode 0600; a
// failed write leaves both the file and the loaded values as they were and
// answers false. Opening a file that exists but cannot be read or is not a
// JSON object fails with SettingsError, which tells the two apart: the app's
// start-up repairs only a file that was read and is not a JSON object (and
// keeps it beside the new one); a file that cannot be read is left alone.
//
// UI thread only, like the rest of the app.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Record.h"

class DataProtector;

class SettingsError final : public std::runtime_error {
 public:
  enum class Reason {
    Unreadable,  // the file exists but could not be read (I/O error, no access, not a file)
    Damaged,     // the file was read and does not hold a JSON object
  };
  SettingsError(Reason reason, const std::string& what) : std::runtime_error(what), reason_(reason) {}
  Reason reason() const { return reason_; }

 private:
  Reason reason_;
};

class SettingsStore {
 public:
  static constexpr std::string_view kPrefix = "kestrun.";
  static constexpr std::string_view kFileName = "shared_preferences.json";

  // Reads a whole file: its bytes, or nullopt with `error` set when it cannot
  // be read. Replaceable so that tests can make a read fail.
  using FileReader = std::function<std::optional<QByteArray>(const QString& path, QString& error)>;
  // Installs the reader of every store's file; an empty function restores
  // the plain file read.
  static void setFileReader(FileReader reader);

  // The folder and file of the process-wide store.
  static QString folder();
  static QString filePath();
  // Moves the process-wide store to another folder (tests); an empty text
  // restores the default. Forgets the loaded store.
  static void setFolder(const QString& folder);

  // The process-wide store, read from its file at first use. Throws
  // SettingsError when the file exists and cannot be read or decoded; the
  // next call tries again.
  static SettingsStore& instance();
  // The process-wide store, or nullptr (with a console line) when it cannot
  // be opened. For callers that treat an unusable store as an empty one.
  static SettingsStore* tryInstance();
  // Forgets the loaded store; the next instance() reads the file again.
  static void reset();

  // A store over the file in `folder` (tests, tools). Throws SettingsError
  // like instance().
  explicit SettingsStore(const QString& folder);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Whether a key's value is sealed in the file.
  static bool isProtectedKey(std::string_view key);

  // Keys are given without the prefix. A value of another type than asked
  // for answers nullopt.
  std::optional<std::string> getString(std::string_view key) const;
  std::optional<bool> getBool(std::string_view key) const;
  bool containsKey(std::string_view key) const;
  // The keys of the store (without the prefix), in file order.
  std::vector<std::string> getKeys() const;

  // Each change is written at once; false when it could not be (the store
  // then keeps its earlier value).
  bool setString(std::string_view key, std::string_view value);
  bool setBool(std::string_view key, bool value);
  bool remove(std::string_view key);
  // Removes every key of ours; keys without our prefix stay.
  bool clear();

  const QString& path() const { return path_; }

 private:
  void load();
  void removeStaleTemporaries();
  bool write(const rec::Json& doc);
  bool commit(rec::Json next);
  std::optional<std::string> open(const rec::Json& sealed) const;

  QString folder_;
  QString path_;
  rec::Json doc_;  // the file's object as it stands, foreign keys included
  std::unique_ptr<DataProtector> protector_;
};
