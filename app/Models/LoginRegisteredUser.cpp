#include "Models/LoginRegisteredUser.h"

#include <QByteArray>
#include <QString>

#include "Utulity/SearchText.h"
#include "platform/json/Fields.h"

namespace {
constexpr auto kLoginRegisteredUserFields =
    rec::fields<LoginRegisteredUser>(rec::opt("id", &LoginRegisteredUser::id).at(1),
                                     rec::opt("user_name", &LoginRegisteredUser::user_name).at(5),
                                     rec::opt("company_name", &LoginRegisteredUser::company_name).at(2),
                                     rec::opt("companyid", &LoginRegisteredUser::companyid).at(3),
                                     rec::opt("password", &LoginRegisteredUser::password).at(4),
                                     rec::opt("branch_name", &LoginRegisteredUser::branch_name).at(0));
}  // namespace

LoginRegisteredUser LoginRegisteredUser::fromJson(rec::Element e) {
  return rec::readFields(e, "LoginRegisteredUser", kLoginRegisteredUserFields);
}

rec::Json LoginRegisteredUser::toJson() const {
  return rec::writeFields(*this, kLoginRegisteredUserFields);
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
