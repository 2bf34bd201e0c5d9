#include "Models/CashRegister/CashRegisterEntities.h"

#include "platform/json/Fields.h"

rec::Json cash_register_Header::toJson() const {
  rec::Json j;
  j["tckvkn"] = tckvkn;
  j["table_id"] = table_id;
  j["name"] = name;
  j["amount"] = amount;
  j["order_id"] = order_id;
  j["issueDate"] = CustomDateTimeConverter::toJson(issueDate);
  j["docSerial"] = docSerial;
  j["docType"] = docType;
  return j;
}

int cash_register_PaymentItems::subPaymentTypeId(const PaymentTypes& type) {
  switch (type.paymentTypeID) {
    case 1:
      return 0;
    case 2:
    case 3:
      return type.creditCardID;
    case 4:
      return 1;
    case 6:
      return 4;
    case 7:
      return 5;
    case 9:
      return -1;
    case 16:
      return 3;
    case 1042:
      return 2;
    default:
      return 0;
  }
}

cash_register_PaymentItems cash_register_PaymentItems::of(const PaymentTypes& type, double amount,
                                                          std::string orderId) {
  cash_register_PaymentItems p;
  p.paymentType = type.paymentTypeID;
  p.sub_payment_type_id = subPaymentTypeId(type);
  p.price = amount;
  p.installment = 0;
  p.order_id = std::move(orderId);
  return p;
}

rec::Json cash_register_PaymentItems::toJson() const {
  rec::Json j;
  j["paymentType"] = paymentType;
  j["sub_payment_type_id"] = sub_payment_type_id;
  j["price"] = price;
  j["installment"] = installment;
  j["order_id"] = order_id;
  return j;
}

rec::Json cash_register_remarks::toJson() const {
  rec::Json j;
  j["remarks"] = remarks;
  j["order_id"] = order_id;
  j["header"] = header.toJson();
  return j;
}

cash_register_Connection cash_register_Connection::of(const CashRegister& reg) {
  cash_register_Connection c;
  c.terminal_id = reg.terminalID;
  c.port = reg.port;
  c.ip = reg.ipAddress;
  c.cashRegisterProvider = reg.modelID;
  return c;
}

rec::Json cash_register_Connection::toJson() const {
  rec::Json j;
  j["terminal_id"] = terminal_id;
  j["port"] = port;
  j["ip"] = ip;
  j["cashRegisterProvider"] = cashRegisterProvider;
  return j;
}

namespace {
constexpr auto kcashregister_sale_infoFields = rec::fields<cashregister_sale_info>(
    rec::req("receipt_no", &cashregister_sale_info::receipt_no),
    rec::req("z_no", &cashregister_sale_info::z_no), rec::req("date", &cashregister_sale_info::date),
    rec::req("time", &cashregister_sale_info::time),
    rec::req("okc_serial_no", &cashregister_sale_info::okc_serial_no));
}  // namespace

cashregister_sale_info cashregister_sale_info::fromJson(rec::Element e) {
  return rec::readFields(e, "cashregister_sale_info", kcashregister_sale_infoFields);
}

rec::Json cashregister_sale_info::toJson() const {
  return rec::writeFields(*this, kcashregister_sale_infoFields);
}

namespace {
constexpr auto kTransactionReloadFields =
    rec::fields<TransactionReload>(rec::opt("payment_index", &TransactionReload::payment_index),
                                   rec::opt("amount", &TransactionReload::amount));
}  // namespace

TransactionReload TransactionReload::fromJson(rec::Element e) {
  return rec::readFields(e, "TransactionReload", kTransactionReloadFields);
}

rec::Json TransactionReload::toJson() const {
  return rec::writeFields(*this, kTransactionReloadFields);
}
