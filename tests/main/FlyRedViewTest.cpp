// The flying red packet's popup, as a player meets it: tap the packet, take its gold plainly or
// multiplied by a video.
#include <gtest/gtest.h>

#include "foundation/Utils.h"
#include "foundation/tables/LevelUpTbl.h"
#include "tests/support/FarmWorld.h"

using testing_support::FarmWorld;

namespace {

// Path reaches into the popup's panel on the AllUI layer. EggReward looks up the LevelUp row of
// the player's level at the moment of the call, so a test sets the level first and uses one the
// table has.
class FlyRedViewTest : public FarmWorld {
 protected:
  std::string Path(const std::string& part) { return "UI/AllUI/ui_flyred/Panel/" + part; }
  float EggReward() { return TableManager::GetConfig<LevelUpTbl>(player().PlayerLevel)->EggReward; }
};

TEST_F(FlyRedViewTest, ThePacketPaysTheLevelsEggRewardOrFlyRedMulTimesItAndGoesAway) {
  struct Case {
    const char* choice;
    const char* button;
    bool video;
    int paidTimes;  // of EggReward
    size_t viewAdRolls;
  };
  const int mul = Config::Get<int32_t>("FlyRedMul");
  // The plain button pays EggReward once and brings one interstitial; the video button pays it
  // FlyRedMul times and brings none.
  for (const Case& c : {Case{"plain", "btnNormal", false, 1, 1u}, Case{"video", "btnAd", true, mul, 0u}}) {
    SCOPED_TRACE(c.choice);
    Fresh();
    player().PlayerLevel = 3;
    BuildWithPopups();
    // A probability of 100 makes the roll certain, so the count of interstitials at the end tells
    // whether the choice rolled at all.
    dm_->viewType = 1;
    dm_->viewAdProb = 100;
    eng::Button* packet = GiveThePageAFlyingRedPacket();
    const double gold = player().Gold;
    ASSERT_TRUE(h_->Click("main/MainPage/btnFlyRed"));
    Step(0.05f);
    ASSERT_TRUE(h_->IsVisible("UI/AllUI/ui_flyred"));
    EXPECT_EQ(h_->TextOf(Path("btnNormal/Amount")), Utils::GetString(EggReward()));
    EXPECT_EQ(h_->TextOf(Path("btnAd/Amount")), Utils::GetString(EggReward() * mul));
    EXPECT_FALSE(h_->Click(Path("btnNormal")));  // greyed while the feed ad settles
    WaitFeedAd();
    ASSERT_TRUE(h_->Click(Path(c.button)));
    if (c.video) {
      // The tap alone pays nothing: the gold arrives only with the completed video.
      EXPECT_DOUBLE_EQ(player().Gold, gold);
      FinishVideo(true);
    }
    EXPECT_DOUBLE_EQ(player().Gold, gold + static_cast<double>(EggReward()) * c.paidTimes);
    EXPECT_DOUBLE_EQ(Stored().Gold, player().Gold);
    EXPECT_FALSE(packet->node().activeSelf());
    EXPECT_FALSE(h_->IsVisible("UI/AllUI/ui_flyred"));
    EXPECT_FALSE(manager->ShowingUI());
    EXPECT_EQ(native_->CountOf("showInteractionAd"), c.viewAdRolls);
  }
}

// The video button is tapped after only 0.05 s, without waiting for the feed ad, which holds back
// just the plain one. After the failure both popup and packet remain, so the player can still
// choose.
TEST_F(FlyRedViewTest, AFailedVideoKeepsThePopupAndThePacket) {
  BuildWithPopups();
  eng::Button* packet = GiveThePageAFlyingRedPacket();
  const double gold = player().Gold;
  ASSERT_TRUE(h_->Click("main/MainPage/btnFlyRed"));
  Step(0.05f);
  ASSERT_TRUE(h_->Click(Path("btnAd")));
  FinishVideo(false);
  EXPECT_DOUBLE_EQ(player().Gold, gold);
  EXPECT_TRUE(h_->IsVisible("UI/AllUI/ui_flyred"));
  EXPECT_TRUE(packet->node().activeSelf());
}

TEST_F(FlyRedViewTest, ALevelWithoutARowHidesThePacketAndClosesWithoutPaying) {
  BuildWithPopups();
  eng::Button* packet = GiveThePageAFlyingRedPacket();
  // One past the level of the table's last row, so the lookup finds nothing.
  const int beyond = static_cast<int>(TableManager::GetTable<LevelUpTbl>()->list.back().Level) + 1;
  player().PlayerLevel = beyond;
  const double gold = player().Gold;
  ASSERT_TRUE(h_->Click("main/MainPage/btnFlyRed"));
  Step(0.05f);
  EXPECT_FALSE(h_->IsVisible("UI/AllUI/ui_flyred"));
  EXPECT_FALSE(manager->ShowingUI());
  // The packet goes away although nothing was paid.
  EXPECT_FALSE(packet->node().activeSelf());
  EXPECT_DOUBLE_EQ(player().Gold, gold);
  EXPECT_TRUE(log_->ExpectError("没有找到id为" + std::to_string(beyond) + "的LevelUpTbl数据"));
  EXPECT_TRUE(log_->ExpectError("flying red packet at level " + std::to_string(beyond) +
                                " without a LevelUp row: nothing paid"));
}

}  // namespace
