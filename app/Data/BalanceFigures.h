// The figures of the customer balance screens as data: the texts of the
// balance report's rows (each with its customer's balance), the rows and totals of
// one customer's account movements, the amount a payment on account starts
// with, and how a typed payment amount is read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Models/Payment/Payment.h"
#include "Models/Payment/PaymentTypes.h"
#include "Models/Reports/BalanceReports.h"

namespace balance {

// Two decimals with a point, a leading minus for a negative value, no
// grouping ("1234.50", "-30.00"); a value that rounds to zero is "0.00".
std::string amountText(double value);

// One customer row of the balance report.
struct ReportRow {
  std::string customer;  // name, a blank, surname (a missing part is empty)
  std::string gsm;
  std::string debt;     // the amount when it is 0 or more, else empty
  std::string credit;   // the amount (with its minus) when it is negative, else empty
  std::string balance;  // this customer's own balance (its amount, signed)
};
std::vector<ReportRow> reportRows(const std::vector<BalanceReports>& rows);

// The detail page's title text of a customer: name, a blank, surname.
std::string customerTitle(const BalanceReports& row);

// One account movement of the detail page.
struct DetailRow {
  std::string check;                // "<id>-<checkNo>"
  std::string date;                 // "dd.MM.yyyy HH:mm", empty without a date
  std::string type;                 // the payment type's name
  std::string debt;                 // the amount for a debt movement (kind 1), else empty
  std::string credit;               // the amount for every other kind (it lowers the balance), else empty
  std::string balance;              // debts minus credits so far
  std::optional<std::string> note;  // "Ödeme Notu: <note>" for a note of 2 or more characters
  std::int64_t checksID = 0;        // the check a tap opens when above 0
};

struct DetailTotals {
  double debt = 0;    // sum of the kind-1 movements
  double credit = 0;  // sum of every other movement
  double balance() const { return debt - credit; }
  // "Borçlu" when the debts are at least the credits.
  bool debtor() const { return debt >= credit; }
};

struct DetailFigures {
  std::vector<DetailRow> rows;
  DetailTotals totals;
};
DetailFigures detailFigures(const std::vector<Payment>& payments);

// The amount text a payment on account starts with: the shortest decimal
// text of the balance with a fractional part (150 → "150.0", 0 → "0.0").
std::string initialAmountText(double balance);

// What a typed payment amount reads as. Money taken on account is a finite
// number above zero, rounded to the cent (half away from zero); "," is read
// as the decimal point, blanks around it are ignored, a sign and an exponent
// are allowed.
struct PaymentAmount {
  enum class Refusal { None, Zero, Negative, NotANumber };
  Refusal refusal = Refusal::None;
  double amount = 0;  // rounded to the cent; valid when refusal is None
  bool ok() const { return refusal == Refusal::None; }
};
PaymentAmount readPaymentAmount(std::string_view text);
// The language key of the message that tells why an amount is refused.
const char* refusalKey(PaymentAmount::Refusal refusal);

// The body of "/api/Cashier/forbalancepay" for a customer's payment of
// `amount` with `type` (a type or one of its sub-types) and a note.
PaymentParameter paymentOnAccount(std::int64_t customerId, const PaymentTypes& type, double amount,
                                  std::string note, std::int64_t companyId);

// Payment types that get no button of their own on the payment on account:
// open account (4), rounding down (10) and up (11), and 14. Their sub-types
// still get buttons.
bool hasOwnButton(const PaymentTypes& type);

}  // namespace balance
