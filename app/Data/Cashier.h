// The cashier page's rules without widgets: the order-item key and the
// selected sum of a payment by items, money typed or made by the page, the
// answer "nothing remains", the print policy after a payment, the customer
// display feed, the result the page closes with, the fiscal road a payment
// takes and which relayed requests this terminal acts on.
//
// Money the page makes or takes (typed amounts, "bol" shares) is a finite
// number above 0 with at most 2 decimals; sums are compared to the cent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Data/Money.h"
#include "Enums/PrintMode.h"
#include "Enums/VendorType.h"
#include "Models/AuthenticatedUser.h"
#include "Models/Checks.h"
#include "Models/DualScreenTemplate.h"
#include "Models/MessagingData.h"
#include "Models/Payment/PaymentTypes.h"
#include "Models/TableInfo.h"

namespace Cashier {

// Payment types with a meaning of their own.
inline constexpr std::int64_t kCash = 1;
inline constexpr std::int64_t kCard = 2;
inline constexpr std::int64_t kOpenAccount = 4;
inline constexpr std::int64_t kDiscount = 9;
inline constexpr std::int64_t kRoundDown = 10;
inline constexpr std::int64_t kRoundUp = 11;

// "K1[1.0],K7[2.0],": key, "[", selected quantity, "]," for every line with a
// selection, in list order; "" when nothing is selected.
std::string getOrderItemKey(const std::vector<OrdersItem>& ordersItem);

// A line's total as the check bills it: its amount and its sub-lines' (a
// set's priced choices, extras), three levels deep, as the bill sums them.
double lineTotal(const OrdersItem& line);
// What the line list shows under a line's name, as the slips print it: the
// cooking choice ("<cookingLabel>: Orta") and each sub-line, a level deeper
// indented by two spaces, with its price when it has one ("Kola +10.00").
std::vector<std::string> lineDetails(const OrdersItem& line, const std::string& cookingLabel);

// Σ lineTotal / quantity × selectedQuantity over the lines with a selection
// (a line of quantity 0 adds nothing).
double sumSelectedProductAmount(const std::vector<OrdersItem>& ordersItem);

using money::roundMoney;
using money::sameCent;

// An amount text the user typed or the page made: a finite number above 0
// with at most 2 decimals ("12", "12.5", ".5", "0.25"). nullopt for "", ".",
// "0.00", "-3", "1e3", "12.345" and anything else.
std::optional<double> parseAmount(std::string_view text);

// What is wrong with an amount text parseAmount refuses (None when it reads).
enum class AmountFault { None, Empty, Zero, Negative, TooLong, TooManyDecimals, NotANumber };
AmountFault amountFault(std::string_view text);
// The language key that says so: "tutar_gir", "sifir_olamaz",
// "tutar_sifirdan_buyuk", "tutar_cok_uzun", "tutar_en_fazla_iki_ondalik",
// "gecersiz_tutar"; "" for None.
const char* amountFaultKey(AmountFault fault);
// The key that refuses `text` at a step that cannot take it: its fault's,
// or "gecersiz_tutar" for an amount that reads but the step refuses.
const char* amountRefusalKey(std::string_view text);

// A payment of `amount` on a check that has `remaining` left. Cash above the
// remaining amount records the remaining amount and gives the rest back as
// change; any other payment above it, and any payment on a check with
// nothing left, is refused. Rounding (types 10 and 11)
// is no payment and is taken as typed.
struct PaymentAmount {
  double recorded = 0;   // what is posted
  double change = 0;     // cash given back (0 unless cash was over)
  bool refused = false;  // more than the remaining amount for a non-cash type
};
PaymentAmount paymentAmount(double amount, double remaining, std::int64_t paymentTypeID);

// A discount of `amount` on `remaining` within the user's right (a
// percentage; 100 or more allows any amount, 0 none).
bool discountAllowed(double amount, double remaining, double discountRate);

// A remaining amount that counts as paid (≤ 0.005).
bool nothingRemains(double remaining);
// The same for the pay answer's text ("0.0", "0", "-0.0", "12.5"); a text
// that is no number counts as "something remains".
bool nothingRemains(std::string_view remainingText);

// Money as the screens show it: 2 decimals, rounded to the cent, through the
// app's one money form (till::fixed2): 150 → "150.00", 3.333 → "3.33". The
// amount field is filled with it and parseAmount reads it back.
std::string amountText(double value);
std::string fixedText(double value);

// "bol": `parts` equal shares of `remaining`, rounded to the cent; the last
// share takes what the others leave. Empty for parts < 1 or a remaining
// amount that is not above 0.
std::vector<double> shares(double remaining, long long parts);

// What follows a recorded payment.
enum class PrintAction { None, Print, Ask };

// The table id the print modes are looked up with: the area for a
// Restaurant check, the table otherwise.
std::int64_t printModeTableId(const TableInfo& tableInfo);

// The bill after a payment: `looked` is the user's bill mode for the check;
// `relayed` a payment this terminal runs for another one (Ask prints then).
PrintAction billAction(VendorType vendorType, std::int64_t paymentTypeID, std::int64_t tableStatusID,
                       PrintMode looked, bool relayed);
// The order slip after a payment: only a quick sale with nothing remaining,
// never for a discount.
PrintAction orderSlipAction(VendorType vendorType, std::int64_t paymentTypeID, double remaining,
                            PrintMode looked);

// The customer display's "NewOrder" message of the check's lines.
DualScreenTemplate dualScreenTemplate(const std::vector<OrdersItem>& ordersItem);

// The result the page closes with: the given value for a Restaurant check,
// true for package, take-away and quick sale, false for an unknown kind.
bool actionBackResult(VendorType vendorType, bool given);

// The road of a payment by the session's register.
enum class Road {
  RecordOnly,  // no fiscal step: the payment is only recorded
  Bridge,      // the wired register behind the fiscal-register bridge
  Terminal,    // the payment terminal ("p2p")
};
Road roadFor(const CashRegister& cashRegister, std::int64_t paymentTypeID);

// A relayed request (payment, sale cancel, payment recall) is for this
// terminal: it names this user as the register holder, this user holds the
// session's register and that register is a payment terminal. Compared
// without regard to case.
bool isRelayedForMe(const TableInfo& tableInfo, const AuthenticatedUser& session);
// The same for a hub message that carries one: its company is the session's
// (or it names none) and its TableInfo is for this terminal. Answers the
// TableInfo to open the cashier page with (discounts shown on the check),
// nullopt when the message is to be ignored.
std::optional<TableInfo> relayedRequest(const MessagingData& message, const AuthenticatedUser& session);
// The end of day relayed to the holder: only when this user holds a
// payment-terminal register.
bool acceptsRelayedZReport(const AuthenticatedUser& session);
// The GUID of the user who asked for a relayed end of day (its TableInfo's
// cashRegisterDemandingUserGuid); "" when the message names none.
std::string zReportRequester(const MessagingData& message);
// A relayed amount is paid only when it is above 0 and at most what the
// freshly read balance leaves (to the cent).
bool relayedAmountAllowed(double amount, double remaining);

// The receipt information typed for a check on this terminal (its fiscal
// serial, receipt and Z numbers): the form starts from it the next time.
struct ReceiptInfo {
  std::string serialNo;
  std::int64_t receiptNo = 0;
  std::int64_t zNo = 0;
};
void rememberReceiptInfo(std::int64_t checksId, ReceiptInfo info);
std::optional<ReceiptInfo> enteredReceiptInfo(std::int64_t checksId);

}  // namespace Cashier
