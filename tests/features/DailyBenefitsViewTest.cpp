// The daily benefits screen played as a player does: opened from the main page's daily button, the
// watch-video button and the row withdrawals tapped where they are shown, videos and adverts through
// the native test double, withdrawals through the scene's WeChat service to a scripted game server.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "data/PlayerData.h"
#include "engine/widgets/Image.h"
#include "features/DailyBenefitsItem.h"
#include "features/DailyBenefitsView.h"
#include "foundation/Format.h"
#include "foundation/TableManager.h"
#include "foundation/tables/WithDrawVideoTbl.h"
#include "tests/support/DailyBenefitsWorld.h"
#include "tests/support/Png.h"
#include "ui/Mask.h"

namespace {

using namespace std::chrono_literals;
using testing_support::DailyBenefitsWorld;

// Two rewards of our own: two chances of 0.5 yuan and one of 2 yuan, each video adding 25 to 50 %.
constexpr const char* kQuickRewards = R"([
  {"id":21,"amount":0.5,"randomRatioMin":0.25,"randomRatioMax":0.5,"number":2},
  {"id":22,"amount":2,"randomRatioMin":0.25,"randomRatioMax":0.5,"number":1}
])";

std::string Percent(float progress) { return Format::Composite("{0:0.00}%", progress * 100); }

class DailyBenefitsSession : public DailyBenefitsWorld {
 protected:
  const WithDrawVideoConfig& Reward(int32_t id) {
    for (const WithDrawVideoConfig& c : TableManager::GetTable<WithDrawVideoTbl>()->list)
      if (c.id == id) return c;
    ADD_FAILURE() << "no reward " << id;
    return TableManager::GetTable<WithDrawVideoTbl>()->list.front();
  }
  std::vector<int32_t> RewardIds() {
    std::vector<int32_t> ids;
    for (const WithDrawVideoConfig& c : TableManager::GetTable<WithDrawVideoTbl>()->list) ids.push_back(c.id);
    return ids;
  }

  // What a row shows against its record: the bar, its fill, the percentage, the button or done mark.
  void ExpectRowShows(int32_t id) {
    SCOPED_TRACE("row " + std::to_string(id));
    const WithDrawVideoData d = Record(id);
    DailyBenefitsItem& row = Row(id);
    EXPECT_FLOAT_EQ(row.Progress->value(), std::min(d.Progress, 1.0f));
    EXPECT_EQ(row.Fill->activeSelf(), d.Progress > 0);
    EXPECT_EQ(row.PercentTxt->text, Percent(d.Progress));
    EXPECT_EQ(row.WithDrawBtn->node().ActiveInHierarchy(), !d.Finished);
    EXPECT_EQ(row.DoneObj->ActiveInHierarchy(), d.Finished);
  }
  // One video from the watch-video button: every reward not finished moves by a share within its
  // bounds (up to a full bar), and the rows and the store follow.
  void WatchAndCheck() {
    std::vector<WithDrawVideoData> before;
    for (int32_t id : RewardIds()) before.push_back(Record(id));
    const size_t videos = native_->CountOf("playVideoAd");
    WatchVideo();
    ASSERT_EQ(native_->CountOf("playVideoAd"), videos + 1);
    EXPECT_EQ(native_->CallsOf("playVideoAd").back().args, (eng::Native::Args{"9"}));
    EXPECT_EQ(tips.front(), "进度增加啦");
    const PlayerData stored = Stored();
    for (const WithDrawVideoData& b : before) {
      SCOPED_TRACE("reward " + std::to_string(b.Id));
      const WithDrawVideoData now = Record(b.Id);
      const WithDrawVideoConfig& c = Reward(b.Id);
      if (b.Finished) {
        EXPECT_FLOAT_EQ(now.Progress, b.Progress);
      } else {
        EXPECT_GE(now.Progress, std::min(b.Progress + c.randomRatioMin, 1.0f) - 1e-5f);
        EXPECT_LE(now.Progress, std::min(b.Progress + c.randomRatioMax, 1.0f) + 1e-5f);
      }
      EXPECT_FLOAT_EQ(RecordIn(stored, b.Id).Progress, now.Progress);
      ExpectRowShows(b.Id);
    }
  }
  // Videos until the reward is full; how many it took.
  int FillUp(int32_t id, int most) {
    int videos = 0;
    while (Record(id).Progress < 1.0f && videos < most) {
      WatchAndCheck();
      ++videos;
    }
    return videos;
  }
  void DismissPopup() {
    if (manager->ShowingTopUi()) manager->CloseTopUI();
  }
};

TEST_F(DailyBenefitsSession, ANewPlayerFillsTheFirstRedPacketOverTwoDaysWithdrawsItAndKeepsItDone) {
  // Day 1: the first visit makes one record per reward, in table order, and stores them.
  Open();
  EXPECT_FALSE(h_->IsVisible(Path("CloseBtn")));  // while the feed ad settles
  EXPECT_EQ(native_->CountOf("showFeedAd"), 1u);
  struct Fresh {
    int32_t id;
    const char* price;
    const char* description;
    int32_t chances;
  };
  const Fresh fresh[] = {{11, "0.3元", "进度满100%即可提现0.3元", 1},
                         {12, "0.5元", "进度满100%即可提现0.5元", 2},
                         {13, "1元", "进度满100%即可提现1元", 3}};
  ASSERT_EQ(view().Items().size(), std::size(fresh));
  for (const Fresh& f : fresh) {
    SCOPED_TRACE(f.id);
    EXPECT_EQ(Row(f.id).PriceTxt->text, f.price);
    EXPECT_EQ(Row(f.id).DesTxt->text, f.description);
    EXPECT_EQ(Row(f.id).PercentTxt->text, "0.00%");
    EXPECT_EQ(Record(f.id).LeaveCount, f.chances);
    EXPECT_EQ(RecordIn(Stored(), f.id).LeaveCount, f.chances);
    ExpectRowShows(f.id);
  }

  // Not bound yet: the withdraw button starts the WeChat binding and says nothing else.
  EXPECT_TRUE(TapWithdraw(11));
  EXPECT_EQ(native_->CountOf("wLogin"), 1u);
  EXPECT_TRUE(tips.empty());
  EXPECT_FALSE(WeChatUtil::Instance()->Pending());
  ServerPays(true);
  WeChatLogin("o-1:u-1");
  ASSERT_TRUE(Until([this] { return player().BindWeChat; }));
  log_->ExpectError("id:bindwechat");
  // Bound, but the bar is empty.
  EXPECT_TRUE(TapWithdraw(11));
  EXPECT_EQ(tips, std::vector<std::string>{"进度未满，继续看视频吧"});
  EXPECT_EQ(native_->CountOf("getGuardianToken"), 0u);

  WaitFeedAd();
  for (int i = 0; i < 3; ++i) WatchAndCheck();
  // A video not watched to the end adds nothing.
  const float before = Record(11).Progress;
  WatchVideo(false);
  EXPECT_FLOAT_EQ(Record(11).Progress, before);
  Close();
  EXPECT_EQ(CurrentScreen(), "");
  EXPECT_EQ(native_->CountOf("closeFeedAd"), 1u);

  // Day 2: the progress is still there.
  Restart(24h);
  DismissPopup();
  Open();
  EXPECT_FLOAT_EQ(Record(11).Progress, before);
  ExpectRowShows(11);
  // 8 to 15 % a video: 100 % after seven to thirteen videos in all.
  const int videos = 3 + FillUp(11, 20);
  EXPECT_GE(videos, 7);
  EXPECT_LE(videos, 13);
  EXPECT_EQ(Row(11).PercentTxt->text, "100.00%");

  // Paid: the only chance is used, the row is done, and the balance is not touched.
  const double money = player().Money;
  ServerPays(true);
  Withdraw(11);
  EXPECT_EQ(SentWithdrawals(), std::vector<std::string>{"1101"});
  EXPECT_EQ(tips, std::vector<std::string>{L("withdraw_success")});
  EXPECT_EQ(Record(11).LeaveCount, 0);
  EXPECT_FLOAT_EQ(Record(11).Progress, 0);
  EXPECT_TRUE(Record(11).Finished);
  ExpectRowShows(11);
  EXPECT_DOUBLE_EQ(player().Money, money);

  // Straight after, the game is quit: the used chance stays used.
  Restart(0s);
  DismissPopup();
  Open();
  EXPECT_TRUE(Record(11).Finished);
  EXPECT_EQ(Record(11).LeaveCount, 0);
  ExpectRowShows(11);
  // A done reward takes no more progress; the others go on.
  WaitFeedAd();
  const float second = Record(12).Progress;
  WatchAndCheck();
  EXPECT_FLOAT_EQ(Record(11).Progress, 0);
  EXPECT_GT(Record(12).Progress, second);
  EXPECT_EQ(SentWithdrawals().size(), 1u);
}

TEST_F(DailyBenefitsSession, OnlyAPaymentUsesAChanceAndARetryAsksForTheSameNumber) {
  TableManager::RefreshTbl("WithDrawVideo", kQuickRewards);
  player().BindWeChat = true;
  Open();
  WaitFeedAd();
  // 25 to 50 % a video: full after two to four, and never above 100 %.
  const int first = FillUp(21, 6);
  EXPECT_GE(first, 2);
  EXPECT_LE(first, 4);
  EXPECT_FLOAT_EQ(Record(21).Progress, 1.0f);
  EXPECT_EQ(Row(21).PercentTxt->text, "100.00%");

  // Paid: the first chance, number 1.
  ServerPays(true);
  Withdraw(21);
  EXPECT_EQ(Record(21).LeaveCount, 1);
  EXPECT_FALSE(Record(21).Finished);
  ExpectRowShows(21);

  const int second = FillUp(21, 6);
  EXPECT_GE(second, 2);
  EXPECT_LE(second, 4);
  // Nothing paid: the second chance and its full bar are kept, whatever went wrong.
  struct Failure {
    const char* name;
    std::function<void()> arrange;
    std::function<void()> restore;
    const char* error;
  } failures[] = {
      {"refused", [this] { ServerPays(false); }, [] {}, nullptr},
      {"HTTP 503", [this] { ServerFailsWith(503); }, [] {}, "网络异常"},
      {"timed out",
       [this] {
         ServerPays(true);
         net_->Timeout = 1;
         HoldAnswers(true);
       },
       [this] {
         HoldAnswers(false);
         net_->Timeout = 60;
       },
       "网络异常"},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.name);
    f.arrange();
    Withdraw(21);
    f.restore();
    if (f.error) {
      EXPECT_TRUE(log_->ExpectErrorContaining(f.error));
      log_->ExpectErrorContaining("responseCode:");
    }
    EXPECT_EQ(tips, std::vector<std::string>{L("withdraw_fail")});
    EXPECT_EQ(Record(21).LeaveCount, 1);
    EXPECT_FALSE(Record(21).Finished);
    EXPECT_FLOAT_EQ(Record(21).Progress, 1.0f);
    EXPECT_EQ(RecordIn(Stored(), 21).LeaveCount, 1);
    EXPECT_FLOAT_EQ(RecordIn(Stored(), 21).Progress, 1.0f);
    ExpectRowShows(21);
  }

  // The retry: the same number, paid, and that was the last chance.
  ServerPays(true);
  Withdraw(21);
  EXPECT_TRUE(Record(21).Finished);
  EXPECT_EQ(Record(21).LeaveCount, 0);
  ExpectRowShows(21);
  EXPECT_EQ(SentWithdrawals(), (std::vector<std::string>{"2101", "2102", "2102", "2102", "2102"}));
  EXPECT_TRUE(RecordIn(Stored(), 21).Finished);
  // Nothing more to fill: videos leave it at 0 with its done mark.
  WatchVideo();
  EXPECT_FLOAT_EQ(Record(21).Progress, 0);
  ExpectRowShows(21);
}

TEST_F(DailyBenefitsSession, ASecondTapWhileTheFirstIsInFlightAsksForNothing) {
  TableManager::RefreshTbl("WithDrawVideo", kQuickRewards);
  player().BindWeChat = true;
  Open();
  WaitFeedAd();
  FillUp(21, 6);
  ServerPays(true);
  HoldAnswers(true);
  ASSERT_TRUE(TapWithdraw(21));
  Token("tok-1");
  ASSERT_TRUE(Until([this] { return SentWithdrawals().size() == 1; }));
  // The mask is gone once the token came; the button is there, but one withdrawal is out.
  const size_t tokens = native_->CountOf("getGuardianToken");
  TapWithdraw(21);
  EXPECT_EQ(native_->CountOf("getGuardianToken"), tokens);
  EXPECT_FALSE(WeChatUtil::Instance()->Pending());
  HoldAnswers(false);
  ASSERT_TRUE(Answered());
  Step(0.05f);
  log_->ExpectError("id:withdraw_token");
  EXPECT_EQ(SentWithdrawals(), (std::vector<std::string>{"2101"}));
  EXPECT_EQ(Record(21).LeaveCount, 1);
  EXPECT_FALSE(Record(21).Finished);
  EXPECT_EQ(RecordIn(Stored(), 21).LeaveCount, 1);
  ExpectRowShows(21);
}

TEST_F(DailyBenefitsSession, RowsFindTheirOwnRecordsByIdAndMissingOnesAreMade) {
  // Stored in another order than the table, and reward 12 has none.
  player().WithDrawVideoDataList = {{13, 0.5f, false, 3}, {11, 0.0f, true, 0}};
  Open();
  ASSERT_EQ(view().Items().size(), 3u);
  EXPECT_EQ(Row(13).PercentTxt->text, "50.00%");
  EXPECT_TRUE(Row(11).DoneObj->ActiveInHierarchy());
  EXPECT_EQ(Record(12).LeaveCount, 2);
  EXPECT_FLOAT_EQ(Record(12).Progress, 0);
  for (int32_t id : {11, 12, 13}) ExpectRowShows(id);
  EXPECT_EQ(Stored().WithDrawVideoDataList.size(), 3u);
  Close();

  // A table update that adds a reward: the rows made before are bound again and one is added.
  TableManager::RefreshTbl("WithDrawVideo", R"([
    {"id":11,"amount":0.3,"randomRatioMin":0.08,"randomRatioMax":0.15,"number":1},
    {"id":12,"amount":0.5,"randomRatioMin":0.04,"randomRatioMax":0.08,"number":2},
    {"id":13,"amount":1,"randomRatioMin":0.02,"randomRatioMax":0.04,"number":3},
    {"id":14,"amount":5,"randomRatioMin":0.01,"randomRatioMax":0.02,"number":4}])");
  Open();
  ASSERT_EQ(view().Items().size(), 4u);
  EXPECT_EQ(Row(14).PriceTxt->text, "5元");
  EXPECT_EQ(RecordIn(Stored(), 14).LeaveCount, 4);
  for (int32_t id : {11, 12, 13, 14}) ExpectRowShows(id);
  // One below the other, in table order.
  for (size_t i = 1; i < view().Items().size(); ++i)
    EXPECT_LE(view().Items()[i]->node().WorldPosition().y + view().Items()[i]->node().size.y / 2,
              view().Items()[i - 1]->node().WorldPosition().y - view().Items()[i - 1]->node().size.y / 2);
}

TEST_F(DailyBenefitsSession, FreeGoldPaysTheStoresIncomeThenWaitsOutItsCoolDownEvenWhileClosed) {
  SetSetting("DailyGoldFSADPro", "0");
  player().storeData.lv = 3;  // 360 gold a delivery
  Open();
  EXPECT_EQ(h_->TextOf(Path("FreeGold/FreeGoldTxt")), "+360");
  EXPECT_EQ(h_->TextOf(Path("FreeGold/FreeGoldStateTxt")), "今日还可领取20次");
  const double gold = player().Gold;
  ASSERT_TRUE(ClaimGold());
  EXPECT_DOUBLE_EQ(player().Gold, gold + 360);
  EXPECT_EQ(tips, std::vector<std::string>{"获得360金币"});
  EXPECT_EQ(player().DailyGoldCount, 19);
  EXPECT_EQ(Stored().DailyGoldCount, 19);
  EXPECT_DOUBLE_EQ(Stored().Gold, gold + 360);
  EXPECT_NEAR(player().DailyGoldCountDown, 30, 0.1);

  // Claims while the cool-down runs say how many whole seconds are left, and pay nothing.
  struct Case {
    double left;
    const char* tip;
  };
  const Case cases[] = {{12.7, "12秒后可再次领取"}, {0.4, "0秒后可再次领取"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    Step(static_cast<float>(player().DailyGoldCountDown - c.left));
    EXPECT_NEAR(player().DailyGoldCountDown, c.left, 0.02);
    EXPECT_EQ(h_->TextOf(Path("FreeGold/FreeGoldStateTxt")), c.tip);
    ASSERT_TRUE(ClaimGold());
    EXPECT_EQ(tips, std::vector<std::string>{c.tip});
    EXPECT_DOUBLE_EQ(player().Gold, gold + 360);
    EXPECT_EQ(player().DailyGoldCount, 19);
  }

  // The cool-down runs on with the screen closed.
  Close();
  Step(1.0f);
  Open();
  EXPECT_EQ(h_->TextOf(Path("FreeGold/FreeGoldStateTxt")), "今日还可领取19次");
  ASSERT_TRUE(ClaimGold());
  EXPECT_DOUBLE_EQ(player().Gold, gold + 720);
  EXPECT_EQ(player().DailyGoldCount, 18);
}

TEST_F(DailyBenefitsSession, TheLastClaimOfTheDayGreysTheButtonUntilTheNextDay) {
  SetSetting("DailyGoldFSADPro", "0");
  player().DailyGoldCount = 1;
  Open();
  ASSERT_TRUE(ClaimGold());
  EXPECT_EQ(player().DailyGoldCount, 0);
  Step(31.0f);
  const double gold = player().Gold;
  EXPECT_FALSE(ClaimGold());
  EXPECT_DOUBLE_EQ(player().Gold, gold);
  EXPECT_EQ(h_->TextOf(Path("FreeGold/FreeGoldStateTxt")), "今日还可领取0次");

  // Back later the same day: still greyed from the start.
  Restart(1h);
  DismissPopup();
  Open();
  EXPECT_FALSE(view().FreeGoldBtn->interactable);
  EXPECT_FALSE(ClaimGold());
  // The next day brings the day's claims back.
  Restart(24h);
  DismissPopup();
  Open();
  EXPECT_TRUE(view().FreeGoldBtn->interactable);
  EXPECT_EQ(h_->TextOf(Path("FreeGold/FreeGoldStateTxt")), "今日还可领取20次");
  EXPECT_TRUE(ClaimGold());
  EXPECT_DOUBLE_EQ(player().Gold, gold + 40);
}

TEST_F(DailyBenefitsSession, ClaimsAreFollowedByFullScreenAndInterstitialAdvertsInTurn) {
  struct Case {
    const char* probability;
    std::vector<std::string> adverts;  // after three claims
  };
  const Case cases[] = {
      {"1", {"playFullScreen", "showInteractionAd", "playFullScreen"}},
      {"0", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.probability);
    Fresh();
    SetSetting("DailyGoldFSADPro", c.probability);
    Open();
    for (int i = 0; i < 3; ++i) {
      const double gold = player().Gold;
      ASSERT_TRUE(ClaimGold());
      EXPECT_DOUBLE_EQ(player().Gold, gold + 40);
      Step(30.5f);
    }
    std::vector<std::string> adverts;
    for (const auto& call : native_->calls)
      if (call.name == "playFullScreen" || call.name == "showInteractionAd") adverts.push_back(call.name);
    EXPECT_EQ(adverts, c.adverts);
  }
  // A new screen (the next start) begins with a full-screen advert again.
  Fresh();
  SetSetting("DailyGoldFSADPro", "1");
  Open();
  ASSERT_TRUE(ClaimGold());
  Restart(1min);
  DismissPopup();
  native_->calls.clear();
  Open();
  Step(30.5f);  // what was left of the cool-down runs on in the game only
  ASSERT_TRUE(ClaimGold());
  ASSERT_EQ(tips, std::vector<std::string>{"获得40金币"});
  EXPECT_EQ(native_->CountOf("playFullScreen"), 1u);
  EXPECT_EQ(native_->CountOf("showInteractionAd"), 0u);
}

TEST_F(DailyBenefitsSession, FreeGoldDuringDoubleProfitPaysTwice) {
  SetSetting("DailyGoldFSADPro", "0");
  BuildGame();
  // Double profit bought with a video from the main page.
  ASSERT_TRUE(h_->Click("main/MainPage/dock/btnDouble"));
  Step(0.05f);
  ASSERT_TRUE(h_->Click(Top("ui_doubleprofit") + "DoubleBtn"));
  FinishVideo(true);
  log_->ExpectError("id:addadcount");
  ASSERT_TRUE(player().hasDoubleProfit());
  WaitAdCoolDown();

  Open();
  EXPECT_EQ(h_->TextOf(Path("FreeGold/FreeGoldTxt")), "+80");
  const double gold = player().Gold;
  ASSERT_TRUE(ClaimGold());
  EXPECT_DOUBLE_EQ(player().Gold, gold + 80);
  EXPECT_EQ(tips, std::vector<std::string>{"获得80金币"});
}

}  // namespace

namespace {

// The screen as a player sees it: on the first visit, a few days in, and with most of it used.
class DailyBenefitsScreenshot : public DailyBenefitsWorld {
 protected:
  void Shoot(const std::string& name) {
    OpenFarms(2);
    Open();
    Step(3.0f);  // the feed ad settled, the panel popped
    const std::string path = h_->Screenshot(name, 450, 800);
    ASSERT_FALSE(path.empty());
    testing_support::Png png(path);
    ASSERT_TRUE(png.ok());
  }
};

TEST_F(DailyBenefitsScreenshot, FirstVisit) {
  Shoot("daily_benefits_fresh");
  EXPECT_EQ(h_->TextOf(Path("FreeGold/FreeGoldStateTxt")), "今日还可领取20次");
}

TEST_F(DailyBenefitsScreenshot, InProgress) {
  player().storeData.lv = 2;
  player().WithDrawVideoDataList = {{11, 1.0f, false, 1}, {12, 0.4632f, false, 2}, {13, 0.1218f, false, 3}};
  player().DailyGoldCount = 14;
  player().DailyGoldCountDown = 12.7;
  Shoot("daily_benefits_progress");
  EXPECT_EQ(h_->TextOf(Path("FreeGold/FreeGoldTxt")), "+120");
}

TEST_F(DailyBenefitsScreenshot, MostlyDone) {
  player().WithDrawVideoDataList = {{11, 0.0f, true, 0}, {12, 0.0f, true, 0}, {13, 0.305f, false, 1}};
  player().DailyGoldCount = 0;
  Shoot("daily_benefits_done");
  EXPECT_FALSE(view().FreeGoldBtn->interactable);
}

TEST_F(DailyBenefitsScreenshot, AuditMode) {
  // The main page hides its daily button in audit mode; the screen itself shows gold, not yuan.
  SDKManager::Instance()->SetInAudit(true);
  BuildGame();
  DailyBenefitsView::Show();
  Step(3.0f);
  const std::string path = h_->Screenshot("daily_benefits_audit", 450, 800);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(view().Items().front()->PriceTxt->text, "0.3金币");
}

}  // namespace
