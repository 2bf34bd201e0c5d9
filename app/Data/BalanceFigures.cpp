/*
 * Builds the texts of the balance screens and reads a typed payment amount back into a number.
 * Report and detail amounts both pass through amountText, while the running totals stay unrounded
 * doubles, so rounding touches only the shown text. For a typed amount, readPaymentAmount gives
 * either the rounded value or a refusal, which refusalKey turns into a message key.
 * paymentOnAccount puts the amount it is given into the request and does no check of its own.
 */
#include "Data/BalanceFigures.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "Data/Money.h"
#include "Data/SlipText.h"
#include "Utulity/CustomDateTimeConvert.h"

namespace balance {

std::string amountText(double value) {
  if (!std::isfinite(value)) return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  // Rounding to the cent first lets money::roundMoney decide the halves instead of printf, which
  // rounds the binary value. From 1e15 up the value is printed as it stands.
  double cents = std::fabs(value) < 1e15 ? money::roundMoney(value) : value;
  if (cents == 0) cents = 0;  // no "-0.00"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", cents);
  return buf;
}

namespace {

std::string part(const std::optional<std::string>& s) {
  return s.value_or(std::string());
}

}  // namespace

std::string customerTitle(const BalanceReports& row) {
  return part(row.name) + " " + part(row.surname);
}

std::vector<ReportRow> reportRows(const std::vector<BalanceReports>& rows) {
  std::vector<ReportRow> out;
  out.reserve(rows.size());
  for (const BalanceReports& r : rows) {
    ReportRow row;
    row.customer = customerTitle(r);
    row.gsm = part(r.gsm);
    if (r.amount >= 0)
      row.debt = amountText(r.amount);
    else
      row.credit = amountText(r.amount);
    row.balance = amountText(r.amount);
    out.push_back(std::move(row));
  }
  return out;
}

DetailFigures detailFigures(const std::vector<Payment>& payments) {
  DetailFigures f;
  f.rows.reserve(payments.size());
  for (const Payment& p : payments) {
    const bool debt = p.accounting_transactions_type_id == 1;
    if (debt)
      f.totals.debt += p.amount;
    else
      f.totals.credit += p.amount;
    DetailRow row;
    row.check = std::to_string(p.id) + "-" + std::to_string(p.checkNo);
    row.date = DateToString(p.paymentDate);
    row.type = p.paymentTypeName;
    // Each movement stands in the column of the side it counts on: a debt
    // (kind 1) under "borc", every other kind under "alacak".
    (debt ? row.debt : row.credit) = amountText(p.amount);
    // The totals already include this movement, so the row shows the balance after it: a debt of
    // 100 followed by a payment of 30 gives "100.00", then "70.00". The order of the payments
    // therefore decides each row's balance.
    row.balance = amountText(f.totals.balance());
    // Counted in characters, not bytes: "Öd" is a note of two.
    std::size_t chars = 0;
    // In UTF-8 a byte of the form 10xxxxxx continues a character and is skipped: "Öd" has three
    // bytes, of which two count.
    for (unsigned char c : p.payNote)
      if ((c & 0xC0) != 0x80) ++chars;
    if (chars >= 2) row.note = "Ödeme Notu: " + p.payNote;
    row.checksID = p.checksID;
    f.rows.push_back(std::move(row));
  }
  return f;
}

namespace {
// The limit itself is refused too. Just below it neighbouring doubles lie about 0.002 apart, so
// single cents can still be told apart.
constexpr double kMaxAmount = 1e13;
}  // namespace

std::string initialAmountText(double balance) {
  return slip::shortest(balance);
}

PaymentAmount readPaymentAmount(std::string_view text) {
  PaymentAmount out;
  // Set before any parsing, so an early return refuses unless it names another reason. The
  // struct's default is None, which ok() would accept.
  out.refusal = PaymentAmount::Refusal::NotANumber;
  // std::from_chars knows only the point, whatever the locale, hence the replacement: "12,50"
  // reads as 12.5. With a thousands point, "1.234,50" becomes "1.234.50"; the parse stops at the
  // second point and the text is refused.
  std::string s(text);
  for (char& c : s)
    if (c == ',') c = '.';
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  s = s.substr(b, e - b);
  // std::from_chars accepts a leading minus but no plus, so one plus is removed by hand.
  if (!s.empty() && s.front() == '+') s.erase(0, 1);
  if (s.empty() || s.front() == '+') return out;
  double value = 0;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), value);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(value)) return out;
  // Beyond what a till counts in whole cents: no amount.
  if (std::fabs(value) >= kMaxAmount) return out;
  // Zero and sign are judged after rounding: -0.004 is refused as Zero, not as Negative, and 0.004
  // does not pass as a payment of nothing.
  const double rounded = money::roundMoney(value);
  if (rounded == 0) {
    out.refusal = PaymentAmount::Refusal::Zero;
    return out;
  }
  if (rounded < 0) {
    out.refusal = PaymentAmount::Refusal::Negative;
    return out;
  }
  out.refusal = PaymentAmount::Refusal::None;
  out.amount = rounded;
  return out;
}

const char* refusalKey(PaymentAmount::Refusal refusal) {
  switch (refusal) {
    case PaymentAmount::Refusal::Zero:
      return "sifir_olamaz";
    case PaymentAmount::Refusal::Negative:
      return "tutar_sifirdan_buyuk";
    case PaymentAmount::Refusal::NotANumber:
      return "gecersiz_tutar";
    case PaymentAmount::Refusal::None:
      break;
  }
  // Reached for None. Without a default label in the switch, a compiler can warn when a new
  // refusal has no key.
  return "";
}

PaymentParameter paymentOnAccount(std::int64_t customerId, const PaymentTypes& type, double amount,
                                  std::string note, std::int64_t companyId) {
  PaymentParameter p;
  p.invoiceNo.clear();
  p.invoiceEttn.clear();
  p.tableID = 0;
  p.RefCode.clear();
  p.isShowDiscountsInCheck = false;
  p.userID = 0;
  p.companyID = companyId;
  p.cashregister_id = 0;
  p.payNote = std::move(note);
  p.cashregister_index = 0;
  p.bankID = type.bankID;
  p.creditCardID = type.creditCardID;
  p.currencyTypeID = 1;
  p.invoiceType = 0;
  p.checksID = 0;
  p.amount = amount;
  p.customerID = customerId;
  p.paymentTypeID = type.paymentTypeID;
  p.orderItemKey.reset();
  p.name.reset();
  return p;
}

bool hasOwnButton(const PaymentTypes& type) {
  const std::int64_t id = type.paymentTypeID;
  return id != 4 && id != 10 && id != 11 && id != 14;
}

}  // namespace balance
