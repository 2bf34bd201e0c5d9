#include "Models/EDocument/invoice_line.h"

#include "platform/json/Fields.h"

namespace {
constexpr auto kinvoice_lineFields = rec::fields<invoice_line>(
    rec::opt("name", &invoice_line::name), rec::opt("description", &invoice_line::description),
    rec::opt("cashregister_dept_id", &invoice_line::cashregister_dept_id),
    rec::opt("taxRate", &invoice_line::taxRate), rec::opt("stockCode", &invoice_line::stockCode),
    rec::opt("quantity", &invoice_line::quantity), rec::opt("stockType", &invoice_line::stockType),
    rec::opt("amount", &invoice_line::amount), rec::opt("taxAmount", &invoice_line::taxAmount));
}  // namespace

invoice_line invoice_line::fromJson(rec::Element e) {
  return rec::readFields(e, "invoice_line", kinvoice_lineFields);
}

rec::Json invoice_line::toJson() const {
  return rec::writeFields(*this, kinvoice_lineFields);
}
