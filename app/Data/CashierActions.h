// The cashier page's actions without widgets: the kind of the session's
// register, the entries of the action menu and their widths, the bodies of
// the service-fee and divide-and-print requests, and the amounts of the
// discounts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Models/CashRegister/CashRegister.h"
#include "Models/Checks.h"
#include "Models/Payment/Payment.h"
#include "Models/Payment/PaymentTypes.h"
#include "platform/json/Record.h"

namespace CashierActions {

// The session's register, as the actions see it.
enum class RegisterKind {
  None,      // no register
  Terminal,  // the payment terminal ("p2p")
  Wired,     // a register behind the fiscal-register bridge
  Cordless,  // a cordless register: no bridge, no recall
};
RegisterKind registerKind(const CashRegister& reg);
// The session user holds the payment terminal (its `userGuid` is the user's).
bool holdsTerminal(const CashRegister& reg, const std::string& userGuid);

// One entry of the action menu: its text key and the columns it spans of 12.
struct MenuEntry {
  std::string key;  // "fis_cagir", "fis_iptal", "fiyat_degistir", "hesabi_kapat", "parcali"
  int span = 0;
};
// The entries shown, left to right. Each spans floor(12 / n) columns and
// "fiyat_degistir" takes the rest as well, so the row is always full.
std::vector<MenuEntry> actionMenu(RegisterKind kind, double remainingAmount);

// The columns of each bottom-group button: 6 below the medium screen class
// (768 px), 3 from it up.
int openDrawSpan(int width);

// The body of "/api/table/updateservicefee" and "/api/table/updateservicefee_cancel".
struct UpdateServiceFeeParameter {
  std::int64_t checksID = 0;
  std::int64_t tableID = 0;
  rec::Json toJson() const;
};

// One selected order line moved away by divide and print.
struct divide_and_print_bill_order {
  std::int64_t product_id = 0;
  std::int64_t order_item_id = 0;
  double quantity = 0;  // the selected quantity
  double amount = 0;    // the unit price
  rec::Json toJson() const;
};

// The body of "/api/table/divide_and_print_bill".
struct divide_and_print_bill {
  std::int64_t checks_id = 0;
  std::int64_t table_id = 0;  // always 0
  std::vector<divide_and_print_bill_order> orders;
  rec::Json toJson() const;
};

// The body for the lines with a selection, in list order (a line of quantity
// 0 has no unit price and is sent with amount 0).
divide_and_print_bill divideBody(std::int64_t checksId, const std::vector<OrdersItem>& ordersItem);
// Whether any line has a selection.
bool hasSelection(const std::vector<OrdersItem>& ordersItem);

// The percent discount: `percent` of the remaining amount, rounded to the
// cent (2 decimals, half away from zero). nullopt when the percent text is no
// number above 0 and at most 100, or the discount is not above 0.
std::optional<double> percentDiscount(std::string_view percentText, double remainingAmount);

// The discount payment type the cashier builds on the spot (type 9).
PaymentTypes discountType(std::string name, bool isShowDiscountsInCheck);

// The payments of a receipt cancel that are still to be deleted on the back
// office after the void: those of `listed` whose id is in `remaining` (what
// the back office holds after the first pass). Each payment once.
std::vector<std::int64_t> paymentsLeftToDelete(const std::vector<Payment>& listed,
                                               const std::vector<Payment>& remaining);

// The amount of a transaction the register reloaded ("Fiş Çağır", the card
// payment that took too long) is a payment only when it is a finite number
// above 0; a reload of 0 or less records nothing.
bool reloadIsPayment(double amount);

}  // namespace CashierActions
