// The sale request that starts a check's sale on the payment terminal, with
// its lines, discount, customer and the line printed under the receipt. Every
// record writes its keys in a fixed order; amounts and quantities are JSON
// reals (25.0), integers JSON integers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json/Record.h"

// One sale line.
struct SaleItem {
  std::string Name;
  bool IsGeneric = false;
  std::string UnitCode = "C62";
  std::string TaxGroupCode;  // "KDV" + the whole part of the tax rate
  double ItemQuantity = 0;
  double UnitPriceAmount = 0;
  double GrossPriceAmount = 0;
  double TotalPriceAmount = 0;

  rec::Json toJson() const;
};

// A discount of the whole sale (Type 2: an amount).
struct PriceEffect {
  int Type = 0;
  int Rate = 0;
  double Amount = 0;

  rec::Json toJson() const;
};

// The buyer as the terminal prints it on the receipt or invoice.
struct CustomerParty {
  int CustomerType = 0;  // 1: a person (11-character number), 2: a company
  std::string FirstName;
  std::string MiddleName;
  std::string FamilyName;
  std::string CompanyName;
  std::string TaxOfficeName;
  std::string TaxOfficeCode;
  std::string TaxNumber;
  std::string Phone;
  std::string EMail;
  std::string Country;
  std::string City;
  std::string District;
  std::string Neighborhood;
  std::string Address;

  rec::Json toJson() const;
};

// A text line that the terminal prints under the receipt.
struct bottomPrintableItems {
  std::string type;
  std::string alignment;
  int fontSize = 0;
  std::string text;
  std::string fontWeight;

  rec::Json toJson() const;
};

// Extra information of a sale; kept with the model, not sent.
struct Additional_Info {
  std::string Key;
  std::string Value;
  bool Print = false;
};

struct SaleModel {
  int MainDocumentType = 0;
  std::string Reserved03;
  std::string DocumentNote;
  bool ReferOtherMediatorsToRetryPayment = false;
  bool CancelPaymentLater = false;
  bool TryAgainOnPaymentFailure = false;
  std::string RefererApp;
  std::string RefererAppVersion;
  double GrossPrice = 0;
  std::string OrderNo;
  double TotalPrice = 0;
  bool SendPhoneNotification = false;
  bool SendEMailNotification = false;
  CustomerParty customerParty;
  PriceEffect priceEffect;  // written as null while its Type is 0
  std::vector<SaleItem> AddedSaleItems;
  std::vector<bottomPrintableItems> BottomPrintableItems;
  std::vector<Additional_Info> AdditionalInfo;

  rec::Json toJson() const;
};
