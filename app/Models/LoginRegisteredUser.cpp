#include "Models/LoginRegisteredUser.h"

#include <QByteArray>
#include <QString>

#include "Utulity/RemoveSpecialCaharcter.h"

LoginRegisteredUser LoginRegisteredUser::fromJson(rec::Element e) {
  rec::Reader r(e, "LoginRegisteredUser");
  LoginRegisteredUser u;
  r.opt("id", u.id);
  r.opt("user_name", u.user_name);
  r.opt("company_name", u.company_name);
  r.opt("companyid", u.companyid);
  r.opt("password", u.password);
  r.opt("branch_name", u.branch_name);
  return u;
}

rec::Json LoginRegisteredUser::toJson() const {
  return rec::Json{{"branch_name", branch_name}, {"id", id},           {"company_name", company_name},
                   {"companyid", companyid},     {"password", password}, {"user_name", user_name}};
}

std::vector<LoginRegisteredUser> LoginRegisteredUser::readStored(const std::optional<std::string>& text) {
  if (!text || text->empty()) return {};
  try {
    return rec::readList<LoginRegisteredUser>(*text);
  } catch (const std::exception&) {
    return {};
  }
}

std::string LoginRegisteredUser::plainPassword() const {
  auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(password),
                                                QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return {};
  return QString::fromUtf8(*decoded).toStdString();
}

namespace {

std::string folded(std::string_view text) {
  std::string s = RemoveSpecialCaharcter::remove(text);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

bool LoginRegisteredUser::matches(std::string_view search) const {
  const std::string needle = folded(search);
  for (const std::string* name : {&branch_name, &company_name, &user_name})
    if (folded(*name).find(needle) != std::string::npos) return true;
  return false;
}

std::vector<LoginRegisteredUser> LoginRegisteredUser::filter(const std::vector<LoginRegisteredUser>& all,
                                                             std::string_view search) {
  std::vector<LoginRegisteredUser> shown;
  for (const auto& u : all)
    if (u.matches(search)) shown.push_back(u);
  return shown;
}

std::string LoginRegisteredUser::initialsOf(std::string_view name) {
  std::string s(name);
  for (int run = 6; run >= 2; --run) {
    const std::string blanks(static_cast<std::size_t>(run), ' ');
    for (std::size_t at = s.find(blanks); at != std::string::npos; at = s.find(blanks, at + 1))
      s.replace(at, blanks.size(), " ");
  }
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (pieces.size() < 2) {
    const std::size_t cut = s.find(' ', start);
    pieces.push_back(s.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
    if (cut == std::string::npos) break;
    start = cut + 1;
  }
  std::string out;
  for (const auto& p : pieces) {
    if (p.empty()) continue;
    // The first character, not the first byte: a UTF-8 sequence stays whole.
    std::size_t len = 1;
    const auto lead = static_cast<unsigned char>(p[0]);
    if (lead >= 0xF0) len = 4;
    else if (lead >= 0xE0) len = 3;
    else if (lead >= 0xC0) len = 2;
    out += p.substr(0, len);
  }
  return out;
}
