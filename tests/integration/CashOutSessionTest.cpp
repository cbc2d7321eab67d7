// A player's cash-out session on the main scene: the shipped tables, the save store in a file, the
// real NetWork against the in-process farm-services over loopback, and every step a tap on the
// screen. The player levels and stars farm 1, upgrades the store, binds WeChat from the withdrawal
// screen and withdraws, through refusals, a time-out and an answer lost after the server paid, which
// the next opening of the screen settles.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/io/Native.h"
#include "features/WithDrawToggle.h"
#include "features/WithDrawView.h"
#include "services/NetWork.h"
#include "services/SDKManager.h"
#include "services/WeChatUtil.h"
#include "standins/Fault.h"
#include "standins/Store.h"
#include "tests/support/FarmWorld.h"
#include "tests/support/StandInGame.h"
#include "ui/Mask.h"

namespace {

constexpr const char* kPlayer = "cash-out-farmer";
constexpr const char* kGetMoney = "UI/AllUI/ui_withdraw/Panel/GetMoneyBtn";
constexpr const char* kWithdrawClose = "UI/AllUI/ui_withdraw/Panel/CloseBtn";

std::string LevelUpPanel(const std::string& rest) { return "UI/AllUI/ui_farmlevelup/Panel/" + rest; }
std::string StarUp(const std::string& rest) { return "UI/AllUI/ui_farmstarup/Panel/" + rest; }
std::string Store(const std::string& rest) { return "UI/AllUI/ui_store/Panel/" + rest; }

class CashOutSession : public testing_support::StandInSession<testing_support::FarmWorld> {
 protected:
  int64_t Paid() { return game_.Paid(kPlayer); }
  // Rewarded videos watched to the end: each is an ad coin here and on the server.
  void WatchVideos(int n) {
    for (int i = 0; i < n; ++i) {
      SDKManager::Instance()->PlayVideoAd(AdType::Normal, [] {});
      SDKManager::Instance()->PlayVideoCallBack("{}");
    }
    ASSERT_TRUE(Idle());
  }
  void OpenWithdraw() {
    ASSERT_TRUE(h_->Click("main/MainPage/DrawObj/btnDraw"));
    Step(0.1f);
    ASSERT_EQ(Shown(), "ui_withdraw");
  }
  WithDrawView& withdrawView() { return *dynamic_cast<WithDrawView*>(ui().FindUI("ui_withdraw")); }
  // Taps the tier entry the player sees.
  void Select(int32_t id) {
    for (auto* t : withdrawView().Toggles()) {
      if (t->GetId() != id) continue;
      const eng::Vec3 p = t->node().WorldPosition();
      h_->Tap({p.x, p.y});
      Step(0.05f);
    }
    ASSERT_EQ(withdrawView().GetCurSelect(), id);
  }
  // The withdraw button, the platform's token, and the server's answer (or the game's time-out).
  // paidFirst: frames without time until the server has paid, so a time-out comes after that.
  void Withdraw(int64_t paidFirst = -1) {
    tips.clear();
    const size_t asked = native_->CountOf("getGuardianToken");
    ASSERT_TRUE(h_->Click(kGetMoney));
    Step(0.05f);
    if (native_->CountOf("getGuardianToken") == asked) return;  // refused on the screen
    eng::Native::Current().Post("GetDrawTokenBack", "tok");
    if (paidFirst >= 0) {
      for (int i = 0; i < 3000 && Paid() < paidFirst; ++i) {
        h_->scene().Step(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      ASSERT_EQ(Paid(), paidFirst);
    }
    ASSERT_TRUE(Until([] { return !WeChatUtil::Instance()->Pending(); }));
    ASSERT_TRUE(Idle());
  }
  int Taken(int32_t tier) {
    const WithDrawLimitItem* item = player().WithDrawData.Find(tier);
    return item ? item->count : 0;
  }
};

TEST_F(CashOutSession, APlayerGrowsTheFarmBindsWeChatAndCashesOutOncePerWithdrawal) {
  Build();
  bool connected = false;
  net_->Connect(kPlayer, [&](bool ok) { connected = ok; });
  ASSERT_TRUE(Until([&] { return connected; }));
  player().Gold = 20000;
  player().Money = 100'000;  // 10 yuan
  player().PlayerLevel = 50;
  farm(1).aniNum = 2;

  // Farm 1 to the top of its tier through its own button and the level-up screen.
  ASSERT_TRUE(TapFarmUp(1));
  ASSERT_EQ(Shown(), "ui_farmlevelup");
  while (farm(1).lv < 6) {
    const int lv = farm(1).lv;
    const double cost = std::stod(h_->TextOf(LevelUpPanel("btnUp/txtCost")));
    const double gold = player().Gold;
    ASSERT_TRUE(h_->Click(LevelUpPanel("btnUp")));
    ASSERT_EQ(farm(1).lv, lv + 1);
    EXPECT_DOUBLE_EQ(player().Gold, gold - cost);
  }
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(shown(1).txtUp->text, Text("farm_star"));

  // Its star animals hatched, the star-up screen stars it.
  farm(1).aniNum = 3;
  farm(1).aniStar = 3;
  ASSERT_TRUE(TapFarmUp(1));
  ASSERT_EQ(Shown(), "ui_farmstarup");
  ASSERT_TRUE(h_->Click(StarUp("btnUp")));
  EXPECT_EQ(farm(1).star, 1);
  EXPECT_EQ(farm(1).lv, 1);

  // The store twice.
  ASSERT_TRUE(h_->Click("main/storeArea/btnStore"));
  ASSERT_EQ(Shown(), "ui_store");
  for (int lv = 2; lv <= 3; ++lv) {
    ASSERT_TRUE(h_->Click(Store("btnUp")));
    EXPECT_EQ(player().storeData.lv, lv);
  }
  ASSERT_TRUE(h_->Click(Store("btnClose")));
  Step(0.1f);
  EXPECT_EQ(Shown(), "");

  // The withdraw button of an unbound player starts the WeChat login; its answer binds on the server.
  WatchVideos(2);  // tier 1 takes 2 ad coins
  ASSERT_EQ(player().AdCoin, 2);
  OpenWithdraw();
  ASSERT_FALSE(player().BindWeChat);
  tips.clear();
  ASSERT_TRUE(h_->Click(kGetMoney));
  EXPECT_EQ(native_->CountOf("wLogin"), 1u);
  EXPECT_EQ(native_->CountOf("getGuardianToken"), 0u);
  eng::Native::Current().Post("WLoginCallBack", "open-1:user-1");
  ASSERT_TRUE(Until([this] { return player().BindWeChat; }));
  ASSERT_TRUE(Idle());
  EXPECT_EQ(tips, std::vector<std::string>{Text("BindedWeChat_Success")});

  // The first tier: the balance taken once, one payment on the server.
  EXPECT_EQ(withdrawView().GetCurSelect(), 101);
  Withdraw();
  EXPECT_EQ(tips, std::vector<std::string>{Text("withdraw_success")});
  EXPECT_DOUBLE_EQ(player().Money, 100'000 - 3000);
  EXPECT_EQ(Taken(1), 1);
  EXPECT_EQ(Paid(), 1);

  // The next tier's second withdrawal needs more ad coins than its first: refused with the tip until
  // the player has them, then paid.
  Select(201);
  WatchVideos(8);  // 10: the first of tier 2
  Select(201);
  Withdraw();
  EXPECT_EQ(tips, std::vector<std::string>{Text("withdraw_success")});
  EXPECT_EQ(Taken(2), 1);
  EXPECT_EQ(Paid(), 2);
  const double afterTwo = player().Money;
  EXPECT_DOUBLE_EQ(afterTwo, 100'000 - 3000 - 10000);

  Select(202);
  Withdraw();
  EXPECT_EQ(tips, std::vector<std::string>{Text("withdraw_adCoinNotEnough")});
  EXPECT_EQ(native_->CountOf("getGuardianToken"), 2u);  // never asked for a token
  EXPECT_EQ(Taken(2), 1);
  EXPECT_EQ(Paid(), 2);
  EXPECT_DOUBLE_EQ(player().Money, afterTwo);

  WatchVideos(15);  // 25: the second of tier 2
  Select(202);

  // Refused by the server: the balance stays, nothing is recorded or paid.
  game_.services().SetFault("withdraw_token", standins::Fault{standins::Fault::Kind::Refuse, 0, 1});
  Withdraw();
  EXPECT_EQ(tips, std::vector<std::string>{Text("withdraw_fail")});
  EXPECT_DOUBLE_EQ(player().Money, afterTwo);
  EXPECT_EQ(Taken(2), 1);
  EXPECT_EQ(Paid(), 2);
  EXPECT_EQ(player().WithDrawData.PendingId, 0);

  // Timed out before the server paid, then again after it paid (the answer lost): the game cannot
  // know, keeps the balance and the number, and says the result is being checked.
  struct Lost {
    const char* name;
    standins::Fault fault;
    int64_t paidFirst;
  } losses[] = {
      {"timed out", standins::Fault{standins::Fault::Kind::Timeout, 3000, 1}, -1},
      {"answer lost after paying", standins::Fault{standins::Fault::Kind::Lost, 3000, 1}, 3},
  };
  for (const Lost& l : losses) {
    SCOPED_TRACE(l.name);
    game_.services().SetFault("withdraw_token", l.fault);
    net_->Timeout = 1;
    Withdraw(l.paidFirst);
    net_->Timeout = 60;
    EXPECT_EQ(tips, std::vector<std::string>{Text("withdraw_checking")});
    EXPECT_DOUBLE_EQ(player().Money, afterTwo);
    EXPECT_EQ(Taken(2), 1);
    EXPECT_EQ(player().WithDrawData.PendingId, 202);
    EXPECT_FALSE(Mask::Instance()->Showing());
  }
  EXPECT_EQ(Paid(), 3);

  // The next opening of the screen asks for the same number by itself: answered as paid, and both
  // sides count it once.
  ASSERT_TRUE(h_->Click(kWithdrawClose));
  Step(0.1f);
  tips.clear();
  OpenWithdraw();
  ASSERT_TRUE(WeChatUtil::Instance()->Pending());
  eng::Native::Current().Post("GetDrawTokenBack", "tok");
  ASSERT_TRUE(Until([] { return !WeChatUtil::Instance()->Pending(); }));
  ASSERT_TRUE(Idle());
  Step(0.05f);
  EXPECT_EQ(tips, std::vector<std::string>{Text("withdraw_success")});
  EXPECT_EQ(Paid(), 3);
  EXPECT_EQ(Taken(2), 2);
  EXPECT_EQ(player().WithDrawData.PendingId, 0);
  EXPECT_DOUBLE_EQ(player().Money, afterTwo - 10000);
  EXPECT_EQ(player().WithDrawFinishedTimes, 3);

  // What the player earned is in the save store.
  dm_->LoadPlayerData();
  EXPECT_EQ(player().WithDrawData.Find(2)->count, 2);
  EXPECT_DOUBLE_EQ(player().Money, afterTwo - 10000);
  EXPECT_EQ(player().storeData.lv, 3);
  EXPECT_EQ(player().GetFarmData(1)->star, 1);

  ASSERT_TRUE(h_->Click(kWithdrawClose));
  EXPECT_TRUE(log_->ExpectErrorContaining("id:"));
  EXPECT_TRUE(log_->ExpectError(Text("net_error")));  // the time-out and the lost answer
}

}  // namespace
