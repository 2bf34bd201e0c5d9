/*
 * Maps the records of a print order to and from JSON by means of field tables, one per struct,
 * which the generic readers and writers walk through. A PrintOrder holds the other records: its
 * payment holds the payment lines, and next to it are the VAT summary and the foreign-currency
 * totals. Where a table gives positions with at(), the entries stand in reading order and the
 * number is the key's place in the written object. A new field therefore needs its table entry,
 * and a free position where the table uses them.
 */
#include "Models/Print/PrintOrder.h"

#include "platform/json/Fields.h"

namespace {
// The positions run from 0 to 9, each used once: isShowDiscountsInCheck is written first although
// it is read last, then paymentTypeID, name and paymentTypeName, and amount closes the object.
constexpr auto kPaymentItemFields = rec::fields<PaymentItem>(
    rec::req("paymentTypeID", &PaymentItem::paymentTypeID).at(1),
    rec::nul("customerName", &PaymentItem::customerName).at(4),
    rec::nul("customerPhone", &PaymentItem::customerPhone).at(5), rec::nul("name", &PaymentItem::name).at(2),
    rec::nul("paymentTypeName", &PaymentItem::paymentTypeName).at(3),
    rec::nul("currencyTypeSymbol", &PaymentItem::currencyTypeSymbol).at(6),
    rec::nul("currencyTypeCode", &PaymentItem::currencyTypeCode).at(7),
    rec::nul("payNote", &PaymentItem::payNote).at(8), rec::req("amount", &PaymentItem::amount).at(9),
    rec::opt("isShowDiscountsInCheck", &PaymentItem::isShowDiscountsInCheck).at(0));
}  // namespace

PaymentItem PaymentItem::fromJson(rec::Element e) {
  return rec::readFields(e, "PaymentItem", kPaymentItemFields);
}

rec::Json PaymentItem::toJson() const {
  return rec::writeFields(*this, kPaymentItemFields);
}

namespace {
// Without positions, the keys are written in the order listed. The two amounts are required, but
// the list of lines may be missing and is then empty, as for a check on which nothing has been
// paid.
constexpr auto kPaymentsFields = rec::fields<Payments>(
    rec::req("remainingAmount", &Payments::remainingAmount), rec::req("totalAmount", &Payments::totalAmount),
    rec::opt("paymentItem", &Payments::paymentItem));
}  // namespace

Payments Payments::fromJson(rec::Element e) {
  return rec::readFields(e, "Payments", kPaymentsFields);
}

rec::Json Payments::toJson() const {
  return rec::writeFields(*this, kPaymentsFields);
}

namespace {
// The figures are taken as sent and nothing is recomputed from kdvRate here. Only the group name
// may be absent or null; a line without one of its four numbers fails to read.
constexpr auto kCheckSummaryProductGroupFields = rec::fields<CheckSummaryProductGroup>(
    rec::nul("productGroupName", &CheckSummaryProductGroup::productGroupName),
    rec::req("amount", &CheckSummaryProductGroup::amount),
    rec::req("kdvRate", &CheckSummaryProductGroup::kdvRate),
    rec::req("kdvSubjectVat", &CheckSummaryProductGroup::kdvSubjectVat),
    rec::req("totalAmount", &CheckSummaryProductGroup::totalAmount));
}  // namespace

CheckSummaryProductGroup CheckSummaryProductGroup::fromJson(rec::Element e) {
  return rec::readFields(e, "CheckSummaryProductGroup", kCheckSummaryProductGroupFields);
}

rec::Json CheckSummaryProductGroup::toJson() const {
  return rec::writeFields(*this, kCheckSummaryProductGroupFields);
}

namespace {
// Both keys are optional, so an empty object reads as an unnamed total of 0. The struct has no
// toJson, which is why the order's exchange entry below has to be read-only.
constexpr auto kExchangeFields =
    rec::fields<Exchange>(rec::opt("name", &Exchange::name), rec::opt("amount", &Exchange::amount));
}  // namespace

Exchange Exchange::fromJson(rec::Element e) {
  return rec::readFields(e, "Exchange", kExchangeFields);
}

namespace {
// The 35 written keys take the positions 0 to 34 without a gap or a repeat: the object starts with
// orderNo (0), paymentRequestTypeName (1) and footer (2) and ends with timeOut (34). Entries
// marked readOnly() fill their field but are left out of the output, and qrCode is named without
// having a field at all. An order written and read again thus has the defaults in the read-only
// fields. When an entry is added or removed, keep the positions unique.
constexpr auto kPrintOrderFields = rec::fields<PrintOrder>(
    rec::req("checksID", &PrintOrder::checksID).at(25),
    rec::opt("exchange", &PrintOrder::exchange).readOnly(), rec::skip("qrCode", rec::Reader::Kind::String),
    rec::opt("orderCount", &PrintOrder::orderCount).readOnly(),
    rec::opt("isDivideBill", &PrintOrder::isDivideBill).readOnly(),
    rec::opt("billFooterNote", &PrintOrder::billFooterNote).readOnly(),
    rec::opt("isPrintQRCodeChecksID", &PrintOrder::isPrintQRCodeChecksID).readOnly(),
    rec::opt("printerColumnSizeID", &PrintOrder::printerColumnSizeID).at(12),
    rec::opt("vendorIntegrationName", &PrintOrder::vendorIntegrationName).readOnly(),
    rec::opt("vendorCheckNo", &PrintOrder::vendorCheckNo).readOnly(),
    rec::opt("vendorDeliveryStatusID", &PrintOrder::vendorDeliveryStatusID).at(18),
    rec::opt("departmentName", &PrintOrder::departmentName).readOnly(),
    rec::opt("timeOut", &PrintOrder::timeOut).at(34),
    rec::opt("customerAddressDescription", &PrintOrder::customerAddressDescription).at(27),
    rec::opt("customerAddress", &PrintOrder::customerAddress).at(26),
    rec::opt("customerPhone", &PrintOrder::customerPhone).at(28),
    rec::req("fontType", &PrintOrder::fontType).at(14),
    rec::opt("billTemplateID", &PrintOrder::billTemplateID).at(24),
    rec::nul("paymentNote", &PrintOrder::paymentNote).at(32), rec::nul("footer", &PrintOrder::footer).at(2),
    rec::opt("branchName", &PrintOrder::branchName).at(20),
    rec::opt("printerDeviceName", &PrintOrder::printerDeviceName).at(3),
    rec::opt("printerIPAddress", &PrintOrder::printerIPAddress).at(21),
    rec::req("orderNo", &PrintOrder::orderNo).at(0), rec::req("checkNo", &PrintOrder::checkNo).at(4),
    rec::nul("title", &PrintOrder::title).at(5), rec::date("dateTime", &PrintOrder::dateTime).at(8),
    rec::date("scheduledDeliveryTime", &PrintOrder::scheduledDeliveryTime).at(33),
    rec::opt("token", &PrintOrder::token).at(7), rec::opt("companyID", &PrintOrder::companyID).at(6),
    rec::req("vendorType", &PrintOrder::vendorType).at(9), rec::req("minSlipY", &PrintOrder::minSlipY).at(10),
    rec::opt("tableName", &PrintOrder::tableName).at(11), rec::nul("logo", &PrintOrder::logo).at(13),
    rec::opt("userName", &PrintOrder::userName).at(15),
    rec::req("printerConnectionType", &PrintOrder::printerConnectionType).at(16),
    rec::optNul("printerName", &PrintOrder::printerName).at(17),
    rec::opt("vendorName", &PrintOrder::vendorName).at(19),
    rec::opt("customerName", &PrintOrder::customerName).at(22),
    rec::opt("orderNote", &PrintOrder::orderNote).at(23), rec::opt("payment", &PrintOrder::payment).at(30),
    rec::opt("paymentRequestTypeName", &PrintOrder::paymentRequestTypeName).at(1),
    rec::opt("orderItems", &PrintOrder::orderItems).at(29),
    rec::opt("checkSummaryProductGroup", &PrintOrder::checkSummaryProductGroup).at(31));
}  // namespace

PrintOrder PrintOrder::fromJson(rec::Element e) {
  rec::Reader r(e, "PrintOrder");
  PrintOrder o;
  // Set before the table is read, so that a value in the JSON replaces it: a timeOut of 10 gives
  // 10, and a missing key leaves 5. Set after the read, it would overwrite what the back office
  // sent.
  o.timeOut = 5;
  // readInto fills the object prepared above, whereas readFields, used by the other records here,
  // returns one of its own and leaves no room for a preset.
  rec::readInto(r, o, kPrintOrderFields);
  return o;
}

rec::Json PrintOrder::toJson() const {
  return rec::writeFields(*this, kPrintOrderFields);
}
