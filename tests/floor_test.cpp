// Rules of the POS page's floor: loading, title, grid, filters, tiles,
// navigation contexts, quick-sale rows and title-bar buttons.
#include "Data/Floor.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace FloorRules;

namespace {

// A restaurant table. The parent defaults to 1, a non-zero id, which is what makes it a table and
// not an area.
Tables table(int id, const std::string& name, int status, int parent = 1) {
  Tables t;
  t.id = id;
  t.name = name;
  t.tableStatusID = status;
  t.parentID = parent;
  t.vendorType = VendorType::Restaurant;
  return t;
}

// An area: parent 0, with its tables nested inside. The price tag is set here because the order
// contexts take it from the area.
Tables area(int id, const std::string& name, std::vector<Tables> tables,
            VendorType type = VendorType::Restaurant, int priceTag = 1) {
  Tables a;
  a.id = id;
  a.name = name;
  a.parentID = 0;
  a.vendorType = type;
  a.productPriceTagID = priceTag;
  a.parentTable = std::move(tables);
  return a;
}

// Wraps a list as the server would answer it. The result is JSON text and not a parsed value, so
// the functions under test do their own parsing.
ApiResult answerOf(const rec::Json& list) {
  ApiResult r;
  r.result = list.dump();
  return r;
}

}  // namespace

// The limits are 600, 900, 1280 and 2048, and each limit itself still belongs to the narrower
// layout.
TEST(FloorGrid, ColumnsChangeOnlyAboveEachLimit) {
  struct Case {
    double width;
    int columns;
  };
  // Fractional widths matter because the width is a double: 600 gives 3 columns and 600.5 already
  // gives 4, so rounding or truncating the width first would fail.
  const Case cases[] = {{0, 3},    {599, 3},  {600, 3},  {600.5, 4},   {601, 4},   {900, 4},  {901, 6},
                        {1280, 6}, {1281, 8}, {2048, 8}, {2048.5, 10}, {2049, 10}, {3840, 10}};
  for (const auto& c : cases) EXPECT_EQ(gridColumns(c.width), c.columns) << "width " << c.width;
}

TEST(FloorGrid, TileAspectFollowsALandscapePageOnly) {
  // Width over height as long as that is at least 1, here about 1.78. A portrait page of 600 by
  // 800 would give 0.75 and gets the fixed 2 instead.
  EXPECT_DOUBLE_EQ(tileAspect(1280, 720), 1280.0 / 720.0);
  EXPECT_DOUBLE_EQ(tileAspect(800, 800), 1.0);  // exactly 1 still follows the page
  EXPECT_DOUBLE_EQ(tileAspect(600, 800), 2.0);  // portrait: fixed 2
  EXPECT_DOUBLE_EQ(tileAspect(800, 0), 2.0);    // no height yet: no division by zero
}

// An entry is an area when its parent is 0 or below. Of the three entries, 7 (parent 0) and 8
// (parent -1) stay, and 99 (parent 7) is dropped.
TEST(FloorLoad, KeepsOnlyAreasInAnswerOrder) {
  rec::Json list = rec::Json::array();
  list.push_back(area(7, "Teras", {table(71, "T1", 1, 7)}).toJson());
  list.push_back(table(99, "stray table", 2, 7).toJson());
  Tables negative = area(8, "Bahçe", {});
  // Guards against a test for exactly 0, which would lose areas with a negative parent.
  negative.parentID = -1;
  list.push_back(negative.toJson());
  const auto areas = areasFromAnswer(answerOf(list));
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_EQ(areas[0].name, "Teras");
  // The filter works on the top level alone: table 71 has parent 7 but stays, because it is nested
  // in its area.
  ASSERT_EQ(areas[0].parentTable.size(), 1u);
  EXPECT_EQ(areas[0].parentTable[0].id, 71);
  EXPECT_EQ(areas[1].id, 8);
}

// areasFromAnswer turns each kind of bad answer into an empty floor, so a caller that needs to
// know the reason has to use readAreas.
TEST(FloorLoad, NoResultOrUnreadableResultGivesAnEmptyFloor) {
  EXPECT_TRUE(areasFromAnswer(ApiResult::failure("Bir Hata oluştu")).empty());
  ApiResult notAList;
  notAList.result = R"({"id":1})";
  EXPECT_TRUE(areasFromAnswer(notAList).empty());
  ApiResult badElement;
  // One element that cannot be read makes the whole answer unreadable; it is not skipped.
  badElement.result = R"([{"name":"no id"}])";
  EXPECT_TRUE(areasFromAnswer(badElement).empty());
}

// A failure or an unreadable answer is told apart from a floor without areas.
TEST(FloorLoad, ReadAreasTellsAFailureFromAnEmptyFloor) {
  EXPECT_FALSE(readAreas(ApiResult::failure("Bir Hata oluştu")).has_value());
  ApiResult notAList;
  notAList.result = R"({"id":1})";
  EXPECT_FALSE(readAreas(notAList).has_value());
  // A default ApiResult is an accepted answer without a result. That counts as a floor with no
  // areas, not as a failure.
  ASSERT_TRUE(readAreas(ApiResult()).has_value());
  EXPECT_TRUE(readAreas(ApiResult())->empty());
  rec::Json list = rec::Json::array();
  list.push_back(area(7, "Teras", {table(71, "T1", 1, 7)}).toJson());
  list.push_back(table(99, "stray table", 2, 7).toJson());
  // The filter to areas applies here as well: the stray table is gone and one area is left.
  const auto areas = readAreas(answerOf(list));
  ASSERT_TRUE(areas.has_value());
  ASSERT_EQ(areas->size(), 1u);
  EXPECT_EQ((*areas)[0].name, "Teras");
}

TEST(FloorLoad, PickerTablesKeepEveryEntryAndTellNoAnswerFromAnUnreadableOne) {
  rec::Json list = rec::Json::array();
  list.push_back(area(7, "Teras", {table(71, "T1", 1, 7)}).toJson());
  list.push_back(table(99, "stray table", 2, 7).toJson());
  const auto all = pickerTables(answerOf(list));
  ASSERT_TRUE(all.has_value());
  EXPECT_EQ(all->size(), 2u);  // no filtering to areas here

  EXPECT_FALSE(pickerTables(ApiResult::failure("Bir Hata oluştu")).has_value());
  ApiResult empty;
  empty.result = "";
  EXPECT_FALSE(pickerTables(empty).has_value());
  ApiResult notAList;
  notAList.result = R"({"id":1})";
  // Differs from readAreas: a result that is no list gives an empty list here, where readAreas
  // gives no value.
  ASSERT_TRUE(pickerTables(notAList).has_value());
  EXPECT_TRUE(pickerTables(notAList)->empty());
}

// The title depends on the index alone. The areas hold tables of different states, and one holds
// none, to show that these play no part.
TEST(FloorLoad, TitleIsTheSelectedArea) {
  EXPECT_EQ(titleAfterLoad({}, 0), std::nullopt);
  const std::vector<Tables> floor = {area(1, "Salon", {table(1, "1", 0)}),
                                     area(2, "Bahçe", {table(2, "1", 1)}),
                                     area(3, "Teras", {table(3, "1", 5)}), area(4, "Boş", {})};
  // Whatever holds a free table: the selected area names the bar.
  EXPECT_EQ(titleAfterLoad(floor, 0), std::optional<std::string>("Salon"));
  EXPECT_EQ(titleAfterLoad(floor, 2), std::optional<std::string>("Teras"));
  EXPECT_EQ(titleAfterLoad(floor, 3), std::optional<std::string>("Boş"));
  // Index 4 is one past the last of four areas. There is no falling back to a neighbour, so
  // callers clamp the index first if they want a title.
  EXPECT_EQ(titleAfterLoad(floor, 4), std::nullopt);
}

TEST(FloorLoad, SelectedIndexStaysInsideTheAreas) {
  // The result lies between 0 and count - 1, and is 0 when there are no areas. Index 3 of 2 areas
  // becomes 1, and -4 becomes 0. With no areas the 0 is still no valid index.
  EXPECT_EQ(clampIndex(0, 0), 0);
  EXPECT_EQ(clampIndex(3, 0), 0);
  EXPECT_EQ(clampIndex(3, 2), 1);
  EXPECT_EQ(clampIndex(1, 2), 1);
  EXPECT_EQ(clampIndex(-4, 2), 0);
  const std::vector<Tables> floor = {area(1, "A", {}), area(2, "B", {}, VendorType::HizliSatis)};
  EXPECT_EQ(areaType(floor, 1), VendorType::HizliSatis);
  // Unlike clampIndex, an index outside the areas is not moved to the nearest one: it has no type.
  EXPECT_EQ(areaType(floor, 2), VendorType::Undefined);
  EXPECT_EQ(areaType(floor, -1), VendorType::Undefined);
}

// A menu filter and the search text do not combine: the text counts under Undefined and is ignored
// under the other filters.
TEST(FloorFilter, WhichTablesShow) {
  Tables free = table(1, "Salon 12", 1);
  Tables occupied = table(2, "Bahçe 3", 2);
  // A comma-separated list of user ids, kept as text.
  occupied.orderUsers = "12,5";
  Tables mine = table(3, "Salon 4", 1);
  // The id 15 ends in the digit 5, so user 5 would see this table if the list were searched as
  // plain text.
  mine.orderUsers = "15";
  // Holds a pointer to one of the tables above, which outlive the cases, so a row can name its
  // table without copying it.
  struct Case {
    const Tables* t;
    TableFilter filter;
    std::string search;
    int user;
    bool visible;
  };
  const Case cases[] = {
      {&free, TableFilter::Undefined, "", 1, true},
      {&free, TableFilter::Undefined, "Salon", 1, true},
      {&free, TableFilter::Undefined, "salon", 1, true},  // case and Turkish letters fold
      {&free, TableFilter::Undefined, "SALON", 1, true},
      {&free, TableFilter::Undefined, "2", 1, true},  // substring anywhere
      {&occupied, TableFilter::Undefined, "Salon", 1, false},
      {&occupied, TableFilter::Undefined, "bahce", 1, true},
      {&occupied, TableFilter::Undefined, "BAHÇE 3", 1, true},
      {&occupied, TableFilter::Undefined, "bahçe 4", 1, false},
      // The search applies only without a menu filter.
      {&occupied, TableFilter::DoluMasalar, "Salon", 1, true},
      {&free, TableFilter::DoluMasalar, "", 1, false},
      {&free, TableFilter::TumMasalar, "nothing", 1, true},
      {&occupied, TableFilter::TumMasalar, "nothing", 1, true},
      // Whole ids only: 12,5 matches 5 and 12, not 1 or 2.
      {&occupied, TableFilter::Masalarim, "", 5, true},
      {&occupied, TableFilter::Masalarim, "", 12, true},
      {&occupied, TableFilter::Masalarim, "", 1, false},
      {&occupied, TableFilter::Masalarim, "", 2, false},
      {&mine, TableFilter::Masalarim, "", 5, false},
      {&free, TableFilter::Masalarim, "", 0, false},  // empty list matches nobody, not even id 0
  };
  for (const auto& c : cases)
    EXPECT_EQ(tableVisible(*c.t, c.filter, c.search, c.user), c.visible)
        << c.t->name << " filter " << toString(c.filter) << " search '" << c.search << "' user " << c.user;
}

// Several states share a colour: 0 with 1, 3 with 4, and 8 with 9.
TEST(FloorTiles, StatusColours) {
  // Colours are written as alpha, red, green, blue, with alpha at FF for opaque. States 11 and -1
  // share one that differs from that of 8 and 9 in the last three digits, so the rows are easy to
  // confuse when edited.
  const std::pair<int, Argb> cases[] = {{0, 0xFF484848}, {1, 0xFF484848}, {2, 0xFF058507},  {3, 0xFFA415A4},
                                        {4, 0xFFA415A4}, {5, 0xFFCC9900}, {6, 0xFF980B0B},  {7, 0xFFCCCC00},
                                        {8, 0xFFFFF000}, {9, 0xFFFFF000}, {10, 0xFFF99806}, {11, 0xFFFFF111},
                                        {-1, 0xFFFFF111}};
  for (const auto& [status, colour] : cases)
    EXPECT_EQ(tableStatusColor(status), colour) << "status " << status;
}

TEST(FloorTiles, TextLines) {
  // A fixed time is passed in, so the elapsed time in the texts does not depend on when the test
  // runs.
  const LocalDateTime now = makeLocal(2026, 3, 5, 14, 30);
  Tables t = table(1, "Salon 3", 2);
  // Hours are not wrapped at a day: 24 h up to 11:05 today plus 3 h 25 min up to 14:30 gives
  // 27:25.
  t.tableCreateDate = makeLocal(2026, 3, 4, 11, 5);  // 27 h 25 min ago
  t.lastOrderDate = makeLocal(2026, 3, 5, 9, 7);
  t.netAmount = 1250;
  t.transferedTableName = "Bahçe 1";
  t.adultPax = 2;
  t.childPax = 1;
  t.userName = "mehmetcan1";  // ten characters: the first eight as they stand
  t.customerName = "Ayşe Yılmaz";

  TileTexts texts = tileTexts(t, true, "₺1.250", now);
  EXPECT_EQ(texts.line1, "₺1.250 - 27:25-09:07");
  EXPECT_EQ(texts.line2, "Bahçe 1 > Salon 3 / 3");
  EXPECT_EQ(texts.line3, "mehmetca");
  EXPECT_EQ(texts.line4, "Ayşe Yılmaz");

  // No price without the user's flag, nor on a free table.
  EXPECT_EQ(tileTexts(t, false, "₺1.250", now).line1, "27:25-09:07");
  // Status 1 is a free table: the price is left out although the flag is true and a price text is
  // passed.
  Tables free = table(2, "Salon 4", 1);
  free.userName = "ali";
  texts = tileTexts(free, true, "₺0", now);
  EXPECT_EQ(texts.line1, "-");        // no dates: both parts empty
  EXPECT_EQ(texts.line2, "Salon 4");  // no guests: no " / "
  // A name of up to eight characters is shown in capitals; a longer one is cut to eight and keeps
  // its case.
  EXPECT_EQ(texts.line3, "ALI");
  EXPECT_EQ(texts.line4, "");

  // Eight characters count as short; characters, not bytes.
  free.userName = "çağlarer";
  // Eight characters but ten bytes in UTF-8, as ç and ğ take two each. Counting bytes would treat
  // the name as too long, and cutting by bytes could split a letter.
  EXPECT_EQ(tileTexts(free, false, "", now).line3, "ÇAĞLARER");
  free.userName = "çağlarerk";
  // The ninth character moves the name to the other rule: cut after eight and not put in capitals.
  EXPECT_EQ(tileTexts(free, false, "", now).line3, "çağlarer");
}

TEST(FloorTiles, CurrencyHasNoDecimals) {
  // 1249.6 is rounded, not cut, and the dot groups the thousands. The text is searched for the
  // number so that the currency sign's place stays open.
  const std::string text = currencyNoDecimals(1249.6);
  EXPECT_NE(text.find("1.250"), std::string::npos) << text;
  EXPECT_EQ(text.find(','), std::string::npos) << text;
}

// The icon needs a quantity above zero. The question is asked when somebody else has the table
// open, not when it is the same user or nobody.
TEST(FloorTiles, FireUpIconAndActiveUserQuestion) {
  Tables t = table(1, "1", 2);
  EXPECT_FALSE(showsFireUpIcon(t));
  t.fireUpProductQuantity = 1;
  EXPECT_TRUE(showsFireUpIcon(t));
  EXPECT_FALSE(asksActiveUser(t, 5));  // nobody active
  t.activeUserID = 5;
  EXPECT_FALSE(asksActiveUser(t, 5));  // the user himself
  EXPECT_TRUE(asksActiveUser(t, 6));
}

// Each page gets its context from its own function, and they differ in where the ids, the name and
// the price tag come from. The inputs use distinct numbers so that a mixed-up source shows.
TEST(FloorNavigation, ContextsOfTheFloorsPages) {
  Tables salon = area(4, "Salon", {}, VendorType::Restaurant, 3);
  Tables t = table(41, "Masa 1", 2, 4);
  // Set to a different tag than the area's, so the two sources can be told apart below.
  t.productPriceTagID = 9;
  TableInfo info = tableOrderInfo(salon, t);
  EXPECT_EQ(info.tableId, 41);
  EXPECT_EQ(info.tableName, "Salon - Masa 1");
  EXPECT_EQ(info.priceTagID, 3);  // the area's tag, not the table's
  EXPECT_EQ(info.tableStatusID, 2);
  EXPECT_EQ(info.vendorType, VendorType::Restaurant);
  EXPECT_EQ(info.tableParentId, 4);
  // Zero means that no check has been chosen yet, even though the table is occupied.
  EXPECT_EQ(info.checksId, 0);

  // An order without a table: table id 0 and a fixed name, with the area's id as parent so that
  // the order still belongs to an area.
  info = noTableOrderInfo(salon);
  EXPECT_EQ(info.tableId, 0);
  EXPECT_EQ(info.tableName, "Tanımsız Masa Siparişi");
  EXPECT_EQ(info.priceTagID, 3);
  EXPECT_EQ(info.tableParentId, 4);

  info = tempTableInfo(t);
  EXPECT_EQ(info.tableName, "Masa 1");
  EXPECT_EQ(info.priceTagID, 9);  // the temporary table's own tag
  EXPECT_EQ(info.tableParentId, 4);

  Tables quick = area(6, "Hızlı Satış", {}, VendorType::HizliSatis, 5);
  // For a quick sale the area stands in for the table, so its own id becomes the table id and its
  // own parent, here -2, is passed on.
  quick.parentID = -2;
  info = quickSaleInfo(quick);
  EXPECT_EQ(info.tableId, 6);
  EXPECT_EQ(info.tableName, "Hızlı Satış");
  EXPECT_EQ(info.priceTagID, 5);
  EXPECT_EQ(info.vendorType, VendorType::HizliSatis);
  EXPECT_EQ(info.tableParentId, -2);

  ChecksVendor row;
  row.id = 700;
  row.checkNo = 12;
  row.customerID = 33;
  row.customerName = "Veli";
  row.tableID = 61;
  row.vendorType = VendorType::HizliSatis;
  // Opening an existing row mixes both sources: the table id (6) and price tag (5) come from the
  // area, while the name, check, customer and parent (61) come from the row.
  info = quickSaleRowInfo(quick, row);
  EXPECT_EQ(info.tableName, "Veli");
  EXPECT_EQ(info.checksId, 700);
  EXPECT_EQ(info.checkNo, 12);
  EXPECT_EQ(info.customerID, 33);
  EXPECT_EQ(info.tableId, 6);
  EXPECT_EQ(info.tableParentId, 61);
  EXPECT_EQ(info.priceTagID, 5);

  // The row's id is used for both checksId and checkId. Price tag and customer stay 0, although
  // the area has tag 5 and the row has customer 33, and the parent is the area's again.
  info = quickSalePaymentInfo(quick, row, "Hızlı Satış");
  EXPECT_EQ(info.checksId, 700);
  EXPECT_EQ(info.checkId, 700);
  EXPECT_EQ(info.adultQuantity, 1);
  EXPECT_EQ(info.priceTagID, 0);
  EXPECT_EQ(info.customerID, 0);
  EXPECT_EQ(info.tableParentId, -2);
}

// No value means failure and an empty list means no sales, so the two must not be merged by
// callers.
TEST(QuickSaleRows, AnswersAndCells) {
  ApiResult empty;
  empty.result = "[]";
  ASSERT_TRUE(quickSaleRows(empty).has_value());
  EXPECT_TRUE(quickSaleRows(empty)->empty());
  ASSERT_TRUE(quickSaleRows(ApiResult()).has_value());  // accepted, no result
  EXPECT_TRUE(quickSaleRows(ApiResult())->empty());
  // A failure or an answer that does not read is no empty list.
  EXPECT_FALSE(quickSaleRows(ApiResult::failure("x")).has_value());
  ApiResult unreadable;
  unreadable.result = R"({"id":5})";
  EXPECT_FALSE(quickSaleRows(unreadable).has_value());

  ApiResult r;
  // Delivery status 6 is what makes this a cancelled sale in the check below.
  r.result = R"([{"id":5,"checkNo":17,"createDate":"2026-03-05T09:07:00","paymentRequestTypeName":"Nakit",
                 "customerName":"Ali","amount":12,"vendorDeliveryStatusID":6,"vendorTypeID":3,"tableID":2}])";
  const auto read = quickSaleRows(r);
  ASSERT_TRUE(read.has_value());
  const std::vector<ChecksVendor>& rows = *read;
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(isCancelledSale(rows[0]));
  // The date becomes day.month.year with minutes and no seconds. The whole amount 12 gets two
  // decimals, and the cell text ends in a blank.
  const QuickSaleCells c = quickSaleCells(rows[0]);
  EXPECT_EQ(c.checkNo, "17");
  EXPECT_EQ(c.dateTime, "05.03.2026 09:07");
  EXPECT_EQ(c.paymentType, "Nakit");
  EXPECT_EQ(c.customer, "Ali");
  EXPECT_EQ(c.amount, "12.00 ");
}

// The offered actions depend on the vendor type and the delivery status together. Their order is
// compared too, so it is part of the rule.
TEST(QuickSaleRows, SwipeActions) {
  using Keys = std::vector<std::string>;
  ChecksVendor row;
  row.vendorType = VendorType::HizliSatis;
  row.vendorDeliveryStatusID = 2;
  EXPECT_EQ(startSwipeActions(row), Keys{});
  // At status 2 the sale can be cancelled or sent back a step; at status 3 nothing is offered at
  // this end, even with the flag true.
  EXPECT_EQ(endSwipeActions(row, true), (Keys{"iptal", "1_adima_don"}));
  row.vendorDeliveryStatusID = 3;
  EXPECT_EQ(endSwipeActions(row, true), Keys{});
  row.vendorDeliveryStatusID = 1;
  EXPECT_EQ(endSwipeActions(row, true), (Keys{"iptal", "subeye_ata"}));
  // The flag decides on the second action at status 1; cancelling stays available without it.
  EXPECT_EQ(endSwipeActions(row, false), (Keys{"iptal"}));

  row.vendorType = VendorType::Paket;
  row.vendorDeliveryStatusID = 2;
  // The start side is for sales that are under way, at status 2: a Paket row gets both courier
  // actions, a GelAL row just the payment, and a quick sale none. At status 1 the list is empty.
  EXPECT_EQ(startSwipeActions(row), (Keys{"kurye_degistir", "kurye_odeme"}));
  row.vendorType = VendorType::GelAL;
  EXPECT_EQ(startSwipeActions(row), (Keys{"kurye_odeme"}));
  row.vendorDeliveryStatusID = 1;
  EXPECT_EQ(startSwipeActions(row), Keys{});
}

// One selection serves the whole list, so at most one row shows its buttons. A press flips it
// whichever row is pressed, and the pressed row's id is stored either way.
TEST(QuickSaleRows, LongPressTogglesTheSelection) {
  QuickSaleSelection s;
  s = toggleSelection(s, 10);  // A: on
  EXPECT_TRUE(showsRowButtons(s, 10));
  EXPECT_FALSE(showsRowButtons(s, 20));
  // Pressing another row while one is selected does not move the buttons there; it hides them. A
  // second press is needed to show them on the new row.
  s = toggleSelection(s, 20);  // B: off, B remembered
  EXPECT_FALSE(s.on);
  EXPECT_EQ(s.id, 20);
  EXPECT_FALSE(showsRowButtons(s, 20));
  s = toggleSelection(s, 20);  // B again: B's buttons
  EXPECT_TRUE(showsRowButtons(s, 20));
  EXPECT_FALSE(showsRowButtons(s, 10));
}

TEST(FloorTitleBar, ButtonsFollowTheUserAndRole) {
  using B = TitleButton;
  Users u;
  // Search, NoTableOrder and Plus are there for a user without any flags; the others are put in at
  // fixed places around them.
  EXPECT_EQ(titleButtons(u, false, false), (std::vector<B>{B::Search, B::NoTableOrder, B::Plus}));
  EXPECT_EQ(titleButtons(u, true, true),
            (std::vector<B>{B::CourierMap, B::Search, B::Drawer, B::NoTableOrder, B::Plus}));
  u.isActivePinPad = true;
  EXPECT_EQ(titleButtons(u, false, false), (std::vector<B>{B::Lock, B::Search, B::NoTableOrder, B::Plus}));
  // Replaces the manual lock, so this flag takes the button away again although the PIN pad is
  // still active.
  u.isActivePinPadAutoLogout = true;  // auto logout: no manual lock
  EXPECT_EQ(titleButtons(u, false, false), (std::vector<B>{B::Search, B::NoTableOrder, B::Plus}));
  u.isActivePinPad = false;
  // The automatic logout flag is still set from above and has no effect on the Phone button, which
  // appears for a user with a caller id.
  u.callerID = "1";
  EXPECT_EQ(titleButtons(u, false, false), (std::vector<B>{B::Search, B::Phone, B::NoTableOrder, B::Plus}));
}

// The automatic lock needs both the PIN pad and the automatic logout, and it does not apply while
// isOpenPinPad is set.
TEST(FloorTitleBar, AutomaticLockAndCourierMap) {
  Users u;
  u.isActivePinPad = true;
  EXPECT_FALSE(autoLockApplies(u));
  u.isActivePinPadAutoLogout = true;
  EXPECT_TRUE(autoLockApplies(u));
  u.isOpenPinPad = true;
  EXPECT_FALSE(autoLockApplies(u));
  // The base address ends in a slash and the path must not add a second one. The user text is
  // percent-encoded, since a bare & would end the parameter and start another.
  EXPECT_EQ(courierMapUrl("https://panel.example/", "a b&c"),
            "https://panel.example/CourierMaps?u=a%20b%26c");
}
