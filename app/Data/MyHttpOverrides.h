// The process-wide HTTP client factory. Each call of the REST client makes its
// own client from it and shares no connection with other calls. Clients verify
// the server's certificate against the system's trust store; there is no
// switch that turns verification off.
#pragma once

#include <memory>

class QNetworkAccessManager;
class QNetworkRequest;

class MyHttpOverrides {
 public:
  virtual ~MyHttpOverrides() = default;

  // A new client for one call.
  virtual std::unique_ptr<QNetworkAccessManager> createHttpClient() const;
  // Puts the transport settings that every request carries on `request`:
  // peer verification against the system's trust store, redirects followed
  // only within the same origin (the credential never leaves its host).
  virtual void prepare(QNetworkRequest& request) const;

  // Installs the factory (start-up); nullptr puts the default back. Owned.
  static void install(std::unique_ptr<MyHttpOverrides> overrides);
  // The installed factory, or the default one.
  static const MyHttpOverrides& current();
};
