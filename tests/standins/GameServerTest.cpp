// The stand-in game server over real HTTP: envelope, keys before and after login, ad counting,
// WeChat binding and withdrawals, persistence.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "features/SevenDraw.h"
#include "standins/GameServer.h"
#include "standins/Store.h"
#include "standins/WireCipher.h"
#include "tests/standins/ServicesFixture.h"

namespace {

using nlohmann::json;
using standins::GameServer;

class GameServerTest : public testing_support::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // 2026-03-10 12:00 Beijing time; tests move it to cross midnight.
    clock_->store(1773115200);
    auto c = clock_;
    options.now = [c] { return std::chrono::system_clock::time_point(std::chrono::seconds(c->load())); };
  }
  GameReply Ad(const Login& l, int adType) {
    return Send(l, "addadcount", json{{"adType", adType}, {"aAdInfo", {{"a_networkFirmId", 8}, {"a_showId", "s1"}}}});
  }
  GameReply Withdraw(const Login& l, const std::string& id, const std::string& token = "tok") {
    return Send(l, "withdraw_token", json{{"withdrawId", id}, {"token", token}});
  }
  std::shared_ptr<std::atomic<int64_t>> clock_ = std::make_shared<std::atomic<int64_t>>(0);
};

TEST_F(GameServerTest, ConnectUsesTheNetworkKeyAndHandsOutALoginKey) {
  Start();
  const auto a = Connect("player-1");
  ASSERT_FALSE(a.token.empty());
  EXPECT_EQ(a.token.size(), 32u);
  EXPECT_EQ(a.signKey.size(), 16u);  // an AES-128 key string, like the network key
  EXPECT_TRUE(standins::WireCipher(a.signKey).valid());
  EXPECT_EQ(a.payload, json::parse(R"({"token":")" + a.token + R"(","signKey":")" + a.signKey +
                                   R"(","adCoin":0,"adCount":0,"guest":true})"));
  EXPECT_EQ(a.msg, R"({"token":")" + a.token + R"(","signKey":")" + a.signKey +
                       R"(","adCoin":0,"adCount":0,"guest":true})");  // fields in the record's order

  // After login the login key is the only one that works.
  EXPECT_EQ(Send(a, "syncadcount", json::object()).status, "success");
  const auto withNetworkKey = Game("syncadcount", "{}", kNetworkKey, a.token);
  EXPECT_FALSE(withNetworkKey.readable);  // answered under the login key, which we did not use
  const auto underLoginKey = Game("bindwechat", "{}", a.signKey, a.token);
  EXPECT_EQ(underLoginKey.status, "success");

  // A second login of the same player replaces the session: the old token is gone.
  const auto b = Connect("player-1");
  EXPECT_NE(b.token, a.token);
  EXPECT_NE(b.signKey, a.signKey);
  EXPECT_EQ(Send(a, "syncadcount", json::object()).http, 401);
  EXPECT_EQ(Send(b, "syncadcount", json::object()).status, "success");
}

TEST_F(GameServerTest, RequestsThatCannotBeServedSayWhy) {
  Start();
  const auto l = Connect("p");
  struct Case {
    const char* name;
    std::string id, body, key, token;
    long http;
    std::string status;
    int code;
  } cases[] = {
      {"unknown token", "addadcount", "{}", l.signKey, "nope", 401, "", 0},
      {"no token", "addadcount", "{}", l.signKey, "", 401, "", 0},
      {"connect without player", "connect", R"({"gameId":"g"})", kNetworkKey, "", 200, "fail", GameServer::kBadField},
      {"connect under the wrong key", "connect", R"({"playerId":"p"})", "0000000000000000", "", 200, "", 0},
      {"not JSON", "bindwechat", "not json", l.signKey, l.token, 200, "fail", GameServer::kMalformed},
      {"JSON but not an object", "bindwechat", "[1]", l.signKey, l.token, 200, "fail", GameServer::kMalformed},
      {"wrong field type", "addadcount", R"({"adType":"1"})", l.signKey, l.token, 200, "fail", GameServer::kBadField},
      {"unknown ad type", "addadcount", R"({"adType":3})", l.signKey, l.token, 200, "fail", GameServer::kBadField},
      {"numeric withdraw id", "withdraw_token", R"({"withdrawId":101,"token":"t"})", l.signKey, l.token, 200, "fail",
       GameServer::kBadField},
      {"unknown message", "levelup", "{}", l.signKey, l.token, 200, "fail", GameServer::kUnknownId},
      // An unknown id is a message after login: no session, no answer under any key.
      {"unknown message without a token", "levelup", "{}", kNetworkKey, "", 401, "", 0},
      {"unknown message with an unknown token", "levelup", "{}", l.signKey, "nope", 401, "", 0},
      {"unknown message, body not JSON", "levelup", "not json", l.signKey, l.token, 200, "fail",
       GameServer::kMalformed},
      {"an id in other case", "Connect", R"({"playerId":"p"})", kNetworkKey, "", 401, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = Game(c.id, c.body, c.key, c.token);
    EXPECT_EQ(r.http, c.http);
    EXPECT_EQ(r.status, c.status);
    if (c.status == "fail") {
      EXPECT_EQ(r.payload["errorCode"], c.code);
      EXPECT_EQ(r.payload["action"], 1);
      EXPECT_TRUE(r.payload["errorMsg"].is_string());
    }
  }
  // A body the client encrypted under the network key after login cannot be read by the server;
  // the refusal still comes back under the login key, so the client can read it.
  const auto wrongKey = Game("bindwechat", "{}", kNetworkKey, l.token);
  EXPECT_FALSE(wrongKey.readable);
  const standins::WireCipher network(kNetworkKey);
  auto raw =
      Wait(eng::Http::Post(services().GameServerUrl() + "bindwechat", {{"token", l.token}}, network.Encrypt("{}"), 5));
  const auto env = json::parse(*standins::WireCipher(l.signKey).Decrypt(raw->text()));
  EXPECT_EQ(env["status"], "fail");
  EXPECT_EQ(json::parse(env["msg"].get<std::string>())["errorCode"], GameServer::kMalformed);
}

TEST_F(GameServerTest, AdsAreCountedPerPlayerWithADailyCoinLimit) {
  options.dailyAdCoinLimit = 3;
  Start();
  const auto a = Connect("a"), b = Connect("b");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Ad(a, 1).status, "success");
  auto r = Ad(a, 2);  // a withdraw-video ad: no coin, no count
  EXPECT_EQ(r.payload, json::parse(R"({"adCoin":3,"adCount":4})"));
  EXPECT_EQ(Send(b, "syncadcount", json::object()).payload, json::parse(R"({"adCoin":0,"adCount":0})"));
  // The empty-body form: POST to the base address with the id in header "url".
  EXPECT_EQ(Game("syncadcount", "", a.signKey, a.token).payload, json::parse(R"({"adCoin":3,"adCount":4})"));
  EXPECT_EQ(services().store().FindPlayer("a")->benefitVideos, 1);

  clock_->store(clock_->load() + 12 * 3600);  // past local midnight: a new day of coins
  EXPECT_EQ(Ad(a, 1).payload, json::parse(R"({"adCoin":4,"adCount":5})"));
  // Ad info is optional; a report without it still counts.
  EXPECT_EQ(Send(a, "addadcount", json{{"adType", 1}}).payload, json::parse(R"({"adCoin":5,"adCount":6})"));

  // The counts live in the data folder and come back with the next login.
  Restart();
  EXPECT_EQ(Connect("a").payload["adCoin"], 5);
  EXPECT_EQ(Connect("a").payload["adCount"], 6);
}

TEST_F(GameServerTest, BindingNeedsBothIdsAndOneAccountPerPlayer) {
  Start();
  const auto a = Connect("a"), b = Connect("b");
  EXPECT_EQ(Send(a, "bindwechat", json{{"userId", "u1"}, {"openId", ""}}).payload["success"], false);
  EXPECT_EQ(Send(a, "bindwechat", json{{"userId", "u1"}, {"openId", "o1"}}).payload["success"], true);
  EXPECT_EQ(Send(a, "bindwechat", json{{"userId", "u1"}, {"openId", "o1"}}).payload["success"], true);  // again: fine
  EXPECT_EQ(Send(b, "bindwechat", json{{"userId", "u1"}, {"openId", "o1"}}).payload["success"], false);
  EXPECT_EQ(Connect("a").payload["guest"], false);
  EXPECT_EQ(Connect("b").payload["guest"], true);
}

TEST_F(GameServerTest, AWithdrawalIsPaidOnceAndOnlyWithTheCountedAdCoins) {
  Start();
  auto l = Connect("p");
  // The game's tiers: tier 1 one-off needing 2 ad coins, tier 2 needing 10, 20, 30.
  EXPECT_EQ(Withdraw(l, "101").payload["reason"], "not bound to WeChat");
  ASSERT_EQ(Send(l, "bindwechat", json{{"userId", "u"}, {"openId", "o"}}).payload["success"], true);
  EXPECT_EQ(Withdraw(l, "101").payload,
            json::parse(R"({"success":false,"adCoin":0,"adCount":0,"reason":"not enough ad coins"})"));
  Ad(l, 1);
  Ad(l, 1);
  EXPECT_EQ(Withdraw(l, "101").payload, json::parse(R"({"success":true,"adCoin":2,"adCount":2})"));
  // Asked again (its answer was lost): the same success, not a second payment.
  EXPECT_EQ(Withdraw(l, "101").payload, json::parse(R"({"success":true,"adCoin":2,"adCount":2})"));
  EXPECT_EQ(services().store().CountWithdrawals("p"), 1);

  struct Case {
    const char* id;
    const char* token;
    const char* reason;
  } refused[] = {
      {"102", "tok", "no such withdrawal"},  // a one-off tier has only number 1
      {"204", "tok", "no such withdrawal"},  // tier 2 has three
      {"901", "tok", "no such withdrawal"}, {"0", "tok", "no such withdrawal"},
      {"201", "", "no withdrawal token"},   {"201", "tok", "not enough ad coins"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.id);
    const auto r = Withdraw(l, c.id, c.token);
    EXPECT_EQ(r.payload["success"], false);
    EXPECT_EQ(r.payload["reason"], c.reason);
    EXPECT_EQ(r.payload["adCoin"], 2);  // the server's counts come with every answer
  }
  EXPECT_EQ(services().store().CountWithdrawals("p"), 1);

  // Paid once even across a restart and a new login, and still answered as paid.
  Restart();
  l = Connect("p");
  EXPECT_EQ(Withdraw(l, "101").payload["success"], true);
  EXPECT_EQ(services().store().CountWithdrawals("p"), 1);
}

TEST_F(GameServerTest, AWithdrawalNumberIsReadExactlyAndPaidOnce) {
  Start();
  const auto l = Connect("p");
  ASSERT_EQ(Send(l, "bindwechat", json{{"userId", "u"}, {"openId", "o"}}).payload["success"], true);
  for (int i = 0; i < 40; ++i) Ad(l, 1);  // enough for every tier-1 and tier-2 threshold
  ASSERT_EQ(Withdraw(l, "101").payload["success"], true);

  struct Case {
    const char* id;
    const char* reason;  // "" = refused as a bad field
  } cases[] = {
      // Tier 2^32 + 1 and 2^33 + 1: would be tier 1 again if the number were cut to 32 bits.
      {"429496729701", ""},
      {"858993459301", ""},
      {"2147483648", ""},  // one above the game's int
      {"99999999999999999999999", ""},
      {"-101", ""},
      {"+101", ""},
      {"0101", ""},  // the same number spelt another way
      {"101.0", ""},
      {"1.01e2", ""},
      {"0x65", ""},
      {" 101", ""},
      {"101 ", ""},
      {"tier1", ""},
      {"", ""},
      {"2147483647", "no such withdrawal"},  // the largest number: read, but no such tier
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("withdrawId \"") + c.id + "\"");
    const auto r = Withdraw(l, c.id);
    if (*c.reason) {
      EXPECT_EQ(r.status, "success");
      EXPECT_EQ(r.payload.value("success", true), false) << r.msg;
      EXPECT_EQ(r.payload.value("reason", std::string()), c.reason);
    } else {
      EXPECT_EQ(r.status, "fail");
      EXPECT_EQ(r.payload.value("errorCode", 0), GameServer::kBadField) << r.msg;
      EXPECT_NE(r.payload.value("errorMsg", std::string()).find("withdrawId"), std::string::npos) << r.msg;
    }
  }
  EXPECT_EQ(services().store().CountWithdrawals("p"), 1);
  // A well-formed number of another tier still pays, once.
  EXPECT_EQ(Withdraw(l, "201").payload["success"], true);
  EXPECT_EQ(Withdraw(l, "201").payload["success"], true);
  EXPECT_EQ(services().store().CountWithdrawals("p"), 2);
}

TEST_F(GameServerTest, AWithdrawalCanSpendItsAdCoins) {
  options.withdrawSpendsAdCoins = true;
  Start();
  const auto l = Connect("p");
  Send(l, "bindwechat", json{{"userId", "u"}, {"openId", "o"}});
  for (int i = 0; i < 3; ++i) Ad(l, 1);
  EXPECT_EQ(Withdraw(l, "101").payload, json::parse(R"({"success":true,"adCoin":1,"adCount":3})"));
  // The replay of a paid number takes nothing more.
  EXPECT_EQ(Withdraw(l, "101").payload, json::parse(R"({"success":true,"adCoin":1,"adCount":3})"));
}

TEST_F(GameServerTest, AWithdrawalWhoseAnswerIsLostIsPaidOnceAndAnsweredOnTheRetry) {
  Start();
  const auto l = Connect("p");
  Send(l, "bindwechat", json{{"userId", "u"}, {"openId", "o"}});
  for (int i = 0; i < 2; ++i) Ad(l, 1);
  services().SetFault("withdraw_token", standins::Fault{standins::Fault::Kind::Lost, 100, 1});
  const auto lost = Withdraw(l, "101");
  EXPECT_EQ(lost.http, 504);
  EXPECT_FALSE(lost.readable);
  EXPECT_EQ(services().store().CountWithdrawals("p"), 1);  // paid before the answer got lost
  EXPECT_EQ(Withdraw(l, "101").payload, json::parse(R"({"success":true,"adCoin":2,"adCount":2})"));
  EXPECT_EQ(services().store().CountWithdrawals("p"), 1);
}

TEST_F(GameServerTest, ATimedOutWithdrawalIsNotPaid) {
  Start();
  const auto l = Connect("p");
  Send(l, "bindwechat", json{{"userId", "u"}, {"openId", "o"}});
  for (int i = 0; i < 2; ++i) Ad(l, 1);
  services().SetFault("withdraw_token", standins::Fault{standins::Fault::Kind::Timeout, 100, 1});
  EXPECT_EQ(Withdraw(l, "101").http, 504);
  EXPECT_EQ(services().store().CountWithdrawals("p"), 0);
}

TEST_F(GameServerTest, AnAdCoinRoulettePrizeIsPaidOncePerPlayerAndSpin) {
  Start();
  const auto a = Connect("a"), b = Connect("b");
  Ad(a, 1);
  auto prize = [this](const Login& l, json body) { return Send(l, "roulette_adcoin", std::move(body)); };
  EXPECT_EQ(prize(a, json{{"spin", 1}, {"adCoin", 5}}).msg, R"({"adCoin":6})");
  // A repeat of the spin number is answered as what it was, whatever amount it carries.
  EXPECT_EQ(prize(a, json{{"spin", 1}, {"adCoin", 5}}).payload, json::parse(R"({"adCoin":6})"));
  EXPECT_EQ(prize(a, json{{"spin", 1}, {"adCoin", 8}}).payload, json::parse(R"({"adCoin":6})"));
  EXPECT_EQ(prize(a, json{{"spin", 2}, {"adCoin", 8}}).payload, json::parse(R"({"adCoin":14})"));
  // Another player's spin 1 is its own.
  EXPECT_EQ(prize(b, json{{"spin", 1}, {"adCoin", 5}}).payload, json::parse(R"({"adCoin":5})"));
  EXPECT_EQ(services().store().CountAdCoinPrizes("a"), 2);
  // The login answers the count with the prizes in it.
  EXPECT_EQ(Connect("a").payload["adCoin"], 14);

  const auto l = Connect("a");
  for (const json& bad :
       {json{{"adCoin", 5}}, json{{"spin", 0}, {"adCoin", 5}}, json{{"spin", 3}}, json{{"spin", 3}, {"adCoin", -1}},
        json{{"spin", 3}, {"adCoin", GameServer::kMaxAdCoinPrize + 1}}, json{{"spin", "3"}, {"adCoin", 5}},
        json{{"spin", 2147483648LL}, {"adCoin", 5}}}) {
    SCOPED_TRACE(bad.dump());
    const auto r = prize(l, bad);
    EXPECT_EQ(r.status, "fail");
    EXPECT_EQ(r.payload["errorCode"], GameServer::kBadField);
  }
  EXPECT_EQ(services().store().FindPlayer("a")->adCoin, 14);

  // Paid, then the answer lost: the retry hears the count it was paid into.
  services().SetFault("roulette_adcoin", standins::Fault{standins::Fault::Kind::Lost, 100, 1});
  EXPECT_EQ(prize(l, json{{"spin", 3}, {"adCoin", 10}}).http, 504);
  EXPECT_EQ(prize(l, json{{"spin", 3}, {"adCoin", 10}}).payload, json::parse(R"({"adCoin":24})"));
  EXPECT_EQ(services().store().CountAdCoinPrizes("a"), 3);
}

TEST_F(GameServerTest, DailyBenefitAndSevenDayWithdrawalsArePaidOncePerPlayerAndNumber) {
  Start();
  // The game's tables: daily-benefit rewards 11 (one withdrawal), 12 (two), 13 (three); seven-day item 1.
  const std::string seven = std::to_string(SevenDraw::WithDrawNumber(1));
  const std::vector<std::string> paid = {"1101", "1201", "1202", "1301", "1302", "1303", seven};
  const std::vector<std::string> none = {"1100",
                                         "1102",
                                         "1203",
                                         "1304",
                                         "1401",
                                         "1099",
                                         std::to_string(SevenDraw::WithDrawNumber(2)),
                                         std::to_string(SevenDraw::WithDrawNumberBase)};
  auto p = Connect("p");
  EXPECT_EQ(Withdraw(p, seven).payload["reason"], "not bound to WeChat");
  EXPECT_EQ(Withdraw(p, "1101").payload["reason"], "not bound to WeChat");
  ASSERT_EQ(Send(p, "bindwechat", json{{"userId", "u"}, {"openId", "o"}}).payload["success"], true);
  for (const std::string& id : none) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Withdraw(p, id).payload["reason"], "no such withdrawal");
  }
  EXPECT_EQ(services().store().CountWithdrawals("p"), 0);
  // No ad coins needed; each number paid once, and answered as paid when asked again.
  for (int round = 0; round < 2; ++round) {
    for (const std::string& id : paid) {
      SCOPED_TRACE(id + (round ? " again" : ""));
      EXPECT_EQ(Withdraw(p, id).payload, json::parse(R"({"success":true,"adCoin":0,"adCount":0})"));
    }
    EXPECT_EQ(services().store().CountWithdrawals("p"), static_cast<int64_t>(paid.size()));
  }
  // Another player is paid the same numbers, once each as well.
  auto q = Connect("q");
  ASSERT_EQ(Send(q, "bindwechat", json{{"userId", "u2"}, {"openId", "o2"}}).payload["success"], true);
  for (const std::string& id : paid) EXPECT_EQ(Withdraw(q, id).payload["success"], true) << id;
  for (const std::string& id : paid) EXPECT_EQ(Withdraw(q, id).payload["success"], true) << id;
  EXPECT_EQ(services().store().CountWithdrawals("q"), static_cast<int64_t>(paid.size()));
  EXPECT_EQ(services().store().CountWithdrawals("p"), static_cast<int64_t>(paid.size()));
}

TEST_F(GameServerTest, TheAuditReportIsReadUnderTheNetworkKey) {
  Start();
  const auto r = Game("checkaudit", R"({"content":"farm-inAudit"})", kNetworkKey, "");
  EXPECT_EQ(r.status, "success");
  EXPECT_EQ(r.payload, json::object());
}

}  // namespace
