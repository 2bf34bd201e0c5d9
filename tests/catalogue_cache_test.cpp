/*
 * Drives Utulity::getProducts() against a fake office server and checks when the product and
 * category lists come from the server and when from two JSON files on disk. The fixture prepares a
 * user of company 1 and branch 2, empty session lists, a stored password and a reporter that
 * collects error messages. Most tests load once to fill the files, change one condition, then load
 * again and judge by request counts, session lists, file contents and the stored product_version.
 * Where requests are counted after a second load, the request log has to be cleared first, or the
 * first load's downloads would count too.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "FakeServerFixture.h"
#include "Session/CatalogueCache.h"

using kestrun::test::FakeServerTest;

namespace {

// A file that cannot be opened reads as empty text, the same as an empty file, so whether a file
// exists needs its own check.
std::string fileText(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().toStdString();
}

// WriteOnly truncates, so the old content is replaced as a whole. The ASSERT leaves only this
// helper: on failure the calling test still runs on.
void writeFile(const QString& path, const QByteArray& data) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(data);
}

class CatalogueCacheTest : public FakeServerTest {
 public:
  void SetUp() override {
    FakeServerTest::SetUp();
    ASSERT_TRUE(workDir.isValid());
    savedCwd = QDir::currentPath();
    // Working in an empty folder makes a stray write by relative path visible: the first test
    // expects this folder to stay empty.
    QDir::setCurrent(workDir.path());
    login();
    // A fresh user replaces the one there, so the company and branch have to be set after this
    // line.
    session().setUser(AuthenticatedUser{});
    session().editUser()->user.companyID = 1;
    session().editUser()->user.branchID = 2;
    session().editProducts()->clear();
    session().editCategories()->clear();
    Utulity::setErrorReporter(
        [this](const std::string& m, QObject*, Utulity::MessageIcon) { errors.push_back(m); });
    // Needed for the cached road: with no password stored, a load downloads even when both files
    // are good.
    SettingsStore::instance().setString("password", "secret");
    serverVersion = office->seed().productVersion().toStdString();
  }
  void TearDown() override {
    // The reporter holds this fixture's address, so it is removed before the fixture goes away.
    Utulity::setErrorReporter(nullptr);
    // Leaves the temporary folder before workDir deletes it in its destructor.
    QDir::setCurrent(savedCwd);
    session().setUser(AuthenticatedUser{});
    session().editProducts()->clear();
    session().editCategories()->clear();
    SettingsStore::reset();
    FakeServerTest::TearDown();
  }

  std::vector<Products> load() { return kestrun::test::run(Utulity::getProducts()); }
  // A full refresh counts 2, one request per list, and a load from the files counts 0.
  std::size_t downloads() const {
    return office->requestsTo("/api/product/getall").size() +
           office->requestsTo("/api/category/getall").size();
  }
  std::optional<std::string> storedVersion() const {
    return SettingsStore::instance().getString("product_version");
  }
  // Both paths are fixed to company 1 and branch 2 and do not follow a later change of the user's
  // branch.
  QString productsFile() const { return Utulity::productsCachePath(1, 2); }
  QString categoryFile() const { return Utulity::categoryCachePath(1, 2); }
  // The version answer's result text: the seed's version as a JSON string.
  std::string quotedVersion() const { return "\"" + serverVersion + "\""; }

  QTemporaryDir workDir;
  QString savedCwd;
  std::vector<std::string> errors;
  std::string serverVersion;
};

}  // namespace

TEST_F(CatalogueCacheTest, FirstLoadDownloadsWritesBothFilesAndStoresTheVersion) {
  auto list = load();
  // The files lie beside the settings, never in the current directory.
  EXPECT_EQ(productsFile(), QDir(settingsDir.path()).filePath("products_1_2.json"));
  EXPECT_EQ(categoryFile(), QDir(settingsDir.path()).filePath("category_1_2.json"));
  EXPECT_TRUE(QFile::exists(productsFile()));
  EXPECT_TRUE(QFile::exists(categoryFile()));
  EXPECT_TRUE(QDir(workDir.path()).isEmpty());
  EXPECT_EQ(list.size(), office->seed().products.size());
  EXPECT_EQ(session().products().size(), office->seed().products.size());
  EXPECT_EQ(session().categories().size(), office->seed().categories.size());
  // Compared as parsed JSON, so spacing in the file does not matter but every value does.
  EXPECT_EQ(rec::Json::parse(fileText(productsFile())), office->seed().products);
  EXPECT_EQ(rec::Json::parse(fileText(categoryFile())), office->seed().categories);
  EXPECT_EQ(storedVersion(), quotedVersion());
  EXPECT_TRUE(errors.empty());

  // The category request asks for the user's company and branch in one page.
  auto cat = office->requestsTo("/api/category/getall");
  ASSERT_EQ(cat.size(), 1u);
  auto body = cat[0].json();
  EXPECT_EQ(body["companyID"], 1);
  EXPECT_EQ(body["branchID"], 2);
  EXPECT_EQ(body["pageIndex"], 1);
  EXPECT_EQ(body["pageSize"], 9999);
}

TEST_F(CatalogueCacheTest, UnchangedVersionReadsTheFilesWithoutDownloadAndWithoutDuplicates) {
  load();
  const auto firstProducts = session().products().size();
  office->clearRequests();
  // The session lists are left filled on purpose: a load that appended instead of replacing would
  // show up in the sizes below.
  for (int i = 0; i < 2; ++i) load();
  EXPECT_EQ(downloads(), 0u);
  // The files save the downloads but not the version question, which goes out once per load.
  EXPECT_EQ(office->requestsTo("/api/product/version").size(), 2u);
  // The version goes back as the result text it came as, quotes included.
  for (const auto& request : office->requestsTo("/api/product/version"))
    EXPECT_EQ(request.query.queryItemValue("version", QUrl::FullyDecoded).toStdString(), quotedVersion());
  EXPECT_EQ(session().products().size(), firstProducts);
  EXPECT_EQ(session().categories().size(), office->seed().categories.size());
}

TEST_F(CatalogueCacheTest, DownloadsAgainWhenTheCacheCannotBeUsed) {
  struct Case {
    const char* name;
    // Breaks one condition after a good load. The lambdas reach the fixture through a
    // CatalogueCacheTest reference, which works because its members are public; protected ones
    // would be refused here.
    std::function<void(CatalogueCacheTest&)> spoil;
  } cases[] = {
      {"products file missing", [](CatalogueCacheTest& t) { QFile::remove(t.productsFile()); }},
      {"category file missing", [](CatalogueCacheTest& t) { QFile::remove(t.categoryFile()); }},
      {"no password stored", [](CatalogueCacheTest&) { SettingsStore::instance().remove("password"); }},
      {"other version stored",
       [](CatalogueCacheTest&) { SettingsStore::instance().setString("product_version", "old"); }},
      {"corrupt products file", [](CatalogueCacheTest& t) { writeFile(t.productsFile(), "{not json"); }},
      {"corrupt category file",
       [](CatalogueCacheTest& t) { writeFile(t.categoryFile(), "[{\"id\": \"x\""); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The "no password stored" case removes it, so it is put back before the load that builds a
    // good cache for the next case.
    SettingsStore::instance().setString("password", "secret");
    load();
    c.spoil(*this);
    office->clearRequests();
    // Emptied so that the sizes checked below can come only from the load that follows.
    session().editProducts()->clear();
    session().editCategories()->clear();
    load();
    // One request for each list: a fault in just one of the files still fetches both again.
    EXPECT_EQ(office->requestsTo("/api/product/getall").size(), 1u);
    EXPECT_EQ(office->requestsTo("/api/category/getall").size(), 1u);
    EXPECT_EQ(session().products().size(), office->seed().products.size());
    EXPECT_EQ(session().categories().size(), office->seed().categories.size());
    EXPECT_EQ(rec::Json::parse(fileText(productsFile())), office->seed().products);
    EXPECT_EQ(rec::Json::parse(fileText(categoryFile())), office->seed().categories);
  }
}

TEST_F(CatalogueCacheTest, FailedCategoryDownloadKeepsTheStoredVersionSoTheNextLoadRetries) {
  // A known old value tells a version that was kept from one that was never written.
  SettingsStore::instance().setString("product_version", "old");
  office->script("/api/category/getall", FakeReply{500, "boom"});
  load();
  EXPECT_EQ(storedVersion(), std::optional<std::string>("old"));
  EXPECT_EQ(session().products().size(), office->seed().products.size());
  EXPECT_TRUE(session().categories().empty());
  EXPECT_FALSE(QFile::exists(categoryFile()));

  office->clearRequests();
  load();
  EXPECT_EQ(office->requestsTo("/api/category/getall").size(), 1u);
  // Only a load in which both lists arrived moves the version on.
  EXPECT_EQ(storedVersion(), quotedVersion());
}

TEST_F(CatalogueCacheTest, FailedProductDownloadLeavesListFileAndVersionAsTheyWere) {
  load();
  // Makes the good files outdated, so the next load has to ask the server.
  SettingsStore::instance().setString("product_version", "old");
  const std::string before = fileText(productsFile());
  office->script("/api/product/getall", FakeReply{500, "boom"});
  load();
  EXPECT_EQ(session().products().size(), office->seed().products.size());
  EXPECT_EQ(fileText(productsFile()), before);
  EXPECT_EQ(storedVersion(), std::optional<std::string>("old"));
}

TEST_F(CatalogueCacheTest, EachBranchHasItsOwnPairOfFiles) {
  load();
  session().editUser()->user.branchID = 3;
  office->clearRequests();
  load();
  // The stored version is still current here; the missing files of branch 3 are what cause the two
  // downloads.
  EXPECT_EQ(downloads(), 2u);
  const QDir folder(settingsDir.path());
  EXPECT_TRUE(QFile::exists(folder.filePath("products_1_3.json")));
  EXPECT_TRUE(QFile::exists(folder.filePath("category_1_3.json")));
  EXPECT_TRUE(QFile::exists(folder.filePath("products_1_2.json")));
}

TEST_F(CatalogueCacheTest, UndecodableDownloadIsReportedAndLeavesTheListsAsTheyWere) {
  load();
  SettingsStore::instance().setString("product_version", "old");
  // The request itself succeeds with status 200, but 1 and "x" are not product objects, so the
  // failure comes while decoding.
  office->script("/api/product/getall",
                 FakeReply{200, FakeBackOffice::envelope(rec::Json::array({1, "x"}), {}, 2, 200)});
  load();
  EXPECT_FALSE(errors.empty());
  EXPECT_EQ(session().products().size(), office->seed().products.size());
  EXPECT_EQ(storedVersion(), std::optional<std::string>("old"));
}

// A catalogue large enough to be read in runs: the cached road gives the
// same records as the download, and a cache file damaged in a later run
// falls back to the download.
TEST_F(CatalogueCacheTest, LargeCatalogueReadFromTheCacheInRunsEqualsTheDownload) {
  // A reference, so the products added below become part of the seed that the download is compared
  // with.
  rec::Json& products = office->seed().products;
  ASSERT_FALSE(products.empty());
  // A copy, because push_back may move the array's items and leave a reference dangling.
  const rec::Json first = products[0];
  const std::size_t itemBytes = first.dump().size();
  // Sizes are estimated from the first item. With items of 500 bytes and a threshold of 1,000,000,
  // the loop would stop at 4,000 products.
  for (int id = 100000; products.size() * itemBytes < 2 * ApiResult::kListInPiecesFrom; ++id) {
    rec::Json p = first;
    p["id"] = id;
    // "Ü" takes two bytes in UTF-8, so byte and character counts differ within the text.
    p["name"] = "Ürün " + std::to_string(id);
    products.push_back(std::move(p));
  }
  // A product as read, without the "uuid"s made anew at each read.
  const auto written = [](const Products& p) {
    // A std::function, so that the lambda can call itself by name; it removes "uuid" at every
    // depth of objects and arrays.
    std::function<void(rec::Json&)> strip = [&](rec::Json& j) {
      if (j.is_object()) j.erase("uuid");
      if (j.is_structured())
        for (auto& v : j) strip(v);
    };
    rec::Json j = p.toJson();
    strip(j);
    return j.dump();
  };
  SettingsStore::instance().setString("password", "secret");
  load();
  std::vector<std::string> downloaded;
  for (const Products& p : session().products()) downloaded.push_back(written(p));
  ASSERT_EQ(downloaded.size(), products.size());

  office->clearRequests();
  session().editProducts()->clear();
  load();
  EXPECT_EQ(downloads(), 0u);
  std::vector<std::string> cached;
  for (const Products& p : session().products()) cached.push_back(written(p));
  // Comparing the vectors checks the order of the products as well as their content.
  EXPECT_EQ(cached, downloaded);

  // An item near the start (later runs still being read) or near the end no
  // longer reads as a product: the download replaces the cache.
  for (const bool nearEnd : {false, true}) {
    SCOPED_TRACE(nearEnd ? "near the end" : "near the start");
    // Read anew in each round, since the download of the round before has rewritten the file.
    std::string text = fileText(productsFile());
    const std::size_t at = nearEnd ? text.rfind("\"id\":") : text.find("\"id\":");
    ASSERT_NE(at, std::string::npos);
    // The five characters of "id": are replaced and the old value moves to a new key: "id":7
    // becomes "id":"x","q":7. The text stays valid JSON, so only reading it as a product can fail.
    text.replace(at, 5, "\"id\":\"x\",\"q\":");
    writeFile(productsFile(), QByteArray::fromStdString(text));
    office->clearRequests();
    session().editProducts()->clear();
    load();
    EXPECT_EQ(office->requestsTo("/api/product/getall").size(), 1u);
    EXPECT_EQ(session().products().size(), products.size());
    cached.clear();
    for (const Products& p : session().products()) cached.push_back(written(p));
    EXPECT_EQ(cached, downloaded);
  }
}
