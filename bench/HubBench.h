// The hub benchmarks' connection to the fake back office's hub.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <memory>

#include "FakeBackOffice.h"
#include "ScreenBench.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "platform/hub/HubConnection.h"

namespace hub_bench {

// Connects the session's hub to the office's hub under the session
// credential, as the app does after its login; null when it did not connect.
inline std::shared_ptr<hub::HubConnection> connectSessionHub(FakeBackOffice& office) {
  auto c = hub::HubConnection::create(office.hub().hubUrl(QStringLiteral("user-guid")));
  c->setAuthorization(
      [] { return QByteArray("basic ") + QByteArray::fromStdString(session().userCredentials()); });
  session().setHubConnection(c);
  auto started = std::make_shared<bool>(false);
  uitest::startHub(c, started);
  if (!screen_bench::spinUntil([&] { return *started; })) {
    std::fprintf(stderr, "the hub did not connect\n");
    return nullptr;
  }
  return c;
}

}  // namespace hub_bench
