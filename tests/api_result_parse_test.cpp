// The envelope is parsed once: the result is read from that parse, its text
// is written only when asked for, and its bytes are found as they came.
#include <gtest/gtest.h>

#include <functional>

#include "../bench/CatalogueGenerator.h"
#include "Models/ApiResult.h"
#include "Models/Products.h"

TEST(ApiResultParse, TheResultsBytesAreFoundAsTheyCame) {
  struct Case {
    const char* body;
    const char* raw;   // the result's bytes in the body
    const char* text;  // the result's compact text
  } cases[] = {
      {R"({"result":[1,2],"valid":[],"id":0,"recordCount":2,"status":200})", "[1,2]", "[1,2]"},
      {"{ \"result\" : [ 1 , 2.50 ] ,\n \"valid\" : [ ] , \"recordCount\" : 2 , \"status\" : 200 }\n",
       "[ 1 , 2.50 ]", "[1,2.5]"},
      // Members before the result, and after it texts with escaped quotes,
      // brackets and commas.
      {R"({"status":200,"id":0,"result":{"a":"x\"}]"},"valid":[{"key":"","value":"a,\"b\\\"],{","code":""}],"recordCount":0})",
       R"({"a":"x\"}]"})", R"({"a":"x\"}]"})"},
      {R"({"valid":[],"recordCount":0,"status":200,"result":"1.2.40"})", R"("1.2.40")", R"("1.2.40")"},
      // The first of duplicate keys, as the records read it.
      {R"({"result":[1],"result":[2],"recordCount":0,"status":200})", "[1]", "[1]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const ApiResult r = ApiResult::parse(c.body);
    ASSERT_TRUE(r.result);
    ASSERT_TRUE(r.result.element().has_value());
    EXPECT_EQ(r.result.raw(), c.raw);
    EXPECT_EQ(*r.result, c.text);
    // A copy shares the parse and outlives the original.
    ApiResult copy;
    {
      const ApiResult local = ApiResult::parse(c.body);
      copy = local;
    }
    EXPECT_EQ(copy.result.raw(), c.raw);
    EXPECT_EQ(*copy.result, c.text);
  }
}

TEST(ApiResultParse, ListsAreReadFromTheAnswersOwnParse) {
  std::string body = R"({"result":[{"key":"k","value":"v","code":"c"}],"recordCount":1,"status":200})";
  const ApiResult r = ApiResult::parse(std::move(body));
  const auto list = rec::readList<Valid>(*r.result.element());
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].value, "v");
}

// One record is read from the answer's own parse, or from the text of a
// result set in code, alike; a result that is no such record throws.
TEST(ApiResultParse, ARecordIsReadFromTheParseOrTheText) {
  std::string body = R"({"result":{"key":"k","value":"v","code":"c"},"recordCount":0,"status":200})";
  const ApiResult parsed = ApiResult::parse(std::move(body));
  ASSERT_TRUE(parsed.result.element().has_value());
  ApiResult set;
  set.result = R"({"key":"k","value":"v","code":"c"})";
  for (const ApiResult* r : std::vector<const ApiResult*>{&parsed, &set}) {
    const Valid v = r->result.read<Valid>();
    EXPECT_EQ(v.key, "k");
    EXPECT_EQ(v.value, "v");
    EXPECT_EQ(v.code, "c");
  }
  std::string list = R"({"result":[1,2],"recordCount":2,"status":200})";
  EXPECT_THROW(ApiResult::parse(std::move(list)).result.read<Valid>(), rec::ReadError);
}

TEST(ApiResultParse, AResultSetInCodeBehavesAsItsText) {
  ApiResult r;
  EXPECT_FALSE(r.result);
  EXPECT_EQ(r.result.raw(), "");
  r.result = "[]";
  EXPECT_TRUE(r.result);
  EXPECT_FALSE(r.result.element().has_value());
  EXPECT_EQ(r.result.raw(), "[]");
  EXPECT_EQ(r.result, "[]");
  const std::optional<std::string> asOptional = r.result;
  EXPECT_EQ(asOptional, std::optional<std::string>("[]"));
  r.result.reset();
  EXPECT_EQ(r.result, std::nullopt);
  EXPECT_EQ(r.result.value_or("none"), "none");
}

namespace {

// What a parse gives, as text, for comparing the parse in pieces with the
// parse in one document.
std::string seen(const std::function<ApiResult()>& parse) {
  try {
    const ApiResult r = parse();
    std::string out = "ok=" + std::to_string(r.ok()) + " id=" + std::to_string(r.id) +
                      " count=" + std::to_string(r.recordCount) + " status=" + std::to_string(r.status) +
                      " first=" + r.firstMessage();
    if (!r.result) return out + " no result";
    out += " raw=" + std::string(r.result.raw()) + " text=" + *r.result;
    out += " string=" + r.resultString().value_or("<none>");
    try {
      for (const Valid& v : r.result.readList<Valid>()) out += " item=" + v.toJson().dump();
    } catch (const rec::ReadError& e) {
      out += std::string(" list error=") + e.what();
    }
    if (auto e = r.result.element()) out += " element=" + rec::minify(*e);
    return out;
  } catch (const rec::ReadError& e) {
    return std::string("thrown ") + e.what();
  }
}

std::string parsedWhole(const std::string& body) {
  return seen([&] { return ApiResult::parseInPieces(std::string(body), 0); });
}

}  // namespace

// A large list answer is read in runs of items; whatever the runs, it gives
// what the answer read in one document gives, and every body that is not a
// plain list answer (or does not parse) is left to the one-document parse.
TEST(ApiResultParse, AListReadInPiecesGivesWhatTheWholeParseGives) {
  const char* item = R"({"key":"k","value":"v","code":"c"})";
  const std::string items3 = std::string("[") + item + "," + item + "," + item + "]";
  struct Case {
    std::string body;
    bool inPieces;
  } cases[] = {
      {R"({"result":)" + items3 + R"(,"valid":[],"id":7,"recordCount":3,"status":200})", true},
      // White space everywhere, members before and after, texts that hold
      // quotes, escapes, brackets and commas.
      {" \n{ \"status\" : 200 , \"result\" :\n [ {\"key\":\"a\\\"]},{\",\"value\":\"x\\\\\",\"code\":\"[\"} "
       ",\r\n"
       "{\"key\":\"\\u00e7\\\\\\\"\",\"value\":\"}{\",\"code\":\"\"}\t] , \"valid\" : [ ] , \"recordCount\" "
       ": 2 }\n ",
       true},
      // Items of every kind: the list reading fails on the first that is no record.
      {R"({"result":[{"key":"a"},1,"two",2.50,true,null,[3,[4]],{"x":{"y":[]}}],"recordCount":0,"status":200})",
       true},
      {R"({"result":[1],"recordCount":0,"status":200})", true},
      // A message beside the list.
      {R"({"result":[1,2],"valid":[{"key":"","value":"olmadı","code":""}],"recordCount":0,"status":400})",
       true},
      // Left to the one-document parse.
      {R"({"result":[],"recordCount":0,"status":200})", false},
      {R"({"result":{"a":[1,2]},"recordCount":0,"status":200})", false},
      {R"({"result":"1.2.40","recordCount":0,"status":200})", false},
      {R"({"result":null,"recordCount":0,"status":200})", false},
      {R"({"recordCount":0,"status":200})", false},
      {R"({"result":[1],"result":[2],"recordCount":0,"status":200})", false},
      {R"({"res\u0075lt":[1],"recordCount":0,"status":200})", false},
      {R"([{"result":[1]}])", false},
      {"\xEF\xBB\xBF{\"result\":[1],\"recordCount\":0,\"status\":200}", false},
      // Faults, each failing as the one-document parse fails.
      {R"({"result":[1,2,],"recordCount":0,"status":200})", false},
      {R"({"result":[1,,2],"recordCount":0,"status":200})", false},
      {R"({"result":[{"a":1},{"a":tru}],"recordCount":0,"status":200})", false},
      {R"({"result":[{"a":1},{"a":"x}],"recordCount":0,"status":200})", false},
      {R"({"result":[{"a":1} {"a":2}],"recordCount":0,"status":200})", false},
      {R"({"result":[{"a":1}],"recordCount":0,"status":200} x)", false},
      {R"({"result":[{"a":1}],"recordCount":0,"status":200)", false},
      {R"({"result":[{"a":1}],"recordCount":0,"status":2x0})", false},
      {"{\"result\":[\"\xC3\x28\"],\"recordCount\":0,\"status\":200}", false},
      {R"({"result":[1],"status":200})", true},  // the envelope's own fault: recordCount missing
      {std::string(R"({"result":[)") + std::string(1100, '[') + std::string(1100, ']') +
           R"(],"recordCount":0,"status":200})",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body.substr(0, 200));
    const std::string whole = parsedWhole(c.body);
    for (std::size_t pieceBytes : {1u, 12u, 40u, 1u << 20}) {
      SCOPED_TRACE(pieceBytes);
      EXPECT_EQ(seen([&] { return ApiResult::parseInPieces(std::string(c.body), pieceBytes); }), whole);
      if (c.body.find("recordCount") != std::string::npos && whole.rfind("thrown", 0) != 0) {
        const ApiResult r = ApiResult::parseInPieces(std::string(c.body), pieceBytes);
        EXPECT_EQ(r.result.inPieces(), c.inPieces);
      }
    }
  }
}

// A generated catalogue past the size from which lists are read in pieces:
// the records, the result's bytes and its text are those of the parse in one
// document.
TEST(ApiResultParse, ALargeCatalogueIsReadInPieces) {
  const std::string body = R"({"result":)" + catalogue_gen::generate(700).json +
                           R"(,"valid":[],"id":0,"recordCount":700,"status":200})";
  ASSERT_GE(body.size(), ApiResult::kListInPiecesFrom);
  const ApiResult whole = ApiResult::parseInPieces(std::string(body), 0);
  ApiResult pieces = ApiResult::parse(std::string(body));
  ASSERT_FALSE(whole.result.inPieces());
  ASSERT_TRUE(pieces.result.inPieces());
  EXPECT_EQ(pieces.result.raw(), whole.result.raw());
  EXPECT_EQ(*pieces.result, *whole.result);
  // The runs are parsed from the bytes when the list is read: they stay.
  EXPECT_FALSE(pieces.result.dropBytes());
  EXPECT_EQ(pieces.result.raw(), whole.result.raw());

  const std::vector<Products> expected = whole.result.readList<Products>();
  const std::vector<Products> read = pieces.result.readList<Products>();
  ASSERT_EQ(read.size(), 700u);
  ASSERT_EQ(read.size(), expected.size());
  // Every record gets a fresh uuid when read; the rest is the same.
  std::function<void(rec::Json&)> dropUuids = [&](rec::Json& j) {
    if (j.is_object()) j.erase("uuid");
    if (j.is_structured())
      for (auto& v : j) dropUuids(v);
  };
  for (std::size_t i = 0; i < read.size(); ++i) {
    rec::Json a = read[i].toJson(), b = expected[i].toJson();
    dropUuids(a);
    dropUuids(b);
    ASSERT_TRUE(a == b) << "product " << i;
  }
  EXPECT_EQ(rec::minify(*pieces.result.element()), *whole.result);
}
