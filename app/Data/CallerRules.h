// The rules of the incoming-call pages that need no screen: the caller list's
// row texts and chips, the call a row stands for, the records and order
// contexts its buttons and the call history hand to order entry, and the
// back-office paths of the call history and the caller-ID devices.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Models/Branch.h"
#include "Models/CallerLogs.h"
#include "Models/Customers.h"
#include "Models/TableInfo.h"
#include "Models/Tables.h"

namespace callers {

inline constexpr const char* kHistoryPath = "/api/callerid/callhistory";
inline constexpr const char* kDevicesPath = "/api/callerid/gets";
inline constexpr const char* kTestCallPath = "/api/callerid/callrequest";
// The fixed calling number and line of a test call.
inline constexpr const char* kTestNumber = "5555555555";
inline constexpr int kTestLine = 1;
// The sound of an incoming call.
inline constexpr int kCallSound = 3;
inline constexpr const char* kFirstOrder = "İlk Siparişi";
inline constexpr const char* kTestSent = "Test Gönderildi";
inline constexpr const char* kTestFailed = "Test Gönderilemedi:";

// One chip under a call: a red label in front ("" for none) and the text.
// A Number chip is the caller's number (white on dark green), every other
// chip is grey.
struct Chip {
  enum class Kind { Number, Plain };
  Kind kind = Kind::Plain;
  std::string label;
  std::string text;
  bool operator==(const Chip&) const = default;
};

// The chips of a call: the number and "İlk Siparişi" for a caller without
// orders; otherwise the number and the last order's date, status and courier,
// the order count, the turnover and the average order (two decimals).
std::vector<Chip> lastOrderChips(const Customers& call);
// "name surname" for a known caller (id above 0), the number otherwise;
// then " / " and the line's name when the call carries one.
std::string callerLine(const Customers& call);
// The address of the caller's first address flagged as selected ("" when
// none is).
std::string selectedAddress(const Customers& call);

// The record a known caller's order button starts the order with: the
// caller's id, name (also as the order's name) and chosen address id, and one
// address taken from the first selected address, else the first address,
// else empty.
Customers orderRecordFor(const Customers& call);
// The record the customer editor gets for an unknown caller: a new customer
// (id -1) in Select mode with the caller's number.
Customers newCallerRecord(const Customers& call);
// The call of an unknown caller once the caller was saved as `saved`: it
// takes the customer's id, name and surname (the call's number, line and
// time stay), so its row reads as a known caller's.
void becomeKnown(Customers& call, const Customers& saved);
// The order context of a package order started from the call list: the
// branch's package-service table, the price tag handed in (the table's when
// it is 0) and the customer's first address.
TableInfo callListOrderInfo(const Branch& branch, std::int64_t priceTag, const Customers& customer);

// The order context of a package order started from the call history: the
// first area of the floor that takes package orders, the call's customer and
// name and the picked address. None when the floor has no such area.
std::optional<TableInfo> historyOrderInfo(const std::vector<Tables>& areas, const CallerLogs& call,
                                          const CustomerAddress& address);
// The second line of a history row: the date, " - ", name and surname
// written together.
std::string historySubtitle(const CallerLogs& call);

// "/api/callerid/gets?company_id=<id>&name=" (values percent-encoded).
std::string devicesPath(std::int64_t companyId);
// "/api/callerid/callrequest?CompanyID=..&NCID=..&CD=5555555555&LINENUMBER=1"
// (values percent-encoded).
std::string testCallPath(std::int64_t companyId, std::string_view ncid);

// Which call of the shared list a row stands for: the moment it arrived and
// the calling number. Rows act on their own call also after newer calls were
// sorted in ahead of it.
struct CallKey {
  LocalDateTime arrivedAt;
  std::string gsm;
  bool operator==(const CallKey&) const = default;
};
CallKey keyOf(const Customers& call);
// The call of `key` in `list`; null when it is no longer there.
Customers* findCall(std::vector<Customers>& list, const CallKey& key);
const Customers* findCall(const std::vector<Customers>& list, const CallKey& key);
// Removes the call of `key`; false when it was not there.
bool removeCall(std::vector<Customers>& list, const CallKey& key);
// Sorts the calls newest first (calls of the same moment keep their order).
void sortNewestFirst(std::vector<Customers>& list);

}  // namespace callers
