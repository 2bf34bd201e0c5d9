// Request bodies of the Order page's action menu and its customer and invoice
// entries. Keys are written in the order the back office documents.
#pragma once

#include <cstdint>
#include <string>

#include "platform/json/Record.h"

// "/api/table/UnlockReceipt": {"langID", "tableID"}.
struct UnlockReceiptParameter {
  std::int64_t langID = 0;
  std::int64_t tableID = 0;
  rec::Json toJson() const;
};

// "/api/table/updateservicefee_cancel": {"checksID", "tableID"}.
struct UpdateServiceFeeParameter {
  std::int64_t checksID = 0;
  std::int64_t tableID = 0;
  rec::Json toJson() const;
};

// "/api/order/GetVendorOrderDetail": {"checksID"}.
struct VendorOrderDetailParameter {
  std::int64_t checksID = 0;
  rec::Json toJson() const;
};

// "/api/Customer/changecustomer", "/api/Customer/changeinvoicecustomer":
// {"checksID", "tableID", "customerID", "customerAddressID"}.
struct ChangeCustomerParameter {
  std::int64_t checksID = 0;
  std::int64_t tableID = 0;
  std::int64_t customerID = 0;
  std::int64_t customerAddressID = 0;
  rec::Json toJson() const;
};

// "/api/invoice/update_invoice_note": {"checks_id", "note"}.
struct InvoiceNoteUpdate {
  std::int64_t checks_id = 0;
  std::string note;
  rec::Json toJson() const;
};
