/*
 * Converts printers, a user's print modes, print tasks and label jobs from JSON, and writes the
 * bodies that ask for a bill or an order to be printed. Plain records go through field tables;
 * UserPrintMode is read and written by hand because its enums travel as numbers and need
 * converting both ways. UserPrintMode::choose then works on the rows read that way to decide how a
 * slip is printed.
 */
#include "Models/Print/Printer.h"

#include "Enums/EnumRead.h"
#include "platform/json/Fields.h"

// An entry for pickers that stands for no choice yet; its name is Turkish for "please choose". The
// other fields keep the struct's defaults, since the 5 s time-out is set only in fromJson.
Printer Printer::placeholder() {
  Printer p;
  p.name = "Seçiniz";
  return p;
}

namespace {
// printerColumnSizeID is read but not written back, so a printer that goes through toJson and
// fromJson loses its column size.
constexpr auto kPrinterFields = rec::fields<Printer>(
    rec::opt("printerColumnSizeID", &Printer::printerColumnSizeID).readOnly(), rec::req("id", &Printer::id),
    rec::req("name", &Printer::name), rec::nul("branchName", &Printer::branchName),
    rec::req("companyID", &Printer::companyID), rec::req("status", &Printer::status),
    rec::opt("deviceName", &Printer::deviceName), rec::opt("ipAddress", &Printer::ipAddress),
    rec::req("itemLineHeight", &Printer::itemLineHeight), rec::req("branchID", &Printer::branchID),
    rec::nul("guid", &Printer::guid), rec::opt("timeOut", &Printer::timeOut),
    rec::req("printerConnectionTypeID", &Printer::printerConnectionTypeID));
}  // namespace

Printer Printer::fromJson(rec::Element e) {
  rec::Reader r(e, "Printer");
  Printer p;
  // A printer from the back office without a time-out waits 5 s.
  p.timeOut = 5;
  rec::readInto(r, p, kPrinterFields);
  return p;
}

rec::Json Printer::toJson() const {
  return rec::writeFields(*this, kPrinterFields);
}

UserPrintMode UserPrintMode::fromJson(rec::Element e) {
  rec::Reader r(e, "UserPrintMode");
  UserPrintMode m;
  r.req("id", m.id);
  // The result is dereferenced without a test, which relies on Need::Required ending the read when
  // the number is missing. Making one of these keys optional would need a test and a fallback
  // here.
  m.billPrintModeID = printModeFromInt(*rec::enumNumber(r, "billPrintModeID", rec::Need::Required));
  m.orderPrintModeID = printModeFromInt(*rec::enumNumber(r, "orderPrintModeID", rec::Need::Required));
  r.req("tableID", m.tableID);
  r.nul("tableName", m.tableName);
  r.req("userID", m.userID);
  m.vendorTypeID = vendorTypeFromInt(*rec::enumNumber(r, "vendorTypeID", rec::Need::Required));
  r.nul("vendorTypeName", m.vendorTypeName);
  r.req("companyID", m.companyID);
  return m;
}

rec::Json UserPrintMode::toJson() const {
  rec::Json j;
  j["id"] = id;
  j["billPrintModeID"] = printModeNumber(billPrintModeID);
  j["orderPrintModeID"] = printModeNumber(orderPrintModeID);
  j["tableID"] = tableID;
  j["tableName"] = tableName;
  j["userID"] = userID;
  j["vendorTypeID"] = parseintVendorType(vendorTypeID);
  j["vendorTypeName"] = vendorTypeName;
  j["companyID"] = companyID;
  return j;
}

// Finds the print mode for one table and vendor type; kind 1 asks for the order mode and kind 2
// for the bill mode. Both the table and the vendor type must match exactly, so a row with tableID
// 0 serves only a call with tableId 0. Direct is the answer when no row matches or the kind is
// another number.
PrintMode UserPrintMode::choose(const std::vector<UserPrintMode>& rows, int kind, std::int64_t tableId,
                                VendorType vendorType) {
  PrintMode answer = PrintMode::Direct;
  // The loop does not stop at a match, so the last matching row wins: with two rows for table 5
  // and the same vendor type, the second one decides.
  for (const UserPrintMode& row : rows) {
    if (row.vendorTypeID != vendorType || row.tableID != tableId) continue;
    if (kind == 1)
      answer = row.orderPrintModeID;
    else if (kind == 2)
      answer = row.billPrintModeID;
  }
  return answer;
}

namespace {
// The creation time is checked and not kept; an unreadable one is only
// reported on the debug output.
void checkCreateDate(const rec::Reader& r, std::string_view key, PrinterTask&) {
  // The reader needs somewhere to put the date; this local is dropped on return, and the task is
  // left untouched.
  OptDateTime created;
  r.date(key, created);
}

// createDate has no position because it is not written; the other eight keys take 0 to 7. jobs is
// kept as it came, and the print orders in it are read in a separate step, so a task can read well
// and its jobs still fail later. It may be null, so test it before use.
constexpr auto kPrinterTaskFields = rec::fields<PrinterTask>(
    rec::req("id", &PrinterTask::id).at(0), rec::req("userID", &PrinterTask::userID).at(1),
    rec::nul("processValue", &PrinterTask::processValue).at(2),
    rec::custom<PrinterTask>("createDate", checkCreateDate),
    rec::nul("printerGuid", &PrinterTask::printerGuid).at(3),
    // Any JSON number: a whole-number fee (12) is the real 12.0.
    rec::req("serviceFee", &PrinterTask::serviceFee).at(6),
    rec::req("isComplate", &PrinterTask::isComplate).at(4),
    rec::req("companyID", &PrinterTask::companyID).at(5), rec::nul("jobs", &PrinterTask::jobs).at(7));
}  // namespace

PrinterTask PrinterTask::fromJson(rec::Element e) {
  return rec::readFields(e, "PrinterTask", kPrinterTaskFields);
}

rec::Json PrinterTask::toJson() const {
  return rec::writeFields(*this, kPrinterTaskFields);
}

rec::Json PrintBillParameter::toJson() const {
  rec::Json j;
  j["langID"] = langID;
  j["vendorTypeID"] = parseintVendorType(vendorTypeID);
  j["tableID"] = tableID;
  j["checksID"] = checksID;
  // Always 0; the bill is named by checksID, the key just above.
  j["checkID"] = 0;
  return j;
}

rec::Json PrintOrderParameter::toJson() const {
  rec::Json j;
  j["checksID"] = checksID;
  j["orderID"] = orderID;
  j["tableID"] = tableID;
  return j;
}

namespace {
// All three keys are optional, so a label job that lacks its address, command or port still reads,
// with the struct's default in that place.
constexpr auto kPrintLabelFields = rec::fields<PrintLabel>(rec::opt("ip_address", &PrintLabel::ip_address),
                                                           rec::opt("epl_command", &PrintLabel::epl_command),
                                                           rec::opt("port", &PrintLabel::port));
}  // namespace

PrintLabel PrintLabel::fromJson(rec::Element e) {
  return rec::readFields(e, "PrintLabel", kPrintLabelFields);
}
