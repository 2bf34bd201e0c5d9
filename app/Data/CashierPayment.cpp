/*
 * Carries one payment from the confirmed page to the body that records it. The request is frozen
 * first from the page's context and balance; a road then answers with an outcome, and the two are
 * merged into the pay parameter, where the outcome supplies the references and may override the
 * amount. Separately, a table shared by the whole process holds the amounts being posted per
 * check, filled and emptied by the lifetime of guard objects. The balance read reports failure by
 * an empty result and never by a partly filled balance.
 */
#include "Data/CashierPayment.h"

#include <QDebug>
#include <algorithm>
#include <map>
#include <vector>

#include "Data/Cashier.h"
#include "Data/RestApi.h"
#include "Models/CashierParameter.h"
#include "localization/AppLocalizations.h"

namespace Cashier {

PaymentRequest paymentRequest(const TableInfo& table, const Balance& shown, double amount, PaymentTypes type,
                              std::string name, std::int64_t sessionUserId) {
  PaymentRequest r;
  // The balance's own id wins; the context's id serves only while the balance carries none (0 or
  // below).
  r.checkId = shown.checks.id > 0 ? shown.checks.id : table.checksId;
  r.tableId = table.tableId;
  r.amount = amount;
  r.type = std::move(type);
  r.customerId = table.customerID;
  // A relayed payment pays the lines its requester chose; a discount names
  // only the lines chosen on this page, whatever the request carries.
  if (!table.paymentOrderItemKey.empty() && r.type.paymentTypeID != kDiscount) {
    r.orderItemKey = table.paymentOrderItemKey;
  } else {
    // The key is sent only when the selection explains the whole amount: lines worth 50.00 and a
    // payment of 50.00 give the key, while 30.00 against the same lines leaves it empty. Requiring
    // a sum above 0 keeps an empty selection from matching.
    const double selected = sumSelectedProductAmount(shown.ordersItem);
    if (selected > 0 && sameCent(selected, amount)) r.orderItemKey = getOrderItemKey(shown.ordersItem);
  }
  r.payingUserId = table.paymentUserID >= 1 ? table.paymentUserID : sessionUserId;
  r.name = std::move(name);
  r.table = table;
  r.shown = shown;
  return r;
}

double recordedAmount(const PaymentRequest& request, const RoadOutcome& outcome) {
  // Tests whether the outcome holds an amount, not its value, so a held 0 is recorded as 0 and
  // does not fall back to the request.
  return outcome.amount ? *outcome.amount : request.amount;
}

PaymentParameter payParameter(const PaymentRequest& request, const RoadOutcome& outcome,
                              std::int64_t companyId, std::int64_t cashRegisterId) {
  PaymentParameter p;
  p.invoiceNo = outcome.invoiceNo;
  p.invoiceEttn = outcome.documentNo;
  p.tableID = request.tableId;
  p.RefCode = outcome.refCode;
  p.isShowDiscountsInCheck = request.type.isShowDiscountsInCheck;
  p.userID = request.payingUserId;
  p.companyID = companyId;
  p.cashregister_id = outcome.refCode.empty() ? 0 : cashRegisterId;
  p.cashregister_index = outcome.receiptIndex;
  p.bankID = request.type.bankID;
  p.creditCardID = request.type.creditCardID;
  p.currencyTypeID = 1;
  p.invoiceType = 0;
  p.checksID = request.checkId;
  p.amount = recordedAmount(request, outcome);
  p.customerID = request.customerId;
  p.paymentTypeID = request.type.paymentTypeID;
  if (!request.orderItemKey.empty()) p.orderItemKey = request.orderItemKey;
  p.name = request.name;
  return p;
}

rec::Json payBody(const PaymentRequest& request, const RoadOutcome& outcome, std::int64_t companyId,
                  std::int64_t cashRegisterId) {
  return payParameter(request, outcome, companyId, cashRegisterId).toJson();
}

namespace {

// Built on first use. A list per check, since several posts on one check can be in flight
// together, even with equal amounts.
std::map<std::int64_t, std::vector<double>>& flights() {
  static std::map<std::int64_t, std::vector<double>> byCheck;
  return byCheck;
}

}  // namespace

InFlightAmount::InFlightAmount(std::int64_t checkId, double amount) : checkId_(checkId), amount_(amount) {
  flights()[checkId_].push_back(amount_);
}

// Removes one matching entry only: with 20 and 20 in flight, the first guard to end leaves 20. The
// stored double is the unchanged copy of amount_, so exact comparison finds it. A check whose list
// runs empty is dropped from the table.
InFlightAmount::~InFlightAmount() {
  auto it = flights().find(checkId_);
  if (it == flights().end()) return;
  auto one = std::find(it->second.begin(), it->second.end(), amount_);
  if (one != it->second.end()) it->second.erase(one);
  if (it->second.empty()) flights().erase(it);
}

double InFlightAmount::of(std::int64_t checkId) {
  // Looked up with find, since operator[] would leave an empty entry for each check asked about.
  auto it = flights().find(checkId);
  if (it == flights().end()) return 0;
  double sum = 0;
  for (double a : it->second) sum += a;
  return roundMoney(sum);
}

// `why` is written after the suspension, so the string it points to must live until the task
// finishes; null means the text is not wanted.
QCoro::Task<std::optional<Balance>> readBalance(std::int64_t tableId, std::int64_t checksId,
                                                std::int64_t languageId, QObject* context, std::string* why) {
  CashierParameter p;
  p.langID = languageId;
  p.tableID = tableId;
  p.checkID = 0;
  p.checksID = checksId;
  ApiResult answer = co_await RestApi().post(p.toJson(), "/api/Cashier/getbalance", context);
  if (!answer.ok()) {
    if (why) *why = answer.firstMessage();
    co_return std::nullopt;
  }
  try {
    // Thrown to share the handler below: a missing result and one that cannot be read both end in
    // the same localized text.
    if (!answer.result) throw std::runtime_error("no balance in the answer");
    co_return rec::read<Balance>(*answer.result);
  } catch (const std::exception& e) {
    qDebug().noquote() << "cashier: balance not readable:" << e.what();
    if (why) *why = AppLocalizations::of(QStringLiteral("bakiye_okunamadi")).toStdString();
  }
  co_return std::nullopt;
}

}  // namespace Cashier
