// The kitchen display's records: what "/api/kitchendisplay/gets" answers.
//
//   kitchen::KitchenDisplay d = rec::read<kitchen::KitchenDisplay>(*answer.result);
//   for (const kitchen::Checks& c : d.checks) ...   // one card per open check
//
// These are the kitchen's own `Checks` and `OrderItem`, not the order records
// of Models/Checks.h; they live in the namespace `kitchen` for that reason
// (and the page of the same name is Pages/kitchen/KitchenDisplay.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/Record.h"

namespace kitchen {

// Line states ("orderItemStatusID").
inline constexpr int kOrdinary = 0;
inline constexpr int kCancelled = 1;
inline constexpr int kTreat = 2;
inline constexpr int kWaste = 3;

// One kitchen line.
struct OrderItem {
  std::int64_t id = 0;
  int orderItemStatusID = 0;  // 0 ordinary, 1 cancelled, 2 treat, 3 waste; others have no status word
  std::int64_t user_id = 0;   // who entered the line: the waiter call goes to this user
  bool isready = false;
  std::int64_t checksID = 0;
  std::string note;
  LocalDateTime createDate = localNow();
  std::int64_t productID = 0;
  double quantity = 0;
  std::string productName;
  std::string categoryName;
  std::string serviceTypeName;

  // Still to be prepared: not ready, ordinary or treat.
  bool pending() const { return !isready && (orderItemStatusID == kOrdinary || orderItemStatusID == kTreat); }

  // "id", "orderItemStatusID", "user_id" (snake case), "checksID",
  // "productID" and "quantity" are required; texts and dates optional (a
  // missing date is the moment of reading).
  static OrderItem fromJson(rec::Element e);
  // "id", "checksID", "note", "createDate", "productID", "quantity",
  // "productName", "serviceTypeName".
  rec::Json toJson() const;
};

// One kitchen check: a card of the display.
struct Checks {
  std::int64_t id = 0;
  int vendorTypeID = 0;  // 1 table, 2 take-away, 3 quick sale, 4 package
  std::string checkNo;
  std::string customerName;
  std::string tableName;
  std::string vendorNotes;
  LocalDateTime lastOrderDate = localNow();
  LocalDateTime orderDate = localNow();
  std::vector<OrderItem> orderItems;

  // "id" and "vendorTypeID" are required.
  static Checks fromJson(rec::Element e);
};

struct KitchenDisplay {
  std::vector<Checks> checks;         // the open checks, one card each
  std::vector<Checks> cancel_checks;  // cancelled checks, listed in the summary

  static KitchenDisplay fromJson(rec::Element e);
};

}  // namespace kitchen
