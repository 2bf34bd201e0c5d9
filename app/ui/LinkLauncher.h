// Opening a link that the back office answered (a report's spreadsheet) with
// the system's handler. Only https links, or links on the back office's own
// host, are opened; anything else (file:, other schemes, plain http to
// another host) is refused.
//
//   if (!Utulity::isOpenableLink(link)) { ...show "baglanti_guvenli_degil"... }
//   const bool opened = Utulity::openLink(link);
#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <string>

namespace Utulity {

// True for an https link with a host, or an http(s) link whose host and port
// are those of `apiBaseUrl`.
bool isOpenableLink(const QUrl& link);
// Opens an openable link; false when it is refused or the handler fails.
bool openLink(const QUrl& link);

// Opens a link the app builds itself (a map, a mail address, the maker's
// pages) with the system's handler, whatever its scheme.
void openBrowser(const std::string& url);

// How a link is handed to the system; tests record it.
using UrlLauncher = std::function<bool(const QUrl& link)>;
void setUrlLauncher(UrlLauncher launcher);

}  // namespace Utulity
