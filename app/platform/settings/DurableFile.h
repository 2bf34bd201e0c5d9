// Small files that must survive a crash or a power cut whole: each write
// replaces the file atomically and reaches the disk before it answers. The
// settings store's neighbours (the print service's journal of delivered
// slips) are kept this way.
//
//   if (!durable::replaceFile(path, bytes, &error)) ... the old file stays
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace durable {

// Writes `bytes` to "<path>.part" beside the file, flushes it to the disk,
// renames it over `path` and flushes the folder, so that after a crash the
// file holds the old bytes or the new ones, never a mix. Mode 0600; the
// folder is made when missing. False (with `error`) when a step failed; the
// old file then stays as it was. A ".part" left by a crash is overwritten by
// the next write.
bool replaceFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// Removes the file (and a ".part" left beside it) and flushes the folder.
// True when no file is left.
bool removeFile(const QString& path, QString* error = nullptr);
// The file's bytes; nothing when there is none or it cannot be read.
std::optional<QByteArray> readFile(const QString& path);

}  // namespace durable
