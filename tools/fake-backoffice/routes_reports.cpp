#include "routes_reports.h"

#include <QDateTime>

#include "route_helpers.h"
#include "routes_day.h"
#include "spreadsheet.h"

using fakeroutes::keysInOrder;
using rec::Json;

namespace {

FakeReply refuse() {
  return FakeBackOffice::invalid(QStringLiteral("Geçersiz istek"));
}

std::string isoNow(int daysAgo = 0, int hour = -1) {
  QDateTime t = QDateTime::currentDateTime().addDays(-daysAgo);
  if (hour >= 0) t.setTime(QTime(hour, 0));
  return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
}

}  // namespace

void ReportRoutes::seedDemo() {
  const std::int64_t second = branches.size() > 1 ? branches[1].value("id", std::int64_t{2}) : 2;
  periodsByBranch[second] = Json::array({Json{{"workBegin", isoNow(2, 9)},
                                              {"id", 201},
                                              {"workEnd", isoNow(2, 23)},
                                              {"companyID", 1},
                                              {"createUserID", 1}},
                                         Json{{"workBegin", isoNow(1, 9)},
                                              {"id", 202},
                                              {"workEnd", isoNow(1, 23)},
                                              {"companyID", 1},
                                              {"createUserID", 1}}});
  vendors = Json::array({Json{{"id", 1}, {"name", "Yemeksepeti"}}, Json{{"id", 2}, {"name", "Getir"}},
                         Json{{"id", 3}, {"name", "Trendyol"}}});
  const auto tx = [](int id, int type, const char* typeName, const char* item, const char* payment,
                     const char* note, int approve, double amount) {
    return Json{{"id", id},
                {"createDate", isoNow(0, 12)},
                {"userName", "kasa"},
                {"transactionTypeID", type},
                {"transactionTypeName", typeName},
                {"caseTransactionItemTypeName", item},
                {"paymentTypeName", payment},
                {"name", note},
                {"isApprove", approve},
                {"amount", amount},
                {"currencyTypeSymbol", "₺"}};
  };
  const auto pay = [](int id, int checksID, int checkNo, const char* table, const char* type, double amount,
                      int customerID, const char* courier) {
    Json p = fakeroutes::withDefaults(fakeroutes::paymentDefaults(), Json{{"id", id},
                                                                          {"checksID", checksID},
                                                                          {"checkNo", checkNo},
                                                                          {"tableName", table},
                                                                          {"paymentTypeName", type},
                                                                          {"amount", amount},
                                                                          {"customerID", customerID},
                                                                          {"paymentDate", isoNow(0, 13)},
                                                                          {"currencyTypeSymbol", "₺"}});
    p["package_delivered_username"] = courier;
    return p;
  };
  const auto summary = [](const char* payment, const char* type, double amount, int typeId) {
    return Json{{"amount", amount},        {"symbol", "₺"},          {"paymentTypeName", payment},
                {"paymentTypeID", typeId}, {"transactionTypeID", 0}, {"transactionTypeName", type}};
  };
  caseReport = Json{
      {"caseTransaction", Json::array({tx(1, 2, "Kasa Girişi", "Devir", "Nakit", "Açılış", 1, 500.0),
                                       tx(2, 1, "Kasa Çıkışı", "Gider", "Nakit", "Ekmek", 1, 120.0),
                                       tx(3, 1, "Kasa Çıkışı", "Gider", "Nakit", "Temizlik", 0, 60.0)})},
      {"payment", Json::array({pay(9101, 1, 101, "Salon 1", "Nakit", 450.0, 0, ""),
                               pay(9102, 2, 102, "Salon 2", "Kredi Kartı", 150.0, 0, ""),
                               pay(9103, 0, 103, "Paket", "Açık Hesap", 80.5, 1, "kurye1")})},
      {"summaryPayment", Json::array({summary("Nakit", "", 450.0, 1), summary("Kredi Kartı", "", 150.0, 2),
                                      summary("Açık Hesap", "", 80.5, 4)})},
      {"summaryCaseTransaction",
       Json::array({summary("Nakit", "Kasa Girişi", 500.0, 1), summary("Nakit", "Kasa Çıkışı", 120.0, 1)})},
      {"tableAdultQuantity", 7},
      {"tableChildQuantity", 2},
      {"totalChecks", 3},
      {"totalDeliveryChecks", 1}};
  const auto line = [](const char* product, const char* service, double q, double a, int check,
                       const char* note) {
    return Json{{"createDate", isoNow(0, 14)}, {"quantity", q},         {"amount", a},
                {"branchName", "Merkez"},      {"userName", "garson1"}, {"serviceTypeName", service},
                {"productName", product},      {"checksID", check},     {"reasonNote", note},
                {"tableName", "Salon 1"}};
  };
  statusLines[1] =
      Json::array({line("Adana Kebap", "Masa", 1, 280, 1, "Müşteri vazgeçti"),
                   line("Ayran", "Masa", 2, 60, 1, ""), line("Adana Kebap", "Paket", 1, 280, 2, "")});
  statusLines[2] = Json::array({line("Çay", "Masa", 4, 60, 2, "Müdür ikramı")});
  statusLines[3] = Json::array({line("Künefe", "Masa", 1, 150, 1, "Yandı")});
}

ReportRoutes::ReportRoutes(DayRoutes* dayRoutes)
    : day(dayRoutes), periodsByBranch(dayRoutes ? dayRoutes->periodsByBranch : ownPeriods_) {}

spreadsheet::Sheet ReportRoutes::statusSheet(std::int64_t status, const Json& lines) {
  static const char* const labels[] = {"", "İade", "İkram", "Zayi"};
  const std::string label = status >= 1 && status <= 3 ? labels[status] : std::to_string(status);
  spreadsheet::Sheet sheet{"Ürün Durum Raporu", {}};
  std::vector<spreadsheet::Cell> head;
  for (const char* title : {"Tarih", "Kullanıcı", "Şube", "Ürün", "Porsiyon", "Açıklama", "Durum", "Miktar",
                            "Tutar", "Adisyon", "Masa"})
    head.push_back(spreadsheet::textCell(title, true));
  sheet.rows.push_back(std::move(head));
  const auto text = [](const Json& j, const char* key) {
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
  };
  const auto number = [](const Json& j, const char* key) {
    return j.contains(key) && j[key].is_number() ? j[key].get<double>() : 0.0;
  };
  if (lines.is_array())
    for (const Json& l : lines) {
      if (!l.is_object()) continue;
      const QDateTime at = QDateTime::fromString(QString::fromStdString(text(l, "createDate")), Qt::ISODate);
      sheet.rows.push_back(
          {spreadsheet::textCell(at.isValid() ? at.toString(QStringLiteral("dd.MM.yyyy HH:mm")).toStdString()
                                              : text(l, "createDate")),
           spreadsheet::textCell(text(l, "userName")), spreadsheet::textCell(text(l, "branchName")),
           spreadsheet::textCell(text(l, "productName")), spreadsheet::textCell(text(l, "serviceTypeName")),
           spreadsheet::textCell(text(l, "reasonNote")), spreadsheet::textCell(label),
           spreadsheet::numberCell(number(l, "quantity")), spreadsheet::numberCell(number(l, "amount")),
           spreadsheet::numberCell(number(l, "checksID")), spreadsheet::textCell(text(l, "tableName"))});
    }
  return sheet;
}

ReportRoutes& addReportRoutes(FakeBackOffice& office, DayRoutes* day) {
  auto* state = new ReportRoutes(day);
  state->office = &office;
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });
  state->branches = office.branches();  // the office's own "/api/branch/getall" answers them

  // With day routes, theirs answers the days (of every branch).
  if (!day)
    office.route("POST", "/api/periods/getall", [state](const FakeRequest& r, const FakeSession*) {
      const Json body = r.json();
      if (!keysInOrder(body, {"branchID", "langID"}) || !body["branchID"].is_number_integer() ||
          !body["langID"].is_number_integer())
        return refuse();
      const std::int64_t branch = body["branchID"].get<std::int64_t>();
      auto it = state->periodsByBranch.find(branch);
      if (it != state->periodsByBranch.end()) return FakeBackOffice::ok(it->second);
      return FakeBackOffice::ok(Json::array());
    });
  office.route("GET", "/api/vendor/gets", [state](const FakeRequest&, const FakeSession*) {
    return FakeBackOffice::ok(state->vendors);
  });
  office.route("POST", "/api/casereport/users", [state](const FakeRequest&, const FakeSession*) {
    Json users = Json::array();
    for (const SeedUser& u : state->office->seed().users) users.push_back(u.user);
    return FakeBackOffice::ok(users);
  });
  office.route("POST", "/api/casereport/report", [state](const FakeRequest& r, const FakeSession*) {
    if (!keysInOrder(r.json(),
                     {"langID", "userID", "sort", "branchID", "startPeriodId", "endPeriodId", "courierId",
                      "paymentTypeId", "vendorId", "paymentNote", "startDate", "endDate"}))
      return refuse();
    if (state->caseReportFor) return FakeBackOffice::ok(state->caseReportFor(r.json()));
    return FakeBackOffice::ok(state->caseReport);
  });
  const auto statusQuery = [](const FakeRequest& r) {
    const QList<QPair<QString, QString>> items = r.query.queryItems();
    const QStringList keys = {"beginDate", "endDate",   "startPeriodId", "endPeriodId",
                              "user_id",   "branch_id", "order_status"};
    if (items.size() != keys.size()) return false;
    for (int i = 0; i < keys.size(); ++i)
      if (items[i].first != keys[i]) return false;
    return true;
  };
  office.route("GET", "/api/report/order_status_report",
               [state, statusQuery](const FakeRequest& r, const FakeSession*) {
                 if (!statusQuery(r)) return refuse();
                 const std::int64_t status =
                     r.query.queryItemValue(QStringLiteral("order_status")).toLongLong();
                 if (state->statusLinesFor) return FakeBackOffice::ok(state->statusLinesFor(status));
                 auto it = state->statusLines.find(status);
                 return FakeBackOffice::ok(it != state->statusLines.end() ? it->second : Json::array());
               });
  FakeBackOffice* self = &office;
  // The lines of the status asked for become a spreadsheet with a link of its own.
  office.route(
      "GET", "/api/report/order_status_report_excel",
      [state, statusQuery, self](const FakeRequest& r, const FakeSession*) {
        if (!statusQuery(r)) return refuse();
        const std::int64_t status = r.query.queryItemValue(QStringLiteral("order_status")).toLongLong();
        Json lines;
        if (state->statusLinesFor) {
          lines = state->statusLinesFor(status);
        } else {
          auto it = state->statusLines.find(status);
          lines = it != state->statusLines.end() ? it->second : Json::array();
        }
        try {
          state->excelBytes = spreadsheet::xlsx({ReportRoutes::statusSheet(status, lines)});
        } catch (const std::exception& e) {
          return FakeBackOffice::invalid(QString::fromStdString(e.what()), 200);
        }
        return fakeroutes::exportLink(*self, QStringLiteral("/files/urun_durum_raporu.xlsx"),
                                      state->excelLink, state->excelBytes, state->excelFiles, state->exports);
      });
  fakeroutes::serveSpreadsheet(office, QStringLiteral("/files/urun_durum_raporu.xlsx"), &state->excelBytes,
                               &state->excelFiles);
  return *state;
}
