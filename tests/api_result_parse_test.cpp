// The envelope is parsed once: the result is read from that parse, its text
// is written only when asked for, and its bytes are found as they came.
#include <gtest/gtest.h>

#include "Models/ApiResult.h"

TEST(ApiResultParse, TheResultsBytesAreFoundAsTheyCame) {
  struct Case {
    const char* body;
    const char* raw;   // the result's bytes in the body
    const char* text;  // the result's compact text
  } cases[] = {
      {R"({"result":[1,2],"valid":[],"id":0,"recordCount":2,"status":200})", "[1,2]", "[1,2]"},
      {"{ \"result\" : [ 1 , 2.50 ] ,\n \"valid\" : [ ] , \"recordCount\" : 2 , \"status\" : 200 }\n", "[ 1 , 2.50 ]",
       "[1,2.5]"},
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
