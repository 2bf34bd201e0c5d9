#include "routes_balance.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cmath>

#include "route_helpers.h"
#include "routes_print.h"

namespace {

using Json = rec::Json;

using fakeroutes::idOf;
using fakeroutes::numberOf;
using fakeroutes::textOf;

// The day of an ISO date text ("2024-03-05…" → "2024-03-05"); empty for none.
std::string dayOf(const Json& date) {
  if (!date.is_string()) return {};
  const std::string s = date.get<std::string>();
  return s.size() >= 10 ? s.substr(0, 10) : std::string();
}

bool inRange(const Json& movement, const Json& begin, const Json& end) {
  const std::string day = dayOf(movement.contains("paymentDate") ? movement["paymentDate"] : Json());
  const std::string from = dayOf(begin);
  const std::string to = dayOf(end);
  if (day.empty()) return from.empty() && to.empty();
  if (!from.empty() && day < from) return false;
  if (!to.empty() && day > to) return false;
  return true;
}

const Json& field(const Json& body, const char* key) {
  static const Json none;
  return body.is_object() && body.contains(key) ? body[key] : none;
}

void announce(FakeBackOffice& office, const std::string& kind) {
  const Json message{{"UserGUID", ""},   {"CompanyGUID", office.seed().companyGuid().toStdString()},
                     {"ProcessType", 1}, {"ProcessValue", kind},
                     {"Values", ""},     {"sound_id", 0}};
  office.hub().pushText("ReceiveMessage", message.dump());
}

// The name of a payment type (or sub-type) by id, bank and card.
std::string typeName(const Json& types, const Json& body) {
  for (const Json& t : types) {
    for (const Json& sub : t.value("subPaymentTypes", Json::array()))
      if (idOf(sub, "paymentTypeID") == idOf(body, "paymentTypeID") &&
          idOf(sub, "bankID") == idOf(body, "bankID") &&
          idOf(sub, "creditCardID") == idOf(body, "creditCardID"))
        return textOf(sub, "paymentTypeName");
    if (idOf(t, "paymentTypeID") == idOf(body, "paymentTypeID")) return textOf(t, "paymentTypeName");
  }
  return {};
}

std::string isoNow() {
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
}

}  // namespace

Json& BalanceRoutes::addCustomer(std::int64_t id, const std::string& name, const std::string& surname,
                                 const std::string& gsm, std::int64_t customerTypeID) {
  customers.push_back(Json{{"id", id},
                           {"name", name},
                           {"surname", surname},
                           {"gsm", gsm},
                           {"phone", nullptr},
                           {"customerTypeID", customerTypeID},
                           {"movements", Json::array()}});
  return customers.back();
}

Json& BalanceRoutes::addMovement(std::int64_t customerId, int kind, double amount, const std::string& date,
                                 const std::string& paymentTypeName, std::int64_t checksID,
                                 std::int64_t checkNo, const std::string& payNote) {
  Json* c = customer(customerId);
  if (!c) c = &addCustomer(customerId, "", "", "");
  Json m = fakeroutes::paymentDefaults();
  m["id"] = nextMovementId++;
  m["accounting_transactions_type_id"] = kind;
  m["amount"] = amount;
  m["customerID"] = customerId;
  m["checksID"] = checksID;
  m["checkNo"] = checkNo;
  m["paymentTypeName"] = paymentTypeName;
  m["payNote"] = payNote;
  m["paymentDate"] = date.empty() ? Json(nullptr) : Json(date);
  (*c)["movements"].push_back(std::move(m));
  return (*c)["movements"].back();
}

Json* BalanceRoutes::customer(std::int64_t id) {
  for (Json& c : customers)
    if (idOf(c, "id") == id) return &c;
  return nullptr;
}

double BalanceRoutes::balance(std::int64_t id, const Json& begin, const Json& end) const {
  double sum = 0;
  for (const Json& c : customers) {
    if (idOf(c, "id") != id) continue;
    for (const Json& m : c["movements"]) {
      if (!inRange(m, begin, end)) continue;
      const double a = numberOf(m, "amount");
      sum += idOf(m, "accounting_transactions_type_id") == 1 ? a : -a;
    }
  }
  return sum;
}

Json BalanceRoutes::reportRows(const Json& filter) const {
  const QString name = QString::fromStdString(textOf(filter, "customerName")).trimmed();
  const bool onlyWithBalance =
      field(filter, "isHaveRestAmount").is_boolean() && filter["isHaveRestAmount"].get<bool>();
  const std::int64_t type = idOf(filter, "customerTypeID");
  Json rows = Json::array();
  for (const Json& c : customers) {
    if (type != 0 && idOf(c, "customerTypeID") != type) continue;
    const QString full = QString::fromStdString(textOf(c, "name") + " " + textOf(c, "surname"));
    if (!name.isEmpty() && !full.contains(name, Qt::CaseInsensitive)) continue;
    const double amount = balance(idOf(c, "id"), field(filter, "beginDate"), field(filter, "endDate"));
    if (onlyWithBalance && std::fabs(amount) < 0.005) continue;
    rows.push_back(Json{{"id", idOf(c, "id")},
                        {"checksID", 0},
                        {"customerID", idOf(c, "id")},
                        {"paymentDate", nullptr},
                        {"name", c["name"]},
                        {"surname", c["surname"]},
                        {"gsm", c["gsm"]},
                        {"phone", c["phone"]},
                        {"amount", amount}});
  }
  return rows;
}

Json BalanceRoutes::detail(const Json& filter) const {
  const std::int64_t id = idOf(filter, "customerID");
  const std::int64_t type = idOf(filter, "paymentTypeID");
  const QString note = QString::fromStdString(textOf(filter, "paymentNote")).trimmed();
  for (const Json& c : customers) {
    if (idOf(c, "id") != id) continue;
    Json payments = Json::array();
    for (const Json& m : c["movements"]) {
      if (!inRange(m, field(filter, "startDate"), field(filter, "endDate"))) continue;
      if (type != 0 && idOf(m, "paymentTypeID") != type) continue;
      if (!note.isEmpty() &&
          !QString::fromStdString(textOf(m, "payNote")).contains(note, Qt::CaseInsensitive))
        continue;
      payments.push_back(m);
    }
    Json card{{"id", id},
              {"name", c["name"]},
              {"surname", c["surname"]},
              {"gsm", c["gsm"]},
              {"customerTypeID", c["customerTypeID"]}};
    return Json{{"payments", payments}, {"customer", card}};
  }
  return Json();
}

void BalanceRoutes::seedDemo() {
  customerTypes = Json::array({Json{{"id", 1}, {"name", "Müşteri"}}, Json{{"id", 2}, {"name", "Personel"}}});
  const std::string today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
  const std::string lastMonth =
      QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
  // The store's customers (the seed's customer list): Ayşe Yılmaz owes from
  // last month and today, Zeynep Kaya (staff) settled hers; Mehmet Demir's
  // account is clear.
  addCustomer(41, "Ayşe", "Yılmaz", "05321112233");
  addMovement(41, 1, 250.0, lastMonth + "T12:30:00", "Cari", 1201, 37);
  addMovement(41, 2, 100.0, lastMonth + "T18:00:00", "Nakit", 0, 0, "Ay sonu ödemesi");
  addMovement(41, 1, 84.5, today + "T13:15:00", "Cari", 1250, 41);
  addCustomer(42, "Mehmet", "Demir", "05329998877");
  addCustomer(43, "Zeynep", "Kaya", "05441112233", 2);
  addMovement(43, 1, 40.0, lastMonth + "T09:00:00", "Cari", 1188, 12);
  addMovement(43, 2, 40.0, lastMonth + "T20:00:00", "Nakit");
}

BalanceRoutes& addBalanceRoutes(FakeBackOffice& office, PrintRoutes* print) {
  auto* state = new BalanceRoutes();
  state->print = print;
  state->paymentTypes = office.seed().paymentTypes.is_array() ? office.seed().paymentTypes : Json::array();
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });
  BalanceRoutes& s = *state;

  office.route("POST", "/api/Customer/customertype",
               [&s](const FakeRequest&, const FakeSession*) { return FakeBackOffice::ok(s.customerTypes); });

  office.route("POST", "/api/report/balancereport", [&s](const FakeRequest& r, const FakeSession*) {
    return FakeBackOffice::ok(s.reportRows(r.json()));
  });

  office.route("POST", "/api/report/balancereportprint",
               [&s, &office](const FakeRequest& r, const FakeSession*) {
                 if (s.print) {
                   const int id = s.print->nextJobId++;
                   s.print->queue(id, "BalanceReport", s.reportRows(r.json()));
                   s.printJobs.push_back(id);
                   announce(office, "BalanceReport");
                 }
                 return FakeBackOffice::ok(nullptr);
               });

  office.route("POST", "/api/report/balancereportdetail", [&s](const FakeRequest& r, const FakeSession*) {
    const Json answer = s.detail(r.json());
    if (answer.is_null()) return FakeBackOffice::invalid(QStringLiteral("Müşteri bulunamadı"));
    return FakeBackOffice::ok(answer);
  });

  office.route("POST", "/api/report/balancereportdetailprint",
               [&s, &office](const FakeRequest& r, const FakeSession*) {
                 const Json answer = s.detail(r.json());
                 if (answer.is_null()) return FakeBackOffice::invalid(QStringLiteral("Müşteri bulunamadı"));
                 if (s.print) {
                   const int id = s.print->nextJobId++;
                   s.print->queue(id, "BalanceReportDetail", answer);
                   s.printJobs.push_back(id);
                   announce(office, "BalanceReportDetail");
                 }
                 return FakeBackOffice::ok(nullptr);
               });

  office.route("GET", "/api/payment/payment_types",
               [&s](const FakeRequest&, const FakeSession*) { return FakeBackOffice::ok(s.paymentTypes); });

  office.route("POST", "/api/Cashier/forbalancepay", [&s](const FakeRequest& r, const FakeSession* session) {
    const Json body = r.json();
    const std::int64_t id = idOf(body, "customerID");
    if (!s.customer(id)) return FakeBackOffice::invalid(QStringLiteral("Müşteri bulunamadı"));
    const Json& amount = field(body, "amount");
    if (!amount.is_number() || !std::isfinite(amount.get<double>()) || !(amount.get<double>() > 0))
      return FakeBackOffice::invalid(QStringLiteral("Tutar sıfırdan büyük olmalıdır."));
    s.payments.push_back(body);
    Json& m = s.addMovement(id, 2, amount.get<double>(), isoNow(), typeName(s.paymentTypes, body), 0, 0,
                            textOf(body, "payNote"));
    m["paymentTypeID"] = idOf(body, "paymentTypeID");
    m["bankID"] = idOf(body, "bankID");
    m["creditCardID"] = idOf(body, "creditCardID");
    if (s.collected) s.collected(m, session);
    return FakeBackOffice::ok(nullptr);
  });

  return s;
}
