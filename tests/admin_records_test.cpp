// The records behind the administration pages: a user's caller-ID list and
// the station's remembered logins.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Data/RememberedUsers.h"
#include "Models/CallerId.h"
#include "platform/settings/SettingsStore.h"

namespace {

// Pins how a user's caller-ID list, a text of ids each ended by a comma, is switched and searched,
// and how the station's remembered logins are added, removed, matched and stored. The caller-ID
// cases switch an id and then read the resulting text back. The login tests build entries and
// session users with small helpers and pass them to the functions in remembered. Those give back a
// new list or an answer, and the last test sends a list through a settings file in a temporary
// folder.
struct CallerCase {
  const char* list;
  std::int64_t id;
  bool on;
  // The whole text is compared, so the order of the ids and the closing comma count too.
  const char* expected;
};

class CallerIdSwitch : public ::testing::TestWithParam<CallerCase> {};

TEST_P(CallerIdSwitch, ChangesOnlyThatDevicesEntry) {
  const CallerCase& c = GetParam();
  // Switching on appends at the end: "11," with 1 becomes "11,1,". Switching off takes the id out
  // wherever it stands: "1,11," without 1 becomes "11,".
  const std::string out = c.on ? CallerId::switchedOn(c.list, c.id) : CallerId::switchedOff(c.list, c.id);
  EXPECT_EQ(out, c.expected);
  // Must hold even when the switch changes nothing: 11 is already in "11,", so the text stays as
  // it was and 11 still counts as assigned.
  EXPECT_EQ(CallerId::assigned(out, c.id), c.on);
}

// The ids 1, 11 and 111 contain one another as text. A plain text search would find 1 in "111,"
// and damage that entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, CallerIdSwitch,
    ::testing::Values(CallerCase{"", 11, true, "11,"}, CallerCase{"11,", 1, true, "11,1,"},
                      CallerCase{"11,1,", 1, false, "11,"}, CallerCase{"1,11,", 1, false, "11,"},
                      CallerCase{"11,", 1, false, "11,"}, CallerCase{"11,1,", 11, false, "1,"},
                      CallerCase{"11,", 11, true, "11,"}, CallerCase{"111,", 1, false, "111,"}));

TEST(CallerId, AssignedComparesWholeIds) {
  EXPECT_TRUE(CallerId::assigned("11,1,", 1));
  EXPECT_FALSE(CallerId::assigned("11,", 1));
  // An empty list has no entries, so the empty text must not be read as the id 0.
  EXPECT_FALSE(CallerId::assigned("", 0));
  // A last id without its closing comma is still found.
  EXPECT_TRUE(CallerId::assigned("3", 3));
}

TEST(CallerId, ReadsEveryKeyAsRequired) {
  const CallerId c = rec::read<CallerId>(R"({"id":11,"name":"Paket","companyID":1})");
  EXPECT_EQ(c.id, 11);
  EXPECT_EQ(c.name, "Paket");
  // Keys are written in the record's own order, name first, whatever order they were read in.
  EXPECT_EQ(rec::Json(c.toJson()).dump(), R"({"name":"Paket","id":11,"companyID":1})");
  // A missing companyID and a null name both throw; neither is filled in with a default.
  EXPECT_THROW(rec::read<CallerId>(R"({"id":11,"name":"Paket"})"), rec::ReadError);
  EXPECT_THROW(rec::read<CallerId>(R"({"id":11,"name":null,"companyID":1})"), rec::ReadError);
}

// The company id is text here but a number in the session user, so matching the two has to convert
// one of them. The id is left for renumbering to set.
LoginRegisteredUser entry(const char* user, const char* company, const char* companyId,
                          const char* password = "") {
  LoginRegisteredUser e;
  e.user_name = user;
  e.company_name = company;
  e.companyid = companyId;
  e.password = password;
  return e;
}

Users sessionUser(const char* userName, std::int64_t company, const char* password) {
  Users u;
  u.userName = userName;
  u.companyID = company;
  u.password = password;
  return u;
}

std::vector<int> ids(const std::vector<LoginRegisteredUser>& list) {
  std::vector<int> out;
  for (const auto& e : list) out.push_back(e.id);
  return out;
}

TEST(RememberedUsers, RemovingTakesOnlyTheEntryOfThatCompany) {
  std::vector<LoginRegisteredUser> list = {entry("ali", "Lokanta A", "7"), entry("veli", "Lokanta A", "7"),
                                           entry("ali", "Lokanta B", "9")};
  remembered::renumber(list);
  // User name and company id must both match: "ali" of company 9 goes, while "ali" of company 7
  // stays.
  const auto out = remembered::removed(list, "ali", "9");
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].company_name, "Lokanta A");
  EXPECT_EQ(out[0].user_name, "ali");
  EXPECT_EQ(out[1].user_name, "veli");
  EXPECT_EQ(ids(out), (std::vector<int>{0, 1}));
  // Nothing of another company matches.
  EXPECT_EQ(remembered::removed(list, "ali", "8").size(), 3u);
}

TEST(RememberedUsers, AddingReplacesTheSameUserAndCompanyAndStandsLast) {
  std::vector<LoginRegisteredUser> list = {entry("ali", "Lokanta A", "7", "b2xk"),
                                           entry("veli", "Lokanta A", "7"), entry("ali", "Lokanta B", "9")};
  // The old entry of ali in company 7 is dropped before the new one is appended, so ali/7, veli/7,
  // ali/9 becomes veli/7, ali/9, ali/7 with the new password and ids 0 to 2.
  const auto out = remembered::added(list, entry("ali", "Lokanta A", "7", "bmV3"), "Lokanta A");
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].user_name, "veli");
  EXPECT_EQ(out[1].company_name, "Lokanta B");
  EXPECT_EQ(out[2].password, "bmV3");
  EXPECT_EQ(ids(out), (std::vector<int>{0, 1, 2}));
}

// The entry's password is the one typed at login ("1234" is "MTIzNA=="); the
// back office's copy in the user record plays no part.
TEST(RememberedUsers, RememberedNeedsNameCompanyCodeAndTheTypedPassword) {
  const std::vector<LoginRegisteredUser> list = {entry("ali", "Lokanta A", "7", "MTIzNA==")};
  EXPECT_TRUE(remembered::isRemembered(list, sessionUser("ali", 7, ""), "1234"));
  EXPECT_FALSE(remembered::isRemembered(list, sessionUser("ali", 9, ""), "1234"));
  // The session user's own password equals the stored one here, yet the answer is no, because the
  // typed "other" is what gets compared.
  EXPECT_FALSE(remembered::isRemembered(list, sessionUser("ali", 7, "MTIzNA=="), "other"));
  EXPECT_FALSE(remembered::isRemembered(list, sessionUser("veli", 7, ""), "1234"));
  // An entry without a password never counts, even for an empty password.
  EXPECT_FALSE(remembered::isRemembered({entry("ali", "Lokanta A", "7", "")}, sessionUser("ali", 7, ""), ""));
}

TEST(RememberedUsers, TheEntryKeepsTheTypedPassword) {
  const LoginRegisteredUser e =
      remembered::entryFor(sessionUser("ali", 7, ""), "Lokanta A", "Merkez", "gizli ş");
  EXPECT_EQ(e.user_name, "ali");
  EXPECT_EQ(e.companyid, "7");
  EXPECT_EQ(e.company_name, "Lokanta A");
  EXPECT_EQ(e.branch_name, "Merkez");
  // The letter outside ASCII shows that the password comes back whole from its encoded form.
  EXPECT_EQ(e.plainPassword(), "gizli ş");
}

TEST(RememberedUsers, AStoredValueThatDoesNotReadIsNeverOverwritten) {
  EXPECT_EQ(remembered::parse(std::nullopt)->size(), 0u);
  EXPECT_EQ(remembered::parse(std::string())->size(), 0u);
  // Valid JSON of the wrong shape and broken text give no value, while nothing saved gives an
  // empty list. A caller can so tell "no logins yet" from "unreadable" and leave the latter alone.
  EXPECT_FALSE(remembered::parse(std::string("{\"a\":1}")).has_value());
  EXPECT_FALSE(remembered::parse(std::string("[1,2]")).has_value());
  EXPECT_FALSE(remembered::parse(std::string("not json")).has_value());
}

TEST(RememberedUsers, StoreRenumbersAndSealsTheList) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  SettingsStore store(dir.path());
  std::vector<LoginRegisteredUser> list = {entry("ali", "A", "7", "c2VjcmV0"), entry("veli", "A", "7")};
  // Both ids are set to 5, so the 0 and 1 found after loading can only come from renumbering.
  list[0].id = 5;
  list[1].id = 5;
  ASSERT_TRUE(remembered::store(store, list));
  const auto back = remembered::load(store);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(ids(*back), (std::vector<int>{0, 1}));
  // Reads the file directly, because a list loaded through the store says nothing of how the
  // password lies on disk.
  QFile file(store.path());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_FALSE(file.readAll().contains("c2VjcmV0"));  // sealed, not in the clear
}

}  // namespace
