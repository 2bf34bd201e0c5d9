/*
 * Adds the cashier page's actions beyond taking payments: checking discounts, service fees,
 * splitting a bill, correcting payment types and choosing a price list. The handlers change the
 * open sales of the order state directly and read or edit the cashier state's payments and ledger,
 * so both must outlive this state's use. Payment corrections look in the prepared correction
 * checks first and then in the ledger. The handlers report refusals with HTTP status 200, so a
 * client has to read the answer's body to tell them from success.
 */
#include "routes_cashier_actions.h"

#include <QObject>
#include <cmath>

#include "route_helpers.h"
#include "routes_cashier.h"
#include "routes_floor.h"
#include "routes_orders.h"
#include "routes_print.h"

namespace {

using Json = rec::Json;

using fakeroutes::intOf;
using fakeroutes::numberOf;

// The price list change below accepts just the ids found in this list, so a new tag must be added
// here or to `priceTags` before it can be chosen.
Json defaultPriceTags() {
  auto tag = [](int id, const char* name, const char* code) {
    return Json{{"id", id}, {"tag", name}, {"status", 1}, {"companyID", 1}, {"code", code}, {"branchID", 1}};
  };
  return Json::array({tag(1, "Standart", "STD"), tag(2, "Paket", "PKT"), tag(3, "Happy Hour", "HH")});
}

// The line of a sale with that id (top-level lines only), or null.
Json* lineOf(Json& sale, std::int64_t itemId) {
  // Returns a pointer into the sale itself, so writing through it changes the stored line. It
  // stays valid only while the sale's arrays are not resized.
  for (auto& c : sale["check"])
    for (auto& o : c["orders"])
      for (auto& line : o["ordersItem"])
        if (intOf(line, "id") == itemId) return &line;
  return nullptr;
}

}  // namespace

CashierActionRoutes& addCashierActionRoutes(FakeBackOffice& office, OrderRoutes& orders,
                                            CashierRoutes& cashier) {
  auto* owned = new CashierActionRoutes;
  owned->office = &office;
  owned->orders = &orders;
  owned->cashier = &cashier;
  owned->priceTags = defaultPriceTags();
  // The handlers capture this object by reference, so it is freed when the office is destroyed and
  // not earlier.
  QObject::connect(&office, &QObject::destroyed, [owned] { delete owned; });
  CashierActionRoutes& state = *owned;

  office.route("POST", "/api/Cashier/check_discount", [&state](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    if (!body.is_object()) return FakeBackOffice::invalid(QStringLiteral("Geçersiz istek"), 200);
    // A preset refusal text wins over the other checks, even for an unknown sale, and is returned
    // as the message.
    if (!state.refuseDiscount.empty())
      return FakeBackOffice::invalid(QString::fromStdString(state.refuseDiscount), 200);
    const std::int64_t checksId = intOf(body, "checksID");
    if (!state.orders->saleById(checksId))
      return FakeBackOffice::invalid(QStringLiteral("Adisyon bulunamadı"), 200);
    const double amount = numberOf(body, "amount");
    // The half-hundredth margin absorbs floating-point noise: with 50.00 left, 50.00 passes and
    // 50.01 is refused. The negated comparison also catches NaN.
    if (!(amount > 0) || amount > state.cashier->remaining(checksId) + 0.005)
      return FakeBackOffice::invalid(QStringLiteral("İndirim tutarı geçersiz"), 200);
    // This request only validates; the sale and its payments stay as they were.
    return FakeBackOffice::ok(nullptr);
  });

  office.route("POST", "/api/table/updateservicefee", [&state](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    // The fee is set rather than added, so asking twice does not charge it twice. It is stored
    // before the sale's amount is recomputed.
    Json* sale = body.is_object() ? state.orders->saleById(intOf(body, "checksID")) : nullptr;
    if (!sale) return FakeBackOffice::invalid(QStringLiteral("Adisyon bulunamadı"), 200);
    (*sale)["serviceFee"] = state.serviceFee;
    (*sale)["amount"] = OrderRoutes::saleTotal(*sale);
    // The push follows both writes, so the floor does not send the old figures. `floor` may be
    // null.
    if (state.cashier->floor) state.cashier->floor->pushTableStatus();
    return FakeBackOffice::ok(nullptr);
  });

  office.route("POST", "/api/table/updateservicefee_cancel",
               [&state](const FakeRequest& r, const FakeSession*) {
                 const Json body = r.json();
                 Json* sale = body.is_object() ? state.orders->saleById(intOf(body, "checksID")) : nullptr;
                 if (!sale) return FakeBackOffice::invalid(QStringLiteral("Adisyon bulunamadı"), 200);
                 // Cancelling needs a fee above 0, so a second cancel in a row is refused.
                 if (!(numberOf(*sale, "serviceFee") > 0))
                   return FakeBackOffice::invalid(QStringLiteral("Servis ücreti yok"), 200);
                 (*sale)["serviceFee"] = 0.0;
                 (*sale)["amount"] = OrderRoutes::saleTotal(*sale);
                 if (state.cashier->floor) state.cashier->floor->pushTableStatus();
                 return FakeBackOffice::ok(nullptr);
               });

  office.route("POST", "/api/table/divide_and_print_bill",
               [&state](const FakeRequest& r, const FakeSession*) {
                 const Json body = r.json();
                 // This body names the sale "checks_id", unlike the "checksID" of the neighbouring
                 // requests.
                 Json* sale = body.is_object() ? state.orders->saleById(intOf(body, "checks_id")) : nullptr;
                 if (!sale) return FakeBackOffice::invalid(QStringLiteral("Adisyon bulunamadı"), 200);
                 const Json list = body.value("orders", Json::array());
                 if (!list.is_array() || list.empty())
                   return FakeBackOffice::invalid(QStringLiteral("Seçili ürün yok"), 200);
                 // The whole list is checked before anything is changed, so one bad entry leaves
                 // the sale untouched. An entry needs a known top-level line and a quantity above
                 // 0 and no larger than the line's.
                 for (const Json& o : list) {
                   Json* line = lineOf(*sale, intOf(o, "order_item_id"));
                   const double q = numberOf(o, "quantity");
                   if (!line || !(q > 0) || q > numberOf(*line, "quantity"))
                     return FakeBackOffice::invalid(QStringLiteral("Ürün bulunamadı"), 200);
                 }
                 for (const Json& o : list) {
                   Json& line = *lineOf(*sale, intOf(o, "order_item_id"));
                   const double q = numberOf(o, "quantity");
                   // The unit price must be taken before the quantity is reduced. Taking 1 from a
                   // line of 3 worth 100.00 gives a unit of 33.33..., leaving quantity 2 and
                   // amount 66.67. A line taken in full stays in the sale with quantity 0 and
                   // amount 0.
                   const double unit = numberOf(line, "amount") / numberOf(line, "quantity");
                   line["quantity"] = numberOf(line, "quantity") - q;
                   line["amount"] = std::round(unit * numberOf(line, "quantity") * 100.0) / 100.0;
                 }
                 return FakeBackOffice::ok(state.divideTable);
               });

  office.route("POST", "/api/ChangePaymentType/search", [&state](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    if (!body.is_object()) return FakeBackOffice::invalid(QStringLiteral("Geçersiz istek"), 200);
    const std::int64_t checksId = intOf(body, "checksID");
    const std::int64_t checkNo = intOf(body, "checkNo");
    // Either the id or the check number may match. A 0 counts as not given, so it cannot match a
    // check whose own field is 0.
    for (const Json& c : state.correctionChecks) {
      const Json& checks = c["checks"];
      if ((checksId != 0 && intOf(checks, "id") == checksId) ||
          (checkNo != 0 && intOf(checks, "checkNo") == checkNo))
        return FakeBackOffice::ok(c);
    }
    // A check of the store the cashier took payments for (the ledger keeps
    // them after the check closed).
    for (const Json& first : state.cashier->ledger) {
      // Each ledger entry leads to its sale, and the first sale that matches is answered. Payments
      // whose sale can no longer be found are skipped.
      const std::int64_t id = intOf(first, "checksID");
      const Json* sale = state.orders->anySale(id);
      if (!sale ||
          !((checksId != 0 && id == checksId) || (checkNo != 0 && intOf(*sale, "checkNo") == checkNo)))
        continue;
      Json taken = Json::array();
      double amount = 0;
      // A second pass over the ledger gathers the sale's payments in the order taken. The amount
      // reported is their sum, so payments of 60 and 40 give 100, whatever the sale's own total
      // says.
      for (const Json& p : state.cashier->ledger)
        if (intOf(p, "checksID") == id) {
          taken.push_back(p);
          amount += numberOf(p, "amount");
        }
      Json checks{{"id", id},
                  {"checkNo", intOf(*sale, "checkNo")},
                  {"vendorTypeID", sale->value("vendorTypeID", 1)},
                  {"tableID", intOf(*sale, "tableID")},
                  {"createDate", sale->value("createDate", Json())},
                  {"amount", std::round(amount * 100.0) / 100.0}};
      // Copied only when they are strings, so a null in the sale counts as absent and the
      // fallbacks below can fill it.
      for (const char* key : {"tableName", "vendorName", "vendorTypeName"})
        if (sale->contains(key) && (*sale)[key].is_string()) checks[key] = (*sale)[key];
      // The order's type by its name, its table, and for a take-away or
      // package order its courier and platform, as the package list has them.
      if (!checks.contains("vendorTypeName")) {
        static const char* const names[] = {"", "Masa", "Gel Al", "Hızlı Satış", "Paket"};
        // The empty first entry lets the type number serve as the index, so 4 gives "Paket". The
        // range test keeps other numbers from reading outside the array and gives them an empty
        // name.
        const std::int64_t type = intOf(checks, "vendorTypeID");
        checks["vendorTypeName"] = type >= 1 && type <= 4 ? names[type] : "";
      }
      if (!checks.contains("tableName"))
        checks["tableName"] = tableNameOf(state.office->seed().tables, *sale);
      // Fills only the keys that are still absent, so values copied from the sale win over the
      // floor's row.
      if (state.cashier->floor)
        for (const Json& row : state.cashier->floor->vendorOrders)
          if (intOf(row, "id") == id)
            for (const char* key : {"vendorDeliveryUserName", "vendorName", "customerName"})
              if (!checks.contains(key) && row.contains(key) && row[key].is_string()) checks[key] = row[key];
      // Has the same "checks" and "payments" keys that the update below reads from a correction
      // check, so a client can treat both sources alike.
      return FakeBackOffice::ok(Json{{"checks", checks}, {"payments", taken}});
    }
    return FakeBackOffice::invalid(QStringLiteral("Adisyon bulunamadı"), 200);
  });

  office.route("GET", "/api/ChangePaymentType/getpaymenttypes",
               [&state](const FakeRequest&, const FakeSession*) {
                 return FakeBackOffice::ok(state.cashier->paymentTypes);
               });

  office.route("POST", "/api/ChangePaymentType/update", [&state](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    if (!body.is_object()) return FakeBackOffice::invalid(QStringLiteral("Geçersiz istek"), 200);
    std::string typeName;
    // The lookup also serves as the existence check: an empty name means the type is not offered,
    // and the request is refused before any payment is touched.
    for (const Json& t : state.cashier->paymentTypes)
      if (intOf(t, "paymentTypeID") == intOf(body, "paymentTypeID"))
        typeName = t.value("paymentTypeName", "");
    if (typeName.empty()) return FakeBackOffice::invalid(QStringLiteral("Ödeme tipi bulunamadı"), 200);
    for (Json& c : state.correctionChecks) {
      // The payment is searched for only inside its own check. If it is not there, the ledger is
      // tried next.
      if (intOf(c["checks"], "id") != intOf(body, "checksID")) continue;
      for (Json& p : c["payments"])
        if (intOf(p, "id") == intOf(body, "id")) {
          p["paymentTypeID"] = intOf(body, "paymentTypeID");
          p["paymentTypeName"] = typeName;
          p["bankID"] = intOf(body, "bankID");
          p["creditCardID"] = intOf(body, "creditCardID");
          return FakeBackOffice::ok(nullptr);
        }
    }
    // A payment the cashier took: the ledger's entry, and the open check's
    // copy while it is open.
    bool found = false;
    // Both the payment id and the sale id have to match, so a payment paired with the wrong sale
    // is refused.
    for (Json& l : state.cashier->ledger)
      if (intOf(l, "id") == intOf(body, "id") && intOf(l, "checksID") == intOf(body, "checksID")) {
        found = true;
        l["paymentTypeID"] = intOf(body, "paymentTypeID");
        l["paymentTypeName"] = typeName;
        l["bankID"] = intOf(body, "bankID");
        l["creditCardID"] = intOf(body, "creditCardID");
        // Copies the corrected entry over the open sale's one, so the next balance shows the new
        // type. A closed sale has no list any more, and find avoids creating an empty one for it.
        const auto open = state.cashier->payments.find(intOf(body, "checksID"));
        if (open != state.cashier->payments.end())
          for (Json& p : open->second)
            if (intOf(p, "id") == intOf(body, "id")) p = l;
      }
    if (found) return FakeBackOffice::ok(nullptr);
    return FakeBackOffice::invalid(QStringLiteral("Ödeme bulunamadı"), 200);
  });

  office.route("POST", "/api/ProductPriceTag/getall", [&state](const FakeRequest&, const FakeSession*) {
    return FakeBackOffice::ok(state.priceTags);
  });

  office.route("POST", "/api/cashier/changepricetag", [&state](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    if (!body.is_object()) return FakeBackOffice::invalid(QStringLiteral("Geçersiz istek"), 200);
    bool known = false;
    // Checked before the sale is looked up, so an unknown price list is reported first.
    for (const Json& t : state.priceTags) known = known || intOf(t, "id") == intOf(body, "priceTagID");
    if (!known) return FakeBackOffice::invalid(QStringLiteral("Fiyat listesi bulunamadı"), 200);
    Json* sale = state.orders->saleById(intOf(body, "checksID"));
    if (!sale) return FakeBackOffice::invalid(QStringLiteral("Adisyon bulunamadı"), 200);
    // The choice is stored under the id of one check within the sale, not under the sale's id, and
    // that check must belong to the sale. Line prices are not changed here, and a later choice
    // replaces the earlier one.
    for (const Json& c : (*sale)["check"])
      if (intOf(c, "id") == intOf(body, "checkID")) {
        state.priceTagOfCheck[intOf(body, "checkID")] = intOf(body, "priceTagID");
        return FakeBackOffice::ok(nullptr);
      }
    return FakeBackOffice::invalid(QStringLiteral("Adisyon bulunamadı"), 200);
  });

  return state;
}
