/*
 * Reads the seed folder into one SeedData value and answers lookups on it. Loading is all or
 * nothing: the first bad file throws, and no partly filled state is returned. Lookups are linear
 * scans where the first match wins, and an unknown id gives null or an empty list. User pointers
 * point into the users vector, so they last until it changes.
 */
#include "SeedData.h"

#include <QFile>
#include <stdexcept>

namespace {

rec::Json readJson(const QString& folder, const char* name) {
  QFile f(folder + "/" + name);
  if (!f.open(QIODevice::ReadOnly))
    throw std::runtime_error("seed file missing: " + f.fileName().toStdString());
  QByteArray bytes = f.readAll();
  // The last argument turns parse exceptions off, so bad input comes back as a discarded value and
  // the error below can name the file.
  rec::Json j = rec::Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
  if (j.is_discarded()) throw std::runtime_error("seed file is not JSON: " + f.fileName().toStdString());
  return j;
}

QString text(const rec::Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

}  // namespace

SeedData SeedData::load(const QString& folder) {
  SeedData s;
  s.folder = folder;
  s.company = readJson(folder, "company.json");
  s.branch = readJson(folder, "branch.json");
  s.roles = readJson(folder, "roles.json");
  s.tables = readJson(folder, "tables.json");
  s.categories = readJson(folder, "categories.json");
  s.products = readJson(folder, "products.json");
  s.printers = readJson(folder, "printers.json");
  s.paymentTypes = readJson(folder, "paymentTypes.json");
  s.settings = readJson(folder, "settings.json");
  for (const auto& entry : readJson(folder, "users.json")) {
    // cashRegister is not set here and stays null. at() throws when an entry lacks "user" or
    // "login", while absent fields inside them fall back to defaults.
    SeedUser u;
    u.user = entry.at("user");
    u.id = u.user.value("id", 0);
    u.userName = text(u.user, "userName");
    u.pin = text(u.user, "pin");
    u.roleId = u.user.value("roleID", 0);
    u.pinPad = u.user.value("isActivePinPad", false);
    u.password = text(entry.at("login"), "password");
    s.users.push_back(std::move(u));
  }
  return s;
}

// Names match whatever their case, but only within the company. A user without "companyID" counts
// as -1 and so does not match company 0.
const SeedUser* SeedData::userByName(const QString& userName, int companyId) const {
  for (const auto& u : users)
    if (u.userName.compare(userName, Qt::CaseInsensitive) == 0 && u.user.value("companyID", -1) == companyId)
      return &u;
  return nullptr;
}

const SeedUser* SeedData::userById(int id) const {
  for (const auto& u : users)
    if (u.id == id) return &u;
  return nullptr;
}

rec::Json SeedData::roleMenus(int roleId) const {
  for (const auto& r : roles)
    if (r.value("id", 0) == roleId) return r.value("userRole", rec::Json::array());
  return rec::Json::array();
}

rec::Json SeedData::printer(int id) const {
  for (const auto& p : printers)
    if (p.value("id", 0) == id) return p;
  return nullptr;
}

int SeedData::companyId() const {
  return company.value("id", 0);
}
QString SeedData::companyGuid() const {
  return text(company, "guid");
}
QString SeedData::productVersion() const {
  return text(settings, "productVersion");
}
