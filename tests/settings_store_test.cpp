/*
 * Exercises the settings store and the data protector beneath it against real files in temporary
 * folders. A value goes through setString or setBool into a JSON file under a prefixed key;
 * secrets are first sealed with a key kept in a second file in the same folder. Most checks
 * therefore close one store, look at or alter the files, and open another, so that the answer
 * comes from disk and not from memory. The process-wide store, its folder and its file reader are
 * static state, and a test that changes them must put them back before it ends.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "platform/settings/DataProtection.h"
#include "platform/settings/SettingsStore.h"

namespace {

// A file that cannot be opened gives the same empty result as an empty file, so a caller that
// needs the difference must check for it.
QByteArray readAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// It returns void because a fatal ASSERT needs that. A failed ASSERT leaves only this helper; the
// calling test is marked as failed but runs on. The bytes are flushed when the QFile goes out of
// scope.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// 0xFFFF marks a failed stat. It cannot be mistaken for a real mode, because real ones are cut to
// nine bits, at most 0777.
unsigned modeOf(const QString& path) {
  struct stat st {};
  if (::stat(path.toLocal8Bit().constData(), &st) != 0) return 0xFFFF;
  return st.st_mode & 0777;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  // The folder is not created here, so a store starts without one. Tests that place a file by hand
  // must call mkpath first.
  QString folder() const { return dir.path() + "/settings"; }
  QString file() const { return folder() + "/shared_preferences.json"; }
};

TEST_F(SettingsStoreTest, ValuesSurviveAReopenWithTheirTypes) {
  struct Text {
    const char* key;
    std::string value;
  };
  // The values include an empty text, quotes, a backslash and letters outside ASCII. The empty one
  // must come back as a present value and not as a missing key.
  const std::vector<Text> texts = {
      {"companyid", "1042"},
      {"username", "garson ayşe"},
      {"DualScreenDisplay", ""},
      {"product_version", "\"2024.11.3\""},
      {"password", "Şifre:1 \"quoted\" \\ end"},
      {"user_credentials", "c2Wtf5hkzi3wUE3q"},
      {"registered_user", R"([{"id":0,"user_name":"ali","password":"MTIzNA=="}])"},
  };
  const std::vector<std::pair<const char*, bool>> flags = {
      {"auto_login", false}, {"is_courier", true}, {"isActiveDualScreen", true}, {"reset_marker", true}};
  {
    // The inner block destroys this store before the next one opens the same folder.
    SettingsStore s(folder());
    for (const auto& t : texts) ASSERT_TRUE(s.setString(t.key, t.value)) << t.key;
    for (const auto& [k, v] : flags) ASSERT_TRUE(s.setBool(k, v)) << k;
  }
  SettingsStore again(folder());
  for (const auto& t : texts) {
    EXPECT_EQ(again.getString(t.key), t.value) << t.key;
    EXPECT_TRUE(again.containsKey(t.key)) << t.key;
    EXPECT_EQ(again.getBool(t.key), std::nullopt) << "a text is not a boolean: " << t.key;
  }
  for (const auto& [k, v] : flags) {
    EXPECT_EQ(again.getBool(k), v) << k;
    EXPECT_EQ(again.getString(k), std::nullopt) << "a boolean is not a text: " << k;
  }
  // Seven texts and four flags make 11 keys, so nothing extra is listed.
  EXPECT_EQ(again.getKeys().size(), texts.size() + flags.size());
  EXPECT_FALSE(again.containsKey("theme"));
  EXPECT_EQ(again.getString("theme"), std::nullopt);

  // Every key of the file sits under our prefix.
  auto doc = rec::Json::parse(readAll(file()).toStdString());
  ASSERT_TRUE(doc.is_object());
  // rfind with position 0 can match only at the start, which makes it a prefix test.
  for (auto it = doc.begin(); it != doc.end(); ++it) EXPECT_EQ(it.key().rfind("kestrun.", 0), 0u) << it.key();
  EXPECT_EQ(doc["kestrun.companyid"], "1042");
  EXPECT_EQ(doc["kestrun.auto_login"], false);
}

TEST_F(SettingsStoreTest, SecretsNeverReachTheFileInTheClear) {
  const std::string password = "Gizli-Parola-9731";
  const std::string credential = "sessionid-7f3a9c2e-41d2";
  const std::string remembered =
      R"([{"id":0,"user_name":"kasa1","company_name":"Demo","companyid":"1","password":"R2l6bGktUGFyb2xhLTk3MzE=","branch_name":"Merkez"}])";
  {
    SettingsStore s(folder());
    ASSERT_TRUE(s.setString("password", password));
    ASSERT_TRUE(s.setString("user_credentials", credential));
    ASSERT_TRUE(s.setString("registered_user", remembered));
    ASSERT_TRUE(s.setString("username", "kasa1"));
  }
  QByteArray bytes = readAll(file());
  ASSERT_FALSE(bytes.isEmpty());
  // The Base64 forms are searched for too, because encoding a secret without sealing it would hide
  // the plain text but still give it away.
  const std::vector<std::string> needles = {password,
                                            credential,
                                            "R2c2pKseYTNqa0zmBMk3VgT=",  // the remembered password
                                            "company_name",
                                            QByteArray::fromStdString(password).toBase64().toStdString(),
                                            QByteArray::fromStdString(credential).toBase64().toStdString()};
  for (const auto& n : needles)
    EXPECT_EQ(bytes.indexOf(QByteArray::fromStdString(n)), -1) << "found in the settings file: " << n;
  // This also proves the search itself: a text known to be in the file is found, so the misses
  // above mean something.
  EXPECT_NE(bytes.indexOf("kasa1"), -1) << "plain settings stay readable";

  // Two seals of the same secret differ (fresh nonce), so equal passwords
  // cannot be spotted in the file.
  SettingsStore s(folder());
  auto first = rec::Json::parse(readAll(file()).toStdString())["kestrun.password"];
  ASSERT_TRUE(s.setString("password", password));
  auto second = rec::Json::parse(readAll(file()).toStdString())["kestrun.password"];
  EXPECT_NE(first, second);
  EXPECT_EQ(s.getString("password"), password);
}

TEST_F(SettingsStoreTest, FileAndKeyAreOwnerOnlyAlsoWhenAnOlderFileWasOpen) {
  QDir().mkpath(folder());
  writeFile(file(), R"({"kestrun.username":"eski"})");
  // The mode is set explicitly, because the mode of a newly written file depends on the umask of
  // the shell.
  ASSERT_EQ(::chmod(file().toLocal8Bit().constData(), 0644), 0);
  SettingsStore s(folder());
  EXPECT_EQ(s.getString("username"), "eski");
  // Writing a secret makes the key file as well, so both modes can be checked after it.
  ASSERT_TRUE(s.setString("password", "x"));
  EXPECT_EQ(modeOf(file()), 0600u);
  EXPECT_EQ(modeOf(folder() + "/shared_preferences.key"), 0600u);
  // A second write must keep the narrow mode, also when the value is not a secret.
  ASSERT_TRUE(s.setBool("auto_login", true));
  EXPECT_EQ(modeOf(file()), 0600u);
}

TEST_F(SettingsStoreTest, OpeningAnUnreadableFileFails) {
  using Reason = SettingsError::Reason;
  struct Case {
    const char* name;
    std::function<void(const QString&)> make;
    Reason reason;
  };
  // The garbage row passes its length of 4, because its first byte is zero: without the length
  // QByteArray would stop there and the row would repeat the empty file. The last row differs in
  // its reason, since a folder cannot be read as a file at all, while the others can be read but
  // hold no JSON object.
  const std::vector<Case> cases = {
      {"not JSON", [](const QString& p) { writeFile(p, "{\"kestrun.username\": \"ali\""); }, Reason::Damaged},
      {"JSON list", [](const QString& p) { writeFile(p, "[1,2]"); }, Reason::Damaged},
      {"JSON text", [](const QString& p) { writeFile(p, "\"x\""); }, Reason::Damaged},
      {"empty file", [](const QString& p) { writeFile(p, ""); }, Reason::Damaged},
      {"binary garbage", [](const QString& p) { writeFile(p, QByteArray("\x00\xff\xfe{", 4)); },
       Reason::Damaged},
      {"a folder in its place", [](const QString& p) { QDir().mkpath(p); }, Reason::Unreadable},
  };
  for (const auto& c : cases) {
    // A folder for each row, so that no file of an earlier row is in the way.
    QTemporaryDir d;
    c.make(d.path() + "/shared_preferences.json");
    try {
      SettingsStore s(d.path());
      // Reached only when the constructor did not throw.
      ADD_FAILURE() << c.name << ": opened";
    } catch (const SettingsError& e) {
      EXPECT_EQ(e.reason(), c.reason) << c.name;
    }
  }
  // A missing file is a new, empty store.
  QTemporaryDir fresh;
  SettingsStore s(fresh.path());
  EXPECT_TRUE(s.getKeys().empty());
}

TEST_F(SettingsStoreTest, AReadErrorIsUnreadableNotDamaged) {
  {
    SettingsStore s(folder());
    ASSERT_TRUE(s.setString("companyid", "7"));
  }
  // The reader is static and serves every store opened from here on, so it has to be taken out
  // again below. It reports a failure through the error text and an empty result.
  SettingsStore::setFileReader([](const QString&, QString& error) -> std::optional<QByteArray> {
    error = QStringLiteral("Input/output error");
    return std::nullopt;
  });
  try {
    SettingsStore s(folder());
    ADD_FAILURE() << "opened";
  } catch (const SettingsError& e) {
    EXPECT_EQ(e.reason(), SettingsError::Reason::Unreadable);
    EXPECT_NE(std::string(e.what()).find("Input/output error"), std::string::npos) << e.what();
  }
  // An empty function brings back the normal reader. The file was not at fault and was not
  // touched, so the value written at the start is still there.
  SettingsStore::setFileReader({});
  EXPECT_EQ(SettingsStore(folder()).getString("companyid"), "7");
}

TEST_F(SettingsStoreTest, TheProcessStoreReportsAnUnreadableFileAndOpensAgainAfterTheFileIsGone) {
  SettingsStore::setFolder(folder());
  QDir().mkpath(folder());
  writeFile(file(), "not json");
  // The same failure is seen through two doors: instance() throws, while tryInstance() answers
  // with null.
  EXPECT_THROW(SettingsStore::instance(), SettingsError);
  EXPECT_EQ(SettingsStore::tryInstance(), nullptr);
  // The path is known even though no store could be opened; the repair below depends on that to
  // find the file it deletes.
  EXPECT_EQ(SettingsStore::filePath(), file());
  // What the start-up repair does: delete the file, open a new store.
  ASSERT_TRUE(QFile::remove(SettingsStore::filePath()));
  // The earlier failure is not remembered: with the file gone, the next call opens an empty store.
  SettingsStore& s = SettingsStore::instance();
  ASSERT_TRUE(s.setBool("reset_marker", true));
  EXPECT_EQ(&SettingsStore::instance(), &s);
  // After this the reference s must not be used. The following instance() call has to find the
  // marker in the file.
  SettingsStore::reset();
  EXPECT_EQ(SettingsStore::instance().getBool("reset_marker"), true);
  // Clears the folder override, which would otherwise point later users at a temporary folder that
  // is gone.
  SettingsStore::setFolder({});
}

TEST_F(SettingsStoreTest, SealedValuesThatDoNotOpenCountAsMissing) {
  {
    SettingsStore s(folder());
    ASSERT_TRUE(s.setString("password", "p1"));
    ASSERT_TRUE(s.setString("user_credentials", "c1"));
    ASSERT_TRUE(s.setString("companyid", "7"));
  }
  // Change one byte of the sealed password: authentication fails.
  auto doc = rec::Json::parse(readAll(file()).toStdString());
  // A sealed value is stored as an object whose member "protected" holds the bytes in Base64, not
  // as a plain text.
  std::string sealed = doc["kestrun.password"]["protected"];
  QByteArray raw = QByteArray::fromBase64(QByteArray::fromStdString(sealed));
  // The change is made on the decoded bytes, so the text stays valid Base64 and the failure comes
  // from the seal and not from the decoding. Flipping one bit always gives a different byte.
  raw[raw.size() - 1] = char(raw[raw.size() - 1] ^ 0x01);
  doc["kestrun.password"]["protected"] = raw.toBase64().toStdString();
  // A secret written in the clear by hand is not taken either.
  doc["kestrun.registered_user"] = "[{\"user_name\":\"x\"}]";
  writeFile(file(), QByteArray::fromStdString(doc.dump()));

  SettingsStore s(folder());
  EXPECT_EQ(s.getString("password"), std::nullopt);
  EXPECT_FALSE(s.containsKey("password"));
  EXPECT_EQ(s.getString("registered_user"), std::nullopt);
  EXPECT_FALSE(s.containsKey("registered_user"));
  // Each value is sealed by itself, so a damaged neighbour does not take this one with it.
  EXPECT_EQ(s.getString("user_credentials"), "c1");
  EXPECT_EQ(s.getString("companyid"), "7");

  // Another user's key (a new key file) opens none of the sealed values.
  ASSERT_TRUE(QFile::remove(folder() + "/shared_preferences.key"));
  // Only sealed values depend on the key file; the plain company id below is still read.
  SettingsStore other(folder());
  EXPECT_EQ(other.getString("user_credentials"), std::nullopt);
  EXPECT_EQ(other.getString("companyid"), "7");
}

TEST_F(SettingsStoreTest, AFailedWriteKeepsTheEarlierValue) {
  SettingsStore s(folder());
  ASSERT_TRUE(s.setString("username", "ali"));
  ASSERT_TRUE(s.setString("password", "eski"));
  // The folder is replaced by a plain file: nothing can be written there.
  ASSERT_TRUE(QDir(folder()).removeRecursively());
  // A plain file now has the name of the folder, so the folder cannot be made again and every
  // write must fail.
  writeFile(folder(), "in the way");
  EXPECT_FALSE(s.setString("username", "veli"));
  EXPECT_FALSE(s.setBool("auto_login", false));
  EXPECT_FALSE(s.remove("password"));
  // The store must not run ahead of the disk: after the failed calls it still answers with the old
  // texts, the removed key is still there, and the flag that was never saved is absent.
  EXPECT_EQ(s.getString("username"), "ali");
  EXPECT_EQ(s.getString("password"), "eski");
  EXPECT_FALSE(s.containsKey("auto_login"));
}

TEST_F(SettingsStoreTest, RemoveAndClearTouchOnlyOurKeys) {
  QDir().mkpath(folder());
  writeFile(file(), R"({"other.tool":"kept","kestrun.username":"ali","kestrun.auto_login":true})");
  SettingsStore s(folder());
  ASSERT_TRUE(s.remove("username"));
  EXPECT_FALSE(s.containsKey("username"));
  // Removing a key that does not exist counts as success.
  EXPECT_TRUE(s.remove("never-set"));
  // The flag from the file is still there at this point, so clear() has something of ours to
  // remove beside the foreign key.
  ASSERT_TRUE(s.clear());
  EXPECT_TRUE(s.getKeys().empty());
  auto doc = rec::Json::parse(readAll(file()).toStdString());
  EXPECT_EQ(doc, rec::Json::parse(R"({"other.tool":"kept"})"));
}

TEST(DataProtectionTest, SealedBytesOpenOnlyUnchangedAndWithTheSameKey) {
  QTemporaryDir d;
  auto p = makeUserDataProtector(d.path().toStdString());
  // The length is given because the text holds a zero byte: 6 + 1 + 5 + 1 = 13 bytes. Without it
  // the string would end after "binary".
  std::string secret("binary\0bytes\xff", 13);
  auto sealed = p->protect(secret);
  ASSERT_TRUE(sealed);
  EXPECT_EQ(sealed->find("binary"), std::string::npos);
  EXPECT_EQ(p->unprotect(*sealed), secret);
  // A second protector over the same folder reads the same key file.
  EXPECT_EQ(makeUserDataProtector(d.path().toStdString())->unprotect(*sealed), secret);
  // The first, the middle and the last byte are changed in turn, so no region of the sealed bytes
  // goes unchecked at its ends.
  for (std::size_t i : {std::size_t(0), sealed->size() / 2, sealed->size() - 1}) {
    std::string bad = *sealed;
    bad[i] = char(bad[i] ^ 0x40);
    EXPECT_EQ(p->unprotect(bad), std::nullopt) << "byte " << i;
  }
  // A cut-off value must give an empty result too.
  EXPECT_EQ(p->unprotect(sealed->substr(0, 10)), std::nullopt);
  QTemporaryDir other;
  auto q = makeUserDataProtector(other.path().toStdString());
  EXPECT_EQ(q->unprotect(*sealed), std::nullopt) << "no key file there yet";
  // Sealing makes the key file in the second folder. The next check then fails because the key
  // differs, not because there is none.
  ASSERT_TRUE(q->protect("x"));
  EXPECT_EQ(q->unprotect(*sealed), std::nullopt) << "another key";
}

// Programs that start at the same moment on a folder without a key file
// each seal a value: every value opens afterwards, because one key file was
// made and the others used it (none was replaced behind a sealed value).
TEST(DataProtectionTest, ProgramsThatMakeTheKeyAtOnceAllSealWithTheSameKey) {
  constexpr int kPrograms = 12;
  // Each round uses a new folder without a key, which gives the race several chances to show.
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    QTemporaryDir d;
    const std::string folder = d.path().toStdString();
    int gate[2];
    // The pipe is the starting gate. A read on it returns 0 only when every copy of the write end
    // is closed, so each child closes its own copy first and the parent closes the last one after
    // all forks.
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kPrograms; ++i) {
      pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      // The child leaves only through _exit. A normal return would run the rest of the test a
      // second time and the destructor of the temporary folder, which would delete the files the
      // others are using.
      if (pid == 0) {
        ::close(gate[1]);
        char c;
        while (::read(gate[0], &c, 1) > 0) {
        }  // all start when the gate closes
        auto sealed = makeUserDataProtector(folder)->protect("value " + std::to_string(i));
        // The exit code tells the step: 2 for sealing, 3 for writing the file. The raw wait status
        // printed below carries it shifted by eight bits, so 2 appears as 512.
        if (!sealed) ::_exit(2);
        const std::string out = folder + "/sealed_" + std::to_string(i);
        FILE* f = std::fopen(out.c_str(), "wb");
        if (!f || std::fwrite(sealed->data(), 1, sealed->size(), f) != sealed->size() || std::fclose(f) != 0)
          ::_exit(3);
        ::_exit(0);
      }
      children.push_back(pid);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    // All children are waited for before anything is read, so every output file is complete.
    for (pid_t pid : children) {
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    auto reader = makeUserDataProtector(folder);
    for (int i = 0; i < kPrograms; ++i) {
      const QByteArray sealed = readAll(d.path() + "/sealed_" + QString::number(i));
      // The view is built with its length, because sealed bytes may contain zeros.
      EXPECT_EQ(reader->unprotect(std::string_view(sealed.constData(), std::size_t(sealed.size()))),
                "value " + std::to_string(i))
          << "program " << i;
    }
    // The pattern also matches names with something after ".key", so a count of 1 means that only
    // the key file itself remains.
    EXPECT_EQ(QDir(d.path()).entryList({"shared_preferences.key*"}, QDir::Files).size(), 1)
        << "no temporary key file is left";
  }
}

TEST(DataProtectionTest, ADamagedKeyFileIsReplaced) {
  QTemporaryDir d;
  writeFile(d.path() + "/shared_preferences.key", "short");
  auto p = makeUserDataProtector(d.path().toStdString());
  auto sealed = p->protect("x");
  ASSERT_TRUE(sealed);
  // A new protector opens the value, so the replacement key was written to disk and not only held
  // in memory.
  EXPECT_EQ(makeUserDataProtector(d.path().toStdString())->unprotect(*sealed), "x");
}

}  // namespace

// A write that a crash cut short leaves a temporary file beside the store:
// an old one is removed when the store opens, one just written (a write in
// progress) is left.
TEST_F(SettingsStoreTest, TemporariesLeftByACrashAreRemovedWhenTheStoreOpens) {
  ASSERT_TRUE(QDir().mkpath(folder()));
  const QString stale = file() + ".aB3xYz";
  const QString fresh = file() + ".Qw8eRt";
  writeFile(stale, "{\"half\":");
  writeFile(fresh, "{\"half\":");
  QFile old(stale);
  // Qt sets a file time only on an open file. The time goes back by 3600 seconds, one hour, while
  // the other temporary keeps the present time; age is the only thing that differs, as both hold
  // the same half-written text.
  ASSERT_TRUE(old.open(QIODevice::ReadWrite));
  ASSERT_TRUE(
      old.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
  old.close();
  const SettingsStore store(folder());
  EXPECT_FALSE(QFile::exists(stale));
  EXPECT_TRUE(QFile::exists(fresh));
}
