// Stand-ins for the side programs that the app starts from its program folder.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "Utulity/SideProgramConfig.h"
#include "platform/process/ProgramLauncher.h"

namespace uitest {

// Points the program folder at `folder` and puts a stand-in for the register's
// bridge program there (started at the login of the user who holds the
// register). It ends at once: a fake bridge answers for it. False when the
// file cannot be written.
inline bool installRegisterBridgeStandIn(const QString& folder) {
  ProgramLauncher::setProgramFolder(folder);
  const QString program = ProgramLauncher::resolve(QString::fromLatin1(Utulity::kHuginBridge));
  QDir().mkpath(QFileInfo(program).path());
  QFile stand(program);
  if (!stand.open(QIODevice::WriteOnly) || stand.write("#!/bin/sh\nexit 0\n") < 0) return false;
  stand.close();
  return stand.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace uitest
