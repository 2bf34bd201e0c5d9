// Opening a link that the back office answered (a report's spreadsheet) with
// the system's handler. Only https links, or links on the back office's own
// host, are opened; anything else (file:, other schemes, plain http to
// another host) is refused.
//
//   if (!Utulity::isOpenableLink(link)) { ...show "baglanti_guvenli_degil"... }
//   const bool opened = Utulity::openLink(link);
#pragma once

#include <functional>

#include <QString>
#include <QUrl>

namespace Utulity {

// True for an https link with a host, or an http(s) link whose host and port
// are those of `apiBaseUrl`.
bool isOpenableLink(const QUrl& link);
// Opens an openable link; false when it is refused or the handler fails.
bool openLink(const QUrl& link);

// How a link is handed to the system; tests record it.
using UrlLauncher = std::function<bool(const QUrl& link)>;
void setUrlLauncher(UrlLauncher launcher);

}  // namespace Utulity
