/*
 * Sends the back office's stock requests through RestApi and turns typed or fetched stock data
 * into usable values. Each list request converts its body to JSON, awaits the post and hands the
 * answer to one shared reader, which keeps the raw answer beside the parsed records. The two saves
 * return the plain answer instead, since they have no list to read. A demand can also be laid out
 * as two report tables for printing, and typed quantities are parsed without relying on the
 * locale.
 */
#include "Data/Stock.h"

#include <QDebug>
#include <charconv>
#include <cmath>

#include "Data/OrderTotals.h"
#include "Data/RestApi.h"
#include "localization/AppLocalizations.h"

namespace stock {

namespace {

template <class T>
ListAnswer<T> readList(ApiResult api, const char* path) {
  // The result is read only when the request was accepted and brought one, so a refusal leaves
  // `value` empty and `unreadable` false.
  ListAnswer<T> a;
  if (api.ok() && api.result) {
    try {
      a.value = api.result.readList<T>();
    } catch (const rec::ReadError& e) {
      // `path` serves only this log line; `e.path()` is the place inside the answer that did not
      // read.
      qDebug().noquote() << "unreadable answer of" << path << QString::fromStdString(e.path()) << e.what();
      a.unreadable = true;
    }
  }
  // Moved last, because the result inside `api` is still needed for the reading above.
  a.api = std::move(api);
  return a;
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

QCoro::Task<ListAnswer<InventoryAndProductCategory>> getCategories(
    WarehouseProductDemandCategoriesParameter body, QObject* context) {
  co_return readList<InventoryAndProductCategory>(
      co_await RestApi().post(body.toJson(), kCategories, context), kCategories);
}

QCoro::Task<ListAnswer<Warehouse>> getWarehouses(WarehouseParamater body, QObject* context) {
  co_return readList<Warehouse>(co_await RestApi().post(body.toJson(), kWarehouses, context), kWarehouses);
}

QCoro::Task<ListAnswer<Warehouse>> getWarehouseChoices(WarehouseParamater body, QObject* context) {
  co_return readList<Warehouse>(co_await RestApi().post(body.toJson(), kWarehouseGets, context),
                                kWarehouseGets);
}

QCoro::Task<ListAnswer<InventoryAndProductList>> getProducts(WarehouseProductDemandCategoriesParameter body,
                                                             QObject* context) {
  co_return readList<InventoryAndProductList>(co_await RestApi().post(body.toJson(), kProducts, context),
                                              kProducts);
}

QCoro::Task<ListAnswer<InventoryCountReport>> getCountReport(WarehouseProductDemandCategoriesParameter body,
                                                             QObject* context) {
  co_return readList<InventoryCountReport>(co_await RestApi().post(body.toJson(), kCountReport, context),
                                           kCountReport);
}

QCoro::Task<ApiResult> saveCount(const std::vector<InventoryCountReport>& rows, QObject* context) {
  // The whole JSON list is built before the await, so the caller's rows are not read again once
  // the request is under way.
  rec::Json list = rec::Json::array();
  for (const auto& r : rows) list.push_back(r.toJson());
  co_return co_await RestApi().post(std::move(list), kCountUpdate, context);
}

QCoro::Task<ApiResult> saveDemand(const InventoryDemand& demand, QObject* context) {
  co_return co_await RestApi().post(demand.toJson(), kDemandSave, context);
}

std::vector<dynamic_report> demandSlip(const InventoryDemand& demand, const DemandWarehouses& names) {
  auto cell = [](std::string text, std::int64_t columns, std::int64_t align, bool bold = false) {
    dynamic_report_cell c;
    c.value_str = std::move(text);
    c.option.column_size = columns;
    c.option.align = align;
    c.option.bold = bold;
    return c;
  };
  auto named = [](const std::string& name, std::int64_t id) {
    // A warehouse without a name prints its number: id 12 becomes "#12".
    return name.empty() ? "#" + std::to_string(id) : name;
  };
  dynamic_report head;
  head.title = "Depo Ürün Talebi";
  head.table_position = "vertical";
  head.headers = {cell("Talep Eden Depo", 5, 1, true), cell("Hedef Depo", 5, 1, true)};
  for (const std::string& name :
       {named(names.source, demand.sourceWarehouseID), named(names.target, demand.targetWarehouseID)}) {
    dynamic_report_body line;
    // A name takes 7 parts beside its label's 5, which makes up the twelve.
    line.values = {cell(name, 7, 1)};
    head.body.push_back(std::move(line));
  }

  dynamic_report items;
  items.title = "Talep Edilen Ürünler";
  // The quantity and its unit in one right-aligned column: two columns side
  // by side ran "2.0" and "Koli" together ("2.0Koli").
  items.headers = {cell("Ürün", 7, 1, true), cell("Miktar", 5, 2, true)};
  for (const InventoryAndProductList& row : demand.inventoryList) {
    // The transaction unit wins only when the row has one and a positive quantity was asked in it;
    // otherwise quantity and unit both come from the base unit, so the two never mix.
    const bool transaction = row.hasTransactionUnit() && row.demandTransactionUnitQuantity > 0;
    const double quantity = transaction ? row.demandTransactionUnitQuantity : row.demandBaseUnitQuantity;
    const std::string unit = (transaction ? row.transactionUnitName : row.baseUnitName).value_or("");
    std::string amount = ordertext::shortest(quantity);
    if (!unit.empty()) amount += " " + unit;
    dynamic_report_body line;
    line.values = {cell(row.name, 7, 1), cell(std::move(amount), 5, 2)};
    items.body.push_back(std::move(line));
  }
  if (demand.note && !demand.note->empty()) {
    dynamic_report_body note;
    note.values = {cell("Not: " + *demand.note, 12, 1)};
    items.footer.push_back(std::move(note));
  }
  return {std::move(head), std::move(items)};
}

std::string unreadableText() {
  return AppLocalizations::of(QStringLiteral("liste_okunamadi")).toStdString();
}

std::optional<double> parseQuantity(std::string_view text, bool commaIsPoint) {
  std::string s(text);
  if (commaIsPoint)
    for (char& c : s)
      if (c == ',') c = '.';
  std::size_t b = 0, e = s.size();
  while (b < e && isSpace(s[b])) ++b;
  while (e > b && isSpace(s[e - 1])) --e;
  // std::from_chars takes no leading plus, so it is skipped here. A second sign is refused at
  // once, or "+-5" would read as -5.
  if (b < e && s[b] == '+') {
    ++b;
    if (b < e && (s[b] == '-' || s[b] == '+')) return std::nullopt;
  }
  if (b == e) return std::nullopt;
  double v = 0;
  const char* first = s.data() + b;
  const char* last = s.data() + e;
  auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
  // The number must reach the end of the text: "1.234,5" becomes "1.234.5", stops at the second
  // point and gives nothing. The finite test refuses "inf" and "nan", which from_chars accepts.
  if (ec != std::errc() || ptr != last || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<double> parseCount(std::string_view text) {
  const std::optional<double> q = parseQuantity(text, true);
  // -0.0 is not less than 0, so it passes this test and is normalised below.
  if (!q || *q < 0) return std::nullopt;
  return *q + 0.0;  // -0 is 0
}

}  // namespace stock
