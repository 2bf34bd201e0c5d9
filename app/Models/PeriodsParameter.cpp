/*
 * Writes the request body that opens or closes the business day.
 */
#include "Models/PeriodsParameter.h"

rec::Json PeriodsParameter::toJson() const {
  rec::Json j = rec::Json::object();
  j["periodsID"] = 0;
  j["langID"] = langID;
  j["companyID"] = 0;
  j["note"] = note;
  return j;
}
