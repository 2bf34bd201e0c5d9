#include "localization/AppLocalizations.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

namespace {
QString g_assetRoot;
}

AppLocalizations& AppLocalizations::instance() {
  static AppLocalizations inst;
  return inst;
}

QString AppLocalizations::text(const QString& key) const {
  auto it = table_.constFind(key);
  if (it == table_.constEnd()) return key + " not found";
  return *it;
}

void AppLocalizations::setAssetRoot(const QString& dir) {
  g_assetRoot = dir;
}

QString AppLocalizations::assetRoot() {
  if (!g_assetRoot.isEmpty()) return g_assetRoot;
  return QCoreApplication::applicationDirPath() + "/data/assets";
}

QString AppLocalizations::languageCode(const QString& locale) {
  QString code = locale.section(QRegularExpression("[_-]"), 0, 0).toLower();
  // Outdated ISO 639 codes and their current forms.
  static const QHash<QString, QString> replaced{{"iw", "he"}, {"in", "id"}, {"ji", "yi"},
                                                {"jw", "jv"}, {"mo", "ro"}, {"tl", "fil"}};
  return replaced.value(code, code);
}

namespace {

// The table of a language file; false (and the reason) when it cannot be read.
bool readTable(const QString& path, QHash<QString, QString>& table, QString* error) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = "cannot open " + path + ": " + f.errorString();
    return false;
  }
  QJsonParseError pe;
  const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
  if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
    if (error) *error = path + " is not a JSON object" + (pe.error ? ": " + pe.errorString() : QString());
    return false;
  }
  QHash<QString, QString> next;
  const QJsonObject obj = doc.object();
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    if (!it.value().isString()) {
      if (error) *error = path + ": the text of \"" + it.key() + "\" is not a text";
      return false;
    }
    next.insert(it.key(), it.value().toString());
  }
  table = std::move(next);
  return true;
}

QString languagePath(const QString& code) {
  return AppLocalizations::assetRoot() + "/language/" + code + ".json";
}

}  // namespace

QString AppLocalizations::textIn(const QString& code, const QString& key) {
  static QMutex mutex;
  static QHash<QString, QHash<QString, QString>> tables;  // by file path
  const QString path = languagePath(languageCode(code));
  QMutexLocker lock(&mutex);
  auto it = tables.find(path);
  if (it == tables.end()) {
    QHash<QString, QString> table;
    readTable(path, table, nullptr);  // an unreadable file counts as empty
    it = tables.insert(path, std::move(table));
  }
  const auto found = it->constFind(key);
  return found == it->constEnd() ? key + " not found" : *found;
}

bool AppLocalizations::load(const QString& locale, QString* error) {
  QHash<QString, QString> next;
  if (!readTable(languagePath(languageCode(locale)), next, error)) return false;
  table_ = std::move(next);
  language_ = languageCode(locale);
  // A listener may add or remove listeners: call a copy.
  const auto listeners = listeners_;
  for (const auto& l : listeners)
    if (l) l();
  return true;
}

int AppLocalizations::addListener(std::function<void()> listener) {
  const int id = nextListener_++;
  listeners_.insert(id, std::move(listener));
  return id;
}

void AppLocalizations::removeListener(int id) {
  listeners_.remove(id);
}

QString displayUpper(const QString& text) {
  return displayUpper(text, AppLocalizations::instance().currentLanguage());
}

QString displayUpper(const QString& text, const QString& languageCode) {
  // Turkish and Azerbaijani keep the dot: i → İ, ı → I.
  if (languageCode == QLatin1String("tr") || languageCode == QLatin1String("az")) {
    QString dotted = text;
    dotted.replace(QChar(u'i'), QChar(u'\u0130'));
    return dotted.toUpper();
  }
  return text.toUpper();
}

bool AppLocalizationsDelegate::isSupported(const QString& locale) {
  static const QStringList codes{"tr", "en", "ru", "de"};
  return codes.contains(AppLocalizations::languageCode(locale));
}
