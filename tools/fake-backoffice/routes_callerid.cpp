#include "routes_callerid.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include "route_helpers.h"
#include "routes_config.h"
#include "routes_customers.h"

namespace {

using Json = rec::Json;

using fakeroutes::idOf;
using fakeroutes::textOf;

QString queryText(const FakeRequest& r, const char* key) {
  return r.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

}  // namespace

int CallerIdRoutes::pushCall(const Json& caller) {
  const Json message{{"UserGUID", ""},          {"CompanyGUID", office->seed().companyGuid().toStdString()},
                     {"ProcessType", 9},        {"ProcessValue", ""},
                     {"Values", caller.dump()}, {"sound_id", 2}};
  return office->hub().pushText("ReceiveMessage", message.dump());
}

int CallerIdRoutes::ring(const std::string& number, const Json& caller, std::int64_t companyId) {
  history.insert(history.begin(),
                 Json{{"createDate", QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toStdString()},
                      {"number", number},
                      {"customerID", idOf(caller, "id")},
                      {"surname", textOf(caller, "surname")},
                      {"name", textOf(caller, "name")},
                      {"branchID", 0},
                      {"companyID", companyId}});
  return pushCall(caller);
}

Json CallerIdRoutes::callerFor(const std::string& number, const std::string& line) const {
  if (customers) {
    for (const Json& c : customers->customers) {
      if (textOf(c, "gsm") != number) continue;
      Json known = c;
      known["tableName"] = line;
      return known;
    }
  }
  return Json{{"id", 0},           {"name", ""},        {"surname", ""},
              {"gsm", number},     {"tableName", line}, {"customerAddress", Json::array()},
              {"orderQuantity", 0}};
}

CallerIdRoutes& addCallerIdRoutes(FakeBackOffice& office, ConfigRoutes& config, CustomerRoutes* customers) {
  auto* state = new CallerIdRoutes;
  state->office = &office;
  state->config = &config;
  state->customers = customers;
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });

  office.route("GET", "/api/callerid/callhistory", [state](const FakeRequest&, const FakeSession*) {
    return FakeBackOffice::ok(state->history);
  });

  office.route("GET", "/api/callerid/callrequest", [state](const FakeRequest& r, const FakeSession* session) {
    const QString company = queryText(r, "CompanyID");
    if (!session || company != QString::number(session->companyId))
      return FakeBackOffice::invalid(QStringLiteral("Firma bulunamadı"), 200);
    const std::string ncid = queryText(r, "NCID").toStdString();
    const Json* device = nullptr;
    for (const Json& d : state->config->callerIdDevices)
      if (textOf(d, "ncid") == ncid) device = &d;
    if (!device) return FakeBackOffice::invalid(QStringLiteral("Cihaz bulunamadı"), 200);
    const std::string number = queryText(r, "CD").toStdString();
    if (number.empty()) return FakeBackOffice::invalid(QStringLiteral("Numara yok"), 200);
    std::string line = textOf(*device, "name");
    if (line.empty()) line = "Hat " + queryText(r, "LINENUMBER").toStdString();
    const Json caller = state->callerFor(number, line);
    state->testCalls.push_back(r.query);
    state->ring(number, caller, session->companyId);
    return FakeBackOffice::ok(true);
  });

  // The demo's ring: a call on the demo's first line (or `line`), as a
  // caller-ID device would announce it. No session: a command on this
  // machine rings it (scripts/ring.sh).
  office.route(
      "POST", "/demo/ring",
      [state](const FakeRequest& r, const FakeSession*) {
        const std::string number = queryText(r, "number").trimmed().toStdString();
        if (number.empty()) return FakeBackOffice::invalid(QStringLiteral("Numara yok"), 400);
        std::string line = queryText(r, "line").toStdString();
        if (line.empty() && state->config && !state->config->callerIdDevices.empty())
          line = textOf(state->config->callerIdDevices.front(), "name");
        if (line.empty()) line = "Hat 1";
        return FakeBackOffice::ok(state->ring(number, state->callerFor(number, line),
                                              state->office->seed().company.value("id", 0)));
      },
      true);
  return *state;
}
