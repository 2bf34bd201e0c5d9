// Records of the business day: days, the platform status list and its request
// bodies, currency rates, and the check list body of the divide-day picker.
#include <gtest/gtest.h>

#include "Models/ChecksReport.h"
#include "Models/CurrencyType.h"
#include "Models/Periods.h"
#include "Models/PeriodsParameter.h"
#include "Models/VendorRestaurantStatusList.h"
#include "RecordTestUtil.h"
#include "Utulity/CustomDateTimeConvert.h"

namespace {

using namespace recordtest;

// Binds the "day" fixture group so the tests name only the file. The inner call has to stay
// qualified: this one-argument function hides the recordtest one inside the unnamed namespace, so
// a plain call with two arguments would not compile.
std::string fixtureText(const std::string& name) {
  return recordtest::fixtureText("day", name);
}
// Parses anew on each call and returns by value, so a test can erase or overwrite keys without
// touching what another test sees.
OJ fixture(const std::string& name) {
  return OJ::parse(fixtureText(name));
}

// An unset date becomes null here, whereas Periods::toJson writes it as an empty text. That keeps
// the comparison independent of the written form.
OJ when(const OptDateTime& d) {
  return d ? OJ(CustomDateTimeConverter::toJson(d)) : OJ(nullptr);
}

// The describe overloads turn a record into JSON so that two records can be compared and a
// mismatch printed. A field left out here drops out of those comparisons, so a new record field
// needs a line here too.
OJ describe(const Periods& p) {
  return OJ{{"workBegin", when(p.workBegin)}, {"id", p.id},
            {"workEnd", when(p.workEnd)},     {"companyID", p.companyID},
            {"createUserID", p.createUserID}, {"workBeginNote", p.workBeginNote},
            {"workEndNote", p.workEndNote}};
}

OJ describe(const VendorRestaurantStatusMap& m) {
  return OJ{{"id", m.id},
            {"vendorID", m.vendorID},
            {"vendorStatus", m.vendorStatus},
            {"vendorRestaurantStatusName", m.vendorRestaurantStatusName},
            {"vendorRestaurantStatus", m.vendorRestaurantStatus},
            {"selected", m.selected}};
}

// Includes the courier flag and, through the overload above, the status names. The written body
// leaves both out, so they can be compared only this way.
OJ describe(const VendorRestaurantStatusList& v) {
  OJ statuses = OJ::array();
  for (const auto& s : v.vendorRestaurantStatusMap) statuses.push_back(describe(s));
  return OJ{{"preparationTime", v.preparationTime},
            {"vendorIntegrationID", v.vendorIntegrationID},
            {"vendorID", v.vendorID},
            {"status", v.status},
            {"guid", v.guid},
            {"vendorName", v.vendorName},
            {"vendorTypeID", v.vendorTypeID},
            {"name", v.name},
            {"isAutoConfirm", v.isAutoConfirm},
            {"changeable", v.changeable},
            {"isRestaurantCourierAvailable", v.isRestaurantCourierAvailable},
            {"hidden", v.hidden},
            {"vendorRestaurantStatusMap", statuses}};
}

OJ describe(const Currency& c) {
  return OJ{{"id", c.id},         {"value", c.value}, {"name", c.name},
            {"status", c.status}, {"code", c.code},   {"symbol", c.symbol}};
}

// The describe overloads have to stand above this template. The call in the lambda depends on T,
// and ordinary lookup there finds only what is declared before the template.
template <class T>
void checkKeyRules(const std::string& record, const OJ& full, const std::vector<KeyRule>& rules) {
  recordtest::checkKeyRules<T>(record, full, rules, [](const T& t) { return describe(t); });
}

}  // namespace

// ---------------------------------------------------------------- Periods

TEST(PeriodsRecord, AnswerIsReadAndWrittenBackByteForByte) {
  const Periods p = rec::read<Periods>(fixtureText("period.json"));
  EXPECT_EQ(p.id, 9000000001);  // ids beyond 32 bits stay whole
  EXPECT_EQ(p.companyID, 5);
  EXPECT_EQ(p.createUserID, 12);
  // ASSERT rather than EXPECT, because the next line dereferences the optional and an empty one
  // would be undefined behaviour.
  ASSERT_TRUE(p.workBegin);
  const LocalFields begin = localFields(*p.workBegin);
  EXPECT_EQ(begin.day, 5);
  EXPECT_EQ(begin.hour, 8);
  EXPECT_EQ(begin.minute, 5);
  EXPECT_EQ(DateToString(p.workEnd), "06.03.2024 02:10");
  EXPECT_EQ(p.workBeginNote, "Açılış");
  // The written form has its own fixture because it need not match the answer's text. The
  // comparison is on the dumped text, so key order and number format count as well as values.
  EXPECT_EQ(rec::dump(p.toJson()), fixtureText("period.written.json"));
  // What is written reads back to the same record.
  EXPECT_EQ(describe(rec::read<Periods>(rec::dump(p.toJson()))), describe(p));
}

TEST(PeriodsRecord, KeyRules) {
  // The two dates have no row here. Their odd forms (null, number, unreadable text, boolean,
  // array) do not fail the read and are covered by the next test.
  checkKeyRules<Periods>("Periods", fixture("period.json"),
                         {{"id", Rule::Required, "id", {}},
                          {"companyID", Rule::Required, "companyID", {}},
                          {"createUserID", Rule::Required, "createUserID", {}},
                          {"workBeginNote", Rule::Nullable, "workBeginNote", {}},
                          {"workEndNote", Rule::Nullable, "workEndNote", {}}});
}

// Covers the ways a day can lack a date or a note. A missing note key and a null one give the same
// result: no note.
TEST(PeriodsRecord, OpenDayAndItsDates) {
  OJ open = fixture("period.json");
  open["workEnd"] = nullptr;
  open.erase("workBeginNote");
  open["workEndNote"] = nullptr;
  const Periods p = readJ<Periods>(open);
  EXPECT_TRUE(p.workBegin);
  EXPECT_FALSE(p.workEnd);
  EXPECT_FALSE(p.workBeginNote);
  EXPECT_FALSE(p.workEndNote);
  // One date is enough for a non-empty record; here the begin is set and the end is not.
  EXPECT_FALSE(p.isEmpty());

  // A number where a date belongs leaves that date unset; the end and the
  // integers are still read.
  OJ numberDate = fixture("period.json");
  // The digits look like 5 March 2024, but a JSON number is not taken as a date.
  numberDate["workBegin"] = 20240305;
  const Periods n = readJ<Periods>(numberDate);
  EXPECT_FALSE(n.workBegin);
  EXPECT_TRUE(n.workEnd);
  EXPECT_EQ(n.id, 9000000001);

  // A text that is no date reads as the current local time.
  OJ badText = fixture("period.json");
  badText["workBegin"] = "dün sabah";
  // Taken before the read, so that this moment and the one after it bracket the value. The second
  // of slack on each side lets a fallback cut to whole seconds pass: 10:00:00.700 stored as
  // 10:00:00 still fits.
  const LocalDateTime before = localNow();
  const Periods b = readJ<Periods>(badText);
  ASSERT_TRUE(b.workBegin);
  EXPECT_GE(*b.workBegin, before - std::chrono::seconds(1));
  EXPECT_LE(*b.workBegin, localNow() + std::chrono::seconds(1));

  // Both dates of other types: still read, both unset.
  OJ both = fixture("period.json");
  // The fixture still carries its id and begin note, so isEmpty has to go by the dates and not by
  // those fields.
  both["workBegin"] = true;
  both["workEnd"] = OJ::array();
  EXPECT_TRUE(readJ<Periods>(both).isEmpty());
}

TEST(PeriodsRecord, FreshRecordAndRequestBodies) {
  // In a fresh record unset dates are written as empty texts but unset notes as null. The literal
  // also fixes the key order.
  EXPECT_EQ(
      rec::dump(Periods().toJson()),
      R"({"workBegin":"","id":0,"workEnd":"","companyID":0,"createUserID":0,"workBeginNote":null,"workEndNote":null})");
  EXPECT_TRUE(Periods().isEmpty());

  PeriodsParameter set;
  set.periodsID = 42;  // never sent: the back office decides the day itself
  // Set to 7 yet expected as 0 in the body, the same as periodsID; only langID and note come
  // through.
  set.companyID = 7;
  set.langID = 2;
  set.note = "Kasa \"devredildi\"";
  EXPECT_EQ(rec::dump(set.toJson()),
            R"({"periodsID":0,"langID":2,"companyID":0,"note":"Kasa \"devredildi\""})");
  EXPECT_EQ(rec::dump(PeriodsParameter().toJson()), R"({"periodsID":0,"langID":0,"companyID":0,"note":""})");

  GetAllPeriodsParameter all;
  // Above the 32-bit range: cut to 32 bits it would be written as 705032704, and the comparison
  // would fail.
  all.branchID = 5000000000;
  all.langID = 1;
  EXPECT_EQ(rec::dump(all.toJson()), R"({"branchID":5000000000,"langID":1})");
}

// ------------------------------------------------------- platform status

TEST(PlatformStatusRecord, AnswerIsReadAndWrittenBackByteForByte) {
  const auto v = rec::read<VendorRestaurantStatusList>(fixtureText("platform.json"));
  // Fits an unsigned 32-bit integer but not a signed one, where it would turn into -294967284.
  EXPECT_EQ(v.vendorIntegrationID, 4000000012);
  EXPECT_EQ(v.name, "Getir Çarşı");
  EXPECT_TRUE(v.isRestaurantCourierAvailable);
  EXPECT_FALSE(v.hidden);
  // Stops the test on a wrong size, since the next line indexes the second entry.
  ASSERT_EQ(v.vendorRestaurantStatusMap.size(), 2u);
  EXPECT_EQ(v.vendorRestaurantStatusMap[1].vendorRestaurantStatusName, "Kapalı");
  EXPECT_TRUE(v.hasSelectedStatus());
  // Id 31 belongs to the first entry, the only one flagged as selected: StatusListForms clears
  // that flag and then finds none.
  EXPECT_EQ(v.selectedStatus().id, 31);
  // Neither the courier flag nor the status names are written.
  EXPECT_EQ(rec::dump(v.toJson()), fixtureText("platform.written.json"));
}

TEST(PlatformStatusRecord, KeyRules) {
  // The last three rows carry the fallbacks for keys that may be absent: 0, false and an empty
  // list.
  checkKeyRules<VendorRestaurantStatusList>(
      "VendorRestaurantStatusList", fixture("platform.json"),
      {{"vendorIntegrationID", Rule::Required, "", {}},
       {"vendorID", Rule::Required, "", {}},
       {"status", Rule::Required, "", {}},
       {"vendorTypeID", Rule::Required, "", {}},
       {"isAutoConfirm", Rule::Required, "", {}},
       {"isRestaurantCourierAvailable", Rule::Required, "", {}},
       {"guid", Rule::Nullable, "guid", {}},
       {"vendorName", Rule::Nullable, "vendorName", {}},
       {"name", Rule::Nullable, "name", {}},
       {"preparationTime", Rule::Optional, "preparationTime", 0},
       {"changeable", Rule::Optional, "changeable", false},
       {"vendorRestaurantStatusMap", Rule::Optional, "vendorRestaurantStatusMap", OJ::array()}});

  // Copies one complete status out, so the nested type is checked on its own. The copy matters
  // because the parsed fixture is a temporary that is gone after this statement.
  const OJ status = fixture("platform.json")["vendorRestaurantStatusMap"][1];
  checkKeyRules<VendorRestaurantStatusMap>(
      "VendorRestaurantStatusMap", status,
      {{"id", Rule::Required, "", {}},
       {"vendorID", Rule::Required, "", {}},
       {"vendorRestaurantStatus", Rule::Required, "", {}},
       {"selected", Rule::Required, "", {}},
       {"vendorStatus", Rule::Nullable, "vendorStatus", {}},
       {"vendorRestaurantStatusName", Rule::Nullable, "vendorRestaurantStatusName", {}}});
}

TEST(PlatformStatusRecord, StatusListForms) {
  OJ j = fixture("platform.json");
  j["vendorRestaurantStatusMap"] = "[]";  // the back office's empty list as text
  EXPECT_TRUE(readJ<VendorRestaurantStatusList>(j).vendorRestaurantStatusMap.empty());
  // Text is not accepted wholesale: this one fails, and the failure names the record and the key.
  j["vendorRestaurantStatusMap"] = "[1]";
  EXPECT_EQ(failure<VendorRestaurantStatusList>(j.dump()),
            "VendorRestaurantStatusList.vendorRestaurantStatusMap");
  // A bad status fails the whole entry, and a bad entry the whole list.
  j = fixture("platform.json");
  // The expected path grows with the nesting: outer record, list key with index 0, inner record,
  // then the missing key.
  j["vendorRestaurantStatusMap"][0].erase("selected");
  EXPECT_EQ(failure<VendorRestaurantStatusList>(j.dump()),
            "VendorRestaurantStatusList.vendorRestaurantStatusMap[0].VendorRestaurantStatusMap.selected");
  // The good entry comes first and the broken one second, so a reader that kept what it had read
  // so far would not pass.
  const std::string list = "[" + fixture("platform.json").dump() + "," + j.dump() + "]";
  EXPECT_THROW(rec::readList<VendorRestaurantStatusList>(list), rec::ReadError);

  // No selected status: a blank one.
  j = fixture("platform.json");
  // Callers need hasSelectedStatus to tell "none selected" from a real status, because
  // selectedStatus still returns a record, with id 0 and no name.
  j["vendorRestaurantStatusMap"][0]["selected"] = false;
  const auto none = readJ<VendorRestaurantStatusList>(j);
  EXPECT_FALSE(none.hasSelectedStatus());
  EXPECT_EQ(none.selectedStatus().id, 0);
  EXPECT_EQ(none.selectedStatus().vendorRestaurantStatus, 0);
  EXPECT_FALSE(none.selectedStatus().vendorRestaurantStatusName);
}

TEST(PlatformStatusRecord, RequestBodies) {
  // vendorID is left unset here and still goes out, as 0; the request bodies do not drop default
  // values.
  VendorRestaurantStatus one;
  one.langID = 1;
  one.restaurantStatus = 3;
  one.vendorIntegrationID = 4000000012;
  EXPECT_EQ(rec::dump(one.toJson()),
            R"({"langID":1,"restaurantStatus":3,"vendorIntegrationID":4000000012,"vendorID":0})");

  batchVendorRestaurantStatusParameter batch;
  batch.langID = 1;
  batch.restaurantStatus = 2;
  // The batch body uses the same key as the single one but sends a list of ids.
  batch.vendorIntegrationID = {11, 4000000012};
  EXPECT_EQ(rec::dump(batch.toJson()),
            R"({"langID":1,"restaurantStatus":2,"vendorIntegrationID":[11,4000000012],"vendorID":0})");
  // An emptied list is written as [], neither dropped nor turned into null.
  batch.vendorIntegrationID.clear();
  EXPECT_EQ(rec::dump(batch.toJson()),
            R"({"langID":1,"restaurantStatus":2,"vendorIntegrationID":[],"vendorID":0})");

  RestaurantCourierStatus courier;
  courier.langID = 2;
  courier.isRestaurantCourierAvailable = true;
  courier.vendorIntegrationID = 12;
  EXPECT_EQ(rec::dump(courier.toJson()),
            R"({"langID":2,"isRestaurantCourierAvailable":true,"vendorIntegrationID":12})");

  // isAutoConfirm is not set, so this fixes its default: the body sends an explicit false.
  OrderAutoConfirmParameter autoConfirm;
  autoConfirm.vendorIntegrationID = 12;
  EXPECT_EQ(rec::dump(autoConfirm.toJson()), R"({"vendorIntegrationID":12,"isAutoConfirm":false})");
}

// ---------------------------------------------------------------- rates

TEST(CurrencyRecord, AnswerIsReadAndWrittenBackByteForByte) {
  const Currency c = rec::read<Currency>(fixtureText("currency.json"));
  EXPECT_EQ(c.id, 2);        // "currencyTypeId" wins over "id"
  EXPECT_EQ(c.value, 34.0);  // an integer rate reads as a real
  EXPECT_FALSE(c.isLocal());
  EXPECT_EQ(rec::dump(c.toJson()), fixtureText("currency.written.json"));
}

TEST(CurrencyRecord, KeyRules) {
  // The fixture holds both keys, "currencyTypeId" with 2 and "id" with 5. With the first one
  // missing or null, the id falls back to 5.
  OJ onlyId = fixture("currency.json");
  onlyId.erase("currencyTypeId");
  EXPECT_EQ(readJ<Currency>(onlyId).id, 5);
  OJ nullType = fixture("currency.json");
  nullType["currencyTypeId"] = nullptr;
  EXPECT_EQ(readJ<Currency>(nullType).id, 5);

  // Runs on the fixture without "currencyTypeId". With that key present it would win, and changes
  // to "id" would not show in the record.
  checkKeyRules<Currency>("Currency", onlyId,
                          {{"id", Rule::Optional, "id", 0},
                           {"value", Rule::Optional, "value", 0.0},
                           {"name", Rule::Optional, "name", ""},
                           {"status", Rule::Optional, "status", 0},
                           {"code", Rule::Optional, "code", ""},
                           {"symbol", Rule::Optional, "symbol", ""}});
  OJ wrong = fixture("currency.json");
  // A text is neither converted to 2 nor skipped in favour of "id": a wrong type fails the read,
  // unlike a null.
  wrong["currencyTypeId"] = "2";
  EXPECT_EQ(failure<Currency>(wrong.dump()), "Currency.currencyTypeId");
  // With no key required, an empty object reads as a default record.
  EXPECT_EQ(describe(rec::read<Currency>("{}")), describe(Currency()));
}

TEST(CurrencyRecord, LocalCurrencyAndUpdateBody) {
  for (const char* code : {"TL", "TRY"}) {
    Currency c;
    c.code = code;
    EXPECT_TRUE(c.isLocal()) << code;
  }
  Currency other;
  // The match is case-sensitive, so the lower-case code does not count as local.
  other.code = "try";
  EXPECT_FALSE(other.isLocal());

  // status is not set here, yet the body carries 1: that is its default, unlike the other numbers,
  // which start at 0.
  Currencys body;
  body.value = 34.5;
  body.currencyTypeId = 2;
  EXPECT_EQ(
      rec::dump(body.toJson()),
      R"({"id":0,"companyid":0,"branchid":0,"name":"","status":1,"code":"","symbol":"","value":34.5,"currencyTypeId":2})");
  // A whole rate keeps its decimal point, 1.0 and not 1, because the field is a real number.
  body.value = 1;
  EXPECT_EQ(
      rec::dump(body.toJson()),
      R"({"id":0,"companyid":0,"branchid":0,"name":"","status":1,"code":"","symbol":"","value":1.0,"currencyTypeId":2})");
}

// ------------------------------------------------------------ check list

TEST(ChecksReportRecord, SpansTwentyNineDaysBackAndOneAhead) {
  // A fixed moment is passed in, so the result does not depend on the clock. From 30 March, 29
  // days back is 1 March and one day ahead is 31 March.
  const LocalDateTime now = makeLocal(2024, 3, 30, 14, 15, 0);
  const checks_report r = checks_report::forPeriod(9000000042, 3, now);
  // Both ends keep the time of day, 14:15, rather than widening to whole days, and are written
  // with milliseconds. The first two arguments land in period_id and branchid.
  EXPECT_EQ(
      rec::dump(r.toJson()),
      R"({"start":"2024-03-01T14:15:00.000","end":"2024-03-31T14:15:00.000","vendor":"","vendorType":0,)"
      R"("branchid":3,"isTransferredAccounting":false,"period_id":9000000042,"paymentRequestTypeID":""})");
}
