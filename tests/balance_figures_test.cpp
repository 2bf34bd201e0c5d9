// The customer balance figures: report rows with each customer's balance, the
// account movements with their totals, the amount a payment on account
// starts with and how a typed amount is read, and the request bodies.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Data/BalanceFigures.h"
#include "Models/CustomerType.h"
#include "Models/Reports/BalanceReportParameter.h"

namespace {

// Pins the figures behind the customer balance pages, from records built in code to the texts
// shown and the JSON sent. Report rows carry one balance per customer, while account movements are
// summed from row to row into a running balance and totals. Amounts go through one text function
// that rounds to the cent, and typed amounts are either read as a number or refused with a reason.
// The request records are compared as whole JSON texts, so the order of their keys matters as
// well.
BalanceReports row(const char* name, const char* surname, double amount) {
  BalanceReports r;
  // A null pointer leaves the field unset, which is how a customer without a name or surname is
  // built.
  if (name) r.name = name;
  if (surname) r.surname = surname;
  r.amount = amount;
  return r;
}

// The kind decides the column: 1 is a debt, while 2 and 3 are credits. The amount is given as
// positive for all of them.
Payment movement(int kind, double amount, std::string note = "") {
  Payment p;
  p.accounting_transactions_type_id = kind;
  p.amount = amount;
  p.payNote = std::move(note);
  return p;
}

}  // namespace

TEST(BalanceFigures, ReportRowsSplitDebtAndCreditAndShowEachCustomersOwnBalance) {
  const auto rows = balance::reportRows({row("Ali", "Veli", 100), row("Ayşe", nullptr, -30),
                                         row(nullptr, "Kaya", 20), row("Sıfır", "Bakiye", 0)});
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].customer, "Ali Veli");
  // The blank between name and surname stays when one of them is missing.
  EXPECT_EQ(rows[1].customer, "Ayşe ");
  EXPECT_EQ(rows[2].customer, " Kaya");
  // Columns are debt, credit and balance. The second row shows -30.00 and not 70.00, because
  // report rows do not add up. A credit keeps its minus sign here, and a zero balance stands under
  // debt.
  const char* expected[][3] = {
      {"100.00", "", "100.00"}, {"", "-30.00", "-30.00"}, {"20.00", "", "20.00"}, {"0.00", "", "0.00"}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(rows[i].debt, expected[i][0]) << i;
    EXPECT_EQ(rows[i].credit, expected[i][1]) << i;
    EXPECT_EQ(rows[i].balance, expected[i][2]) << i;
  }
}

TEST(BalanceFigures, AmountTextsHaveTwoDecimalsAndNoNegativeZero) {
  EXPECT_EQ(balance::amountText(1234.5), "1234.50");
  EXPECT_EQ(balance::amountText(-30), "-30.00");
  // The sum comes out as a tiny negative number, which plain formatting would print as "-0.00".
  EXPECT_EQ(balance::amountText(0.1 + 0.2 - 0.3 - 1e-16), "0.00");
  EXPECT_EQ(balance::amountText(-0.001), "0.00");
  // The double nearest to 1.005 lies just below it, so plain two-decimal formatting would give
  // "1.00"; amountText rounds it up as the written number suggests.
  EXPECT_EQ(balance::amountText(1.005), "1.01");
}

TEST(BalanceFigures, MovementsGiveDebtsCreditsAndTotals) {
  const auto f = balance::detailFigures({movement(1, 100), movement(2, 30), movement(1, 20), movement(3, 5)});
  ASSERT_EQ(f.rows.size(), 4u);
  // Kind 3 lowers the balance, so it stands under "alacak" like kind 2.
  const char* expected[][3] = {
      {"100.00", "", "100.00"}, {"", "30.00", "70.00"}, {"20.00", "", "90.00"}, {"", "5.00", "85.00"}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(f.rows[i].debt, expected[i][0]) << i;
    EXPECT_EQ(f.rows[i].credit, expected[i][1]) << i;
    EXPECT_EQ(f.rows[i].balance, expected[i][2]) << i;
  }
  EXPECT_DOUBLE_EQ(f.totals.debt, 120);
  EXPECT_DOUBLE_EQ(f.totals.credit, 35);
  EXPECT_TRUE(f.totals.debtor());
  // The total agrees with the last row: 120 - 35 = 85.
  EXPECT_EQ(balance::amountText(f.totals.balance()), "85.00");
}

TEST(BalanceFigures, TotalsSayCreditorOnlyWhenCreditsExceedDebts) {
  const auto creditor = balance::detailFigures({movement(1, 10), movement(2, 25)}).totals;
  EXPECT_FALSE(creditor.debtor());
  EXPECT_EQ(balance::amountText(creditor.balance()), "-15.00");
  const auto even = balance::detailFigures({movement(1, 10), movement(2, 10)}).totals;
  // Equal sides count as debtor, and so does an empty list; only a balance below zero, like 10 -
  // 25 = -15, makes a creditor.
  EXPECT_TRUE(even.debtor());
  EXPECT_EQ(balance::amountText(even.balance()), "0.00");
  const auto none = balance::detailFigures({}).totals;
  EXPECT_TRUE(none.debtor());
  EXPECT_EQ(balance::amountText(none.balance()), "0.00");
}

TEST(BalanceFigures, ANoteLineNeedsTwoCharactersAndTheCheckTextJoinsIdAndNumber) {
  Payment p = movement(1, 5, "x");
  p.id = 5120;
  p.checkNo = 37;
  Payment two = movement(1, 5, "Öd");
  const auto f = balance::detailFigures({p, two, movement(1, 5, "")});
  EXPECT_EQ(f.rows[0].check, "5120-37");
  // One character is too short for a note line, so "x" is left out just like an empty note.
  EXPECT_FALSE(f.rows[0].note.has_value());
  ASSERT_TRUE(f.rows[1].note.has_value());
  EXPECT_EQ(*f.rows[1].note, "Ödeme Notu: Öd");
  EXPECT_FALSE(f.rows[2].note.has_value());
  // A payment without a date gives an empty text.
  EXPECT_EQ(f.rows[2].date, "");
}

TEST(BalanceFigures, InitialAmountIsTheShortestTextWithAFraction) {
  // This text has no fixed two decimals, unlike amountText: a whole number gets ".0" and -15.5
  // stays "-15.5".
  EXPECT_EQ(balance::initialAmountText(150), "150.0");
  EXPECT_EQ(balance::initialAmountText(-15.5), "-15.5");
  EXPECT_EQ(balance::initialAmountText(0), "0.0");
}

TEST(BalanceFigures, APaymentAmountIsAFiniteNumberAboveZeroRoundedToTheCent) {
  using R = balance::PaymentAmount::Refusal;
  const struct {
    const char* text;
    R refusal;
    double amount;
  } cases[] = {
      {"12,5", R::None, 12.5},
      {"12.5", R::None, 12.5},
      {" 7 ", R::None, 7},
      {"+3", R::None, 3},
      {"1e2", R::None, 100},
      {"0.005", R::None, 0.01},
      {"1,005", R::None, 1.01},
      {"0", R::Zero, 0},
      {"0,0", R::Zero, 0},
      {"0.00", R::Zero, 0},
      {"0.004", R::Zero, 0},
      {"-0", R::Zero, 0},
      {"-5", R::Negative, 0},
      {"-0,5", R::Negative, 0},
      {"nan", R::NotANumber, 0},
      {"NaN", R::NotANumber, 0},
      {"inf", R::NotANumber, 0},
      {"-inf", R::NotANumber, 0},
      {"Infinity", R::NotANumber, 0},
      {"", R::NotANumber, 0},
      {"abc", R::NotANumber, 0},
      {"12,5,1", R::NotANumber, 0},
      {"1e400", R::NotANumber, 0},
      {"1e13", R::NotANumber, 0},
      {"++3", R::NotANumber, 0},
      {"12 5", R::NotANumber, 0},
  };
  for (const auto& c : cases) {
    const balance::PaymentAmount a = balance::readPaymentAmount(c.text);
    EXPECT_EQ(a.refusal, c.refusal) << c.text;
    // The amount is compared only for accepted texts; with a refusal the reason is what counts.
    if (c.refusal == R::None) {
      EXPECT_DOUBLE_EQ(a.amount, c.amount) << c.text;
    }
  }
  EXPECT_STREQ(balance::refusalKey(R::Zero), "sifir_olamaz");
  EXPECT_STREQ(balance::refusalKey(R::Negative), "tutar_sifirdan_buyuk");
  EXPECT_STREQ(balance::refusalKey(R::NotANumber), "gecersiz_tutar");
}

TEST(BalanceFigures, APaymentOnAccountBodyHasItsTwentyTwoKeysInOrder) {
  PaymentTypes card;
  card.paymentTypeID = 2;
  card.bankID = 7;
  card.creditCardID = 3;
  // 42 is the customer and 9 the company. The bank and credit card ids come from the chosen
  // payment type.
  const rec::Json j = balance::paymentOnAccount(42, card, 12.5, "Ay sonu", 9).toJson();
  // Unset fields are written as null, 0 or an empty text rather than left out, so the body has the
  // same keys for every payment.
  EXPECT_EQ(rec::dump(j),
            R"({"invoiceNo":"","invoiceEttn":"","tableID":0,"RefCode":"","isShowDiscountsInCheck":false,)"
            R"("userID":0,"companyID":9,"cashregister_id":0,"paymentDate":null,"payNote":"Ay sonu",)"
            R"("cashregister_index":0,"bankID":7,"creditCardID":3,"currencyTypeID":1,"invoiceType":0,)"
            R"("checksID":0,"amount":12.5,"customerID":42,"approval":false,"paymentTypeID":2,)"
            R"("orderItemKey":null,"name":null})");
  EXPECT_EQ(j.size(), 22u);
}

TEST(BalanceFigures, OpenAccountRoundingAndType14GetNoButtonOfTheirOwn) {
  // The id alone decides, as the rest of the record keeps its defaults. The refused ids are single
  // values and not a range: 12 lies between 11 and 14 and has a button.
  for (int id : {4, 10, 11, 14}) {
    PaymentTypes t;
    t.paymentTypeID = id;
    EXPECT_FALSE(balance::hasOwnButton(t)) << id;
  }
  for (int id : {0, 1, 2, 3, 9, 12}) {
    PaymentTypes t;
    t.paymentTypeID = id;
    EXPECT_TRUE(balance::hasOwnButton(t)) << id;
  }
}

TEST(BalanceRecords, FiltersWriteTheirKeysInOrderWithNullDates) {
  BalanceReportParameter p;
  p.customerName = "abc";
  p.isHaveRestAmount = true;
  p.langID = 1;
  p.customerTypeID = 3;
  // Written as local midnight with milliseconds and no zone offset; the end date, never set, is
  // written as null.
  p.beginDate = makeLocal(2018, 1, 1);
  EXPECT_EQ(rec::dump(p.toJson()),
            R"({"customerName":"abc","customerSurname":null,"paymentNote":null,"isHaveRestAmount":true,)"
            R"("langID":1,"customerTypeID":3,"beginDate":"2018-01-01T00:00:00.000","endDate":null})");
  // The detail filter names its first date startDate where the report filter has beginDate, and it
  // writes an unset year as 0.
  BalanceReportDetailParameter d;
  d.customerID = 42;
  d.langID = 2;
  d.paymentNote = "not";
  d.paymentTypeID = 4;
  d.endDate = makeLocal(2024, 3, 5);
  EXPECT_EQ(rec::dump(d.toJson()),
            R"({"customerID":42,"year":0,"langID":2,"paymentNote":"not","paymentTypeID":4,"startDate":null,)"
            R"("endDate":"2024-03-05T00:00:00.000"})");
}

TEST(BalanceRecords, CustomerTypesReadMissingAndNullKeys) {
  // A missing id reads as 0, and a null name as no value. Only a value of the wrong type, such as
  // the text "x" for an id, makes the whole list throw.
  const auto types = rec::readList<CustomerType>(R"([{"id":2,"name":"Personel"},{"name":null},{}])");
  ASSERT_EQ(types.size(), 3u);
  EXPECT_EQ(types[0].id, 2);
  EXPECT_EQ(*types[0].name, "Personel");
  EXPECT_EQ(types[1].id, 0);
  EXPECT_FALSE(types[1].name.has_value());
  EXPECT_THROW(rec::readList<CustomerType>(R"([{"id":"x"}])"), rec::ReadError);
}
