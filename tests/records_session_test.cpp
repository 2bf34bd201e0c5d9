/*
 * Pins down how a login session is read from JSON text and what its records write back. The tests
 * start from a stored login answer, from a short text spelled out in place or from a default
 * object, then compare fields, exact output text or the path carried by rec::ReadError. Tests that
 * need a damaged or reduced answer parse a fresh tree, edit it through JSON pointers or keys, and
 * send it through the reader again as text. The reader and the writer are deliberately not mirror
 * images: some keys are read and not written, and absent, null and mistyped keys are treated
 * differently from field to field. Nothing is shared between tests except the fixture files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "Models/AuthenticatedUser.h"
#include "Models/Branch.h"
#include "Models/CashRegister/CashRegister.h"
#include "Models/Payment/PaymentTypes.h"
#include "Models/Users.h"
#include "RecordTestUtil.h"

namespace {

std::string fixture(const std::string& name) {
  return recordtest::fixtureText("session", name);
}

// The login answer as an editable ordered value.
rec::Json answer() {
  // Parses anew on each call, so an edit made for one table row cannot leak into the next.
  return rec::Json::parse(fixture("authenticate.json"));
}

// Turns the edited tree back into text first, so it takes the same route as a raw answer. The
// number kind survives this: a float 17.0 is dumped as 17.0 and not as 17.
AuthenticatedUser readSession(const rec::Json& j) {
  return rec::read<AuthenticatedUser>(j.dump());
}

template <class T>
std::string writeList(const std::vector<T>& items) {
  // Starting from array() makes an empty list come out as []; a default Json value would come out
  // as null.
  rec::Json j = rec::Json::array();
  for (const auto& item : items) j.push_back(item.toJson());
  return rec::dump(j);
}

// Removes the key a pointer names.
void erase(rec::Json& j, const std::string& pointer) {
  // Splits the pointer into the object that holds the key and the key itself:
  // "/user/scales/0/companyID" becomes "/user/scales/0" and "companyID". at() throws if the parent
  // does not exist, but erasing a key that is absent does nothing. The last step must name an
  // object key, because erasing by text is an error on an array.
  const rec::Json::json_pointer p(pointer);
  j.at(p.parent_pointer()).erase(p.back());
}

TEST(SessionRecords, FullLoginAnswerIsReadWhole) {
  const AuthenticatedUser s = rec::read<AuthenticatedUser>(fixture("authenticate.json"));
  EXPECT_EQ(s.sessionid, std::optional<std::string>("sess-17"));
  EXPECT_EQ(s.company.name, "Kestrun Lokanta");
  // A session that has been read carries the logged-in theme, while a default-constructed one
  // carries start(), as EmptySessionDefaults checks.
  EXPECT_EQ(s.theme, SessionTheme::loggedIn());
  EXPECT_EQ(s.user.id, 17);
  EXPECT_EQ(s.user.sessionID, "sess-17");
  EXPECT_EQ(s.branch.guid, "br-guid-8");
  // ASSERT ends the test on a wrong size, so the index below is not reached with a list that is
  // too short.
  ASSERT_EQ(s.branches.size(), 2u);
  EXPECT_EQ(s.branches[1].name, "Beşiktaş");
  EXPECT_EQ(s.billPrinter.id, 31);
  EXPECT_EQ(s.billPrinter.timeOut, 5);  // read without "timeOut"
  EXPECT_EQ(s.cashRegister.id, 6);
  EXPECT_EQ(s.cashRegister.password, "reg-pass");

  // The menu tree, four levels deep; nodes without permissions have none.
  ASSERT_EQ(s.userRole.size(), 2u);
  EXPECT_EQ(s.userRole[0].permission.at(0).permissionType, 10);
  EXPECT_EQ(s.userRole[0].permission.at(0).description, std::nullopt);
  EXPECT_EQ(s.userRole[0].permission.at(0).name, std::optional<std::string>("Masa aç"));
  // Each at() throws when a level is missing, which fails the test instead of reading past the
  // end. The result refers into s and is valid only as long as s is.
  const MenuModel& deepest = s.userRole[0].subMenu.at(0).subMenu.at(0).subMenu.at(0);
  EXPECT_EQ(deepest.menuID, 1111);
  EXPECT_EQ(deepest.permission.at(0).permissionType, 40);
  EXPECT_EQ(deepest.permission.at(0).description, std::optional<std::string>("Rapor"));
  EXPECT_TRUE(s.userRole[0].subMenu[0].permission.empty());
  EXPECT_TRUE(s.userRole[1].permission.empty());
  EXPECT_TRUE(s.userRole[1].subMenu.empty());

  // A null table tag stands as a tag with the defaults.
  ASSERT_EQ(s.tableTag.size(), 2u);
  EXPECT_EQ(s.tableTag[0].tag, "VIP");
  EXPECT_EQ(s.tableTag[1].id, 0);
  EXPECT_EQ(s.tableTag[1].tag, "");
  EXPECT_FALSE(s.tableTag[1].selected);
  EXPECT_EQ(s.deliveryTag.at(0).tag, "Zili çalma");
  ASSERT_EQ(s.paymentTypes.size(), 2u);
  // The extra parentheses keep the commas inside the braces from being taken as macro argument
  // separators.
  EXPECT_EQ(s.paymentTypes[1], (PaymentType{2, "", ""}));

  // A PIN-pad session is a whole session of its own.
  ASSERT_EQ(s.servantUsers.size(), 1u);
  const AuthenticatedUser& servant = s.servantUsers[0];
  EXPECT_EQ(servant.user.id, 18);
  EXPECT_EQ(servant.user.sessionID, "sess-18");
  // The session id can stand in two places, on the session itself and on its user. Here only the
  // user has one, and the reader does not copy it up.
  EXPECT_EQ(servant.sessionid, std::nullopt);
  EXPECT_EQ(servant.cashRegister, CashRegister{});
  EXPECT_EQ(servant.billPrinter.id, 0);
  EXPECT_EQ(servant.billPrinter.timeOut, 0);  // the empty printer
  EXPECT_EQ(servant.branch.id, 8);
  EXPECT_TRUE(servant.servantUsers.empty());
  EXPECT_EQ(servant.theme, SessionTheme::loggedIn());
}

TEST(SessionRecords, UserFieldsFollowTheirReadingRules) {
  // Keeps the user as a value of its own, since the session it is taken from is a temporary that
  // ends with this statement.
  const Users u = rec::read<AuthenticatedUser>(fixture("authenticate.json")).user;
  EXPECT_FALSE(u.isCarrier);  // null
  EXPECT_EQ(u.gsm, "");       // null
  EXPECT_EQ(u.discountRate, 5.0);
  EXPECT_TRUE(u.isShowTablePrice);
  EXPECT_EQ(u.cash_Register_ID, 4);
  EXPECT_EQ(u.unReadMessageCount, 9);
  EXPECT_EQ(u.companyGuid, "c0ffee00-0000-0000-0000-000000000003");
  EXPECT_FALSE(u.isOpenPinPad);
  ASSERT_EQ(u.scales.size(), 2u);
  EXPECT_EQ(u.scales[0].name, "Tartı 1");
  EXPECT_EQ(u.scales[0].port, 4001);
  EXPECT_EQ(u.scales[0].connectionTypeID, 1);
  EXPECT_EQ(u.scales[1].id, 6);
  EXPECT_EQ(u.scales[1].name, "");
  EXPECT_EQ(u.scales[1].ipAddress, "");
  EXPECT_EQ(u.scales[1].port, 0);
  EXPECT_EQ(u.scales[1].connectionTypeID, 0);
  EXPECT_EQ(u.eDocumentProviderSetting.size(), 2u);
  ASSERT_EQ(u.userPrintMode.size(), 1u);
  EXPECT_EQ(u.userPrintMode[0].orderPrintModeID, PrintMode::Direct);
  ASSERT_EQ(u.carrierUsers.size(), 1u);
  // Carriers are Users records themselves, read by the same rules as the user that holds them, so
  // a required key missing from a carrier fails the session too.
  EXPECT_TRUE(u.carrierUsers[0].isCarrier);
  EXPECT_TRUE(u.carrierUsers[0].scales.empty());
  ASSERT_EQ(u.paymentTypes.size(), 2u);
  EXPECT_TRUE(u.paymentTypes[0].subPaymentTypes.empty());  // "[]" as a text
  ASSERT_EQ(u.paymentTypes[1].subPaymentTypes.size(), 2u);
  EXPECT_EQ(u.paymentTypes[1].color, PaymentTypes::kDefaultColor);
  EXPECT_EQ(u.paymentTypes[1].subPaymentTypes[1].color, PaymentTypes::kDefaultColor);  // null
}

TEST(SessionRecords, RecordsWriteBackInTheirKeyOrder) {
  // The comparisons below are on exact text, so key order and number format count as much as the
  // values. A change to any toJson() here needs the matching written fixture changed with it.
  const AuthenticatedUser s = rec::read<AuthenticatedUser>(fixture("authenticate.json"));
  // Constants ("deviceTypeID" 0, empty "companyName", ...) are written whatever
  // was read; keys read and never written ("sessionID", "scales", ...) are gone.
  EXPECT_EQ(rec::dump(s.user.toJson()), fixture("user.written.json"));
  EXPECT_EQ(writeList(s.branches), fixture("branches.written.json"));
  EXPECT_EQ(rec::dump(s.cashRegister.toJson()), fixture("cashregister.written.json"));
  EXPECT_EQ(writeList(s.user.paymentTypes), fixture("paymenttypes.written.json"));
  // The lists are assigned directly, so this goes through the Json conversion of the element types
  // and not through writeList. The order of the three assignments gives the key order that the
  // fixture expects.
  rec::Json tags;
  tags["tableTag"] = s.tableTag;
  tags["deliveryTag"] = s.deliveryTag;
  tags["paymentTypes"] = s.paymentTypes;
  EXPECT_EQ(rec::dump(tags), fixture("tags.written.json"));
}

TEST(SessionRecords, WrittenUserNeverCarriesSessionOrClientState) {
  Users u = rec::read<AuthenticatedUser>(fixture("authenticate.json")).user;
  // The fixture reads as false, so setting true shows that the written value comes from the object
  // and is not a constant.
  u.isOpenPinPad = true;
  const rec::Json j = u.toJson();
  for (const char* key : {"isShowTablePrice", "cash_Register_ID", "storeVersion", "unReadMessageCount",
                          "companyGuid", "sessionID", "eDocumentProviderSetting", "scales"})
    EXPECT_FALSE(j.contains(key)) << key;
  EXPECT_EQ(j["isOpenPinPad"], true);
  // The total catches a key that is added or lost without being named above. Whoever changes the
  // set of written keys must change this number as well.
  EXPECT_EQ(j.size(), 56u);
}

// A key that is required, or of the wrong type, fails the whole session and
// names where it failed.
TEST(SessionRecords, MalformedKeysFailTheWholeSession) {
  // Remove and Null are separate because the reader may accept one and not the other, and because
  // they can fail at different places.
  enum class Edit { Remove, Null, Set };
  // One row damages one spot of an otherwise good answer. The pointer says where, and the path is
  // what the error must report.
  struct Case {
    const char* pointer;
    Edit edit;
    // Left empty for Remove and Null, which do not look at it.
    const char* value;  // JSON for Set
    // A path alternates field and record type, with [i] for list elements:
    // "/user/scales/0/companyID" is reported as
    // "AuthenticatedUser.user.Users.scales[0].Scale.companyID". Where it stops tells which check
    // failed. A required record that is absent or null stops at the field
    // ("AuthenticatedUser.user"), before its type is entered. A value of the wrong kind, such as
    // [] for a branch, or a null element of scales, is noticed inside and ends in the type name
    // ("AuthenticatedUser.branch.Branch").
    const char* path;
  } cases[] = {
      {"/company", Edit::Remove, "", "AuthenticatedUser.company"},
      {"/company/name", Edit::Null, "", "AuthenticatedUser.company.Company.name"},
      {"/user", Edit::Null, "", "AuthenticatedUser.user"},
      {"/branch", Edit::Set, "[]", "AuthenticatedUser.branch.Branch"},
      {"/branches", Edit::Remove, "", "AuthenticatedUser.branches"},
      {"/userRole", Edit::Null, "", "AuthenticatedUser.userRole"},
      {"/sessionid", Edit::Set, "17", "AuthenticatedUser.sessionid"},
      {"/user/userType", Edit::Remove, "", "AuthenticatedUser.user.Users.userType"},
      {"/user/isWakelock", Edit::Null, "", "AuthenticatedUser.user.Users.isWakelock"},
      {"/user/id", Edit::Set, "17.0", "AuthenticatedUser.user.Users.id"},
      {"/user/id", Edit::Set, "\"17\"", "AuthenticatedUser.user.Users.id"},
      {"/user/discountRate", Edit::Set, "\"5\"", "AuthenticatedUser.user.Users.discountRate"},
      {"/user/isCarrier", Edit::Set, "1", "AuthenticatedUser.user.Users.isCarrier"},
      {"/user/name", Edit::Set, "false", "AuthenticatedUser.user.Users.name"},
      {"/user/storeVersion", Edit::Set, "7", "AuthenticatedUser.user.Users.storeVersion"},
      {"/user/carrierUsers/0/userType", Edit::Remove, "",
       "AuthenticatedUser.user.Users.carrierUsers[0].Users.userType"},
      {"/user/eDocumentProviderSetting/1/Id", Edit::Set, "\"1\"",
       "AuthenticatedUser.user.Users.eDocumentProviderSetting[1].EDocumentProviderSetting.Id"},
      {"/user/scales/0/companyID", Edit::Set, "\"3\"",
       "AuthenticatedUser.user.Users.scales[0].Scale.companyID"},
      {"/user/scales/1", Edit::Null, "", "AuthenticatedUser.user.Users.scales[1].Scale"},
      {"/user/userPrintMode/0/billPrintModeID", Edit::Remove, "",
       "AuthenticatedUser.user.Users.userPrintMode[0].UserPrintMode.billPrintModeID"},
      {"/user/paymentTypes/1/paymentTypeName", Edit::Remove, "",
       "AuthenticatedUser.user.Users.paymentTypes[1].PaymentTypes.paymentTypeName"},
      {"/user/paymentTypes/0/color", Edit::Set, "5",
       "AuthenticatedUser.user.Users.paymentTypes[0].PaymentTypes.color"},
      {"/branch/guid", Edit::Remove, "", "AuthenticatedUser.branch.Branch.guid"},
      {"/branch/isUseSeperator", Edit::Null, "", "AuthenticatedUser.branch.Branch.isUseSeperator"},
      {"/branch/address", Edit::Set, "5", "AuthenticatedUser.branch.Branch.address"},
      {"/branch/eInvoiceAmountLimit", Edit::Set, "\"1000\"",
       "AuthenticatedUser.branch.Branch.eInvoiceAmountLimit"},
      {"/branch/takeAWayServiceTable/id", Edit::Remove, "",
       "AuthenticatedUser.branch.Branch.takeAWayServiceTable.Tables.id"},
      {"/branches/1/guid", Edit::Remove, "", "AuthenticatedUser.branches[1].Branch.guid"},
      {"/billPrinter/id", Edit::Remove, "", "AuthenticatedUser.billPrinter.Printer.id"},
      {"/labelPrinter/name", Edit::Remove, "", "AuthenticatedUser.labelPrinter.Printer.name"},
      {"/userRole/0/menuID", Edit::Remove, "", "AuthenticatedUser.userRole[0].MenuModel.menuID"},
      {"/userRole/0/name", Edit::Set, "5", "AuthenticatedUser.userRole[0].MenuModel.name"},
      {"/userRole/0/url", Edit::Set, "{}", "AuthenticatedUser.userRole[0].MenuModel.url"},
      {"/userRole/0/subMenu/0/subMenu/0/subMenu/0/permission/0/menuID", Edit::Remove, "",
       "AuthenticatedUser.userRole[0].MenuModel.subMenu[0].MenuModel.subMenu[0].MenuModel.subMenu[0]."
       "MenuModel."
       "permission[0].RolePermission.menuID"},
      {"/userRole/0/permission/0/name", Edit::Set, "1",
       "AuthenticatedUser.userRole[0].MenuModel.permission[0].RolePermission.name"},
      {"/servantUsers/0", Edit::Null, "", "AuthenticatedUser.servantUsers[0].AuthenticatedUser"},
      {"/servantUsers/0/user/id", Edit::Remove, "",
       "AuthenticatedUser.servantUsers[0].AuthenticatedUser.user.Users.id"},
      {"/servantUsers", Edit::Set, "{}", "AuthenticatedUser.servantUsers"},
      {"/paymentTypes/1", Edit::Null, "", "AuthenticatedUser.paymentTypes[1].PaymentType"},
      {"/paymentTypes/1/id", Edit::Remove, "", "AuthenticatedUser.paymentTypes[1].PaymentType.id"},
      {"/paymentTypes/0/color", Edit::Set, "255", "AuthenticatedUser.paymentTypes[0].PaymentType.color"},
      {"/tableTag/0/status", Edit::Remove, "", "AuthenticatedUser.tableTag[0].TableTags.status"},
      {"/deliveryTag/0/tag", Edit::Null, "", "AuthenticatedUser.deliveryTag[0].DeliveryTag.tag"},
      {"/cashRegister/port", Edit::Set, "\"4444\"", "AuthenticatedUser.cashRegister.CashRegister.port"},
      {"/cashRegister", Edit::Set, "\"none\"", "AuthenticatedUser.cashRegister.CashRegister"},
  };
  for (const auto& c : cases) {
    // Adds the pointer to the failure messages of this pass; the assertions below are shared by
    // all rows and would not tell them apart.
    SCOPED_TRACE(c.pointer);
    rec::Json j = answer();
    const rec::Json::json_pointer p(c.pointer);
    switch (c.edit) {
      case Edit::Remove:
        erase(j, c.pointer);
        break;
      case Edit::Null:
        // Number steps in a pointer select array elements, so "/user/scales/1" replaces the second
        // scale with null and leaves the list length as it was.
        j[p] = nullptr;
        break;
      case Edit::Set:
        // Parsing the text lets a row choose the exact JSON kind. For "/user/id", 17.0 becomes a
        // float and "17" in quotes a text, and both must be refused although they look like the
        // valid id 17.
        j[p] = rec::Json::parse(c.value);
        break;
    }
    // Caught by hand because the path has to be compared, not just the exception type. If nothing
    // is thrown, ADD_FAILURE marks the row and the loop goes on. An exception of another type is
    // not caught here and ends the test.
    try {
      readSession(j);
      ADD_FAILURE() << "read without error";
    } catch (const rec::ReadError& e) {
      EXPECT_EQ(e.path(), c.path) << e.what();
    }
  }
}

TEST(SessionRecords, MissingOptionalKeysKeepTheirDefaults) {
  struct Case {
    const char* name;
    // Changes a fresh answer in place; the session read from it is then handed to check.
    std::function<void(rec::Json&)> edit;
    std::function<void(const AuthenticatedUser&)> check;
  } cases[] = {
      {"no register", [](rec::Json& j) { erase(j, "/cashRegister"); },
       [](const AuthenticatedUser& s) { EXPECT_EQ(s.cashRegister, CashRegister{}); }},
      {"null register", [](rec::Json& j) { j["cashRegister"] = nullptr; },
       [](const AuthenticatedUser& s) { EXPECT_EQ(s.cashRegister.id, 0); }},
      {"no bill printer", [](rec::Json& j) { erase(j, "/billPrinter"); },
       [](const AuthenticatedUser& s) {
         EXPECT_EQ(s.billPrinter.id, 0);
         // With no printer in the answer, the reader's fallback of 5 for a missing "timeOut" does
         // not apply, and the untouched default of 0 remains.
         EXPECT_EQ(s.billPrinter.timeOut, 0);
       }},
      {"no session id", [](rec::Json& j) { erase(j, "/sessionid"); },
       [](const AuthenticatedUser& s) { EXPECT_EQ(s.sessionid, std::nullopt); }},
      {"no optional lists",
       [](rec::Json& j) {
         // The label printer has no check of its own below; it is in the list to show that the
         // session still reads without it.
         for (const char* k :
              {"/servantUsers", "/tableTag", "/deliveryTag", "/paymentTypes", "/labelPrinter"})
           erase(j, k);
       },
       [](const AuthenticatedUser& s) {
         EXPECT_TRUE(s.servantUsers.empty());
         EXPECT_TRUE(s.tableTag.empty());
         EXPECT_TRUE(s.deliveryTag.empty());
         EXPECT_TRUE(s.paymentTypes.empty());
       }},
      {"null tag lists",
       [](rec::Json& j) {
         // A null list reads as empty, but nulls inside a tag list count as elements: [null,null]
         // gives two tags with default fields. This leniency belongs to the tag lists; a null
         // element in scales or in paymentTypes fails the session.
         j["tableTag"] = nullptr;
         j["deliveryTag"] = rec::Json::parse("[null,null]");
       },
       [](const AuthenticatedUser& s) {
         EXPECT_TRUE(s.tableTag.empty());
         ASSERT_EQ(s.deliveryTag.size(), 2u);
         EXPECT_EQ(s.deliveryTag[1].id, 0);
       }},
      {"user without optional keys",
       [](rec::Json& j) {
         for (const char* k : {"isCarrier", "name", "surname", "branchName", "pin", "scaleID", "discountRate",
                               "userPrintMode", "scales", "paymentTypes", "carrierUsers",
                               "eDocumentProviderSetting", "storeVersion", "guid"})
           j["user"].erase(k);
         // Set to null and not erased, so that both ways of having no value are covered for
         // optional texts.
         j["user"]["gsm"] = nullptr;
       },
       [](const AuthenticatedUser& s) {
         EXPECT_FALSE(s.user.isCarrier);
         EXPECT_EQ(s.user.name, "");
         EXPECT_EQ(s.user.surname, "");
         EXPECT_EQ(s.user.branchName, "");
         EXPECT_EQ(s.user.gsm, "");
         EXPECT_EQ(s.user.scaleID, 0);
         EXPECT_EQ(s.user.discountRate, 0.0);
         EXPECT_TRUE(s.user.userPrintMode.empty());
         EXPECT_TRUE(s.user.carrierUsers.empty());
         EXPECT_EQ(s.user.guid, "");
       }},
      {"branch without optional keys",
       [](rec::Json& j) {
         // The service tables may be missing as a whole, but a table that is present must have its
         // id, as the malformed-key rows show.
         for (const char* k : {"name", "packageServiceTable", "takeAWayServiceTable", "eInvoiceAmountLimit",
                               "address", "branchLogo", "isOpenFirstCategory"})
           j["branch"].erase(k);
       },
       [](const AuthenticatedUser& s) {
         EXPECT_EQ(s.branch.name, "");
         EXPECT_EQ(s.branch.packageServiceTable.id, 0);
         EXPECT_EQ(s.branch.eInvoiceAmountLimit, 0.0);
         // The address keeps "no value" apart from an empty text, unlike name, which falls back to
         // "".
         EXPECT_EQ(s.branch.address, std::nullopt);
         EXPECT_EQ(s.branch.toJson()["address"], nullptr);
         EXPECT_FALSE(s.branch.isOpenFirstCategory);
       }},
      {"branch as read", [](rec::Json&) {},
       [](const AuthenticatedUser& s) {
         // This row leaves the answer unedited. It shows that the fixture holds 902 and 1000.0
         // here, so the zeros in the row above really come from the missing keys.
         EXPECT_EQ(s.branch.packageServiceTable.id, 902);
         EXPECT_EQ(s.branch.eInvoiceAmountLimit, 1000.0);
         EXPECT_EQ(s.branch.currencyTypeSymbol, std::optional<std::string>("₺"));
         EXPECT_EQ(s.branch.countryName, std::nullopt);
         EXPECT_EQ(s.branch.branchLogo, "logo-8.png");
       }},
      {"menu node with only an id",
       [](rec::Json& j) { j["userRole"] = rec::Json::parse(R"([{"menuID":3}])"); },
       [](const AuthenticatedUser& s) {
         ASSERT_EQ(s.userRole.size(), 1u);
         // The userRole list itself is required, but a node in it needs nothing beyond its menuID.
         EXPECT_EQ(s.userRole[0].menuID, 3);
         EXPECT_TRUE(s.userRole[0].permission.empty());
       }},
      {"scale with only an id", [](rec::Json& j) { j["user"]["scales"] = rec::Json::parse(R"([{"id":9}])"); },
       [](const AuthenticatedUser& s) {
         ASSERT_EQ(s.user.scales.size(), 1u);
         // The other scale keys may be absent, yet they are still checked for type when present: a
         // companyID given as text fails the session.
         EXPECT_EQ(s.user.scales[0].id, 9);
         EXPECT_EQ(s.user.scales[0].name, "");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rec::Json j = answer();
    c.edit(j);
    // The session is a temporary that lives until check returns, so a check must not keep
    // references into it.
    c.check(readSession(j));
  }
}

// Errors among a type's choices never fail the type; the list keeps what was
// read before the error.
TEST(SessionRecords, PaymentTypeChoicesAreTolerant) {
  struct Case {
    // Pasted as it stands into the text below, so it must be valid JSON by itself.
    const char* choices;  // JSON of "subPaymentTypes"
    // The creditCardID values that must survive, in order. A text, number, object or null in place
    // of the list gives none. In the row with cards 11, 12 and 13, the second element lacks
    // paymentTypeID, so reading stops there: 11 is kept and 13 is lost although it is well formed.
    // In the last row the error sits among the choices of card 11 itself, which costs that card
    // its own choices but not its place in the list.
    std::vector<int> creditCards;
  } cases[] = {
      {R"("[]")", {}},
      {R"("")", {}},
      {R"("[{\"paymentTypeID\":1}]")", {}},
      {"[]", {}},
      {"null", {}},
      {"5", {}},
      {"{}", {}},
      {R"([{"paymentTypeID":2,"creditCardID":11,"paymentTypeName":"A","bankID":1},
          {"creditCardID":12,"paymentTypeName":"B","bankID":1},
          {"paymentTypeID":2,"creditCardID":13,"paymentTypeName":"C","bankID":1}])",
       {11}},
      {R"([{"paymentTypeID":2,"creditCardID":11,"paymentTypeName":"A","bankID":1}, null])", {11}},
      {R"([{"paymentTypeID":2,"creditCardID":11,"paymentTypeName":"A","bankID":1,
            "subPaymentTypes":[{"paymentTypeID":"x"}]}])",
       {11}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choices);
    // The other keys are complete and valid, so the choices are the only thing that can make a
    // difference.
    const std::string text = std::string(R"({"paymentTypeID":2,"creditCardID":0,"paymentTypeName":"Kart",)") +
                             R"("bankID":0,"subPaymentTypes":)" + c.choices + "}";
    const PaymentTypes t = rec::read<PaymentTypes>(text);
    EXPECT_EQ(t.paymentTypeName, "Kart");
    std::vector<int> cards;
    for (const auto& sub : t.subPaymentTypes) cards.push_back(sub.creditCardID);
    // Comparing the whole vector checks count and order together.
    EXPECT_EQ(cards, c.creditCards);
  }
}

TEST(SessionRecords, CopiesLoseWhatTheWriterLeavesOut) {
  const AuthenticatedUser s = rec::read<AuthenticatedUser>(fixture("authenticate.json"));

  // A payment type copied in memory drops its choices, encoded it keeps them.
  const PaymentTypes& card = s.user.paymentTypes[1];
  // Only the choices are cleared, so the comparison also proves that copyOf carries over the other
  // fields that == looks at.
  PaymentTypes expected = card;
  expected.subPaymentTypes.clear();
  EXPECT_EQ(PaymentTypes::copyOf(card), expected);
  // Going through text is therefore not interchangeable with copyOf; a caller that needs the
  // choices has to take this route.
  EXPECT_EQ(rec::read<PaymentTypes>(rec::dump(card.toJson())), card);
  // A default object has an empty color, whereas the reader puts in kDefaultColor when the key is
  // null.
  EXPECT_EQ(PaymentTypes().color, "");

  // The register's password is never written.
  CashRegister reg = s.cashRegister;
  EXPECT_FALSE(reg.toJson().contains("password"));
  CashRegister regCopy = rec::read<CashRegister>(rec::dump(reg.toJson()));
  EXPECT_EQ(regCopy.password, "");
  // Clearing the password on the original removes the one expected difference, so that == can
  // check the remaining fields.
  reg.password.clear();
  EXPECT_EQ(regCopy, reg);
  // No key of a register is required, so an empty object reads as a default register. Keys that
  // are present must still have the right type.
  EXPECT_EQ(rec::read<CashRegister>("{}"), CashRegister{});

  // Tags drop the pop-up's selection.
  TableTags tag = s.tableTag[0];
  // Set to true so that a writer which included the selection would show up in the exact text
  // below.
  tag.selected = true;
  EXPECT_EQ(rec::dump(tag.toJson()), R"({"id":1,"tag":"VIP","branchID":8,"companyID":3,"status":1})");
  const TableTags tagCopy = rec::read<TableTags>(rec::dump(tag.toJson()));
  EXPECT_FALSE(tagCopy.selected);
  EXPECT_EQ(tagCopy.tag, "VIP");
  DeliveryTag note = s.deliveryTag[0];
  note.selected = true;
  const DeliveryTag noteCopy = rec::read<DeliveryTag>(rec::dump(note.toJson()));
  EXPECT_FALSE(noteCopy.selected);
  EXPECT_EQ(noteCopy.tag, "Zili çalma");

  // Request types and roles copy whole.
  EXPECT_EQ(rec::read<PaymentType>(rec::dump(s.paymentTypes[0].toJson())), s.paymentTypes[0]);
  const Role role = rec::read<Role>(R"({"roleName":"Garson","id":4,"companyID":3})");
  EXPECT_EQ(rec::dump(role.toJson()), R"({"roleName":"Garson","id":4,"companyID":3})");
  EXPECT_EQ(rec::read<Role>(rec::dump(role.toJson())), role);
}

TEST(SessionRecords, RolesAndDeviceTypes) {
  // Each text breaks one rule: roleName missing, roleName null, id given as text, companyID
  // missing. A role does not fall back to defaults the way a cash register does.
  for (const char* text :
       {R"({"id":4,"companyID":3})", R"({"roleName":null,"id":4,"companyID":3})",
        R"({"roleName":"Garson","id":"4","companyID":3})", R"({"roleName":"Garson","id":4})"})
    EXPECT_THROW(rec::read<Role>(text), rec::ReadError) << text;
  EXPECT_EQ(rec::dump(Role::placeholder().toJson()), R"({"roleName":"Seçiniz","id":0,"companyID":0})");

  struct Case {
    DeviceType type;
    int number;
    const char* text;
  } cases[] = {
      {DeviceType::Android, 1, "DeviceType.Android"}, {DeviceType::IOS, 2, "DeviceType.IOS"},
      {DeviceType::Windows, 3, "DeviceType.Windows"}, {DeviceType::MacOS, 4, "DeviceType.MacOS"},
      {DeviceType::Linux, 5, "DeviceType.Linux"},     {DeviceType::Fuchsia, 6, "DeviceType.Fuchsia"}};
  for (const auto& c : cases) {
    // Numbers and texts are spelled out row by row, so reordering or renaming the enumerators
    // cannot shift them unnoticed. The numbers run from 1, leaving 0 unused by these types.
    EXPECT_EQ(RoleEx::value(c.type), c.number);
    EXPECT_EQ(toString(c.type), c.text);
  }
}

TEST(SessionRecords, BodiesAndReceiptLinesCarryTheirConstants) {
  // Fixes the full default body: unset paymentDate, orderItemKey and name are written as null and
  // not left out, the other texts are empty except for payNote, and amount prints as 0.0.
  EXPECT_EQ(rec::dump(PaymentParameter{}.toJson()),
            R"({"invoiceNo":"","invoiceEttn":"","tableID":0,"RefCode":"","isShowDiscountsInCheck":false,)"
            R"("userID":0,"companyID":0,"cashregister_id":0,"paymentDate":null,"payNote":"-",)"
            R"("cashregister_index":0,"bankID":0,"creditCardID":0,"currencyTypeID":0,"invoiceType":0,)"
            R"("checksID":0,"amount":0.0,"customerID":0,"approval":false,"paymentTypeID":0,)"
            R"("orderItemKey":null,"name":null})");
  PaymentParameter pay;
  pay.amount = 42;
  pay.orderItemKey = "3,4";
  pay.name = "Ayşe";
  pay.paymentTypeID = 2;
  const rec::Json j = pay.toJson();
  // Looks at the text because comparing j["amount"] with 42 would also hold for an integer. The
  // amount must keep its decimal form even when it is a whole number.
  EXPECT_EQ(j.dump().find(R"("amount":42.0)") != std::string::npos, true);
  EXPECT_EQ(j["orderItemKey"], "3,4");
  EXPECT_EQ(j["name"], "Ayşe");

  cash_register_Items line;
  line.name = "Ayran";
  // Quantity is written as the integer 2, while price and vat_rate get a decimal point: 15 becomes
  // 15.0 and 10 becomes 10.0. The barcode and weighable fields are not set here and are still
  // written with their defaults.
  line.quantity = 2;
  line.price = 15;
  line.dept_id = 1;
  line.product_id = 77;
  line.vat_rate = 10;
  line.order_id = "901";
  EXPECT_EQ(rec::dump(line.toJson()),
            R"({"name":"Ayran","quantity":2,"price":15.0,"barcode":"","weighable":false,"dept_id":1,)"
            R"("product_id":77,"vat_rate":10.0,"order_id":"901"})");
}

TEST(SessionRecords, EmptySessionDefaults) {
  // A const object may be declared without an initializer only if its type supplies its own
  // defaults, so this line also depends on the session doing so.
  const AuthenticatedUser s;
  EXPECT_EQ(s.sessionid, std::nullopt);
  EXPECT_EQ(s.theme, SessionTheme::start());
  EXPECT_EQ(s.user.id, 0);
  EXPECT_EQ(s.company.name, "");
  EXPECT_EQ(s.branch.id, 0);
  EXPECT_EQ(s.billPrinter.timeOut, 0);
  EXPECT_EQ(s.cashRegister.id, 0);
  EXPECT_TRUE(s.branches.empty() && s.servantUsers.empty() && s.userRole.empty());
}

// A cut or garbled answer fails with a reading error; it never crashes and
// never yields a session.
TEST(SessionRecords, TruncatedAnswersNeverYieldASession) {
  const std::string text = fixture("authenticate.json");
  int failures = 0;
  // Starts with the empty text and stops before the full length, so the complete answer is never
  // tried. Cuts are made by bytes and may split a multi-byte letter, which must also surface as a
  // ReadError.
  for (std::size_t n = 0; n < text.size(); n += 41) {
    EXPECT_THROW(rec::read<AuthenticatedUser>(text.substr(0, n)), rec::ReadError) << n;
    ++failures;
  }
  // Counts passes of the loop, not exceptions. It guards against a fixture so short that the loop
  // proves little: more than 300 passes at 41 bytes each need a text longer than 12300 bytes.
  EXPECT_GT(failures, 300);
  // These are all well-formed JSON but no session: four are not objects, and {} lacks the required
  // keys.
  for (const char* bad : {"null", "[]", "\"session\"", "17", "{}"})
    EXPECT_THROW(rec::read<AuthenticatedUser>(bad), rec::ReadError) << bad;
}

}  // namespace
