/*
 * Reads and writes the branch's currencies and writes the body of a rate update. Only Currency is
 * read; its one table serves both directions.
 */
#include "Models/CurrencyType.h"

#include "platform/json/Fields.h"

rec::Json CurrencyType::toJson() const {
  rec::Json j;
  j["id"] = id;
  j["name"] = name;
  j["status"] = status;
  j["code"] = code;
  j["symbol"] = symbol;
  return j;
}

namespace {
// Both "id" and "currencyTypeId" fill `id`. The second is read only, so the type id goes out once,
// as "id". The at() numbers set the written order, which differs from the order of the entries:
// "value" stands first here but is written last.
constexpr auto kCurrencyFields = rec::fields<Currency>(
    rec::opt("value", &Currency::value).at(5), rec::opt("id", &Currency::id).at(0),
    rec::opt("currencyTypeId", &Currency::id).readOnly(), rec::opt("name", &Currency::name).at(1),
    rec::opt("status", &Currency::status).at(2), rec::opt("code", &Currency::code).at(3),
    rec::opt("symbol", &Currency::symbol).at(4));
}  // namespace

Currency Currency::fromJson(rec::Element e) {
  return rec::readFields(e, "Currency", kCurrencyFields);
}

rec::Json Currency::toJson() const {
  return rec::writeFields(*this, kCurrencyFields);
}

// The currency is named by "currencyTypeId" alone; "id" is 0 in every body.
rec::Json Currencys::toJson() const {
  rec::Json j = rec::Json::object();
  j["id"] = 0;
  j["companyid"] = 0;
  j["branchid"] = 0;
  j["name"] = "";
  j["status"] = 1;
  j["code"] = "";
  j["symbol"] = "";
  j["value"] = value;
  j["currencyTypeId"] = currencyTypeId;
  return j;
}
