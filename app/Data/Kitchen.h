// The rules of the kitchen screens, apart from their widgets:
//  - the kitchen display's summary (pending lines, box keys, product totals),
//    its card columns, the "new order" test that drives the pulse and the
//    20 s re-sort, the texts of cards and lines and the paths of its calls;
//  - the order-ready call board's queue (which text is on show, when a sound
//    plays, when the board goes idle);
//  - the fire-up bodies of one item and of a whole category (one per order).
//
//   kitchen::Summary s = kitchen::summarize(display);    // after each load
//   int columns = kitchen::cardColumns(width());           // 1280 → 4
//   if (kitchen::settled(display.checks, now)) kitchen::sortOldestFirst(display.checks);
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Models/FireUp.h"
#include "Models/KitchenDisplay.h"

namespace kitchen {

// ---- summary ----------------------------------------------------------------

// The cancel sections of the summary, in display order, with their vendor type.
inline constexpr const char* kCancelTable = "CANCEL_TABLE";            // 1
inline constexpr const char* kCancelComeAndGet = "CANCEL_COMEANDGET";  // 2
inline constexpr const char* kCancelFastSale = "CANCEL_FASTSALE";      // 3
inline constexpr const char* kCancelPackage = "CANCEL_PACKAGE";        // 4

// A separator line of an order (order entry's dividing line): no product
// (id 0) and a name of nothing but dashes, "=", "_", "*", dots and blanks,
// or none at all. The order cards show it; the summary does not count it.
bool isSeparator(const OrderItem& line);

struct Summary {
  // The pending lines, one per product id and service type name (the first
  // met in check and line order); a line without a product id (0) is an
  // entry of its own; separators are no entry.
  std::vector<OrderItem> items;
  // The summary boxes: the cancel tags present, then the categories of
  // `items` in the order they first occur.
  std::vector<std::string> keys;
};
Summary summarize(const KitchenDisplay& display);

// The vendor type of a cancel tag; 0 for a category key.
int cancelVendorType(const std::string& key);
// The title of a summary box: the section name of a cancel tag, else the key.
std::string summaryTitle(const std::string& key);
// The cancelled checks of a cancel tag's vendor type, in list order.
std::vector<Checks> cancelledOf(const KitchenDisplay& display, const std::string& key);
// The summary entries of one category, in list order.
std::vector<OrderItem> itemsOf(const Summary& summary, const std::string& category);
// The quantity still to prepare of one summary row: the pending lines (not
// ready, ordinary or treat) of the product in the category with that service
// type, over every open check. Cancelled checks do not count.
double productCount(const KitchenDisplay& display, const std::string& category, std::int64_t productId,
                    const std::string& serviceTypeName);

// The quantity shown on a summary row: the product's count, or for a line
// without a product id the line's own quantity.
double rowCount(const KitchenDisplay& display, const OrderItem& row);

// ---- cards -------------------------------------------------------------------

// Card columns for a width: width / 320 rounded half away from zero, at least 1.
int cardColumns(int width);
// A check whose last order lies less than 5 whole minutes in the past (a date
// in the future counts too).
bool isNew(LocalDateTime lastOrderDate, LocalDateTime now);
// No check is new: the re-sort may run.
bool settled(const std::vector<Checks>& checks, LocalDateTime now);
// Oldest last order first; equal dates keep their order.
void sortOldestFirst(std::vector<Checks>& checks);
// The time since the last order as "HH:mm", "99:99" from 100 hours on; a
// date in the future shows "00:00".
std::string elapsedText(LocalDateTime lastOrderDate, LocalDateTime now);
// The language key of a line's status word ("iptal", "ikram", "zai"), empty
// for any other status.
std::string statusKey(int orderItemStatusID);
// Cancelled or waste: drawn red, no button.
bool isVoid(int orderItemStatusID);
// A line's text after its status prefix: "1.00 x Porsiyon Köfte".
std::string lineText(const OrderItem& item);
// The user to call for a check: the one who entered its last line; none for
// a check without lines.
std::optional<std::int64_t> waiterOf(const Checks& check);

// Paths of the calls (all PUT, no body).
std::string lineStatusPath(std::int64_t checkId, std::int64_t lineId, bool ready);
std::string checkReadyPath(std::int64_t checkId);
std::string callWaiterPath(std::int64_t userId);

// ---- order-ready call board ---------------------------------------------------

// The queue of the call board. Texts arrive newest first into `calledNumbers`;
// a tick every 30 s steps the text on show one place towards the newest. The
// newest text stays on show until the tick that counts its time above 240 s;
// the board is then idle (an empty `shownNumber`).
struct CallBoard {
  std::vector<std::string> calledNumbers;  // newest first, never trimmed
  int currentIndex = -1;                   // the text on show in calledNumbers
  int elapsedSeconds = 0;                  // time the newest text has been on show
  std::string shownNumber;                 // empty: idle

  static constexpr int kTickSeconds = 30;
  static constexpr int kShowSeconds = 240;

  bool idle() const { return shownNumber.empty(); }
  // A text arrives; a sound always plays.
  void arrive(const std::string& text);
  // The periodic step; true when the text on show changed and a sound plays.
  bool tick();
};

}  // namespace kitchen

namespace fireup {

// Fires up one item.
FireUpSetParameter itemBody(const FireUp& item);
// Fires up a whole category of a table: one body per order and check, in the
// order they first occur, each with the ids of its own items in category
// order and the table's id. None for a category without items.
std::vector<FireUpSetParameter> categoryBodies(const FireUpCategory& category, std::int64_t tableId);

}  // namespace fireup
