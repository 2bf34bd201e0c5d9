/*
 * Writes the small request bodies of the order menu. Each writer starts from an empty JSON object
 * and stores the struct's members under their own names without checking them, so an unset id is
 * written as 0 and an unset note as an empty text.
 */
#include "Models/OrderMenuParameters.h"

rec::Json UnlockReceiptParameter::toJson() const {
  rec::Json j = rec::Json::object();
  j["langID"] = langID;
  j["tableID"] = tableID;
  return j;
}

rec::Json UpdateServiceFeeParameter::toJson() const {
  rec::Json j = rec::Json::object();
  j["checksID"] = checksID;
  j["tableID"] = tableID;
  return j;
}

rec::Json VendorOrderDetailParameter::toJson() const {
  rec::Json j = rec::Json::object();
  j["checksID"] = checksID;
  return j;
}

rec::Json ChangeCustomerParameter::toJson() const {
  rec::Json j = rec::Json::object();
  j["checksID"] = checksID;
  j["tableID"] = tableID;
  j["customerID"] = customerID;
  j["customerAddressID"] = customerAddressID;
  return j;
}

rec::Json InvoiceNoteUpdate::toJson() const {
  rec::Json j = rec::Json::object();
  j["checks_id"] = checks_id;
  j["note"] = note;
  return j;
}
