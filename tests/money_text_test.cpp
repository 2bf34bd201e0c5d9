// The one money text of the screens: 2 decimals, rounded half away from zero
// on the decimal value, the currency after one space, and the page helpers
// that show money giving the same text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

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
      {-1.005, "", "-1.01"},
      {0.125, "", "0.13"},
      {-0.005, "", "-0.01"},
      {-0.0, "", "0.00"},
      {1234567.891, "₺", "1234567.89 ₺"},
      {9999999999999.99, "", "9999999999999.99"},   // the largest amounts written on their cents
      {12345678901234.5, "", "12345678901234.50"},  // and above them
      {-12345678901234.5, "", "-12345678901234.50"},
      {1e-70, "", "0.00"},  // more digits than a short text holds
      {-4.9e-324, "", "0.00"},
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

// The text is the rounded amount printed with 2 decimals, at every size.
TEST(MoneyText, IsTheRoundedAmountWithTwoDecimals) {
  std::mt19937_64 random(20261225);
  for (int i = 0; i < 20000; ++i) {
    const double scale = std::pow(10.0, static_cast<double>(random() % 16));
    const double v = (static_cast<double>(random() % 2000001) - 1000000.0) / 1000.0 * scale;
    double r = money::roundMoney(v);
    if (r == 0) r = 0;
    char want[64];
    std::snprintf(want, sizeof want, "%.2f", r);
    ASSERT_EQ(money::text(v), want) << v;
  }
  // A huge amount keeps every digit of its value.
  const std::string huge = money::text(1e70);
  EXPECT_EQ(huge.size(), 71u + 3u) << huge;
  EXPECT_EQ(huge.substr(huge.size() - 3), ".00") << huge;
}

// A whole amount has nothing to round, however large.
TEST(MoneyText, RoundingLeavesWholeAmountsOfAnySizeAsTheyAre) {
  for (const double v : {0.0, 5.0, -7.0, 1e13, 4503599627370496.0, 1e20, -1e300,
                         std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()})
    EXPECT_EQ(money::roundMoney(v), v) << v;
  EXPECT_DOUBLE_EQ(money::roundMoney(12345678901234.5), 12345678901234.5);
  EXPECT_DOUBLE_EQ(money::roundMoney(-98765432109876.125), -98765432109876.13);
}
