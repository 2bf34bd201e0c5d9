#include "platform/process/ProgramLauncher.h"

#include <qcoro/qcoroprocess.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <chrono>

namespace {

std::shared_ptr<ProgramLauncher>& current() {
  static std::shared_ptr<ProgramLauncher> launcher;
  return launcher;
}

QString& folderOverride() {
  static QString folder;
  return folder;
}

}  // namespace

ProgramLauncher& ProgramLauncher::instance() {
  auto& l = current();
  if (!l) l = std::make_shared<QProcessLauncher>();
  return *l;
}

void ProgramLauncher::setInstance(std::shared_ptr<ProgramLauncher> launcher) {
  current() = std::move(launcher);
}

QString ProgramLauncher::programFolder() {
  if (!folderOverride().isEmpty()) return folderOverride();
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  return QDir::currentPath();
}

void ProgramLauncher::setProgramFolder(const QString& folder) {
  folderOverride() = folder;
}

QString ProgramLauncher::resolve(const QString& relative) {
  QString rel = relative;
  rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (rel.size() >= 2 && rel.at(1) == QLatin1Char(':')) return {};  // a drive path
  const QStringList parts = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  if (parts.isEmpty()) return {};
  for (const QString& p : parts)
    if (p == QLatin1String("..") || p == QLatin1String(".")) return {};
  return QDir(programFolder()).filePath(parts.join(QLatin1Char('/')));
}

std::optional<std::string> QProcessLauncher::start(const LaunchRequest& request) {
  if (request.program.isEmpty()) return std::string("no program");
  if (!QFileInfo(request.program).isAbsolute()) return std::string("not an absolute program path");
  const QString dir = request.workingDirectory.isEmpty() ? QDir::currentPath() : request.workingDirectory;
  if (request.mode == LaunchMode::Detached) {
    QProcess p;
    p.setProgram(request.program);
    p.setArguments(request.arguments);
    p.setWorkingDirectory(dir);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    if (!p.startDetached()) return p.errorString().toStdString();
    return std::nullopt;
  }
  // Attached: a child whose output goes nowhere; the object lives with the
  // application and deletes itself when the program ends.
  auto* p = new QProcess(QCoreApplication::instance());
  p->setProgram(request.program);
  p->setArguments(request.arguments);
  p->setWorkingDirectory(dir);
  p->setStandardOutputFile(QProcess::nullDevice());
  p->setStandardErrorFile(QProcess::nullDevice());
  p->start();
  if (!p->waitForStarted(5000)) {
    std::string error = p->errorString().toStdString();
    delete p;
    return error;
  }
  QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
  return std::nullopt;
}

std::optional<RunResult> QProcessLauncher::run(const LaunchRequest& request, int timeoutMs) {
  if (request.program.isEmpty() || !QFileInfo(request.program).isAbsolute()) return std::nullopt;
  QProcess p;
  p.setProgram(request.program);
  p.setArguments(request.arguments);
  p.setWorkingDirectory(request.workingDirectory.isEmpty() ? QDir::currentPath() : request.workingDirectory);
  p.setStandardErrorFile(QProcess::nullDevice());
  p.start();
  if (!p.waitForStarted(5000)) return std::nullopt;
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    p.waitForFinished(1000);
    return std::nullopt;
  }
  return RunResult{p.exitCode(), p.readAllStandardOutput()};
}

QCoro::Task<std::optional<RunResult>> ProgramLauncher::runLater(LaunchRequest request, int timeoutMs) {
  co_return run(request, timeoutMs);
}

QCoro::Task<std::optional<RunResult>> QProcessLauncher::runLater(LaunchRequest request, int timeoutMs) {
  const QFileInfo program(request.program);
  if (request.program.isEmpty() || !program.isAbsolute() || !program.isFile()) co_return std::nullopt;
  auto p = std::make_unique<QProcess>();
  p->setProgram(request.program);
  p->setArguments(request.arguments);
  p->setWorkingDirectory(request.workingDirectory.isEmpty() ? QDir::currentPath() : request.workingDirectory);
  p->setStandardErrorFile(QProcess::nullDevice());
  p->start();
  if (!co_await qCoro(*p).waitForStarted(std::chrono::milliseconds(5000))) co_return std::nullopt;
  if (!co_await qCoro(*p).waitForFinished(std::chrono::milliseconds(timeoutMs))) {
    p->kill();
    co_await qCoro(*p).waitForFinished(std::chrono::milliseconds(1000));
    co_return std::nullopt;
  }
  co_return RunResult{p->exitCode(), p->readAllStandardOutput()};
}

bool QProcessLauncher::exists(const QString& path) const {
  return !path.isEmpty() && QFileInfo(path).isFile();
}

std::optional<std::string> RecordingLauncher::start(const LaunchRequest& request) {
  started.push_back(request);
  if (request.program.isEmpty() || failing.contains(request.program)) return std::string("cannot start");
  return std::nullopt;
}

std::optional<RunResult> RecordingLauncher::run(const LaunchRequest& request, int) {
  started.push_back(request);
  if (failing.contains(request.program)) return std::nullopt;
  return runResult;
}

bool RecordingLauncher::exists(const QString& path) const {
  return existing.contains(path);
}
