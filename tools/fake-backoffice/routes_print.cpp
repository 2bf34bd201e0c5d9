#include "routes_print.h"

#include <algorithm>
#include <memory>

#include "route_helpers.h"

namespace {

rec::Json jobDefaults() {
  return rec::Json{{"id", 0},          {"processValue", nullptr}, {"jobs", nullptr},
                   {"userID", 0},      {"printerGuid", nullptr},  {"serviceFee", 0.0},
                   {"isComplate", false}, {"companyID", 1},       {"createDate", "2024-03-05T09:07:00"}};
}

}  // namespace

void PrintRoutes::queue(rec::Json job) { jobs.push_back(fakeroutes::withDefaults(jobDefaults(), job)); }

void PrintRoutes::queue(int id, const std::string& kind, const rec::Json& payload) {
  queue(rec::Json{{"id", id}, {"processValue", kind}, {"jobs", payload.dump()}});
}

std::vector<int> PrintRoutes::queued() const {
  std::vector<int> ids;
  for (const auto& j : jobs) ids.push_back(j.value("id", 0));
  return ids;
}

PrintRoutes& addPrintRoutes(FakeBackOffice& office) {
  auto* state = new PrintRoutes();
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });

  // Demo jobs of the seed, if any.
  const rec::Json seeded = fakeroutes::optionalSeedFile(office, "printJobs.json");
  if (seeded.is_array())
    for (const auto& j : seeded) state->queue(j);

  office.route("POST", "/api/printer/jobs", [state](const FakeRequest&, const FakeSession*) {
    ++state->fetches;
    return FakeBackOffice::ok(state->jobs);
  });
  office.route("POST", "/api/printer/jobscomplate", [state](const FakeRequest& r, const FakeSession*) {
    const rec::Json body = r.json();
    if (!body.is_object() || !body.contains("id") || !body["id"].is_number_integer())
      return FakeBackOffice::invalid(QStringLiteral("id gerekli"));
    const int id = body["id"].get<int>();
    state->completions.push_back(id);
    auto& list = state->jobs;
    list.erase(std::remove_if(list.begin(), list.end(), [id](const rec::Json& j) { return j.value("id", 0) == id; }),
               list.end());
    return FakeBackOffice::ok(nullptr);
  });
  return *state;
}
