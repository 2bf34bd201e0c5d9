/*
 * Replaces, removes and reads whole files so that a change is on disk before success is reported.
 * On POSIX systems replaceFile() fills and flushes a ".part" file, renames it over the target and
 * then flushes the folder; that order keeps a half-written file from ever taking the target's
 * name. On Windows QSaveFile does the same work. Failures go through say() into the caller's
 * optional error text.
 */
#include "platform/settings/DurableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace durable {

namespace {

void say(QString* error, const QString& text) {
  if (error) *error = text;
}

#ifndef _WIN32
// Reads errno, so it must run before any other call that may change it.
QString systemError(const char* what, const QString& path) {
  return QStringLiteral("%1 %2: %3")
      .arg(QString::fromUtf8(what), path, QString::fromUtf8(std::strerror(errno)));
}

// Flushes the folder's entries, so that a rename or removal in it is on disk.
bool syncFolder(const QString& folder, QString* error) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    say(error, systemError("cannot open", folder));
    return false;
  }
  const bool ok = ::fsync(fd) == 0;
  if (!ok) say(error, systemError("cannot flush", folder));
  ::close(fd);
  return ok;
}
#endif

}  // namespace

bool replaceFile(const QString& path, const QByteArray& bytes, QString* error) {
  const QString folder = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(folder)) {
    say(error, QStringLiteral("cannot create the folder %1").arg(folder));
    return false;
  }
#ifndef _WIN32
  const QString part = path + QStringLiteral(".part");
  const QByteArray partName = QFile::encodeName(part);
  // O_TRUNC empties a ".part" left by an earlier run. The mode given here counts only when the
  // file is created, hence the fchmod() that follows.
  const int fd = ::open(partName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    say(error, systemError("cannot write", part));
    return false;
  }
  ::fchmod(fd, 0600);
  // write() may take fewer bytes than asked: with 10 bytes and a first write of 4, the next one
  // starts at offset 4 and asks for 6.
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  if (done != bytes.size() || ::fsync(fd) != 0) {
    // The message is built before close() and unlink(), which may change errno.
    say(error, systemError("cannot write", part));
    ::close(fd);
    ::unlink(partName.constData());
    return false;
  }
  // close() can still report a late write error, so it is checked before the rename.
  if (::close(fd) != 0) {
    say(error, systemError("cannot write", part));
    ::unlink(partName.constData());
    return false;
  }
  if (::rename(partName.constData(), QFile::encodeName(path).constData()) != 0) {
    say(error, systemError("cannot replace", path));
    ::unlink(partName.constData());
    return false;
  }
  // The rename lasts through a power cut only once the folder itself is flushed.
  return syncFolder(folder, error);
#else
  // QSaveFile writes beside the file, flushes it to the disk and moves it
  // over the old one in one step.
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
    say(error, QStringLiteral("cannot write %1: %2").arg(path, f.errorString()));
    f.cancelWriting();
    return false;
  }
  return true;
#endif
}

bool removeFile(const QString& path, QString* error) {
  // The result is not checked, since usually there is no ".part" to remove.
  QFile::remove(path + QStringLiteral(".part"));
  if (QFile::exists(path) && !QFile::remove(path)) {
    say(error, QStringLiteral("cannot remove %1").arg(path));
    return false;
  }
#ifndef _WIN32
  const QString folder = QFileInfo(path).absolutePath();
  // With no folder there is no entry to flush, and the file is gone already.
  return !QFileInfo::exists(folder) || syncFolder(folder, error);
#else
  return true;
#endif
}

std::optional<QByteArray> readFile(const QString& path) {
  QFile f(path);
  if (!f.exists() || !f.open(QIODevice::ReadOnly)) return std::nullopt;
  return f.readAll();
}

}  // namespace durable
