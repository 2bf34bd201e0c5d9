// The package list's rows as data, without widgets: the orders the search
// finds and the filter shows, in answer order, each keyed by its id and
// followed by the line under it. What a row shows of its order (its look
// and the texts that move on with the clock) is worked out the first time it
// is asked for, so that the rows of a long list not drawn yet cost nothing.
//
//   auto drawing = std::make_shared<packagelist::Drawing>(...);
//   packagelist::Rows r = packagelist::rows(orders, search, filter, drawing);
//   list.setRows(...r.rows...);   // r.shown: the orders shown, in order
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/PackageList.h"
#include "Models/Checks.h"
#include "Models/PackageFilter.h"
#include "Utulity/CustomDateTimeConvert.h"

namespace packagelist {

// The language's words of the clock texts, looked up once a drawing.
struct Words {
  std::string unit;   // "dk"
  QString prepared;   // "siparis_hazirlandi"
  QString preparing;  // "sipairs_hazirlaniyor"
  QString dontCall;   // "kurye_firmasini_cagirma"
};

// What every row of one drawing of the list is drawn under.
struct Drawing {
  int deliveryStatus = 1;            // the status of the answer shown
  bool courierCompany = false;       // the user has a courier company
  bool mayAssignToBranch = false;    // permission 74
  std::int64_t areaAutoMinutes = 0;  // the area's courrierProviderAutoAssignmentDuration
  LocalDateTime now = localNow();
  Words words;
};

// The texts of a row that move on with the clock: line 2's step duration,
// the ready and courier-call buttons and the minutes figure.
struct MinuteTexts {
  QString step, ready, courierCall, minutes;
  bool operator==(const MinuteTexts&) const = default;
};
MinuteTexts minuteTexts(const ChecksVendor& o, const Drawing& d);

// Everything a row shows of its order but its minute texts (texts, marks,
// buttons, swipe actions and its colour): two rows with the same look and
// the same minute texts look and act the same (their buttons read the order
// by its id when tapped). The marks come and go with the clock too (a
// countdown that ends), so they are part of it.
struct Look {
  std::int64_t id = 0;
  bool light = true;  // light blue (every other row from the first), else white
  std::string platform;
  std::int64_t orderCount = 0;
  std::string eInvoiceNo;
  std::int64_t checkNo = 0;
  std::string vendorCheckNo, customerName, vendorShortName;
  std::vector<PackageRules::Mark> marks;
  std::int64_t vendorDeliveryStatusID = 0;
  std::string scheduled, arrival;  // the hours of the two times
  std::string customerAddress, vendorName, vendorNotes, closedUser, paymentNote, cancelReason;
  double amount = 0;
  double netAmount = 0;
  std::string paymentRequestTypeName;
  std::int64_t vendorDeliveryTypeID = 0;
  std::string courierName;
  std::int64_t courierId = 0;
  bool courierButton = false;
  int deliveryStatus = 0;
  std::vector<std::string> startSwipes, endSwipes;
  bool operator==(const Look&) const = default;
};
// `place`: the order's place among the orders the search finds.
Look look(const ChecksVendor& o, int place, const Drawing& d);

// One row of the list: an order's, or the line under it.
class Row {
 public:
  static Row order(std::shared_ptr<const std::vector<ChecksVendor>> orders, std::size_t at, int place,
                   std::shared_ptr<const Drawing> drawing);
  static Row line() { return Row(); }

  bool isLine() const { return !orders_; }
  // Of an order's row only.
  const ChecksVendor& order() const { return (*orders_)[at_]; }
  // Its place among the orders the search finds (the filter's hidden ones
  // count too): the colour follows it.
  int place() const { return place_; }
  const Drawing& drawing() const { return *drawing_; }
  // Worked out once, when first asked for.
  const Look& look() const;
  const MinuteTexts& minutes() const;

  // Two rows are equal when they show the same: two lines; two orders of the
  // same look and minute texts.
  bool operator==(const Row& o) const;

 private:
  Row() = default;
  std::shared_ptr<const std::vector<ChecksVendor>> orders_;
  std::size_t at_ = 0;
  int place_ = 0;
  std::shared_ptr<const Drawing> drawing_;
  mutable std::optional<Look> look_;
  mutable std::optional<MinuteTexts> minutes_;
};

struct KeyedRow {
  QString key;  // "<id>" and "<id>/line" ("#2" and on after the id for a repeated one)
  Row row;
};

struct Rows {
  std::shared_ptr<const std::vector<ChecksVendor>> shown;  // the orders shown, in order
  std::vector<KeyedRow> rows;                              // each shown order's row and its line
};
// The rows of `all` that `search` finds and `filter` shows.
Rows rows(const std::vector<ChecksVendor>& all, const std::string& search,
          const FilterPosPackageParameter& filter, const std::shared_ptr<const Drawing>& drawing);

}  // namespace packagelist
