/*
 * Sums a till's approved transactions and its sales summary into one set of figures, and formats
 * amounts and percentages with two decimals.
 */
#include "Data/TillFigures.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Data/Money.h"

namespace till {

Figures figures(const Reconciliations& r) {
  Figures f;
  for (const CaseTransaction& t : r.caseTransaction) {
    if (t.isApprove != kApproved) continue;
    // Stays null for a transaction or payment type outside the known ids, and such a transaction
    // then adds to no figure.
    double* target = nullptr;
    if (t.transactionTypeID == kIncome) {
      if (t.paymentTypeID == kCash)
        target = &f.cashCollections;
      else if (t.paymentTypeID == kCard)
        target = &f.cardCollections;
      else if (isEft(t.paymentTypeID))
        target = &f.eftCollections;
    } else if (t.transactionTypeID == kExpense) {
      if (t.paymentTypeID == kCash)
        target = &f.cashOutflows;
      else if (t.paymentTypeID == kCard)
        target = &f.cardOutflows;
      else if (isEft(t.paymentTypeID))
        target = &f.eftOutflows;
    }
    if (target) *target += t.amount;
  }
  if (!r.payment.empty()) {
    for (const Summary& s : r.summaryPayment) {
      f.total += s.amount;
      if (s.paymentTypeID == kCash) f.cashSales += s.amount;
    }
  }
  return f;
}

std::string fixed2(double value) {
  return money::text(value);
}

std::string share(double amount, double total) {
  if (total == 0) return "0.00";
  const double s = amount * 100.0 / total;
  // A tiny total can overflow the division to infinity. In the normal case 25 of 200 gives
  // "12.50".
  if (!std::isfinite(s)) return "0.00";
  return fixed2(s);
}

}  // namespace till
