/*
 * Answers customer, tax number and receipt requests, and keeps what clients report back about
 * receipts and mails. The answers for customers and tax numbers come from maps in the shared
 * EDocumentRoutes, while receipt lines are worked out from the sales of an optional OrderRoutes.
 * Reported queries are stored whole, so that a caller holding the returned state can look at what
 * was sent.
 */
#include "routes_edocument.h"

#include <QObject>

#include "demo_figures.h"
#include "routes_orders.h"

namespace {

using Json = rec::Json;

// A missing or non-numeric id gives 0, and the recording routes then store the query under 0.
std::int64_t checksIdOf(const FakeRequest& r) {
  return r.query.queryItemValue(QStringLiteral("checks_id"), QUrl::FullyDecoded).toLongLong();
}

Json receiptLine(const Json& line) {
  // Takes the fallback when the key is absent or not a number, so a null in the line does not
  // throw.
  auto num = [&](const char* key, double fallback) {
    auto it = line.find(key);
    return it != line.end() && it->is_number() ? it->get<double>() : fallback;
  };
  std::string stockCode;
  if (line.contains("stockCode") && line["stockCode"].is_string()) {
    stockCode = line["stockCode"].get<std::string>();
  } else {
    // Without a text code the product id serves, then the line's own id, then 0: a productID of 15
    // gives "15".
    stockCode = std::to_string(static_cast<std::int64_t>(num("productID", num("id", 0))));
  }
  // The line with its set members' priced choices, at its own VAT rate.
  const double amount = demofigures::lineAmount(line);
  const double taxRate = num("taxRate", 10);
  // The amount already includes the tax, so the tax is taken out of it, not added: 110 at a rate
  // of 10 gives 110 * 10 / 110 = 10.
  return Json{{"name", line.value("name", "")},
              {"description", ""},
              {"cashregister_dept_id", static_cast<int>(num("cashregister_dept_id", 1))},
              {"taxRate", taxRate},
              {"stockCode", stockCode},
              {"quantity", num("quantity", 0)},
              {"stockType", "Adet"},
              {"amount", amount},
              {"taxAmount", amount * taxRate / (100.0 + taxRate)}};
}

// What the register sells: goods only. A separator line (product type 6)
// divides an order, and a cancelled (1) or wasted (3) line was not sold.
bool isGoods(const Json& line) {
  // A missing or non-integer value reads as 0, so a line with neither a type nor a status counts
  // as goods.
  const auto num = [&](const char* key) {
    auto it = line.find(key);
    return it != line.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
  };
  const std::int64_t status = num("orderItemStatusID");
  return num("productTypeID") != 6 && status != 1 && status != 3;
}

}  // namespace

EDocumentRoutes& addEDocumentRoutes(FakeBackOffice& office, OrderRoutes* orders,
                                    CustomerRoutes* customerList) {
  auto* owned = new EDocumentRoutes;
  owned->orders = orders;
  QObject::connect(&office, &QObject::destroyed, [owned] { delete owned; });
  // The handlers capture this reference, which binds them to the object on the heap, not to a
  // local; they stay valid after the return.
  EDocumentRoutes& state = *owned;

  // With a customer list given, the route is not registered here. The pointer is used for nothing
  // else.
  if (!customerList)
    office.route("POST", "/api/Customer/getcustomer", [&state](const FakeRequest& r, const FakeSession*) {
      const Json body = r.json();
      const std::int64_t id = body.is_object() && body.value("id", Json()).is_number_integer()
                                  ? body["id"].get<std::int64_t>()
                                  : 0;
      // Id 0 stands for a missing or malformed one. An unknown customer is answered with null, not
      // with an error.
      auto it = state.customers.find(id);
      return FakeBackOffice::ok(it == state.customers.end() ? Json() : it->second);
    });

  office.route("GET", "/api/edocument/search_tax", [&state](const FakeRequest& r, const FakeSession*) {
    const std::string tax =
        r.query.queryItemValue(QStringLiteral("tax_no"), QUrl::FullyDecoded).toStdString();
    // Looked up as text, so leading zeros count. An unknown number gives null.
    auto it = state.taxAnswers.find(tax);
    return FakeBackOffice::ok(it == state.taxAnswers.end() ? Json() : it->second);
  });

  office.route("GET", "/api/cashregister/update_receiptno",
               [&state](const FakeRequest& r, const FakeSession*) {
                 // One entry per check: a later report for the same check replaces the earlier
                 // one.
                 state.receiptNumbers[checksIdOf(r)] = r.query;
                 return FakeBackOffice::ok(true);
               });

  office.route("GET", "/api/edocument/invoice_orderitems",
               [&state](const FakeRequest& r, const FakeSession*) {
                 // Having no order routes at all is answered like an unknown check.
                 const Json* sale = state.orders ? state.orders->saleById(checksIdOf(r)) : nullptr;
                 if (!sale) return FakeBackOffice::invalid(QStringLiteral("adisyon_bulunamadi"));
                 Json lines = Json::array();
                 // Walks check, orders and items; a level that is absent counts as empty and adds
                 // no lines.
                 for (const auto& c : sale->value("check", Json::array()))
                   for (const auto& o : c.value("orders", Json::array()))
                     for (const auto& line : o.value("ordersItem", Json::array()))
                       if (isGoods(line)) lines.push_back(receiptLine(line));
                 // The service fee is a line of the receipt: the receipt's total is the check's.
                 const double fee =
                     sale->value("serviceFee", Json(0.0)).is_number() ? sale->value("serviceFee", 0.0) : 0.0;
                 // A fee that is zero, absent or not a number adds no line. At the rate of 10, an
                 // amount of 55 carries a tax of 5.
                 if (fee > 0)
                   lines.push_back(receiptLine(Json{{"name", "Servis Ücreti"},
                                                    {"stockCode", "0"},
                                                    {"quantity", 1.0},
                                                    {"amount", fee},
                                                    {"taxRate", 10.0}}));
                 return FakeBackOffice::ok(lines);
               });

  office.route("GET", "/api/cashregister/update_checks_cash_receipt",
               [&state](const FakeRequest& r, const FakeSession*) {
                 // Recorded before the sale is looked up, so it is kept, and true is answered,
                 // even when no sale has that id.
                 state.cashReceipts[checksIdOf(r)] = r.query;
                 // The check carries what the cashier typed: the pop-up shows it again.
                 if (Json* sale = state.orders ? state.orders->anySale(checksIdOf(r)) : nullptr) {
                   // Missing parameters come out as empty text, which toLongLong turns into 0 for
                   // the two numbers.
                   const auto value = [&r](const char* key) {
                     return r.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
                   };
                   (*sale)["cashRegisterSerialNo"] = value("receipt_serial_no").toStdString();
                   (*sale)["cashRegisterReceiptNo"] = value("receipt_no").toLongLong();
                   (*sale)["cashRegisterReceiptZNo"] = value("receipt_zno").toLongLong();
                 }
                 return FakeBackOffice::ok(true);
               });

  office.route("GET", "/api/edocument/recent", [&state](const FakeRequest& r, const FakeSession*) {
    // Appended, so repeated requests are all kept in the order they came.
    state.mails.push_back(r.query);
    return FakeBackOffice::ok(true);
  });
  return state;
}
