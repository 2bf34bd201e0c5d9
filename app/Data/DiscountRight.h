// The signed-in user's discount right, one rule wherever a discount is typed
// (the cashier's discount, the discount of a package or take-away order): a
// user whose right is 0 gives none; any other right is a share of what the
// order still owes (Cashier::discountAllowed).
//
//   if (auto why = discountright::refusal(amount, owed, user.discountRate)) show(*why);
#pragma once

#include <optional>
#include <string>

namespace discountright {

inline constexpr const char* kNoDiscountRight = "İndirim girme yetkiniz yok";

// Why a discount of `amount` on `owed` is refused for a user of `rate`
// percent; nothing when it is allowed (or `amount` is 0: no discount).
std::optional<std::string> refusal(double amount, double owed, double rate);

}  // namespace discountright
