/*
 * Takes payments against open sales and keeps two records of them: a list per open sale, from
 * which the amount still owed is computed, and a ledger that outlives the sale. A payment that
 * brings the remainder to zero makes pay store a last balance, close the sale, drop its per-sale
 * records and notify the floor and the hooks, in that order. Balance requests look for an open
 * sale first and then for that stored balance. Rounding requests shift what is owed without
 * touching the sale. The route handlers share one state object, which is deleted with the office.
 */
#include "routes_cashier.h"

#include <QDateTime>
#include <QObject>
#include <cmath>

#include "Data/OrderTotals.h"
#include "route_helpers.h"
#include "routes_floor.h"
#include "routes_orders.h"

namespace {

using Json = rec::Json;

using fakeroutes::intOf;
using fakeroutes::numberOf;

// The sale's lines as the balance lists them: every top-level line of every
// order, each with a key the pay request can name it by.
Json balanceLines(const Json& sale) {
  Json out = Json::array();
  for (const auto& c : sale.value("check", Json::array()))
    for (const auto& o : c.value("orders", Json::array()))
      for (Json line : o.value("ordersItem", Json::array())) {
        // Fills in a missing, non-string or empty key from the line's id, so id 12 becomes "K12".
        // The loop works on copies, so the stored sale does not gain the key.
        if (!line.contains("orderItemKey") || !line["orderItemKey"].is_string() ||
            line["orderItemKey"].get<std::string>().empty())
          line["orderItemKey"] = "K" + std::to_string(intOf(line, "id"));
        out.push_back(line);
      }
  return out;
}

// Two of these ids carry rules in pay: 1 may close a nearly paid check with amount 0, and 4 makes
// it look up the customer's name. Renumbering a type here means changing those tests as well.
Json defaultPaymentTypes() {
  auto type = [](int id, const char* name, const char* color) {
    return Json{{"paymentTypeID", id},  {"paymentTypeName", name},
                {"bankID", 0},          {"creditCardID", 0},
                {"color", color},       {"isShowDiscountsInCheck", false},
                {"cashregister_id", 0}, {"subPaymentTypes", Json::array()}};
  };
  // Type names are copied into each payment when it is taken, so a later change to this list does
  // not rename recorded payments.
  return Json::array({type(1, "Nakit", "#2e7d32"), type(2, "Kredi Kartı", "#1565c0"),
                      type(4, "Cari", "#6a1b9a"), type(9, "İndirim", "#ef6c00"),
                      type(10, "Aşağı Yuvarla", "#455a64"), type(11, "Yukarı Yuvarla", "#455a64")});
}

}  // namespace

// Adds the rounding to the sale total and subtracts the payments: a total of 100.40, a rounding of
// -0.40 and a payment of 60 leave 40.00. The result is rounded to two decimals so that
// floating-point residue does not keep a paid sale open. An id with no open sale counts as a total
// of 0, and an overpaid sale gives a negative result.
double CashierRoutes::remaining(std::int64_t checksId) const {
  const Json* sale = orders ? orders->saleById(checksId) : nullptr;
  double total = sale ? OrderRoutes::saleTotal(*sale) : 0.0;
  auto r = roundings.find(checksId);
  if (r != roundings.end()) total += r->second;
  auto p = payments.find(checksId);
  if (p != payments.end())
    for (const Json& pay : p->second) total -= numberOf(pay, "amount");
  return std::round(total * 100.0) / 100.0;
}

// Reads the ledger because pay erases the per-sale list when the sale closes.
std::vector<Json> CashierRoutes::paymentsOf(std::int64_t checksId) const {
  std::vector<Json> out;
  for (const Json& p : ledger)
    if (intOf(p, "checksID") == checksId) out.push_back(p);
  return out;
}

// An entry in `registerSerials` wins over the seed users. An empty result means no serial is
// known, and pay then leaves the sale's serial as it is.
std::string CashierRoutes::registerSerial(std::int64_t registerId) const {
  if (registerId <= 0) return {};
  if (auto it = registerSerials.find(registerId); it != registerSerials.end()) return it->second;
  if (!office) return {};
  for (const SeedUser& u : office->seed().users)
    if (u.cashRegister.is_object() && intOf(u.cashRegister, "id") == registerId)
      return u.cashRegister.value("terminalID", std::string());
  return {};
}

// Validates first, then builds the full record, stores it, and finally decides whether the sale
// closes. A refused request therefore leaves no payment behind and uses up no payment id.
FakeReply CashierRoutes::pay(const Json& body, const FakeSession* s) {
  CashierRoutes& state = *this;
  if (!body.is_object()) return FakeBackOffice::invalid(QStringLiteral("Geçersiz istek"), 400);
  const std::int64_t checksId = intOf(body, "checksID");
  const double amount = numberOf(body, "amount");
  // Applies once the sale is no longer open. The erase consumes the marker left by payWithOrder,
  // so one repeated payment is answered as paid and a second repeat gets the "not found" refusal
  // below.
  if (!state.orders->saleById(checksId) && state.paidWithOrder.erase(checksId) == 1)
    return FakeBackOffice::ok(ordertext::shortest(0.0));
  if (!state.orders->saleById(checksId))
    return FakeBackOffice::invalid(QStringLiteral("Adisyon bulunamadı"), 400);
  // A payment of 0 in cash closes a check that owes less than 1.
  const bool closing = amount == 0 && intOf(body, "paymentTypeID") == 1 && state.remaining(checksId) < 1;
  // Written as a negated comparison so that NaN is refused along with zero and negative amounts.
  // The exception is the cash close: with 0.40 left, amount 0 and type 1 pass, while with 1.00
  // left they are refused.
  if (!(amount > 0) && !closing) return FakeBackOffice::invalid(QStringLiteral("Tutar sıfır olamaz"), 400);
  Json p = fakeroutes::paymentDefaults();
  p["id"] = state.nextPaymentId++;
  p["amount"] = amount;
  p["checksID"] = checksId;
  p["paymentTypeID"] = intOf(body, "paymentTypeID");
  p["bankID"] = intOf(body, "bankID");
  p["creditCardID"] = intOf(body, "creditCardID");
  p["customerID"] = intOf(body, "customerID");
  // Without a session the payment is still taken, with user and company 0.
  p["userID"] = s ? s->userId : 0;
  p["companyID"] = s ? s->companyId : 0;
  p["cashregister_index"] = intOf(body, "cashregister_index");
  p["refCode"] = body.value("RefCode", std::string());
  p["paymentDate"] =
      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
  // The check number comes from the sale itself, else from its first check, else it is 0.
  if (const Json* sale = state.orders->saleById(checksId)) {
    const Json checks = sale->value("check", Json::array());
    p["checkNo"] = sale->contains("checkNo")
                       ? (*sale)["checkNo"]
                       : (!checks.empty() ? checks[0].value("checkNo", Json(0)) : Json(0));
  }
  if (const SeedUser* u = s && state.office ? state.office->seed().userById(s->userId) : nullptr)
    p["userName"] = u->user.value("name", std::string()) + " " + u->user.value("surname", std::string());
  for (const Json& t : state.paymentTypes)
    if (intOf(t, "paymentTypeID") == intOf(body, "paymentTypeID"))
      p["paymentTypeName"] = t.value("paymentTypeName", "");
  // The bill shows a discount row only for a discount recorded as shown.
  p["isShowDiscountsInCheck"] = body.value("isShowDiscountsInCheck", Json(false)).is_boolean() &&
                                body.value("isShowDiscountsInCheck", false);
  // The name given to the payment, else (on account) its customer's.
  if (body.contains("name") && body["name"].is_string() && !body["name"].get<std::string>().empty())
    p["customerName"] = body["name"];
  else if (intOf(body, "paymentTypeID") == 4 && intOf(body, "customerID") > 0 && state.customerOf) {
    // The mobile number is preferred, and the other phone is used when it is empty. If the
    // customer is not found, the name and phone keep their default values.
    if (const Json* c = state.customerOf(intOf(body, "customerID"))) {
      std::string name = c->value("name", std::string());
      if (!c->value("surname", std::string()).empty()) name += " " + c->value("surname", std::string());
      p["customerName"] = name;
      p["customerPhone"] = c->value("gsm", std::string()).empty() ? c->value("phone", std::string())
                                                                  : c->value("gsm", std::string());
    }
  }
  // A payment a device took names its register: the sale was started there.
  if (!p["refCode"].get<std::string>().empty()) {
    // A serial already on the sale is kept, so the first register that names itself stays even
    // when a later payment comes from another one.
    Json* sale = state.orders->saleById(checksId);
    const std::string serial = state.registerSerial(intOf(body, "cashregister_id"));
    if (sale && !serial.empty() && sale->value("cashRegisterSerialNo", Json("")).is_string() &&
        sale->value("cashRegisterSerialNo", std::string()).empty())
      (*sale)["cashRegisterSerialNo"] = serial;
  }
  // Both records get their own copy, so later edits or deletions have to be applied to each. The
  // per-sale copy must be stored before remaining is called below, or this payment would not
  // count.
  state.payments[checksId].push_back(p);
  state.ledger.push_back(p);
  // Runs before the close, so while handling this payment the hook still finds the sale open.
  if (state.paid) state.paid(p);
  const double left = state.remaining(checksId);
  // Since the remainder is in whole hundredths, the tolerance lets 0.00 close and keeps 0.01 open.
  // An overpayment gives a negative remainder and closes too.
  if (left <= 0.005 || closing) {
    // Paid: the sale is closed and its table is free again.
    Json last = state.balanceOf(checksId, state.orders->saleById(checksId));
    // The balance has to be taken while the sale and its payments still exist, because the next
    // steps remove them. Its remainder is forced to 0 since a cash close can leave, say, 0.40 and
    // an overpayment a negative figure.
    last["remainingAmount"] = 0.0;
    state.closedBalances[checksId] = std::move(last);
    state.orders->closeSale(checksId);
    state.payments.erase(checksId);
    state.roundings.erase(checksId);
    // Sent after the sale is closed, so that the pushed status reflects the close.
    if (state.floor) state.floor->pushTableStatus();
    if (state.saleClosed) state.saleClosed(checksId);
  }
  // Answers 0 for any closed sale, even if the computed remainder was 0.40 or negative.
  return FakeBackOffice::ok(ordertext::shortest(left <= 0.005 || closing ? 0.0 : left));
}

// Goes through pay, so the ledger, the hooks and the closing steps are the same as for a payment
// from the cashier page. The amount is whatever remains at this moment, roundings included.
void CashierRoutes::payWithOrder(std::int64_t checksId, const Json& type, const FakeSession* s) {
  pay(Json{{"checksID", checksId},
           {"amount", remaining(checksId)},
           {"paymentTypeID", type.value("paymentTypeID", 0)},
           {"bankID", type.value("bankID", 0)},
           {"creditCardID", type.value("creditCardID", 0)}},
      s);
  // The marker is set only when the sale is gone. If pay refused the payment, the sale stays open
  // and the client's own request is handled as a normal payment.
  if (!orders->saleById(checksId)) paidWithOrder.insert(checksId);
}

CashierRoutes& addCashierRoutes(FakeBackOffice& office, OrderRoutes& orders, FloorRoutes* floor) {
  auto* owned = new CashierRoutes;
  owned->office = &office;
  owned->orders = &orders;
  owned->floor = floor;
  owned->paymentTypes = defaultPaymentTypes();
  // The handlers hold references to this object, so it has to live until the office is destroyed.
  QObject::connect(&office, &QObject::destroyed, [owned] { delete owned; });
  CashierRoutes& state = *owned;

  // The balance of an open sale.
  auto balanceOf = [&state](std::int64_t checksId, const Json* sale) {
    // Copies the payments into the answer, so a balance stored at closing does not change with
    // later edits to the list.
    Json payments = Json::array();
    for (const Json& p : state.payments[checksId]) payments.push_back(p);
    // Searches the table-to-sale map backwards by sale id. A sale without a table leaves 0 here,
    // and the balance then carries a null table.
    int tableId = 0;
    for (const auto& [table, id] : state.orders->saleOfTable)
      if (id == checksId) tableId = table;
    const Json* table = tableId ? state.orders->table(tableId) : nullptr;
    Json balance;
    balance["checks"] = *sale;
    balance["table"] = table ? *table : Json();
    balance["remainingAmount"] = state.remaining(checksId);
    balance["totalAmount"] = OrderRoutes::saleTotal(*sale);
    balance["payment"] = payments;
    balance["ordersItem"] = balanceLines(*sale);
    balance["paymentTypes"] = state.paymentTypes;
    balance["customer"] = Json::object();
    return balance;
  };

  office.route("POST", "/api/Cashier/getbalance",
               [&state, balanceOf](const FakeRequest& r, const FakeSession*) {
                 const Json body = r.json();
                 const std::int64_t checksId = body.is_object() ? intOf(body, "checksID") : 0;
                 // The open sale is tried first, and the stored balance answers only when there is
                 // none.
                 if (const Json* sale = state.orders->saleById(checksId))
                   return FakeBackOffice::ok(balanceOf(checksId, sale));
                 auto closed = state.closedBalances.find(checksId);
                 if (closed != state.closedBalances.end()) return FakeBackOffice::ok(closed->second);
                 return FakeBackOffice::invalid(QStringLiteral("Adisyon bulunamadı"), 400);
               });

  // pay calls this function when it closes a sale, so it must be set before a payment can finish
  // one. Calling an empty std::function would throw.
  state.balanceOf = balanceOf;
  office.route("POST", "/api/Cashier/pay",
               [&state](const FakeRequest& r, const FakeSession* s) { return state.pay(r.json(), s); });

  office.route("POST", "/api/Cashier/deletepayment", [&state](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    const std::int64_t checksId = body.is_object() ? intOf(body, "checksID") : 0;
    const std::int64_t id = body.is_object() ? intOf(body, "id") : 0;
    // Searches the open sale's list rather than the ledger. Closing a sale erases that list, so a
    // payment of a closed sale is answered as not found.
    auto& list = state.payments[checksId];
    for (auto it = list.begin(); it != list.end(); ++it)
      if (intOf(*it, "id") == id) {
        // The copy is needed because the erase destroys the element the hook is told about. The
        // hook runs before the ledger is trimmed, so the ledger still holds the payment at that
        // point.
        const Json gone = *it;
        list.erase(it);
        if (state.paymentDeleted) state.paymentDeleted(gone);
        std::erase_if(state.ledger, [id](const Json& p) { return intOf(p, "id") == id; });
        return FakeBackOffice::ok(nullptr);
      }
    return FakeBackOffice::invalid(QStringLiteral("Ödeme bulunamadı"), 400);
  });

  office.route("GET", "/api/payment/update_payment_refcode",
               [&state](const FakeRequest& r, const FakeSession*) {
                 const auto value = [&r](const char* key) {
                   return r.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
                 };
                 bool okCheck = false;
                 bool okId = false;
                 // The flags tell a missing or non-numeric id from a real 0, and either failure is
                 // refused before any lookup.
                 const std::int64_t checksId = value("checks_id").toLongLong(&okCheck);
                 const std::int64_t id = value("id").toLongLong(&okId);
                 const std::string refCode = value("refcode").toStdString();
                 if (!okCheck || !okId || refCode.empty())
                   return FakeBackOffice::invalid(QStringLiteral("Geçersiz istek"), 400);
                 Json* sale = state.orders->saleById(checksId);
                 if (!sale) return FakeBackOffice::invalid(QStringLiteral("Adisyon bulunamadı"), 400);
                 bool found = false;
                 for (Json& p : state.payments[checksId])
                   if (intOf(p, "id") == id) {
                     p["refCode"] = refCode;
                     found = true;
                   }
                 if (!found) return FakeBackOffice::invalid(QStringLiteral("Ödeme bulunamadı"), 400);
                 // The ledger holds separate copies, so the reference is written there too.
                 // Otherwise the open balance and the ledger would disagree.
                 for (Json& p : state.ledger)
                   if (intOf(p, "id") == id) p["refCode"] = refCode;
                 const std::string serial = value("cashregister_serialno").toStdString();
                 if (!serial.empty() && sale->value("cashRegisterSerialNo", Json("")).is_string() &&
                     sale->value("cashRegisterSerialNo", std::string()).empty())
                   (*sale)["cashRegisterSerialNo"] = serial;
                 return FakeBackOffice::ok(true);
               });

  for (const bool up : {false, true}) {
    office.route("GET", up ? "/api/order/checks_up_round" : "/api/order/checks_down_round",
                 [&state, up](const FakeRequest& r, const FakeSession*) {
                   bool ok = false;
                   const std::int64_t checksId =
                       r.query.queryItemValue(QStringLiteral("ChecksID"), QUrl::FullyDecoded).toLongLong(&ok);
                   if (!ok || !state.orders->saleById(checksId))
                     return FakeBackOffice::invalid(QStringLiteral("Adisyon bulunamadı"), 400);
                   // The difference is added to earlier roundings and the sale total stays
                   // unchanged. With 42.30 left, rounding down adds -0.30 and rounding up adds
                   // 0.70; a whole remainder adds 0, so repeating the request changes nothing.
                   const double left = state.remaining(checksId);
                   const double target = up ? std::ceil(left) : std::floor(left);
                   state.roundings[checksId] += target - left;
                   return FakeBackOffice::ok(nullptr);
                 });
  }

  office.route("GET", "/api/report/balancereportsummary", [&state](const FakeRequest& r, const FakeSession*) {
    const std::int64_t id =
        r.query.queryItemValue(QStringLiteral("customerID"), QUrl::FullyDecoded).toLongLong();
    // The hook takes precedence over the map. An id that does not parse becomes 0 and is looked up
    // as such.
    if (state.customerBalanceOf) return FakeBackOffice::ok(state.customerBalanceOf(id));
    auto it = state.customerBalances.find(id);
    return FakeBackOffice::ok(it == state.customerBalances.end() ? 0.0 : it->second);
  });

  office.route("POST", "/api/order/printorder", [&state](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    const std::int64_t checksId = body.is_object() ? intOf(body, "checksID") : 0;
    if (!state.orders->anySale(checksId))
      return FakeBackOffice::invalid(QStringLiteral("Adisyon bulunamadı"), 400);
    // The hook is optional, and the request is answered as accepted without it.
    if (state.printOrderRequested) state.printOrderRequested(checksId, intOf(body, "orderID"));
    return FakeBackOffice::ok(nullptr);
  });

  return state;
}
