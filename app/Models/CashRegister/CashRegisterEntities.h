// The bodies the local fiscal-register bridge takes and the answers it gives.
// The bridge is a side program on 127.0.0.1 that drives the wired register;
// cash_register_api (CashRegister/cash_register_api.h) sends these records.
//
// Bodies are written with their keys in the order below. Reals are written
// from a double, so a whole amount goes out as 25.0, never 25. Texts go out
// as they are (product names keep their Turkish letters). `order_id` is always
// the check id as decimal text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Models/CashRegister/CashRegister.h"  // CashRegister, cash_register_Items
#include "Models/Payment/PaymentTypes.h"
#include "Utulity/CustomDateTimeConvert.h"
#include "platform/json/Record.h"

// Opens a receipt (and travels, empty, inside the close request).
struct cash_register_Header {
  // Document types of the header.
  static constexpr int kPlainReceipt = 0;    // fiscal receipt, no document
  static constexpr int kTypedInvoice = 1;    // an invoice number the cashier typed
  static constexpr int kEDocumentType1 = 2;  // the tax-number search answered type 1
  static constexpr int kEDocumentType2 = 3;  // ... answered type 2

  std::string tckvkn;    // buyer's tax or identity number; "" when no document
  std::string table_id;  // the table's display name, not its id
  std::string name;      // always ""
  double amount = 0.0;   // the check total for a provider-1 register, else 0.0
  std::string order_id;
  LocalDateTime issueDate = localNow();  // the moment the header was made
  std::string docSerial;                 // the document number; "" when no document
  int docType = kPlainReceipt;

  rec::Json toJson() const;
};

// One payment on the open receipt.
struct cash_register_PaymentItems {
  int paymentType = 0;
  int sub_payment_type_id = 0;
  double price = 0.0;  // the amount paid
  int installment = 0;
  std::string order_id;

  // The register's sub-type of a payment type: 1 → 0, 2 and 3 → the type's
  // card id, 4 → 1, 6 → 4, 7 → 5, 9 → -1, 16 → 3, 1042 → 2, any other → 0.
  static int subPaymentTypeId(const PaymentTypes& type);
  // The line for paying `amount` with `type` on the receipt of check `orderId`.
  static cash_register_PaymentItems of(const PaymentTypes& type, double amount, std::string orderId);

  rec::Json toJson() const;
};

// Closes the receipt with footer lines.
struct cash_register_remarks {
  std::vector<std::string> remarks;  // footer lines, in print order
  std::string order_id;
  cash_register_Header header;  // left as newly made: the bridge wants the key

  rec::Json toJson() const;
};

// Pairs the bridge with a register.
struct cash_register_Connection {
  std::string terminal_id;
  int port = 0;
  std::string ip;
  int cashRegisterProvider = 0;  // the register's model id (not its provider id)

  static cash_register_Connection of(const CashRegister& reg);
  rec::Json toJson() const;
};

// The receipt the header opened. Every key is a required JSON string.
struct cashregister_sale_info {
  std::string receipt_no;
  std::string z_no;
  std::string date;
  std::string time;
  std::string okc_serial_no;  // the register's serial number

  static cashregister_sale_info fromJson(rec::Element e);
  rec::Json toJson() const;
  bool operator==(const cashregister_sale_info&) const = default;
};

// A payment the device completed after the app stopped waiting.
struct TransactionReload {
  int payment_index = 0;  // JSON integer, optional
  double amount = 0.0;    // any JSON number, optional

  static TransactionReload fromJson(rec::Element e);
  rec::Json toJson() const;
  bool operator==(const TransactionReload&) const = default;
};
