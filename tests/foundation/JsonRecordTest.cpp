#include "foundation/JsonRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Inner {
  int32_t n = 0;
  std::string s;
};
JSON_RECORD(Inner, n, s)

// Field order deliberately not alphabetical: saved records must keep declaration order.
struct Outer {
  std::string zeta = "z";
  float alpha = 1.5f;
  std::vector<Inner> items;
  int64_t ticks = 0;
};
JSON_RECORD(Outer, zeta, alpha, items, ticks)

TEST(JsonRecord, WritesFieldsInDeclarationOrderAndReadsThemBack) {
  Outer o;
  o.alpha = 0.1f;
  o.items = {{1, "a"}, {2, "b"}};
  o.ticks = 638'000'000'000'000'000;
  const nlohmann::ordered_json j = o;
  EXPECT_EQ(j.dump().substr(0, 9), R"({"zeta":")");
  std::vector<std::string> keys;
  for (const auto& item : j.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "items", "ticks"}));

  const Outer back = nlohmann::ordered_json::parse(j.dump()).get<Outer>();
  EXPECT_EQ(back.alpha, 0.1f);  // a float survives the trip exactly
  EXPECT_EQ(back.ticks, o.ticks);
  ASSERT_EQ(back.items.size(), 2u);
  EXPECT_EQ(back.items[1].s, "b");
}

TEST(JsonRecord, AbsentKeysKeepDefaultsAndUnknownKeysAreIgnored) {
  const Outer o = nlohmann::json::parse(R"({"ticks":5,"other":{"x":1}})").get<Outer>();
  EXPECT_EQ(o.zeta, "z");
  EXPECT_EQ(o.alpha, 1.5f);
  EXPECT_EQ(o.ticks, 5);
}

TEST(JsonRecord, WrongTypesAndNullsThrow) {
  for (const char* text : {R"({"zeta":1})", R"({"alpha":"1"})", R"({"items":{}})", R"({"items":[3]})",
                           R"({"ticks":null})", "[]", "7"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(nlohmann::ordered_json::parse(text).get<Outer>(), nlohmann::json::type_error);
  }
}

}  // namespace
