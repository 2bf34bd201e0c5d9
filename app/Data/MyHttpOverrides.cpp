#include "Data/MyHttpOverrides.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#if QT_CONFIG(ssl)
#include <QSslConfiguration>
#include <QSslSocket>
#endif

#include "Data/LoadingOverlayHook.h"

namespace {
std::unique_ptr<MyHttpOverrides>& installedOverrides() {
  static std::unique_ptr<MyHttpOverrides> o;
  return o;
}
LoadingOverlayHook*& installedHook() {
  static LoadingOverlayHook* h = nullptr;
  return h;
}
}  // namespace

std::unique_ptr<QNetworkAccessManager> MyHttpOverrides::createHttpClient() const {
  auto client = std::make_unique<QNetworkAccessManager>();
  client->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
  return client;
}

void MyHttpOverrides::prepare(QNetworkRequest& request) const {
#if QT_CONFIG(ssl)
  QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();  // the system's CA certificates
  ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
  request.setSslConfiguration(ssl);
#endif
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
}

void MyHttpOverrides::install(std::unique_ptr<MyHttpOverrides> overrides) { installedOverrides() = std::move(overrides); }

const MyHttpOverrides& MyHttpOverrides::current() {
  static const MyHttpOverrides fallback;
  return installedOverrides() ? *installedOverrides() : fallback;
}

void LoadingOverlayHook::install(LoadingOverlayHook* hook) { installedHook() = hook; }
LoadingOverlayHook* LoadingOverlayHook::installed() { return installedHook(); }
