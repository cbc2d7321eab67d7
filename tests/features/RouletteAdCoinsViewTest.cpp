// The ad-coin roulette played on the main scene: opened from the withdrawal screen, one spin owed per
// finished withdrawal, each after a video; the n-th spin pays row n of the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/Image.h"
#include "features/RouletteAdCoinsItem.h"
#include "features/RouletteAdCoinsView.h"
#include "foundation/tables/RouletteAdCoinsTbl.h"
#include "tests/support/RouletteWorld.h"

namespace {

using State = RouletteWheel::State;

class RouletteAdCoinsViewTest : public testing_support::RouletteWorld {
 protected:
  std::string Go() const { return In(kAdCoins, "GoBtn"); }
  std::string Left() { return h_->TextOf(In(kAdCoins, "LeaveCount/LeaveCountTxt")); }
  bool Blocked() const { return h_->IsVisible(std::string(kAdCoins) + "/Blocker"); }
  static const RouletteAdCoinsConfig& Row(size_t i) { return TableManager::GetTable<RouletteAdCoinsTbl>()->list.at(i); }

  // One spin: the go button, the video watched, the wheel turning behind the blocker and resting on
  // the row's slot; the popup shows the prize, which is paid once.
  void SpinForRow(size_t row) {
    const RouletteAdCoinsConfig& expected = Row(row);
    const size_t videos = native_->CountOf("playVideoAd");
    const int spinsBefore = player().WithDrawFinishedRoulette;
    ASSERT_TRUE(h_->Click(Go()));
    ASSERT_EQ(native_->CountOf("playVideoAd"), videos + 1);
    EXPECT_EQ(native_->CallsOf("playVideoAd").back().args, (eng::Native::Args{"2"}));
    EXPECT_EQ(adCoins().state(), State::Stop) << "no spin before the video completes";
    FinishVideo(true);
    ASSERT_EQ(adCoins().state(), State::Start);
    EXPECT_TRUE(Blocked());
    EXPECT_FALSE(h_->Click(In(kAdCoins, "CloseBtn")));
    // Counted when the wheel rests, not before.
    EXPECT_EQ(player().WithDrawFinishedRoulette, spinsBefore);
    const double gold = player().Gold;
    const int adCoin = player().AdCoin;  // the watched video has added its own coin by now
    ASSERT_TRUE(UntilRest(adCoins()));
    EXPECT_EQ(adCoins().config(), &expected);
    EXPECT_EQ(h_->Find(In(kAdCoins, "Wheel"))->localRotation, RouletteWheel::RestAngle(expected.index));
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(player().WithDrawFinishedRoulette, spinsBefore + 1);
    EXPECT_EQ(Stored().WithDrawFinishedRoulette, spinsBefore + 1);
    ASSERT_EQ(ShowingTop(), "ui_reward");
    EXPECT_EQ(reward->type(), expected.rewardType);
    EXPECT_EQ(reward->num(), expected.count);
    EXPECT_DOUBLE_EQ(player().Gold - gold, expected.rewardType == 2 ? expected.count : 0);
    EXPECT_EQ(player().AdCoin - adCoin, expected.rewardType == 3 ? expected.count : 0);
    EXPECT_DOUBLE_EQ(Stored().Gold, player().Gold);
    EXPECT_EQ(Stored().AdCoin, player().AdCoin);
    TakeReward();
    WaitAdCoolDown();
  }
};

TEST_F(RouletteAdCoinsViewTest, ThreeFinishedWithdrawalsOweThreeSpinsPayingTheFirstThreeRows) {
  player().WithDrawFinishedTimes = 3;
  OpenAdCoins();
  EXPECT_EQ(native_->CountOf("showBannerAd"), 0u);
  EXPECT_EQ(Left(), "3");
  for (size_t row = 0; row < 3; ++row) {
    SCOPED_TRACE("spin " + std::to_string(row + 1));
    SpinForRow(row);
    if (row < 2) {
      EXPECT_EQ(Showing(), "ui_rouletteAdCoins");
      EXPECT_EQ(Left(), std::to_string(2 - row));
    }
  }
  // Nothing owed: the screen has closed and the withdrawal screen is back.
  EXPECT_EQ(Showing(), "ui_withdraw");
  EXPECT_EQ(player().WithDrawFinishedRoulette, 3);
  tips.clear();
  ASSERT_TRUE(h_->Click(kWithDrawRoulette));
  Step(0.05f);
  EXPECT_EQ(tips, std::vector<std::string>{LocalizationManager::Lookup("withdraw_finishedTimesNotEnough")});
}

TEST_F(RouletteAdCoinsViewTest, BeyondTheTablesEndTheLastRowRepeats) {
  const size_t rows = TableManager::GetTable<RouletteAdCoinsTbl>()->list.size();
  player().WithDrawFinishedTimes = static_cast<int32_t>(rows) + 2;
  player().WithDrawFinishedRoulette = static_cast<int32_t>(rows) - 1;
  OpenAdCoins();
  EXPECT_EQ(Left(), "3");
  for (int spin = 0; spin < 3; ++spin) {
    SCOPED_TRACE(spin);
    SpinForRow(rows - 1);
  }
  EXPECT_EQ(Showing(), "ui_withdraw");
}

TEST_F(RouletteAdCoinsViewTest, SlotsShowTheFirstRowsOfTheTableAndAPrizeOfAnotherKindPaysNothing) {
  // Nine rows for eight slots; the first row is of a kind the wheel does not pay.
  TableManager::RefreshTbl("RouletteAdCoins", R"([
    {"index":0,"rewardType":1,"count":9,"rewardName":"红包币+9","icon":"ui_icon_hb_1","weight":1},
    {"index":1,"rewardType":2,"count":100,"rewardName":"金币+100","icon":"ui_icon_jb","weight":1},
    {"index":2,"rewardType":3,"count":2,"rewardName":"视频币+2","icon":"ui_icon_spb_2","weight":1},
    {"index":3,"rewardType":2,"count":300,"rewardName":"金币+300","icon":"ui_icon_jb","weight":1},
    {"index":4,"rewardType":3,"count":4,"rewardName":"视频币+4","icon":"ui_icon_spb_2","weight":1},
    {"index":5,"rewardType":2,"count":500,"rewardName":"金币+500","icon":"ui_icon_jb","weight":1},
    {"index":6,"rewardType":3,"count":6,"rewardName":"视频币+6","icon":"ui_icon_spb_2","weight":1},
    {"index":7,"rewardType":2,"count":700,"rewardName":"金币+700","icon":"ui_icon_jb","weight":1},
    {"index":7,"rewardType":3,"count":8,"rewardName":"视频币+8","icon":"ui_icon_spb_2","weight":1}
  ])");
  player().WithDrawFinishedTimes = 2;
  OpenAdCoins();
  for (size_t i = 0; i < adCoins().Items.size(); ++i) {
    const RouletteAdCoinsItem& item = *adCoins().Items[i];
    EXPECT_EQ(item.Name->text, Row(i).rewardName) << i;
    EXPECT_EQ(item.Icon->node().size, *eng::Image::NativeSizeOf("ui", Row(i).icon)) << i;
  }
  const double gold = player().Gold;
  const double money = player().Money;
  ASSERT_TRUE(h_->Click(Go()));
  FinishVideo(true);
  const int adCoin = player().AdCoin;
  ASSERT_TRUE(UntilRest(adCoins()));
  EXPECT_EQ(ShowingTop(), "");
  EXPECT_DOUBLE_EQ(player().Gold, gold);
  EXPECT_DOUBLE_EQ(player().Money, money);
  EXPECT_EQ(player().AdCoin, adCoin);
  EXPECT_EQ(player().WithDrawFinishedRoulette, 1) << "the spin is used all the same";
  EXPECT_EQ(Left(), "1");
}

TEST_F(RouletteAdCoinsViewTest, NoSpinOwedGreysTheGoButtonAndAFailedVideoUsesNone) {
  player().WithDrawFinishedTimes = 1;
  OpenAdCoins();
  ASSERT_TRUE(h_->Click(Go()));
  FinishVideo(false);
  EXPECT_EQ(adCoins().state(), State::Stop);
  EXPECT_EQ(player().WithDrawFinishedRoulette, 0);
  EXPECT_EQ(Left(), "1");
  EXPECT_FALSE(Blocked());

  // Opened by name with nothing owed (the withdrawal screen would not open it).
  player().WithDrawFinishedRoulette = 1;
  ASSERT_TRUE(h_->Click(In(kAdCoins, "CloseBtn")));
  Step(0.05f);
  RouletteAdCoinsView::Show();
  Step(0.05f);
  EXPECT_EQ(Left(), "0");
  EXPECT_FALSE(h_->Click(Go()));
  tips.clear();
  adCoins().OnGo();
  EXPECT_EQ(tips, std::vector<std::string>{LocalizationManager::Lookup("roulette_nocount")});
  EXPECT_EQ(native_->CountOf("playVideoAd"), 1u);
}

}  // namespace
