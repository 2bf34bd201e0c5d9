// The support conversation's entry: reading the back office's answer and the
// body of a new request.
#include <gtest/gtest.h>

#include "Models/ticket/Ticket.h"
#include "Utulity/CustomDateTimeConvert.h"

namespace {

Ticket read(const std::string& json) {
  return rec::read<Ticket>(json);
}

TEST(TicketRecord, ReadsEveryKeyAndKeepsDefaultsForMissingOnes) {
  const Ticket t = read(R"({"id":7,"iscomplate":true,"status":2,"userId":5,"content":"Yazıcı",
                            "companyId":3,"branchId":4,"createDate":"2026-12-16T11:20:00"})");
  EXPECT_EQ(t.id, 7);
  EXPECT_TRUE(t.iscomplate);
  EXPECT_EQ(t.status, 2);
  EXPECT_EQ(t.userId, 5);
  EXPECT_EQ(t.content, "Yazıcı");
  EXPECT_EQ(t.companyId, 3);
  EXPECT_EQ(t.branchId, 4);
  EXPECT_EQ(DateToString(t.createDate), "16.12.2026 11:20");

  const LocalDateTime before = localNow();
  const Ticket empty = read("{}");
  EXPECT_EQ(empty.id, 0);
  EXPECT_FALSE(empty.iscomplate);
  EXPECT_EQ(empty.userId, 0);
  EXPECT_EQ(empty.content, "");
  ASSERT_TRUE(empty.createDate);
  EXPECT_GE(*empty.createDate, before - std::chrono::seconds(1));
}

// A date that is no text keeps the default (now); the identifier comes from
// "id", or from "Id" when only that one is sent.
TEST(TicketRecord, OddDatesAndTheIdentifierKey) {
  const LocalDateTime before = localNow();
  const Ticket t = read(R"({"createDate":12,"Id":9})");
  ASSERT_TRUE(t.createDate);
  EXPECT_GE(*t.createDate, before - std::chrono::seconds(1));
  EXPECT_EQ(t.id, 9);
  EXPECT_EQ(read(R"({"Id":9,"id":3})").id, 3);
  EXPECT_THROW(read(R"({"userId":"5"})"), rec::ReadError);
}

TEST(TicketRecord, NewRequestWritesItsKeysInOrderWithCapitalId) {
  Ticket t = Ticket::request("merhaba");
  t.createDate = makeLocal(2026, 12, 18, 9, 5, 0);
  EXPECT_EQ(
      t.toJson().dump(),
      R"({"content":"merhaba","status":1,"companyId":0,"branchId":0,"createDate":"2026-12-18T09:05:00.000",)"
      R"("iscomplate":false,"Id":0})");
}

}  // namespace
