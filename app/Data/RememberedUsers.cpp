/*
 * Reads the remembered logins from the settings store, works out changed lists and writes them
 * back. A change runs from load through added or removed to store; the two middle steps work on
 * their own copy, so nothing is kept until store is called. A nullopt from load has to end that
 * path, since it stands for a value that could not be read, not for an empty list.
 */
#include "Data/RememberedUsers.h"

#include <QByteArray>
#include <algorithm>

#include "platform/settings/SettingsStore.h"

namespace remembered {

std::optional<std::vector<LoginRegisteredUser>> parse(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::vector<LoginRegisteredUser>{};
  try {
    return rec::readList<LoginRegisteredUser>(*text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<std::vector<LoginRegisteredUser>> load(const SettingsStore& s) {
  return parse(s.getString(kKey));
}

bool store(SettingsStore& s, std::vector<LoginRegisteredUser> list) {
  // The list is a by-value copy, so the caller's entries keep their old ids.
  renumber(list);
  rec::Json arr = rec::Json::array();
  for (const auto& e : list) arr.push_back(e.toJson());
  return s.setString(kKey, arr.dump());
}

void renumber(std::vector<LoginRegisteredUser>& list) {
  for (std::size_t i = 0; i < list.size(); ++i) list[i].id = static_cast<int>(i);
}

std::optional<std::string> sessionPassword(const SettingsStore& s) {
  return s.getString("password");
}

bool isRemembered(const std::vector<LoginRegisteredUser>& list, const Users& user,
                  const std::string& typedPassword) {
  const std::string company = std::to_string(user.companyID);
  return std::any_of(list.begin(), list.end(), [&](const LoginRegisteredUser& e) {
    // Without the empty-password test, an entry that has no password could match an empty typed
    // one.
    return e.user_name == user.userName && e.companyid == company && !e.password.empty() &&
           e.plainPassword() == typedPassword;
  });
}

LoginRegisteredUser entryFor(const Users& user, const std::string& companyName, const std::string& branchName,
                             const std::string& typedPassword) {
  LoginRegisteredUser e;
  e.user_name = user.userName;
  // Base64 of the typed bytes, so "abc" is kept as "YWJj"; isRemembered compares through
  // plainPassword, not with this text.
  e.password = QByteArray::fromStdString(typedPassword).toBase64().toStdString();
  e.companyid = std::to_string(user.companyID);
  e.branch_name = branchName;
  e.company_name = companyName;
  return e;
}

std::vector<LoginRegisteredUser> added(std::vector<LoginRegisteredUser> list,
                                       const LoginRegisteredUser& entry, const std::string& companyName) {
  // The match uses the company name, whereas removed goes by company code. Adding A again to A, B,
  // C gives B, C, A with ids 0, 1, 2.
  auto it = std::find_if(list.begin(), list.end(), [&](const LoginRegisteredUser& e) {
    return e.user_name == entry.user_name && e.company_name == companyName;
  });
  if (it != list.end()) list.erase(it);
  list.push_back(entry);
  renumber(list);
  return list;
}

std::vector<LoginRegisteredUser> removed(std::vector<LoginRegisteredUser> list, const std::string& userName,
                                         const std::string& companyId) {
  std::erase_if(list, [&](const LoginRegisteredUser& e) {
    return e.user_name == userName && e.companyid == companyId;
  });
  // Closes the gap in the ids: taking out id 1 of 0, 1, 2 leaves 0 and 1.
  renumber(list);
  return list;
}

}  // namespace remembered
