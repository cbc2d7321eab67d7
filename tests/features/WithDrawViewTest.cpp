// The cash withdrawal screen played as a session in the main scene: the shipped shell with its
// toast, the real save store, the main page's withdraw button, and tiers of our own. The scene's own
// WeChat service does the withdrawal: the platform's token comes through the native test double and
// the game server is a scripted loopback server.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "data/DataManager.h"
#include "common/Deploy.h"
#include "engine/io/Native.h"
#include "engine/io/SettingsStore.h"
#include "engine/widgets/ScrollView.h"
#include "features/WithDrawToggle.h"
#include "features/WithDrawUtil.h"
#include "features/WithDrawView.h"
#include "foundation/Cryption.h"
#include "foundation/LocalizationManager.h"
#include "foundation/TableManager.h"
#include "foundation/Tips.h"
#include "services/NetWork.h"
#include "services/WeChatUtil.h"
#include "tests/support/FarmWorld.h"
#include "tests/services/ServiceTestSupport.h"
#include "tests/support/FrameUntil.h"
#include "tests/support/Png.h"
#include "ui/Mask.h"
#include "ui/UIManager.h"

namespace {

using testing_support::FarmWorld;

// Tier 1: three withdrawals at levels 1, 5, 10 for 0, 10, 20 ad coins. Tier 2: one-off, 30 ad coins.
// Tier 4: closed. Tier 12: beyond what the withdraw button takes.
constexpr const char* kTiers = R"([
  {"id":1,"amount":0.3,"maxCount":3,"costAdCoin":"0,10,20","songCount":"1,5,10"},
  {"id":2,"amount":1,"maxCount":-1,"costAdCoin":"30","songCount":"1"},
  {"id":4,"amount":10,"maxCount":0,"costAdCoin":"0","songCount":"1"},
  {"id":12,"amount":50,"maxCount":1,"costAdCoin":"0","songCount":"1"}
])";
// The same with tier 3, whose two lists differ in length (a table fault).
constexpr const char* kTiersWithFault = R"([
  {"id":1,"amount":0.3,"maxCount":3,"costAdCoin":"0,10,20","songCount":"1,5,10"},
  {"id":2,"amount":1,"maxCount":-1,"costAdCoin":"30","songCount":"1"},
  {"id":3,"amount":5,"maxCount":2,"costAdCoin":"40,50","songCount":"12,15,18"},
  {"id":4,"amount":10,"maxCount":0,"costAdCoin":"0","songCount":"1"},
  {"id":12,"amount":50,"maxCount":1,"costAdCoin":"0","songCount":"1"}
])";

constexpr const char* kScreen = "UI/AllUI/ui_withdraw";
constexpr const char* kGetMoney = "UI/AllUI/ui_withdraw/Panel/GetMoneyBtn";
constexpr const char* kRoulette = "UI/AllUI/ui_withdraw/Panel/Balance/RouletteBtn";
constexpr const char* kClose = "UI/AllUI/ui_withdraw/Panel/CloseBtn";
constexpr const char* kLimit = "UI/AllUI/ui_withdraw/Panel/Need/LimitAdTxt";
constexpr const char* kNeed = "UI/AllUI/ui_withdraw/Panel/Need/NeedAdTxt";
constexpr const char* kMyAd = "UI/AllUI/ui_withdraw/Panel/Need/MyAdTxt";
constexpr const char* kMoney = "UI/AllUI/ui_withdraw/Panel/Balance/MoneyTxt";
constexpr const char* kYuan = "UI/AllUI/ui_withdraw/Panel/Balance/CurrentMoney";

class WithDrawSession : public FarmWorld {
 protected:
  void SetUp() override {
    FarmWorld::SetUp();
    TableManager::RefreshTbl("WithDraw", kTiers);
    WithDrawUtil::ClearCache();
    eng::Deploy::Set("NetworkKey", "5c3e9a1f7b2d4e60");
    net_ = h_->CreateRoot("network")->AddComponent<NetWork>();
    net_->Url = server_.Base() + "/game/";
    net_->Timeout = 60;  // frame time runs fast here; a loaded machine must not fake a time-out
    server_.SetHandler([this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> lock(answerMutex_);
      answerCv_.wait_for(lock, std::chrono::seconds(20), [this] { return !holding_; });
      if (answerStatus_ != 0) {
        res.status = answerStatus_;
        return;
      }
      res.set_content(answer_, "text/plain");
    });
    player().BindWeChat = true;
    player().PlayerLevel = 50;
    player().AdCoin = 1000;
    player().Money = 1'000'000;
  }
  void TearDown() override {
    HoldAnswers(false);
    FarmWorld::TearDown();
    WithDrawUtil::ClearCache();
  }

  WeChatUtil& weChat() { return *WeChatUtil::Instance(); }
  // The withdrawal the platform was asked a token for by the last tap, if any; the wait is then
  // ended with an empty token so that nothing reaches the server.
  std::vector<int32_t> AskedAndDropped(size_t tokensBefore) {
    if (native_->CountOf("getGuardianToken") == tokensBefore) return {};
    EXPECT_EQ(native_->CountOf("getGuardianToken"), tokensBefore + 1);
    EXPECT_TRUE(weChat().Pending());
    const int32_t id = weChat().drawID();
    Token("");
    return {id};
  }
  // The platform's answer with the withdrawal token, delivered between frames as the engine does.
  void Token(const std::string& token) {
    eng::Native::Current().Post("GetDrawTokenBack", token);
    Frame();
  }
  // The game server's envelope for every later request ("success" with the payload).
  void ServerAnswers(const std::string& payload) {
    std::lock_guard<std::mutex> lock(answerMutex_);
    answer_ = nlohmann::json{{"status", "success"}, {"msg", payload}}.dump();
    answerStatus_ = 0;
  }
  void ServerFailsWith(int httpStatus) {
    std::lock_guard<std::mutex> lock(answerMutex_);
    answerStatus_ = httpStatus;
  }
  // The answer of the withdrawal with the player's own ad counts, so only the outcome matters.
  std::string Paid(bool success) {
    return nlohmann::json{{"success", success}, {"adCoin", player().AdCoin}, {"adCount", player().TotalADCount}}.dump();
  }
  // Requests reach the server, which answers only once no longer held.
  void HoldAnswers(bool hold) {
    {
      std::lock_guard<std::mutex> lock(answerMutex_);
      holding_ = hold;
    }
    answerCv_.notify_all();
  }
  bool Until(const std::function<bool()>& pred) {
    return testing_support::FrameUntil([this] { Frame(); }, pred);
  }
  bool Answered() {
    return Until([this] { return net_->PendingCount() == 0; });
  }
  // The withdrawal numbers the server was asked to pay, in order.
  std::vector<std::string> SentWithdrawals() {
    std::vector<std::string> ids;
    for (const auto& seen : server_.seen())
      if (seen.path == "/game/withdraw_token") ids.push_back(nlohmann::json::parse(seen.body).at("withdrawId"));
    return ids;
  }

  // The main scene, and the screen opened by the main page's withdraw button.
  void Open() {
    if (!UIManager::Running()) Build(0.5f);
    ASSERT_TRUE(h_->Click("main/MainPage/DrawObj/btnDraw"));
    Step(0.1f);
    ASSERT_EQ(Screen(), "ui_withdraw");
  }
  std::string Screen() {
    const UIBase* ui = UIManager::Instance()->CurrentUI();
    return ui ? ui->name() : "";
  }
  WithDrawView& view() { return *dynamic_cast<WithDrawView*>(UIManager::Instance()->FindUI("ui_withdraw")); }
  std::vector<int32_t> Ids() {
    std::vector<int32_t> ids;
    for (const WithDrawToggle* t : view().Toggles()) ids.push_back(t->GetId());
    return ids;
  }
  WithDrawToggle& Entry(int32_t id) {
    for (WithDrawToggle* t : view().Toggles())
      if (t->GetId() == id) return *t;
    ADD_FAILURE() << "no entry " << id;
    return *view().Toggles().front();
  }
  // Taps the entry the player sees (through the real pointer path).
  void Select(int32_t id) {
    const eng::Vec3 p = Entry(id).node().WorldPosition();
    h_->Tap({p.x, p.y});
    Step(0.05f);
  }
  void Withdraw() {
    tips.clear();
    ASSERT_TRUE(h_->Click(kGetMoney));
    Step(0.05f);
  }
  static std::string L(const std::string& key) { return LocalizationManager::Lookup(key); }
  static std::string Stored() { return eng::Settings().GetString(DataManager::PlayerKey); }
  // The player's record as stored.
  static PlayerData Saved() {
    return DataManager::ReadPlayerData(Cryption(eng::Deploy::SaveKey()).ConductDecrypt(Stored()));
  }
  void Withdrawn(int32_t tier, int times) {
    for (int i = 0; i < times; ++i) player().WithDrawData.AddWithDraw(tier);
  }

  services_test::ScriptServer server_;
  NetWork* net_ = nullptr;
  std::mutex answerMutex_;
  std::condition_variable answerCv_;
  bool holding_ = false;
  std::string answer_;
  int answerStatus_ = 0;
};

TEST_F(WithDrawSession, TheListHoldsTheNextWithdrawalOfEveryTierAndTheLaterOnes) {
  struct Case {
    const char* name;
    int tier1Taken, tier2Taken;
    std::vector<int32_t> ids;
  };
  // Tier 3 never shows: its two lists differ in length.
  const Case cases[] = {
      {"new player: all of tier 1, the one-off tier, the closed tier and tier 12",
       0,
       0,
       {101, 102, 103, 201, 401, 1201}},
      {"two of tier 1 taken", 2, 0, {103, 201, 401, 1201}},
      {"tier 1 used up", 3, 0, {201, 401, 1201}},
      {"the one-off tier stays listed once taken", 3, 1, {201, 401, 1201}},
  };
  TableManager::RefreshTbl("WithDraw", kTiersWithFault);
  Build(0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player().WithDrawData.Init();
    Withdrawn(1, c.tier1Taken);
    Withdrawn(2, c.tier2Taken);
    Open();
    EXPECT_EQ(Ids(), c.ids);
    EXPECT_EQ(view().GetCurSelect(), c.ids.front());  // the first entry is selected
    EXPECT_TRUE(log_->ExpectError("提现配置条件长度不一致: 3"));
    ASSERT_TRUE(h_->Click(kClose));
    Step(0.1f);
    EXPECT_EQ(Screen(), "");
  }
}

TEST_F(WithDrawSession, EntriesShowTheirAmountAndLevelAndTheSelectionSaysWhatItNeeds) {
  player().PlayerLevel = 3;
  player().AdCoin = 7;
  Open();
  EXPECT_EQ(h_->TextOf(kMyAd), "当前剩余：    7");
  EXPECT_EQ(Entry(101).AmountTxt->text, LocalizationManager::LookupFormat("money_rule", 0.3f));
  EXPECT_EQ(Entry(101).AmountOnTxt->text, Entry(101).AmountTxt->text);
  EXPECT_EQ(Entry(102).LevelTxt->text, LocalizationManager::LookupFormat("withdraw_level", 5));

  struct Case {
    const char* name;
    int32_t id;
    std::string limit, need;
  };
  const Case cases[] = {
      {"the first of tier 1: ad coins against its threshold", 101,
       LocalizationManager::LookupFormat("withdraw_adCoin", 7, 0), "0"},
      {"the second before the first: needs the prior one", 102, L("withdraw_needPrior"), "0"},
      {"a higher tier before tier 1 is used up", 201, L("withdraw_needPrior"), "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Select(c.id);
    EXPECT_EQ(view().GetCurSelect(), c.id);
    for (const WithDrawToggle* t : view().Toggles()) {
      EXPECT_EQ(t->IsOn(), t->GetId() == c.id);
      EXPECT_EQ(t->OnObj->activeSelf(), t->GetId() == c.id);
      EXPECT_EQ(t->OffObj->activeSelf(), t->GetId() != c.id);
    }
    EXPECT_EQ(h_->TextOf(kLimit), c.limit);
    EXPECT_EQ(h_->TextOf(kNeed), c.need);
  }

  // Level short for the second withdrawal once the first is taken: the level line, the next threshold.
  Withdrawn(1, 1);
  Select(102);
  EXPECT_EQ(h_->TextOf(kLimit), LocalizationManager::LookupFormat("withdraw_need_level", 3, 5));
  EXPECT_EQ(h_->TextOf(kNeed), "10");
}

TEST_F(WithDrawSession, TheWithdrawButtonChecksInOrderAndAsksOnlyWhenEverythingIsMet) {
  struct Case {
    const char* name;
    std::function<void(PlayerData&)> setUp;
    int32_t select;
    const char* tip;  // nullptr: no tip
    std::vector<int32_t> asked;
  };
  const Case cases[] = {
      {"everything met", [](PlayerData&) {}, 101, nullptr, {101}},
      {"balance exactly the amount", [](PlayerData& p) { p.Money = 3000; }, 101, nullptr, {101}},
      {"balance one unit short", [](PlayerData& p) { p.Money = 2999; }, 101, "not_sufficient_funds", {}},
      {"ad coins short",
       [](PlayerData& p) {
         p.WithDrawData.AddWithDraw(1);
         p.AdCoin = 9;
       },
       102,
       "withdraw_adCoinNotEnough",
       {}},
      {"level short",
       [](PlayerData& p) {
         p.WithDrawData.AddWithDraw(1);
         p.PlayerLevel = 4;
       },
       102,
       "withdraw_levelNotEnough",
       {}},
      {"level and ad coins short: the ad coins are named",
       [](PlayerData& p) {
         p.WithDrawData.AddWithDraw(1);
         p.PlayerLevel = 1;
         p.AdCoin = 0;
       },
       102,
       "withdraw_adCoinNotEnough",
       {}},
      {"an earlier withdrawal not taken", [](PlayerData&) {}, 102, "withDraw_tips3", {}},
      {"the one-off tier taken",
       [](PlayerData& p) {
         for (int i = 0; i < 3; ++i) p.WithDrawData.AddWithDraw(1);
         p.WithDrawData.AddWithDraw(2);
       },
       201,
       "withdraw_CountNotEnough",
       {}},
      {"the closed tier: nothing at all",
       [](PlayerData& p) {
         for (int i = 0; i < 3; ++i) p.WithDrawData.AddWithDraw(1);
         p.WithDrawData.AddWithDraw(2);
       },
       401,
       nullptr,
       {}},
      {"tier 12: listed, but the button does nothing", [](PlayerData&) {}, 1201, nullptr, {}},
      {"the third of tier 1 after two: number 3 asked",
       [](PlayerData& p) {
         p.WithDrawData.AddWithDraw(1);
         p.WithDrawData.AddWithDraw(1);
       },
       103,
       nullptr,
       {103}},
  };
  Build(0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player().WithDrawData.Init();
    player().Money = 1'000'000;
    player().AdCoin = 1000;
    player().PlayerLevel = 50;
    c.setUp(player());
    Open();
    Select(c.select);
    const size_t tokensBefore = native_->CountOf("getGuardianToken");
    Withdraw();
    EXPECT_EQ(tips, c.tip ? std::vector<std::string>{L(c.tip)} : std::vector<std::string>{});
    EXPECT_EQ(AskedAndDropped(tokensBefore), c.asked);
    ASSERT_TRUE(h_->Click(kClose));
    Step(0.1f);
  }
}

TEST_F(WithDrawSession, AnUnboundPlayerStartsTheBindingAndNothingSelectedAsksToChoose) {
  player().BindWeChat = false;
  Open();
  Withdraw();
  // No identity stored yet: the binding starts with the platform's WeChat login.
  EXPECT_EQ(native_->CountOf("wLogin"), 1u);
  EXPECT_TRUE(tips.empty());
  EXPECT_EQ(native_->CountOf("getGuardianToken"), 0u);
  EXPECT_FALSE(weChat().Pending());

  // Bound, with every withdrawal taken: the list is empty and nothing is selected.
  player().BindWeChat = true;
  TableManager::RefreshTbl("WithDraw", R"([{"id":1,"amount":0.3,"maxCount":1,"costAdCoin":"0","songCount":"1"}])");
  WithDrawUtil::ClearCache();
  Withdrawn(1, 1);
  ASSERT_TRUE(h_->Click(kClose));
  Step(0.1f);
  Open();
  EXPECT_TRUE(view().Toggles().empty());
  Withdraw();
  EXPECT_EQ(tips, std::vector<std::string>{L("choose_money")});
  EXPECT_EQ(native_->CountOf("getGuardianToken"), 0u);
  EXPECT_EQ(server_.Count(), 0u);
}

TEST_F(WithDrawSession, ASuccessTakesTheBalanceOnceRecordsItSavesAndRebuildsTheList) {
  player().Money = 10'000;
  Open();
  Withdraw();
  ServerAnswers(Paid(true));
  HoldAnswers(true);
  Token("tok-1");
  ASSERT_TRUE(Until([this] { return server_.Count() == 1; }));
  EXPECT_EQ(SentWithdrawals(), std::vector<std::string>{"101"});
  // Nothing is taken while the server has not answered.
  Step(0.1f);
  EXPECT_DOUBLE_EQ(player().Money, 10'000);
  const std::string before = Stored();

  tips.clear();
  HoldAnswers(false);
  ASSERT_TRUE(Answered());
  Step(0.05f);
  EXPECT_DOUBLE_EQ(player().Money, 7'000);
  ASSERT_NE(player().WithDrawData.Find(1), nullptr);
  EXPECT_EQ(player().WithDrawData.Find(1)->count, 1);
  EXPECT_EQ(player().WithDrawFinishedTimes, 1);
  EXPECT_NE(Stored(), before);
  const PlayerData saved = Saved();
  EXPECT_DOUBLE_EQ(saved.Money, 7'000);
  ASSERT_NE(saved.WithDrawData.Find(1), nullptr);
  EXPECT_EQ(saved.WithDrawData.Find(1)->count, 1);
  EXPECT_EQ(saved.WithDrawFinishedTimes, 1);
  EXPECT_EQ(tips, std::vector<std::string>{L("withdraw_success")});  // once, from the service
  EXPECT_EQ(Ids(), (std::vector<int32_t>{102, 103, 201, 401, 1201}));
  EXPECT_EQ(view().GetCurSelect(), 102);
  // The entries of the first build are gone with the frame.
  EXPECT_EQ(view().Content->children().size(), view().Toggles().size());
  EXPECT_EQ(h_->TextOf(kMoney), "7000");

  // The next one of the same tier follows its threshold: 10 ad coins.
  player().AdCoin = 9;
  Withdraw();
  EXPECT_EQ(tips, std::vector<std::string>{L("withdraw_adCoinNotEnough")});
  player().AdCoin = 10;
  Withdraw();
  Token("tok-2");
  ASSERT_TRUE(Answered());
  EXPECT_EQ(SentWithdrawals(), (std::vector<std::string>{"101", "102"}));
  log_->ExpectError("id:withdraw_token");
}

TEST_F(WithDrawSession, AFailedAnswerChangesNothing) {
  struct Case {
    const char* name;
    int httpStatus;  // 0: the server answers, refusing
  };
  const Case cases[] = {
      {"refused", 0},
      {"HTTP error", 502},
  };
  Build(0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    Withdraw();
    ServerAnswers(Paid(false));
    if (c.httpStatus) ServerFailsWith(c.httpStatus);
    tips.clear();
    Token("tok");
    ASSERT_TRUE(Answered());
    Step(0.05f);
    EXPECT_DOUBLE_EQ(player().Money, 1'000'000);
    EXPECT_EQ(player().WithDrawData.Find(1), nullptr);
    EXPECT_EQ(player().WithDrawFinishedTimes, 0);
    // A refusal still stores the server's ad counts; the balance stored stays whole.
    const PlayerData saved = Saved();
    EXPECT_DOUBLE_EQ(saved.Money, 1'000'000);
    EXPECT_EQ(saved.WithDrawData.Find(1), nullptr);
    EXPECT_EQ(saved.WithDrawFinishedTimes, 0);
    EXPECT_EQ(tips, std::vector<std::string>{L("withdraw_fail")});
    EXPECT_EQ(Ids(), (std::vector<int32_t>{101, 102, 103, 201, 401, 1201}));
    log_->ExpectError("id:withdraw_token");
    if (c.httpStatus) {
      log_->ExpectErrorContaining("responseCode:");
      log_->ExpectErrorContaining("网络异常");
    }
    ASSERT_TRUE(h_->Click(kClose));
    Step(0.1f);
  }
}

TEST_F(WithDrawSession, AnAnswerAfterTheScreenWasClosedStillRecordsTheWithdrawal) {
  Open();
  Withdraw();
  // While the token is awaited the screen is masked: the close button takes no tap.
  EXPECT_FALSE(h_->Click(kClose));
  ServerAnswers(Paid(true));
  HoldAnswers(true);
  Token("tok");
  ASSERT_TRUE(Until([this] { return server_.Count() == 1; }));
  ASSERT_TRUE(h_->Click(kClose));
  Step(0.1f);
  ASSERT_EQ(Screen(), "");
  HoldAnswers(false);
  ASSERT_TRUE(Answered());
  Step(0.05f);
  log_->ExpectError("id:withdraw_token");
  EXPECT_DOUBLE_EQ(player().Money, 1'000'000 - 3'000);
  EXPECT_EQ(player().WithDrawFinishedTimes, 1);
  Open();
  EXPECT_EQ(Ids().front(), 102);
}

TEST_F(WithDrawSession, TheListScrollsOnlyFromHalfASecondAfterEntry) {
  // Twelve withdrawals of one tier: four rows, more than the list shows.
  TableManager::RefreshTbl("WithDraw", R"([{"id":1,"amount":0.3,"maxCount":12,
    "costAdCoin":"1,2,3,4,5,6,7,8,9,10,11,12","songCount":"1,2,3,4,5,6,7,8,9,10,11,12"}])");
  WithDrawUtil::ClearCache();
  Open();
  eng::ScrollView& scroll = *view().Scroll;
  const eng::Vec3 at = view().Scroll->node().WorldPosition();
  ASSERT_GT(scroll.MaxOffset().y, 0);
  h_->Drag({at.x, at.y - 60}, {at.x, at.y + 60});
  EXPECT_EQ(scroll.contentOffset().y, 0);  // 10 frames in: still held
  Step(0.4f);
  h_->Drag({at.x, at.y - 60}, {at.x, at.y + 60});
  Step(0.2f);
  EXPECT_GT(scroll.contentOffset().y, 0);
}

TEST_F(WithDrawSession, ClosedAndReopenedInOneFrameShowsOneListAndItsSelection) {
  Open();
  Select(103);
  UIManager::Instance()->CloseUI();
  WithDrawView::Show();
  EXPECT_EQ(Ids(), (std::vector<int32_t>{101, 102, 103, 201, 401, 1201}));
  EXPECT_EQ(view().GetCurSelect(), 101);
  // The first showing's entries wait for the frame's end to go, unseen and out of reach.
  size_t shown = 0;
  for (const auto& child : view().Content->children()) shown += child->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, view().Toggles().size());
  Step(0.05f);
  EXPECT_EQ(view().Content->children().size(), view().Toggles().size());
  Select(102);
  EXPECT_EQ(view().GetCurSelect(), 102);
  EXPECT_EQ(h_->TextOf(kLimit), L("withdraw_needPrior"));
}

TEST_F(WithDrawSession, TheBalanceTextsFollowTheRecordEveryFrame) {
  struct Case {
    double money;
    const char* units;
    std::string yuan;
  };
  const Case cases[] = {
      {0, "0", "0.00"},
      {2.5, "2", "0.00"},  // ties to even
      {3.5, "4", "0.00"},
      {12'345.6, "12346", "1.23"},
      {99'999, "99999", "9.99"},  // never rounded up to a yuan not held
      {1'000'000, "1000000", "100.00"},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    player().Money = c.money;
    Frame();
    EXPECT_EQ(h_->TextOf(kMoney), c.units);
    EXPECT_EQ(h_->TextOf(kYuan), LocalizationManager::LookupFormat("money_rule1", c.yuan));
  }
}

TEST_F(WithDrawSession, ASecondTapWhileTheRequestIsAtTheServerIsDroppedAndOnePaymentIsTakenOnce) {
  Open();
  Withdraw();
  ServerAnswers(Paid(true));
  HoldAnswers(true);
  Token("tok-1");
  ASSERT_TRUE(Until([this] { return server_.Count() == 1; }));
  Frame();
  // The mask is down, the request out: the button looks busy and a tap on it asks for nothing.
  const eng::Button& button = *view().GetMoneyBtn;
  EXPECT_FALSE(button.interactable);
  EXPECT_FALSE(h_->Screenshot("withdraw_busy", 450, 800).empty());
  h_->Click(kGetMoney);
  Step(0.05f);
  EXPECT_EQ(native_->CountOf("getGuardianToken"), 1u);
  EXPECT_FALSE(weChat().Pending());
  HoldAnswers(false);
  ASSERT_TRUE(Answered());
  Step(0.05f);
  log_->ExpectError("id:withdraw_token");
  EXPECT_EQ(SentWithdrawals(), std::vector<std::string>{"101"});
  EXPECT_DOUBLE_EQ(player().Money, 1'000'000 - 3'000);
  ASSERT_NE(player().WithDrawData.Find(1), nullptr);
  EXPECT_EQ(player().WithDrawData.Find(1)->count, 1);
  EXPECT_EQ(player().WithDrawFinishedTimes, 1);
  // Nothing was kept for later: the button is back, and no second withdrawal follows.
  EXPECT_TRUE(view().GetMoneyBtn->interactable);
  Step(0.5f);
  EXPECT_EQ(native_->CountOf("getGuardianToken"), 1u);
}

TEST_F(WithDrawSession, ALostAnswerIsAskedForAgainOnTheNextOpeningAndSettledOnce) {
  struct Case {
    const char* name;
    bool timeOut;  // else the answer cannot be read
    bool paid;     // how the server answers the number asked again
  } cases[] = {
      {"timed out, then paid", true, true},
      {"unreadable, then paid", false, true},
      {"timed out, then refused", true, false},
  };
  Build(0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player().WithDrawData.Init();
    player().WithDrawData.PendingId = 0;
    player().Money = 1'000'000;
    player().WithDrawFinishedTimes = 0;
    const size_t sent = SentWithdrawals().size();
    Open();
    Withdraw();
    if (c.timeOut) {
      ServerAnswers(Paid(true));
      net_->Timeout = 1;
      HoldAnswers(true);
    } else {
      ServerAnswers("{\"success\":tru");
    }
    Token("tok");
    ASSERT_TRUE(Answered());
    Step(0.05f);
    HoldAnswers(false);
    net_->Timeout = 60;
    log_->ExpectError("id:withdraw_token");
    EXPECT_TRUE(log_->ExpectErrorContaining(c.timeOut ? "网络异常" : "unreadable withdraw_token answer"));
    // Nothing taken yet, the number kept; the player is told the result is being checked.
    EXPECT_EQ(tips, std::vector<std::string>{L("withdraw_checking")});
    EXPECT_DOUBLE_EQ(player().Money, 1'000'000);
    EXPECT_EQ(player().WithDrawData.PendingId, 101);
    EXPECT_EQ(Saved().WithDrawData.PendingId, 101);
    ASSERT_TRUE(h_->Click(kClose));
    Step(0.1f);

    // The next opening asks for the same number by itself.
    ServerAnswers(Paid(c.paid));
    tips.clear();
    Open();
    ASSERT_TRUE(weChat().Pending());
    EXPECT_EQ(weChat().drawID(), 101);
    Token("tok-again");
    ASSERT_TRUE(Answered());
    Step(0.05f);
    log_->ExpectError("id:withdraw_token");
    EXPECT_EQ(tips, std::vector<std::string>{L(c.paid ? "withdraw_success" : "withdraw_fail")});
    EXPECT_DOUBLE_EQ(player().Money, c.paid ? 1'000'000 - 3'000 : 1'000'000);
    const WithDrawLimitItem* line = player().WithDrawData.Find(1);
    EXPECT_EQ(line ? line->count : 0, c.paid ? 1 : 0);
    EXPECT_EQ(player().WithDrawFinishedTimes, c.paid ? 1 : 0);
    EXPECT_EQ(player().WithDrawData.PendingId, 0);
    EXPECT_EQ(Saved().WithDrawData.PendingId, 0);
    EXPECT_DOUBLE_EQ(Saved().Money, player().Money);
    EXPECT_EQ(view().GetCurSelect(), c.paid ? 102 : 101);
    ASSERT_TRUE(h_->Click(kClose));
    Step(0.1f);
    // Settled: the opening after asks for nothing.
    Open();
    EXPECT_FALSE(weChat().Pending());
    ASSERT_TRUE(h_->Click(kClose));
    Step(0.1f);
    EXPECT_EQ(SentWithdrawals().size(), sent + 2);
  }
}

TEST_F(WithDrawSession, TheFirstSelectionIsTheFirstEntryStillOpen) {
  // A one-off first tier, as shipped, then a tier of two.
  TableManager::RefreshTbl("WithDraw", R"([
    {"id":1,"amount":0.3,"maxCount":-1,"costAdCoin":"0","songCount":"1"},
    {"id":2,"amount":1,"maxCount":2,"costAdCoin":"0,0","songCount":"1,1"}])");
  WithDrawUtil::ClearCache();
  Withdrawn(1, 1);
  Open();
  EXPECT_EQ(Ids(), (std::vector<int32_t>{101, 201, 202}));  // the table's order
  EXPECT_EQ(view().GetCurSelect(), 201);
  Withdraw();
  EXPECT_EQ(weChat().drawID(), 201);
  EXPECT_TRUE(tips.empty());
  Token("");
}

TEST_F(WithDrawSession, TheRouletteOpensOnlyWhileASpinIsOwed) {
  Open();
  tips.clear();
  ASSERT_TRUE(h_->Click(kRoulette));
  Step(0.05f);
  EXPECT_EQ(tips, std::vector<std::string>{L("withdraw_finishedTimesNotEnough")});
  EXPECT_EQ(Screen(), "ui_withdraw");

  player().WithDrawFinishedTimes = 2;
  player().WithDrawFinishedRoulette = 1;
  ASSERT_TRUE(h_->Click(kRoulette));
  Step(0.05f);
  // The ad-coin roulette covers the withdrawal screen, which comes back when it closes.
  EXPECT_EQ(Screen(), "ui_rouletteAdCoins");
  ASSERT_EQ(UIManager::Instance()->History().size(), 2u);
  EXPECT_EQ(UIManager::Instance()->History().front()._uiName, "ui_withdraw");
}

}  // namespace

namespace {

// The screen over the shipped tiers, as a player in mid game sees it: the one-off first tier taken,
// the second tier's first withdrawal selected and short of ad coins.
class WithDrawScreenshot : public FarmWorld {
 protected:
  void Shoot(const std::string& name) {
    OpenFarms(2);
    player().PlayerLevel = 8;
    player().Money = 12'680;
    player().AdCoin = 6;
    player().BindWeChat = true;
    player().WithDrawData.AddWithDraw(1);
    Build(0.5f);
    WithDrawView::Show();
    Step(1.0f);
    // The one-off tier stays first in the list; the first entry still open is selected.
    EXPECT_EQ(dynamic_cast<WithDrawView*>(UIManager::Instance()->FindUI("ui_withdraw"))->GetCurSelect(), 201);
    const std::string path = h_->Screenshot(name, 450, 800);
    ASSERT_FALSE(path.empty());
    testing_support::Png png(path);
    ASSERT_TRUE(png.ok());
  }
};

TEST_F(WithDrawScreenshot, MidGame) {
  Shoot("withdraw_mid_game");
  EXPECT_EQ(h_->TextOf(kMoney), "12680");
  EXPECT_EQ(h_->TextOf(kYuan), "约1.26元");
  EXPECT_EQ(h_->TextOf(kLimit), "视频币6/10");
}

TEST_F(WithDrawScreenshot, AuditMode) {
  SDKManager::Instance()->SetInAudit(true);
  player().Gold = 1000;
  Shoot("withdraw_audit");
  // Audit builds pay no cash: the screen shows the top bar's gold.
  EXPECT_EQ(h_->TextOf(kMoney), h_->TextOf("main/MainPage/goldObj/txtGold"));
  EXPECT_EQ(h_->TextOf(kMoney), "1000");
  EXPECT_EQ(h_->TextOf(kYuan), "约1000金币");
  EXPECT_EQ(h_->TextOf("UI/AllUI/ui_withdraw/Panel/Title"), "兑换");
}

}  // namespace
