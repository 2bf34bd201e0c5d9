#include "Data/FiscalPaths.h"

#include <QByteArray>

namespace fiscal_paths {

namespace {

bool isAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool isAsciiAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool validLocalPart(std::string_view s) {
  static constexpr std::string_view kSpecials = "!#$%&'*+/=?^_`{|}~-";
  if (s.empty() || s.size() > 64 || s.front() == '.' || s.back() == '.') return false;
  char previous = 0;
  for (char c : s) {
    if (c == '.') {
      if (previous == '.') return false;
    } else if (!isAsciiAlnum(c) && kSpecials.find(c) == std::string_view::npos) {
      return false;
    }
    previous = c;
  }
  return true;
}

bool validDomain(std::string_view s) {
  if (s.empty() || s.size() > 253) return false;
  std::size_t labels = 0;
  std::string_view last;
  while (true) {
    const std::size_t dot = s.find('.');
    std::string_view label = s.substr(0, dot);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (char c : label)
      if (!isAsciiAlnum(c) && c != '-') return false;
    ++labels;
    last = label;
    if (dot == std::string_view::npos) break;
    s.remove_prefix(dot + 1);
  }
  if (labels < 2 || last.size() < 2) return false;
  for (char c : last)
    if (!isAsciiAlpha(c)) return false;
  return true;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

std::string queryValue(std::string_view value) {
  return QByteArray(value.data(), static_cast<qsizetype>(value.size())).toPercentEncoding().toStdString();
}

std::string updateReceiptNo(std::int64_t checksId, const cashregister_sale_info& sale) {
  return "/api/cashregister/update_receiptno?checks_id=" + queryValue(std::to_string(checksId)) +
         "&receipt_no=" + queryValue(sale.receipt_no) + "&date=" + queryValue(sale.date) +
         "&time=" + queryValue(sale.time) + "&z_no=" + queryValue(sale.z_no) +
         "&okc_serial_no=" + queryValue(sale.okc_serial_no);
}

std::string searchTax(std::int64_t checksId, std::string_view taxNumber) {
  return "/api/edocument/search_tax?checks_id=" + queryValue(std::to_string(checksId)) +
         "&tax_no=" + queryValue(taxNumber);
}

std::string invoiceOrderItems(std::int64_t checksId) {
  return "/api/edocument/invoice_orderitems?checks_id=" + queryValue(std::to_string(checksId));
}

std::string updateChecksCashReceipt(std::int64_t checksId, std::string_view receiptNo, std::string_view zNo,
                                    std::string_view serialNo) {
  return "/api/cashregister/update_checks_cash_receipt?checks_id=" + queryValue(std::to_string(checksId)) +
         "&receipt_no=" + queryValue(receiptNo) + "&receipt_zno=" + queryValue(zNo) +
         "&receipt_serial_no=" + queryValue(serialNo);
}

std::optional<std::string> eInvoiceRecent(std::string_view email, std::int64_t checksId) {
  email = trimmed(email);
  if (!isValidEmail(email)) return std::nullopt;
  return "/api/edocument/recent?email=" + queryValue(email) +
         "&checks_id=" + queryValue(std::to_string(checksId));
}

bool isValidEmail(std::string_view email) {
  if (email.empty() || email.size() > 254) return false;
  const std::size_t at = email.find('@');
  if (at == std::string_view::npos || email.find('@', at + 1) != std::string_view::npos) return false;
  return validLocalPart(email.substr(0, at)) && validDomain(email.substr(at + 1));
}

}  // namespace fiscal_paths
