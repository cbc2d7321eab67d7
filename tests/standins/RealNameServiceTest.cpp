// The stand-in real-name and risk service over real HTTP: signatures, parameter order, identity
// rules, the pending state, login reports and the risk rule.
#include <gtest/gtest.h>

#include "standins/RealNameService.h"
#include "standins/Store.h"
#include "standins/WireCipher.h"
#include "tests/standins/ServicesFixture.h"

namespace {

using nlohmann::json;
using standins::RealNameService;

// Form() puts these paths straight behind services().RealNameUrl(), with no slash added in
// between.
constexpr const char* kVerify = "api/open/realNameAuth/v2";
constexpr const char* kQuery = "api/open/queryRealName/v2";
constexpr const char* kLogin = "api/open/loginReport";
constexpr const char* kRisk = "api/open/riskControl";
constexpr int64_t kNow = 1773115200;  // 2026-03-10 12:00 in Beijing

class RealNameServiceTest : public testing_support::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // The clock is frozen, so the ages and the time window below come out the same on any day. It
    // has to be set before Start(), which hands the options to the services.
    options.now = [] { return std::chrono::system_clock::time_point(std::chrono::seconds(kNow)); };
  }
  // The values go in raw, with no percent-encoding, so the signature covers the same bytes that
  // are posted. The service checks the order of the parameters too: a new one has to go in at the
  // service's place for it, not at the end.
  json Verify(const std::string& player, const std::string& name, const std::string& id) {
    return Form(kVerify, Sign("app_id=12&id_card=" + id + "&player_id=" + player + "&real_name=" + name +
                              "&sub_app_id=3&sub_pack_id=K"));
  }
  // The default time equals the frozen clock, so a query is stale only when a test passes another
  // time.
  json Query(const std::string& player, int64_t time = kNow) {
    return Form(kQuery, Sign("app_id=12&player_id=" + player + "&sub_app_id=3&time=" + std::to_string(time) +
                             "&sub_pack_id=K"));
  }
  // Returned without a signature, so that each case can sign it, sign it with a wrong secret or
  // send it bare.
  static std::string RiskParams(const std::string& device, int checkType = 1) {
    return "account=P1&analytic_channel=7&app_id=12&channel_id=5&check_type=" + std::to_string(checkType) +
           "&device_id=" + device + "&package_name=com.example.farm&sub_app_id=3&sub_pack_id=K";
  }
};

// Status 1 is verified, 2 is pending and 0 is refused. Age counts whole years up to the frozen
// day, 2026-03-10: a birth date of 2008-03-10 gives 18, and 2008-03-11 still gives 17.
TEST_F(RealNameServiceTest, IdentitiesAreJudgedBySimpleRules) {
  Start();
  // The ids with an impossible or future date end in a correct check character, so only the date
  // can refuse them. The wrong check character differs from the adult's id in its last digit
  // alone.
  struct Case {
    const char* name;
    const char* id;
    int status;
    int age;
  } cases[] = {
      {"adult", "110101199003078515", 1, 36},
      {"minor", "110101201003078515", 1, 16},
      {"eighteen today", "11010120080310123X", 1, 18},
      {"lower-case check character", "11010120080310123x", 1, 18},
      {"eighteen tomorrow", "110101200803111235", 1, 17},
      {"held for review", "110101199003070003", 2, 36},
      {"wrong check character", "110101199003078514", 0, 0},
      {"no such date", "110101199002308518", 0, 0},
      {"born in the future", "110101300001018512", 0, 0},
      {"too short", "11010119900307851", 0, 0},
      {"a letter inside", "1101011990030785A5", 0, 0},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case verifies a player of its own, p1, p2 and so on, so no case meets a record left by
    // an earlier one.
    const auto r = Verify("p" + std::to_string(++n), "张三", c.id);
    // Form() returns a discarded value when the answer is not JSON; stopping here keeps the
    // lookups below from running on it.
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["code"], 0);  // answered; status 0 tells the game it is not verified
    EXPECT_EQ(r["data"]["status"], c.status);
    EXPECT_EQ(r["data"]["age"], c.age);
    EXPECT_EQ(r["data"]["id_card"], c.id);
    EXPECT_EQ(r["data"]["real_name"], "张三");
    // A pending identity already has a pi; only a refused one comes back with an empty pi.
    EXPECT_EQ(r["data"]["pi"].get<std::string>().empty(), c.status == 0);
    if (c.status != 0) {
      // The digest is taken over the id as it was sent, so the lower-case x is not turned into X
      // first.
      EXPECT_EQ(r["data"]["ids"]["md5_id_card"], standins::WireCipher::Md5Hex(c.id));
    }
  }
  EXPECT_EQ(Verify("px", "", "110101199003078515")["data"]["status"], 0);  // a name is needed
}

TEST_F(RealNameServiceTest, OnlySignedRequestsInTheExactOrderAreServed) {
  Start();
  const std::string good = "app_id=12&id_card=110101199003078515&player_id=P&real_name=R&sub_app_id=3&sub_pack_id=K";
  // A request of the wrong shape gives kBadParameters, a wrong digest kBadSignature. The misshapen
  // bodies, apart from the one with no sign at all, are signed correctly, so their signature
  // cannot be what refuses them.
  struct Case {
    const char* name;
    std::string body;
    int code;
  } cases[] = {
      {"signed", Sign(good), 0},
      {"other secret", Sign(good, "other"), RealNameService::kBadSignature},
      {"sign of other text", good + "&sign=" + standins::WireCipher::Md5Hex(good), RealNameService::kBadSignature},
      {"upper-case sign",
       good + "&sign=" +
           [&] {
             // Starts from the right digest, so letter case is the only thing wrong with this
             // sign.
             std::string s = standins::WireCipher::Md5Hex(good + ":" + kSecret);
             // std::toupper is undefined for negative values, which a plain char may hold; hence
             // the cast to unsigned char first.
             for (auto& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
             return s;
           }(),
       RealNameService::kBadSignature},
      {"no sign", good, RealNameService::kBadParameters},
      {"swapped order", Sign("id_card=110101199003078515&app_id=12&player_id=P&real_name=R&sub_app_id=3&sub_pack_id=K"),
       RealNameService::kBadParameters},
      {"missing parameter", Sign("app_id=12&id_card=110101199003078515&player_id=P&real_name=R&sub_app_id=3"),
       RealNameService::kBadParameters},
      {"extra parameter", Sign(good + "&x=1"), RealNameService::kBadParameters},
      {"app id not a number", Sign("app_id=a&id_card=1&player_id=P&real_name=R&sub_app_id=3&sub_pack_id=K"),
       RealNameService::kBadParameters},
      {"an & inside a value", Sign("app_id=12&id_card=1&player_id=P&real_name=R&D&sub_app_id=3&sub_pack_id=K"),
       RealNameService::kBadParameters},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    long http = 0;
    const auto r = Form(kVerify, c.body, &http);
    // A refusal is carried by code in the body; the HTTP status stays 200, and msg and data keep
    // their types.
    EXPECT_EQ(http, 200);
    EXPECT_EQ(r["code"], c.code) << r.dump();
    EXPECT_TRUE(r["msg"].is_string());
    EXPECT_TRUE(r["data"].is_object());
  }
  // The query's order puts time before sub_pack_id.
  EXPECT_EQ(Form(kQuery, Sign("app_id=12&player_id=P&sub_app_id=3&sub_pack_id=K&time=1"))["code"],
            RealNameService::kBadParameters);
}

TEST_F(RealNameServiceTest, APendingIdentityBecomesFinalWhenAskedAgain) {
  // With 2, the first query after the verification still answers pending and the second one
  // answers final. The two queries made before the verification do not count towards it.
  options.pendingQueries = 2;
  Start();
  EXPECT_EQ(Query("p")["data"]["status"], 0);  // nothing on record yet
  EXPECT_EQ(Query("p")["code"], 0);
  const auto first = Verify("p", "R", "110101199003070003");
  EXPECT_EQ(first["data"]["status"], 2);
  EXPECT_EQ(Query("p")["data"]["status"], 2);
  const auto final = Query("p");
  EXPECT_EQ(final["data"]["status"], 1);
  // The pi handed out while pending stays the same once the identity is final, so a caller may
  // keep the early one.
  EXPECT_EQ(final["data"]["pi"], first["data"]["pi"]);
  EXPECT_EQ(final["data"]["age"], 36);
  EXPECT_EQ(Query("p")["data"]["status"], 1);
  // The same person verified for another player keeps their pi.
  EXPECT_EQ(Verify("q", "R", "110101199003070003")["data"]["pi"], first["data"]["pi"]);
}

TEST_F(RealNameServiceTest, LoginReportsNeedThePlayersOwnPi) {
  Start();
  const std::string pi = Verify("p", "R", "110101199003078515")["data"]["pi"];
  // Player and pi are passed separately so that a report can pair a player with somebody else's
  // pi.
  auto report = [&](const std::string& player, const std::string& withPi) {
    return Form(kLogin,
                Sign("app_id=12&pi=" + withPi + "&player_id=" + player + "&sub_app_id=3&time=" + std::to_string(kNow)));
  };
  EXPECT_EQ(report("p", pi)["code"], 0);
  EXPECT_EQ(report("p", "someone-else")["code"], RealNameService::kUnknownPerson);
  EXPECT_EQ(report("q", pi)["code"], RealNameService::kUnknownPerson);
  // Only the accepted report is on record; the one for p with a foreign pi left nothing behind.
  EXPECT_EQ(services().store().CountLogins("p"), 1);
}

// The window is open on both sides of the clock: with 300 seconds, a stamp 299 seconds old passes,
// and one 301 seconds old or 301 seconds ahead is stale. The frozen clock makes these one-second
// margins reliable.
TEST_F(RealNameServiceTest, ATimeWindowRefusesStaleStamps) {
  options.timeWindowSeconds = 300;
  Start();
  EXPECT_EQ(Query("p", kNow - 299)["code"], 0);
  EXPECT_EQ(Query("p", kNow - 301)["code"], RealNameService::kStaleTime);
  EXPECT_EQ(Query("p", kNow + 301)["code"], RealNameService::kStaleTime);
}

TEST_F(RealNameServiceTest, RiskRefusesByItsRuleOnly) {
  // The rule pairs a parameter name with the value to refuse, so d1 passes and bad-device does
  // not, although both requests are well formed and signed.
  options.riskRefuse = {{"device_id", "bad-device"}};
  Start();
  struct Case {
    const char* name;
    std::string body;
    int code;
  } cases[] = {
      {"new player", Sign(RiskParams("d1", 1)), 0},
      {"known player", Sign(RiskParams("d1", 2)), 0},
      {"refused device", Sign(RiskParams("bad-device")), RealNameService::kRiskRefused},
      {"unknown check type", Sign(RiskParams("d1", 3)), RealNameService::kBadParameters},
      {"unsigned", RiskParams("d1"), RealNameService::kBadParameters},
      {"wrong secret", Sign(RiskParams("d1"), "x"), RealNameService::kBadSignature},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Check types 1 and 2 are both served and 3 is refused as a parameter, even with a good
    // signature.
    const auto r = Form(kRisk, c.body);
    EXPECT_EQ(r["code"], c.code);
    EXPECT_TRUE(r["msg"].is_string());
    EXPECT_EQ(r.size(), 2u);  // {code, msg}
  }
}

}  // namespace
