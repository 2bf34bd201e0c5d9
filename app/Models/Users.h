// A user of the company as the back office describes it, with the weighing
// scales and e-document settings that come inside a user.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Models/Payment/PaymentTypes.h"
#include "Models/Print/Printer.h"
#include "platform/json/Record.h"

// A weighing scale of the user. connectionTypeID 1: a network scale at
// ipAddress:port; 3: a serial scale whose port name stands in ipAddress.
struct Scale {
  std::int64_t id = 0;
  std::string name;
  std::string ipAddress;
  std::int64_t port = 0;
  std::int64_t connectionTypeID = 0;

  static Scale fromJson(rec::Element e);
};

// An e-document provider setting: its keys are checked and nothing is kept.
struct EDocumentProviderSetting {
  static EDocumentProviderSetting fromjson(rec::Element e);
};

struct Users {
  bool isEnterAddressLastStep = false;
  bool isResponsibleContact = false;
  std::string langCode;
  std::int64_t languageID = 0;
  std::int64_t timeZone = 0;
  std::string userName;
  std::int64_t providerCourrierID = 0;
  std::string password;
  std::string name;
  std::string gsm;
  std::int64_t unReadMessageCount = 0;
  std::string surname;
  std::string email;
  std::int64_t companyID = 0;
  std::int64_t pushClientID = 0;
  std::string pin;
  std::int64_t mainCompanyID = 0;
  std::int64_t id = 0;
  std::string guid;  // key of the hub connection; compared with CashRegister::userGuid
  std::string companyGuid;
  std::int64_t roleID = 0;
  std::int64_t status = 0;  // 1 active
  std::int64_t branchID = 0;
  std::int64_t billPrinterID = 0;
  std::int64_t labelPrinterID = 0;  // above 0: orders also print labels
  std::string branchName;
  std::string callerID;   // comma-separated caller-ID devices the user follows
  std::string sessionID;  // the user's own session id (credential after a PIN switch)
  std::string ipAddress;
  bool isDirectOrderPrint = false;
  bool isPrintServer = false;  // this station prints the queued print jobs
  bool isWakelock = false;
  bool isPrintEReceipt = false;
  std::int64_t userType = 0;
  bool isCarrier = false;  // the user is a courier
  bool isLocationRequired = false;
  bool isActivePinPad = false;
  bool isActivePinPadAutoLogout = false;
  bool isOpenPinPad = false;  // client side: a PIN pad is open; never read
  bool isNotCloseTableRestaurantWhenPaymentIscomplete = false;
  std::vector<UserPrintMode> userPrintMode;
  std::vector<PaymentTypes> paymentTypes;
  std::vector<Users> carrierUsers;
  bool isAbolishBillPrinterMapings = false;
  std::int64_t restaurantBillCopyQuantity = 0;
  std::int64_t deliveryBillCopyQuantity = 0;
  std::int64_t quickSaleBillCopyQuantity = 0;
  std::int64_t restaurantOrderCopyQuantity = 0;
  std::int64_t deliveryOrderCopyQuantity = 0;
  std::int64_t quickSaleOrderCopyQuantity = 0;
  double discountRate = 0.0;  // 0: no discounts allowed
  std::string printerGUID;
  std::int64_t scaleID = 0;  // -1: no scale connection; 0: offer the user's scales
  bool isShowTablePrice = false;
  std::int64_t cash_Register_ID = 0;
  std::vector<Scale> scales;
  std::vector<EDocumentProviderSetting> eDocumentProviderSetting;

  static Users fromJson(rec::Element e);
  // The body of "/api/users/update". Some keys are written as constants and
  // some read keys are never written (sessionID, scales, ...).
  rec::Json toJson() const;
};
