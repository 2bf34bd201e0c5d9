#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QJsonDocument>
#include <QJsonObject>

#include "localization/AppLocalizations.h"

namespace {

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
  ASSERT_TRUE(l.load("tr_TR"));
  EXPECT_EQ(l.text("tamam"), "Tamam");
  ASSERT_TRUE(l.load("EN"));
  EXPECT_EQ(l.text("tamam"), "OK");
  EXPECT_EQ(l.text("sadece_tr"), "sadece_tr not found");

  QString err;
  EXPECT_FALSE(l.load("de", &err));  // not an object
  EXPECT_FALSE(err.isEmpty());
  EXPECT_FALSE(l.load("ru"));        // missing file
  EXPECT_EQ(l.text("tamam"), "OK");  // previous table still in use
}

TEST(AppLocalizations, SupportedLocales) {
  struct {
    const char* locale;
    bool supported;
  } cases[] = {{"fr_FR", false}, {"de_AT", true}, {"tr", true}, {"EN_us", true}, {"ru-RU", true}, {"", false}};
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
    if (keys.isEmpty()) keys = k;
    EXPECT_EQ(k, keys) << code << " differs from tr";
  }
}

}  // namespace
