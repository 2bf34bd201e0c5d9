// Stand-ins for the side programs that the app starts from its program folder.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include "Session/DualScreen.h"
#include "Session/SideProgramConfig.h"
#include "platform/process/ProgramLauncher.h"
#include "platform/settings/SettingsStore.h"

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

// Puts a stand-in for the customer display's set-up program in the program
// folder (installRegisterBridgeStandIn points the launcher at it): it writes
// the displays it finds, `displays` ("DISPLAY1,DISPLAY2"), to
// dualscreen/display.txt of the folder it runs in, as the set-up program
// does, and ends at once. False when the file cannot be written.
inline bool installDualScreenSetUpStandIn(const QString& displays) {
  const QString program = ProgramLauncher::resolve(QString::fromLatin1(Utulity::kDualScreenProgram));
  if (program.isEmpty()) return false;
  QDir().mkpath(QFileInfo(program).path());
  QFile stand(program);
  QString quoted = displays;
  quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
  const QByteArray script = "#!/bin/sh\nmkdir -p dualscreen && printf '%s' '" + quoted.toUtf8() +
                            "' > dualscreen/display.txt\nexit 0\n";
  if (!stand.open(QIODevice::WriteOnly) || stand.write(script) < 0) return false;
  stand.close();
  return stand.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The program's own folders, as a station of its own has them: the settings
// folder, the working folder (catalogue cache, side-program files) and the
// program folder with the register bridge's stand-in. They go with it.
struct ProgramFolders {
  QTemporaryDir settings, work, programs;
  // Points the program at the folders; false when one cannot be made.
  bool install() {
    if (!settings.isValid() || !work.isValid() || !programs.isValid()) return false;
    SettingsStore::setFolder(settings.path());
    QDir::setCurrent(work.path());
    return installRegisterBridgeStandIn(programs.path());
  }
};

}  // namespace uitest
