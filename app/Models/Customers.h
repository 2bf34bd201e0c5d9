// Customers of package and take-away orders, their delivery addresses and the
// small records that travel with them.
//
// `Customers` is what the back office sends and receives for a customer; it is
// also the body of an incoming-call hub message (the caller's number in `gsm`,
// shown with `tableName`). Five fields are page state only and never touch
// JSON: `selectedAddressText`, `arrivedAt`, `vendorType`, `openAddresses`,
// `customerMode`.
//
// Reading: every key is optional unless said otherwise (missing or null keeps
// the default); a present value of the wrong JSON type fails the whole record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Enums/VendorType.h"
#include "platform/json/Record.h"

// How a customer page was opened: to pick a customer or to edit one.
enum class CustomerMode { Select, Edit };

// A short summary of the customer's last order, for the caller list.
// Read only; there is no writer.
struct LastOrder {
  LocalDateTime orderDate = localNow();  // "orderDate"; the moment the record is made
  std::string orderDeliveryStatus;       // "orderDeliveryStatus"
  std::string orderCarrierUser;          // "orderCarrierUser": the courier

  // "orderAddress" and "orderPaymentType" must be texts when present and are
  // not kept. A date that cannot be read keeps the moment of making.
  static LastOrder fromJson(rec::Element e);
};

// One delivery address of a customer.
struct CustomerAddress {
  std::int64_t id = 0;                           // "id" (required)
  bool isSelected = false;                       // "isSelected"
  std::int64_t companyID = 0;                    // "companyID" (required)
  std::string name;                              // "name": the address's name
  std::string address;                           // "address"
  std::string addressDescription;                // "addressDescription"
  std::optional<std::string> vendorAddressID;    // "vendorAddressID"
  std::int64_t customerID = 0;                   // "customerID" (required)
  std::optional<std::string> guid;               // "guid"
  std::optional<std::string> navigationAddress;  // "navigationAddress"

  static CustomerAddress fromJson(rec::Element e);
  rec::Json toJson() const;
};

struct Customers {
  std::int64_t id = 0;
  std::string name;
  std::string companyName;
  std::string surname;
  std::string email;
  std::string invoiceCity;
  std::string invoiceAddress;
  std::string phone;
  std::string phoneExtension;
  std::string gsm;                              // mobile number; in a call message the caller's number
  std::string tableName;                        // read only; in a call message shown after the number
  std::string selectedAddressText;              // page state: the address chosen for a package order
  std::optional<std::string> vendorCustomerID;  // the customer's id at an ordering platform
  std::int64_t vendorID = 0;                    // the ordering platform
  std::int64_t status = 0;
  std::int64_t companyID = 0;
  std::string title;  // invoice title
  std::int64_t isCooperate = 0;
  std::string taxOffice;
  std::string taxNumber;
  LocalDateTime arrivedAt = localNow();  // page state: when the call came in
  std::optional<std::string> mersis;     // MERSIS registry number
  std::int64_t branchID = 0;
  std::int64_t customerTypeID = 0;
  VendorType vendorType = VendorType::Undefined;     // page state
  bool openAddresses = false;                        // page state
  std::int64_t addressID = 0;                        // the chosen address
  CustomerMode customerMode = CustomerMode::Select;  // page state
  std::vector<CustomerAddress> customerAddress;
  std::int64_t productPriceTagID = 0;  // read only: the customer's price list
  LastOrder lastOrder;                 // read only
  std::int64_t orderQuantity = 0;      // read only: number of orders
  double totalTurnover = 0;            // read only
  double averageOrderAmount = 0;       // read only

  static Customers fromJson(rec::Element e);
  // Leaves out "tableName", "productPriceTagID", "lastOrder", "orderQuantity",
  // "totalTurnover", "averageOrderAmount" and the page state.
  rec::Json toJson() const;
};

// Body of "/api/Customer/getcustomer": {"id": id}.
struct GetCustomerParameter {
  std::int64_t id = 0;
  rec::Json toJson() const;
};

// One caller-ID device of the company, as the back office lists it and as the
// caller-ID configuration files hold it.
struct CallerIdGroup {
  std::int64_t typeId = 0;     // "type_id": device kind (1 and 2 choose the side program)
  std::string ncid;            // "ncid": the device's caller-ID identity
  std::int64_t companyId = 0;  // "company_id"
  bool isUseSsl = false;       // "is_use_ssl"
  std::string apiUrl;          // "api_url"
  std::string name;            // "name"
  std::string typeName;        // "type_name"

  static CallerIdGroup fromJson(rec::Element e);
  rec::Json toJson() const;
};

// Body of "/api/users/update_location": a device location report.
struct LocationParameter {
  double latitude = 0;
  double longitude = 0;
  double speed = 0;
  double accuracy = 0;
  rec::Json toJson() const;
};
