// Records of printing: printers, per-user print modes, queued print jobs and
// the bodies that ask the back office to queue a bill or a kitchen order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Enums/PrintMode.h"
#include "Enums/VendorType.h"
#include "platform/json/Record.h"

// A printer of the branch. A default-constructed Printer is the empty printer
// that the session holds when no printer came with the login.
struct Printer {
  std::int64_t id = 0;
  std::string name;
  std::optional<std::string> branchName;
  std::int64_t companyID = 0;
  std::int64_t status = 0;
  std::string deviceName;           // the printer's name for a USB connection
  std::string ipAddress;            // "host:port" of a network printer
  std::int64_t itemLineHeight = 0;  // carried only
  std::int64_t branchID = 0;
  std::optional<std::string> guid;
  std::int64_t timeOut = 0;                  // connection time-out in seconds (5 when read without the key)
  std::int64_t printerConnectionTypeID = 0;  // 1 USB, 2 network
  std::int64_t printerColumnSizeID = 0;      // paper-width code 1, 2 or 3; read, never written

  // The placeholder row that ends printer pickers: id 0, name "Seçiniz".
  static Printer placeholder();

  static Printer fromJson(rec::Element e);
  rec::Json toJson() const;
};

// One row of a user's print modes, for an order channel and a table or area.
struct UserPrintMode {
  std::int64_t id = 0;
  PrintMode billPrintModeID = PrintMode::Undefined;   // the mode for bills
  PrintMode orderPrintModeID = PrintMode::Undefined;  // the mode for kitchen order slips
  std::int64_t tableID = 0;                           // the table or area the row is for
  std::optional<std::string> tableName;
  std::int64_t userID = 0;
  VendorType vendorTypeID = VendorType::Undefined;  // the order channel the row is for
  std::optional<std::string> vendorTypeName;
  std::int64_t companyID = 0;

  static UserPrintMode fromJson(rec::Element e);
  rec::Json toJson() const;

  // The print mode of a user's rows (the user's `userPrintMode`). Kind 1
  // asks for the kitchen order slip, kind 2 for the bill. For a table order
  // (Restaurant) pass the id of the table's area, otherwise the table id.
  // The answer starts as Direct; every row whose channel and table id match
  // sets it (order mode for kind 1, bill mode for kind 2), so the last
  // matching row decides.
  static PrintMode choose(const std::vector<UserPrintMode>& rows, int kind, std::int64_t tableId,
                          VendorType vendorType);
};

// A print job that the back office queued for the print-server station.
struct PrinterTask {
  std::int64_t id = 0;  // job id: key of de-duplication and of the completion call
  std::int64_t userID = 0;
  std::optional<std::string> printerGuid;   // carried only
  std::optional<std::string> processValue;  // the job kind ("Order", "Bill", "XReport", ...)
  bool isComplate = false;                  // set once printed and confirmed
  std::int64_t companyID = 0;
  std::optional<std::string> jobs;  // the payload as JSON text, decoded by kind
  double serviceFee = 0.0;          // printed as its own bill line when above 0

  void setIsComplate(bool done) { isComplate = done; }

  static PrinterTask fromJson(rec::Element e);
  rec::Json toJson() const;
};

// Body of "/api/table/PrintBillV2".
struct PrintBillParameter {
  std::int64_t langID = 0;
  std::int64_t tableID = 0;
  std::int64_t checksID = 0;
  VendorType vendorTypeID = VendorType::Undefined;

  rec::Json toJson() const;
};

// Body of "/api/order/printorder".
struct PrintOrderParameter {
  std::int64_t checksID = 0;
  std::int64_t orderID = 0;
  std::int64_t tableID = 0;

  rec::Json toJson() const;
};

// A label job for a label printer (EPL commands over TCP).
struct PrintLabel {
  std::string ip_address;
  std::string epl_command;  // sent to the printer as it stands
  std::int64_t port = 0;

  static PrintLabel fromJson(rec::Element e);
};
