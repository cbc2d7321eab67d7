/*
 * Checks how structs mapped with JSON_RECORD travel to and from nlohmann JSON. Inner and Outer
 * cover key order, nesting, defaults and type errors, while Numbers runs through a table of
 * documents at and beyond the limits of its numeric fields. Failed reads are told apart by
 * exception: type_error for the wrong kind of value, out_of_range for a number the field cannot
 * take. The last test repeats the range check on the game's own records.
 */
#include "foundation/JsonRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "data/PlayerData.h"
#include "foundation/tables/FarmTbl.h"
#include "services/NetWork.h"
#include "tests/support/LogCapture.h"

namespace {

struct Inner {
  int32_t n = 0;
  std::string s;
};
JSON_RECORD(Inner, n, s)

// Field order deliberately not alphabetical: saved records must keep declaration order.
struct Outer {
  // Non-zero defaults let the absent-key test tell an untouched field from one reset to empty or
  // zero.
  std::string zeta = "z";
  float alpha = 1.5f;
  std::vector<Inner> items;
  int64_t ticks = 0;
};
JSON_RECORD(Outer, zeta, alpha, items, ticks)

TEST(JsonRecord, WritesFieldsInDeclarationOrderAndReadsThemBack) {
  Outer o;
  // 0.1 has no exact binary form, so text written with too few digits would fail the equality
  // check below.
  o.alpha = 0.1f;
  o.items = {{1, "a"}, {2, "b"}};
  o.ticks = 638'000'000'000'000'000;
  // ordered_json keeps insertion order; plain nlohmann::json sorts its keys and would put alpha
  // first.
  const nlohmann::ordered_json j = o;
  EXPECT_EQ(j.dump().substr(0, 9), R"({"zeta":")");
  std::vector<std::string> keys;
  for (const auto& item : j.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "items", "ticks"}));

  const Outer back = nlohmann::ordered_json::parse(j.dump()).get<Outer>();
  EXPECT_EQ(back.alpha, 0.1f);  // a float survives the trip exactly
  EXPECT_EQ(back.ticks, o.ticks);
  // ASSERT ends the test here on a wrong size, before items[1] could index past the end.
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
  // Each text breaks one rule: number for string, string for number, object for array, number for
  // a nested record, null for a number, and two documents that are not objects. Null does not
  // count as an absent key.
  for (const char* text :
       {R"({"zeta":1})", R"({"alpha":"1"})", R"({"items":{}})", R"({"items":[3]})", R"({"ticks":null})", "[]", "7"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(nlohmann::ordered_json::parse(text).get<Outer>(), nlohmann::json::type_error);
  }
}

enum class Kind : int32_t { A = 1 };

struct Numbers {
  int32_t i32 = 0;
  int64_t i64 = 0;
  float f = 0;
  double d = 0;
  Kind kind = Kind::A;
  std::vector<int32_t> list;
};
JSON_RECORD(Numbers, i32, i64, f, d, kind, list)

constexpr float kFloatMax = std::numeric_limits<float>::max();
constexpr double kDoubleMax = std::numeric_limits<double>::max();

// Every number is range-checked on its way into a field: integers that do not fit make the record
// unreadable, floating values beyond their type are clamped to its largest value and logged; nothing
// is converted blindly (a float-to-int conversion out of range is undefined behaviour).
TEST(JsonRecord, NumbersAreReadWithinTheirFieldsRange) {
  struct Case {
    const char* json;
    std::function<void(const Numbers&)> check;  // empty: the record is unreadable
    // Concerns the message for field f only; a clamp of d is checked in the non-finite test.
    bool clampLogged = false;
  };
  const Case cases[] = {
      {R"({"i32":2147483647,"i64":-9223372036854775808})",
       [](const Numbers& n) {
         EXPECT_EQ(n.i32, 2147483647);
         EXPECT_EQ(n.i64, std::numeric_limits<int64_t>::min());
       }},
      {R"({"i32":-2147483648,"i64":9223372036854775807})",
       [](const Numbers& n) {
         EXPECT_EQ(n.i32, std::numeric_limits<int32_t>::min());
         EXPECT_EQ(n.i64, std::numeric_limits<int64_t>::max());
       }},
      {R"({"i32":2.9,"i64":-2.9})",
       [](const Numbers& n) {
         // Fractions are cut towards zero: -2.9 gives -2, where rounding down would give -3.
         EXPECT_EQ(n.i32, 2);
         EXPECT_EQ(n.i64, -2);
       }},
      {R"({"i32":2147483647.9,"i64":1e18})",
       [](const Numbers& n) {
         // The raw value lies above the int32_t maximum, but its whole part fits, so it must be
         // accepted.
         EXPECT_EQ(n.i32, 2147483647);
         EXPECT_EQ(n.i64, 1'000'000'000'000'000'000);
       }},
      {R"({"i32":2147483648})", {}},
      {R"({"i32":-2147483649})", {}},
      {R"({"i32":1e10})", {}},
      {R"({"i32":-1e30})", {}},
      {R"({"i32":18446744073709551615})", {}},
      {R"({"i64":9223372036854775808})", {}},
      {R"({"i64":9.3e18})", {}},
      {R"({"i64":-9.3e18})", {}},
      {R"({"i64":1e300})", {}},
      {R"({"kind":1e10})", {}},
      {R"({"list":[1,2.5,-3]})",
       [](const Numbers& n) {
         EXPECT_EQ(n.list, (std::vector<int32_t>{1, 2, -3}));
       }},
      {R"({"list":[1,1e10]})", {}},
      // The shortest text of the largest float reads above it; rounding takes it back, no clamp.
      {R"({"f":3.4028235e38})", [](const Numbers& n) { EXPECT_EQ(n.f, kFloatMax); }},
      {R"({"f":1e39,"d":1e39})",
       [](const Numbers& n) {
         EXPECT_EQ(n.f, kFloatMax);
         EXPECT_EQ(n.d, 1e39);  // a double holds it as it is
       },
       true},
      {R"({"f":-1e300})", [](const Numbers& n) { EXPECT_EQ(n.f, -kFloatMax); }, true},
      {R"({"f":1e-50,"d":1.7976931348623157e308})",
       [](const Numbers& n) {
         // Too small for a float is not out of range: 1e-50 becomes zero and no clamp is logged.
         EXPECT_EQ(n.f, 0.0f);
         EXPECT_EQ(n.d, kDoubleMax);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    testing_support::LogCapture log;
    const nlohmann::json j = nlohmann::json::parse(c.json);
    // An empty std::function tests false; calling it would throw bad_function_call, hence the
    // continue.
    if (!c.check) {
      EXPECT_THROW(j.get<Numbers>(), nlohmann::json::out_of_range);
      continue;
    }
    c.check(j.get<Numbers>());
    // Comparing with the flag works both ways: a missing message fails, and so does an unexpected
    // one, as for 3.4028235e38.
    EXPECT_EQ(log.ExpectErrorContaining("number out of range for field f"), c.clampLogged);
  }
}

// A JSON document built in memory can hold what text cannot.
TEST(JsonRecord, NonFiniteValuesAreNeverRead) {
  testing_support::LogCapture log;
  nlohmann::json j = {{"d", std::numeric_limits<double>::infinity()}};
  // Infinity has a nearest limit to clamp to; NaN has none, so the reads below throw even for a
  // float field.
  EXPECT_EQ(j.get<Numbers>().d, kDoubleMax);
  EXPECT_TRUE(log.ExpectErrorContaining("number out of range for field d"));
  j = {{"f", std::nan("")}};
  EXPECT_THROW(j.get<Numbers>(), nlohmann::json::out_of_range);
  j = {{"i32", std::nan("")}};
  EXPECT_THROW(j.get<Numbers>(), nlohmann::json::out_of_range);
}

// Saves, tables and network answers all read through the same mapping.
TEST(JsonRecord, SavesTablesAndAnswersRejectIntegersThatDoNotFit) {
  struct Case {
    const char* json;
    // Wrapping the read hides the differing record types, so one loop serves them all; only the
    // exception matters, so results are discarded.
    std::function<void(const nlohmann::json&)> read;
  };
  // 4294967296 is 2^32, whose low 32 bits are zero: cut to 32 bits it would pass as a plausible 0.
  // It also sits in a nested record, so the error must get out through the farms list.
  const Case cases[] = {
      {R"({"PlayerLevel":1e10})", [](const nlohmann::json& j) { (void)j.get<PlayerData>(); }},
      {R"({"farms":[{"aniNum":4294967296}]})", [](const nlohmann::json& j) { (void)j.get<PlayerData>(); }},
      {R"({"animalNum":1e10})", [](const nlohmann::json& j) { (void)j.get<FarmConfig>(); }},
      {R"({"adCoin":1e10})", [](const nlohmann::json& j) { (void)j.get<ConnectResp>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_THROW(c.read(nlohmann::json::parse(c.json)), nlohmann::json::out_of_range);
  }
  EXPECT_EQ(nlohmann::json::parse(R"({"adCoin":3.7,"adCount":12})").get<ConnectResp>().adCoin, 3);
}

}  // namespace
