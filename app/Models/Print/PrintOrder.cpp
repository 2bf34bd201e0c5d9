#include "Models/Print/PrintOrder.h"

PaymentItem PaymentItem::fromJson(rec::Element e) {
  rec::Reader r(e, "PaymentItem");
  PaymentItem p;
  r.req("paymentTypeID", p.paymentTypeID);
  r.nul("customerName", p.customerName);
  r.nul("customerPhone", p.customerPhone);
  r.nul("name", p.name);
  r.nul("paymentTypeName", p.paymentTypeName);
  r.nul("currencyTypeSymbol", p.currencyTypeSymbol);
  r.nul("currencyTypeCode", p.currencyTypeCode);
  r.nul("payNote", p.payNote);
  r.req("amount", p.amount);
  r.opt("isShowDiscountsInCheck", p.isShowDiscountsInCheck);
  return p;
}

rec::Json PaymentItem::toJson() const {
  return rec::Json{{"isShowDiscountsInCheck", isShowDiscountsInCheck},
                   {"paymentTypeID", paymentTypeID},
                   {"name", name},
                   {"paymentTypeName", paymentTypeName},
                   {"customerName", customerName},
                   {"customerPhone", customerPhone},
                   {"currencyTypeSymbol", currencyTypeSymbol},
                   {"currencyTypeCode", currencyTypeCode},
                   {"payNote", payNote},
                   {"amount", amount}};
}

Payments Payments::fromJson(rec::Element e) {
  rec::Reader r(e, "Payments");
  Payments p;
  r.req("remainingAmount", p.remainingAmount);
  r.req("totalAmount", p.totalAmount);
  r.list("paymentItem", p.paymentItem, rec::Need::Optional);
  return p;
}

rec::Json Payments::toJson() const {
  rec::Json items = rec::Json::array();
  for (const PaymentItem& i : paymentItem) items.push_back(i.toJson());
  return rec::Json{{"remainingAmount", remainingAmount}, {"totalAmount", totalAmount}, {"paymentItem", items}};
}

CheckSummaryProductGroup CheckSummaryProductGroup::fromJson(rec::Element e) {
  rec::Reader r(e, "CheckSummaryProductGroup");
  CheckSummaryProductGroup g;
  r.nul("productGroupName", g.productGroupName);
  r.req("amount", g.amount);
  r.req("kdvRate", g.kdvRate);
  r.req("kdvSubjectVat", g.kdvSubjectVat);
  r.req("totalAmount", g.totalAmount);
  return g;
}

rec::Json CheckSummaryProductGroup::toJson() const {
  return rec::Json{{"productGroupName", productGroupName},
                   {"amount", amount},
                   {"kdvRate", kdvRate},
                   {"kdvSubjectVat", kdvSubjectVat},
                   {"totalAmount", totalAmount}};
}

Exchange Exchange::fromJson(rec::Element e) {
  rec::Reader r(e, "Exchange");
  Exchange x;
  r.opt("name", x.name);
  r.opt("amount", x.amount);
  return x;
}

PrintOrder PrintOrder::fromJson(rec::Element e) {
  rec::Reader r(e, "PrintOrder");
  PrintOrder o;
  r.req("checksID", o.checksID);
  r.list("exchange", o.exchange, rec::Need::Optional);
  r.skip("qrCode", rec::Reader::Kind::String);
  r.opt("orderCount", o.orderCount);
  r.opt("isDivideBill", o.isDivideBill);
  r.opt("billFooterNote", o.billFooterNote);
  r.opt("isPrintQRCodeChecksID", o.isPrintQRCodeChecksID);
  r.opt("printerColumnSizeID", o.printerColumnSizeID);
  r.opt("vendorIntegrationName", o.vendorIntegrationName);
  r.opt("vendorCheckNo", o.vendorCheckNo);
  r.opt("vendorDeliveryStatusID", o.vendorDeliveryStatusID);
  r.opt("departmentName", o.departmentName);
  o.timeOut = 5;
  r.opt("timeOut", o.timeOut);
  r.opt("customerAddressDescription", o.customerAddressDescription);
  r.opt("customerAddress", o.customerAddress);
  r.opt("customerPhone", o.customerPhone);
  r.req("fontType", o.fontType);
  r.opt("billTemplateID", o.billTemplateID);
  r.nul("paymentNote", o.paymentNote);
  r.nul("footer", o.footer);
  r.opt("branchName", o.branchName);
  r.opt("printerDeviceName", o.printerDeviceName);
  r.opt("printerIPAddress", o.printerIPAddress);
  r.req("orderNo", o.orderNo);
  r.req("checkNo", o.checkNo);
  r.nul("title", o.title);
  r.date("dateTime", o.dateTime);
  r.date("scheduledDeliveryTime", o.scheduledDeliveryTime);
  r.opt("token", o.token);
  r.opt("companyID", o.companyID);
  r.req("vendorType", o.vendorType);
  r.req("minSlipY", o.minSlipY);
  r.opt("tableName", o.tableName);
  r.nul("logo", o.logo);
  r.opt("userName", o.userName);
  r.req("printerConnectionType", o.printerConnectionType);
  r.optNul("printerName", o.printerName);
  r.opt("vendorName", o.vendorName);
  r.opt("customerName", o.customerName);
  r.opt("orderNote", o.orderNote);
  r.obj("payment", o.payment, rec::Need::Optional);
  r.opt("paymentRequestTypeName", o.paymentRequestTypeName);
  r.list("orderItems", o.orderItems, rec::Need::Optional);
  r.list("checkSummaryProductGroup", o.checkSummaryProductGroup, rec::Need::Optional);
  return o;
}

rec::Json PrintOrder::toJson() const {
  rec::Json items = rec::Json::array();
  for (const OrdersItem& i : orderItems) items.push_back(i.toJson());
  rec::Json groups = rec::Json::array();
  for (const CheckSummaryProductGroup& g : checkSummaryProductGroup) groups.push_back(g.toJson());
  return rec::Json{{"orderNo", orderNo},
                   {"paymentRequestTypeName", paymentRequestTypeName},
                   {"footer", footer},
                   {"printerDeviceName", printerDeviceName},
                   {"checkNo", checkNo},
                   {"title", title},
                   {"companyID", companyID},
                   {"token", token},
                   {"dateTime", rec::date(dateTime)},
                   {"vendorType", vendorType},
                   {"minSlipY", minSlipY},
                   {"tableName", tableName},
                   {"printerColumnSizeID", printerColumnSizeID},
                   {"logo", logo},
                   {"fontType", fontType},
                   {"userName", userName},
                   {"printerConnectionType", printerConnectionType},
                   {"printerName", printerName},
                   {"vendorDeliveryStatusID", vendorDeliveryStatusID},
                   {"vendorName", vendorName},
                   {"branchName", branchName},
                   {"printerIPAddress", printerIPAddress},
                   {"customerName", customerName},
                   {"orderNote", orderNote},
                   {"billTemplateID", billTemplateID},
                   {"checksID", checksID},
                   {"customerAddress", customerAddress},
                   {"customerAddressDescription", customerAddressDescription},
                   {"customerPhone", customerPhone},
                   {"orderItems", items},
                   {"payment", payment.toJson()},
                   {"checkSummaryProductGroup", groups},
                   {"paymentNote", paymentNote},
                   {"scheduledDeliveryTime", rec::date(scheduledDeliveryTime)},
                   {"timeOut", timeOut}};
}
