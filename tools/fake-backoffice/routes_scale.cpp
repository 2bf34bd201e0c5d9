#include "routes_scale.h"

#include <QObject>
#include <QUrlQuery>

void ScaleRoutes::seedDemo() {
  scales = rec::Json::array({rec::Json{{"id", 1},
                                       {"name", "Kasa Terazisi"},
                                       {"ipAddress", "127.0.0.1"},
                                       {"port", 7003},
                                       {"connectionTypeID", 1}},
                             rec::Json{{"id", 2},
                                       {"name", "Mutfak Terazisi"},
                                       {"ipAddress", "COM3"},
                                       {"port", 0},
                                       {"connectionTypeID", 3}}});
}

ScaleRoutes& addScaleRoutes(FakeBackOffice& office) {
  auto* state = new ScaleRoutes;
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });

  office.route("GET", "/api/scale/gets",
               [state](const FakeRequest&, const FakeSession*) { return FakeBackOffice::ok(state->scales); });

  office.route("GET", "/api/scale/update_user_default_scale",
               [state](const FakeRequest& r, const FakeSession* session) {
                 if (!session) return FakeBackOffice::invalid(QStringLiteral("Oturum bulunamadı"), 200);
                 if (state->refusal)
                   return FakeBackOffice::invalid(QString::fromStdString(*state->refusal), 200);
                 bool ok = false;
                 const std::int64_t id = r.query.queryItemValue(QStringLiteral("scaleID")).toLongLong(&ok);
                 if (!ok) return FakeBackOffice::invalid(QStringLiteral("Geçersiz terazi"), 200);
                 bool known = id == 0;
                 for (const rec::Json& s : state->scales)
                   if (s.value("id", std::int64_t{-1}) == id) known = true;
                 if (!known) return FakeBackOffice::invalid(QStringLiteral("Terazi bulunamadı"), 200);
                 state->defaults[session->userId] = id;
                 return FakeBackOffice::ok(true);
               });
  return *state;
}
