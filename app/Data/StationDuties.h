// What reaches a station by itself, decided by the signed-in user: incoming
// calls pop up only for a user with caller-ID lines, new platform orders only
// for a user whose role takes package orders. The kitchen display, the
// order-ready board and a waiter's station are never covered by a caller's
// card or an order they cannot take.
//
//   if (!duties::takesCalls(session().user().user)) return;   // the call is not for this station
#pragma once

#include <vector>

#include "Models/AuthenticatedUser.h"
#include "Models/Users.h"

namespace duties {

// The user has a caller-ID line: one entry of its `callerID` list ("1," or
// "11,1,") that is not blank.
bool takesCalls(const Users& user);
// The user's role grants the package service, where platform orders are
// confirmed, prepared and sent.
bool takesPlatformOrders(const std::vector<MenuModel>& role);

}  // namespace duties
