/*
 * Serves report tables that are already laid out, cell by cell, and turns tables sent by a client
 * into a spreadsheet. All handlers share one DynamicReportRoutes: the optional refresh callback
 * may rewrite its tables just before they are answered, and an export leaves its file there for
 * the download route. A sales table leads to its detail through "report_type", which is also the
 * key in `detailTables`.
 */
#include "routes_dynamic_reports.h"

#include <QUrlQuery>

#include "route_helpers.h"
#include "spreadsheet.h"

namespace {

using rec::Json;

// Passes no status of its own, so invalid's default applies, unlike the export's failure below,
// which asks for 200.
FakeReply refuse() {
  return FakeBackOffice::invalid(QStringLiteral("Geçersiz istek"));
}

// The shown text and the number are separate and nothing keeps them in step: "1250.00" needs 1250
// beside it. Headings and names leave the number at 0.
Json cell(const std::string& text, double value = 0, bool bold = false, int size = 4,
          const char* colour = "#000000") {
  return Json{
      {"value_str", text},
      {"value", value},
      {"option",
       Json{{"bold", bold}, {"font_size", 1}, {"column_size", size}, {"align", 1}, {"color", colour}}}};
}

Json row(std::initializer_list<Json> cells, const char* colour = "#ffffff") {
  Json values = Json::array();
  for (const Json& c : cells) values.push_back(c);
  return Json{{"color", colour}, {"values", values}};
}

}  // namespace

// Replaces the sales tables and the one detail entry, so a second call adds no duplicates. The
// figures are written by hand and agree: 42 + 31 = 73 pieces, 1260 + 2730.50 = 3990.50, and the
// detail's 25 + 17 gives the 42 drinks. Change one and its totals must follow.
void DynamicReportRoutes::seedDemo() {
  salesTables = Json::array();
  salesTables.push_back(
      Json{{"title", "Ödeme Dağılımı"},
           {"type", "graphic"},
           {"headers", Json::array({cell("Nakit"), cell("Kredi Kartı"), cell("Yemek Kartı")})},
           {"body", Json::array({row({cell("1250.00", 1250)}), row({cell("2310.50", 2310.5)}),
                                 row({cell("430.00", 430)})})}});
  salesTables.push_back(
      Json{{"title", "Kategori Satışları"},
           {"description", "Kategorilere göre satış adedi ve tutarı"},
           {"report_type", "category_sales"},
           {"parameters", "{\"branch\":2}"},
           {"parent_title", "Satış Raporları"},
           {"headers",
            Json::array({cell("Kategori", 0, true, 6), cell("Adet", 0, true, 3), cell("Tutar", 0, true, 3)})},
           {"body", Json::array({row({cell("İçecekler", 0, false, 6), cell("42", 42, false, 3),
                                      cell("1260.00", 1260, false, 3)}),
                                 row({cell("Ana Yemekler", 0, false, 6), cell("31", 31, false, 3),
                                      cell("2730.50", 2730.5, false, 3, "#c62828")},
                                     "#e3f2fd")})},
           {"footer", Json::array({row({cell("Toplam", 0, true, 6), cell("73", 73, true, 3),
                                        cell("3990.50", 3990.5, true, 3)})})}});
  // In this vertical layout each body row belongs to the heading at the same position: 57 to the
  // first, 96 to the second. The footer is one row with a cell per heading.
  salesTables.push_back(
      Json{{"title", "Gün Özeti"},
           {"table_position", "vertical"},
           {"headers", Json::array({cell("Adisyon", 0, true, 6), cell("Kişi", 0, true, 6)})},
           {"body", Json::array({row({cell("57", 57, false, 6)}), row({cell("96", 96, false, 6)})})},
           {"footer", Json::array({row({cell("57"), cell("96")})})}});
  // The key has to equal the "report_type" of the category table, or its detail request gets an
  // empty list.
  detailTables["category_sales"] =
      Json::array({Json{{"title", "İçecekler"},
                        {"parent_title", "Kategori Detayı"},
                        {"headers", Json::array({cell("Ürün", 0, true, 8), cell("Adet", 0, true, 4)})},
                        {"body", Json::array({row({cell("Ayran", 0, false, 8), cell("25", 25, false, 4)}),
                                              row({cell("Çay", 0, false, 8), cell("17", 17, false, 4)})})}}});
}

DynamicReportRoutes& addDynamicReportRoutes(FakeBackOffice& office) {
  auto* state = new DynamicReportRoutes();
  // The handlers and the download route point into the state, so it is freed only when the office
  // goes.
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });
  FakeBackOffice* self = &office;

  office.route("GET", "/api/report/sales_reports", [state](const FakeRequest& r, const FakeSession*) {
    const auto items = r.query.queryItems();
    const QStringList want = {"user_id",       "branch_id",  "begin_period_id",
                              "end_period_id", "begin_date", "end_date"};
    // Comparing the counts first keeps items[i] in range below, and also refuses extra or repeated
    // keys.
    if (items.size() != want.size()) return refuse();
    for (int i = 0; i < want.size(); ++i)
      if (items[i].first != want[i]) return refuse();
    // Runs before the tables are read, since it may rewrite them for this query.
    if (state->refresh) state->refresh(r.query);
    return FakeBackOffice::ok(state->salesTables);
  });
  office.routePrefix("PATCH", "/api/report/", [state](const FakeRequest& r, const FakeSession*) {
    const QStringList parts = r.path.split(QLatin1Char('/'));  // "", api, report, key, sales_report_detail
    // The leading slash makes the first part empty, so a full path has five parts; "/api/report/x"
    // has four and is refused.
    if (parts.size() != 5 || parts[4] != QLatin1String("sales_report_detail")) return refuse();
    const Json body = r.json();
    // Two keys in all, both named, leaves no room for others. "param" only has to be present; its
    // value is not looked at.
    if (!body.is_object() || body.size() != 2 || !body.contains("param") || !body.contains("report_type") ||
        !body["report_type"].is_string() || body["report_type"].get<std::string>() != parts[3].toStdString())
      return refuse();
    // Must come before the find: it may refill the map, and an iterator taken earlier could be
    // stale.
    if (state->refresh) state->refresh(QUrlQuery());
    auto it = state->detailTables.find(parts[3].toStdString());
    return FakeBackOffice::ok(it != state->detailTables.end() ? it->second : Json::array());
  });
  // The tables sent become a spreadsheet of their rows, with a link of its own.
  office.route(
      "PATCH", "/api/report/dynamic_report_excel", [state, self](const FakeRequest& r, const FakeSession*) {
        const Json tables = r.json();
        if (!tables.is_array()) return refuse();
        // A failure while building becomes a validation message with the exception's text. The
        // assignment is then not reached, so the previous export's bytes stay.
        try {
          state->excelBytes = spreadsheet::xlsx(spreadsheet::reportSheets(tables));
        } catch (const std::exception& e) {
          return FakeBackOffice::invalid(QString::fromStdString(e.what()), 200);
        }
        return fakeroutes::exportLink(*self, QStringLiteral("/files/satis_raporu.xlsx"), state->excelLink,
                                      state->excelBytes, state->excelFiles, state->exports);
      });
  // Given addresses, not copies, because the exports are made after this call.
  fakeroutes::serveSpreadsheet(office, QStringLiteral("/files/satis_raporu.xlsx"), &state->excelBytes,
                               &state->excelFiles);
  return *state;
}
