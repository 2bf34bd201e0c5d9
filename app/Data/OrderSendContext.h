// The seam between the order send (Data/NewOrder) and the session above it:
// who is signed in, the incoming call the order ends, and the customer
// display. The session installs its source when its file is loaded
// (Session/Session.cpp); without one (a tool that links no session) the user
// is empty and the call and the display are left alone.
#pragma once

#include "Models/DualScreenTemplate.h"
#include "Models/Users.h"

class OrderSendContext {
 public:
  virtual ~OrderSendContext() = default;
  // The signed-in user (language, company, print modes).
  virtual Users signedInUser() const = 0;
  // A new order was taken: the caller picked from the incoming-call list is
  // put back.
  virtual void endIncomingCall() = 0;
  // Shows the order on the customer display when the station runs one.
  virtual void showOnDualScreen(const DualScreenTemplate& order) = 0;
  // Whether the station runs one (no order is made up for it otherwise).
  virtual bool runsDualScreen() const { return true; }

  // Installs the process's source (nullptr removes it). Not owned.
  static void install(OrderSendContext* source);
  // The installed source, or one with an empty user that changes nothing.
  static OrderSendContext& current();
};
