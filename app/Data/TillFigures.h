// The figures of a till that every till screen shows: the approved till
// transactions summed by transaction type and payment type, the sales total
// and cash sales, and the cash to hand over. One rule for every screen: a
// cash figure counts cash (payment type 1) only.
#pragma once

#include <cstdint>
#include <string>

#include "Models/Reconciliations.h"

namespace till {

// Payment type ids of till transactions. EFT comes under two ids: the back
// office sums it as 3, the add form offers it as 5 (and sends that). Both
// count as EFT.
inline constexpr std::int64_t kCash = 1;
inline constexpr std::int64_t kCard = 2;
inline constexpr std::int64_t kEftSummed = 3;
inline constexpr std::int64_t kEft = 5;  // the id the add form offers
inline constexpr bool isEft(std::int64_t paymentTypeID) {
  return paymentTypeID == kEftSummed || paymentTypeID == kEft;
}

// Transaction types.
inline constexpr std::int64_t kExpense = 1;  // money out of the till
inline constexpr std::int64_t kIncome = 2;   // money into the till

// Approval states.
inline constexpr int kPending = 0;
inline constexpr int kApproved = 1;
inline constexpr int kRejected = 2;

struct Figures {
  double cashCollections = 0;
  double cardCollections = 0;
  double eftCollections = 0;
  double cashOutflows = 0;
  double cardOutflows = 0;
  double eftOutflows = 0;
  double total = 0;      // every sales summary row (only when there are payments)
  double cashSales = 0;  // the cash sales summary rows (only when there are payments)

  double collections() const { return (cardCollections + cashCollections) + eftCollections; }
  double outflows() const { return (cardOutflows + cashOutflows) + eftOutflows; }
  // The cash to hand over.
  double handOver() const { return (cashCollections + cashSales) - cashOutflows; }
};

// Only approved transactions count; an EFT transaction of either id counts
// as EFT; the list order is the order of addition.
// Transactions count only when the list has entries and sales only when the
// payment list has entries.
Figures figures(const Reconciliations& r);

// Rounded to two decimals, an exact half away from zero ("1234.50", "0.13").
std::string fixed2(double value);
// The share of `amount` in `total` in percent, two decimals; "0.00" when the
// total is zero (or the share has no finite value).
std::string share(double amount, double total);

}  // namespace till
