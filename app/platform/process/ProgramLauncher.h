// Starting the station's side programs (caller-ID programs, fiscal-register
// bridges, the dual screen, ...).
//
// A side program is named by its place relative to the program's folder, in
// the Windows form the installers use ("\cashregister\hugin\X.exe"). It is
// resolved against the folder of the KestrunPOS executable, keeping the
// relative layout (cashregister/hugin/X.exe under it), and never through the
// search path. Programs are always started directly with an argument list,
// never through a shell.
//
// The launcher is an interface so that tests can record what would have been
// started (RecordingLauncher). The process-wide launcher is a QProcess one
// unless a test installs another.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

// How a program is started.
enum class LaunchMode {
  Detached,  // runs on its own; no handle is kept
  Attached,  // a child process; its output is neither read nor waited for
};

struct LaunchRequest {
  QString program;  // resolved absolute path
  QStringList arguments;
  QString workingDirectory;  // empty: the process's current directory
  LaunchMode mode = LaunchMode::Detached;
};

// The outcome of a program run to completion.
struct RunResult {
  int exitCode = -1;
  QByteArray output;  // standard output
};

class ProgramLauncher {
 public:
  virtual ~ProgramLauncher() = default;

  // Starts the program; nullopt on success, else the error's text.
  virtual std::optional<std::string> start(const LaunchRequest& request) = 0;
  // Runs the program to its end (at most `timeoutMs`) and collects its
  // standard output; nullopt when it could not be started or did not end.
  virtual std::optional<RunResult> run(const LaunchRequest& request, int timeoutMs) = 0;
  // As run, but the caller's event loop keeps running while the program
  // does: the screen never freezes. A program still running after
  // `timeoutMs` is stopped (nullopt). The default awaits run().
  virtual QCoro::Task<std::optional<RunResult>> runLater(LaunchRequest request, int timeoutMs);
  // Whether a file exists at the resolved path.
  virtual bool exists(const QString& path) const = 0;

  // The process-wide launcher (a QProcessLauncher unless replaced).
  static ProgramLauncher& instance();
  // Replaces the process-wide launcher (tests); nullptr restores the default.
  static void setInstance(std::shared_ptr<ProgramLauncher> launcher);

  // The folder side programs are resolved against: the executable's folder,
  // or the folder a test set.
  static QString programFolder();
  static void setProgramFolder(const QString& folder);

  // "\callerid\easycid\X.exe" → <programFolder>/callerid/easycid/X.exe.
  // Returns an empty text when the relative path would leave the folder
  // ("..", an absolute or drive path).
  static QString resolve(const QString& relative);
};

// Starts programs with QProcess.
class QProcessLauncher final : public ProgramLauncher {
 public:
  std::optional<std::string> start(const LaunchRequest& request) override;
  std::optional<RunResult> run(const LaunchRequest& request, int timeoutMs) override;
  QCoro::Task<std::optional<RunResult>> runLater(LaunchRequest request, int timeoutMs) override;
  bool exists(const QString& path) const override;
};

// Records every start instead of starting anything (tests). Paths listed in
// `existing` exist; starts of paths in `failing` fail with "cannot start".
class RecordingLauncher : public ProgramLauncher {
 public:
  std::optional<std::string> start(const LaunchRequest& request) override;
  std::optional<RunResult> run(const LaunchRequest& request, int timeoutMs) override;
  bool exists(const QString& path) const override;

  std::vector<LaunchRequest> started;
  QStringList existing;
  QStringList failing;
  RunResult runResult;
};
