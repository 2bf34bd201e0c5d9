// Goldens of the records: every record read from a sample with every key it
// reads, and from the sample with one key missing, null or of another type;
// each outcome (the record's JSON text, or the reading error) must match what
// tests/fixtures/records_golden/<record>.golden holds. The goldens were
// written from the hand-written readers and writers; the records' field
// tables must keep every byte of them.
//
// KESTRUN_WRITE_GOLDEN=1 writes the golden files from the current code
// instead of comparing (only after a change of behaviour that is meant).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "Models/AdditionalProducts.h"
#include "Models/Announcement.h"
#include "Models/ApiResult.h"
#include "Models/AuthenticatedUser.h"
#include "Models/Balance.h"
#include "Models/Branch.h"
#include "Models/CallerId.h"
#include "Models/CallerLogs.h"
#include "Models/CaseTransaction/CaseTransaction.h"
#include "Models/CaseTransaction/CaseTransactionItemType.h"
#include "Models/CashRegister/CashRegister.h"
#include "Models/CashRegister/CashRegisterEntities.h"
#include "Models/Categories.h"
#include "Models/ChangePaymentType/ChangePaymentType.h"
#include "Models/Checks.h"
#include "Models/CourierParameters.h"
#include "Models/CurrencyType.h"
#include "Models/CustomerType.h"
#include "Models/Customers.h"
#include "Models/DeliveryNoteParameter.h"
#include "Models/EDocument/invoice_line.h"
#include "Models/EDocument/search_taxnumber.h"
#include "Models/FireUp.h"
#include "Models/History.h"
#include "Models/KitchenDisplay.h"
#include "Models/LoginRegisteredUser.h"
#include "Models/Message.h"
#include "Models/MessagingData.h"
#include "Models/NewOrders.h"
#include "Models/Payment/Payment.h"
#include "Models/Payment/PaymentTypes.h"
#include "Models/Periods.h"
#include "Models/PopupDataTable.h"
#include "Models/Print/PrintOrder.h"
#include "Models/Print/Printer.h"
#include "Models/Print/ReconciliationsPrint.h"
#include "Models/ProductDetails.h"
#include "Models/ProductPriceTag.h"
#include "Models/ProductPrices.h"
#include "Models/Products.h"
#include "Models/Reconciliations.h"
#include "Models/Reports/BalanceReports.h"
#include "Models/Reports/CaseAndCarrierReports.h"
#include "Models/Reports/CaseReport.h"
#include "Models/Reports/DynamicReport.h"
#include "Models/Reports/OrderDensityReport.h"
#include "Models/Reports/OrderStatusReport.h"
#include "Models/Reports/SummaryReport.h"
#include "Models/Stock/InventoryAndProductCategory.h"
#include "Models/Stock/InventoryAndProductList.h"
#include "Models/Stock/InventoryCountReport.h"
#include "Models/Stock/Warehouse.h"
#include "Models/TableChecks.h"
#include "Models/TableInfo.h"
#include "Models/Tables.h"
#include "Models/Users.h"
#include "Models/VendorOrderDetail.h"
#include "Models/VendorRestaurantStatusList.h"
#include "Models/XReports.h"
#include "Models/ticket/Ticket.h"
#include "RecordTestUtil.h"
#include "platform/json/Record.h"

namespace {

using OJ = nlohmann::ordered_json;

// A variant's outcome as what changed against the full sample's JSON when the
// keys are the same and in the same order ("ok ~{...}"), else in full.
std::string relative(const std::string& full, const std::string& now) {
  const std::string okFull = "ok {", okNow = "ok {";
  // Errors and the bare "ok" carry no JSON object, so they are returned whole. The test also keeps
  // such text away from OJ::parse, which throws on input that is not JSON.
  if (full.rfind(okFull, 0) != 0 || now.rfind(okNow, 0) != 0) return now;
  // substr(3) cuts off "ok ". ordered_json keeps the keys in the order the writer gave them; a
  // type that sorts its keys would hide a reordering.
  const OJ a = OJ::parse(full.substr(3)), b = OJ::parse(now.substr(3));
  // The loop below advances ia without testing it against a.end(); equal sizes are what keep it in
  // bounds.
  if (a.size() != b.size()) return now;
  OJ changed = OJ::object();
  auto ia = a.begin();
  for (auto ib = b.begin(); ib != b.end(); ++ia, ++ib) {
    if (ia.key() != ib.key()) return now;
    // Values are compared as text because nlohmann's == takes 1 and 1.0 as equal, and the goldens
    // have to see that difference. With {"id":7,"name":"a"} as the full JSON and
    // {"id":7,"name":""} now, the result is ok ~{"name":""}.
    if (ia.value().dump() != ib.value().dump()) changed[ib.key()] = ib.value();
  }
  // A variant that changes nothing gives "ok ~{}", so the golden also shows which keys have no
  // effect on the written record.
  return "ok ~" + changed.dump();
}

// Reads a record from the input's text and writes it again, so one line covers reader and writer
// together. Both steps sit inside the try: a std::exception from either becomes a line of text and
// the remaining variants still run.
template <class T>
std::string outcome(const OJ& input) {
  try {
    T t = rec::read<T>(input.dump());
    // Decided at compile time, so a record without toJson can be listed too. Its successful reads
    // give just "ok", which says nothing about the values that were read.
    if constexpr (rec::HasToJson<T>)
      return "ok " + t.toJson().dump();
    else
      return "ok";
  } catch (const rec::ReadError& e) {
    // Path and reason both end up in the golden, so rewording a reason breaks it just as moving
    // the error to another key does.
    return "error " + e.path() + ": " + e.reason();
  } catch (const std::exception& e) {
    return std::string("exception ") + e.what();
  }
}

// The outcomes of the sample and of its one-key variants, one line each.
template <class T>
std::vector<std::string> outcomes(const OJ& sample) {
  // Computed once as the base for relative(). If the sample itself fails to read, relative()
  // returns the variants' outcomes in full.
  const std::string full = outcome<T>(sample);
  // A line is a label, a tab and the outcome. A sample with n keys gives 1 + 3n lines:
  // {"id":7,"name":"a"} gives full, -id, id=null, id=wrong, -name, name=null and name=wrong. They
  // follow the sample's key order, so reordering a sample file moves the golden's lines.
  std::vector<std::string> lines{"full\t" + full};
  for (const auto& [key, value] : sample.items()) {
    // Each variant starts from its own copy, so it differs from the sample in one key. Assigning
    // to a key that exists leaves its place in an ordered_json unchanged.
    OJ without = sample;
    without.erase(key);
    lines.push_back("-" + key + "\t" + relative(full, outcome<T>(without)));
    OJ nulled = sample;
    nulled[key] = nullptr;
    lines.push_back(key + "=null\t" + relative(full, outcome<T>(nulled)));
    OJ wrong = sample;
    wrong[key] = recordtest::wrongTypeFor(value);
    lines.push_back(key + "=wrong\t" + relative(full, outcome<T>(wrong)));
  }
  return lines;
}

// Ties a file name to one instantiation of outcomes. The record type appears in the template
// argument but not in the signature, so unrelated records fit into one array of plain function
// pointers.
struct GoldenCase {
  // Names the sample <name>.json, the golden <name>.golden and the trace of a failure. It has to
  // be unique: two rows with one name would share a golden, and in write mode the later row would
  // overwrite the earlier.
  const char* name;
  std::vector<std::string> (*run)(const OJ&);
};

// A new record needs a row here, a sample file and a golden written from it. The name need not be
// the C++ name: Categories::NameLangValue is listed as Categories_NameLangValue because
// NameLangValue has a row of its own.
const GoldenCase kCases[] = {
    {"AdditionalProducts", &outcomes<AdditionalProducts>},
    {"Announcement", &outcomes<Announcement>},
    {"AuthenticatedUser", &outcomes<AuthenticatedUser>},
    {"Aylar", &outcomes<Aylar>},
    {"Balance", &outcomes<Balance>},
    {"BalanceReportDetails", &outcomes<BalanceReportDetails>},
    {"BalanceReports", &outcomes<BalanceReports>},
    {"Branch", &outcomes<Branch>},
    {"CallerId", &outcomes<CallerId>},
    {"CallerIdGroup", &outcomes<CallerIdGroup>},
    {"CallerLogs", &outcomes<CallerLogs>},
    {"Cari", &outcomes<Cari>},
    {"CaridenTahsilatlar", &outcomes<CaridenTahsilatlar>},
    {"Carrier", &outcomes<Carrier>},
    {"Case", &outcomes<Case>},
    {"CaseAndCarrierReports", &outcomes<CaseAndCarrierReports>},
    {"CaseTransaction", &outcomes<CaseTransaction>},
    {"CaseTransactionItemType", &outcomes<CaseTransactionItemType>},
    {"CashRegister", &outcomes<CashRegister>},
    {"CashierReport", &outcomes<CashierReport>},
    {"Categories", &outcomes<Categories>},
    {"Categories_NameLangValue", &outcomes<Categories::NameLangValue>},
    {"ChangePaymentTypes", &outcomes<ChangePaymentTypes>},
    {"Channel", &outcomes<Channel>},
    {"Check", &outcomes<Check>},
    {"CheckSummaryProductGroup", &outcomes<CheckSummaryProductGroup>},
    {"Checks", &outcomes<Checks>},
    {"ChecksTable", &outcomes<ChecksTable>},
    {"ChecksVendor", &outcomes<ChecksVendor>},
    {"Company", &outcomes<Company>},
    {"ContentLangValue", &outcomes<ContentLangValue>},
    {"Currency", &outcomes<Currency>},
    {"CustomerAddress", &outcomes<CustomerAddress>},
    {"CustomerType", &outcomes<CustomerType>},
    {"Customers", &outcomes<Customers>},
    {"DeliveryNoteParameter", &outcomes<DeliveryNoteParameter>},
    {"Discount", &outcomes<Discount>},
    {"Exchange", &outcomes<Exchange>},
    {"ExtraProduct", &outcomes<ExtraProduct>},
    {"FireUp", &outcomes<FireUp>},
    {"FireUpCategory", &outcomes<FireUpCategory>},
    {"FireUpTable", &outcomes<FireUpTable>},
    {"History", &outcomes<History>},
    {"InventoryAndProductCategory", &outcomes<InventoryAndProductCategory>},
    {"InventoryAndProductList", &outcomes<InventoryAndProductList>},
    {"InventoryCountReport", &outcomes<InventoryCountReport>},
    {"KategoriCiro", &outcomes<KategoriCiro>},
    {"KitchenDisplay", &outcomes<kitchen::KitchenDisplay>},
    {"LabelProduct", &outcomes<LabelProduct>},
    {"LastOrder", &outcomes<LastOrder>},
    {"LoginRegisteredUser", &outcomes<LoginRegisteredUser>},
    {"MenuModel", &outcomes<MenuModel>},
    {"Message", &outcomes<Message>},
    {"MessagingData", &outcomes<MessagingData>},
    {"NameLangValue", &outcomes<NameLangValue>},
    {"NewOrders", &outcomes<NewOrders>},
    {"Order", &outcomes<Order>},
    {"OrderDensityReport", &outcomes<OrderDensityReport>},
    {"OrderItem", &outcomes<kitchen::OrderItem>},
    {"Orders", &outcomes<Orders>},
    {"OrdersItem", &outcomes<OrdersItem>},
    {"Ozet", &outcomes<Ozet>},
    {"Payment", &outcomes<Payment>},
    {"PaymentItem", &outcomes<PaymentItem>},
    {"PaymentType", &outcomes<PaymentType>},
    {"PaymentTypes", &outcomes<PaymentTypes>},
    {"Payments", &outcomes<Payments>},
    {"Periods", &outcomes<Periods>},
    {"Pictures", &outcomes<Pictures>},
    {"PopupDataTable", &outcomes<PopupDataTable>},
    {"PrintLabel", &outcomes<PrintLabel>},
    {"PrintOrder", &outcomes<PrintOrder>},
    {"Printer", &outcomes<Printer>},
    {"PrinterTask", &outcomes<PrinterTask>},
    {"ProductCiro", &outcomes<ProductCiro>},
    {"ProductPrice", &outcomes<ProductPrice>},
    {"ProductPriceMap", &outcomes<ProductPriceMap>},
    {"ProductPriceTag", &outcomes<ProductPriceTag>},
    {"ProductSalesHours", &outcomes<ProductSalesHours>},
    {"ProductTagGroup", &outcomes<ProductTagGroup>},
    {"Products", &outcomes<Products>},
    {"Reconciliations", &outcomes<Reconciliations>},
    {"ReconciliationsPrint", &outcomes<ReconciliationsPrint>},
    {"Role", &outcomes<Role>},
    {"RolePermission", &outcomes<RolePermission>},
    {"Scale", &outcomes<Scale>},
    {"ScaleDefault", &outcomes<ScaleDefault>},
    {"SetMenuProduct", &outcomes<SetMenuProduct>},
    {"SubeCiro", &outcomes<SubeCiro>},
    {"Summary", &outcomes<reports::Summary>},
    {"SummaryReport", &outcomes<reports::SummaryReport>},
    {"TableChecks", &outcomes<TableChecks>},
    {"TableInfo", &outcomes<TableInfo>},
    {"Tables", &outcomes<Tables>},
    {"TahsilatDetayi", &outcomes<TahsilatDetayi>},
    {"TahsilatOzeti", &outcomes<TahsilatOzeti>},
    {"Ticket", &outcomes<Ticket>},
    {"TransactionReload", &outcomes<TransactionReload>},
    {"UserPrintMode", &outcomes<UserPrintMode>},
    {"Users", &outcomes<Users>},
    {"Valid", &outcomes<Valid>},
    {"VendorOrderCancelCategory", &outcomes<couriers::VendorOrderCancelCategory>},
    {"VendorOrderCancelReasons", &outcomes<couriers::VendorOrderCancelReasons>},
    {"VendorOrderDetail", &outcomes<VendorOrderDetail>},
    {"VendorRestaurantStatusList", &outcomes<VendorRestaurantStatusList>},
    {"VendorRestaurantStatusMap", &outcomes<VendorRestaurantStatusMap>},
    {"Warehouse", &outcomes<Warehouse>},
    {"XReports", &outcomes<XReports>},
    {"cashregister_sale_info", &outcomes<cashregister_sale_info>},
    {"dynamic_report", &outcomes<dynamic_report>},
    {"dynamic_report_body", &outcomes<dynamic_report_body>},
    {"dynamic_report_cell", &outcomes<dynamic_report_cell>},
    {"dynamic_report_option", &outcomes<dynamic_report_option>},
    {"hours", &outcomes<hours>},
    {"invoice_line", &outcomes<invoice_line>},
    {"order_status_report_model", &outcomes<order_status_report_model>},
    {"rate", &outcomes<rate>},
    {"search_taxnumber", &outcomes<search_taxnumber>},
    {"vendors", &outcomes<vendors>},
};

// The records_golden folder has to exist before goldens are written, since std::ofstream creates
// files but no folders.
std::string goldenPath(const std::string& name) {
  return std::string(KESTRUN_FIXTURES) + "/records_golden/" + name + ".golden";
}

// A file that cannot be opened gives an empty list. The size check in the test turns that into a
// failure, because outcomes() returns at least the "full" line.
std::vector<std::string> readLines(const std::string& path) {
  // Binary mode, as in the writing branch, so that no platform translates the line ends.
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A line the golden marks "~" depends on the clock (a new UUID, the time of
// reading): only whether the reading succeeded is compared.
bool sameOutcome(const std::string& golden, const std::string& now) {
  // The mark stands before the label, so it is not confused with the "~" of "ok ~{...}", which
  // comes after the tab.
  if (golden.rfind("~", 0) == 0) {
    const auto tab = golden.find('\t');
    // Keeps the label and the first word of the outcome. For "~full", a tab and "ok {...}", the
    // tab is at 5 and the next space at 8, so substr(1, 7) gives "full", the tab and "ok". A bare
    // "ok" has no space after it; find then returns npos and substr runs to the end of the line.
    const std::string head = golden.substr(1, golden.find(' ', tab) - 1);
    // An error where the golden has "ok" still fails here, while changed values pass.
    return now.rfind(head, 0) == 0;
  }
  return golden == now;
}

TEST(RecordGoldens, EveryRecordReadsAndWritesAsItsGolden) {
  // Just the presence of the variable counts, so setting it to 0 writes the goldens as well.
  const bool write = std::getenv("KESTRUN_WRITE_GOLDEN") != nullptr;
  for (const GoldenCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const OJ sample = fixtures::json("records_golden", std::string(c.name) + ".json");
    const std::vector<std::string> now = c.run(sample);
    if (write) {
      // Lines that differ between two runs depend on the clock.
      const std::vector<std::string> again = c.run(sample);
      std::ofstream out(goldenPath(c.name), std::ios::binary);
      // Both runs have the same number of lines, because that number depends on the sample's keys
      // alone; again[i] is therefore in range.
      for (std::size_t i = 0; i < now.size(); ++i) out << (now[i] == again[i] ? "" : "~") << now[i] << "\n";
      // Nothing is compared in write mode, so a passing run there says nothing about the records.
      continue;
    }
    const std::vector<std::string> golden = readLines(goldenPath(c.name));
    // Has to stop before the loop, which indexes golden by the positions of now. ASSERT leaves the
    // whole test, so the records after this one are not compared in that run, whereas the EXPECT
    // below lets the loop go on to further lines and records.
    ASSERT_EQ(golden.size(), now.size()) << "the golden has another number of cases";
    for (std::size_t i = 0; i < now.size(); ++i)
      EXPECT_TRUE(sameOutcome(golden[i], now[i])) << "golden: " << golden[i] << "\nnow:    " << now[i];
  }
}

}  // namespace

// A record written as a table: what the table says is what reading and
// writing do.
#include "platform/json/Fields.h"

namespace {

// The two functions are declared here and defined below the table: the table takes pointers to
// members of the complete struct, and the functions need the table.
struct TableDemo {
  std::int64_t id = 0;
  std::string name;
  std::optional<std::string> note;
  bool hidden = false;  // read, never written
  int version = 3;      // written, never read
  static TableDemo fromJson(rec::Element e);
  rec::Json toJson() const;
};

// The table holds two orders. Entries are read as listed: id, name, hidden, note, legacy, version.
// at() gives the place in the written JSON: name 0, id 1, note 2, version 3. hidden and legacy
// have no place and are not written; legacy has no member either, so its value is checked for its
// type and dropped.
constexpr auto kTableDemoFields = rec::fields<TableDemo>(
    rec::req("id", &TableDemo::id).at(1), rec::opt("name", &TableDemo::name).at(0),
    rec::opt("hidden", &TableDemo::hidden).readOnly(), rec::nul("note", &TableDemo::note).at(2),
    rec::skip("legacy", rec::Reader::Kind::String), rec::out("version", &TableDemo::version).at(3));

TableDemo TableDemo::fromJson(rec::Element e) {
  // The name given here becomes the first part of the error paths, as in "TableDemo.id".
  return rec::readFields(e, "TableDemo", kTableDemoFields);
}
rec::Json TableDemo::toJson() const {
  return rec::writeFields(*this, kTableDemoFields);
}

TEST(FieldTable, ReadsInTableOrderAndWritesInTheWriterPlaces) {
  // The input's key order matches neither the reading nor the writing order, so the output below
  // can come from the table alone. The 9 for version must not replace the default 3.
  const TableDemo d =
      rec::read<TableDemo>(R"({"hidden":true,"note":null,"id":7,"name":"a","legacy":"x","version":9})");
  EXPECT_TRUE(d.hidden);
  EXPECT_EQ(d.version, 3);  // never read
  EXPECT_EQ(d.toJson().dump(), R"({"name":"a","id":7,"note":null,"version":3})");

  // A single bad key names itself; of several, the first in table order wins.
  EXPECT_EQ(recordtest::failure<TableDemo>(R"({"name":"a"})"), "TableDemo.id");
  // A skipped key still has to be of the declared kind: legacy expects a string and gets 2.
  EXPECT_EQ(recordtest::failure<TableDemo>(R"({"id":1,"legacy":2})"), "TableDemo.legacy");
  // note and legacy are both wrong; note is listed earlier in the table and is the one reported.
  EXPECT_EQ(recordtest::failure<TableDemo>(R"({"id":1,"note":5,"legacy":2})"), "TableDemo.note");
  // Three keys are bad here: id is missing, name and legacy have the wrong type. id wins as the
  // first entry, although the input does not mention it.
  EXPECT_EQ(recordtest::failure<TableDemo>(R"({"legacy":2,"name":1})"), "TableDemo.id");
  // A key that is written but not read is not checked for its type, so text passes for the number.
  // The empty string means that the read succeeded.
  EXPECT_EQ(recordtest::failure<TableDemo>(R"({"id":1,"version":"not read"})"), "");
}

}  // namespace
