/*
 * Looks up hub message kinds by number and by name in one constant table. Both lookups scan it
 * from the top and differ only in how they report a miss: no value for a number, "Undefined" for a
 * name.
 */
#include "Enums/ProcessTypes.h"

namespace {
struct Entry {
  ProcessTypes type;
  const char* name;
};
// A member left out here would be treated as unknown by both lookups, even though the enum has it.
// The order is free, since rows are matched by value and not by index.
constexpr Entry kTypes[] = {
    {ProcessTypes::Undefined, "Undefined"},
    {ProcessTypes::PrintJob, "PrintJob"},
    {ProcessTypes::TableStatus, "TableStatus"},
    {ProcessTypes::OrderStatus, "OrderStatus"},
    {ProcessTypes::MarshReady, "MarshReady"},
    {ProcessTypes::CallStaff, "CallStaff"},
    {ProcessTypes::VendorStatus, "VendorStatus"},
    {ProcessTypes::ProductUpdate, "ProductUpdate"},
    {ProcessTypes::Message, "Message"},
    {ProcessTypes::Call, "Call"},
    {ProcessTypes::AppUpdate, "AppUpdate"},
    {ProcessTypes::NewAnnouncement, "NewAnnouncement"},
    {ProcessTypes::TicketAnswer, "TicketAnswer"},
    {ProcessTypes::SetCallerID, "SetCallerID"},
    {ProcessTypes::HizliSatisReload, "HizliSatisReload"},
    {ProcessTypes::KitchenDisplay, "KitchenDisplay"},
    {ProcessTypes::KitchenDisplayAlert, "KitchenDisplayAlert"},
    {ProcessTypes::KitchenDisplayPopUp, "KitchenDisplayPopUp"},
    {ProcessTypes::SequenceMatic, "SequenceMatic"},
    {ProcessTypes::PrintLabel, "PrintLabel"},
    {ProcessTypes::P2PPaymentRequest, "P2PPaymentRequest"},
    {ProcessTypes::P2PPaymentReload, "P2PPaymentReload"},
    {ProcessTypes::P2PPaymentClose, "P2PPaymentClose"},
    {ProcessTypes::P2PInvoiceCancel, "P2PInvoiceCancel"},
    {ProcessTypes::P2PPaymentReloadTransaction, "P2PPaymentReloadTransaction"},
    {ProcessTypes::P2PZReport, "P2PZReport"},
    {ProcessTypes::OpenDrawer, "OpenDrawer"},
};
}  // namespace

// The number is compared before any cast to the enum, so 12 gives NewAnnouncement while 11, the
// gap, gives nullopt.
std::optional<ProcessTypes> processTypeOf(int number) {
  for (const auto& e : kTypes)
    if (static_cast<int>(e.type) == number) return e.type;
  return std::nullopt;
}

// The returned pointer refers to a string literal, so callers may keep it and must not free it.
const char* processTypeName(ProcessTypes t) {
  for (const auto& e : kTypes)
    if (e.type == t) return e.name;
  return "Undefined";
}

std::string toString(ProcessTypes t) {
  return std::string("ProcessTypes.") + processTypeName(t);
}
