/*
 * Answers the case, courier and order density reports from two prepared Json values,
 * `caseAndCarrier` and `density`. Each handler keeps the body, checks its keys, lets `refresh`
 * renew the figures and then answers; the print route queues the report as a job instead. The
 * figures come from seedDemo, from `refresh` or from direct assignment. The state is deleted when
 * the office is destroyed.
 */
#include "routes_perfreports.h"

#include <QDateTime>
#include <cmath>

#include "route_helpers.h"
#include "routes_print.h"

using fakeroutes::keysInOrder;
using rec::Json;

namespace {

// Midnight at the start of the day, in local time: 0 is today and 1 yesterday.
std::string isoDay(int daysAgo) {
  QDateTime t = QDateTime::currentDateTime().addDays(-daysAgo);
  t.setTime(QTime(0, 0));
  return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
}

// Today's date with the given time; the seconds are set to zero.
std::string isoAt(int hour, int minute) {
  QDateTime t = QDateTime::currentDateTime();
  t.setTime(QTime(hour, minute));
  return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
}

// A user's entries in the order given: as the back office lists them, which
// need not be the same for every user.
Json caseUser(std::int64_t id, const std::string& name, double cash, int cashQty, double card, int cardQty,
              bool cardFirst = false) {
  Json cases = Json::array();
  const Json cashEntry{{"amount", cash}, {"paymentTypeName", "Nakit"}, {"checksQuantity", cashQty}};
  const Json cardEntry{{"amount", card}, {"paymentTypeName", "Kredi Kartı"}, {"checksQuantity", cardQty}};
  // Swaps only the order of the two entries; the sums below are the same either way.
  cases.push_back(cardFirst ? cardEntry : cashEntry);
  cases.push_back(cardFirst ? cashEntry : cardEntry);
  return Json{{"amount", cash + card},
              {"userName", name},
              {"userID", id},
              {"checksQuantity", cashQty + cardQty},
              {"cases", cases}};
}

// The minutes are fixed, so the hours 11 and 22 give 11:05 for the first order and 22:40 for the
// last.
Json courier(std::int64_t id, const std::string& name, int h1, int h2, double elapsed, double avg,
             int packages) {
  return Json{{"firstOrderTime", isoAt(h1, 5)},
              {"lastOrderTime", isoAt(h2, 40)},
              {"elapsedTime", elapsed},
              {"avg", avg},
              {"userName", name},
              {"checksQuantity", packages},
              {"userID", id}};
}

// A day's curve: quiet mornings, a lunch peak and an evening peak.
int countAt(int hour, int scale) {
  // Two bell curves centred on 12:30 and 19:30, the evening one 1.3 times as high. With scale 20,
  // hour 12 gives 20 * 0.92 = 18.4, so 18, and hour 19 gives 20 * 1.3 * 0.94 = 24.4, so 24. As the
  // centres lie on the half hour, 12 and 13 come out equal, and so do 19 and 20.
  const double lunch = std::exp(-std::pow(hour - 12.5, 2) / 3.0);
  const double dinner = std::exp(-std::pow(hour - 19.5, 2) / 4.0);
  return static_cast<int>(std::lround(scale * (lunch + 1.3 * dinner)));
}

// The keys run from "h0" to "h23" without a leading zero; seedDemo reads them back by the same
// names.
Json hoursRow(const std::string& branch, const std::string& date, int scale) {
  Json row{{"branchName", branch}, {"dates", date}};
  for (int h = 0; h < 24; ++h) row["h" + std::to_string(h)] = countAt(h, scale);
  return row;
}

}  // namespace

void PerfReportRoutes::seedDemo() {
  caseAndCarrier = Json{{"case", Json::array({caseUser(1, "Ayşe Yılmaz", 1250.5, 18, 2310.75, 26),
                                              caseUser(2, "Mehmet Demir", 980, 12, 1500.25, 20, true),
                                              caseUser(3, "Zeynep Kaya", 310.4, 5, 845.6, 9)})},
                        {"carrier", Json::array({courier(11, "Ali Kurye", 11, 22, 42.6, 12.5, 14),
                                                 courier(12, "Veli Kurye", 12, 21, 38, 12, 11),
                                                 courier(13, "Can Kurye", 17, 23, 55.2, 18.4, 9)})}};
  Json days = Json::array(), totals = Json::array(), rates = Json::array();
  const std::vector<std::pair<std::string, int>> branches = {{"Moda", 20}, {"Kadıköy Rıhtım", 14}};
  for (const auto& [name, scale] : branches) {
    days.push_back(hoursRow(name, isoDay(1), scale));
    days.push_back(hoursRow(name, isoDay(0), scale + 3));
    // Uses the scales of both days together, 20 + 23 = 43 for the first branch, and rounds once.
    // The row carries today's date.
    totals.push_back(hoursRow(name, isoDay(0), 2 * scale + 3));
  }
  Json average{{"branchName", "ORTALAMA"}};
  // Each hour needs a number to start from, because the loop below reads the value before adding
  // to it.
  for (int h = 0; h < 24; ++h) average["h" + std::to_string(h)] = 0.0;
  for (const Json& t : totals) {
    double all = 0;
    for (int h = 0; h < 24; ++h) all += t["h" + std::to_string(h)].get<double>();
    Json r{{"branchName", t["branchName"]}};
    for (int h = 0; h < 24; ++h) {
      const std::string k = "h" + std::to_string(h);
      // Share of the day in percent with one decimal: 40 of 300 gives round(133.3) / 10 = 13.3. A
      // branch without any orders gets 0.0 instead of a division by zero.
      const double v = all > 0 ? std::round(1000.0 * t[k].get<double>() / all) / 10.0 : 0.0;
      r[k] = v;
      // Adds each branch's part of the mean, so the row is complete only after the last branch:
      // 13.3 and 12.8 add 6.65 and 6.4, which makes 13.05. The mean itself is not rounded.
      average[k] = average[k].get<double>() + v / static_cast<double>(totals.size());
    }
    rates.push_back(r);
  }
  // Goes last, after the branch rows it was built from.
  rates.push_back(average);
  density = Json{{"days", days}, {"totals", totals}, {"rates", rates}};
}

PerfReportRoutes& addPerfReportRoutes(FakeBackOffice& office, PrintRoutes* print) {
  auto* state = new PerfReportRoutes;
  // May be null, in which case print requests are counted but no job is queued. Otherwise the
  // print state has to live as long as these routes are served.
  state->print = print;
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });
  const std::vector<std::string> perfKeys = {"userID",    "branchID", "beginPeriodID", "endPeriodID",
                                             "beginDate", "endDate",  "langID",        "companyID"};
  const auto refuse = [] { return FakeBackOffice::invalid(QStringLiteral("Geçersiz istek")); };
  for (const char* path : {"/api/report/CasePerformanceReport", "/api/report/CarrierPerformanceReport"}) {
    const std::string p = path;
    office.route("POST", path, [state, perfKeys, refuse, p](const FakeRequest& r, const FakeSession*) {
      const Json body = r.json();
      // Kept before the check, so refused bodies can be inspected too.
      state->bodies[p].push_back(body);
      if (!keysInOrder(body, perfKeys)) return refuse();
      // Runs only for an accepted request and before the answer is built, since it may replace the
      // figures.
      if (state->refresh) state->refresh();
      return FakeBackOffice::ok(state->caseAndCarrier);
    });
  }
  office.route("POST", "/api/report/CasePerformanceReportPrint",
               [state, perfKeys, refuse](const FakeRequest& r, const FakeSession*) {
                 const Json body = r.json();
                 state->bodies["/api/report/CasePerformanceReportPrint"].push_back(body);
                 if (!keysInOrder(body, perfKeys)) return refuse();
                 // Counts accepted requests only; one with wrong keys has already returned.
                 ++state->printRequests;
                 if (state->refresh) state->refresh();
                 if (state->print) {
                   // A copy, so that the "parameter" added for the printout does not turn up in
                   // later report answers.
                   Json report = state->caseAndCarrier;
                   report["parameter"] = body;
                   state->print->queueJob("CasePerformanceReport", report);
                 }
                 return FakeBackOffice::ok(nullptr);
               });
  office.route("POST", "/api/OrderDensityReport/OrderDensityReportByHours",
               [state, refuse](const FakeRequest& r, const FakeSession*) {
                 const Json body = r.json();
                 state->bodies["/api/OrderDensityReport/OrderDensityReportByHours"].push_back(body);
                 // This filter has four keys and starts with the branch, so the shared list of
                 // eight does not fit it.
                 if (!keysInOrder(body, {"branchID", "beginDate", "endDate", "companyID"})) return refuse();
                 if (state->refresh) state->refresh();
                 return FakeBackOffice::ok(state->density);
               });
  return *state;
}
