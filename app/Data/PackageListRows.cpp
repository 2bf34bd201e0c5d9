#include "Data/PackageListRows.h"

#include <unordered_map>
#include <utility>

#include "Data/Floor.h"

namespace packagelist {

namespace {

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

MinuteTexts minuteTexts(const ChecksVendor& o, const Drawing& d) {
  MinuteTexts t;
  t.step = qs(PackageRules::stepDuration(o, d.deliveryStatus, d.words.unit, d.now));
  t.ready = (o.vendorDeliveryStatusID == PackageRules::kPrepared ? d.words.prepared : d.words.preparing) +
            qs(PackageRules::readySuffix(o, d.now));
  t.courierCall = d.words.dontCall + QStringLiteral(" (%1dk)").arg(
                                         PackageRules::autoCallMinutesLeft(o, d.areaAutoMinutes, d.now));
  t.minutes = QString::number(PackageRules::columnMinutes(o, d.deliveryStatus, d.now)) + QStringLiteral("dk");
  return t;
}

Look look(const ChecksVendor& o, int place, const Drawing& d) {
  Look l;
  l.id = o.id;
  l.light = place % 2 == 0;
  l.platform = PackageRules::platformName(o);
  l.orderCount = o.orderCount;
  l.eInvoiceNo = o.eInvoiceNo;
  l.checkNo = o.checkNo;
  l.vendorCheckNo = o.vendorCheckNo;
  l.customerName = o.customerName;
  l.vendorShortName = o.vendorShortName;
  l.marks = PackageRules::marks(o, d.courierCompany, d.areaAutoMinutes, d.now);
  l.vendorDeliveryStatusID = o.vendorDeliveryStatusID;
  l.scheduled = HourString(o.scheduledDeliveryTime);
  l.arrival = HourString(o.courierEstimatedArrivalDate);
  l.customerAddress = o.customerAddress;
  l.vendorName = o.vendorName;
  l.vendorNotes = o.vendorNotes;
  l.closedUser = o.closedUser;
  l.paymentNote = o.paymentNote;
  l.cancelReason = o.cancelReason;
  l.amount = o.amount;
  l.netAmount = o.netAmount;
  l.paymentRequestTypeName = o.paymentRequestTypeName;
  l.vendorDeliveryTypeID = o.vendorDeliveryTypeID;
  l.courierName = o.vendorDeliveryUserName;
  l.courierId = o.vendorDeliveryUserID;
  l.courierButton = PackageRules::courierButtonOffered(o, d.deliveryStatus);
  l.deliveryStatus = d.deliveryStatus;
  l.startSwipes = FloorRules::startSwipeActions(o);
  l.endSwipes = FloorRules::endSwipeActions(o, d.mayAssignToBranch);
  return l;
}

Row Row::order(std::shared_ptr<const std::vector<ChecksVendor>> orders, std::size_t at, int place,
               std::shared_ptr<const Drawing> drawing) {
  Row r;
  r.orders_ = std::move(orders);
  r.at_ = at;
  r.place_ = place;
  r.drawing_ = std::move(drawing);
  return r;
}

const Look& Row::look() const {
  if (!look_) look_ = packagelist::look(order(), place_, *drawing_);
  return *look_;
}

const MinuteTexts& Row::minutes() const {
  if (!minutes_) minutes_ = minuteTexts(order(), *drawing_);
  return *minutes_;
}

bool Row::operator==(const Row& o) const {
  if (isLine() || o.isLine()) return isLine() == o.isLine();
  return look() == o.look() && minutes() == o.minutes();
}

Rows rows(const std::vector<ChecksVendor>& all, const std::string& search,
          const FilterPosPackageParameter& filter, const std::shared_ptr<const Drawing>& drawing) {
  auto shown = std::make_shared<std::vector<ChecksVendor>>();
  std::vector<int> places;
  int found = -1;  // the place among the orders the search finds
  for (const ChecksVendor& o : all) {
    if (!PackageRules::matchesSearch(o, search)) continue;
    ++found;
    if (!filter.shows(o)) continue;
    shown->push_back(o);
    places.push_back(found);
  }
  Rows out;
  out.shown = shown;
  out.rows.reserve(2 * shown->size());
  std::unordered_map<std::int64_t, int> seen;
  seen.reserve(shown->size());
  for (std::size_t i = 0; i < shown->size(); ++i) {
    const std::int64_t id = (*shown)[i].id;
    QString suffix;
    if (const int n = ++seen[id]; n > 1) suffix = QStringLiteral("#%1").arg(n);
    out.rows.push_back({QString::number(id) + suffix, Row::order(shown, i, places[i], drawing)});
    out.rows.push_back({QString::number(id) + suffix + QLatin1String("/line"), Row::line()});
  }
  return out;
}

}  // namespace packagelist
