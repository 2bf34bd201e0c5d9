// A remembered login of this station: the profile page adds the logged-in
// user to the list kept under the settings key "registered_user" (a JSON list
// of these records, sealed like every stored password), and the login page
// offers the list so that a user can fill the form by picking a name.
//
// The writer keeps the entries' ids equal to their positions (0, 1, 2, ...),
// at most one entry per user name and company name, the newest last.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Record.h"

struct LoginRegisteredUser {
  int id = 0;  // the entry's position in the stored list
  std::string user_name;
  std::string company_name;  // shown in the list
  std::string companyid;     // the company code as decimal text
  std::string password;      // Base64 of the password's UTF-8 bytes
  std::string branch_name;   // shown in the list

  // Missing or null keys keep their defaults; a value of another type fails.
  static LoginRegisteredUser fromJson(rec::Element e);
  rec::Json toJson() const;

  // The stored list: a missing value or "" is an empty list, and so is a
  // value that is not a JSON list of such records.
  static std::vector<LoginRegisteredUser> readStored(const std::optional<std::string>& text);

  // The password as typed: Base64 decoded, read as UTF-8 ("" when it does
  // not decode).
  std::string plainPassword() const;

  // Whether the entry is shown for a search text: one of the branch, company
  // and user names holds the text once both are folded (Utulity::searchMatches).
  bool matches(std::string_view search) const;
  // The entries shown for a search text, in list order.
  static std::vector<LoginRegisteredUser> filter(const std::vector<LoginRegisteredUser>& all,
                                                 std::string_view search);

  bool operator==(const LoginRegisteredUser&) const = default;
};
