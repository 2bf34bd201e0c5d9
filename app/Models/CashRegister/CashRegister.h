// The fiscal cash register of a user and the product lines of a fiscal
// receipt as the local register bridge takes them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/json/Record.h"

// A fiscal cash register. A default-constructed one is the empty register:
// its id 0 means the user has none.
struct CashRegister {
  std::int64_t id = 0;  // above 0: the user has a fiscal register
  std::string name;
  std::int64_t modelID = 0;
  std::int64_t brandID = 0;
  std::string brandName;
  std::string modelName;
  std::string ipAddress;
  std::int64_t port = 0;
  std::int64_t companyID = 0;
  std::int64_t branchID = 0;
  bool isConnected = false;
  std::string terminalID;
  // Handed only to the bridge's configuration file; never written to JSON.
  std::string password;
  // "p2p": a payment terminal driven through app-to-app intents by the
  // holder's station; anything else: reached through the local bridge.
  std::string connectionType;
  bool isCordless = false;      // a wireless register: no bridge program is started
  std::int64_t providerID = 0;  // bridge family: 1 Hugin, 2 Ingenico, 3 InPos
  std::string userGuid;         // GUID of the user who holds the register

  // Every key is optional; only a value of the wrong type fails.
  static CashRegister fromJson(rec::Element e);
  rec::Json toJson() const;

  bool operator==(const CashRegister&) const = default;
};

// One product line of a fiscal receipt.
struct cash_register_Items {
  std::string name;
  std::int64_t quantity = 0;
  double price = 0.0;        // the unit price
  std::int64_t dept_id = 0;  // the register department
  std::int64_t product_id = 0;
  double vat_rate = 0.0;
  std::string order_id;  // the check id as text

  rec::Json toJson() const;
};
