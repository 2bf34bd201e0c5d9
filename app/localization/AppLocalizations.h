// The table of screen texts by key, loaded from "assets/language/<code>.json".
#pragma once

#include <QHash>
#include <QString>
#include <functional>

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

  // The text of a key in the file of another language ("en"), read on first
  // use and kept; a missing file or key gives the key followed by " not found".
  static QString textIn(const QString& languageCode, const QString& key);

  // Where the app's assets lie (default: data/assets next to the program).
  static void setAssetRoot(const QString& dir);
  static QString assetRoot();
  // Language code of a locale name, lower case, outdated codes replaced.
  static QString languageCode(const QString& locale);

  // The language code of the last load ("" before any load).
  const QString& currentLanguage() const { return language_; }

  // Told after every load that replaced the table, so that open screens can
  // show the new texts. Returns an id for removeListener.
  int addListener(std::function<void()> listener);
  void removeListener(int id);

  // Empties the table (tests).
  void clear() {
    table_.clear();
    language_.clear();
  }

 private:
  QHash<QString, QString> table_;
  QString language_;
  int nextListener_ = 1;
  QHash<int, std::function<void()>> listeners_;
};

// Upper case of a text as the current language writes it: in Turkish the
// dotted i becomes İ and the dotless ı becomes I ("giriş" → "GİRİŞ"); other
// languages use the plain Unicode mapping.
QString displayUpper(const QString& text);
QString displayUpper(const QString& text, const QString& languageCode);

// Which locales the app has texts for: "tr", "en", "ru", "de".
struct AppLocalizationsDelegate {
  static bool isSupported(const QString& locale);
  static bool load(const QString& locale) { return AppLocalizations::instance().load(locale); }
  static bool shouldReload() { return true; }
};
