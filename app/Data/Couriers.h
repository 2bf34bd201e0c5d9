// The rules of the courier pages and the online-order pop-up that need no
// screen: the countdown to a platform's automatic confirmation, the order
// number typed under a bill's barcode, the tab labels and step times of the
// courier list, the navigation address of an order and the map positions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Models/Checks.h"
#include "Models/MapMarker.h"
#include "Utulity/CustomDateTimeConvert.h"

namespace couriers {

// ---- the online-order countdown -------------------------------------------------

// Shown instead of a count for an order that the platform already confirmed.
inline constexpr std::int64_t kConfirmedSeconds = 9999999999;

// Seconds left until the platform confirms the order by itself: the time-out
// less the whole seconds (truncated toward zero) from the order's creation to
// `now`. Without a creation date the whole time-out is left.
std::int64_t remainingSeconds(int autoConfirmTimeOut, const OptDateTime& createDate, LocalDateTime now);

// ---- the order number under a bill's barcode -------------------------------------

// Whether `digits` are 13 decimal digits whose last is the EAN-13 check digit
// of the first twelve.
bool isValidEan13(const std::string& digits);

// What the order-number dialog makes of an entry. The bill's barcode encodes
// the order's id left-padded to 12 digits plus a check digit; dashes and
// blanks typed between the digits are dropped. `error` is empty when the
// entry names an order: `orderNo` holds the 12 digits and `checksId` their
// value.
struct OrderNumberEntry {
  std::string orderNo;
  std::int64_t checksId = 0;
  std::string error;  // a language key: why nothing may be sent
};
OrderNumberEntry readOrderNumber(const std::string& entry);

// ---- the courier list --------------------------------------------------------------

// The three tabs: 0 Hazır (status 9), 1 Paketlerim (2), 2 Teslim (3).
int deliveryStatusOfTab(int tabIndex);
// A tab's label: the current tab carries its count ("Hazır (4)",
// "Paketlerim(4)", "Teslim(4)"), the others only their name ("Hazır ").
std::string tabLabel(int tabIndex, bool current, int count);
// The row's step time by step (1 Hazır, 2 Paketlerim, 3 Teslim); `minutes` is
// the text of the key "dk".
std::string stepTime(int step, const ChecksVendor& order, LocalDateTime now, const std::string& minutes);
// The prepared button's time: "HH:mm (N" + minutes + ")"; "" without a date.
std::string preparedTime(const OptDateTime& preparedDate, LocalDateTime now, const std::string& minutes);

// ---- positions -----------------------------------------------------------------------

// "latitude,longitude" (a second comma ends the longitude): both must be
// finite decimal numbers, the latitude within ±90 and the longitude within
// ±180; nullopt otherwise.
std::optional<MapMarker> readNavigationAddress(const std::string& text);
// The map markers of the orders with a readable navigation address, in list
// order, titled "#" + platform order number + " / " + customer name. Orders
// without an address, or with one that does not read, are left out.
std::vector<MapMarker> mapMarkers(const std::vector<ChecksVendor>& orders);

// Latitude clamped to [-90, 90]; longitude wrapped into [-180, 180).
double clampLatitude(double latitude);
double wrapLongitude(double longitude);

// The text of a decimal number in its shortest exact form with at least one
// digit after the point (1 → "1.0", 12.5 → "12.5").
std::string decimalText(double value);

}  // namespace couriers
