// The rules of the POS page's floor, kept free of widgets so that they can be
// tested alone: reading "/api/table/getall" into areas, the page title, the
// grid's columns and tile shape, which tables a filter shows, the four text
// lines and the colour of a tile, the navigation contexts that the floor's
// shortcuts open, the quick-sale rows and their swipe actions, and the
// buttons of the title bar.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Enums/TableFilter.h"
#include "Enums/VendorType.h"
#include "Models/ApiResult.h"
#include "Models/Checks.h"
#include "Models/TableInfo.h"
#include "Models/Tables.h"
#include "Models/Users.h"
#include "Utulity/ColorHex.h"
#include "Utulity/CustomDateTimeConvert.h"

namespace FloorRules {

// ---- loading

// The areas of an answer of "/api/table/getall": the `result` list read with
// Tables::fromJson, keeping only the entries whose `parentID` is 0 or less, in
// answer order. No result, or one that does not read as a list of tables,
// gives an empty floor.
std::vector<Tables> areasFromAnswer(const ApiResult& answer);
// The same areas, but nullopt for a failed answer or a result that does not
// read (a failure is no empty floor); an accepted answer without result gives
// no areas.
std::optional<std::vector<Tables>> readAreas(const ApiResult& answer);

// The whole list of the same answer as the table pickers take it: nullopt when
// the answer carries no result (the picker keeps what it shows), an empty list
// when the result does not read as a list of tables.
std::optional<std::vector<Tables>> pickerTables(const ApiResult& answer);

// The title after a load: the name of the selected area (`selectedIndex`,
// already kept inside the areas); nullopt when there is no area (the title
// stays).
std::optional<std::string> titleAfterLoad(const std::vector<Tables>& areas, int selectedIndex);

// A selected index that stays inside a list of `count` entries (0 for an
// empty list).
int clampIndex(int index, std::size_t count);

// The vendor type of the area at `index`, Undefined when there is none.
VendorType areaType(const std::vector<Tables>& areas, int index);

// ---- grid

// Columns of the table grid for a page `width` logical pixels wide:
// 10 above 2048, 8 above 1280, 6 above 900, 4 above 600, else 3.
int gridColumns(double width);
// Width-to-height ratio of a tile: width / height when that is 1 or more,
// else 2 (also for a page without height).
double tileAspect(double width, double height);

// Whether a table shows under a filter. The search text applies only with
// Undefined (the name holds it once both are folded: Utulity::searchMatches,
// "salon" finds "Salon 1"); Masalarim matches
// one of the comma-separated ids of `orderUsers` against the user's id.
bool tableVisible(const Tables& table, TableFilter filter, const std::string& search, std::int64_t userId);

// The opaque colour of a tile by its `tableStatusID`.
Argb tableStatusColor(std::int64_t tableStatusID);

// The four lines of a tile.
struct TileTexts {
  std::string line1;  // amount, elapsed time since opening, last order time
  std::string line2;  // transfer source, name, guests
  std::string line3;  // waiter
  std::string line4;  // customer
};
// `currencyText` is the amount already formatted (without decimals) in the
// app's locale; it is used only for an occupied table when `showPrice`.
TileTexts tileTexts(const Tables& table, bool showPrice, const std::string& currencyText,
                    LocalDateTime now = localNow());
// The amount in the app's locale as a currency amount without decimals.
std::string currencyNoDecimals(double amount);
// Whether a timer icon marks the tile (products waiting for fire-up).
inline bool showsFireUpIcon(const Tables& table) {
  return table.fireUpProductQuantity >= 1;
}

// Whether opening the table asks first: another user is active at it.
bool asksActiveUser(const Tables& table, std::int64_t userId);

// Whether the floor locks itself behind the PIN pad when a page it opened
// returns: the user works with the PIN pad and its automatic logout, and no
// PIN pad is open yet.
bool autoLockApplies(const Users& user);

// ---- navigation contexts

// The Order page of a table of an area.
TableInfo tableOrderInfo(const Tables& area, const Tables& table);
// The order without a table in an area.
TableInfo noTableOrderInfo(const Tables& area);
// The Order page of a new temporary table (its own price tag, no area prefix).
TableInfo tempTableInfo(const Tables& table);
// A new quick sale in an area.
TableInfo quickSaleInfo(const Tables& area);
// The Order page of a listed quick sale.
TableInfo quickSaleRowInfo(const Tables& area, const ChecksVendor& row);
// The cashier page of a selected quick sale; `title` is the page title.
TableInfo quickSalePaymentInfo(const Tables& area, const ChecksVendor& row, const std::string& title);

// ---- quick-sale list

// The rows of a quick-sale answer: an empty list for an accepted answer
// without result or with "[]"; nullopt for a failed answer or a result that
// does not read (a failure is no empty list).
std::optional<std::vector<ChecksVendor>> quickSaleRows(const ApiResult& answer);
// The texts of a row's cells: check number, date and time, payment type,
// customer, amount.
struct QuickSaleCells {
  std::string checkNo;
  std::string dateTime;
  std::string paymentType;
  std::string customer;
  std::string amount;
};
QuickSaleCells quickSaleCells(const ChecksVendor& row);
// A cancelled sale (status 6) is drawn red and struck through.
inline bool isCancelledSale(const ChecksVendor& row) {
  return row.vendorDeliveryStatusID == 6;
}

// Keys of the swipe actions of a vendor-order row (screen-text keys).
std::vector<std::string> startSwipeActions(const ChecksVendor& row);
std::vector<std::string> endSwipeActions(const ChecksVendor& row, bool mayAssignToBranch);

// The selection after a long press on a row.
struct QuickSaleSelection {
  bool on = false;
  std::int64_t id = 0;
};
QuickSaleSelection toggleSelection(QuickSaleSelection current, std::int64_t rowId);
inline bool showsRowButtons(QuickSaleSelection s, std::int64_t rowId) {
  return s.on && s.id == rowId;
}

// ---- title bar

enum class TitleButton { CourierMap, Lock, Search, Drawer, Phone, NoTableOrder, Plus };
// The buttons of the title bar, in order; `courierMap` and `drawer` are the
// role's permissions 87 and 63.
std::vector<TitleButton> titleButtons(const Users& user, bool courierMap, bool drawer);

// The back office's courier map page for a user.
std::string courierMapUrl(const std::string& webHost, const std::string& userGuid);

}  // namespace FloorRules
