// Routes of the payment-terminal relay: the back office hands a relayed
// request on to the register holder's terminal, and a reply to the
// requester's, as a hub "ReceiveMessage" whose Values is the TableInfo as it
// arrived; it records the payments and deletions the holder posts.
//
//   PavoRoutes& pavo = addPavoRoutes(office);
//   pavo.acceptMessagesFor("a1000000-…-000000000003");   // instant messages to a user
//
// PUT  /api/payment/<kind>/p2p_communication   kind → process type: payment_request 21,
//      payment_reload 22, payment_close 23, invoice_cancel 24,
//      payment_transaction_reload 25, z_report 26; 21, 24, 25, 26 go to the hub
//      key cashRegisterUserGuid (26: every client when it is empty), 22 and 23
//      to cashRegisterDemandingUserGuid
// PUT  /api/instantmessaging/<guid>/sent_message  the text, kept per GUID
// POST /api/Cashier/pay                       kept; answers `remainingText`
// POST /api/Cashier/deletepayment             kept; answers no validation
#pragma once

#include <map>
#include <string>
#include <vector>

#include "FakeBackOffice.h"

struct PavoRoutes {
  struct Relay {
    std::string kind;
    int processType = 0;
    rec::Json tableInfo;
    int delivered = 0;  // hub clients reached
  };

  FakeBackOffice* office = nullptr;
  std::vector<Relay> relays;
  std::map<std::string, std::vector<std::string>> messages;  // GUID → texts
  std::vector<rec::Json> payments;
  std::vector<rec::Json> deletions;
  std::string remainingText = "0.0";

  // The process type of a relay kind; 0 for an unknown kind.
  static int processType(const std::string& kind);
  // Serves the instant-message route of one user.
  void acceptMessagesFor(const std::string& guid);
};

// Adds the routes to `office`; the returned state lives as long as the office.
// `payments` false leaves "/api/Cashier/pay" and "/api/Cashier/deletepayment"
// to the cashier routes, which record them on the sale (the demo run).
PavoRoutes& addPavoRoutes(FakeBackOffice& office, bool payments = true);
