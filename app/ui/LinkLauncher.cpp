#include "ui/LinkLauncher.h"

#include <QDesktopServices>

#include "Session/Session.h"

namespace Utulity {

namespace {
UrlLauncher& launcher() {
  static UrlLauncher l;
  return l;
}
}  // namespace

void setUrlLauncher(UrlLauncher l) {
  launcher() = std::move(l);
}

bool isOpenableLink(const QUrl& link) {
  if (!link.isValid() || link.host().isEmpty() || !link.userInfo().isEmpty()) return false;
  const QString scheme = link.scheme().toLower();
  if (scheme == QLatin1String("https")) return true;
  if (scheme != QLatin1String("http")) return false;
  const QUrl office(QString::fromStdString(session().apiBaseUrl()));
  return office.isValid() && !office.host().isEmpty() &&
         office.host().compare(link.host(), Qt::CaseInsensitive) == 0 &&
         office.port(office.scheme() == QLatin1String("https") ? 443 : 80) == link.port(80);
}

bool openLink(const QUrl& link) {
  if (!isOpenableLink(link)) return false;
  return launcher() ? launcher()(link) : QDesktopServices::openUrl(link);
}

void openBrowser(const std::string& url) {
  const QUrl link(QString::fromStdString(url));
  if (launcher())
    launcher()(link);
  else
    QDesktopServices::openUrl(link);
}

}  // namespace Utulity
