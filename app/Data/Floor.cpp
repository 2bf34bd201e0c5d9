#include "Data/Floor.h"

#include <QByteArray>
#include <QDebug>
#include <QLocale>
#include <QString>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "Data/Money.h"
#include "Data/RestApi.h"
#include "Utulity/SearchText.h"
#include "localization/AppLocalizations.h"

namespace FloorRules {

std::vector<Tables> areasFromAnswer(const ApiResult& answer) {
  if (!answer.result) return {};
  return readAreas(answer).value_or(std::vector<Tables>());
}

std::optional<std::vector<Tables>> readAreas(const ApiResult& answer) {
  if (!answer.ok()) return std::nullopt;
  std::vector<Tables> areas;
  if (!answer.result) return areas;
  std::vector<Tables> all;
  try {
    all = answer.result.readList<Tables>();
  } catch (const std::exception& e) {
    qDebug().noquote() << "floor answer not readable:" << e.what();
    return std::nullopt;
  }
  for (auto& t : all)
    if (t.parentID <= 0) areas.push_back(std::move(t));
  return areas;
}

std::optional<std::vector<Tables>> pickerTables(const ApiResult& answer) {
  if (!answer.result || answer.result->empty()) return std::nullopt;
  try {
    return answer.result.readList<Tables>();
  } catch (const std::exception& e) {
    qDebug().noquote() << "floor answer not readable:" << e.what();
    return std::vector<Tables>();
  }
}

std::optional<std::string> titleAfterLoad(const std::vector<Tables>& areas, int selectedIndex) {
  // The bar names the tab the user is on, never another area.
  if (selectedIndex < 0 || selectedIndex >= static_cast<int>(areas.size())) return std::nullopt;
  return areas[static_cast<std::size_t>(selectedIndex)].name;
}

int clampIndex(int index, std::size_t count) {
  if (count == 0) return 0;
  const int last = static_cast<int>(count) - 1;
  return std::clamp(index, 0, last);
}

VendorType areaType(const std::vector<Tables>& areas, int index) {
  if (index < 0 || index >= static_cast<int>(areas.size())) return VendorType::Undefined;
  return areas[static_cast<std::size_t>(index)].vendorType;
}

int gridColumns(double width) {
  if (width > 2048) return 10;
  if (width > 1280) return 8;
  if (width > 900) return 6;
  if (width > 600) return 4;
  return 3;
}

double tileAspect(double width, double height) {
  if (height <= 0) return 2;
  const double ratio = width / height;
  return ratio >= 1 ? ratio : 2;
}

namespace {

bool hasUser(const std::string& orderUsers, std::int64_t userId) {
  const std::string id = std::to_string(userId);
  std::size_t start = 0;
  while (start <= orderUsers.size()) {
    const std::size_t comma = orderUsers.find(',', start);
    const std::size_t end = comma == std::string::npos ? orderUsers.size() : comma;
    if (orderUsers.compare(start, end - start, id) == 0 && end - start == id.size()) return true;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return false;
}

}  // namespace

bool tableVisible(const Tables& table, TableFilter filter, const std::string& search, std::int64_t userId) {
  switch (filter) {
    case TableFilter::Undefined:
      return Utulity::searchMatches(table.name, search);
    case TableFilter::TumMasalar:
      return true;
    case TableFilter::DoluMasalar:
      return table.tableStatusID >= 2;
    case TableFilter::Masalarim:
      return !table.orderUsers.empty() && hasUser(table.orderUsers, userId);
  }
  return true;
}

Argb tableStatusColor(std::int64_t tableStatusID) {
  switch (tableStatusID) {
    case 0:
    case 1:
      return 0xFF484848u;
    case 2:
      return 0xFF058507u;
    case 3:
    case 4:
      return 0xFFA415A4u;
    case 5:
      return 0xFFCC9900u;
    case 6:
      return 0xFF980B0Bu;
    case 7:
      return 0xFFCCCC00u;
    case 8:
    case 9:
      return 0xFFFFF000u;
    case 10:
      return 0xFFF99806u;
    default:
      return 0xFFFFF111u;
  }
}

std::string currencyNoDecimals(double amount) {
  // The app runs in the tr_TR locale.
  const QLocale locale(QLocale::Turkish, QLocale::Turkey);
  return locale.toCurrencyString(amount, locale.currencySymbol(), 0).toStdString();
}

TileTexts tileTexts(const Tables& table, bool showPrice, const std::string& currencyText, LocalDateTime now) {
  TileTexts t;
  if (table.tableStatusID >= 2 && showPrice) t.line1 = currencyText + " - ";
  t.line1 += tableTime(table.tableCreateDate, now) + "-" + HourString(table.lastOrderDate);

  if (!table.transferedTableName.empty()) t.line2 = table.transferedTableName + " > ";
  t.line2 += table.name;
  const std::int64_t guests = table.adultPax + table.childPax;
  if (guests >= 1) t.line2 += " / " + std::to_string(guests);

  const QString user = QString::fromStdString(table.userName);
  t.line3 = user.size() > 8 ? user.left(8).toStdString() : displayUpper(user).toStdString();

  t.line4 = table.customerName;
  return t;
}

bool asksActiveUser(const Tables& table, std::int64_t userId) {
  return table.activeUserID != 0 && table.activeUserID != userId;
}

TableInfo tableOrderInfo(const Tables& area, const Tables& table) {
  TableInfo info;
  info.tableId = table.id;
  info.tableName = area.name + " - " + table.name;
  info.checksId = 0;
  info.checkId = 0;
  info.priceTagID = area.productPriceTagID;
  info.tableStatusID = table.tableStatusID;
  info.adultQuantity = 0;
  info.childQuantity = 0;
  info.vendorType = VendorType::Restaurant;
  info.tableParentId = area.id;
  return info;
}

TableInfo noTableOrderInfo(const Tables& area) {
  TableInfo info;
  info.tableId = 0;
  info.tableName = "Tanımsız Masa Siparişi";
  info.priceTagID = area.productPriceTagID;
  info.tableStatusID = 0;
  info.vendorType = VendorType::Restaurant;
  info.tableParentId = area.id;
  return info;
}

TableInfo tempTableInfo(const Tables& table) {
  TableInfo info;
  info.tableId = table.id;
  info.tableName = table.name;
  info.priceTagID = table.productPriceTagID;
  info.tableStatusID = table.tableStatusID;
  info.vendorType = VendorType::Restaurant;
  info.tableParentId = table.parentID;
  return info;
}

TableInfo quickSaleInfo(const Tables& area) {
  TableInfo info;
  info.tableId = area.id;
  info.tableName = area.name;
  info.priceTagID = area.productPriceTagID;
  info.tableStatusID = 0;
  info.vendorType = VendorType::HizliSatis;
  info.tableParentId = area.parentID;
  return info;
}

TableInfo quickSaleRowInfo(const Tables& area, const ChecksVendor& row) {
  TableInfo info;
  info.customerID = row.customerID;
  info.tableId = area.id;
  info.tableName = row.customerName;
  info.checksId = row.id;
  info.checkId = 0;
  info.priceTagID = area.productPriceTagID;
  info.vendorType = row.vendorType;
  info.tableStatusID = 0;
  info.adultQuantity = 0;
  info.childQuantity = 0;
  info.tableParentId = row.tableID;
  info.checkNo = row.checkNo;
  return info;
}

TableInfo quickSalePaymentInfo(const Tables& area, const ChecksVendor& row, const std::string& title) {
  TableInfo info;
  info.tableId = area.id;
  info.customerID = 0;
  info.addressID = 0;
  info.tableName = title;
  info.checksId = row.id;
  info.checkId = row.id;
  info.priceTagID = 0;
  info.tableStatusID = 0;
  info.adultQuantity = 1;
  info.childQuantity = 0;
  info.vendorType = VendorType::HizliSatis;
  info.tableParentId = area.parentID;
  return info;
}

std::optional<std::vector<ChecksVendor>> quickSaleRows(const ApiResult& answer) {
  if (!answer.ok()) return std::nullopt;
  if (!answer.result || *answer.result == "[]") return std::vector<ChecksVendor>();
  try {
    return answer.result.readList<ChecksVendor>();
  } catch (const std::exception& e) {
    qDebug().noquote() << "quick-sale answer not readable:" << e.what();
    return std::nullopt;
  }
}

QuickSaleCells quickSaleCells(const ChecksVendor& row) {
  QuickSaleCells c;
  c.checkNo = std::to_string(row.checkNo);
  c.dateTime = DateToString(row.createDate);
  c.paymentType = row.paymentRequestTypeName;
  c.customer = row.customerName;
  c.amount = money::text(row.amount) + " ";
  return c;
}

std::vector<std::string> startSwipeActions(const ChecksVendor& row) {
  if (row.vendorType == VendorType::HizliSatis || row.vendorDeliveryStatusID != 2) return {};
  std::vector<std::string> keys;
  if (row.vendorType != VendorType::GelAL) keys.push_back("kurye_degistir");
  keys.push_back("kurye_odeme");
  return keys;
}

std::vector<std::string> endSwipeActions(const ChecksVendor& row, bool mayAssignToBranch) {
  std::vector<std::string> keys;
  if (row.vendorDeliveryStatusID != 3) keys.push_back("iptal");
  if (row.vendorDeliveryStatusID == 2) keys.push_back("1_adima_don");
  if (row.vendorDeliveryStatusID == 1 && mayAssignToBranch) keys.push_back("subeye_ata");
  return keys;
}

QuickSaleSelection toggleSelection(QuickSaleSelection current, std::int64_t rowId) {
  return QuickSaleSelection{!current.on, rowId};
}

std::vector<TitleButton> titleButtons(const Users& user, bool courierMap, bool drawer) {
  std::vector<TitleButton> out;
  if (courierMap) out.push_back(TitleButton::CourierMap);
  if (user.isActivePinPad && !user.isActivePinPadAutoLogout) out.push_back(TitleButton::Lock);
  out.push_back(TitleButton::Search);
  if (drawer) out.push_back(TitleButton::Drawer);
  if (!user.callerID.empty()) out.push_back(TitleButton::Phone);
  out.push_back(TitleButton::NoTableOrder);
  out.push_back(TitleButton::Plus);
  return out;
}

bool autoLockApplies(const Users& user) {
  return user.isActivePinPad && user.isActivePinPadAutoLogout && !user.isOpenPinPad;
}

std::string courierMapUrl(const std::string& host, const std::string& userGuid) {
  std::string base = host;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/CourierMaps?u=" + QUrl::toPercentEncoding(QString::fromStdString(userGuid)).toStdString();
}

}  // namespace FloorRules
