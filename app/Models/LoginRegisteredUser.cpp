#include "Models/LoginRegisteredUser.h"

#include <QByteArray>
#include <QString>

#include "Utulity/SearchText.h"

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

bool LoginRegisteredUser::matches(std::string_view search) const {
  for (const std::string* name : {&branch_name, &company_name, &user_name})
    if (Utulity::searchMatches(*name, search)) return true;
  return false;
}

std::vector<LoginRegisteredUser> LoginRegisteredUser::filter(const std::vector<LoginRegisteredUser>& all,
                                                             std::string_view search) {
  std::vector<LoginRegisteredUser> shown;
  for (const auto& u : all)
    if (u.matches(search)) shown.push_back(u);
  return shown;
}
