// Printer, print-mode and print-job records: reading, writing, copies and the
// print-mode choice.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "Models/Print/Printer.h"
#include "RecordTestUtil.h"
#include "Session/Session.h"

namespace {

using namespace recordtest;

std::string fixtureText(const std::string& name) {
  return recordtest::fixtureText("floor", name);
}
OJ fixture(const std::string& name) {
  return OJ::parse(fixtureText(name));
}

// Every field of a record by field name, the read-only ones included.
OJ describe(const Printer& p) {
  return OJ{{"id", p.id},
            {"name", p.name},
            {"branchName", p.branchName},
            {"companyID", p.companyID},
            {"status", p.status},
            {"deviceName", p.deviceName},
            {"ipAddress", p.ipAddress},
            {"itemLineHeight", p.itemLineHeight},
            {"branchID", p.branchID},
            {"guid", p.guid},
            {"timeOut", p.timeOut},
            {"printerConnectionTypeID", p.printerConnectionTypeID},
            {"printerColumnSizeID", p.printerColumnSizeID}};
}
OJ describe(const UserPrintMode& m) {
  return OJ{{"id", m.id},
            {"billPrintModeID", toString(m.billPrintModeID)},
            {"orderPrintModeID", toString(m.orderPrintModeID)},
            {"tableID", m.tableID},
            {"tableName", m.tableName},
            {"userID", m.userID},
            {"vendorTypeID", toString(m.vendorTypeID)},
            {"vendorTypeName", m.vendorTypeName},
            {"companyID", m.companyID}};
}
OJ describe(const PrinterTask& t) {
  return OJ{{"id", t.id},
            {"userID", t.userID},
            {"printerGuid", t.printerGuid},
            {"processValue", t.processValue},
            {"isComplate", t.isComplate},
            {"companyID", t.companyID},
            {"jobs", t.jobs},
            {"serviceFee", t.serviceFee}};
}
OJ describe(const PrintLabel& l) {
  return OJ{{"ip_address", l.ip_address}, {"epl_command", l.epl_command}, {"port", l.port}};
}

template <class T>
void checkKeyRules(const std::string& record, const OJ& full, const std::vector<KeyRule>& rules) {
  recordtest::checkKeyRules<T>(record, full, rules, [](const T& t) { return describe(t); });
}

// ---------------------------------------------------------------- printers

TEST(PrinterRecord, AnswerIsReadAndWrittenBackInKeyOrder) {
  const Printer p = readJ<Printer>(fixture("printer.json"));
  EXPECT_EQ(p.printerColumnSizeID, 3);
  EXPECT_EQ(p.timeOut, 7);
  EXPECT_EQ(p.branchName, "Kadıköy");
  // No "printerColumnSizeID" is written.
  EXPECT_EQ(rec::dump(p.toJson()), fixtureText("printer.written.json"));
}

TEST(PrinterRecord, KeyRules) {
  checkKeyRules<Printer>("Printer", fixture("printer.json"),
                         {{"printerColumnSizeID", Rule::Optional, "printerColumnSizeID", 0},
                          {"id", Rule::Required, "id", {}},
                          {"name", Rule::Required, "name", {}},
                          {"branchName", Rule::Nullable, "branchName", {}},
                          {"companyID", Rule::Required, "companyID", {}},
                          {"status", Rule::Required, "status", {}},
                          {"deviceName", Rule::Optional, "deviceName", ""},
                          {"ipAddress", Rule::Optional, "ipAddress", ""},
                          {"itemLineHeight", Rule::Required, "itemLineHeight", {}},
                          {"branchID", Rule::Required, "branchID", {}},
                          {"guid", Rule::Nullable, "guid", {}},
                          // A printer from the back office without a time-out waits 5 s.
                          {"timeOut", Rule::Optional, "timeOut", 5},
                          {"printerConnectionTypeID", Rule::Required, "printerConnectionTypeID", {}}});
}

TEST(PrinterRecord, EmptyPrinterAndPlaceholder) {
  const Printer empty;
  EXPECT_EQ(empty.timeOut, 0);
  EXPECT_EQ(rec::dump(empty.toJson()),
            R"({"id":0,"name":"","branchName":null,"companyID":0,"status":0,"deviceName":"",)"
            R"("ipAddress":"","itemLineHeight":0,"branchID":0,"guid":null,"timeOut":0,)"
            R"("printerConnectionTypeID":0})");
  OJ expected = describe(empty);
  expected["name"] = "Seçiniz";
  EXPECT_EQ(describe(Printer::placeholder()), expected);
}

TEST(PrinterRecord, CopyThroughTheWriterLosesOnlyTheColumnSize) {
  const Printer p = readJ<Printer>(fixture("printer.json"));
  const Printer copy = rec::read<Printer>(rec::dump(p.toJson()));
  OJ expected = describe(p);
  expected["printerColumnSizeID"] = 0;
  EXPECT_EQ(describe(copy), expected);
}

// ---------------------------------------------------------- print modes

TEST(PrintModeEnum, NumbersAndTexts) {
  struct Case {
    std::int64_t number;
    PrintMode mode;
    int written;
    const char* text;
  } cases[] = {
      {0, PrintMode::Undefined, 0, "PrintMode.Undefined"},
      {1, PrintMode::Direct, 1, "PrintMode.Direct"},
      {2, PrintMode::Ask, 2, "PrintMode.Ask"},
      {3, PrintMode::None, 3, "PrintMode.None"},
      {7, PrintMode::Undefined, 0, "PrintMode.Undefined"},
      {-1, PrintMode::Undefined, 0, "PrintMode.Undefined"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(printModeFromInt(c.number), c.mode);
    EXPECT_EQ(printModeNumber(printModeFromInt(c.number)), c.written);
    EXPECT_EQ(toString(c.mode), c.text);
  }
}

TEST(UserPrintModeRecord, AnswerIsReadAndWrittenBackInKeyOrder) {
  const UserPrintMode m = readJ<UserPrintMode>(fixture("user_print_mode.json"));
  EXPECT_EQ(m.billPrintModeID, PrintMode::Ask);
  EXPECT_EQ(m.orderPrintModeID, PrintMode::None);
  EXPECT_EQ(m.vendorTypeID, VendorType::Restaurant);
  EXPECT_EQ(rec::dump(m.toJson()), fixtureText("user_print_mode.written.json"));
  // Nothing is lost in a copy.
  EXPECT_EQ(describe(rec::read<UserPrintMode>(rec::dump(m.toJson()))), describe(m));
}

TEST(UserPrintModeRecord, KeyRules) {
  checkKeyRules<UserPrintMode>("UserPrintMode", fixture("user_print_mode.json"),
                               {{"id", Rule::Required, "id", {}},
                                {"billPrintModeID", Rule::Required, "billPrintModeID", {}},
                                {"orderPrintModeID", Rule::Required, "orderPrintModeID", {}},
                                {"tableID", Rule::Required, "tableID", {}},
                                {"tableName", Rule::Nullable, "tableName", {}},
                                {"userID", Rule::Required, "userID", {}},
                                {"vendorTypeID", Rule::Required, "vendorTypeID", {}},
                                {"vendorTypeName", Rule::Nullable, "vendorTypeName", {}},
                                {"companyID", Rule::Required, "companyID", {}}});
}

TEST(UserPrintModeRecord, NumbersWithoutMemberReadAsUndefinedAndWriteZero) {
  struct Case {
    const char* key;
    OJ number;
  } cases[] = {{"billPrintModeID", 7},
               {"orderPrintModeID", -2},
               {"vendorTypeID", 9},
               {"vendorTypeID", 0},
               // Beyond every integer type: still no member.
               {"billPrintModeID", OJ(std::uint64_t{18446744073709551615ull})}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.number.dump());
    OJ j = fixture("user_print_mode.json");
    j[c.key] = c.number;
    const UserPrintMode m = readJ<UserPrintMode>(j);
    EXPECT_EQ(OJ::parse(rec::dump(m.toJson()))[c.key], 0);
    EXPECT_EQ(describe(m)[c.key].get<std::string>().find(".Undefined") != std::string::npos, true);
  }
}

UserPrintMode row(VendorType channel, int tableId, PrintMode order, PrintMode bill) {
  UserPrintMode r;
  r.vendorTypeID = channel;
  r.tableID = tableId;
  r.orderPrintModeID = order;
  r.billPrintModeID = bill;
  return r;
}

TEST(UserPrintModeChoice, LastMatchingRowDecidesAndDirectIsTheDefault) {
  const std::vector<UserPrintMode> rows = {
      row(VendorType::Restaurant, 12, PrintMode::Ask, PrintMode::Direct),
      row(VendorType::Paket, 12, PrintMode::Ask, PrintMode::Ask),
      row(VendorType::Restaurant, 12, PrintMode::None, PrintMode::Ask),
      row(VendorType::GelAL, 40, PrintMode::Undefined, PrintMode::None),
  };
  struct Case {
    int kind;
    int id;
    VendorType channel;
    PrintMode expected;
  } cases[] = {
      {1, 12, VendorType::Restaurant, PrintMode::None},    // the second Restaurant row wins
      {2, 12, VendorType::Restaurant, PrintMode::Ask},     // its bill mode
      {1, 13, VendorType::Restaurant, PrintMode::Direct},  // no row for area 13
      {3, 12, VendorType::Restaurant, PrintMode::Direct},  // unknown kind
      {0, 12, VendorType::Restaurant, PrintMode::Direct},
      {1, 12, VendorType::Paket, PrintMode::Ask},  // the channel must match too
      {1, 12, VendorType::HizliSatis, PrintMode::Direct},
      {1, 40, VendorType::GelAL, PrintMode::Undefined},  // a matching Undefined row gives Undefined
      {2, 40, VendorType::GelAL, PrintMode::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.id) + "/" + toString(c.channel));
    EXPECT_EQ(UserPrintMode::choose(rows, c.kind, c.id, c.channel), c.expected);
  }
  EXPECT_EQ(UserPrintMode::choose({}, 1, 12, VendorType::Restaurant), PrintMode::Direct);
}

TEST(UserPrintModeChoice, AsksTheUsersRows) {
  Users user;
  user.userPrintMode = {row(VendorType::Restaurant, 12, PrintMode::Ask, PrintMode::None),
                        row(VendorType::Restaurant, 12, PrintMode::None, PrintMode::Ask)};
  EXPECT_EQ(UserPrintMode::choose(user.userPrintMode, 1, 12, VendorType::Restaurant), PrintMode::None);
  EXPECT_EQ(UserPrintMode::choose(user.userPrintMode, 2, 12, VendorType::Restaurant), PrintMode::Ask);
  EXPECT_EQ(UserPrintMode::choose(user.userPrintMode, 1, 13, VendorType::Restaurant), PrintMode::Direct);
  EXPECT_EQ(UserPrintMode::choose(user.userPrintMode, 3, 12, VendorType::Restaurant), PrintMode::Direct);
  user.userPrintMode.clear();
  EXPECT_EQ(UserPrintMode::choose(user.userPrintMode, 1, 12, VendorType::Restaurant), PrintMode::Direct);
}

// ------------------------------------------------------------ print jobs

TEST(PrinterTaskRecord, AnswerIsReadAndWrittenBackInKeyOrder) {
  const PrinterTask t = readJ<PrinterTask>(fixture("printer_task.json"));
  EXPECT_EQ(t.processValue, "Bill");
  EXPECT_EQ(t.serviceFee, 12.5);
  EXPECT_EQ(rec::dump(t.toJson()), fixtureText("printer_task.written.json"));
  EXPECT_EQ(describe(rec::read<PrinterTask>(rec::dump(t.toJson()))), describe(t));
}

TEST(PrinterTaskRecord, KeyRules) {
  checkKeyRules<PrinterTask>("PrinterTask", fixture("printer_task.json"),
                             {{"id", Rule::Required, "id", {}},
                              {"userID", Rule::Required, "userID", {}},
                              {"processValue", Rule::Nullable, "processValue", {}},
                              {"printerGuid", Rule::Nullable, "printerGuid", {}},
                              {"serviceFee", Rule::Required, "serviceFee", {}},
                              {"isComplate", Rule::Required, "isComplate", {}},
                              {"companyID", Rule::Required, "companyID", {}},
                              {"jobs", Rule::Nullable, "jobs", {}}});
}

TEST(PrinterTaskRecord, ServiceFeeTakesAnyNumber) {
  struct Case {
    const char* value;
    bool reads;
    double fee;
  } cases[] = {
      {"0", true, 0.0},   {"12.5", true, 12.5}, {"12", true, 12.0}, {"1e2", true, 100.0}, {"-3", true, -3.0},
      {"0.0", true, 0.0}, {"\"12\"", false, 0}, {"null", false, 0}, {"true", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    OJ j = fixture("printer_task.json");
    j["serviceFee"] = OJ::parse(c.value);
    if (!c.reads) {
      EXPECT_EQ(failure<PrinterTask>(j.dump()), "PrinterTask.serviceFee");
      continue;
    }
    const PrinterTask t = readJ<PrinterTask>(j);
    EXPECT_EQ(t.serviceFee, c.fee);
    // Always written as a real.
    EXPECT_NE(rec::dump(t.toJson()).find("\"serviceFee\":" + OJ(c.fee).dump()), std::string::npos);
  }
}

TEST(PrinterTaskRecord, WholeNumberFeeKeepsTheWholeBatch) {
  OJ batch = OJ::array();
  const OJ job = fixture("printer_task.json");
  for (const char* fee : {"0", "12", "7.25"}) {
    OJ j = job;
    j["id"] = batch.size() + 1;
    j["serviceFee"] = OJ::parse(fee);
    batch.push_back(j);
  }
  const auto tasks = rec::readList<PrinterTask>(batch.dump());
  ASSERT_EQ(tasks.size(), 3u);
  EXPECT_EQ(tasks[0].serviceFee, 0.0);
  EXPECT_EQ(tasks[1].serviceFee, 12.0);
  EXPECT_EQ(tasks[2].serviceFee, 7.25);
  EXPECT_EQ(tasks[2].id, 3);

  // A job that really is malformed still refuses the batch: no half list.
  batch[1].erase("isComplate");
  try {
    (void)rec::readList<PrinterTask>(batch.dump());
    ADD_FAILURE() << "a batch with a broken job was read";
  } catch (const rec::ReadError& e) {
    EXPECT_EQ(e.path(), "[1].PrinterTask.isComplate");
  }
}

TEST(PrinterTaskRecord, CreationDateNeverFailsAJob) {
  for (const char* value : {"\"no date\"", "12", "\"\"", "null", "{}", "\"2024-03-05T09:07:00\""}) {
    SCOPED_TRACE(value);
    OJ j = fixture("printer_task.json");
    j["createDate"] = OJ::parse(value);
    EXPECT_EQ(describe(readJ<PrinterTask>(j)), describe(readJ<PrinterTask>(fixture("printer_task.json"))));
  }
}

TEST(PrinterTaskRecord, CompletionSetter) {
  PrinterTask t = readJ<PrinterTask>(fixture("printer_task.json"));
  t.setIsComplate(true);
  EXPECT_TRUE(OJ::parse(rec::dump(t.toJson()))["isComplate"].get<bool>());
}

// ------------------------------------------------------- bodies and labels

TEST(PrintBodies, KeysInOrderAndCheckIdAlwaysZero) {
  PrintBillParameter bill;
  bill.langID = 2;
  bill.tableID = 40;
  bill.checksID = 77;
  bill.vendorTypeID = VendorType::Paket;
  EXPECT_EQ(rec::dump(bill.toJson()),
            R"({"langID":2,"vendorTypeID":4,"tableID":40,"checksID":77,"checkID":0})");
  EXPECT_EQ(rec::dump(PrintBillParameter{}.toJson()),
            R"({"langID":0,"vendorTypeID":0,"tableID":0,"checksID":0,"checkID":0})");

  PrintOrderParameter order;
  order.checksID = 77;
  order.orderID = 5;
  order.tableID = 40;
  EXPECT_EQ(rec::dump(order.toJson()), R"({"checksID":77,"orderID":5,"tableID":40})");
}

TEST(PrintLabelRecord, EveryKeyOptional) {
  const OJ full =
      OJ::parse(R"({"ip_address":"10.0.0.9","epl_command":"N\nA50,0,0,1,1,1,N,\"x\"\nP1\n","port":9100})");
  const PrintLabel l = readJ<PrintLabel>(full);
  EXPECT_EQ(l.epl_command, "N\nA50,0,0,1,1,1,N,\"x\"\nP1\n");
  checkKeyRules<PrintLabel>("PrintLabel", full,
                            {{"ip_address", Rule::Optional, "ip_address", ""},
                             {"epl_command", Rule::Optional, "epl_command", ""},
                             {"port", Rule::Optional, "port", 0}});
  EXPECT_EQ(describe(rec::read<PrintLabel>("{}")), describe(PrintLabel{}));
}

// -------------------------------------------------------- malformed input

TEST(PrintRecords, MalformedAnswersFailCleanly) {
  const std::string texts[] = {"",   "{",        "[]",          "null",
                               "12", "\"text\"", "{\"id\":1,}", fixtureText("printer.json").substr(0, 40)};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_NE(failure<Printer>(text), "");
    EXPECT_NE(failure<UserPrintMode>(text), "");
    EXPECT_NE(failure<PrinterTask>(text), "");
    EXPECT_NE(failure<PrintLabel>(text), "");
  }
  // Every cut of a full answer is refused with a reading error, never a crash.
  for (const char* name : {"printer.json", "printer_task.json", "user_print_mode.json"}) {
    const std::string text = fixtureText(name);
    for (std::size_t n = 0; n + 1 < text.size(); ++n) {
      EXPECT_NE(failure<Printer>(text.substr(0, n)), "");
      EXPECT_NE(failure<PrinterTask>(text.substr(0, n)), "");
    }
  }
}

}  // namespace

// ---------------------------------------------------------------- print orders

#include "Models/Print/PrintOrder.h"

namespace {

// The required keys only.
OJ minimalPrintOrder() {
  return OJ{{"checksID", 5},
            {"fontType", 2},
            {"orderNo", 7},
            {"checkNo", 42},
            {"vendorType", 1},
            {"minSlipY", 3},
            {"printerConnectionType", 0}};
}

}  // namespace

TEST(PrintOrderRecord, DefaultsOfAbsentAndNullKeys) {
  const PrintOrder o = rec::read<PrintOrder>(minimalPrintOrder().dump());
  EXPECT_EQ(o.printerColumnSizeID, 2);
  EXPECT_EQ(o.billTemplateID, 1);
  EXPECT_EQ(o.timeOut, 5);
  EXPECT_EQ(o.printerConnectionType, 0) << "kept as read; the printing code decides";
  EXPECT_FALSE(o.title || o.footer || o.paymentNote || o.logo || o.printerName || o.dateTime ||
               o.scheduledDeliveryTime);
  EXPECT_EQ(o.payment.remainingAmount, 0.0);
  EXPECT_TRUE(o.payment.paymentItem.empty() && o.orderItems.empty() && o.exchange.empty());

  OJ nulls = minimalPrintOrder();
  nulls["billTemplateID"] = nullptr;
  nulls["timeOut"] = nullptr;
  nulls["printerName"] = nullptr;
  const PrintOrder n = rec::read<PrintOrder>(nulls.dump());
  EXPECT_EQ(n.billTemplateID, 1);
  EXPECT_EQ(n.timeOut, 5);
  EXPECT_FALSE(n.printerName);
}

TEST(PrintOrderRecord, KeysThatFailAndKeysThatDoNot) {
  struct Case {
    const char* name;
    std::function<void(OJ&)> change;
    bool fails;
  };
  const Case cases[] = {
      {"qrCode as a number", [](OJ& j) { j["qrCode"] = 12; }, true},
      {"qrCode as text is not kept", [](OJ& j) { j["qrCode"] = "abc"; }, false},
      {"required orderNo missing", [](OJ& j) { j.erase("orderNo"); }, true},
      {"required fontType null", [](OJ& j) { j["fontType"] = nullptr; }, true},
      {"timeOut as text", [](OJ& j) { j["timeOut"] = "5"; }, true},
      {"date not a text leaves it empty", [](OJ& j) { j["dateTime"] = 12; }, false},
      {"payment without totalAmount",
       [](OJ& j) {
         j["payment"] = OJ{{"remainingAmount", 0}};
       },
       true},
      {"VAT line without kdvRate",
       [](OJ& j) {
         j["checkSummaryProductGroup"] =
             OJ::array({OJ{{"amount", 1}, {"kdvSubjectVat", 1}, {"totalAmount", 1}}});
       },
       true},
      {"payment item without amount",
       [](OJ& j) {
         j["payment"] = OJ{{"remainingAmount", 0},
                           {"totalAmount", 0},
                           {"paymentItem", OJ::array({OJ{{"paymentTypeID", 1}}})}};
       },
       true},
      {"exchange element without keys", [](OJ& j) { j["exchange"] = OJ::array({OJ::object()}); }, false},
  };
  for (const Case& c : cases) {
    OJ j = minimalPrintOrder();
    c.change(j);
    if (c.fails)
      EXPECT_THROW(rec::read<PrintOrder>(j.dump()), rec::ReadError) << c.name;
    else
      EXPECT_NO_THROW(rec::read<PrintOrder>(j.dump())) << c.name;
  }
  OJ j = minimalPrintOrder();
  j["exchange"] = OJ::array({OJ::object()});
  j["dateTime"] = 12;
  const PrintOrder o = rec::read<PrintOrder>(j.dump());
  ASSERT_EQ(o.exchange.size(), 1u);
  EXPECT_EQ(o.exchange[0].name, "");
  EXPECT_EQ(o.exchange[0].amount, 0.0);
  EXPECT_FALSE(o.dateTime);
}

TEST(PrintOrderRecord, IntegersReadAsNumbersAndTheWriterKeepsItsKeys) {
  OJ j = minimalPrintOrder();
  j["qrCode"] = "q";
  j["exchange"] = OJ::array({OJ{{"name", "USD"}, {"amount", 3}}});
  j["departmentName"] = "Bar";
  j["dateTime"] = "2024-03-05T09:05:00";
  j["payment"] =
      OJ{{"remainingAmount", 0},
         {"totalAmount", 150},
         {"paymentItem", OJ::array({OJ{{"paymentTypeID", 1}, {"amount", 150}, {"name", nullptr}}})}};
  j["checkSummaryProductGroup"] = OJ::array({OJ{{"productGroupName", "Yemek"},
                                                {"amount", 100},
                                                {"kdvRate", 8},
                                                {"kdvSubjectVat", 8},
                                                {"totalAmount", 108}}});
  const PrintOrder o = rec::read<PrintOrder>(j.dump());
  EXPECT_EQ(o.payment.totalAmount, 150.0);
  EXPECT_EQ(o.checkSummaryProductGroup[0].kdvRate, 8.0);
  EXPECT_EQ(o.exchange[0].amount, 3.0);

  const OJ out = o.toJson();
  std::vector<std::string> keys;
  for (auto it = out.begin(); it != out.end(); ++it) keys.push_back(it.key());
  const std::vector<std::string> expected = {"orderNo",
                                             "paymentRequestTypeName",
                                             "footer",
                                             "printerDeviceName",
                                             "checkNo",
                                             "title",
                                             "companyID",
                                             "token",
                                             "dateTime",
                                             "vendorType",
                                             "minSlipY",
                                             "tableName",
                                             "printerColumnSizeID",
                                             "logo",
                                             "fontType",
                                             "userName",
                                             "printerConnectionType",
                                             "printerName",
                                             "vendorDeliveryStatusID",
                                             "vendorName",
                                             "branchName",
                                             "printerIPAddress",
                                             "customerName",
                                             "orderNote",
                                             "billTemplateID",
                                             "checksID",
                                             "customerAddress",
                                             "customerAddressDescription",
                                             "customerPhone",
                                             "orderItems",
                                             "payment",
                                             "checkSummaryProductGroup",
                                             "paymentNote",
                                             "scheduledDeliveryTime",
                                             "timeOut"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(out["dateTime"], "2024-03-05T09:05:00.000");
  EXPECT_EQ(
      out["payment"].dump(),
      R"({"remainingAmount":0.0,"totalAmount":150.0,"paymentItem":[{"isShowDiscountsInCheck":false,"paymentTypeID":1,"name":null,"paymentTypeName":null,"customerName":null,"customerPhone":null,"currencyTypeSymbol":null,"currencyTypeCode":null,"payNote":null,"amount":150.0}]})");
  EXPECT_EQ(
      out["checkSummaryProductGroup"][0].dump(),
      R"({"productGroupName":"Yemek","amount":100.0,"kdvRate":8.0,"kdvSubjectVat":8.0,"totalAmount":108.0})");
}
