/*
 * Builds kitchen and bill print orders from a sale, queues them as jobs and serves the queue to
 * the clients that print. A queued job is announced over the hub, fetched through
 * /api/printer/jobs and stays in `jobs` until it is reported complete. The print order travels as
 * Json text inside the job's "jobs" field. Jobs from the seed enter the same queue when the routes
 * are added, with their printer addresses adjusted first. The state is deleted with the office.
 */
#include "routes_print.h"

#include <algorithm>
#include <map>
#include <memory>

#include "route_helpers.h"

namespace {

// Every queued job is laid over these fields, so callers pass only those that differ.
rec::Json jobDefaults() {
  return rec::Json{{"id", 0},
                   {"processValue", nullptr},
                   {"jobs", nullptr},
                   {"userID", 0},
                   {"printerGuid", nullptr},
                   {"serviceFee", 0.0},
                   {"isComplate", false},
                   {"companyID", 1},
                   {"createDate", "2024-03-05T09:07:00"}};
}

using Json = rec::Json;

using fakeroutes::idOf;
using fakeroutes::numberOf;
using fakeroutes::textOf;
// Gives an empty array for a missing key, a value of another type or a parent that is not an
// object, so callers can loop without checks.
Json list(const Json& j, const char* key) {
  if (j.is_object() && j.contains(key) && j[key].is_array()) return j[key];
  return Json::array();
}

// Adds the amounts of nested "ordersItems" to those of the lines. Called with depth 1 it counts
// three levels and ignores deeper ones: a line of 100 with an item of 15 that holds one of 5 gives
// 120.
double linesTotal(const Json& lines, int depth) {
  double sum = 0;
  for (const auto& l : lines)
    sum += numberOf(l, "amount") + (depth < 3 ? linesTotal(list(l, "ordersItems"), depth + 1) : 0);
  return sum;
}

// What every print order of a sale shares.
Json baseOrder(const Json& sale, const Json& printer, const std::string& tableName) {
  const Json checks = list(sale, "check");
  // Only the first check supplies the user name and the fallback number, even when the sale has
  // several.
  const Json check = checks.empty() ? Json::object() : checks[0];
  const std::int64_t vendorType = idOf(sale, "vendorTypeID");
  // The sale's number of the day, as the order lists and the kitchen show it.
  const std::int64_t number = idOf(sale, "checkNo") > 0 ? idOf(sale, "checkNo") : idOf(check, "checkNo");
  // A vendor type or timeout that is missing or not positive becomes 1 or 5.
  return Json{{"checksID", idOf(sale, "id")},
              {"checkNo", number},
              {"orderNo", 0},
              {"vendorType", vendorType > 0 ? vendorType : 1},
              {"fontType", 2},
              {"minSlipY", 2},
              {"printerConnectionType", idOf(printer, "printerConnectionTypeID")},
              {"printerColumnSizeID", idOf(printer, "printerColumnSizeID")},
              {"printerIPAddress", textOf(printer, "ipAddress")},
              {"printerDeviceName", textOf(printer, "deviceName")},
              {"printerName", textOf(printer, "name")},
              {"timeOut", idOf(printer, "timeOut") > 0 ? idOf(printer, "timeOut") : 5},
              {"tableName", tableName},
              {"userName", textOf(check, "userName")},
              {"dateTime", textOf(sale, "createDate")},
              {"orderItems", Json::array()}};
}

}  // namespace

// The order's own user and time replace those of the sale when present, so a later round shows who
// took it and when.
Json kitchenOrder(const Json& sale, const Json& order, const Json& printer, const std::string& tableName) {
  Json o = baseOrder(sale, printer, tableName);
  o["orderNo"] = idOf(order, "orderNo");
  if (!textOf(order, "userName").empty()) o["userName"] = textOf(order, "userName");
  if (!textOf(order, "createDate").empty()) o["dateTime"] = textOf(order, "createDate");
  o["orderItems"] = list(order, "ordersItem");
  return o;
}

Json billOrder(const Json& sale, const Json& printer, const std::string& tableName, int billTemplateID) {
  Json o = baseOrder(sale, printer, tableName);
  Json lines = Json::array();
  // Flattens the lines of all orders of all checks into one list, in their stored order.
  for (const auto& check : list(sale, "check"))
    for (const auto& order : list(check, "orders"))
      for (const auto& line : list(order, "ordersItem")) lines.push_back(line);
  // Must start at 1 for the depth limit in linesTotal to cover three levels.
  const double total = linesTotal(lines, 1);
  o["billTemplateID"] = billTemplateID;
  o["minSlipY"] = 0;
  o["orderItems"] = lines;
  o["footer"] = "Afiyet olsun";
  o["billFooterNote"] = "Bizi tercih ettiginiz icin tesekkurler";
  // Starts as wholly unpaid; queueBill lets `describePayments` edit the order afterwards.
  o["payment"] = Json{{"remainingAmount", total}, {"totalAmount", total}, {"paymentItem", Json::array()}};
  // Takes the 10 percent tax out of a total that already includes it: 110 - 110 / 1.1 = 10, which
  // leaves 100 as the net amount.
  const double vat = total - total / 1.1;
  o["checkSummaryProductGroup"] = Json::array({Json{{"productGroupName", "Yiyecek"},
                                                    {"kdvRate", 10.0},
                                                    {"amount", total - vat},
                                                    {"kdvSubjectVat", vat},
                                                    {"totalAmount", total}}});
  return o;
}

namespace {

// Carries only the kind of job, with "Values" empty, and is pushed without a user key. The job
// itself has to be fetched.
void announce(FakeBackOffice& office, const std::string& kind) {
  const Json message{{"UserGUID", ""},   {"CompanyGUID", office.seed().companyGuid().toStdString()},
                     {"ProcessType", 1}, {"ProcessValue", kind},
                     {"Values", ""},     {"sound_id", 0}};
  office.hub().pushText("ReceiveMessage", message.dump());
}

// The name of a table of the floor (areas hold their tables in "parentTable").
std::string findTable(const Json& tables, std::int64_t tableId) {
  for (const auto& area : tables)
    for (const auto& t : list(area, "parentTable"))
      if (idOf(t, "id") == tableId) return textOf(t, "name");
  return {};
}

}  // namespace

std::string tableNameOf(const Json& tables, const Json& sale) {
  const std::string table = findTable(tables, idOf(sale, "tableID"));
  if (!table.empty()) return table;
  // A sale without a table of its own is named by its channel and number.
  static const char* const channels[] = {"", "Masa", "Gel Al", "Hızlı Satış", "Paket"};
  const std::int64_t kind = idOf(sale, "vendorTypeID");
  // Keeps the index inside `channels` and leaves out kind 1, so a sale of that kind whose table is
  // not found gets an empty name. Kind 4 with check number 301 gives "Paket #301".
  if (kind < 2 || kind > 4) return {};
  return std::string(channels[kind]) + " #" + std::to_string(idOf(sale, "checkNo"));
}

namespace {

std::string tableNameOf(FakeBackOffice& office, const Json& sale) {
  // The leading :: is needed: inside this namespace the plain name finds only this overload, which
  // hides the global one.
  return ::tableNameOf(office.seed().tables, sale);
}

}  // namespace

int PrintRoutes::queueJob(const std::string& kind, const Json& payload) {
  const int id = nextJobId++;
  // Queued before the announcement, so a client that fetches as soon as it hears of the job finds
  // it.
  queue(id, kind, payload);
  if (office) announce(*office, kind);
  return id;
}

int PrintRoutes::queueKitchen(const Json& sale, const Json& order, const Json& printer) {
  const int id = nextJobId++;
  // Without an office the table name stays empty and nothing is announced, but the job is still
  // queued.
  Json o = kitchenOrder(sale, order, printer, office ? tableNameOf(*office, sale) : "");
  if (describeCustomer) describeCustomer(sale, o);
  // The payload is an array even for a single order; queueBill does the same.
  queue(id, "Order", Json::array({o}));
  if (office) announce(*office, "Order");
  return id;
}

int PrintRoutes::queueBill(const Json& sale, const Json& printer, int billTemplateID) {
  const int id = nextJobId++;
  Json o = billOrder(sale, printer, office ? tableNameOf(*office, sale) : "", billTemplateID);
  // Both callbacks edit the finished order in place, so they have to run before it is turned into
  // text below.
  if (describeCustomer) describeCustomer(sale, o);
  if (describePayments) describePayments(sale, o);
  // The bill adds the sale's service fee to its lines.
  queue(Json{
      {"id", id},
      {"processValue", "Bill"},
      {"jobs", Json::array({o}).dump()},
      {"serviceFee", sale.value("serviceFee", Json(0.0)).is_number() ? sale.value("serviceFee", 0.0) : 0.0}});
  if (office) announce(*office, "Bill");
  return id;
}

void PrintRoutes::queue(rec::Json job) {
  jobs.push_back(fakeroutes::withDefaults(jobDefaults(), job));
}

void PrintRoutes::queue(int id, const std::string& kind, const rec::Json& payload) {
  // dump() makes the payload a string, the form in which "jobs" is stored and later answered.
  queue(rec::Json{{"id", id}, {"processValue", kind}, {"jobs", payload.dump()}});
}

std::vector<int> PrintRoutes::queued() const {
  std::vector<int> ids;
  for (const auto& j : jobs) ids.push_back(j.value("id", 0));
  return ids;
}

PrintRoutes& addPrintRoutes(FakeBackOffice& office) {
  auto* state = new PrintRoutes();
  state->office = &office;
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });

  // Demo jobs of the seed, if any. A job names its printer by address; where
  // the office's printers were moved from the seed's addresses (a test's
  // recording printers on ports the system gives), the job follows its
  // printer, so that no job goes to an address of the seed file.
  std::map<std::string, std::string> moved;
  // The printers as the seed file has them, to compare with those the office holds now. The two
  // lists are matched by position, so their order has to agree.
  const rec::Json filed = fakeroutes::optionalSeedFile(office, "printers.json");
  const rec::Json& now = office.seed().printers;
  if (filed.is_array() && now.is_array())
    for (std::size_t i = 0; i < filed.size() && i < now.size(); ++i) {
      const std::string from =
          filed[i].is_object() ? filed[i].value("ipAddress", std::string()) : std::string();
      const std::string to = now[i].is_object() ? now[i].value("ipAddress", std::string()) : std::string();
      // Only real moves are noted; an empty map lets the loop below skip parsing the payloads.
      if (!from.empty() && !to.empty() && from != to) moved[from] = to;
    }
  const rec::Json seeded = fakeroutes::optionalSeedFile(office, "printJobs.json");
  if (seeded.is_array())
    for (rec::Json j : seeded) {
      if (!moved.empty() && j.is_object() && j.value("jobs", rec::Json()).is_string()) {
        // With exceptions switched off, unreadable text gives a value that is neither object nor
        // array, and the job is queued unchanged.
        rec::Json payload = rec::Json::parse(j["jobs"].get<std::string>(), nullptr, false);
        // Wraps a single order so that one loop handles both shapes; the original shape is
        // restored when the text is written back.
        if (payload.is_object()) payload = rec::Json::array({payload});
        if (payload.is_array()) {
          for (rec::Json& o : payload) {
            if (!o.is_object() || !o.value("printerIPAddress", rec::Json()).is_string()) continue;
            // Orders whose printer did not move keep their address.
            const auto to = moved.find(o["printerIPAddress"].get<std::string>());
            if (to != moved.end()) o["printerIPAddress"] = to->second;
          }
          const bool one = !j["jobs"].get<std::string>().starts_with('[');
          j["jobs"] = (one ? payload[0] : payload).dump();
        }
      }
      // Goes straight to the queue, so seeded jobs are not announced and are found on the next
      // fetch.
      state->queue(j);
    }

  office.route("POST", "/api/printer/jobs", [state](const FakeRequest&, const FakeSession*) {
    // Fetching does not empty the queue: a job is answered again each time until it is completed.
    ++state->fetches;
    return FakeBackOffice::ok(state->jobs);
  });
  office.route("POST", "/api/printer/jobscomplate", [state](const FakeRequest& r, const FakeSession*) {
    const rec::Json body = r.json();
    if (!body.is_object() || !body.contains("id") || !body["id"].is_number_integer())
      return FakeBackOffice::invalid(QStringLiteral("id gerekli"));
    const std::int64_t id = body["id"].get<std::int64_t>();
    // Recorded even when no queued job has this id, so a repeated completion shows up here and is
    // still answered with ok.
    state->completions.push_back(id);
    auto& list = state->jobs;
    // Removes every job with this id, not just the first.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [id](const rec::Json& j) { return j.value("id", std::int64_t{0}) == id; }),
               list.end());
    return FakeBackOffice::ok(nullptr);
  });
  return *state;
}
