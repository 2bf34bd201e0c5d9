// Records of the floor and around it: categories, areas and tables, the
// navigation context, dual-screen bodies, till transactions, messages and
// announcements.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Enums/NotificationType.h"
#include "Enums/TableFilter.h"
#include "Enums/VendorType.h"
#include "Models/Announcement.h"
#include "Models/CaseTransaction/CaseTransaction.h"
#include "Models/Categories.h"
#include "Models/DualScreenSlider.h"
#include "Models/DualScreenTemplate.h"
#include "Models/DualScreen_NewOrder.h"
#include "Models/Message.h"
#include "Models/PopupDataTable.h"
#include "Models/TableInfo.h"
#include "Models/Tables.h"
#include "RecordTestUtil.h"

namespace {

using namespace recordtest;

// Pins the fixture folder to "floor". The call must stay qualified: this overload hides the
// recordtest function of the same name, so an unqualified call with two arguments would not find
// it.
std::string fixtureText(const std::string& name) {
  return recordtest::fixtureText("floor", name);
}
// Parses afresh on each call and returns by value, so a test may edit the result without touching
// what another test reads.
OJ fixture(const std::string& name) {
  return OJ::parse(fixtureText(name));
}

// An empty date becomes JSON null, which keeps "no date" apart from a date text when two described
// records are compared.
OJ when(const OptDateTime& d) {
  return d ? OJ(CustomDateTimeConverter::toJson(d)) : OJ(nullptr);
}

// Every field of a record by field name, the read-only ones included.
OJ describe(const Categories::NameLangValue& v) {
  // The describe overloads are what the tests compare instead of the records themselves. A field
  // left out here would escape those comparisons unnoticed, so a new record field needs a line in
  // its overload. The names are C++ field names, which can differ from the JSON keys the reader
  // uses.
  return OJ{{"ID", v.ID},
            {"RowID", v.RowID},
            {"Status", v.Status},
            {"TableName", v.TableName},
            {"ColumnName", v.ColumnName},
            {"LanguageID", v.LanguageID},
            {"LanguageCode", v.LanguageCode},
            {"Value", v.Value},
            {"MainCategoryID", v.MainCategoryID},
            {"CompanyID", v.CompanyID}};
}
// Calls itself for the sub-categories and ends at a category without any. The lists keep their
// order, so a reordered list counts as a difference.
OJ describe(const Categories& c) {
  OJ subs = OJ::array();
  for (const auto& s : c.subCategory) subs.push_back(describe(s));
  OJ names = OJ::array();
  for (const auto& n : c.categoryName) names.push_back(describe(n));
  return OJ{{"id", c.id},
            {"status", c.status},
            {"parentID", c.parentID},
            {"sort", c.sort},
            {"name", c.name},
            {"parentName", c.parentName},
            {"pictureFile", c.pictureFile},
            {"productCount", c.productCount},
            {"companyID", c.companyID},
            {"subCategory", subs},
            {"categoryName", names},
            {"branchID", c.branchID},
            {"color", c.color},
            {"isStopSale", c.isStopSale}};
}
// Dates go through when() and the channel through toString(), so a failed comparison prints
// readable values. The field is called "vendorType" here while the JSON key is "vendorTypeID"; key
// rules must name both.
OJ describe(const Tables& t) {
  OJ tables = OJ::array();
  for (const auto& s : t.parentTable) tables.push_back(describe(s));
  return OJ{{"id", t.id},
            {"name", t.name},
            {"menuID", t.menuID},
            {"guid", t.guid},
            {"companyID", t.companyID},
            {"userID", t.userID},
            {"userName", t.userName},
            {"customerName", t.customerName},
            {"capacity", t.capacity},
            {"status", t.status},
            {"isDefaultMenuID", t.isDefaultMenuID},
            {"parentID", t.parentID},
            {"productPriceTagID", t.productPriceTagID},
            {"productPriceTagName", t.productPriceTagName},
            {"pictureFile", t.pictureFile},
            {"orderUsers", t.orderUsers},
            {"shortUrl", t.shortUrl},
            {"tableStatusID", t.tableStatusID},
            {"activeUserName", t.activeUserName},
            {"vendorType", toString(t.vendorType)},
            {"branchID", t.branchID},
            {"tableCreateDate", when(t.tableCreateDate)},
            {"lastOrderDate", when(t.lastOrderDate)},
            {"activeUserID", t.activeUserID},
            {"courrierProviderAutoAssignmentDuration", t.courrierProviderAutoAssignmentDuration},
            {"netAmount", t.netAmount},
            {"fireUpProductQuantity", t.fireUpProductQuantity},
            {"transferedTableName", t.transferedTableName},
            {"isPoolActive", t.isPoolActive},
            {"adultPax", t.adultPax},
            {"childPax", t.childPax},
            {"parentTable", tables}};
}
// As with Tables, the channel is listed as "vendorType" although it is read from "vendorTypeID".
// EveryKeyIsOptional has to swap that entry before it derives rules from this object.
OJ describe(const TableInfo& t) {
  return OJ{{"customerID", t.customerID},
            {"customerName", t.customerName},
            {"addressID", t.addressID},
            {"userID", t.userID},
            {"address", t.address},
            {"tableId", t.tableId},
            {"tableParentId", t.tableParentId},
            {"checksId", t.checksId},
            {"checkId", t.checkId},
            {"priceTagID", t.priceTagID},
            {"vendorType", toString(t.vendorType)},
            {"tableName", t.tableName},
            {"checkNo", t.checkNo},
            {"tableStatusID", t.tableStatusID},
            {"adultQuantity", t.adultQuantity},
            {"childQuantity", t.childQuantity},
            {"paymentAmount", t.paymentAmount},
            {"paymentType", t.paymentType},
            {"paymentUserID", t.paymentUserID},
            {"paymentCreditCardID", t.paymentCreditCardID},
            {"cashRegisterUserGuid", t.cashRegisterUserGuid},
            {"cashRegisterDemandingUserGuid", t.cashRegisterDemandingUserGuid},
            {"isShowDiscountsInCheck", t.isShowDiscountsInCheck},
            {"bankID", t.bankID},
            {"paymentOrderItemKey", t.paymentOrderItemKey},
            {"paymentProcessType", t.paymentProcessType}};
}
// A new record carries the current time in its three dates, so the descriptions of two records
// built at different moments may differ. Tests that use defaults drop those dates first.
OJ describe(const CaseTransaction& t) {
  return OJ{{"id", t.id},
            {"approveUserName", t.approveUserName},
            {"userName", t.userName},
            {"branchName", t.branchName},
            {"transactionUserName", t.transactionUserName},
            {"name", t.name},
            {"isApprove", t.isApprove},
            {"approveUserID", t.approveUserID},
            {"approveDate", when(t.approveDate)},
            {"amount", t.amount},
            {"currencyTypeID", t.currencyTypeID},
            {"currencyTypeSymbol", t.currencyTypeSymbol},
            {"currencyTypeCode", t.currencyTypeCode},
            {"transactionTypeID", t.transactionTypeID},
            {"transactionTypeName", t.transactionTypeName},
            {"userID", t.userID},
            {"reconciliationsApprovalDate", when(t.reconciliationsApprovalDate)},
            {"reconciliationsApprovalUserID", t.reconciliationsApprovalUserID},
            {"isReconciliations", t.isReconciliations},
            {"companyID", t.companyID},
            {"createDate", when(t.createDate)},
            {"paymentTypeID", t.paymentTypeID},
            {"paymentTypeName", t.paymentTypeName},
            {"caseTransactionItemTypeID", t.caseTransactionItemTypeID},
            {"caseTransactionItemTypeName", t.caseTransactionItemTypeName},
            {"transactionUserID", t.transactionUserID},
            {"specialCode", t.specialCode},
            {"status", t.status}};
}
// Both "body" and "Body" end up in the single field "body", so only one entry appears for them.
OJ describe(const Message& m) {
  return OJ{{"id", m.id},
            {"createDate", when(m.createDate)},
            {"isRead", m.isRead},
            {"body", m.body},
            {"subject", m.subject},
            {"sendUserID", m.sendUserID},
            {"sendUserName", m.sendUserName},
            {"receiverUserID", m.receiverUserID},
            {"receiverUserName", m.receiverUserName},
            {"companyID", m.companyID},
            {"status", m.status},
            {"data", m.data},
            {"messageType", m.messageType},
            {"isPriority", m.isPriority},
            {"notificationType", toString(m.notificationType)},
            {"isOpenPopUp", m.isOpenPopUp}};
}
OJ describe(const Announcement& a) {
  return OJ{{"id", a.id},
            {"isRequiredRead", a.isRequiredRead},
            {"isRead", a.isRead},
            {"status", a.status},
            {"title", a.title},
            {"content", a.content},
            {"createDate", when(a.createDate)}};
}

// Shorter form of the helper for the records of this document's tests. The describe overloads have
// to be declared above this template, because argument-dependent lookup would not find functions
// in the unnamed namespace later.
template <class T>
void checkKeyRules(const std::string& record, const OJ& full, const std::vector<KeyRule>& rules) {
  // A lambda is needed because describe is an overload set and cannot be passed by name as one
  // callable; inside the lambda the type T picks the overload.
  recordtest::checkKeyRules<T>(record, full, rules, [](const T& t) { return describe(t); });
}

// Turns a described default record into one Optional rule per field, using the field name as the
// JSON key too. For example {"checkId": 0} gives the rule that a missing "checkId" leaves 0.
// Callers must first erase fields that are required, that have no fixed default or whose key is
// spelled differently, and add those rules by hand.
std::vector<KeyRule> allOptional(const OJ& defaults) {
  std::vector<KeyRule> rules;
  for (const auto& [key, value] : defaults.items()) rules.push_back({key, Rule::Optional, key, value});
  return rules;
}

// Whole-second local times around a call, for dates that default to now.
bool isAboutNow(const OptDateTime& d, LocalDateTime before) {
  // The caller takes "before" ahead of creating the record; the upper bound is read here, so a
  // slow test still passes. A second of slack on each side absorbs rounding: with before at
  // 10:00:00, a date of 09:59:59 is still accepted and 09:59:58 is not. An empty date is false,
  // and the && keeps it from being dereferenced.
  return d && *d >= before - std::chrono::seconds(1) && *d <= localNow() + std::chrono::seconds(1);
}

// ------------------------------------------------------------ enumerations

TEST(OrderChannel, NumbersTextsAndGetters) {
  // Rows 0 to 4 pair each number with its member. Rows 5 and -4 lie above and below that range and
  // must fall back to Undefined instead of failing.
  struct Case {
    std::int64_t number;
    VendorType member;
    const char* text;
  } cases[] = {{0, VendorType::Undefined, "VendorType.Undefined"},
               {1, VendorType::Restaurant, "VendorType.Restaurant"},
               {2, VendorType::GelAL, "VendorType.GelAL"},
               {3, VendorType::HizliSatis, "VendorType.HizliSatis"},
               {4, VendorType::Paket, "VendorType.Paket"},
               {5, VendorType::Undefined, "VendorType.Undefined"},
               {-4, VendorType::Undefined, "VendorType.Undefined"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(vendorTypeFromInt(c.number), c.member);
    EXPECT_EQ(toString(c.member), c.text);
    // The way back is lossy for unknown numbers: 5 becomes Undefined, and Undefined gives 0, not
    // 5. For the four real channels the number comes back unchanged.
    const int number = c.member == VendorType::Undefined ? 0 : int(c.number);
    EXPECT_EQ(parseintVendorType(c.member), number);
    EXPECT_EQ(RoleEx::value(c.member), number);
  }
  // An empty optional counts as Undefined, so callers get 0 without checking first.
  EXPECT_EQ(parseintVendorType(std::nullopt), 0);
  EXPECT_EQ(RoleEx::value(VendorType::GelAL), 2);
  // A value that is no member.
  EXPECT_EQ(parseintVendorType(static_cast<VendorType>(9)), 0);
  // The cast makes a value that matches no enumerator. The getter has to answer 0 and not hand the
  // raw 9 on.
  EXPECT_EQ(RoleEx::value(static_cast<VendorType>(9)), 0);

  EXPECT_EQ(toString(TableFilter::Masalarim), "TableFilter.Masalarim");
  EXPECT_EQ(toString(TableFilter::Undefined), "TableFilter.Undefined");
  EXPECT_EQ(toString(NotificationType::Ready), "NotificationType.Ready");
}

// -------------------------------------------------------------- categories

TEST(CategoryRecord, AnswerIsReadAndWrittenBackInKeyOrder) {
  // The fixture nests two levels below the root, which shows that the reader recurses and does not
  // stop at the first list.
  const Categories c = readJ<Categories>(fixture("category.json"));
  EXPECT_TRUE(c.isStopSale);
  // The size checks are ASSERTs because the next statements index into the lists; an EXPECT would
  // carry on and read past the end of an empty one.
  ASSERT_EQ(c.subCategory.size(), 1u);
  ASSERT_EQ(c.subCategory[0].subCategory.size(), 1u);
  EXPECT_EQ(c.subCategory[0].subCategory[0].name, "Çay");
  ASSERT_EQ(c.categoryName.size(), 2u);
  EXPECT_EQ(c.categoryName[1].Value, "Getränke");
  // "isStopSale" and "categoryName" are not written.
  EXPECT_EQ(rec::dump(c.toJson()), fixtureText("category.written.json"));
}

TEST(CategoryRecord, KeyRules) {
  // Each rule names the JSON key, how strict the reader is, the field to look at and the value
  // that field holds when the key is missing. That last value has a meaning for Optional keys and
  // is left empty for the others. A change in how strictly the reader treats a key has to be
  // repeated here.
  checkKeyRules<Categories>("Categories", fixture("category.json"),
                            {{"isStopSale", Rule::Required, "isStopSale", {}},
                             {"id", Rule::Required, "id", {}},
                             {"status", Rule::Required, "status", {}},
                             {"color", Rule::Nullable, "color", {}},
                             {"parentID", Rule::Required, "parentID", {}},
                             {"sort", Rule::Required, "sort", {}},
                             {"name", Rule::Optional, "name", ""},
                             {"pictureFile", Rule::Nullable, "pictureFile", {}},
                             {"productCount", Rule::Required, "productCount", {}},
                             {"companyID", Rule::Required, "companyID", {}},
                             {"subCategory", Rule::Optional, "subCategory", OJ::array()},
                             {"categoryName", Rule::Optional, "categoryName", OJ::array()},
                             {"branchID", Rule::Required, "branchID", {}}});
  // "parentName" is null in the fixture; a text reads as that text.
  OJ j = fixture("category.json");
  j["parentName"] = "Menü";
  EXPECT_EQ(readJ<Categories>(j).parentName, "Menü");
  // A number is not turned into text: the read fails, and the path names the record and then the
  // key.
  j["parentName"] = 3;
  EXPECT_EQ(failure<Categories>(j.dump()), "Categories.parentName");
}

TEST(CategoryRecord, NestedFailuresRefuseTheWholeCategory) {
  // A failure path is built from the outside in: the key and index of the parent, then the record
  // name and key of the element. In the first row the element also lacks "status" and other
  // required keys, yet "isStopSale" is reported, so the expected path depends on which key the
  // reader checks first. A null element has no key to name, so its path ends at the record. The
  // last row goes one level deeper and repeats the pattern.
  struct Case {
    const char* patch;  // replaces the sub-category list
    const char* path;
  } cases[] = {
      {R"([{"id":1}])", "Categories.subCategory[0].Categories.isStopSale"},
      {R"([null])", "Categories.subCategory[0].Categories"},
      {R"([{"isStopSale":false,"id":2,"status":1,"parentID":21,"sort":1,"productCount":0,"companyID":5,
           "branchID":8,"subCategory":[{"isStopSale":"no"}]}])",
       "Categories.subCategory[0].Categories.subCategory[0].Categories.isStopSale"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.patch);
    // Starts from a fresh fixture in each round, so that one patch cannot influence the next case.
    OJ j = fixture("category.json");
    j["subCategory"] = OJ::parse(c.patch);
    EXPECT_EQ(failure<Categories>(j.dump()), c.path);
  }
  OJ j = fixture("category.json");
  // Breaks the second name only, which shows that the index in the path is that of the broken
  // element and that the inner record appears under its own name.
  j["categoryName"][1]["Value"] = 5;
  EXPECT_EQ(failure<Categories>(j.dump()), "Categories.categoryName[1].NameLangValue.Value");
}

TEST(CategoryRecord, MinimalCategoryAndLanguageNames) {
  // Holds just the eight required keys. The nullable "color" and "pictureFile" are absent too and
  // do not stop the read.
  const Categories minimal = rec::read<Categories>(
      R"({"isStopSale":false,"id":4,"status":1,"parentID":0,"sort":0,"productCount":0,"companyID":5,"branchID":8})");
  EXPECT_TRUE(minimal.subCategory.empty());
  EXPECT_TRUE(minimal.categoryName.empty());
  // The same text without "isStopSale", so that key alone can be the cause of the failure.
  EXPECT_EQ(failure<Categories>(
                R"({"id":4,"status":1,"parentID":0,"sort":0,"productCount":0,"companyID":5,"branchID":8})"),
            "Categories.isStopSale");

  // Only "LanguageID" and "Value": everything else stays at its default;
  // keys are capitalised, so "value" is not "Value".
  const auto only =
      Categories::NameLangValue::fromJson(rec::Document(R"({"LanguageID":2,"Value":"Drinks"})").root());
  // Built by hand from a blank record, so comparing the whole description also proves that the
  // other eight fields were left alone.
  Categories::NameLangValue expected;
  expected.LanguageID = 2;
  expected.Value = "Drinks";
  EXPECT_EQ(describe(only), describe(expected));
  rec::Document lower(R"({"LanguageID":2,"value":"Drinks"})");
  EXPECT_EQ(Categories::NameLangValue::fromJson(lower.root()).Value, "");

  // Copied by value on purpose: fixture() returns a temporary, and a reference to an element
  // inside it would dangle after this statement.
  const OJ names = fixture("category.json")["categoryName"][0];
  checkKeyRules<Categories::NameLangValue>("NameLangValue", names,
                                           allOptional(describe(Categories::NameLangValue{})));
  // Unlike a category, a language name is written with the same keys, in the same order, as it
  // came in, so the text can be compared with the fixture directly.
  const auto first = readJ<Categories::NameLangValue>(names);
  EXPECT_EQ(rec::dump(first.toJson()), names.dump());
}

TEST(CategoryRecord, CopyThroughTheWriterIsRefused) {
  // The writer leaves out "isStopSale", which the reader requires.
  const Categories c = readJ<Categories>(fixture("category.json"));
  // Reading the writer's output is therefore no way to duplicate a category; copy the object
  // instead.
  EXPECT_EQ(failure<Categories>(rec::dump(c.toJson())), "Categories.isStopSale");
}

TEST(CategoryRecord, RequestBody) {
  // "id" and "parentID" are left unset to show that unset fields are still sent: the first as 0,
  // the second as null.
  CategoryParameter p;
  p.pageIndex = 1;
  p.pageSize = 9999;
  p.companyID = 5;
  p.langID = 1;
  p.status = 1;
  p.branchID = 8;
  EXPECT_EQ(
      rec::dump(p.toJson()),
      R"({"id":0,"pageIndex":1,"pageSize":9999,"companyID":5,"parentID":null,"langID":1,"status":1,"branchID":8})");
}

// ------------------------------------------------------------------ tables

TEST(TablesRecord, AreaIsReadAndWrittenBackInKeyOrder) {
  // The area keeps its tables in "parentTable", and each of them is again a Tables record, so one
  // reader and one writer serve both levels.
  const Tables area = readJ<Tables>(fixture("area.json"));
  ASSERT_EQ(area.parentTable.size(), 2u);
  const Tables& b1 = area.parentTable[0];
  EXPECT_EQ(b1.id, 31);
  EXPECT_EQ(area.parentTable[1].id, 32);
  EXPECT_TRUE(b1.parentTable.empty()) << "a table carries no tables";
  EXPECT_EQ(b1.netAmount, 230.0);
  EXPECT_EQ(b1.orderUsers, "9,12");
  EXPECT_EQ(when(b1.lastOrderDate), "2024-03-05T10:15:30.250");
  EXPECT_EQ(area.courrierProviderAutoAssignmentDuration, 15);
  // Compares text, not parsed values, so the key order and the way numbers are written count as
  // well. Moving a key in the writer means updating the expected fixture.
  EXPECT_EQ(rec::dump(area.toJson()), fixtureText("area.written.json"));
}

TEST(TablesRecord, KeyRules) {
  // Uses a table, not the area, as the sample. "parentTable", the two dates and the channel
  // mapping have tests of their own, because their results depend on more than whether the key is
  // present.
  const OJ table = fixture("area.json")["parentTable"][0];
  // "checksID" and "amount" have an empty field name because the record described above has no
  // field for them; only how the reader reacts to the keys is tested.
  std::vector<KeyRule> rules = {
      {"transferedTableName", Rule::Optional, "transferedTableName", ""},
      {"isPoolActive", Rule::Optional, "isPoolActive", false},
      {"fireUpProductQuantity", Rule::Optional, "fireUpProductQuantity", 0},
      {"checksID", Rule::Checked, "", {}},
      {"amount", Rule::Checked, "", {}},
      {"netAmount", Rule::Optional, "netAmount", 0.0},
      {"name", Rule::Optional, "name", ""},
      {"adultPax", Rule::Optional, "adultPax", 0},
      {"childPax", Rule::Optional, "childPax", 0},
      {"courrierProviderAutoAssignmentDuration", Rule::Optional, "courrierProviderAutoAssignmentDuration", 0},
      {"orderUsers", Rule::Optional, "orderUsers", ""},
      {"menuID", Rule::Nullable, "menuID", {}},
      {"userName", Rule::Optional, "userName", ""},
      {"customerName", Rule::Optional, "customerName", ""},
      {"pictureFile", Rule::Nullable, "pictureFile", {}},
      {"shortUrl", Rule::Nullable, "shortUrl", {}},
      {"activeUserName", Rule::Nullable, "activeUserName", {}},
  };
  // The twelve keys without which no table is read. DeepNestingIsRefusedNotOverflowed writes the
  // same twelve at every level, so a new required key has to be added there too.
  for (const char* key : {"id", "companyID", "userID", "capacity", "status", "isDefaultMenuID", "parentID",
                          "productPriceTagID", "tableStatusID", "vendorTypeID", "branchID", "activeUserID"})
    rules.push_back({key, Rule::Required, key, {}});
  checkKeyRules<Tables>("Tables", table, rules);
  // Nullable texts that the fixture sends as null read as texts too.
  OJ j = table;
  // These two are null in the fixture and so have no rule above; giving them a text shows that the
  // value arrives in the right field.
  j["guid"] = "g-1";
  j["productPriceTagName"] = "Salon";
  const Tables t = readJ<Tables>(j);
  EXPECT_EQ(t.guid, "g-1");
  EXPECT_EQ(t.productPriceTagName, "Salon");
}

TEST(TablesRecord, TablesOfAnArea) {
  const OJ area = fixture("area.json");
  const OJ tables = area["parentTable"];
  // "parentID" decides whether "parentTable" is looked at. With 0 the record is an area and its
  // list is read; with 5 it is a table, and whatever stands under the key is ignored, even the
  // number 17. For an area, the text "[]" and null both count as an empty list. Any other text is
  // refused and not parsed, and the path then ends at the key because no element was reached.
  struct Case {
    const char* name;
    int parentID;
    OJ parentTable;
    std::string failPath;  // "" reads
    // Expected ids in list order. A null element stays in the list as a blank table with id 0 and
    // is not skipped, so {31, 0} has two entries.
    std::vector<int> ids;
  } cases[] = {
      {"area with two tables", 0, tables, "", {31, 32}},
      {"same tables under a table", 5, tables, "", {}},
      {"empty list as text", 0, "[]", "", {}},
      {"empty list", 0, OJ::array(), "", {}},
      {"null", 0, nullptr, "", {}},
      {"a table ignores a wrong type", 5, 17, "", {}},
      {"other text", 0, "[{}]", "Tables.parentTable", {}},
      {"object", 0, OJ::object(), "Tables.parentTable", {}},
      {"null element gives a blank table", 0, OJ::array({tables[0], nullptr}), "", {31, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OJ j = area;
    j["parentID"] = c.parentID;
    j["parentTable"] = c.parentTable;
    if (!c.failPath.empty()) {
      EXPECT_EQ(failure<Tables>(j.dump()), c.failPath);
      // A refused read yields no record, so there are no ids to compare.
      continue;
    }
    const Tables t = readJ<Tables>(j);
    std::vector<int> ids;
    for (const Tables& x : t.parentTable) ids.push_back(x.id);
    EXPECT_EQ(ids, c.ids);
  }
  // A broken table refuses its area, and the floor list with it.
  OJ broken = area;
  // Removes a required key from the second table only; the first table and the area itself stay
  // valid.
  broken["parentTable"][1].erase("capacity");
  EXPECT_EQ(failure<Tables>(broken.dump()), "Tables.parentTable[1].Tables.capacity");
  // The intact area comes first, so the failure has to be reported for index 1, and one broken
  // area must refuse the whole list.
  OJ floor = OJ::array({area, broken});
  // failure() reads a single record. A list goes through readList, so the exception is caught here
  // to look at its path.
  try {
    (void)rec::readList<Tables>(floor.dump());
    // Without this the test would pass when nothing is thrown.
    ADD_FAILURE() << "a floor with a broken table was read";
  } catch (const rec::ReadError& e) {
    // The list index is put in front of the path that the broken area gives on its own.
    EXPECT_EQ(e.path(), "[1].Tables.parentTable[1].Tables.capacity");
  }
}

TEST(TablesRecord, NoObjectGivesTheDefaults) {
  // A missing value and a JSON null both give a default record, not an error. That is how a null
  // element of "parentTable" becomes a blank table; a null sub-category, in contrast, is refused.
  EXPECT_EQ(describe(Tables::fromJson(std::nullopt)), describe(Tables{}));
  rec::Document null("null");
  EXPECT_EQ(describe(Tables::fromJson(null.root())), describe(Tables{}));
  // Shows what a blank record sends: plain texts as "", nullable ones as null and the list as [].
  // The ten fields that resetUnwritten() clears do not appear.
  EXPECT_EQ(
      rec::dump(Tables{}.toJson()),
      R"({"id":0,"name":"","menuID":null,"guid":null,"companyID":0,"userID":0,"userName":"",)"
      R"("customerName":"","capacity":0,"status":0,"isDefaultMenuID":0,"parentID":0,"productPriceTagID":0,)"
      R"("productPriceTagName":null,"pictureFile":null,"shortUrl":null,"tableStatusID":0,)"
      R"("activeUserName":null,"vendorTypeID":0,"branchID":0,"activeUserID":0,"parentTable":[]})");
}

TEST(TablesRecord, ChannelNumbersAndDates) {
  const OJ table = fixture("area.json")["parentTable"][0];
  // Pairs an input with both its effects: what the field holds after reading and what the writer
  // then sends. An unknown channel such as 7 reads as Undefined and goes out as 0, so the original
  // number is lost. A date that is a number, an empty text, null or an array reads as no date and
  // does not fail the record.
  struct Case {
    const char* key;
    OJ value;
    const char* field;
    OJ read;
    OJ written;  // value under the key in the writer's output, null when not written
  } cases[] = {
      {"vendorTypeID", 7, "vendorType", "VendorType.Undefined", 0},
      {"vendorTypeID", 4, "vendorType", "VendorType.Paket", 4},
      {"vendorTypeID", 0, "vendorType", "VendorType.Undefined", 0},
      {"netAmount", 12, "netAmount", 12.0, nullptr},
      {"tableCreateDate", 12, "tableCreateDate", nullptr, nullptr},
      {"tableCreateDate", "", "tableCreateDate", nullptr, nullptr},
      {"tableCreateDate", nullptr, "tableCreateDate", nullptr, nullptr},
      {"lastOrderDate", OJ::array(), "lastOrderDate", nullptr, nullptr},
      {"lastOrderDate", "2024-12-31T23:59:59.999", "lastOrderDate", "2024-12-31T23:59:59.999", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value.dump());
    OJ j = table;
    j[c.key] = c.value;
    const Tables t = readJ<Tables>(j);
    // Takes the whole table as read from the unchanged fixture and replaces one field, so a key
    // that disturbed another field would show up.
    OJ expected = describe(readJ<Tables>(table));
    expected[c.field] = c.read;
    EXPECT_EQ(describe(t), expected);
    const OJ written = OJ::parse(rec::dump(t.toJson()));
    // Null in the case means that the key is absent, not that null is written. The branch is
    // needed because "written" is const, and [] on a const object requires the key to exist.
    if (c.written.is_null())
      EXPECT_FALSE(written.contains(c.key));
    else
      EXPECT_EQ(written[c.key], c.written);
  }
  // Leaving the key out has the same result as sending null.
  OJ without = table;
  without.erase("tableCreateDate");
  EXPECT_FALSE(readJ<Tables>(without).tableCreateDate.has_value());
}

// Puts the ten fields that the writer does not send back to their defaults, in the record and in
// all tables below it. The list has to match Tables::toJson: when the writer gains one of these
// keys, its line must go, or the copy test fails.
void resetUnwritten(Tables& t) {
  const Tables blank;
  t.orderUsers = blank.orderUsers;
  t.tableCreateDate = blank.tableCreateDate;
  t.lastOrderDate = blank.lastOrderDate;
  t.courrierProviderAutoAssignmentDuration = blank.courrierProviderAutoAssignmentDuration;
  t.netAmount = blank.netAmount;
  t.fireUpProductQuantity = blank.fireUpProductQuantity;
  t.transferedTableName = blank.transferedTableName;
  t.isPoolActive = blank.isPoolActive;
  t.adultPax = blank.adultPax;
  t.childPax = blank.childPax;
  for (Tables& child : t.parentTable) resetUnwritten(child);
}

TEST(TablesRecord, CopyThroughTheWriterLosesTheReadOnlyFields) {
  const Tables area = readJ<Tables>(fixture("area.json"));
  const Tables copy = rec::read<Tables>(rec::dump(area.toJson()));
  // Starts from the full area and not from a blank record, so each field that is written must
  // survive the round trip to match.
  Tables expected = area;
  resetUnwritten(expected);
  EXPECT_EQ(describe(copy), describe(expected));
  // Guards the test itself: if the fixture held only defaults in the unwritten fields, the
  // comparison above would prove nothing about them.
  EXPECT_NE(describe(copy), describe(area)) << "the fixture should hold read-only values";
}

// ----------------------------------------------------- navigation context

TEST(TableInfoRecord, ReadAndWrittenWithItsTwoSpellings) {
  const TableInfo t = readJ<TableInfo>(fixture("table_info.json"));
  EXPECT_EQ(t.customerName, "Ali Veli");
  EXPECT_EQ(t.checkId, 7);
  EXPECT_EQ(t.vendorType, VendorType::Paket);
  EXPECT_EQ(rec::dump(t.toJson()), fixtureText("table_info.written.json"));

  // Read back, the capitalised keys are not the reader's: name and check id
  // are lost, everything else stays.
  const TableInfo copy = rec::read<TableInfo>(rec::dump(t.toJson()));
  // Only the two lost fields are overwritten, so losing a third one would fail the comparison.
  OJ expected = describe(t);
  expected["customerName"] = "";
  expected["checkId"] = 0;
  EXPECT_EQ(describe(copy), expected);
}

TEST(TableInfoRecord, EveryKeyIsOptional) {
  EXPECT_EQ(describe(rec::read<TableInfo>("{}")), describe(TableInfo{}));
  OJ defaults = describe(TableInfo{});
  // This field is read from "vendorTypeID", so the rule that would be derived from its name has
  // the wrong key. The rule added below names key and field separately.
  defaults.erase("vendorType");
  std::vector<KeyRule> rules = allOptional(defaults);
  rules.push_back({"vendorTypeID", Rule::Optional, "vendorType", "VendorType.Undefined"});
  checkKeyRules<TableInfo>("TableInfo", fixture("table_info.json"), rules);
}

TEST(TableInfoRecord, Cases) {
  struct Case {
    const char* json;
    // Just the differences are listed, so an empty list means that the input leaves a new record
    // unchanged. That holds for channel 9, which is unknown and stays Undefined, for a null
    // "bankID", and for the capitalised keys that the writer uses but the reader does not know.
    std::vector<std::pair<const char*, OJ>> fields;  // fields that differ from a new record
  } cases[] = {
      {R"({"checksId":42,"paymentAmount":10})", {{"checksId", 42}, {"paymentAmount", 10.0}}},
      {R"({"vendorTypeID":9})", {}},
      {R"({"vendorTypeID":3})", {{"vendorType", "VendorType.HizliSatis"}}},
      {R"({"bankID":null})", {}},
      {R"({"customerName":"Ayşe","checkId":7})", {{"customerName", "Ayşe"}, {"checkId", 7}}},
      {R"({"CustomerName":"Ayşe","CheckId":7})", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Lays the listed differences over a new record and compares all fields, so side effects on
    // other fields are caught too.
    OJ expected = describe(TableInfo{});
    for (const auto& [field, value] : c.fields) expected[field] = value;
    EXPECT_EQ(describe(rec::read<TableInfo>(c.json)), expected);
  }
  TableInfo paket;
  paket.vendorType = VendorType::Paket;
  EXPECT_EQ(OJ::parse(rec::dump(paket.toJson()))["vendorTypeID"], 4);
  // The same number as the fields in describe(const TableInfo&): one key for each. A new field
  // that is written changes this count.
  EXPECT_EQ(OJ::parse(rec::dump(paket.toJson())).size(), 26u);
  // Optional means that the key may be missing, not that any type will do: a digit text for a
  // number, or a number for a text, still refuses the record.
  EXPECT_EQ(failure<TableInfo>(R"({"tableId":"31"})"), "TableInfo.tableId");
  EXPECT_EQ(failure<TableInfo>(R"({"tableName":5})"), "TableInfo.tableName");
}

// ------------------------------------------------------------ dual screen

TEST(DualScreenRecords, ItemListTextAndTemplateBody) {
  DualScreenSlider first, second;
  first.fileName = "a.png";
  second.fileName = "b \"2\".png";
  // Each item is followed by a comma, the last one included, while an empty list is plain [].
  // Because of that last comma a strict JSON parser does not accept the list, so it is compared as
  // text here and never parsed.
  EXPECT_EQ(DualScreenTemplate::itemList(std::vector{first, second}),
            R"([{"fileName":"a.png"},{"fileName":"b \"2\".png"},])");
  EXPECT_EQ(DualScreenTemplate::itemList(std::vector<DualScreenSlider>{}), "[]");

  DualScreen_NewOrder line;
  line.name = "Çay";
  // The quantity is a text and goes out exactly as set, while the amount is a real, so 12 is
  // written as 12.0.
  line.quantity = "2.0";
  line.amount = 12;
  line.servicetype = "Büyük";
  const std::string data = DualScreenTemplate::itemList(std::vector{line});
  EXPECT_EQ(data, R"([{"name":"Çay","quantity":"2.0","amount":12.0,"servicetype":"Büyük"},])");
  EXPECT_EQ(rec::dump(DualScreen_NewOrder{}.toJson()),
            R"({"name":"","quantity":"","amount":0.0,"servicetype":""})");

  DualScreenTemplate body;
  // The underscore is needed because "template" is a C++ keyword; the JSON key has none.
  body.template_ = "NewOrder";
  body.data = data;
  const std::string text = rec::dump(body.toJson());
  EXPECT_EQ(
      text,
      R"({"template":"NewOrder","data":"[{\"name\":\"Çay\",\"quantity\":\"2.0\",\"amount\":12.0,\"servicetype\":\"Büyük\"},]"})");
  // The item list travels as a text inside the body, so its quotes are escaped once. Parsing the
  // body undoes that escaping and gives back the same characters, not an array.
  const OJ back = OJ::parse(text);
  EXPECT_EQ(back.size(), 2u);
  EXPECT_TRUE(back["data"].is_string());
  EXPECT_EQ(back["data"].get<std::string>(), data);
}

// ---------------------------------------------------- till transactions

TEST(CaseTransactionRecord, AnswerIsReadAndWrittenBackInKeyOrder) {
  const CaseTransaction t = readJ<CaseTransaction>(fixture("case_transaction.json"));
  EXPECT_EQ(t.amount, 150.0);
  EXPECT_EQ(t.branchName, "Kadıköy");
  // "branchName" is not written; the amount is a real.
  EXPECT_EQ(rec::dump(t.toJson()), fixtureText("case_transaction.written.json"));
  const CaseTransaction copy = rec::read<CaseTransaction>(rec::dump(t.toJson()));
  // The name of the branch is the one expected loss. The dates have to be written as well, since a
  // dropped one would come back as the current time.
  OJ expected = describe(t);
  expected["branchName"] = "";
  EXPECT_EQ(describe(copy), expected);
}

TEST(CaseTransactionRecord, KeyRules) {
  OJ defaults = describe(CaseTransaction{});
  // The dates default to the current time, so they have no fixed value that a rule could expect.
  // DatesDefaultToNow covers them.
  for (const char* date : {"approveDate", "reconciliationsApprovalDate", "createDate"}) defaults.erase(date);
  defaults.erase("id");
  defaults.erase("amount");
  std::vector<KeyRule> rules = allOptional(defaults);
  rules.push_back({"id", Rule::Required, "id", {}});
  // A movement without its amount (or with a null one) is refused, never read as 0.
  rules.push_back({"amount", Rule::Required, "amount", {}});
  checkKeyRules<CaseTransaction>("CaseTransaction", fixture("case_transaction.json"), rules);
}

TEST(CaseTransactionRecord, DatesDefaultToNow) {
  // Taken before any record is created; otherwise a date set during construction could lie before
  // the lower bound.
  const LocalDateTime before = localNow();
  const CaseTransaction fresh;
  EXPECT_TRUE(isAboutNow(fresh.approveDate, before));
  EXPECT_TRUE(isAboutNow(fresh.createDate, before));

  // A null "isApprove" leaves the default 0, whereas a null "amount" refuses the record, as
  // checked further down.
  const CaseTransaction minimal = rec::read<CaseTransaction>(R"({"id":5,"amount":1,"isApprove":null})");
  EXPECT_EQ(minimal.id, 5);
  EXPECT_EQ(minimal.isApprove, 0);
  for (const OptDateTime* d :
       {&minimal.approveDate, &minimal.reconciliationsApprovalDate, &minimal.createDate})
    EXPECT_TRUE(isAboutNow(*d, before));
  // Both required keys are missing here, and the reader reports "id" first.
  EXPECT_EQ(failure<CaseTransaction>(R"({})"), "CaseTransaction.id");
  EXPECT_EQ(failure<CaseTransaction>(R"({"id":5,"amount":null})"), "CaseTransaction.amount");

  // A date of another type keeps "now" and the rest is read.
  OJ j = fixture("case_transaction.json");
  // Here a date of the wrong type leaves the current time in place; in a Tables record it would
  // leave the date empty.
  j["approveDate"] = 5;
  const CaseTransaction t = readJ<CaseTransaction>(j);
  EXPECT_TRUE(isAboutNow(t.approveDate, before));
  EXPECT_EQ(when(t.createDate), "2024-03-05T09:07:00.000");
  EXPECT_EQ(t.specialCode, "X-1");
}

TEST(CaseTransactionRecord, ConfirmationBody) {
  // Both keys are sent even when nothing was set, and a new body does not confirm. The order of
  // the keys is fixed by the writer, not by the order of the assignments.
  CaseTransactionConfirmationParameter p;
  EXPECT_EQ(rec::dump(p.toJson()), R"({"isConfirm":false,"id":0})");
  p.id = 12;
  p.isConfirm = true;
  EXPECT_EQ(rec::dump(p.toJson()), R"({"isConfirm":true,"id":12})");
}

// ------------------------------------------------ messages and announcements

TEST(MessageRecord, AnswerIsReadAndWrittenBackInKeyOrder) {
  const Message m = readJ<Message>(fixture("message.json"));
  EXPECT_EQ(m.body, "Yeni paket siparişi") << "\"Body\" replaces \"body\"";
  EXPECT_EQ(m.notificationType, NotificationType::New);
  EXPECT_EQ(rec::dump(m.toJson()), fixtureText("message.written.json"));
  // The whole record survives writing and reading, with no exceptions to list, so a field that the
  // writer dropped would be noticed here.
  EXPECT_EQ(describe(rec::read<Message>(rec::dump(m.toJson()))), describe(m));
}

TEST(MessageRecord, KeyRules) {
  OJ defaults = describe(Message{});
  // The date cases are in NotificationKindsBodiesAndDates, where the result can be checked as
  // present or absent.
  defaults.erase("createDate");
  // A new object starts as Undefined, but the reader turns a missing key into Notification, so the
  // default of the object is not what the rule must expect.
  defaults["notificationType"] = "NotificationType.Notification";
  std::vector<KeyRule> rules = allOptional(defaults);
  // The two body keys fill one field.
  for (KeyRule& r : rules)
    if (r.key == "body") r.missing = "Yeni paket siparişi";
  // The fixture sends both keys and "Body" wins. Without "Body" the field falls back to "eski
  // metin" from "body"; without "body" nothing changes, which is why the rule for that key expects
  // the text of "Body".
  rules.push_back({"Body", Rule::Optional, "body", "eski metin"});
  checkKeyRules<Message>("Message", fixture("message.json"), rules);
}

TEST(MessageRecord, NotificationKindsBodiesAndDates) {
  EXPECT_EQ(Message{}.notificationType, NotificationType::Undefined);
  // A missing or null kind means Notification, whereas a number without a member, such as 9, and 0
  // mean Undefined. "Body" replaces "body" only when it holds a text: with null the "a" stays. A
  // date of the wrong type leaves the message undated and does not refuse it.
  struct Case {
    const char* json;
    NotificationType kind;
    const char* body;
    bool dated;
  } cases[] = {
      {R"({})", NotificationType::Notification, "", false},
      {R"({"notificationType":null})", NotificationType::Notification, "", false},
      {R"({"notificationType":1})", NotificationType::Alarm, "", false},
      {R"({"notificationType":2})", NotificationType::Error, "", false},
      {R"({"notificationType":4})", NotificationType::Ready, "", false},
      {R"({"notificationType":9})", NotificationType::Undefined, "", false},
      {R"({"notificationType":0})", NotificationType::Undefined, "", false},
      {R"({"Body":"b"})", NotificationType::Notification, "b", false},
      {R"({"body":"a","Body":"b"})", NotificationType::Notification, "b", false},
      {R"({"body":"a","Body":null})", NotificationType::Notification, "a", false},
      {R"({"createDate":"2024-03-05T09:07:00"})", NotificationType::Notification, "", true},
      {R"({"createDate":12})", NotificationType::Notification, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const Message m = rec::read<Message>(c.json);
    EXPECT_EQ(m.notificationType, c.kind);
    EXPECT_EQ(m.body, c.body);
    EXPECT_EQ(m.createDate.has_value(), c.dated);
    // No row sends this flag, so it has to keep its default throughout.
    EXPECT_FALSE(m.isOpenPopUp);
  }
  // A message without a date writes null and reads back without one.
  const Message undated = rec::read<Message>("{}");
  const std::string text = rec::dump(undated.toJson());
  EXPECT_EQ(OJ::parse(text)["createDate"], nullptr);
  EXPECT_EQ(describe(rec::read<Message>(text)), describe(undated));
  // A number given as text is refused, unlike an unknown number, which is read as Undefined.
  EXPECT_EQ(failure<Message>(R"({"notificationType":"3"})"), "Message.notificationType");
}

TEST(MessageRecord, DeleteBody) {
  EXPECT_EQ(rec::dump(DeleteMessageParameter{}.toJson()), R"({"id":0})");
  DeleteMessageParameter p;
  p.id = 301;
  EXPECT_EQ(rec::dump(p.toJson()), R"({"id":301})");
}

TEST(AnnouncementRecord, AnswerIsReadAndWrittenBackInKeyOrder) {
  const Announcement a = readJ<Announcement>(fixture("announcement.json"));
  EXPECT_TRUE(a.isRead);
  EXPECT_EQ(rec::dump(a.toJson()), fixtureText("announcement.written.json"));
  const Announcement copy = rec::read<Announcement>(rec::dump(a.toJson()));
  OJ expected = describe(a);
  // The writer leaves this flag out, so the copy falls back to the default. The fixture has it
  // set, otherwise the loss could not be seen.
  expected["isRead"] = false;
  EXPECT_EQ(describe(copy), expected);
}

TEST(AnnouncementRecord, KeyRulesAndDate) {
  OJ defaults = describe(Announcement{});
  // Removed because the default is the current time, which no rule can state as a fixed value; the
  // loop below checks it.
  defaults.erase("createDate");
  checkKeyRules<Announcement>("Announcement", fixture("announcement.json"), allOptional(defaults));

  const LocalDateTime before = localNow();
  // A missing, a null and a wrongly typed date all give the current time. One "before" serves all
  // rounds, since the upper bound is read anew at each check.
  for (const char* json : {R"({"id":3})", R"({"id":3,"createDate":null})", R"({"id":3,"createDate":5})"}) {
    SCOPED_TRACE(json);
    EXPECT_TRUE(isAboutNow(rec::read<Announcement>(json).createDate, before));
  }
  EXPECT_TRUE(isAboutNow(Announcement{}.createDate, before));
}

TEST(PopupDataTableRecord, DataIsKeptAsItCame) {
  // "data" accepts any kind of JSON and keeps it, including the order of keys: {"b":1,"a":2} is
  // not sorted. A text that holds JSON stays a text and is not parsed. Missing and null both
  // become an empty text, whose dump is the two quotes in the first rows.
  struct Case {
    const char* json;
    const char* title;
    const char* data;  // compact JSON of the kept value
  } cases[] = {
      {R"({"title":"Masa 4"})", "Masa 4", R"("")"},
      {R"({"title":"Masa 4","data":null})", "Masa 4", R"("")"},
      {R"({"data":"[{\"Ürün\":\"Çay\",\"Adet\":2}]"})", "", R"("[{\"Ürün\":\"Çay\",\"Adet\":2}]")"},
      {R"({"data":[{"b":1,"a":2}]})", "", R"([{"b":1,"a":2}])"},
      {R"({"data":{"x":1.5}})", "", R"({"x":1.5})"},
      {R"({"data":7})", "", "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const PopupDataTable p = rec::read<PopupDataTable>(c.json);
    EXPECT_EQ(p.title, c.title);
    EXPECT_EQ(p.data.dump(), c.data);
  }
  // Only "data" is free in its type; a title that is not a text still refuses the record.
  EXPECT_EQ(failure<PopupDataTable>(R"({"title":5,"data":[]})"), "PopupDataTable.title");
}

// -------------------------------------------------------- malformed input

template <class T>
void expectEveryCutRefused(const std::string& text) {
  // failure() gives "" when the text was read, so each shorter text must give something else. The
  // longest cut drops two characters: for a text of 10, n runs from 0 to 8. The last character is
  // spared because a text that ended in a line break would still be complete without it. Writing n
  // + 1 on the left avoids the unsigned wrap-around that size() - 1 would have on an empty text.
  for (std::size_t n = 0; n + 1 < text.size(); ++n) EXPECT_NE(failure<T>(text.substr(0, n)), "") << n;
}

TEST(FloorRecords, MalformedAnswersFailCleanly) {
  // Broken syntax and valid JSON that is not an object. The trailing comma matters for records
  // such as Message, which have no required key: there only the syntax can cause the refusal.
  // "null" is not in the list, since Tables::fromJson accepts it.
  for (const char* text : {"", "{", "[]", "12", "\"text\"", "{\"id\":1,}", "[{}]"}) {
    SCOPED_TRACE(text);
    EXPECT_NE(failure<Categories>(text), "");
    EXPECT_NE(failure<TableInfo>(text), "");
    EXPECT_NE(failure<CaseTransaction>(text), "");
    EXPECT_NE(failure<Message>(text), "");
    EXPECT_NE(failure<Announcement>(text), "");
    EXPECT_NE(failure<PopupDataTable>(text), "");
    EXPECT_NE(failure<Tables>(text), "");
  }
  expectEveryCutRefused<Categories>(fixtureText("category.json"));
  expectEveryCutRefused<Tables>(fixtureText("area.json"));
  expectEveryCutRefused<TableInfo>(fixtureText("table_info.json"));
  expectEveryCutRefused<CaseTransaction>(fixtureText("case_transaction.json"));
  expectEveryCutRefused<Message>(fixtureText("message.json"));
  expectEveryCutRefused<Announcement>(fixtureText("announcement.json"));
}

TEST(FloorRecords, DeepNestingIsRefusedNotOverflowed) {
  // Areas inside areas and sub-categories inside sub-categories, far deeper
  // than any answer: the parser's depth limit refuses them.
  std::string areas, cats;
  const int depth = 5000;
  // Each level carries all required keys, and the areas have "parentID" 0 so that their lists
  // would really be read. The text is valid apart from its depth, which leaves depth as the only
  // reason for a refusal.
  for (int i = 0; i < depth; ++i) {
    areas +=
        R"({"id":1,"companyID":1,"userID":1,"capacity":1,"status":1,"isDefaultMenuID":0,"parentID":0,)"
        R"("productPriceTagID":0,"tableStatusID":0,"vendorTypeID":1,"branchID":1,"activeUserID":0,"parentTable":[)";
    cats += R"({"isStopSale":false,"id":1,"status":1,"parentID":0,"sort":0,"productCount":0,"companyID":1,)"
            R"("branchID":1,"subCategory":[)";
  }
  // Closes the list and the object of each level. Both texts end a level the same way, so one loop
  // does for both.
  for (int i = 0; i < depth; ++i) {
    areas += "]}";
    cats += "]}";
  }
  // "<json>" in place of a record path shows that parsing itself failed, before the recursive
  // fromJson calls could go thousands of levels deep.
  EXPECT_EQ(failure<Tables>(areas), "<json>");
  EXPECT_EQ(failure<Categories>(cats), "<json>");
}

}  // namespace
