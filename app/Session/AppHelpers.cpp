#include "Session/AppHelpers.h"

#include <qcoro/qcoronetworkreply.h>

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStandardPaths>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Data/MyHttpOverrides.h"
#include "Data/RestApi.h"
#include "Session/Session.h"
#include "platform/channels/Channels.h"
#include "platform/process/ProgramLauncher.h"

// ---- NotificationAlerts -----------------------------------------------------

std::string NotificationAlerts::assetOf(int sound) {
  return "sound/" + std::to_string(sound == 0 ? 2 : sound) + ".mp3";
}

void NotificationAlerts::show(int sound) {
  rec::Json args;
  args["asset"] = assetOf(sound);
  Channels::invoke(channel::kAudio, "play", args, [](ChannelResult r) {
    if (r.ok()) return;
    const std::string reason = r.error.message.empty() ? r.error.code : r.error.message;
    qDebug().noquote() << QStringLiteral("ses çalışanmıyor hata ") + QString::fromStdString(reason);
  });
}

namespace Utulity {

// ---- phone links ------------------------------------------------------------

std::string phoneLink(const std::string& number) {
  QString n = QString::fromStdString(number);
  n.remove(QLatin1Char(' '));
  // The digits and the usual punctuation of a phone number stay as they are;
  // a comma is the dialler's pause before an extension.
  return "tel:" + QUrl::toPercentEncoding(n, "+()*,").toStdString();
}

void makingPhoneCall(const std::string& number) {
  rec::Json args;
  args["url"] = phoneLink(number);
  Channels::invoke(channel::kUrlLauncher, "launch", args);
}

// ---- the tray notice ----------------------------------------------------------

void showTrayBalloon() {
  const QString program = ProgramLauncher::resolve(QString::fromUtf8(kToastProgram));
  LaunchRequest request{
      program, {QString::fromUtf8(kToastTitle), QString::fromUtf8(kToastText)}, {}, LaunchMode::Attached};
  if (program.isEmpty() || !ProgramLauncher::instance().run(request, kToastTimeoutMs))
    throw std::runtime_error(std::string(kToastProgram) + " çalıştırılamadı");
}

// ---- initials -------------------------------------------------------------------

std::string getInitials(const std::string& name) {
  QString s = QString::fromStdString(name);
  for (int run = 6; run >= 2; --run) s.replace(QString(run, QLatin1Char(' ')), QStringLiteral(" "));
  const QStringList pieces = s.split(QLatin1Char(' '));
  QString out;
  for (int i = 0; i < pieces.size() && i < 2; ++i) {
    const QString& p = pieces[i];
    if (p.isEmpty()) continue;
    // One whole character, also when it takes two UTF-16 units.
    out += p.left(p.at(0).isHighSurrogate() && p.size() > 1 ? 2 : 1);
  }
  return out.toStdString();
}

// ---- downloads ----------------------------------------------------------------

namespace {
// Replies and clients go after the signal that resumed us has returned.
struct LaterDeleter {
  void operator()(QObject* o) const {
    if (o) o->deleteLater();
  }
};

QString& documentsOverride() {
  static QString folder;
  return folder;
}
}  // namespace

std::optional<QString> downloadFileName(const QUrl& address, qint64 nowMs) {
  // The path as sent, cut at its last "/": an encoded separator ("%2F") stays
  // inside the segment and is refused below once decoded.
  const QString path = address.path(QUrl::FullyEncoded);
  const QString encoded = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  if (encoded.isEmpty()) return QStringLiteral("excel_") + QString::number(nowMs) + QStringLiteral(".xlsx");
  const QString name = QUrl::fromPercentEncoding(encoded.toUtf8());
  if (name == QLatin1String(".") || name == QLatin1String("..")) return std::nullopt;
  for (QChar c : name) {
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20 ||
        c.unicode() == 0x7f)
      return std::nullopt;
  }
  return name;
}

bool isOpenableDownload(const QString& fileName) {
  static const QStringList kTypes{"xlsx", "xls", "xlsm", "xlsb", "csv", "ods", "pdf"};
  const int dot = fileName.lastIndexOf(QLatin1Char('.'));
  if (dot <= 0) return false;
  return kTypes.contains(fileName.mid(dot + 1).toLower());
}

QString documentsFolder() {
  if (!documentsOverride().isEmpty()) return documentsOverride();
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void setDocumentsFolder(const QString& folder) {
  documentsOverride() = folder;
}

QString freeNameCandidate(const QString& name, int n) {
  if (n <= 1) return name;
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  const QString stem = dot > 0 ? name.left(dot) : name;
  const QString suffix = dot > 0 ? name.mid(dot) : QString();
  return stem + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')') + suffix;
}

QString reserveFreeName(const QString& folder, const QString& name) {
  const QDir dir(folder);
  for (int n = 1; n < 10000; ++n) {
    const QString path = dir.filePath(freeNameCandidate(name, n));
    if (QFileInfo::exists(path)) continue;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return path;  // taken by us
    if (!QFileInfo::exists(path)) return {};  // not a name clash: the folder refuses
  }
  return {};
}

bool contentMatchesType(const QString& fileName, const QByteArray& head) {
  const QString type = QFileInfo(fileName).suffix().toLower();
  if (type == QLatin1String("xlsx") || type == QLatin1String("xlsm") || type == QLatin1String("ods"))
    return head.startsWith(QByteArray("PK\x03\x04", 4));
  if (type == QLatin1String("xls") || type == QLatin1String("xlsb"))
    return head.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) ||
           head.startsWith(QByteArray("PK\x03\x04", 4));
  if (type == QLatin1String("pdf")) return head.startsWith("%PDF");
  return true;
}

QCoro::Task<QString> downloadToDocuments(std::string address) {
  const QUrl url(QString::fromStdString(address));
  const std::optional<QString> name = downloadFileName(url, QDateTime::currentMSecsSinceEpoch());
  if (!name) throw DownloadError("İndirme başarısız: geçersiz dosya adı");

  QNetworkAccessManager* client = MyHttpOverrides::sharedClient();  // the program's one client
  QNetworkRequest request(url);
  std::unique_ptr<QNetworkReply, LaterDeleter> reply(client->get(request));
  co_await reply.get();
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (!status.isValid()) throw DownloadError(reply->errorString().toStdString());
  if (status.toInt() != 200) throw DownloadError("İndirme başarısız: " + std::to_string(status.toInt()));

  QDir().mkpath(documentsFolder());
  // Never replaces a file: the name is taken by creating it empty and
  // exclusively, then filled; a failed write leaves no empty file behind.
  const QString target = reserveFreeName(documentsFolder(), *name);
  if (target.isEmpty()) throw DownloadError("İndirme başarısız: dosya oluşturulamadı");
  QSaveFile file(target);
  if (!file.open(QIODevice::WriteOnly)) {
    QFile::remove(target);
    throw DownloadError(file.errorString().toStdString());
  }
  file.write(reply->readAll());
  if (!file.commit()) {
    QFile::remove(target);
    throw DownloadError(file.errorString().toStdString());
  }
  co_return target;
}

// ---- ending the app -----------------------------------------------------------

namespace {
ExitFunction& exitFunction() {
  static ExitFunction fn;
  return fn;
}
}  // namespace

void setExitFunction(ExitFunction fn) {
  exitFunction() = std::move(fn);
}

void exitProcess(int code) {
  if (exitFunction()) {
    exitFunction()(code);
    return;
  }
  // At once: no destructors, no event loop; only the console is flushed so
  // that its last lines are not lost.
  std::fflush(nullptr);
  std::_Exit(code);
}

void close() {
  session().setUser(AuthenticatedUser{});
  exitProcess(0);
}

}  // namespace Utulity
