// "url_launcher" and "maps_launcher": open web pages, phone links, mail and
// the updater's own scheme with the system's handler. Local files and
// programs are not opened through here: a URL that names one is refused.
#include <QDesktopServices>
#include <QUrl>
#include <QUrlQuery>

#include "Plugins.h"

namespace {

// Two plugins that hand URLs to the desktop through QDesktopServices and keep no state between
// calls. In the first, canLaunch and launch share this filter, so whatever canLaunch denies,
// launch answers with bad_url. The filter wants an absolute, non-local URL: "readme.txt" is
// relative and fails, "mailto:a@b" passes. The second applies a narrower http or https check to a
// given address, or builds a map address from coordinates.
bool Launchable(const QUrl& url) {
  if (!url.isValid() || url.isRelative() || url.isLocalFile()) return false;
  const QString scheme = url.scheme().toLower();
  // Single letters are drive letters ("C:\..."), not schemes.
  if (scheme.size() < 2) return false;
  static const QStringList refused = {QStringLiteral("file"), QStringLiteral("smb"), QStringLiteral("ftp"),
                                      QStringLiteral("javascript"), QStringLiteral("data")};
  return !refused.contains(scheme);
}

class UrlLauncherPlugin : public Plugin {
 public:
  void HandleMethodCall(const MethodCall& call, MethodResult result) override {
    // Strict parsing makes a malformed address invalid instead of having Qt repair it, so
    // Launchable then refuses it.
    const QUrl url(call.Argument(QStringLiteral("url")).toString(), QUrl::StrictMode);
    if (call.method == QLatin1String("canLaunch")) {
      result.Success(Launchable(url));
    } else if (call.method == QLatin1String("launch")) {
      if (!Launchable(url)) {
        result.Error(QStringLiteral("bad_url"), QStringLiteral("not a URL that can be opened"));
        return;
      }
      // A handler that could not be started is reported as a false result, not as an error.
      result.Success(QDesktopServices::openUrl(url));
    } else {
      result.NotImplemented();
    }
  }
};

class MapsLauncherPlugin : public Plugin {
 public:
  void HandleMethodCall(const MethodCall& call, MethodResult result) override {
    if (call.method != QLatin1String("openMap")) {
      result.NotImplemented();
      return;
    }
    QUrl url;
    const QJsonValue given = call.Argument(QStringLiteral("url"));
    // A string url wins and any coordinates beside it are ignored; a bad one ends in bad_url
    // without falling back to them.
    if (given.isString()) {
      url = QUrl(given.toString(), QUrl::StrictMode);
      const QString scheme = url.scheme().toLower();
      if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        result.Error(QStringLiteral("bad_url"), QStringLiteral("a maps address is http or https"));
        return;
      }
    } else {
      const QJsonValue lat = call.Argument(QStringLiteral("latitude"));
      const QJsonValue lon = call.Argument(QStringLiteral("longitude"));
      // The limits themselves are allowed: latitude 90 passes, 90.5 does not. Numbers sent as text
      // are rejected by isDouble.
      if (!lat.isDouble() || !lon.isDouble() || std::abs(lat.toDouble()) > 90 ||
          std::abs(lon.toDouble()) > 180) {
        result.Error(QStringLiteral("bad_arguments"), QStringLiteral("latitude and longitude are needed"));
        return;
      }
      url = MapUrl(lat.toDouble(), lon.toDouble());
    }
    result.Success(QDesktopServices::openUrl(url));
  }

  // The query places the marker and the fragment positions the view. Six decimals always use a
  // dot, whatever the locale: 41 and 29.5 give mlat=41.000000, mlon=29.500000 and
  // map=17/41.000000/29.500000.
  static QUrl MapUrl(double latitude, double longitude) {
    const QString lat = QString::number(latitude, 'f', 6), lon = QString::number(longitude, 'f', 6);
    QUrl url(QStringLiteral("https://www.openstreetmap.org/"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("mlat"), lat);
    query.addQueryItem(QStringLiteral("mlon"), lon);
    url.setQuery(query);
    url.setFragment(QStringLiteral("map=17/%1/%2").arg(lat, lon));
    return url;
  }
};

}  // namespace

// The registrar is not kept, since this plugin sends no events.
void UrlLauncherPluginRegister(PluginRegistrar registrar, const PluginEnvironment&) {
  auto plugin = std::make_unique<UrlLauncherPlugin>();
  registrar.SetMethodHandler(QStringLiteral("url_launcher"), plugin.get());
  registrar.AddPlugin(std::move(plugin));
}

void MapsLauncherPluginRegister(PluginRegistrar registrar, const PluginEnvironment&) {
  auto plugin = std::make_unique<MapsLauncherPlugin>();
  registrar.SetMethodHandler(QStringLiteral("maps_launcher"), plugin.get());
  registrar.AddPlugin(std::move(plugin));
}
