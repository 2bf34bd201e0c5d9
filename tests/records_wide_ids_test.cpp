// Ids and other integers beyond 32 bits: every record reads them and writes
// them back unchanged, at every depth, so that one large id never fails a
// record (or, for a product, the whole catalogue).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "Models/Announcement.h"
#include "Models/AuthenticatedUser.h"
#include "Models/CaseTransaction/CaseTransaction.h"
#include "Models/Categories.h"
#include "Models/Checks.h"
#include "Models/Message.h"
#include "Models/NewOrders.h"
#include "Models/Products.h"
#include "Models/TableInfo.h"
#include "Models/Tables.h"
#include "RecordTestUtil.h"

namespace {

using recordtest::fixtureText;
using recordtest::OJ;

constexpr std::int64_t kBig = 3'000'000'000;  // above 2^31 - 1

std::string lower(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Keys whose numbers name a kind (an enumeration), not a record.
bool isKindKey(const std::string& key) {
  static const std::set<std::string> kinds = {"producttypeid", "vendortypeid", "vendortype",
                                              "billprintmodeid", "orderprintmodeid"};
  return kinds.count(lower(key)) > 0;
}

bool isIdKey(const std::string& key) {
  const std::string k = lower(key);
  return k.size() >= 2 && k.compare(k.size() - 2, 2, "id") == 0 && !isKindKey(key);
}

// A value above 2^31 for each id key, the same for the reader's and the
// writer's spelling of a key ("checkId" / "CheckId"), different between keys.
std::int64_t bigFor(const std::string& key) {
  std::uint64_t h = 1469598103934665603ull;
  for (char c : lower(key)) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return kBig + static_cast<std::int64_t>(h % 1'000'000'000ull);
}

// Gives every non-zero integer under an id key a value above 2^31 (zeros
// stay: many writers put 0 for what they do not carry). Answers how many it
// changed.
int widen(OJ& j) {
  int changed = 0;
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.value().is_number_integer() && it.value().get<std::int64_t>() != 0 && isIdKey(it.key())) {
        it.value() = bigFor(it.key());
        ++changed;
      } else {
        changed += widen(it.value());
      }
    }
  } else if (j.is_array()) {
    for (auto& e : j) changed += widen(e);
  }
  return changed;
}

struct Case {
  const char* name;
  std::string dir, in, written;  // `written` empty: the writer gives the input back
  std::function<std::string(const std::string&)> readWrite;
};

template <class T>
std::function<std::string(const std::string&)> roundTrip() {
  return [](const std::string& text) { return rec::dump(rec::read<T>(text).toJson()); };
}

TEST(WideIds, EveryRecordReadsAndWritesIdsAboveThirtyTwoBitsUnchanged) {
  const std::vector<Case> cases = {
      {"product (catalogue)", "catalogue", "product_full.json", "", roundTrip<Products>()},
      {"category", "floor", "category.json", "category.written.json", roundTrip<Categories>()},
      {"area with its tables", "floor", "area.json", "area.written.json", roundTrip<Tables>()},
      {"order context", "floor", "table_info.json", "table_info.written.json", roundTrip<TableInfo>()},
      {"till transaction", "floor", "case_transaction.json", "case_transaction.written.json",
       roundTrip<CaseTransaction>()},
      {"message", "floor", "message.json", "message.written.json", roundTrip<Message>()},
      {"announcement", "floor", "announcement.json", "announcement.written.json", roundTrip<Announcement>()},
      {"check", "orders", "checks_answer.json", "checks_written.json", roundTrip<Checks>()},
      {"user of the session", "session", "authenticate.json", "user.written.json",
       [](const std::string& text) { return rec::dump(rec::read<AuthenticatedUser>(text).user.toJson()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OJ in = OJ::parse(fixtureText(c.dir, c.in));
    OJ out = c.written.empty() ? in : OJ::parse(fixtureText(c.dir, c.written));
    ASSERT_GT(widen(in), 0) << "the fixture has no id to widen";
    widen(out);
    std::string written;
    try {
      written = c.readWrite(in.dump());
    } catch (const rec::ReadError& e) {
      FAIL() << "reading failed at " << e.path() << ": " << e.reason();
    }
    EXPECT_EQ(written, out.dump());
  }
}

TEST(WideIds, ACatalogueWithLargeProductAndCategoryIdsReadsAndWritesBackByteExact) {
  // A product and its category, both with id 3,000,000,000, as the
  // catalogue's list texts come from the back office.
  OJ product = OJ::parse(fixtureText("catalogue", "product_full.json"));
  product["id"] = kBig;
  product["categoryID"] = kBig;
  OJ category = OJ::parse(fixtureText("floor", "category.json"));
  category["id"] = kBig;
  const std::string productList = "[" + product.dump() + "]";
  const std::string categoryList = "[" + category.dump() + "]";

  const auto products = rec::readList<Products>(productList);
  ASSERT_EQ(products.size(), 1u);
  EXPECT_EQ(products[0].id, kBig);
  EXPECT_EQ(products[0].categoryID, kBig);
  EXPECT_EQ(rec::dump(products[0].toJson()), product.dump());

  const auto categories = rec::readList<Categories>(categoryList);
  ASSERT_EQ(categories.size(), 1u);
  EXPECT_EQ(categories[0].id, kBig);
  OJ categoryWritten = OJ::parse(fixtureText("floor", "category.written.json"));
  categoryWritten["id"] = kBig;
  EXPECT_EQ(rec::dump(categories[0].toJson()), categoryWritten.dump());
}

TEST(WideIds, ATableIdAboveThirtyTwoBitsSurvivesTheOrderContextAndTheNewOrderBody) {
  const std::int64_t table = (std::int64_t(1) << 31) + 5;
  const std::int64_t area = (std::int64_t(1) << 32) + 7;
  const std::int64_t checks = (std::int64_t(1) << 40) + 9;
  OJ in = OJ::parse(fixtureText("floor", "table_info.json"));
  in["tableId"] = table;
  in["tableParentId"] = area;
  in["checksId"] = checks;
  const TableInfo t = rec::read<TableInfo>(in.dump());
  EXPECT_EQ(t.tableId, table);
  EXPECT_EQ(t.tableParentId, area);
  EXPECT_EQ(t.checksId, checks);
  // A copy of the context (writer to reader) keeps them.
  const TableInfo copy = rec::read<TableInfo>(rec::dump(t.toJson()));
  EXPECT_EQ(copy.tableId, table);
  EXPECT_EQ(copy.checksId, checks);

  NewOrders body;
  body.tableID = t.tableId;
  body.checksID = t.checksId;
  const OJ written = OJ::parse(rec::dump(body.toJson()));
  EXPECT_EQ(written["tableID"].get<std::int64_t>(), table);
  EXPECT_EQ(written["checksID"].get<std::int64_t>(), checks);
}

}  // namespace
