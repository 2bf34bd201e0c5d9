#include "Data/HomeRemoteHelp.h"

#include <QDebug>

#include "platform/settings/SettingsStore.h"

namespace HomeRemoteHelp {

std::string defaultPassword(std::int64_t companyId, std::int64_t branchId) {
  return std::to_string(companyId) + "-" + std::to_string(branchId);
}

std::string password(const Users& user) {
  if (SettingsStore* store = SettingsStore::tryInstance()) {
    if (auto value = store->getString(kPasswordKey); value && !value->empty()) return *value;
  }
  return defaultPassword(user.companyID, user.branchID);
}

LaunchRequest request(const Users& user, const std::string& credential) {
  LaunchRequest r;
  r.program = ProgramLauncher::resolve(QString::fromLatin1(kProgram));
  r.mode = LaunchMode::Detached;
  r.arguments = QStringList{
      QStringLiteral("--company"),  QString::number(user.companyID),
      QStringLiteral("--branch"),   QString::number(user.branchID),
      QStringLiteral("--user"),     QString::fromStdString(user.userName),
      QStringLiteral("--password"), QString::fromStdString(password(user)),
      QStringLiteral("--api-key"),  QString::fromStdString(credential),
  };
  return r;
}

std::optional<std::string> start(const Users& user, const std::string& credential) {
  auto error = ProgramLauncher::instance().start(request(user, credential));
  // The arguments carry secrets: only the program and the error are written.
  if (error)
    qInfo().noquote() << "remote help not started:" << QString::fromLatin1(kProgram)
                      << QString::fromStdString(*error);
  return error;
}

}  // namespace HomeRemoteHelp
