#include "Models/EDocument/invoice_line.h"

invoice_line invoice_line::fromJson(rec::Element e) {
  rec::Reader r(e, "invoice_line");
  invoice_line l;
  r.opt("name", l.name);
  r.opt("description", l.description);
  r.opt("cashregister_dept_id", l.cashregister_dept_id);
  r.opt("taxRate", l.taxRate);
  r.opt("stockCode", l.stockCode);
  r.opt("quantity", l.quantity);
  r.opt("stockType", l.stockType);
  r.opt("amount", l.amount);
  r.opt("taxAmount", l.taxAmount);
  return l;
}

rec::Json invoice_line::toJson() const {
  rec::Json j;
  j["name"] = name;
  j["description"] = description;
  j["cashregister_dept_id"] = cashregister_dept_id;
  j["taxRate"] = taxRate;
  j["stockCode"] = stockCode;
  j["quantity"] = quantity;
  j["stockType"] = stockType;
  j["amount"] = amount;
  j["taxAmount"] = taxAmount;
  return j;
}
