// Remembered logins: the stored record's keys, the stored list's reading, the
// search with Turkish letters folded.
#include <gtest/gtest.h>

#include "Models/LoginRegisteredUser.h"

namespace {

LoginRegisteredUser entry(int id, const char* user, const char* company, const char* branch) {
  LoginRegisteredUser u;
  u.id = id;
  u.user_name = user;
  u.company_name = company;
  u.branch_name = branch;
  u.companyid = "7";
  u.password = "MTIzNA==";
  return u;
}

std::vector<int> ids(const std::vector<LoginRegisteredUser>& list) {
  std::vector<int> out;
  for (const auto& u : list) out.push_back(u.id);
  return out;
}

}  // namespace

TEST(LoginRegisteredUser, WritesKeysInItsOwnOrderAndReadsThemBack) {
  LoginRegisteredUser u = entry(2, "ayşe", "Lezzet A.Ş.", "Kadıköy");
  EXPECT_EQ(
      u.toJson().dump(),
      R"({"branch_name":"Kadıköy","id":2,"company_name":"Lezzet A.Ş.","companyid":"7","password":"MTIzNA==","user_name":"ayşe"})");
  auto back = rec::read<LoginRegisteredUser>(u.toJson().dump());
  EXPECT_EQ(back, u);
}

TEST(LoginRegisteredUser, MissingAndNullKeysKeepDefaultsWrongTypesFail) {
  auto u = rec::read<LoginRegisteredUser>(R"({"id":null,"user_name":"ali"})");
  EXPECT_EQ(u.id, 0);
  EXPECT_EQ(u.user_name, "ali");
  EXPECT_EQ(u.companyid, "");
  EXPECT_THROW(rec::read<LoginRegisteredUser>(R"({"companyid":12})"), rec::ReadError);
  EXPECT_THROW(rec::read<LoginRegisteredUser>(R"({"id":"0"})"), rec::ReadError);
}

TEST(LoginRegisteredUser, StoredListReading) {
  EXPECT_TRUE(LoginRegisteredUser::readStored(std::nullopt).empty());
  EXPECT_TRUE(LoginRegisteredUser::readStored(std::string()).empty());
  // Anything that is not a list of such records is an empty list.
  for (const char* bad : {"{", "{}", "[1]", R"([{"id":"x"}])", "null"})
    EXPECT_TRUE(LoginRegisteredUser::readStored(std::string(bad)).empty()) << bad;
  auto list = LoginRegisteredUser::readStored(
      std::string(R"([{"id":0,"user_name":"a"},{"id":1,"user_name":"b","company_name":"C"}])"));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].user_name, "b");
  EXPECT_EQ(list[1].company_name, "C");
}

TEST(LoginRegisteredUser, PasswordIsBase64OfUtf8) {
  LoginRegisteredUser u;
  u.password = "xZ5pZnJlIDEy";  // "Şifre 12"
  EXPECT_EQ(u.plainPassword(), "Şifre 12");
  u.password = "not base64!";
  EXPECT_EQ(u.plainPassword(), "");
}

TEST(LoginRegisteredUser, SearchFoldsTurkishLettersOnBothSides) {
  const std::vector<LoginRegisteredUser> all{
      entry(0, "İsmail", "Çınar Restoran", "Şişli"),
      entry(1, "ali", "Lezzet", "Kadıköy"),
      entry(2, "AYŞE", "Günaydın", "Ümraniye"),
  };
  struct Case {
    const char* search;
    std::vector<int> shown;
  } cases[] = {
      {"", {0, 1, 2}},                      // every text contains the empty text
      {"sisli", {0}},                       // branch, written with ş and ı
      {"ŞİŞLİ", {0}},                       // the search folded as well
      {"ismail", {0}},                      // dotted capital I
      {"cinar", {0}},                       // company
      {"kadikoy", {1}},  {"ayse", {2}},     // upper-case user name
      {"gunaydin", {2}}, {"a", {0, 1, 2}},  // each entry once, in list order
      {"yok", {}},       {"KADIKÖY", {1}},  // dotless capital I and ö
      {"ümran", {2}},
  };
  for (const auto& c : cases) EXPECT_EQ(ids(LoginRegisteredUser::filter(all, c.search)), c.shown) << c.search;
}
