#include "Models/Users.h"

#include "platform/json/Fields.h"

Scale Scale::fromJson(rec::Element e) {
  rec::Reader r(e, "Scale");
  Scale s;
  r.skip("companyID", rec::Reader::Kind::Integer);
  r.opt("connectionTypeID", s.connectionTypeID);
  r.skip("branchID", rec::Reader::Kind::Integer);
  r.opt("id", s.id);
  r.opt("ipAddress", s.ipAddress);
  r.opt("name", s.name);
  r.opt("port", s.port);
  return s;
}

EDocumentProviderSetting EDocumentProviderSetting::fromjson(rec::Element e) {
  rec::Reader r(e, "EDocumentProviderSetting");
  r.skip("Id", rec::Reader::Kind::Integer);
  r.skip("eDocumentTypeID", rec::Reader::Kind::Integer);
  r.skip("status", rec::Reader::Kind::Integer);
  return {};
}

namespace {
// Keys the back office expects and this client leaves empty.
rec::Json emptyText(const Users&) {
  return "";
}

void readProviderSettings(const rec::Reader& r, std::string_view key,
                          std::vector<EDocumentProviderSetting>& out) {
  r.listWith(key, out, rec::Need::Optional,
             [](rec::Element x) { return EDocumentProviderSetting::fromjson(x); });
}

constexpr auto kUsersFields = rec::fields<Users>(
    rec::opt("isShowTablePrice", &Users::isShowTablePrice).readOnly(),
    rec::opt("isEnterAddressLastStep", &Users::isEnterAddressLastStep).at(0),
    rec::opt("cash_Register_ID", &Users::cash_Register_ID).readOnly(),
    rec::opt("isLocationRequired", &Users::isLocationRequired).at(53),
    rec::opt("discountRate", &Users::discountRate).at(15),
    rec::req("restaurantBillCopyQuantity", &Users::restaurantBillCopyQuantity).at(1),
    rec::req("deliveryBillCopyQuantity", &Users::deliveryBillCopyQuantity).at(2),
    rec::req("quickSaleBillCopyQuantity", &Users::quickSaleBillCopyQuantity).at(3),
    rec::req("restaurantOrderCopyQuantity", &Users::restaurantOrderCopyQuantity).at(4),
    rec::req("deliveryOrderCopyQuantity", &Users::deliveryOrderCopyQuantity).at(5),
    rec::req("quickSaleOrderCopyQuantity", &Users::quickSaleOrderCopyQuantity).at(6),
    rec::req("id", &Users::id).at(7), rec::skip("storeVersion", rec::Reader::Kind::String),
    rec::req("billPrinterID", &Users::billPrinterID).at(13),
    rec::req("labelPrinterID", &Users::labelPrinterID).at(14),
    rec::req("isResponsibleContact", &Users::isResponsibleContact).at(30),
    rec::req("unReadMessageCount", &Users::unReadMessageCount).readOnly(),
    rec::req("userType", &Users::userType).at(45), rec::computed<Users>("companyName", emptyText).at(46),
    rec::computed<Users>("roleName", emptyText).at(47),
    rec::computed<Users>("billPrinterDeviceName", emptyText).at(48),
    rec::computed<Users>("billPrinterDeviceIPAddress", emptyText).at(49),
    rec::req("isNotCloseTableRestaurantWhenPaymentIscomplete",
             &Users::isNotCloseTableRestaurantWhenPaymentIscomplete)
        .at(55),
    rec::opt("scaleID", &Users::scaleID).at(8),
    rec::opt("providerCourrierID", &Users::providerCourrierID).at(38), rec::opt("pin", &Users::pin).at(37),
    rec::opt("isActivePinPad", &Users::isActivePinPad).at(23),
    rec::opt("isActivePinPadAutoLogout", &Users::isActivePinPadAutoLogout).at(24),
    rec::opt("branchName", &Users::branchName).at(10), rec::opt("isCarrier", &Users::isCarrier).at(25),
    rec::req("isWakelock", &Users::isWakelock).at(31),
    rec::req("isPrintEReceipt", &Users::isPrintEReceipt).at(28),
    rec::opt("callerID", &Users::callerID).at(17), rec::opt("userPrintMode", &Users::userPrintMode).at(52),
    rec::by("eDocumentProviderSetting", &Users::eDocumentProviderSetting, readProviderSettings).readOnly(),
    rec::opt("scales", &Users::scales).readOnly(), rec::opt("paymentTypes", &Users::paymentTypes).at(36),
    rec::req("isDirectOrderPrint", &Users::isDirectOrderPrint).at(26),
    rec::out("isOpenPinPad", &Users::isOpenPinPad).at(27),
    rec::req("isPrintServer", &Users::isPrintServer).at(29), rec::req("companyID", &Users::companyID).at(11),
    rec::opt("name", &Users::name).at(9), rec::opt("gsm", &Users::gsm).at(22),
    rec::opt("surname", &Users::surname).at(41), rec::opt("userName", &Users::userName).at(43),
    rec::computed<Users>("deviceTypeID", [](const Users&) { return rec::Json(0); }).at(44),
    rec::req("branchID", &Users::branchID).at(18), rec::opt("companyGuid", &Users::companyGuid).readOnly(),
    rec::opt("email", &Users::email).at(21), rec::opt("guid", &Users::guid).at(19),
    rec::opt("ipAddress", &Users::ipAddress).at(16), rec::opt("langCode", &Users::langCode).at(32),
    rec::req("languageID", &Users::languageID).at(33),
    rec::req("mainCompanyID", &Users::mainCompanyID).at(34), rec::opt("password", &Users::password).at(35),
    rec::req("pushClientID", &Users::pushClientID).at(39), rec::req("roleID", &Users::roleID).at(40),
    rec::opt("sessionID", &Users::sessionID).readOnly(), rec::req("status", &Users::status).at(12),
    rec::req("timeZone", &Users::timeZone).at(42), rec::opt("printerGUID", &Users::printerGUID).at(50),
    rec::computed<Users>("reconciliationsUserCode", emptyText).at(51),
    rec::req("isAbolishBillPrinterMapings", &Users::isAbolishBillPrinterMapings).at(54),
    rec::opt("carrierUsers", &Users::carrierUsers).at(20));
}  // namespace

Users Users::fromJson(rec::Element e) {
  return rec::readFields(e, "Users", kUsersFields);
}

rec::Json Users::toJson() const {
  return rec::writeFields(*this, kUsersFields);
}
