#include "ui/AppHelpersUi.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace Utulity {

namespace {
FileOpener& fileOpener() {
  static FileOpener opener;
  return opener;
}
}  // namespace

void setFileOpener(FileOpener opener) {
  fileOpener() = std::move(opener);
}

QCoro::Task<QString> downloadAndOpenExcel(std::string address) {
  const QString path = co_await downloadToDocuments(std::move(address));
  const QString name = QFileInfo(path).fileName();
  if (!isOpenableDownload(name))
    throw DownloadError("Dosya indirildi ancak bu dosya türü açılmıyor: " + path.toStdString());
  QFile file(path);
  const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(8) : QByteArray();
  if (!contentMatchesType(name, head))
    throw DownloadError("Dosya indirildi ancak geçerli bir " +
                        QFileInfo(path).suffix().toUpper().toStdString() + " dosyası değil (" +
                        std::to_string(QFileInfo(path).size()) + " bayt), açılmadı: " + path.toStdString());
  const bool opened =
      fileOpener() ? fileOpener()(path) : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  if (!opened) throw DownloadError("Dosya açılamadı: " + path.toStdString());
  co_return path;
}

}  // namespace Utulity
