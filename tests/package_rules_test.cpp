// Rules of the floor's package list: reading answers, the case-sensitive
// search, the row's marks, the elapsed-time texts, the contexts a row opens,
// the maps link, and the history record.
#include <gtest/gtest.h>

#include "Data/PackageList.h"
#include "Models/History.h"

using namespace PackageRules;

namespace {

// Pins the times to one calendar day, so an expected duration follows from hour and minute alone:
// 12:30 less 11:00 is 90 minutes.
LocalDateTime at(int hour, int minute) {
  return makeLocal(2026, 3, 5, hour, minute);
}

// The base order sets no date, no address and no courier field; a test adds just what its rule
// reads. The search cases rely on the half upper-case, half lower-case customer name.
ChecksVendor order(std::int64_t status) {
  ChecksVendor o;
  o.id = 77;
  o.checkNo = 1123;
  o.vendorDeliveryStatusID = status;
  o.vendorType = VendorType::Paket;
  o.customerName = "AYŞE yılmaz";
  o.vendorName = "Getir Yemek";
  o.vendorDeliveryUserName = "Ahmet";
  return o;
}

// Looks for a mark wherever it stands; the order of marks is checked apart, by position.
bool has(const std::vector<Mark>& marks, Mark m) {
  return std::find(marks.begin(), marks.end(), m) != marks.end();
}

}  // namespace

TEST(PackageRules, RowsOfFailuresAndEmptyAnswersAreNone) {
  EXPECT_TRUE(rows(ApiResult::failure("x")).empty());
  // A failed call, an empty list and an object where a list belongs all give no rows, so a caller
  // can loop over the result without asking which it was.
  EXPECT_TRUE(
      rows(ApiResult::parse(R"({"result":[],"valid":[],"id":0,"recordCount":0,"status":0})")).empty());
  EXPECT_TRUE(
      rows(ApiResult::parse(R"({"result":{"a":1},"valid":[],"id":0,"recordCount":0,"status":0})")).empty());
  const auto list = rows(
      ApiResult::parse(R"({"result":[{"id":5,"checkNo":9}],"valid":[],"id":0,"recordCount":0,"status":0})"));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].id, 5);
}

// The query is upper-cased and the order's texts are left as they are: "ayşe" becomes "AYŞE" and
// is found, while the upper-cased "yılmaz" misses the lower-case surname. "12" is found inside
// check number 1123, so a part of the number is enough.
TEST(PackageRules, SearchUpperCasesOnlyTheQuery) {
  const struct {
    const char* query;
    bool kept;
  } cases[] = {{"", true},        {"12", true},     {"ayşe", true},  // "AYŞE" is in the name
               {"yılmaz", false}, {"getir", false},  // the order's lower-case letters never match
               {"G", true},       {"ahm", false},   {"AHM", false}, {"A", true}, {"999", false}};
  for (const auto& c : cases) EXPECT_EQ(matchesSearch(order(1), c.query), c.kept) << c.query;
  EXPECT_EQ(searched({order(1), order(2)}, "").size(), 2u);
}

TEST(PackageRules, CourierCompanyFlag) {
  Users user;
  EXPECT_FALSE(hasCourierCompany(user));
  Users person;
  // A carrier with provider 2 does not count and one with 3 does; a single such carrier is enough,
  // wherever it stands in the list.
  person.providerCourrierID = 2;
  user.carrierUsers = {person};
  EXPECT_FALSE(hasCourierCompany(user));
  Users company;
  company.providerCourrierID = 3;
  user.carrierUsers.push_back(company);
  EXPECT_TRUE(hasCourierCompany(user));
}

TEST(PackageRules, MarksFollowTheOrder) {
  ChecksVendor o = order(6);
  EXPECT_TRUE(has(marks(o, false, 0, at(12, 0)), Mark::Cancelled));
  EXPECT_FALSE(has(marks(o, false, 0, at(12, 0)), Mark::Ready));
  o = order(9);
  o.vendorDeliveryTypeID = 2;
  o.vendorType = VendorType::GelAL;
  const auto m = marks(o, false, 0, at(12, 0));
  EXPECT_TRUE(has(m, Mark::Ready));
  EXPECT_TRUE(has(m, Mark::TakeAway));
  EXPECT_TRUE(has(m, Mark::PlatformCourier));
  EXPECT_FALSE(has(m, Mark::Address));
  o.customerAddress = "Moda";
  const auto withAddress = marks(o, false, 0, at(12, 0));
  // The address link comes before the platform courier, the maps link after it.
  const auto pos = [&](Mark x) {
    return std::find(withAddress.begin(), withAddress.end(), x) - withAddress.begin();
  };
  EXPECT_LT(pos(Mark::Address), pos(Mark::PlatformCourier));
  EXPECT_LT(pos(Mark::PlatformCourier), pos(Mark::Maps));
}

TEST(PackageRules, CourierCompanyCountdownNeedsAllFourConditions) {
  ChecksVendor o = order(1);
  o.createDate = at(12, 0);
  o.isCourrierProviderAutoAssignment = true;
  EXPECT_TRUE(has(marks(o, true, 10, at(12, 9)), Mark::CourierCallStop));  // 1 minute left
  // Ten minutes from 12:00 leave one at 12:09 and none at 12:10, and the mark goes as soon as none
  // is left.
  EXPECT_EQ(autoCallMinutesLeft(o, 10, at(12, 9)), 1);
  EXPECT_FALSE(has(marks(o, true, 10, at(12, 10)), Mark::CourierCallStop));  // time is up
  EXPECT_FALSE(has(marks(o, false, 10, at(12, 0)), Mark::CourierCallStop));  // no courier company
  o.isCourrierProviderAutoAssignment = false;
  EXPECT_FALSE(has(marks(o, true, 10, at(12, 0)), Mark::CourierCallStop));
  // A provider order id gives the called mark even with auto assignment off, but the user still
  // needs a courier company.
  o.courrierProviderOrderID = "CP-1";
  EXPECT_TRUE(has(marks(o, true, 10, at(12, 0)), Mark::CourierCalled));
  EXPECT_FALSE(has(marks(o, false, 10, at(12, 0)), Mark::CourierCalled));
  EXPECT_FALSE(has(marks(order(2), true, 10, at(12, 0)), Mark::CourierCalled));
}

TEST(PackageRules, StepDurationBySelectedStatus) {
  ChecksVendor o = order(1);
  o.createDate = at(11, 0);
  EXPECT_EQ(stepDuration(o, 1, "dk", at(12, 30)), "11:00 / 90dk");
  EXPECT_EQ(stepDuration(o, 2, "dk", at(12, 30)), "");  // not dispatched
  o.dispatchedDate = at(11, 20);
  // Step 2 shows the dispatch time but counts from creation: 11:00 to 12:30 is 90, where dispatch
  // to now would be 70. Step 3 counts from creation too, up to the close date: 11:00 to 11:45 is
  // 45.
  EXPECT_EQ(stepDuration(o, 2, "dk", at(12, 30)), "11:20 / 90dk");
  EXPECT_EQ(stepDuration(o, 3, "dk", at(12, 30)), "11:20 / 90");  // no close date: no unit
  o.closeDate = at(11, 45);
  EXPECT_EQ(stepDuration(o, 3, "dk", at(12, 30)), "11:20 / 45dk");
  EXPECT_EQ(stepDuration(o, 4, "dk", at(12, 30)), "");
  ChecksVendor undated = order(1);
  // An order without a creation date counts from now, so it shows the current time and 0 minutes.
  EXPECT_EQ(stepDuration(undated, 1, "dk", at(12, 30)), "12:30 / 0dk");
}

TEST(PackageRules, ColumnMinutesAndTimeDialog) {
  ChecksVendor o = order(3);
  o.createDate = at(10, 30);
  EXPECT_EQ(columnMinutes(o, 1, at(12, 0)), 90);
  EXPECT_EQ(columnMinutes(o, 2, at(12, 0)), 90);  // dispatched defaults to created
  o.dispatchedDate = at(11, 0);
  o.closeDate = at(11, 40);
  // Column 3 runs from dispatch to close, 11:00 to 11:40. The dialog below runs from creation to
  // close, 10:30 to 11:40, hence 70.
  EXPECT_EQ(columnMinutes(o, 3, at(12, 0)), 40);
  EXPECT_EQ(timeDialogText(o, at(12, 0)),
            "Sipariş girildekten sonra geçen süre 70dk, Sipariş giriş : 05.03.2026:10:30, "
            "Sipariş Teslim Tarihi : 05.03.2026:11:40");
  o.closeDate.reset();
  EXPECT_EQ(timeDialogText(o, at(12, 0)),
            "Sipariş girildekten sonra geçen süre 90dk, Sipariş giriş : 05.03.2026:10:30");
}

TEST(PackageRules, ReadySuffixAndMoney) {
  ChecksVendor o = order(9);
  // Without a prepared date the suffix is still one space, not an empty text.
  EXPECT_EQ(readySuffix(o, at(12, 0)), " ");
  o.preparedDate = at(11, 48);
  EXPECT_EQ(readySuffix(o, at(12, 0)), " 11:48 (12dk)");
  EXPECT_EQ(money2(12.5), "12.50");
}

TEST(PackageRules, ContextsOfARow) {
  Tables area;
  area.id = 7;
  area.parentID = 3;
  area.productPriceTagID = 4;
  ChecksVendor o = order(2);
  o.customerID = 40;
  o.customerAddressID = 41;
  o.tableID = 9;
  // Every id is a different number, so a swapped field shows. The order page takes its parent from
  // the order's table (9) and leaves checkId at 0; the cashier takes the area's parent (3) and
  // puts the order's id in checkId.
  const TableInfo page = orderPageInfo(o, area);
  EXPECT_EQ(page.tableId, 7);
  EXPECT_EQ(page.tableParentId, 9);
  EXPECT_EQ(page.checksId, 77);
  EXPECT_EQ(page.checkId, 0);
  EXPECT_EQ(page.checkNo, 1123);
  EXPECT_EQ(page.priceTagID, 4);
  EXPECT_EQ(page.addressID, 41);
  const TableInfo pay = cashierInfo(o, area, true);
  EXPECT_EQ(pay.tableParentId, 3);
  EXPECT_EQ(pay.checkId, 77);
  EXPECT_EQ(pay.adultQuantity, 1);
  // The flag decides the type here: the order itself is Paket.
  EXPECT_EQ(pay.vendorType, VendorType::GelAL);
  EXPECT_EQ(cashierInfo(o, area, false).vendorType, VendorType::Paket);
}

TEST(PackageRules, MapsLinkEncodesTheAddress) {
  ChecksVendor o = order(1);
  EXPECT_EQ(mapsUrl(o), "");
  o.customerAddress = "Moda Cad. 5&x=1";
  // A raw "&" or "=" would break the address into further link parameters, so both are escaped.
  EXPECT_EQ(mapsUrl(o), "https://www.google.com/maps/search/?api=1&query=Moda%20Cad.%205%26x%3D1");
  o.navigationAddress = "40.5,29.25";
  // Coordinates win over the address and are written with six decimals.
  EXPECT_EQ(mapsUrl(o), "https://www.google.com/maps/search/?api=1&query=40.500000,29.250000");
  o.navigationAddress = "not,numbers";  // falls back to the address search
  EXPECT_EQ(mapsUrl(o), "https://www.google.com/maps/search/?api=1&query=Moda%20Cad.%205%26x%3D1");
}

TEST(HistoryRecord, DefaultsAndKeyOrder) {
  // Taken before the list is read, so a date filled in while reading cannot be earlier.
  const LocalDateTime before = localNow();
  const auto list =
      rec::readList<History>(std::string_view(R"([{"rowID":3,"comment":"c","userName":null}])"));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].userName, "");
  EXPECT_GE(list[0].createDate, before);  // no date: the time it was read
  // The text is compared whole, so the key order counts; userName and createDate are read but not
  // written.
  EXPECT_EQ(list[0].toJson().dump(), R"({"rowID":3,"tableName":"","comment":"c","userID":0,"tag":""})");
  EXPECT_EQ(HistoryParamater::packageRedirect(8).toJson().dump(),
            R"({"tableName":"Checks","tag":"PackageRedirectOrder","rowID":8})");
}
