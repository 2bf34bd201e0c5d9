#include "Models/VendorOrderDetail.h"

#include "platform/json/Fields.h"

namespace {
constexpr auto kVendorOrderDetailFields = rec::fields<VendorOrderDetail>(
    rec::req("customer", &VendorOrderDetail::customer),
    rec::req("customerAddress", &VendorOrderDetail::customerAddress),
    rec::nul("paymentNote", &VendorOrderDetail::paymentNote),
    rec::req("autoConfirmTimeOut", &VendorOrderDetail::autoConfirmTimeOut).readOnly(),
    rec::nul("vendorNote", &VendorOrderDetail::vendorNote),
    rec::nul("vendorOrderID", &VendorOrderDetail::vendorOrderID),
    rec::nul("paymentRequestTypeName", &VendorOrderDetail::paymentRequestTypeName),
    rec::opt("checksVendor", &VendorOrderDetail::checksVendor).readOnly());
}  // namespace

VendorOrderDetail VendorOrderDetail::fromJson(rec::Element e) {
  return rec::readFields(e, "VendorOrderDetail", kVendorOrderDetailFields);
}

rec::Json VendorOrderDetail::toJson() const {
  return rec::writeFields(*this, kVendorOrderDetailFields);
}

std::string VendorOrderDetail::announcedKey() const {
  if (!checksVendor.vendorOrderID.empty()) return checksVendor.vendorOrderID;
  if (vendorOrderID && !vendorOrderID->empty()) return *vendorOrderID;
  if (checksVendor.id > 0) return "#" + std::to_string(checksVendor.id);
  return {};
}
