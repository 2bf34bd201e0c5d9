// The incoming-call rules without a screen: the caller list's row texts and
// chips, the records and order contexts its buttons and the call history
// hand to order entry, the call history's records, the caller-ID paths and a
// row's hold on its call while newer calls are sorted in ahead of it.
#include <gtest/gtest.h>

#include <chrono>

#include "Data/CallerRules.h"
#include "Models/CallerLogs.h"

using namespace std::chrono_literals;
using callers::Chip;
using Json = rec::Json;

namespace {

// Customer 41 and company 1 are fixed so that the order tests can tell copied fields from fields
// left at their default.
CustomerAddress address(std::int64_t id, const std::string& text, bool selected) {
  CustomerAddress a;
  a.id = id;
  a.address = text;
  a.isSelected = selected;
  a.companyID = 1;
  a.customerID = 41;
  return a;
}

Tables area(std::int64_t id, VendorType type, std::int64_t parent, std::int64_t priceTag) {
  Tables t;
  t.id = id;
  t.vendorType = type;
  t.parentID = parent;
  t.productPriceTagID = priceTag;
  return t;
}

}  // namespace

// orderQuantity decides the form: at 0 the figures are left out even when they are set, and a
// single first-order chip follows the number.
TEST(CallerChips, AFirstTimeCallerShowsTheNumberAndFirstOrderOnly) {
  Customers call;
  call.gsm = "05321112233";
  call.orderQuantity = 0;
  call.totalTurnover = 99;  // not shown without orders
  EXPECT_EQ(callers::lastOrderChips(call), (std::vector<Chip>{{Chip::Kind::Number, "", "05321112233"},
                                                              {Chip::Kind::Plain, "", "İlk Siparişi"}}));
}

// The vectors are compared whole, so the chip order is part of the rule. Amounts get two decimals
// and no thousands separator (1234.5 gives "1234.50"), the order count stays a whole number, and
// day, month and hour are padded to two digits.
TEST(CallerChips, AKnownCallerShowsTheLastOrderAndTheFiguresWithTwoDecimals) {
  Customers call;
  call.gsm = "05321112233";
  call.orderQuantity = 3;
  call.totalTurnover = 1234.5;
  call.averageOrderAmount = 411.5;
  call.lastOrder.orderDate = makeLocal(2026, 3, 5, 9, 7);
  call.lastOrder.orderDeliveryStatus = "Teslim Edildi";
  call.lastOrder.orderCarrierUser = "Mehmet";
  EXPECT_EQ(callers::lastOrderChips(call), (std::vector<Chip>{{Chip::Kind::Number, "", "05321112233"},
                                                              {Chip::Kind::Plain, "Tar", "05.03.2026 09:07"},
                                                              {Chip::Kind::Plain, "Drm", "Teslim Edildi"},
                                                              {Chip::Kind::Plain, "Kry", "Mehmet"},
                                                              {Chip::Kind::Plain, "Ad", "3"},
                                                              {Chip::Kind::Plain, "Cir", "1234.50"},
                                                              {Chip::Kind::Plain, "Ort", "411.50"}}));
}

// The id decides between name and number: with id 0 the number is shown although name and surname
// are filled in. The " / " appears only together with a line name, so an empty one leaves no
// trailing separator.
TEST(CallerLine, KnownCallersByNameOthersByNumberThenTheLine) {
  struct Case {
    std::int64_t id;
    std::string tableName;
    std::string expected;
  } cases[] = {
      {41, "Salon Hattı", "Ayşe Yılmaz / Salon Hattı"},
      {41, "", "Ayşe Yılmaz"},
      {0, "Hat 1", "05321112233 / Hat 1"},
      {0, "", "05321112233"},
  };
  for (const Case& c : cases) {
    Customers call;
    call.id = c.id;
    call.name = "Ayşe";
    call.surname = "Yılmaz";
    call.gsm = "05321112233";
    call.tableName = c.tableName;
    EXPECT_EQ(callers::callerLine(call), c.expected) << c.id << " " << c.tableName;
  }
}

// List order breaks the tie between two selected addresses. With none selected the line stays
// empty; unlike the order button, it does not fall back to the first address.
TEST(CallerRows, TheAddressLineIsTheFirstSelectedAddress) {
  Customers call;
  EXPECT_EQ(callers::selectedAddress(call), "");
  call.customerAddress = {address(1, "Moda", false), address(2, "Kadıköy", true),
                          address(3, "Üsküdar", true)};
  EXPECT_EQ(callers::selectedAddress(call), "Kadıköy");
  call.customerAddress = {address(1, "Moda", false)};
  EXPECT_EQ(callers::selectedAddress(call), "");
}

// orderRecordFor reduces the caller's addresses to exactly one entry, and callListOrderInfo then
// reads that entry. Even a caller without addresses gets one blank entry with id 0, so the second
// step finds something to read in each case.
TEST(CallerOrder, TheOrderButtonTakesTheSelectedElseTheFirstElseNoAddress) {
  struct Case {
    std::vector<CustomerAddress> addresses;
    std::int64_t addressId;
    std::string text;
  } cases[] = {
      {{address(501, "Moda", false), address(502, "Kadıköy", true)}, 502, "Kadıköy"},
      {{address(501, "Moda", false), address(502, "Kadıköy", false)}, 501, "Moda"},
      {{}, 0, ""},
  };
  for (const Case& c : cases) {
    Customers call;
    call.id = 41;
    call.name = "Ayşe";
    call.surname = "Yılmaz";
    // This id is copied unchanged, also when the chosen address is 502. The order context below
    // takes its address id from the list entry and not from this field.
    call.addressID = 501;
    call.customerAddress = c.addresses;
    const Customers record = callers::orderRecordFor(call);
    EXPECT_EQ(record.id, 41);
    EXPECT_EQ(record.name, "Ayşe");
    // The first name goes in without the surname, although the call has both.
    EXPECT_EQ(record.tableName, "Ayşe");
    EXPECT_EQ(record.addressID, 501);
    ASSERT_EQ(record.customerAddress.size(), 1u);
    EXPECT_EQ(record.customerAddress[0].id, c.addressId);
    EXPECT_EQ(record.customerAddress[0].address, c.text);
    EXPECT_EQ(record.customerAddress[0].customerID, 41);
    // The entry is not a full copy: the flag is cleared and the company falls back to 0, though
    // address() sets it to 1.
    EXPECT_FALSE(record.customerAddress[0].isSelected);
    EXPECT_EQ(record.customerAddress[0].companyID, 0);

    Branch branch;
    branch.packageServiceTable = area(6, VendorType::Paket, 2, 9);
    const TableInfo info = callers::callListOrderInfo(branch, 0, record);
    EXPECT_EQ(info.addressID, c.addressId);
    EXPECT_EQ(info.address, c.text);
  }
}

// The order context comes from the branch's package table and the customer's first address. Ids of
// checks, the table status and the guest counts stay 0, as no existing check is attached.
TEST(CallerOrder, TheCallListOrderIsOnThePackageServiceTable) {
  Branch branch;
  branch.packageServiceTable = area(6, VendorType::Paket, 2, 9);
  Customers customer;
  customer.id = 77;
  customer.name = "Zeynep";
  customer.customerAddress = {address(601, "Çiçek Sk. 3", false), address(602, "ikinci", true)};
  // A price tag of 0 means none was given, so the table's own tag 9 is used; 7 overrides it.
  for (auto [priceTag, expected] : {std::pair<std::int64_t, std::int64_t>{0, 9}, {7, 7}}) {
    const TableInfo info = callers::callListOrderInfo(branch, priceTag, customer);
    EXPECT_EQ(info.customerID, 77);
    // The selected second address is ignored. Picking the right one is the job of orderRecordFor,
    // which runs earlier and leaves a single entry.
    EXPECT_EQ(info.addressID, 601);  // the first entry, whatever its flag
    EXPECT_EQ(info.address, "Çiçek Sk. 3");
    EXPECT_EQ(info.tableName, "Zeynep");
    EXPECT_EQ(info.tableId, 6);
    EXPECT_EQ(info.tableParentId, 6);  // the table's own id, not its parent
    EXPECT_EQ(info.priceTagID, expected);
    EXPECT_EQ(info.vendorType, VendorType::Paket);
    EXPECT_EQ(info.checksId, 0);
    EXPECT_EQ(info.checkId, 0);
    EXPECT_EQ(info.tableStatusID, 0);
    EXPECT_EQ(info.adultQuantity, 0);
    EXPECT_EQ(info.childQuantity, 0);
  }
}

TEST(CallerOrder, AnUnknownCallerGoesToTheEditorAsANewCustomerWithTheNumber) {
  Customers call;
  call.gsm = "05559998877";
  // The name and the line name are set so that the test can show the name is not carried over; the
  // number is.
  call.name = "x";
  call.tableName = "Hat 1";
  const Customers record = callers::newCallerRecord(call);
  EXPECT_EQ(record.id, -1);
  EXPECT_EQ(record.gsm, "05559998877");
  EXPECT_EQ(record.name, "");
  EXPECT_EQ(record.surname, "");
  EXPECT_EQ(record.customerMode, CustomerMode::Select);
}

// The history has no branch table to go by and searches the areas it is given. It returns nothing
// for an empty list or a list without a package area, so callers have to check before using the
// result.
TEST(CallHistory, TheOrderGoesToTheFirstPackageAreaWithTheNameAlone) {
  CallerLogs call;
  call.customerID = 41;
  call.name = "Ayşe";
  call.surname = "Yılmaz";
  const CustomerAddress picked = address(502, "Kadıköy", false);
  EXPECT_FALSE(callers::historyOrderInfo({}, call, picked).has_value());
  EXPECT_FALSE(callers::historyOrderInfo({area(1, VendorType::Restaurant, 0, 1)}, call, picked).has_value());
  const auto info =
      callers::historyOrderInfo({area(1, VendorType::Restaurant, 0, 1), area(5, VendorType::Paket, 3, 4),
                                 area(8, VendorType::Paket, 0, 2)},
                                call, picked);
  // Areas 5 and 8 are both package areas; the first in list order wins, and the restaurant area
  // before it is skipped.
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->customerID, 41);
  EXPECT_EQ(info->addressID, 502);
  EXPECT_EQ(info->address, "Kadıköy");
  EXPECT_EQ(info->tableName, "Ayşe");
  EXPECT_EQ(info->tableId, 5);
  // Here the parent is the area's own parent, 3, whereas the call list puts the table's own id in
  // this field.
  EXPECT_EQ(info->tableParentId, 3);
  EXPECT_EQ(info->priceTagID, 4);
  EXPECT_EQ(info->vendorType, VendorType::Paket);
}

TEST(CallHistory, RecordsReadWithOptionalNamesAndTheReadingTimeForAMissingDate) {
  // A record without createDate gets the time of reading. Since that cannot be compared with a
  // fixed value, the two clock readings must enclose readList.
  const auto before = localNow();
  const auto list = rec::readList<CallerLogs>(
      R"([{"createDate":"2026-03-05T09:07:00","number":"05321112233","customerID":41,"surname":"Kaya",
           "name":"Ali","branchID":2,"companyID":1},
          {"number":"05559998877","customerID":0,"surname":null,"name":null,"branchID":2,"companyID":1}])");
  const auto after = localNow();
  ASSERT_EQ(list.size(), 2u);
  // First name and surname are joined without a space in this subtitle.
  EXPECT_EQ(callers::historySubtitle(list[0]), "05.03.2026 09:07 - AliKaya");
  EXPECT_EQ(list[1].name, "");
  EXPECT_EQ(list[1].surname, "");
  EXPECT_GE(list[1].createDate, before);
  EXPECT_LE(list[1].createDate, after);
  // A missing number makes the whole list throw, and so does a null customerID in the next check.
  // A customerID of 0 is accepted, as the second record above shows.
  EXPECT_THROW(rec::readList<CallerLogs>(R"([{"customerID":1,"branchID":2,"companyID":1}])"), std::exception);
  EXPECT_THROW(rec::readList<CallerLogs>(R"([{"number":"1","customerID":null,"branchID":2,"companyID":1}])"),
               std::exception);
  // Writing is not the mirror of reading: customerID, name and surname are left out, and the date
  // gains milliseconds.
  EXPECT_EQ(list[0].toJson().dump(),
            R"({"createDate":"2026-03-05T09:07:00.000","number":"05321112233","branchID":2,"companyID":1})");
}

// The texts are compared whole, so the order of the items is fixed. In the value, "&", "=", "#"
// and the space must be encoded, or they would end the value or the query early. An empty name
// still goes out as "name=".
TEST(CallerIdPaths, QueryValuesKeepTheirOrderAndAreEncoded) {
  EXPECT_EQ(callers::testCallPath(5, "1234"),
            "/api/callerid/callrequest?CompanyID=5&NCID=1234&CD=5555555555&LINENUMBER=1");
  EXPECT_EQ(callers::testCallPath(5, "a&b=c#d e"),
            "/api/callerid/callrequest?CompanyID=5&NCID=a%26b%3Dc%23d%20e&CD=5555555555&LINENUMBER=1");
  EXPECT_EQ(callers::devicesPath(5), "/api/callerid/gets?company_id=5&name=");
}

// A row must not remember its position or a pointer, since both point to another call once the
// list grows and is sorted again. It keeps a key and looks its call up when it is needed.
TEST(CallerRows, ARowKeepsItsCallWhenNewerCallsAreSortedInAhead) {
  std::vector<Customers> list(2);
  list[0].gsm = "111";
  list[0].arrivedAt = makeLocal(2026, 1, 1, 10, 0);
  list[1].gsm = "222";
  list[1].arrivedAt = makeLocal(2026, 1, 1, 10, 1);
  // The calls were added oldest first, so the sort has to swap them and "222" becomes row 0.
  callers::sortNewestFirst(list);
  ASSERT_EQ(list[0].gsm, "222");
  // The key is taken by value before push_back, which may move the elements to new storage.
  const callers::CallKey row0 = callers::keyOf(list[0]);
  Customers newer;
  newer.gsm = "333";
  newer.arrivedAt = makeLocal(2026, 1, 1, 10, 2);
  list.push_back(newer);
  callers::sortNewestFirst(list);
  ASSERT_EQ(list[0].gsm, "333");
  // Index 0 now holds "333"; the key still leads to "222", which has moved to index 1.
  Customers* call = callers::findCall(list, row0);
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->gsm, "222");
  EXPECT_TRUE(callers::removeCall(list, row0));
  // Removing the same key again reports false and takes nothing else out, so a repeated press on a
  // row does no harm to its neighbours.
  EXPECT_FALSE(callers::removeCall(list, row0));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].gsm, "333");
  EXPECT_EQ(list[1].gsm, "111");
  EXPECT_EQ(callers::findCall(list, row0), nullptr);
}
