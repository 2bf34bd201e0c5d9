/*
 * Checks how language tables are loaded from language/<code>.json under an asset root, how texts
 * are looked up and upper-cased, and that the bundled files agree on their keys. Most tests write
 * small JSON files into a temporary folder, point the asset root at it, load a locale and read the
 * texts back. The table and the asset root are shared by the whole process and outlive a test, so
 * a test that expects nothing to be loaded calls clear() first.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <vector>

#include "localization/AppLocalizations.h"

namespace {

// The file is closed when f goes out of scope, so its text is on disk before a load reads it. A
// failed ASSERT leaves only this helper, not the calling test.
void write(const QString& path, const QByteArray& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}

TEST(AppLocalizations, LoadsReplacesAndKeepsTableOnFailure) {
  QTemporaryDir dir;
  QDir().mkpath(dir.path() + "/language");
  write(dir.path() + "/language/tr.json", R"({"tamam":"Tamam","sadece_tr":"x"})");
  write(dir.path() + "/language/en.json", R"({"tamam":"OK"})");
  write(dir.path() + "/language/de.json", R"([1,2])");
  AppLocalizations::setAssetRoot(dir.path());
  auto& l = AppLocalizations::instance();
  l.clear();

  EXPECT_EQ(l.text("tamam"), "tamam not found");
  // The locale is cut to its language and lower-cased to find the file: "tr_TR" reads tr.json and
  // "EN" reads en.json.
  ASSERT_TRUE(l.load("tr_TR"));
  EXPECT_EQ(l.text("tamam"), "Tamam");
  ASSERT_TRUE(l.load("EN"));
  EXPECT_EQ(l.text("tamam"), "OK");
  // A load replaces the table instead of merging into it, so a key that only the Turkish file has
  // is gone after English is loaded.
  EXPECT_EQ(l.text("sadece_tr"), "sadece_tr not found");

  QString err;
  EXPECT_FALSE(l.load("de", &err));  // not an object
  EXPECT_FALSE(err.isEmpty());
  EXPECT_FALSE(l.load("ru"));        // missing file
  EXPECT_EQ(l.text("tamam"), "OK");  // previous table still in use
}

// Screens redraw after a load: listeners hear every load that replaced the
// table, none that failed, and none after they left.
TEST(AppLocalizations, LoadsTellTheListenersAndTheLanguage) {
  QTemporaryDir dir;
  QDir().mkpath(dir.path() + "/language");
  write(dir.path() + "/language/tr.json", R"({"giris":"Giriş"})");
  write(dir.path() + "/language/en.json", R"({"giris":"Login"})");
  AppLocalizations::setAssetRoot(dir.path());
  auto& l = AppLocalizations::instance();
  l.clear();
  EXPECT_EQ(l.currentLanguage(), "");
  std::vector<QString> heard;
  // The listener reads a text while it is being told, so the recorded words also prove that the
  // new table is in place before listeners are called.
  const int id = l.addListener([&] { heard.push_back(l.text("giris")); });
  ASSERT_TRUE(l.load("tr_TR"));
  EXPECT_EQ(l.currentLanguage(), "tr");
  EXPECT_FALSE(l.load("ru"));  // missing: nobody is told
  ASSERT_TRUE(l.load("en"));
  EXPECT_EQ(l.currentLanguage(), "en");
  l.removeListener(id);
  ASSERT_TRUE(l.load("tr"));
  EXPECT_EQ(heard, (std::vector<QString>{"Giriş", "Login"}));
}

TEST(DisplayUpper, TurkishKeepsTheDotOfI) {
  struct {
    const char* text;
    const char* language;
    const char* upper;
  } cases[] = {
      {"giriş", "tr", "GİRİŞ"},       {"ızgara menü", "tr", "IZGARA MENÜ"},
      {"İstanbul", "tr", "İSTANBUL"}, {"giriş", "az", "GİRİŞ"},
      {"giriş", "en", "GIRIŞ"},                                // other languages: the plain mapping
      {"login", "de", "LOGIN"},       {"giriş", "", "GIRIŞ"},  // nothing loaded yet
  };
  for (const auto& c : cases)
    EXPECT_EQ(displayUpper(QString::fromUtf8(c.text), QString::fromLatin1(c.language)),
              QString::fromUtf8(c.upper))
        << c.text << " / " << c.language;
  // Without a language given: the loaded one.
  QTemporaryDir dir;
  QDir().mkpath(dir.path() + "/language");
  write(dir.path() + "/language/tr.json", R"({})");
  AppLocalizations::setAssetRoot(dir.path());
  ASSERT_TRUE(AppLocalizations::instance().load("tr"));
  EXPECT_EQ(displayUpper(QStringLiteral("giriş")), QStringLiteral("GİRİŞ"));
  AppLocalizations::instance().clear();
  // clear() forgets the language together with the table, so the same word falls back to the plain
  // mapping with a dotless I.
  EXPECT_EQ(displayUpper(QStringLiteral("giriş")), QStringLiteral("GIRIŞ"));
}

TEST(AppLocalizations, SupportedLocales) {
  struct {
    const char* locale;
    bool supported;
  } cases[] = {{"fr_FR", false}, {"de_AT", true}, {"tr", true},
               {"EN_us", true},  {"ru-RU", true}, {"", false}};
  for (auto c : cases) EXPECT_EQ(AppLocalizationsDelegate::isSupported(c.locale), c.supported) << c.locale;
}

TEST(AppLocalizations, BundledLanguageFilesHaveTheSameKeys) {
  AppLocalizations::setAssetRoot(QString(KESTRUN_SOURCE_DIR) + "/app/assets");
  QStringList keys;
  for (const char* code : {"tr", "en", "de", "ru"}) {
    QFile f(AppLocalizations::assetRoot() + "/language/" + code + ".json");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << code;
    auto doc = QJsonDocument::fromJson(f.readAll());
    ASSERT_TRUE(doc.isObject()) << code;
    QStringList k = doc.object().keys();
    k.sort();
    // The first file read, tr, sets the keys that the later ones must match.
    if (keys.isEmpty()) keys = k;
    EXPECT_EQ(k, keys) << code << " differs from tr";
  }
}

}  // namespace
