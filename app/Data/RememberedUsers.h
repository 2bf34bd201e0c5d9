// The remembered logins of this station (settings key "registered_user", a
// JSON list of LoginRegisteredUser sealed by the settings store) as the
// account settings page changes them. After every change the entries' ids
// are their positions, 0 to n-1, because the login page's picker answers an
// entry's id and the login page uses it as the index into the list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Models/LoginRegisteredUser.h"
#include "Models/Users.h"

class SettingsStore;

namespace remembered {

inline constexpr const char* kKey = "registered_user";

// The stored list: empty for a missing or empty value, nullopt for a value
// that is not a JSON list of such records (which no change may overwrite).
std::optional<std::vector<LoginRegisteredUser>> parse(const std::optional<std::string>& text);
std::optional<std::vector<LoginRegisteredUser>> load(const SettingsStore& store);
// Writes the list with its ids renumbered; false when the store refused.
bool store(SettingsStore& store, std::vector<LoginRegisteredUser> list);

// Ids 0, 1, 2, ... in list order.
void renumber(std::vector<LoginRegisteredUser>& list);

// The password this session logged in with, as typed: the sealed settings
// value "password" that every accepted login writes. nullopt when the store
// holds none. (The password in the back office's user record is not the
// typed one: it may be empty or a hash, and cannot log in.)
std::optional<std::string> sessionPassword(const SettingsStore& store);

// Whether the user is remembered: an entry with the user's name, the user's
// company code as decimal text and the password the session logged in with.
bool isRemembered(const std::vector<LoginRegisteredUser>& list, const Users& user,
                  const std::string& typedPassword);

// The entry the page writes for the session user: its password is the one
// typed at this session's login, so that picking the entry can log in.
LoginRegisteredUser entryFor(const Users& user, const std::string& companyName, const std::string& branchName,
                             const std::string& typedPassword);

// The list with the user's entry of that company name replaced by `entry`,
// which stands last.
std::vector<LoginRegisteredUser> added(std::vector<LoginRegisteredUser> list,
                                       const LoginRegisteredUser& entry, const std::string& companyName);
// The list without the entries of that user name and company code; entries
// of the same user name in other companies stay.
std::vector<LoginRegisteredUser> removed(std::vector<LoginRegisteredUser> list, const std::string& userName,
                                         const std::string& companyId);

}  // namespace remembered
