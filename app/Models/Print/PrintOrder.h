// The payload of "Order", "Bill" and "ReturnOrder" print jobs: a JSON array
// of print orders, each everything one slip needs (where to print it, how,
// the header texts, the items, the payments and the VAT summary). The back
// office decides all of it; the client only reads it.
//
//   std::vector<PrintOrder> orders = rec::readList<PrintOrder>(*job.jobs);
//
// Readers throw rec::ReadError on a required key that is missing or null and
// on any value of the wrong type; a date that is not a text only leaves its
// field empty.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Models/Checks.h"
#include "platform/json/Record.h"

// One payment line of a check.
struct PaymentItem {
  int paymentTypeID = 0;
  std::optional<std::string> customerName;
  std::optional<std::string> customerPhone;
  std::optional<std::string> name;
  std::optional<std::string> paymentTypeName;
  std::optional<std::string> currencyTypeSymbol;
  std::optional<std::string> currencyTypeCode;
  std::optional<std::string> payNote;
  double amount = 0;
  bool isShowDiscountsInCheck = false;

  static PaymentItem fromJson(rec::Element e);
  rec::Json toJson() const;
};

// The payments of a check: what is left, the total and the lines paid.
struct Payments {
  double remainingAmount = 0;
  double totalAmount = 0;
  std::vector<PaymentItem> paymentItem;

  static Payments fromJson(rec::Element e);
  rec::Json toJson() const;
};

// One VAT summary line of a bill.
struct CheckSummaryProductGroup {
  std::optional<std::string> productGroupName;
  double amount = 0;
  double kdvRate = 0;  // percent
  double kdvSubjectVat = 0;
  double totalAmount = 0;

  static CheckSummaryProductGroup fromJson(rec::Element e);
  rec::Json toJson() const;
};

// A total in a foreign currency. Read only.
struct Exchange {
  std::string name;
  double amount = 0;

  static Exchange fromJson(rec::Element e);
};

struct PrintOrder {
  std::int64_t checksID = 0;
  std::vector<Exchange> exchange;
  int orderCount = 0;
  bool isDivideBill = false;
  std::string billFooterNote;
  bool isPrintQRCodeChecksID = false;
  int printerColumnSizeID = 2;  // 1 = 58 mm, 3 = 72 mm, other = 80 mm
  std::string vendorIntegrationName;
  std::string vendorCheckNo;
  int vendorDeliveryStatusID = 0;
  std::string departmentName;
  int timeOut = 5;  // connect time-out in seconds
  std::string customerAddressDescription;
  std::string customerAddress;
  std::string customerPhone;
  int fontType = 0;        // kitchen slips: 1 small, 2 medium, 3 large
  int billTemplateID = 1;  // 1 standard, 2 mini, 3 simple
  std::optional<std::string> paymentNote;
  std::optional<std::string> footer;
  std::string branchName;
  std::string printerDeviceName;  // USB names, comma-separated
  std::string printerIPAddress;   // "host:port" entries, comma-separated
  int orderNo = 0;
  int checkNo = 0;
  std::optional<std::string> title;
  OptDateTime dateTime;
  OptDateTime scheduledDeliveryTime;
  std::string token;
  int companyID = 0;
  int vendorType = 0;
  int minSlipY = 0;  // lines fed before the cut
  std::string tableName;
  std::optional<std::string> logo;  // base64 PNG or JPEG
  std::string userName;
  int printerConnectionType = 0;  // 1 USB, 2 network (kept as read)
  std::optional<std::string> printerName;
  std::string vendorName;
  std::string customerName;
  std::string orderNote;
  Payments payment;
  std::string paymentRequestTypeName;
  std::vector<OrdersItem> orderItems;
  std::vector<CheckSummaryProductGroup> checkSummaryProductGroup;

  static PrintOrder fromJson(rec::Element e);
  // Leaves out departmentName, exchange, qrCode, orderCount, isDivideBill,
  // billFooterNote, isPrintQRCodeChecksID, vendorIntegrationName and
  // vendorCheckNo.
  rec::Json toJson() const;
};
