// Currencies of the branch.
//
//   CurrencyType  a currency entry of the till forms, built by the page from
//                 the branch's currency; never read from an answer
//   Currency      one currency type with its rate ("/api/currency/get"); the
//                 local currency has the code "TL" or "TRY"
//   Currencys     the body of one rate update ("/api/currency/update")
#pragma once

#include <cstdint>
#include <string>

#include "platform/json/Record.h"

struct CurrencyType {
  std::int64_t id = 0;
  std::string name;
  std::int64_t status = 0;
  std::string code;
  std::string symbol;

  // "id", "name", "status", "code", "symbol".
  rec::Json toJson() const;
};

struct Currency {
  std::int64_t id = 0;  // the currency type's id
  double value = 0;
  std::string name;
  std::int64_t status = 0;
  std::string code;
  std::string symbol;

  // Every key is optional; a present value of the wrong type fails. When the
  // answer carries both "id" and "currencyTypeId", the latter is the id.
  static Currency fromJson(rec::Element e);
  // "id", "name", "status", "code", "symbol", "value".
  rec::Json toJson() const;

  // The local currency, which has no rate of its own to type.
  bool isLocal() const { return code == "TL" || code == "TRY"; }
};

struct Currencys {
  double value = 0;
  std::int64_t currencyTypeId = 0;

  // {"id": 0, "companyid": 0, "branchid": 0, "name": "", "status": 1,
  //  "code": "", "symbol": "", "value", "currencyTypeId"}
  rec::Json toJson() const;
};
