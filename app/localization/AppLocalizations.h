// The table of screen texts by key, loaded from "assets/language/<code>.json".
#pragma once

#include <QHash>
#include <QString>

class AppLocalizations {
 public:
  static AppLocalizations& instance();

  // The text for a key; a missing key gives the key followed by " not found".
  QString text(const QString& key) const;
  static QString of(const QString& key) { return instance().text(key); }

  // Loads the language of a locale ("tr", "EN", "de_AT", "ru-RU"): replaces the
  // whole table in one step. A missing or malformed file leaves the table as it
  // was and returns false with the reason in *error.
  bool load(const QString& locale, QString* error = nullptr);

  // Where the app's assets lie (default: data/assets next to the program).
  static void setAssetRoot(const QString& dir);
  static QString assetRoot();
  // Language code of a locale name, lower case, outdated codes replaced.
  static QString languageCode(const QString& locale);

  // Empties the table (tests).
  void clear() { table_.clear(); }

 private:
  QHash<QString, QString> table_;
};

// Which locales the app has texts for: "tr", "en", "ru", "de".
struct AppLocalizationsDelegate {
  static bool isSupported(const QString& locale);
  static bool load(const QString& locale) { return AppLocalizations::instance().load(locale); }
  static bool shouldReload() { return true; }
};
