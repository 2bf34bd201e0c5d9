// The back office's stock requests: categories, warehouses, a warehouse's
// stock rows, the stock count of a warehouse and its save, and the save of a
// warehouse product demand.
//
//   auto rows = co_await stock::getProducts(body, this);
//   if (!rows.ok()) show(stock::failureText(rows));   // refusal or unreadable list
//   else use(*rows.value);                             // in answer order
//
// A list is read element by element with the record's reader; one element
// that does not read loses the whole list (the answer is unreadable). Every
// request goes through RestApi.post with the given context for the loading
// overlay.
#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Models/ApiResult.h"
#include "Models/Reports/DynamicReport.h"
#include "Models/Stock/InventoryAndProductCategory.h"
#include "Models/Stock/InventoryAndProductList.h"
#include "Models/Stock/InventoryCountReport.h"
#include "Models/Stock/Warehouse.h"

namespace stock {

inline constexpr const char* kCategories = "/api/inventory/categories";
inline constexpr const char* kWarehouses = "/api/inventory/warehouses";
inline constexpr const char* kProducts = "/api/inventory/products";
inline constexpr const char* kWarehouseGets = "/api/inventory/Warehouse/gets";
inline constexpr const char* kCountReport = "/api/inventory/inventory_count_report";
inline constexpr const char* kCountUpdate = "/api/inventory/inventory_count_update";
// The save of a demand (the path ends in "getcategories").
inline constexpr const char* kDemandSave = "/api/inventory/WarehouseProductDemand/getcategories";

// An answer and the list read from its result.
template <class T>
struct ListAnswer {
  ApiResult api;
  std::vector<T> value;     // empty without a result
  bool unreadable = false;  // a result came that is not a list of such records

  bool ok() const { return api.ok() && !unreadable; }
  // Accepted with a result (a missing or empty result gives an empty list).
};

QCoro::Task<ListAnswer<InventoryAndProductCategory>> getCategories(
    WarehouseProductDemandCategoriesParameter body, QObject* context = nullptr);
// "/api/inventory/warehouses" (the stock pages' list).
QCoro::Task<ListAnswer<Warehouse>> getWarehouses(WarehouseParamater body, QObject* context = nullptr);
// "/api/inventory/Warehouse/gets" (the warehouse picker's list).
QCoro::Task<ListAnswer<Warehouse>> getWarehouseChoices(WarehouseParamater body, QObject* context = nullptr);
QCoro::Task<ListAnswer<InventoryAndProductList>> getProducts(WarehouseProductDemandCategoriesParameter body,
                                                             QObject* context = nullptr);
QCoro::Task<ListAnswer<InventoryCountReport>> getCountReport(WarehouseProductDemandCategoriesParameter body,
                                                             QObject* context = nullptr);
// The body is the JSON list of every row.
QCoro::Task<ApiResult> saveCount(const std::vector<InventoryCountReport>& rows, QObject* context = nullptr);
QCoro::Task<ApiResult> saveDemand(const InventoryDemand& demand, QObject* context = nullptr);

// The text a page shows for an answer that is not ok: the back office's
// first message, or the language text "liste_okunamadi" for an unreadable
// list.
template <class T>
std::string failureText(const ListAnswer<T>& a);
std::string unreadableText();

// The warehouses a printed demand names: the branch's own, which asks, and
// the one the goods are asked of.
struct DemandWarehouses {
  std::string source;
  std::string target;
};

// The printed form of a saved demand, two tables: "Depo Ürün Talebi" naming
// the asking ("Talep Eden Depo") and the target warehouse ("Hedef Depo"),
// each by its name or, without one, its number; then "Talep Edilen Ürünler"
// with one row per demanded product (name; quantity and unit, "2.0 Koli",
// in the unit the row was asked in) and the note, if any, as its last row.
// The columns fill the paper's twelve parts.
std::vector<dynamic_report> demandSlip(const InventoryDemand& demand, const DemandWarehouses& names = {});

// A typed quantity: the whole text as a decimal number (white space around
// it ignored; an optional sign and exponent). `commaIsPoint` reads every
// comma as the decimal point first ("12,5" is 12.5); without it a comma
// makes the text unreadable. Texts that are no finite number give nothing.
std::optional<double> parseQuantity(std::string_view text, bool commaIsPoint);
// A typed stock count: read as parseQuantity with the comma as the point,
// and only a count of 0 or more ("-0" reads as 0); anything else gives nothing.
std::optional<double> parseCount(std::string_view text);

template <class T>
std::string failureText(const ListAnswer<T>& a) {
  if (!a.api.ok()) return a.api.firstMessage();
  return a.unreadable ? unreadableText() : std::string();
}

}  // namespace stock
