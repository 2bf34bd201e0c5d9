// The parts of the app's start-up that need no screen: the locale rule of the
// root, the rows the root puts into the user form's lists, the repair of an
// damaged settings store, the one-instance lock and the report of a UI error to the back office.
// The screen layer (main.cpp, MyApp.cpp) runs them in their order.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace startup {

// A locale as language and country code ("tr", "TR").
struct LocaleId {
  std::string languageCode;
  std::string countryCode;

  // "tr_TR", "en-US", "de" ...
  static LocaleId parse(const std::string& name);
  std::string name() const;  // "tr_TR"
  bool operator==(const LocaleId&) const = default;
};

// The root's locales, in order: tr_TR, en_US, de_DE, ru_RU.
const std::vector<LocaleId>& supportedLocales();

// The locale the root takes for the one asked for:
//  - nothing asked or no list: the list's first entry (tr_TR without a list);
//  - else the first supported locale with the same language code or the same
//    country code (outdated codes replaced by their current ones first);
//  - none: the list's first entry.
LocaleId resolveLocale(const std::optional<LocaleId>& asked,
                       const std::optional<std::vector<LocaleId>>& supported);

// What every build of the root does to the user form's lists: `languages`
// becomes exactly {1, "Türkçe"}, {2, "English"}; `roles` and `printers` get
// their "Seçiniz" row appended.
void fillRootLists();

// Opens the settings store. When its file was read and does not hold a JSON
// object, the file is moved aside to "<file>.bad", a new store is opened and
// "reset_marker" set to true. A file that cannot be read (an I/O error, no
// access) is left alone: every setting stays for the next start. False (with
// a console line) when the store stays unusable; the app goes on.
bool resetSettingsIfCorrupted();

// One running program per settings folder: takes the lock file
// "KestrunPOS.lock" in `folder` (the settings store's folder when empty) for
// the rest of the process. False only when another running program holds
// it; true when this process holds it (also on a second call) and when no
// lock can be made in the folder (a console line says so).
bool takeInstanceLock(const QString& folder = {});
// Gives the lock up (tests).
void releaseInstanceLock();

// Reports a UI error: console lines, then a SystemErrorLogs post to
// "/api/errorlog/add" ("parameter" the error, "description" the stack) that
// is not waited for and whose answer is not looked at.
void reportError(const std::string& error, const std::string& stackTrace);

// Where the console lines of start-up go (standard error by default); tests
// read them. An empty function restores the default.
void setConsole(std::function<void(const std::string&)> sink);
void console(const std::string& line);

}  // namespace startup
