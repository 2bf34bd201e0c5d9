// Rules of the floor page's take-away and package list: reading the answer,
// the search, the courier-company flag, the row's badges and links, the
// elapsed-time texts and the order contexts a row opens. No widgets here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Models/ApiResult.h"
#include "Models/Checks.h"
#include "Models/PackageFilter.h"
#include "Models/TableInfo.h"
#include "Models/Tables.h"
#include "Models/Users.h"
#include "Utulity/CustomDateTimeConvert.h"

namespace PackageRules {

// Delivery states of a vendor order.
inline constexpr int kNew = 1;
inline constexpr int kOnTheWay = 2;
inline constexpr int kDelivered = 3;
inline constexpr int kPrepared = 9;
inline bool isCancelled(const ChecksVendor& o) {
  return o.vendorDeliveryStatusID == 6 || o.vendorDeliveryStatusID == 7;
}

// The orders of an answer: none for a failure, a missing result or "[]";
// an answer that is not a list of orders reads as none (and a debug line).
std::vector<ChecksVendor> rows(const ApiResult& answer);

// The search of the list: the text upper-cased, found in the order's check
// number, customer, platform or courier as they are (not upper-cased).
bool matchesSearch(const ChecksVendor& order, const std::string& search);
std::vector<ChecksVendor> searched(const std::vector<ChecksVendor>& orders, const std::string& search);

// The user has a courier company among the couriers (providerCourrierID >= 3).
bool hasCourierCompany(const Users& user);

// What line 3 of a row shows, in order.
enum class Mark {
  Cancelled,        // red badge "iptal"
  Ready,            // button: prepared (9) green, new (1) deep orange
  TakeAway,         // purple badge "gelal"
  CourierCallStop,  // button: stop the automatic courier-company call
  CourierCalled,    // button: cancel the courier company
  Scheduled,        // red badge with the scheduled time
  CourierArrival,   // green badge "Kry.Varış: " and the time
  RedirectHistory,  // link to the order history
  Address,          // link showing the address
  PlatformCourier,  // red link "<platform> kuryesi"
  Maps,             // link "harita"
  VendorNotes,      // link
  WebSale,          // link "Web Satış"
  ClosedUser,       // link "Hesabı Kapatan: ..."
  PaymentNote,      // link
  CancelReason,     // link
};
// `areaAutoMinutes` is the selected area's courierProviderAutoAssignmentDuration.
std::vector<Mark> marks(const ChecksVendor& o, bool courierCompany, std::int64_t areaAutoMinutes,
                        LocalDateTime now);
// Minutes left before the automatic courier-company call.
std::int64_t autoCallMinutesLeft(const ChecksVendor& o, std::int64_t areaAutoMinutes, LocalDateTime now);

// A row offers the courier button: a package order the restaurant delivers
// (not the platform's courier), neither delivered nor cancelled, in the list
// of new or of on-the-way orders.
bool courierButtonOffered(const ChecksVendor& o, int deliveryStatus);

// The ready button's text after its key's text: " " and, when prepared, the
// time with " (<minutes>dk)".
std::string readySuffix(const ChecksVendor& o, LocalDateTime now);

// Line 2's elapsed text by the selected delivery status; `unit` is the text of "dk".
std::string stepDuration(ChecksVendor o, int deliveryStatus, const std::string& unit, LocalDateTime now);
// The right column's minutes figure by the selected delivery status.
std::int64_t columnMinutes(ChecksVendor o, int deliveryStatus, LocalDateTime now);
// The text of the minutes figure's dialog.
std::string timeDialogText(const ChecksVendor& o, LocalDateTime now);
// "12.50", the amounts' form.
std::string money2(double v);

// The Order page's context for a row of the list.
TableInfo orderPageInfo(const ChecksVendor& o, const Tables& area);
// The cashier's context of an order: `takeAway` for the swipe action (sale
// kind GelAL), else the order's own kind.
TableInfo cashierInfo(const ChecksVendor& o, const Tables& area, bool takeAway);

// The maps link: "https://www.google.com/maps/search/?api=1&query=<lat>,<lng>"
// or with the encoded address; empty when there is nothing to show.
std::string mapsUrl(const ChecksVendor& o);

// The platform's name for its logo place (no logo images are shipped): the
// known platforms by vendorID, else the order's vendorName.
std::string platformName(const ChecksVendor& o);

}  // namespace PackageRules
