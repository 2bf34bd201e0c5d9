// The one money text of the screens: 2 decimals, rounded half away from zero
// on the decimal value, the currency after one space, and the page helpers
// that show money giving the same text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Data/Money.h"
#include "Data/OrderTotals.h"
#include "Data/PackageList.h"
#include "Data/TillFigures.h"

TEST(MoneyText, TwoDecimalsAndTheCurrencyAfterASpace) {
  const struct {
    double value;
    const char* symbol;
    const char* text;
  } cases[] = {
      {815, "", "815.00"},     // once "815.0" on the cashier
      {450, "₺", "450.00 ₺"},  // once "450.0 ₺" and "450.00 ₺" on one page
      {500, "₺", "500.00 ₺"},  // once "500.00₺"
      {12.5, "", "12.50"},
      {1.005, "", "1.01"},  // the decimal value, not the binary one
      {-2.675, "", "-2.68"},
      {-0.001, "", "0.00"},  // no "-0.00"
      {1e9 + 0.5, "TL", "1000000000.50 TL"},
      {std::numeric_limits<double>::quiet_NaN(), "", "0.00"},
      {std::numeric_limits<double>::infinity(), "", "0.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(money::text(c.value, c.symbol), c.text) << c.value;
}

TEST(MoneyText, PageHelpersGiveTheSameText) {
  for (const double v : {0.0, 12.5, 1.005, -3.456, 999999.999}) {
    const std::string want = money::text(v);
    EXPECT_EQ(till::fixed2(v), want) << v;
    EXPECT_EQ(ordertext::fixed2(v), want) << v;
    EXPECT_EQ(PackageRules::money2(v), want) << v;
  }
}
