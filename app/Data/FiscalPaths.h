// Back-office paths of the fiscal receipt and the e-document pop-ups, with
// every query value percent-encoded: the values come from the cashier's typing,
// from the customer record or from the register bridge, and none of them may
// add or change a parameter of the request.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Models/CashRegister/CashRegisterEntities.h"

namespace fiscal_paths {

// A query value, percent-encoded (every byte but A-Z a-z 0-9 - . _ ~).
std::string queryValue(std::string_view value);

// "/api/cashregister/update_receiptno?checks_id=..&receipt_no=..&date=..&time=..&z_no=..&okc_serial_no=.."
std::string updateReceiptNo(std::int64_t checksId, const cashregister_sale_info& sale);
// "/api/edocument/search_tax?checks_id=..&tax_no=.."
std::string searchTax(std::int64_t checksId, std::string_view taxNumber);
// "/api/edocument/invoice_orderitems?checks_id=.."
std::string invoiceOrderItems(std::int64_t checksId);
// "/api/cashregister/update_checks_cash_receipt?checks_id=..&receipt_no=..&receipt_zno=..&receipt_serial_no=.."
std::string updateChecksCashReceipt(std::int64_t checksId, std::string_view receiptNo, std::string_view zNo,
                                    std::string_view serialNo);
// "/api/edocument/recent?email=..&checks_id=.." for a valid address (blanks
// around it are dropped); none for an address that is not one.
std::optional<std::string> eInvoiceRecent(std::string_view email, std::int64_t checksId);

// Whether a text is one e-mail address: a local part of letters, digits,
// dots (not first, last or doubled) and ! # $ % & ' * + / = ? ^ _ ` { | } ~ -,
// one "@", and a domain of at least two dot-separated labels of letters,
// digits and inner hyphens, the last of two or more letters; 254 characters
// at most, no blanks.
bool isValidEmail(std::string_view email);

}  // namespace fiscal_paths
