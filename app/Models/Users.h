// A user of the company as the back office describes it, with the weighing
// scales and e-document settings that come inside a user.
#pragma once

#include <string>
#include <vector>

#include "Models/Payment/PaymentTypes.h"
#include "Models/Print/Printer.h"
#include "platform/json/Record.h"

// A weighing scale of the user. connectionTypeID 1: a network scale at
// ipAddress:port; 3: a serial scale whose port name stands in ipAddress.
struct Scale {
  int id = 0;
  std::string name;
  std::string ipAddress;
  int port = 0;
  int connectionTypeID = 0;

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
  int languageID = 0;
  int timeZone = 0;
  std::string userName;
  int providerCourrierID = 0;
  std::string password;
  std::string name;
  std::string gsm;
  int unReadMessageCount = 0;
  std::string surname;
  std::string email;
  int companyID = 0;
  int pushClientID = 0;
  std::string pin;
  int mainCompanyID = 0;
  int id = 0;
  std::string guid;  // key of the hub connection; compared with CashRegister::userGuid
  std::string companyGuid;
  int roleID = 0;
  int status = 0;  // 1 active
  int branchID = 0;
  int billPrinterID = 0;
  int labelPrinterID = 0;  // above 0: orders also print labels
  std::string branchName;
  std::string callerID;   // comma-separated caller-ID devices the user follows
  std::string sessionID;  // the user's own session id (credential after a PIN switch)
  std::string ipAddress;
  bool isDirectOrderPrint = false;
  bool isPrintServer = false;  // this station prints the queued print jobs
  bool isWakelock = false;
  bool isPrintEReceipt = false;
  int userType = 0;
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
  int restaurantBillCopyQuantity = 0;
  int deliveryBillCopyQuantity = 0;
  int quickSaleBillCopyQuantity = 0;
  int restaurantOrderCopyQuantity = 0;
  int deliveryOrderCopyQuantity = 0;
  int quickSaleOrderCopyQuantity = 0;
  double discountRate = 0.0;  // 0: no discounts allowed
  std::string printerGUID;
  int scaleID = 0;  // -1: no scale connection; 0: offer the user's scales
  bool isShowTablePrice = false;
  int cash_Register_ID = 0;
  std::vector<Scale> scales;
  std::vector<EDocumentProviderSetting> eDocumentProviderSetting;

  static Users fromJson(rec::Element e);
  // The body of "/api/users/update". Some keys are written as constants and
  // some read keys are never written (sessionID, scales, ...).
  rec::Json toJson() const;
};
