/*
 * Plays the cash till of the fake back office: it keeps cash movements in memory, lists them per
 * user with sums, and takes new ones as requests waiting for approval. addTillRoutes creates one
 * shared TillRoutes state, and its route handlers work on that state through a captured pointer. A
 * reconciliation request goes through answer(), which filters, sorts and sums the movements, and
 * then either reconciliation() copies them into a JSON object or reconciliationText() writes them
 * from cached texts. When paymentsOf is set, salesSide() replaces the payment part of that answer
 * with figures taken from actual payments. The cache behind kept() is keyed by the address of a
 * transaction and checked against its content, so edits in place are noticed.
 */
#include "routes_till.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "route_helpers.h"
#include "routes_print.h"

namespace {

// Local time without a zone, at fixed width down to the millisecond, so comparing two of these as
// plain text also puts them in time order; the createDate sort in answer() relies on it.
QString isoNow() {
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// Gives an invalid QDateTime for anything that is not a readable date string; the range filters
// take an invalid bound as no bound. Text without milliseconds gets its second try as plain ISO.
QDateTime parseDate(const rec::Json& v) {
  if (!v.is_string()) return {};
  const QString text = QString::fromStdString(v.get<std::string>());
  QDateTime d = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!d.isValid()) d = QDateTime::fromString(text, Qt::ISODate);
  return d;
}

// 0 stands for a missing key, a value that is not an integer (2.0 and "2" included) and a body
// that is not an object. Callers therefore use 0 as "not given".
int intOf(const rec::Json& j, const char* key) {
  return j.contains(key) && j[key].is_number_integer() ? j[key].get<int>() : 0;
}

// An unknown id, such as the 0 used without a session, gives an empty name instead of an error.
std::string userName(const FakeBackOffice& office, int userId) {
  const SeedUser* u = office.seed().userById(userId);
  if (!u) return "";
  return u->user.value("name", std::string()) + " " + u->user.value("surname", std::string());
}

}  // namespace

// The empty name also means "no such type": the add route refuses a payment type by it, so a new
// type must be named here before it can be added.
std::string TillRoutes::paymentTypeName(int id) {
  switch (id) {
    case 1:
      return "Nakit";
    case 2:
      return "Kredi Kartı";
    case 3:  // EFT as the back office sums it
      return "EFT";
    case 5:  // EFT as the add form offers it
      return "Eft";
    default:
      return "";
  }
}

std::string TillRoutes::transactionTypeName(int id) {
  return id == 1 ? "Gider" : id == 2 ? "Gelir" : "";
}

// The new id is one above the highest in the list, or 1 in an empty list: ids 3 and 7 give 8. The
// arguments are not checked here; the add route does that before calling.
int TillRoutes::addTransaction(int userId, int transactionTypeID, int paymentTypeID, double amount,
                               int isApprove, const std::string& description, int itemTypeId) {
  int next = 1;
  for (const rec::Json& t : transactions) next = std::max(next, t["id"].get<int>() + 1);
  std::string itemName;
  for (const ItemType& it : itemTypes)
    if (it.id == itemTypeId) itemName = it.name;
  // Read once so that the creation and both approval dates of a movement are identical.
  const std::string now = isoNow().toStdString();
  rec::Json t;
  t["id"] = next;
  t["approveUserName"] = "";
  t["userName"] = userName(*office, userId);
  t["transactionUserName"] = userName(*office, userId);
  t["name"] = description;
  t["isApprove"] = isApprove;
  t["approveUserID"] = 0;
  // Filled in even while the request waits; isApprove, not this date, tells whether it was
  // decided.
  t["approveDate"] = now;
  t["amount"] = amount;
  t["currencyTypeID"] = 1;
  t["currencyTypeSymbol"] = "₺";
  t["currencyTypeCode"] = "TRY";
  t["transactionTypeID"] = transactionTypeID;
  t["transactionTypeName"] = transactionTypeName(transactionTypeID);
  t["userID"] = userId;
  t["reconciliationsApprovalDate"] = now;
  t["reconciliationsApprovalUserID"] = 0;
  t["isReconciliations"] = false;
  t["companyID"] = office->seed().companyId();
  t["createDate"] = now;
  t["paymentTypeID"] = paymentTypeID;
  t["paymentTypeName"] = paymentTypeName(paymentTypeID);
  t["caseTransactionItemTypeID"] = itemTypeId;
  t["caseTransactionItemTypeName"] = itemName;
  t["transactionUserID"] = userId;
  t["specialCode"] = "";
  t["status"] = 1;
  t["branchName"] = "Merkez";
  transactions.push_back(t);
  return next;
}

// Returns the cached text, parsed date and field pointers of a transaction, rebuilding them only
// when its content has changed. answer() holds these references while later calls insert more
// entries, so kept_ must be a container whose elements stay in place on insertion.
const TillRoutes::Kept& TillRoutes::kept(const rec::Json& t) const {
  auto [at, added] = kept_.try_emplace(&t);
  Kept& k = at->second;
  // The address alone proves nothing: the transaction may have been edited through find(), or
  // another one may now sit at the same place.
  if (!added && k.json == t) return k;
  k.json = t;
  // Invalid UTF-8 is written as the replacement character; the default handler would throw.
  k.text = k.json.dump(-1, ' ', false, rec::Json::error_handler_t::replace);
  // Stands in for missing keys, so the field pointers are never null and can be dereferenced
  // unchecked. It is static because the entries outlive this call.
  static const rec::Json none;
  const auto value = [&k](const char* key) {
    const auto v = k.json.find(key);
    return v == k.json.end() ? &none : &*v;
  };
  // These point into the entry's own copy, not into t. They must be looked up again after each
  // assignment to k.json, and a copied Kept would still point into the one it came from.
  k.userID = value("userID");
  k.paymentTypeID = value("paymentTypeID");
  k.isApprove = value("isApprove");
  k.transactionTypeID = value("transactionTypeID");
  k.amount = value("amount");
  k.id = value("id");
  k.paymentTypeName = value("paymentTypeName");
  k.createDate = value("createDate");
  k.created = k.createDate->is_string() ? parseDate(*k.createDate) : QDateTime();
  return k;
}

// The first match, or nullptr. The caller may edit through the pointer; kept() notices by
// comparing content.
rec::Json* TillRoutes::find(int id) {
  for (rec::Json& t : transactions)
    if (t["id"] == id) return &t;
  return nullptr;
}

// The answer as a JSON object, for callers that nest it in another body, as the print job does. It
// copies every picked transaction.
rec::Json TillRoutes::reconciliation(int userId, const rec::Json& p) const {
  Answer a = answer(userId, p);
  rec::Json list = rec::Json::array();
  list.get_ref<rec::Json::array_t&>().reserve(a.transactions.size());
  for (const rec::Json* t : a.transactions) list.push_back(*t);
  a.r["caseTransaction"] = std::move(list);
  // A member of a local is not moved implicitly on return; without std::move the whole answer
  // would be copied.
  return std::move(a.r);
}

std::string TillRoutes::reconciliationText(int userId, const rec::Json& p) const {
  // Written member by member, the transactions from their kept texts: a
  // till of a thousand movements is not copied to be written.
  const Answer a = answer(userId, p);
  const auto dump = [](const rec::Json& j) {
    return j.dump(-1, ' ', false, rec::Json::error_handler_t::replace);
  };
  std::string out = "{";
  // Sized from the previous answer plus an eighth and 256 bytes: after 8000 bytes it reserves
  // 9256, so a slightly longer list needs no reallocation.
  out.reserve(lastSize_ + lastSize_ / 8 + 256);
  bool first = true;
  for (const auto& [key, value] : a.r.items()) {
    if (!first) out += ',';
    first = false;
    // Dumped as a JSON string to get its quotes and escapes.
    out += dump(rec::Json(key));
    out += ':';
    // The value under this key is only the empty array answer() puts there; the transactions
    // themselves are joined below.
    if (key != "caseTransaction") {
      out += dump(value);
      continue;
    }
    out += '[';
    for (std::size_t i = 0; i < a.transactions.size(); ++i) {
      if (i > 0) out += ',';
      out += kept_.at(a.transactions[i]).text;  // answer() kept it
    }
    out += ']';
  }
  out += '}';
  lastSize_ = out.size();
  return out;
}

// Builds everything but the transaction list itself, which it returns as sorted pointers into
// transactions. They hold only while that list is unchanged, so callers use them at once. p must
// be an object, as value() throws on other kinds.
TillRoutes::Answer TillRoutes::answer(int userId, const rec::Json& p) const {
  const QDateTime start = parseDate(p.value("startDate", rec::Json()));
  QDateTime end = parseDate(p.value("endDate", rec::Json()));
  if (end.isValid()) end = end.addDays(1);  // the end day is included
  const int paymentTypeId = intOf(p, "paymentTypeID");

  // Picked and sorted by reference; copied once, into the answer.
  std::vector<const rec::Json*> picked;
  // Runs parallel to picked and points into kept_, so the cache may be cleared only before the
  // loop that fills it.
  std::vector<const Kept*> facts;
  // Kept transactions of places no longer in the list go now and then.
  if (kept_.size() > 2 * transactions.size() + 16) kept_.clear();
  picked.reserve(transactions.size());
  facts.reserve(transactions.size());
  for (const rec::Json& t : transactions) {
    const Kept& k = kept(t);
    // User 0 takes the movements of every user, as payment type 0 below takes every type.
    if (userId != 0 && *k.userID != userId) continue;
    // The range is half open: a movement exactly at start is kept, one exactly at the moved end is
    // not. With an end day of the 5th at midnight, the 5th counts in full and the 6th at 00:00 is
    // out.
    if (start.isValid() || end.isValid()) {
      if (start.isValid() && k.created < start) continue;
      if (end.isValid() && k.created >= end) continue;
    }
    if (paymentTypeId != 0 && *k.paymentTypeID != paymentTypeId) continue;
    picked.push_back(&t);
    facts.push_back(&k);
  }
  // Sorted on each transaction's key, looked up once.
  const int sort = intOf(p, "sort");
  // Sort codes: 2 and 3 payment type name, 4 and 5 amount, 6 and 7 id, with the odd one of each
  // pair descending. 1 is oldest first; 0 and unknown codes are newest first.
  const bool byText = sort < 2 || sort > 7 || sort == 2 || sort == 3;
  const bool down = sort == 0 || sort == 3 || sort == 5 || sort == 7 || sort > 7 || sort < 0;
  struct Keyed {
    const std::string* text = nullptr;
    double number = 0;
    const rec::Json* t = nullptr;
    const Kept* k = nullptr;
  };
  // Must agree with byText: the name and date are read as strings, the amount and id as numbers,
  // and a value of the other kind makes the read below throw.
  const rec::Json* Kept::*const member = sort == 2 || sort == 3   ? &Kept::paymentTypeName
                                         : sort == 4 || sort == 5 ? &Kept::amount
                                         : sort == 6 || sort == 7 ? &Kept::id
                                                                  : &Kept::createDate;
  std::vector<Keyed> keyed;
  keyed.reserve(picked.size());
  for (std::size_t i = 0; i < picked.size(); ++i) {
    const rec::Json& v = *(facts[i]->*member);
    keyed.push_back(byText ? Keyed{&v.get_ref<const std::string&>(), 0, picked[i], facts[i]}
                           : Keyed{nullptr, v.get<double>(), picked[i], facts[i]});
  }
  // Stable, so movements with equal keys keep their list order in both directions.
  std::stable_sort(keyed.begin(), keyed.end(), [byText, down](const Keyed& a, const Keyed& b) {
    if (byText) return down ? *a.text > *b.text : *a.text < *b.text;
    return down ? a.number > b.number : a.number < b.number;
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) picked[i] = keyed[i].t;

  // Only approved movements (isApprove 1) are summed, per pair of transaction and payment type;
  // the others are still listed. Approved cash incomes of 100 and 50 with a pending one of 30 give
  // one row of 150.
  std::map<std::pair<int, int>, double> sums;
  for (const Keyed& e : keyed)
    if (*e.k->isApprove == 1)
      sums[{e.k->transactionTypeID->get<int>(), e.k->paymentTypeID->get<int>()}] +=
          e.k->amount->get<double>();
  rec::Json summaries = rec::Json::array();
  for (const auto& [key, amount] : sums) {
    rec::Json s;
    s["amount"] = amount;
    s["symbol"] = "₺";
    s["transactionTypeID"] = key.first;
    s["paymentTypeID"] = key.second;
    s["transactionTypeName"] = transactionTypeName(key.first);
    s["paymentTypeName"] = paymentTypeName(key.second);
    summaries.push_back(s);
  }

  Answer a;
  a.transactions = std::move(picked);
  rec::Json& r = a.r;
  // Payments are served in the back office's full shape, whatever a test gave.
  rec::Json fullPayments = rec::Json::array();
  for (const rec::Json& p : payments)
    fullPayments.push_back(fakeroutes::withDefaults(fakeroutes::paymentDefaults(), p));
  r["payment"] = fullPayments;
  r["summaryPayment"] = summaryPayment;
  r["caseTransaction"] = rec::Json::array();  // the caller's: a.transactions
  r["summaryCaseTransaction"] = summaries;
  r["totalChecks"] = totalChecks;
  r["tableAdultQuantity"] = tableAdultQuantity;
  r["tableChildQuantity"] = tableChildQuantity;
  r["userName"] = userName(*office, userId);
  r["totalDeliveryChecks"] = totalDeliveryChecks;
  // Has to come after the assignments above, because it overwrites the payment, check and guest
  // figures.
  if (paymentsOf) salesSide(r, userId, start, end, paymentTypeId);
  return a;
}

// Applies the same date range and payment type filter to the user's payments, then derives the
// sums, checks and guests from those left. The cash movement keys of r stay untouched.
void TillRoutes::salesSide(rec::Json& r, int userId, const QDateTime& start, const QDateTime& end,
                           int paymentTypeId) const {
  rec::Json held = paymentsOf(userId);
  rec::Json list = rec::Json::array();
  // Anything but an array counts as no payments.
  for (const rec::Json& p : held.is_array() ? held : rec::Json::array()) {
    const QDateTime paid = parseDate(p.value("paymentDate", rec::Json()));
    if (start.isValid() && paid < start) continue;
    if (end.isValid() && paid >= end) continue;
    if (paymentTypeId != 0 && p.value("paymentTypeID", 0) != paymentTypeId) continue;
    list.push_back(fakeroutes::withDefaults(fakeroutes::paymentDefaults(), p));
  }
  std::map<int, std::pair<std::string, double>> sums;
  // Sets, so a check paid in parts counts once: payments of 40 and 60 on check 7 make one check.
  // Payments without a positive check id add to the sums only.
  std::set<std::int64_t> checks, deliveries;
  for (const rec::Json& p : list) {
    auto& [name, amount] = sums[p.value("paymentTypeID", 0)];
    name = p.value("paymentTypeName", std::string());
    amount += p.value("amount", 0.0);
    if (p.value("checksID", std::int64_t{0}) > 0) checks.insert(p.value("checksID", std::int64_t{0}));
  }
  rec::Json summary = rec::Json::array();
  // Rounded to two decimals, since adding doubles leaves residue: 0.1 + 0.2 would otherwise be
  // sent as 0.30000000000000004.
  for (const auto& [id, entry] : sums)
    summary.push_back({{"amount", std::round(entry.second * 100.0) / 100.0},
                       {"symbol", "₺"},
                       {"paymentTypeName", entry.first},
                       {"paymentTypeID", id},
                       {"transactionTypeID", 0},
                       {"transactionTypeName", ""}});
  std::int64_t adults = 0, children = 0;
  for (std::int64_t id : checks) {
    // A check whose sale cannot be looked up still counts in totalChecks but adds no guests and no
    // delivery.
    const rec::Json* sale = saleOf ? saleOf(id) : nullptr;
    if (!sale) continue;
    // Kinds 2 and 4 count as deliveries; a sale without the key reads as 1, which does not.
    const std::int64_t kind = sale->value("vendorTypeID", std::int64_t{1});
    if (kind == 2 || kind == 4) deliveries.insert(id);
    adults += sale->value("adultPax", std::int64_t{0});
    children += sale->value("childPax", std::int64_t{0});
  }
  r["payment"] = list;
  r["summaryPayment"] = summary;
  r["totalChecks"] = static_cast<std::int64_t>(checks.size());
  r["totalDeliveryChecks"] = static_cast<std::int64_t>(deliveries.size());
  r["tableAdultQuantity"] = adults;
  r["tableChildQuantity"] = children;
}

// The returned state belongs to the office and must not be used after it. print may be null;
// otherwise it has to stay alive as long as print requests can arrive.
TillRoutes& addTillRoutes(FakeBackOffice& office, PrintRoutes* print) {
  auto* state = new TillRoutes;
  state->office = &office;
  state->print = print;
  state->itemTypes = {{1, "Tedarikçi Ödemesi", 1, 1}, {2, "Kira", 1, 1},   {3, "Personel Avansı", 1, 1},
                      {4, "Eski Tip", 1, 0},          {5, "Bahşiş", 2, 1}, {6, "Diğer Gelir", 2, 1}};
  // Runs from the QObject destructor, when FakeBackOffice's own members are already gone, so
  // destroying the state must not touch the office.
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });

  office.route("POST", "/api/CaseTransaction/CaseTransactionItemTypes",
               [state](const FakeRequest& r, const FakeSession*) {
                 const int type = intOf(r.json(), "caseTransactionTypeID");
                 rec::Json list = rec::Json::array();
                 for (const TillRoutes::ItemType& it : state->itemTypes) {
                   // Retired types (status 0, such as id 4) are left out. A body without a type
                   // reads as 0, which matches none of the types set above, so the list is empty.
                   if (it.caseTransactionTypeID != type || it.status != 1) continue;
                   list.push_back(rec::Json{{"id", it.id},
                                            {"name", it.name},
                                            {"status", it.status},
                                            {"caseTransactionTypeID", it.caseTransactionTypeID}});
                 }
                 return FakeBackOffice::ok(list);
               });

  // The checks run in order and the first failure is the answer; nothing is stored until all have
  // passed. The movement is added with isApprove 0, so it stays out of the sums until approved.
  office.route("POST", "/api/CaseTransaction/add", [state](const FakeRequest& r, const FakeSession* s) {
    const rec::Json body = r.json();
    if (!body.is_object()) return FakeBackOffice::invalid("Geçersiz istek");
    const double amount = body.value("amount", rec::Json(0)).is_number() ? body["amount"].get<double>() : 0.0;
    if (!(amount > 0)) return FakeBackOffice::invalid("Tutar sıfırdan büyük olmalıdır", 200);
    if (!body.value("name", rec::Json("")).is_string() || body["name"].get<std::string>().empty())
      return FakeBackOffice::invalid("Açıklama giriniz", 200);
    const int type = intOf(body, "transactionTypeID");
    const int itemType = intOf(body, "caseTransactionItemTypeID");
    // The item type must belong to the direction sent: item 5 is an income type (2), so sending it
    // with transaction type 1 is refused.
    const auto it = std::find_if(state->itemTypes.begin(), state->itemTypes.end(),
                                 [&](const TillRoutes::ItemType& i) { return i.id == itemType; });
    if (it == state->itemTypes.end() || it->caseTransactionTypeID != type)
      return FakeBackOffice::invalid("Hareket tipi seçiniz", 200);
    const int payment = intOf(body, "paymentTypeID");
    if (TillRoutes::paymentTypeName(payment).empty())
      return FakeBackOffice::invalid("Ödeme tipi geçersiz", 200);
    // The transaction belongs to the session's user, whatever the body says.
    state->addTransaction(s ? s->userId : 0, type, payment, amount, 0, body["name"].get<std::string>(),
                          itemType);
    return FakeBackOffice::ok(true);
  });

  office.route("POST", "/api/CaseTransaction/GetMyReconciliations",
               [state](const FakeRequest& r, const FakeSession* s) {
                 return FakeBackOffice::okText(state->reconciliationText(s ? s->userId : 0, r.json()));
               });
  office.route("POST", "/api/CaseTransaction/GetMyReconciliationsPrint",
               [state](const FakeRequest& r, const FakeSession* s) {
                 // Without a print state no job is queued, yet the request still succeeds.
                 if (state->print) {
                   // With no printer in the seed an empty object takes its place, and the job
                   // carries an empty name and address and a time out of 5.
                   const rec::Json& printer =
                       state->office->seed().printers.is_array() && !state->office->seed().printers.empty()
                           ? state->office->seed().printers[0]
                           : rec::Json::object();
                   state->print->queueJob(
                       "ReconciliationsPrint",
                       rec::Json{{"printerName", printer.value("name", std::string())},
                                 {"printerIPAddress", printer.value("ipAddress", std::string())},
                                 {"timeOut", printer.value("timeOut", 5)},
                                 {"reconciliations", state->reconciliation(s ? s->userId : 0, r.json())}});
                 }
                 return FakeBackOffice::ok(true);
               });

  office.route("POST", "/api/CaseTransaction/resendconfirmation",
               [state](const FakeRequest& r, const FakeSession* s) {
                 const int id = intOf(r.json(), "id");
                 const rec::Json* t = state->find(id);
                 // Another user's movement gets the same answer as one that does not exist.
                 if (!t || (*t)["userID"] != (s ? s->userId : 0))
                   return FakeBackOffice::invalid("Kasa hareketi bulunamadı", 200);
                 if ((*t)["isApprove"] != 0) return FakeBackOffice::invalid("Talep beklemede değil", 200);
                 return FakeBackOffice::ok(true);
               });

  // The push of an approval request, as the back office sends it to the
  // approver's phone; scripts/approve.sh hands it to a station.
  office.route(
      "POST", "/demo/till-approval",
      [state](const FakeRequest&, const FakeSession*) {
        // Each match overwrites the last, so the one latest in the list wins. Pending incomes
        // (type 2) go first: with pending id 3 as income and id 4 as expense, 3 is sent. Other
        // pending movements are considered only when no income waits.
        const rec::Json* newest = nullptr;
        for (const rec::Json& t : state->transactions)
          if (t.value("isApprove", -1) == 0 && t.value("transactionTypeID", 0) == 2) newest = &t;
        if (!newest)
          for (const rec::Json& t : state->transactions)
            if (t.value("isApprove", -1) == 0) newest = &t;
        if (!newest) return FakeBackOffice::invalid("Onay bekleyen kasa hareketi yok", 200);
        return FakeBackOffice::ok(rec::Json{{"screen", "CaseTransactionRequestConfirmation"},
                                            {"value", std::to_string(newest->value("id", 0))}});
      },
      true);
  return *state;
}
