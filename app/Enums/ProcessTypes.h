// The kind of a hub message (`MessagingData`): the back office sends it as
// the number in "ProcessType". Handlers tell the messages of one hub method
// apart by it. 11 is not used; a number outside the list reads as Undefined.
#pragma once

#include <optional>
#include <string>

enum class ProcessTypes {
  Undefined = 0,
  PrintJob = 1,
  TableStatus = 2,
  OrderStatus = 3,
  MarshReady = 4,
  CallStaff = 5,
  VendorStatus = 6,
  ProductUpdate = 7,
  Message = 8,
  Call = 9,
  AppUpdate = 10,
  NewAnnouncement = 12,
  TicketAnswer = 13,
  SetCallerID = 14,
  HizliSatisReload = 15,
  KitchenDisplay = 16,
  KitchenDisplayAlert = 17,
  KitchenDisplayPopUp = 18,
  SequenceMatic = 19,
  PrintLabel = 20,
  P2PPaymentRequest = 21,
  P2PPaymentReload = 22,
  P2PPaymentClose = 23,
  P2PInvoiceCancel = 24,
  P2PPaymentReloadTransaction = 25,
  P2PZReport = 26,
  OpenDrawer = 27,
};

// The member of a number; nullopt for a number that names none (11, 28, -1).
std::optional<ProcessTypes> processTypeOf(int number);
// The member of a number, Undefined for one that names none.
inline ProcessTypes processTypeOrUndefined(int number) {
  return processTypeOf(number).value_or(ProcessTypes::Undefined);
}
inline int toNumber(ProcessTypes t) {
  return static_cast<int>(t);
}
// The member's name ("PrintJob").
const char* processTypeName(ProcessTypes t);
// The member's text form: "ProcessTypes." followed by its name.
std::string toString(ProcessTypes t);
