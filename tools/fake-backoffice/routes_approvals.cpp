/*
 * Handles the approval of till transactions and the handover of one user's takings to another.
 * Transactions live in TillRoutes, while the payments a user holds live in this state's
 * `payments`, keyed by user id. A handover runs from the list of users who hold something, through
 * one user's reconciliation and the request for codes, to TakeReconciliations, which gives the
 * chosen records to the session's user. That last step checks everything before it changes a
 * record, so a refusal moves nothing.
 */
#include "routes_approvals.h"

#include <QDateTime>
#include <algorithm>
#include <map>
#include <set>

#include "route_helpers.h"

namespace {

// Anything but an integer reads as 0, even 3.0 or "3". The list filters below build on that, as 0
// there means no filter on type or branch.
int intOf(const rec::Json& j, const char* key) {
  return j.is_object() && j.contains(key) && j[key].is_number_integer() ? j[key].get<int>() : 0;
}

// Searches the menu tree depth first. A "subMenu" that is null or no array ends that branch with
// false.
bool hasMenu(const rec::Json& menus, int id) {
  if (!menus.is_array()) return false;
  for (const rec::Json& m : menus) {
    if (m.value("menuID", 0) == id) return true;
    if (m.contains("subMenu") && hasMenu(m["subMenu"], id)) return true;
  }
  return false;
}

// The ids of a text "1,2,3," (empty pieces skipped); false when a piece is no id.
bool parseIds(const rec::Json& v, std::vector<int>& out) {
  // Null means no ids and is fine. "1, 2,,3" gives 1, 2 and 3, while "1,x" gives false with the 1
  // already in `out`, so a caller must drop `out` on false.
  if (v.is_null()) return true;
  if (!v.is_string()) return false;
  const QStringList parts =
      QString::fromStdString(v.get<std::string>()).split(QLatin1Char(','), Qt::SkipEmptyParts);
  for (const QString& p : parts) {
    bool ok = false;
    const int id = p.trimmed().toInt(&ok);
    if (!ok) return false;
    out.push_back(id);
  }
  return true;
}

// Gives 0 for an unknown user as well as for one without a branch, so neither matches a branch
// filter.
int branchOf(const FakeBackOffice& office, int userId) {
  const SeedUser* u = office.seed().userById(userId);
  return u ? u->user.value("branchID", 0) : 0;
}

}  // namespace

// Looking the user up creates the entry, which may start as null and is made an array before the
// append. TakeReconciliations uses this too, to give a payment to its new holder.
void ApprovalRoutes::addPayment(int userId, const rec::Json& payment) {
  rec::Json& list = payments[userId];
  if (!list.is_array()) list = rec::Json::array();
  list.push_back(fakeroutes::withDefaults(fakeroutes::paymentDefaults(), payment));
}

// Needs `till`, so it can run once addApprovalRoutes has set that; it is not called from there.
void ApprovalRoutes::seedDemo() {
  till->addTransaction(2, 1, 1, 150, 0, "Manav", 1);
  till->addTransaction(2, 1, 1, 80, 0, "Temizlik malzemesi", 1);
  till->addTransaction(2, 1, 1, 40, 1, "Ekmek", 1);
  till->addTransaction(2, 2, 1, 25, 1, "Bahşiş", 5);
}

ApprovalRoutes& addApprovalRoutes(FakeBackOffice& office, TillRoutes& till) {
  auto* state = new ApprovalRoutes;
  state->office = &office;
  // Just a pointer is kept, so the till has to outlive the requests the office serves.
  state->till = &till;
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });
  state->branches = office.branches();  // the office's own "/api/branch/getall" answers them

  office.route("POST", "/api/CaseTransaction/gets", [state](const FakeRequest& r, const FakeSession*) {
    const rec::Json body = r.json();
    if (!body.is_object()) return FakeBackOffice::invalid("Geçersiz istek");
    const int type = intOf(body, "transactionTypeID");
    // A body without "isApprove" asks for 0, the requests still waiting; unlike type and branch,
    // this filter has no value for all.
    const int approve = intOf(body, "isApprove");
    const int branch = intOf(body, "branchID");
    rec::Json list = rec::Json::array();
    for (const rec::Json& t : state->till->transactions) {
      // [] on a const object requires the key to exist, so each transaction must carry
      // "transactionTypeID", "isApprove" and "userID".
      if (type != 0 && t["transactionTypeID"] != type) continue;
      if (t["isApprove"] != approve) continue;
      // The branch is that of the user who holds the transaction now, so it can change when a
      // handover changes the user.
      if (branch != 0 && branchOf(*state->office, t["userID"].get<int>()) != branch) continue;
      list.push_back(t);
    }
    return FakeBackOffice::ok(list);
  });

  office.route("POST", "/api/CaseTransaction/get", [state](const FakeRequest& r, const FakeSession*) {
    const rec::Json* t = state->till->find(intOf(r.json(), "id"));
    if (!t) return FakeBackOffice::invalid("Kasa hareketi bulunamadı", 200);
    return FakeBackOffice::ok(*t);
  });

  office.route("POST", "/api/CaseTransaction/confirmation",
               [state](const FakeRequest& r, const FakeSession* s) {
                 const rec::Json body = r.json();
                 // `user` is set just when there is a session, which is why s->userId can be used
                 // further down without another test.
                 const SeedUser* user = s ? state->office->seed().userById(s->userId) : nullptr;
                 if (!user || !hasMenu(state->office->seed().roleMenus(user->roleId), 129))
                   return FakeBackOffice::invalid("Onay yetkiniz yok", 200);
                 // A real boolean is demanded, since a missing answer must not pass for a
                 // rejection.
                 if (!body.is_object() || !body.contains("isConfirm") || !body["isConfirm"].is_boolean())
                   return FakeBackOffice::invalid("Geçersiz istek");
                 rec::Json* t = state->till->find(intOf(body, "id"));
                 if (!t) return FakeBackOffice::invalid("Kasa hareketi bulunamadı", 200);
                 // 0 is waiting, 1 confirmed and 2 rejected. A request that has its answer cannot
                 // be answered again.
                 if ((*t)["isApprove"] != 0) return FakeBackOffice::invalid("Talep beklemede değil", 200);
                 (*t)["isApprove"] = body["isConfirm"].get<bool>() ? 1 : 2;
                 (*t)["approveUserID"] = s->userId;
                 return FakeBackOffice::ok(true);
               });

  office.route("POST", "/api/takepaymenttransaction/UserHasBill",
               [state](const FakeRequest&, const FakeSession* s) {
                 // A set, as one user may hold many transactions and payments but is to be listed
                 // once.
                 std::set<int> owners;
                 for (const rec::Json& t : state->till->transactions) owners.insert(t["userID"].get<int>());
                 // A handover can leave a user with an empty list, so having an entry does not
                 // prove that the user holds a payment.
                 for (const auto& [userId, list] : state->payments)
                   if (list.is_array() && !list.empty()) owners.insert(userId);
                 rec::Json users = rec::Json::array();
                 // Walking the seed's users keeps their order and drops ids the seed does not
                 // know. The caller is left out, as nobody can take over from themselves.
                 for (const SeedUser& u : state->office->seed().users)
                   if (owners.count(u.id) && (!s || u.id != s->userId)) users.push_back(u.user);
                 return FakeBackOffice::ok(users);
               });

  office.route("POST", "/api/takepaymenttransaction/GetMyReconciliations",
               [state](const FakeRequest& r, const FakeSession*) {
                 const rec::Json body = r.json();
                 const int userId = intOf(body, "userID");
                 if (!state->office->seed().userById(userId))
                   return FakeBackOffice::invalid("Kullanıcı bulunamadı", 200);
                 rec::Json rc = state->till->reconciliation(userId, body);
                 // A till that sums the payments users hold has done so already.
                 if (state->till->paymentsOf) return FakeBackOffice::ok(rc);
                 // count() is asked first because [] would create an entry for a user who holds
                 // nothing.
                 const rec::Json list =
                     state->payments.count(userId) ? state->payments[userId] : rec::Json::array();
                 // Sums by payment type, in rising order of type id. Payments of 50 and 30 of type
                 // 1 on check 7 and one of 20 of type 2 on check 8 give 80 and 20, with two checks
                 // in total.
                 std::map<int, std::pair<std::string, double>> sums;
                 std::set<int> checks;
                 for (const rec::Json& p : list) {
                   auto& [name, amount] = sums[p.value("paymentTypeID", 0)];
                   // The name of the last payment of a type stands for the whole type.
                   name = p.value("paymentTypeName", std::string());
                   amount += p.value("amount", 0.0);
                   checks.insert(p.value("checkNo", 0));
                 }
                 rec::Json summary = rec::Json::array();
                 for (const auto& [id, entry] : sums)
                   summary.push_back({{"amount", entry.second},
                                      {"symbol", "₺"},
                                      {"paymentTypeName", entry.first},
                                      {"paymentTypeID", id},
                                      {"transactionTypeID", 0},
                                      {"transactionTypeName", ""}});
                 rc["payment"] = list;
                 rc["summaryPayment"] = summary;
                 rc["totalChecks"] = static_cast<int>(checks.size());
                 return FakeBackOffice::ok(rc);
               });

  office.route("POST", "/api/cashier/ReconciliationsUserCodeSend",
               [state](const FakeRequest& r, const FakeSession*) {
                 if (!state->office->seed().userById(intOf(r.json(), "userID")))
                   return FakeBackOffice::invalid("Kullanıcı bulunamadı", 200);
                 // The codes follow from this counter, so each run gives the same sequence, and a
                 // new request replaces the pair before it.
                 ++state->codeRequests;
                 // The remainder lies between 0 and 8999, so the code has four digits, 1000 to
                 // 9999. The first request gives 1000 + 7919 = 8919, the second 1000 + 15838 %
                 // 9000 = 7838.
                 state->giverCode = std::to_string(1000 + (state->codeRequests * 7919) % 9000);
                 state->takerCode = std::to_string(1000 + (state->codeRequests * 6271) % 9000);
                 return FakeBackOffice::ok(true);
               });

  office.route("POST", "/api/takepaymenttransaction/TakeReconciliations",
               [state](const FakeRequest& r, const FakeSession* s) {
                 const rec::Json body = r.json();
                 const int giver = intOf(body, "userID");
                 const int taker = s ? s->userId : 0;
                 // Giver and taker must differ, also because the loop at the end appends to the
                 // taker's list while it walks the giver's.
                 if (!state->office->seed().userById(giver) || giver == taker)
                   return FakeBackOffice::invalid("Kullanıcı bulunamadı", 200);
                 if (state->requireCodes) {
                   const auto code = [&](const char* key) {
                     return body.contains(key) && body[key].is_string() ? body[key].get<std::string>()
                                                                        : std::string();
                   };
                   // The empty test matters before any code was requested: a missing field reads
                   // as empty and would otherwise match.
                   if (state->giverCode.empty() || code("reconciliationsUserGiverCode") != state->giverCode ||
                       code("reconciliationsUserTakerCode") != state->takerCode)
                     return FakeBackOffice::invalid("Kod hatalı", 200);
                 }
                 std::vector<int> transactionIds, paymentIds;
                 // A missing list reads as null and so as no ids, which lets a handover carry
                 // transactions alone or payments alone. Despite its key, "checksID" holds payment
                 // ids, which are matched against each payment's "id" below.
                 if (!parseIds(body.value("caseTransactionID", rec::Json()), transactionIds) ||
                     !parseIds(body.value("checksID", rec::Json()), paymentIds))
                   return FakeBackOffice::invalid("Geçersiz istek");
                 for (int id : transactionIds) {
                   const rec::Json* t = state->till->find(id);
                   // The transaction must still belong to the giver, so one that has already been
                   // handed on is refused.
                   if (!t || (*t)["userID"] != giver)
                     return FakeBackOffice::invalid("Kasa hareketi bulunamadı", 200);
                 }
                 // This reference stays in use while addPayment may create the taker's entry, so
                 // `payments` must be a container whose references survive an insert.
                 rec::Json& from = state->payments[giver];
                 if (!from.is_array()) from = rec::Json::array();
                 for (int id : paymentIds) {
                   const bool found = std::any_of(
                       from.begin(), from.end(), [id](const rec::Json& p) { return p.value("id", 0) == id; });
                   if (!found) return FakeBackOffice::invalid("Ödeme bulunamadı", 200);
                 }
                 // Everything checked: the listed records change hands.
                 for (int id : transactionIds) {
                   rec::Json* t = state->till->find(id);
                   (*t)["userID"] = taker;
                   (*t)["isReconciliations"] = true;
                 }
                 // Walks the payments and not the ids, so an id sent twice, as in "5,5", moves its
                 // payment once. What is not listed stays with the giver.
                 rec::Json kept = rec::Json::array();
                 for (const rec::Json& p : from) {
                   if (std::find(paymentIds.begin(), paymentIds.end(), p.value("id", 0)) != paymentIds.end())
                     state->addPayment(taker, p);
                   else
                     kept.push_back(p);
                 }
                 // Replaced after the loop, because `from` refers to this same list.
                 state->payments[giver] = kept;
                 // Cleared after use, so with requireCodes set the next handover needs a new
                 // request for codes.
                 state->giverCode.clear();
                 state->takerCode.clear();
                 return FakeBackOffice::ok(true);
               });
  return *state;
}
