// Till records: the reconciliation and its summary rows, the request body,
// movement item types and the till figures every till screen shows.
#include <gtest/gtest.h>

#include "Data/TillFigures.h"
#include "Models/CaseTransaction/CaseTransactionItemType.h"
#include "Models/CurrencyType.h"
#include "Models/Reconciliations.h"
#include "RecordTestUtil.h"
#include "Utulity/CustomDateTimeConvert.h"

using recordtest::failure;
using recordtest::fixtureText;
using recordtest::OJ;

// No key of the reconciliation itself is required: lists start empty, counts at 0 and the user
// name as "".
TEST(Reconciliations, EmptyObjectGivesDefaults) {
  const auto r = rec::read<Reconciliations>("{}");
  EXPECT_TRUE(r.payment.empty());
  EXPECT_TRUE(r.summaryPayment.empty());
  EXPECT_TRUE(r.caseTransaction.empty());
  EXPECT_TRUE(r.summaryCaseTransaction.empty());
  EXPECT_EQ(r.totalChecks, 0);
  EXPECT_EQ(r.tableAdultQuantity, 0);
  EXPECT_EQ(r.tableChildQuantity, 0);
  EXPECT_EQ(r.totalDeliveryChecks, 0);
  EXPECT_EQ(r.userName, "");
}

TEST(Reconciliations, FixtureReadsEveryList) {
  const auto r = rec::read<Reconciliations>(fixtureText("till", "reconciliation.json"));
  // The size is asserted, not just expected, so that a short list ends the test before an element
  // is accessed.
  ASSERT_EQ(r.payment.size(), 1u);
  EXPECT_EQ(r.payment[0].checksID, 77);
  EXPECT_EQ(r.payment[0].checkNo, 1204);
  EXPECT_DOUBLE_EQ(r.payment[0].amount, 100.0);  // an integer amount reads as a real
  EXPECT_EQ(r.payment[0].tableName.value_or("?"), "Salon 3");
  EXPECT_EQ(DateToString(r.payment[0].paymentDate), "05.03.2026 12:30");
  ASSERT_EQ(r.summaryPayment.size(), 2u);
  EXPECT_EQ(r.summaryPayment[0].transactionTypeName, "");  // null keeps the default
  EXPECT_EQ(r.summaryPayment[1].transactionTypeName, "");  // missing too
  // The cash hand-over test reads the same fixture, so a change to these transactions or to the
  // sales rows moves its sums too.
  ASSERT_EQ(r.caseTransaction.size(), 4u);
  EXPECT_EQ(r.caseTransaction[1].name, "Bahşiş");
  ASSERT_EQ(r.summaryCaseTransaction.size(), 1u);
  EXPECT_EQ(r.totalChecks, 12);
  EXPECT_EQ(r.tableAdultQuantity, 20);
  EXPECT_EQ(r.tableChildQuantity, 3);
  EXPECT_EQ(r.totalDeliveryChecks, 2);
  EXPECT_EQ(r.userName, "Ayşe Demir");
}

TEST(Reconciliations, EachCountFillsOnlyItsOwnField) {
  auto r = rec::read<Reconciliations>(R"({"tableChildQuantity":3})");
  EXPECT_EQ(r.tableChildQuantity, 3);
  EXPECT_EQ(r.totalChecks, 0);
  // The second read replaces the whole record, so the 3 here comes from the new text and is not
  // left over from the first one.
  r = rec::read<Reconciliations>(R"({"totalChecks":12,"tableChildQuantity":3})");
  EXPECT_EQ(r.totalChecks, 12);
  EXPECT_EQ(r.tableChildQuantity, 3);
  EXPECT_EQ(r.tableAdultQuantity, 0);
}

TEST(Reconciliations, NullListStaysEmptyWhileOthersRead) {
  // A null list counts as empty and does not stop the reading: the summary row beside it is still
  // read, and the null user name becomes "".
  const auto r = rec::read<Reconciliations>(
      R"({"caseTransaction":null,"summaryPayment":[{"amount":5,"paymentTypeID":1,"transactionTypeID":0}],"userName":null})");
  EXPECT_TRUE(r.caseTransaction.empty());
  ASSERT_EQ(r.summaryPayment.size(), 1u);
  EXPECT_EQ(r.userName, "");
}

// Every malformed part fails the whole read, naming the place.
TEST(Reconciliations, WrongTypesFailTheWholeRead) {
  // The second text is a part of the expected path, so a bare key is enough for the deeper places.
  // A null list is accepted, but a null element is not: [null] fails at "caseTransaction[0]".
  // Counts and ids refuse 1.5, and an amount refuses "1" in quotes.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"payment":{}})", "Reconciliations.payment"},
      {R"({"summaryPayment":"x"})", "Reconciliations.summaryPayment"},
      {R"({"caseTransaction":[1]})", "Reconciliations.caseTransaction[0]"},
      {R"({"caseTransaction":[null]})", "Reconciliations.caseTransaction[0]"},
      {R"({"summaryCaseTransaction":[{"paymentTypeID":1,"transactionTypeID":1}]})", "amount"},
      {R"({"summaryPayment":[{"amount":1,"transactionTypeID":1}]})", "paymentTypeID"},
      {R"({"summaryPayment":[{"amount":1,"paymentTypeID":1}]})", "transactionTypeID"},
      {R"({"summaryPayment":[{"amount":"1","paymentTypeID":1,"transactionTypeID":0}]})", "amount"},
      {R"({"summaryPayment":[{"amount":1,"paymentTypeID":1.5,"transactionTypeID":0}]})", "paymentTypeID"},
      {R"({"totalChecks":"12"})", "totalChecks"},
      {R"({"totalChecks":1.5})", "totalChecks"},
      {R"({"tableAdultQuantity":true})", "tableAdultQuantity"},
      {R"({"totalDeliveryChecks":[]})", "totalDeliveryChecks"},
      {R"({"userName":5})", "userName"},
      {R"([])", "Reconciliations"},
  };
  for (const auto& [text, where] : cases) {
    const std::string path = failure<Reconciliations>(text);
    EXPECT_NE(path.find(where), std::string::npos) << text << " failed at '" << path << "'";
  }
}

TEST(TillSummary, ReadsAndWritesInItsKeyOrder) {
  const auto s = rec::read<till::Summary>(fixtureText("till", "summary.json"));
  EXPECT_DOUBLE_EQ(s.amount, 12.5);
  EXPECT_EQ(s.symbol, "₺");
  EXPECT_EQ(s.paymentTypeID, 1);
  EXPECT_EQ(s.transactionTypeID, 2);
  // The fixture is compared with the written text character by character, so it has to be kept in
  // the writer's key order and number form.
  EXPECT_EQ(rec::dump(s.toJson()), fixtureText("till", "summary.json"));

  // The input gives paymentTypeID before transactionTypeID and the writer turns them round. The
  // integer 3 comes out as 3.0, and the null symbol and both missing names as "".
  const auto bare =
      rec::read<till::Summary>(R"({"amount":3,"symbol":null,"paymentTypeID":2,"transactionTypeID":0})");
  EXPECT_EQ(bare.symbol, "");
  EXPECT_EQ(bare.paymentTypeName, "");
  EXPECT_EQ(
      rec::dump(bare.toJson()),
      R"({"amount":3.0,"symbol":"","transactionTypeID":0,"paymentTypeID":2,"transactionTypeName":"","paymentTypeName":""})");
}

// The first body leaves the dates unset and they are written as null. The same object is then
// filled in, so the second text shows the ids kept from before beside the new values.
TEST(ReconciliationsParameter, EmptyDatesAreNullAndKeysKeepTheirOrder) {
  ReconciliationsParameter p;
  p.userID = 4;
  p.branchID = 34;
  p.langID = 1;
  EXPECT_EQ(rec::dump(p.toJson()), fixtureText("till", "parameter_empty_dates.json"));

  p.sort = 5;
  p.paymentNote = "not \"1\"";
  p.paymentTypeID = 2;
  // Without a time of day makeLocal() gives midnight, written with three decimals of the second
  // and no zone.
  p.startDate = makeLocal(2026, 3, 4);
  p.endDate = makeLocal(2026, 3, 5);
  EXPECT_EQ(rec::dump(p.toJson()),
            R"({"langID":1,"userID":4,"branchID":34,"sort":5,"paymentNote":"not \"1\"","paymentTypeID":2,)"
            R"("startDate":"2026-03-04T00:00:00.000","endDate":"2026-03-05T00:00:00.000"})");
}

TEST(ReconciliationsSorts, CodesAndKeysInOrder) {
  const char* keys[] = {"tarihe_gore_azalan",    "tarihe_gore_artan",     "odeme_tipine_gore_a_z",
                        "odeme_tipine_gore_z_a", "tutara_gore_artan",     "tutara_gore_azalan",
                        "belge_noya_gore_artan", "belge_noya_gore_azalan"};
  // A sort's code is its position in the table, so a row inserted in the middle would change the
  // code of each one after it. The loop runs to the table's size, so the list of keys above has to
  // grow with it.
  for (std::size_t i = 0; i < kReconciliationsSorts.size(); ++i) {
    EXPECT_EQ(kReconciliationsSorts[i].code, static_cast<std::int64_t>(i));
    EXPECT_STREQ(kReconciliationsSorts[i].key, keys[i]);
  }
}

TEST(CaseTransactionItemType, RequiredKeysAndKeyOrder) {
  // The keys arrive in a mixed order and are written in the record's own; a null name becomes "".
  const auto t =
      rec::read<CaseTransactionItemType>(R"({"caseTransactionTypeID":2,"status":1,"name":null,"id":9})");
  EXPECT_EQ(t.id, 9);
  EXPECT_EQ(t.name, "");
  EXPECT_EQ(rec::dump(t.toJson()), R"({"id":9,"name":"","status":1,"caseTransactionTypeID":2})");
  // Each required key is tried twice: first removed, then put back as the text "1". Both failures
  // must name that key.
  for (const char* missing : {"id", "status", "caseTransactionTypeID"}) {
    OJ j = {{"id", 1}, {"name", "Kira"}, {"status", 1}, {"caseTransactionTypeID", 1}};
    j.erase(missing);
    EXPECT_NE(failure<CaseTransactionItemType>(j.dump()).find(missing), std::string::npos) << missing;
    j[missing] = "1";
    EXPECT_NE(failure<CaseTransactionItemType>(j.dump()).find(missing), std::string::npos) << missing;
  }
  CaseTransactionItemTypeParameter p;
  p.caseTransactionTypeID = 2;
  EXPECT_EQ(rec::dump(p.toJson()), R"({"caseTransactionTypeID":2})");
}

TEST(CurrencyType, KeyOrder) {
  // The code is left unset to show that it is written as "" between status and symbol and not
  // skipped.
  CurrencyType c;
  c.id = 1;
  c.name = "Türk Lirası";
  c.status = 1;
  c.symbol = "₺";
  EXPECT_EQ(rec::dump(c.toJson()), R"({"id":1,"name":"Türk Lirası","status":1,"code":"","symbol":"₺"})");
}

// The Part's own example: cash out 30, cash in 100, sales cash 200 and card 50.
TEST(TillFigures, CashToHandOverCountsCashOnly) {
  const auto r = rec::read<Reconciliations>(fixtureText("till", "reconciliation.json"));
  const till::Figures f = till::figures(r);
  // The sums are compared as the two-decimal texts that fixed2() makes, which hides tiny
  // differences in the doubles.
  EXPECT_EQ(till::fixed2(f.total), "250.00");
  EXPECT_EQ(till::fixed2(f.cashSales), "200.00");
  EXPECT_EQ(till::fixed2(f.collections()), "100.00");
  EXPECT_EQ(till::fixed2(f.outflows()), "30.00");
  // 200 of cash sales plus 100 collected minus 30 paid out gives 270. The 50 paid by card is part
  // of the total of 250 but not of this sum.
  EXPECT_EQ(till::fixed2(f.handOver()), "270.00");
  // A share is a percentage of the total: 200 of 250 is 80.00 and 50 of 250 is 20.00.
  EXPECT_EQ(till::share(200, f.total), "80.00");
  EXPECT_EQ(till::share(50, f.total), "20.00");
}

// Card and EFT transactions enter their own sums and never the cash to hand
// over; EFT counts under both of its ids, 3 (as the back office sums it) and
// 5 (as the add form sends it). Pending, rejected, open account (4) and
// unknown types count nowhere.
TEST(TillFigures, SumsByTypeAndPayment) {
  Reconciliations r;
  // Rows count as approved unless a call says otherwise, so the calls with a fourth argument are
  // the ones testing approval.
  auto add = [&](int type, int payment, double amount, int approve = till::kApproved) {
    CaseTransaction t;
    t.transactionTypeID = type;
    t.paymentTypeID = payment;
    t.amount = amount;
    t.isApprove = approve;
    r.caseTransaction.push_back(t);
  };
  // Type 2 goes into collections and type 1 into outflows. The doubling amounts make each sum show
  // which rows it holds: 120 can only be 40 + 80, and 12 only 4 + 8. The rows of 500 and 1000
  // would stand out at once if one slipped in.
  add(2, 1, 10);
  add(2, 2, 20);
  add(2, 5, 40);
  add(2, 3, 80);
  add(1, 1, 1);
  add(1, 2, 2);
  add(1, 5, 4);
  add(1, 3, 8);
  add(2, 4, 1000);  // open account: no till sum
  add(1, 1, 500, till::kPending);
  add(2, 3, 500, till::kPending);
  add(2, 1, 500, till::kRejected);
  add(1, 5, 500, till::kRejected);
  add(3, 1, 500);
  add(3, 3, 500);
  const till::Figures f = till::figures(r);
  EXPECT_DOUBLE_EQ(f.cashCollections, 10);
  EXPECT_DOUBLE_EQ(f.cardCollections, 20);
  EXPECT_DOUBLE_EQ(f.eftCollections, 120);
  EXPECT_DOUBLE_EQ(f.cashOutflows, 1);
  EXPECT_DOUBLE_EQ(f.cardOutflows, 2);
  EXPECT_DOUBLE_EQ(f.eftOutflows, 12);
  // These totals join the three ways of paying: 10 + 20 + 120 for collections and 1 + 2 + 12 for
  // outflows.
  EXPECT_DOUBLE_EQ(f.collections(), 150);
  EXPECT_DOUBLE_EQ(f.outflows(), 15);
  EXPECT_DOUBLE_EQ(f.handOver(), 9);  // cash only: 10 - 1
}

TEST(TillFigures, SalesCountOnlyWithPayments) {
  // The summary reports 200 of cash sales, but the payment list is missing and so empty. The sales
  // figures then stay at 0 whatever the summary says.
  auto r = rec::read<Reconciliations>(
      R"({"summaryPayment":[{"amount":200,"paymentTypeID":1,"transactionTypeID":0}]})");
  const till::Figures f = till::figures(r);
  EXPECT_EQ(f.total, 0);
  EXPECT_EQ(f.cashSales, 0);
}

TEST(TillFigures, MoneyTexts) {
  // Halves round away from zero on both sides. 1.005 and 2.675 are stored as doubles slightly
  // below the written value, yet must give 1.01 and 2.68, so rounding the stored value directly is
  // not enough. -0.001 loses its minus sign, and large sums get no grouping marks.
  const std::pair<double, const char*> cases[] = {
      {0, "0.00"},       {1234.5, "1234.50"}, {0.125, "0.13"}, {1.005, "1.01"},        {12.5, "12.50"},
      {-0.125, "-0.13"}, {-0.001, "0.00"},    {2.675, "2.68"}, {1e9, "1000000000.00"},
  };
  for (const auto& [v, text] : cases) EXPECT_EQ(till::fixed2(v), text) << v;
  // A total of zero gives "0.00" instead of a division by zero, even when the part itself is not
  // zero.
  EXPECT_EQ(till::share(0, 0), "0.00");
  EXPECT_EQ(till::share(5, 0), "0.00");
  EXPECT_EQ(till::share(1, 3), "33.33");
}
