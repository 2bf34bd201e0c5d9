#include "Data/PackageList.h"

#include <QDebug>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <cstdio>

#include "Data/Money.h"

namespace PackageRules {

std::vector<ChecksVendor> rows(const ApiResult& answer) {
  if (!answer.result || *answer.result == "[]") return {};
  try {
    return answer.result.readList<ChecksVendor>();
  } catch (const std::exception& e) {
    qDebug().noquote() << "package answer not readable:" << e.what();
    return {};
  }
}

bool matchesSearch(const ChecksVendor& o, const std::string& search) {
  if (search.empty()) return true;
  // The query is upper-cased; the order's own texts are compared as they are.
  const std::string q = QString::fromStdString(search).toUpper().toStdString();
  const auto has = [&q](const std::string& text) { return text.find(q) != std::string::npos; };
  return has(std::to_string(o.checkNo)) || has(o.customerName) || has(o.vendorName) ||
         has(o.vendorDeliveryUserName);
}

std::vector<ChecksVendor> searched(const std::vector<ChecksVendor>& orders, const std::string& search) {
  if (search.empty()) return orders;
  std::vector<ChecksVendor> out;
  for (const ChecksVendor& o : orders)
    if (matchesSearch(o, search)) out.push_back(o);
  return out;
}

bool hasCourierCompany(const Users& user) {
  for (const Users& c : user.carrierUsers)
    if (c.providerCourrierID >= 3) return true;
  return false;
}

std::int64_t autoCallMinutesLeft(const ChecksVendor& o, std::int64_t areaAutoMinutes, LocalDateTime now) {
  return areaAutoMinutes - totalminutes(o.createDate, now);
}

std::vector<Mark> marks(const ChecksVendor& o, bool courierCompany, std::int64_t areaAutoMinutes,
                        LocalDateTime now) {
  std::vector<Mark> out;
  const std::int64_t s = o.vendorDeliveryStatusID;
  if (isCancelled(o)) out.push_back(Mark::Cancelled);
  if (s == 9 || s == 1) out.push_back(Mark::Ready);
  if (o.vendorType == VendorType::GelAL) out.push_back(Mark::TakeAway);
  if (s == 1 || s == 8 || s == 9 || s == 10) {
    if (courierCompany && o.courrierProviderOrderID.empty() && o.isCourrierProviderAutoAssignment &&
        autoCallMinutesLeft(o, areaAutoMinutes, now) >= 1)
      out.push_back(Mark::CourierCallStop);
    else if (courierCompany && !o.courrierProviderOrderID.empty())
      out.push_back(Mark::CourierCalled);
  }
  if (o.scheduledDeliveryTime) out.push_back(Mark::Scheduled);
  if (o.courierEstimatedArrivalDate) out.push_back(Mark::CourierArrival);
  if (o.orderRedirectByBranchID != 0) out.push_back(Mark::RedirectHistory);
  if (!o.customerAddress.empty()) out.push_back(Mark::Address);
  if (o.vendorDeliveryTypeID == 2) out.push_back(Mark::PlatformCourier);
  if (!o.customerAddress.empty()) out.push_back(Mark::Maps);
  if (!o.vendorNotes.empty()) out.push_back(Mark::VendorNotes);
  if (o.restaurantWebSiteID > 0) out.push_back(Mark::WebSale);
  if (!o.closedUser.empty()) out.push_back(Mark::ClosedUser);
  if (!o.paymentNote.empty()) out.push_back(Mark::PaymentNote);
  if (!o.cancelReason.empty()) out.push_back(Mark::CancelReason);
  return out;
}

std::string readySuffix(const ChecksVendor& o, LocalDateTime now) {
  std::string out = " ";
  if (o.preparedDate)
    out += HourString(o.preparedDate) + " (" + std::to_string(totalminutes(o.preparedDate, now)) + "dk)";
  return out;
}

std::string stepDuration(ChecksVendor o, int deliveryStatus, const std::string& unit, LocalDateTime now) {
  if (!o.createDate) o.createDate = now;
  switch (deliveryStatus) {
    case 1:
      return HourString(o.createDate) + " / " + std::to_string(totalminutes(o.createDate, now)) + unit;
    case 2:
      if (!o.dispatchedDate) return "";
      return HourString(o.dispatchedDate) + " / " + std::to_string(totalminutes(o.createDate, now)) + unit;
    case 3:
      if (!o.closeDate)
        return HourString(o.dispatchedDate) + " / " + std::to_string(totalminutes(o.createDate, now));
      return HourString(o.dispatchedDate) + " / " + std::to_string(totalminutes(o.createDate, *o.closeDate)) +
             unit;
    default:
      return "";
  }
}

namespace {
// The right column's defaults, for this drawing only.
ChecksVendor withColumnDefaults(ChecksVendor o, LocalDateTime now) {
  if (!o.closeDate) o.closeDate = now;
  if (!o.createDate) o.createDate = now;
  if (!o.dispatchedDate) o.dispatchedDate = o.createDate;
  return o;
}
}  // namespace

bool courierButtonOffered(const ChecksVendor& o, int deliveryStatus) {
  return o.vendorType == VendorType::Paket && o.vendorDeliveryTypeID != 2 &&
         (deliveryStatus == kNew || deliveryStatus == kOnTheWay) && o.vendorDeliveryStatusID != kDelivered &&
         !isCancelled(o);
}

std::int64_t columnMinutes(ChecksVendor o, int deliveryStatus, LocalDateTime now) {
  o = withColumnDefaults(std::move(o), now);
  switch (deliveryStatus) {
    case 1:
      return totalminutes(o.createDate, now);
    case 2:
      return totalminutes(o.dispatchedDate, now);
    case 3:
      return totalminutes(o.dispatchedDate, *o.closeDate);
    default:
      return 0;
  }
}

std::string timeDialogText(const ChecksVendor& sent, LocalDateTime now) {
  const ChecksVendor o = withColumnDefaults(sent, now);
  std::string out = "Sipariş girildekten sonra geçen süre " +
                    std::to_string(totalminutes(o.createDate, *o.closeDate)) +
                    "dk, Sipariş giriş : " + dateToStringWithouthHourShort(o.createDate).value_or("") + ":" +
                    HourString(o.createDate);
  if (sent.closeDate)
    out += ", Sipariş Teslim Tarihi : " + dateToStringWithouthHourShort(sent.closeDate).value_or("") + ":" +
           HourString(sent.closeDate);
  return out;
}

std::string money2(double v) {
  return money::text(v);
}

TableInfo orderPageInfo(const ChecksVendor& o, const Tables& area) {
  TableInfo t;
  t.customerID = o.customerID;
  t.addressID = o.customerAddressID;
  t.tableId = area.id;
  t.tableParentId = o.tableID;
  t.tableName = o.customerName;
  t.checksId = o.id;
  t.checkId = 0;
  t.checkNo = o.checkNo;
  t.priceTagID = area.productPriceTagID;
  t.vendorType = o.vendorType;
  return t;
}

TableInfo cashierInfo(const ChecksVendor& o, const Tables& area, bool takeAway) {
  TableInfo t;
  t.customerID = o.customerID;
  t.addressID = 0;
  t.tableId = 0;
  t.tableParentId = area.parentID;
  t.tableName = o.customerName;
  t.checksId = o.id;
  t.checkId = o.id;
  t.priceTagID = 0;
  t.vendorType = takeAway ? VendorType::GelAL : o.vendorType;
  t.tableStatusID = 0;
  t.adultQuantity = 1;
  t.childQuantity = 0;
  return t;
}

std::string mapsUrl(const ChecksVendor& o) {
  QUrl url(QStringLiteral("https://www.google.com/maps/search/"));
  QUrlQuery q;
  q.addQueryItem(QStringLiteral("api"), QStringLiteral("1"));
  if (!o.navigationAddress.empty()) {
    const QStringList parts = QString::fromStdString(o.navigationAddress).split(',');
    bool latOk = false, lngOk = false;
    const double lat = parts.size() == 2 ? parts[0].trimmed().toDouble(&latOk) : 0;
    const double lng = parts.size() == 2 ? parts[1].trimmed().toDouble(&lngOk) : 0;
    if (latOk && lngOk) {
      q.addQueryItem(QStringLiteral("query"),
                     QStringLiteral("%1,%2").arg(lat, 0, 'f', 6).arg(lng, 0, 'f', 6));
      url.setQuery(q);
      return url.toString(QUrl::FullyEncoded).toStdString();
    }
    // Coordinates that do not read fall back to the address search.
  }
  if (o.customerAddress.empty()) return "";
  q.addQueryItem(QStringLiteral("query"), QString::fromStdString(o.customerAddress));
  url.setQuery(q);
  return url.toString(QUrl::FullyEncoded).toStdString();
}

std::string platformName(const ChecksVendor& o) {
  switch (o.vendorID) {
    case 2:
      return "YemekSepeti";
    case 3:
      return "Getir";
    case 4:
      return "Trendyol";
    case 5:
      return "MigrosYemek";
    case 6:
      return "Fuudy";
    case 8:
      return "DeliveryHero";
    case 9:
      return "GetiriVerdim";
    case 10:
      return "FeedME";
    default:
      return o.vendorName;
  }
}

}  // namespace PackageRules
