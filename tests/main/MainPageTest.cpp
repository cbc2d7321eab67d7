/*
 * Plays the main page in a built scene: a test prepares the player record, builds the page, lets
 * time pass with Step or Frame, taps buttons by their path, and reads back labels, visibility,
 * open popups, tips and calls to the native layer. What BuildPage reads at its start has to be in
 * the record beforehand; later changes to experience or gold show in the labels after a further
 * Step. The live record and the stored one are checked separately, because a change can reach the
 * first without being saved. Tables whose cases need a page built anew call Fresh in each round.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/io/SettingsStore.h"
#include "foundation/Config.h"
#include "foundation/LocalizationManager.h"
#include "foundation/Utils.h"
#include "foundation/tables/LevelUpTbl.h"
#include "main/LevelUpRewardView.h"
#include "main/MainPage.h"
#include "main/OfflineIncomeView.h"
#include "tests/main/MainPageWorld.h"

using testing_support::MainPageWorld;

namespace {

// The player record as it was last saved.
PlayerData Saved() {
  // Read from the settings store and decrypted rather than taken from the live record, so
  // comparing it with player() shows whether a change was really saved.
  const std::string stored = eng::Settings().GetString(DataManager::PlayerKey);
  return DataManager::ReadPlayerData(DataManager::Instance()->decrypt(stored));
}

}  // namespace

// Adds to the page's world the measurements of the level bar and of the flying packet, and a way
// to start over within one test.
class MainPageTest : public MainPageWorld {
 protected:
  // A new world for the next case of a table: a new save store, scene and log.
  void Fresh() {
    // GoogleTest runs SetUp before the test body and TearDown after it. Tearing down first and
    // setting up again keeps the two paired however many rounds a loop makes. The tips are emptied
    // too, since cases check their number and the last one.
    TearDown();
    tips.clear();
    SetUp();
  }
  float BarWidth() { return h_->Find(Path("btnLv/progExp"))->size.x; }
  float BarLeft() {
    const eng::Node* bar = h_->Find(Path("btnLv/progExp"));
    // The position is taken as the middle of the bar: at x 0 and 518 wide, its left end is at
    // -259.
    return bar->localPosition.x - bar->size.x / 2;
  }
  bool LevelButtonGrey() { return h_->Find(Path("btnLv"))->GetComponent<eng::Image>()->grey(); }
  eng::Vec3 PacketAt() { return h_->Find(Path("btnFlyRed"))->localPosition; }
  // The index is not checked, so it has to be below flyPoses.size().
  eng::Vec3 Pose(int i) { return page().flyPoses[static_cast<size_t>(i)]->localPosition; }
};

TEST_F(MainPageTest, ANewPlayerLevelsUpThroughTheLevelButton) {
  BuildPage();
  EXPECT_EQ(h_->TextOf(Path("btnLv/txtLv")), "Lv.1升级");
  EXPECT_EQ(h_->TextOf(Path("btnLv/txtExp")), "还差400经验升级");
  EXPECT_FLOAT_EQ(BarWidth(), 0);
  EXPECT_FALSE(h_->IsVisible(Path("btnLv/lvIcon")));
  EXPECT_TRUE(LevelButtonGrey());
  // Taken while the bar has no width, so its middle and its left end coincide. With 100 experience
  // the bar is 129.5 wide, and its middle has to move 64.75 to the right for this value to hold.
  const float left = BarLeft();

  // Not enough experience: a tip, and the level stays.
  EXPECT_TRUE(h_->Click(Path("btnLv")));
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips.back(), Text("exp_notEnough"));
  EXPECT_EQ(player().PlayerLevel, 1);
  EXPECT_EQ(Top(), "");

  struct Case {
    double exp;
    const char* text;
    float width;
    bool ready;
  };
  // Level 1 asks 400: with 100 there are 300 to go and the bar is a quarter of 518. With 1000 the
  // bar stays at 518 instead of growing on.
  const Case cases[] = {
      {100, "还差300经验升级", 518 * 0.25f, false},
      {399, "还差1经验升级", 518 * 399 / 400.f, false},
      {400, "点击升级", 518, true},  // exactly what the level needs
      {1000, "点击升级", 518, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exp);
    player().Exp = c.exp;
    Step(0.05f);
    EXPECT_EQ(h_->TextOf(Path("btnLv/txtExp")), c.text);
    EXPECT_NEAR(BarWidth(), c.width, 0.01f);
    EXPECT_NEAR(BarLeft(), left, 0.01f);  // the bar grows from its left end
    EXPECT_FLOAT_EQ(h_->Find(Path("btnLv/progExp"))->size.y, 32);
    EXPECT_EQ(h_->IsVisible(Path("btnLv/lvIcon")), c.ready);
    EXPECT_EQ(LevelButtonGrey(), !c.ready);
  }

  // Back from the table's last 1000 to exactly the price of the level, which leaves 0 once it is
  // paid.
  player().Exp = 400;
  Step(0.05f);
  EXPECT_TRUE(h_->Click(Path("btnLv")));
  EXPECT_EQ(player().PlayerLevel, 2);
  EXPECT_EQ(player().Exp, 0);
  EXPECT_EQ(Saved().PlayerLevel, 2);
  EXPECT_EQ(Top(), "ui_levelupreward");
  // Still the one tip from the early tap: a successful level-up adds none.
  EXPECT_EQ(tips.size(), 1u);
  Step(0.05f);
  EXPECT_EQ(h_->TextOf(Path("btnLv/txtLv")), "Lv.2升级");
  EXPECT_EQ(h_->TextOf(Path("btnLv/txtExp")), "还差1200经验升级");
  EXPECT_TRUE(LevelButtonGrey());
  // The popup takes the input: the level panel cannot be tapped beneath it.
  EXPECT_FALSE(h_->Click(Path("btnLv")));
}

TEST_F(MainPageTest, ALevelUpOpensTheFarmsItUnlocks) {
  OpenFarms(1);
  player().PlayerLevel = 2;
  BuildPage(2.0f);
  ASSERT_NE(scene().FarmOfType(2), nullptr);
  EXPECT_FALSE(shown(2).btnObj->activeSelf());
  // Exactly what level 2 asks for.
  player().Exp = 1200;
  Step(0.05f);
  EXPECT_TRUE(h_->Click(Path("btnLv")));
  EXPECT_EQ(player().PlayerLevel, 3);
  // Checked with no Step after the tap, so the farm has to open as part of the level-up itself.
  EXPECT_TRUE(shown(2).btnObj->activeSelf());  // farm 2 opens at level 3
}

TEST_F(MainPageTest, TheLastLevelOfTheTableCannotBePassed) {
  // The number of rows serves as the last level, which holds while the levels run from 1 without
  // gaps.
  const int last = static_cast<int>(TableManager::GetTable<LevelUpTbl>()->Count());
  struct Case {
    int level;
    const char* name;
  };
  for (const Case& c : {Case{last, "the last row"}, Case{last + 1, "an edited record beyond it"}}) {
    SCOPED_TRACE(c.name);
    Fresh();
    player().PlayerLevel = c.level;
    player().Exp = 1e31;  // more than any row asks
    BuildPage();
    // Beyond the table the row lookup fails and logs an error, which is expected here; the page
    // must then look the same as at the last row.
    if (c.level > last) {
      EXPECT_TRUE(log_->ExpectErrorContaining("LevelUpTbl"));
    }
    EXPECT_EQ(h_->TextOf(Path("btnLv/txtExp")), Text("exp_max"));
    EXPECT_FLOAT_EQ(BarWidth(), 518);
    EXPECT_FALSE(h_->IsVisible(Path("btnLv/lvIcon")));
    EXPECT_TRUE(LevelButtonGrey());
    // The grey is only a look on this button: it still takes the tap and answers with a tip, and
    // the level stays.
    EXPECT_TRUE(h_->Click(Path("btnLv")));
    EXPECT_EQ(player().PlayerLevel, c.level);
    EXPECT_EQ(Top(), "");
    ASSERT_FALSE(tips.empty());
    EXPECT_EQ(tips.back(), Text("exp_max"));
  }
}

TEST_F(MainPageTest, DisplayShowsGoldMoneyAndTheStarBonus) {
  farm(1).star = 3;
  farm(2).star = 1;
  // Init loads the record from the store, so stars not saved before it would be lost.
  dm_->SavePlayerData();
  dm_->Init();  // the bonus is taken when the record loads
  player().Gold = 123456;
  player().Money = 3000;
  BuildPage();
  EXPECT_EQ(h_->TextOf(Path("goldObj/txtGold")), Utils::GetString(123456.0));
  EXPECT_EQ(h_->TextOf(Path("DrawObj/txtDraw")), "3000");
  EXPECT_EQ(h_->TextOf(Path("goldObj/txtAddPer")), "x1.08");
  player().Gold = 2.5e9;
  Step(0.05f);
  EXPECT_EQ(h_->TextOf(Path("goldObj/txtGold")), "2.5B");
}

TEST_F(MainPageTest, RewardsFlyToTheWallet) {
  BuildPage();
  bool arrived = false;
  // The callback holds a reference to the local flag, so the flight has to end within this test;
  // two seconds are enough.
  page().GenerateFlyRed({0, 0, 0}, ERewardType::Money, [&arrived] { arrived = true; });
  Step(2.0f);
  EXPECT_TRUE(arrived);
  page().generateFlyNum(FlyType::Gold, 10, {0, 0, 0});
  EXPECT_EQ(page().flyNums()->MadeCount(), 1u);
}

TEST_F(MainPageTest, TheGameIsEnteredAndThePlayerIsNoLongerNew) {
  ASSERT_TRUE(player().IsNewPlayer);
  // Read before the page is built, so the login is compared with the identity the player already
  // had.
  const std::string guid = player().GUID;
  BuildPage();
  EXPECT_FALSE(player().IsNewPlayer);
  EXPECT_FALSE(Saved().IsNewPlayer);
  // Only these two calls are collected: others may come between them, but the entrance has to be
  // reported before the login.
  std::vector<std::string> order;
  for (const auto& call : native_->calls)
    if (call.name == "gameEntrance" || call.name == "SDKLogin") order.push_back(call.name);
  EXPECT_EQ(order, (std::vector<std::string>{"gameEntrance", "SDKLogin"}));
  ASSERT_EQ(native_->CallsOf("SDKLogin").size(), 1u);
  EXPECT_EQ(native_->CallsOf("SDKLogin")[0].args, (eng::Native::Args{guid}));
}

TEST_F(MainPageTest, OfflineIncomeIsOfferedOnceAMinuteHasPassed) {
  const int max = Config::Get<int32_t>("MaxOfflineTime", 10);
  // Makes sure the 600 s case is below the cap and really tests the plain conversion to 10
  // minutes.
  ASSERT_GT(max, 10);
  struct Case {
    int64_t seconds;
    int minutes;  // offered, 0 = no popup
  };
  // Whole minutes count: 59 s offer nothing and 60 s offer one. Three hours are 180 minutes, cut
  // to the maximum.
  for (const Case& c : {Case{59, 0}, Case{60, 1}, Case{600, 10}, Case{3 * 3600, max}}) {
    SCOPED_TRACE(c.seconds);
    Fresh();
    player().OfflineTime = c.seconds;
    BuildPage();
    if (c.minutes == 0) {
      EXPECT_EQ(Top(), "");
    } else {
      EXPECT_EQ(Top(), "ui_offlineincome");
      auto* offered = dynamic_cast<OfflineIncomeView*>(ui().CurrentTopUI());
      ASSERT_NE(offered, nullptr);
      EXPECT_EQ(offered->time(), c.minutes);
    }
    // Cleared even when 59 s were too short for an offer, so short absences do not add up over
    // several starts.
    EXPECT_EQ(player().OfflineTime, 0);
    EXPECT_EQ(Saved().OfflineTime, 0);
  }
}

TEST_F(MainPageTest, DoubleProfitCountsDownEveryHalfSecond) {
  BuildPage();
  EXPECT_EQ(h_->TextOf(Path("dock/btnDouble/plate/txtDoubleTime")), "收益翻倍");
  // A grant of 90 s (and a little): the popup restarts the countdown.
  player().DoubleProfitTime = eng::Clock::NowLocalTicks() + 902 * eng::Clock::kTicksPerSecond / 10;
  page().RestartDoubleProfit();
  const std::string txt = Path("dock/btnDouble/plate/txtDoubleTime");
  EXPECT_EQ(h_->TextOf(txt), "01:30");
  Step(0.25f);
  EXPECT_EQ(h_->TextOf(txt), "01:30");  // 89.95 s left, but the text waits for its half second
  // 0.55 s after the grant 89.65 s are left; the text drops the fraction and shows 01:29.
  Step(0.3f);
  EXPECT_EQ(h_->TextOf(txt), "01:29");
  Step(1.0f);
  EXPECT_EQ(h_->TextOf(txt), "01:28");
  // The restart begins a new half-second beat with 88.65 s left. After 59.8 s only 28.85 s remain,
  // but the text still shows the 00:29 of its last beat.
  page().RestartDoubleProfit();
  Step(59.8f);
  EXPECT_EQ(h_->TextOf(txt), "00:29");
  // Runs about 0.15 s past the end of the grant.
  Step(29.0f);
  EXPECT_EQ(h_->TextOf(txt), "收益翻倍");
  player().DoubleProfitTime = eng::Clock::NowLocalTicks() + 30 * eng::Clock::kTicksPerSecond;
  Step(1.0f);
  EXPECT_EQ(h_->TextOf(txt), "收益翻倍");  // the ended countdown does not look again by itself
}

TEST_F(MainPageTest, TheFlyingRedPacketAppearsAfterItsIntervalAndWanders) {
  const float every = Config::Get<float>("FlyRedGenerate");
  BuildPage(0.1f);
  const std::string packet = Path("btnFlyRed");
  Step(every - 1.0f);
  EXPECT_FALSE(h_->IsVisible(packet));
  // About 0.1 s short of the interval. The loop below goes on frame by frame, for 12 frames or 0.2
  // s at most, and stops on the first frame that shows the packet, before it has left its entry.
  Step(0.8f);
  EXPECT_FALSE(h_->IsVisible(packet));
  // It appears at entry 0, then heads for one of the others.
  for (int i = 0; i < 12 && !h_->IsVisible(packet); ++i) Frame();
  ASSERT_TRUE(h_->IsVisible(packet));
  EXPECT_EQ(PacketAt(), Pose(0));
  // Entry 0 is only the place of appearance; targets are drawn from entry 1 upwards.
  EXPECT_GE(page().flyTar, 1);
  const int count = static_cast<int>(page().flyPoses.size());
  // Three entries give two targets, the fewest between which the packet can wander.
  ASSERT_GE(count, 3);
  EXPECT_LT(page().flyTar, count);

  // Ten seconds of wandering: at most 200 units a frame-second, and on to a new target each time it
  // arrives.
  std::set<int> visited{page().flyTar};
  int changes = 0;
  float travelled = 0;
  for (int f = 0; f < 600; ++f) {
    const eng::Vec3 before = PacketAt();
    const int target = page().flyTar;
    Frame();
    const eng::Vec3 after = PacketAt();
    const float moved = std::hypot(after.x - before.x, after.y - before.y);
    // At 60 frames a second, 200 units a second are about 3.33 a frame; the 0.01 allows for
    // rounding.
    EXPECT_LE(moved, 200.0f / 60 + 0.01f) << "frame " << f;
    travelled += moved;
    if (page().flyTar != target) {
      ++changes;
      // The target may change only on arrival, so before this frame the packet has to have been
      // within one frame's move of the old one.
      EXPECT_LT(std::hypot(before.x - Pose(target).x, before.y - Pose(target).y), 200.0f / 60 + 0.01f);
      visited.insert(page().flyTar);
    }
    ASSERT_GE(page().flyTar, 1);
  }
  EXPECT_GE(changes, 2);
  EXPECT_GE(visited.size(), 2u);
  // Ten seconds at full speed make 2000 units; the margin of 200 covers the shorter moves on
  // arrival.
  EXPECT_GT(travelled, 1800.0f);

  // A tap opens its screen; the screen hides it when it closes. The interval runs while it is hidden.
  EXPECT_TRUE(h_->Click(packet));
  EXPECT_EQ(Screen(), "ui_flyred");
  // Reset and close are called directly, without a choice in the popup.
  page().resetFlyRed();
  ui().CloseUI();
  EXPECT_FALSE(h_->IsVisible(packet));
  Step(every - 1.0f);
  EXPECT_FALSE(h_->IsVisible(packet));
  Step(1.5f);
  EXPECT_TRUE(h_->IsVisible(packet));
}

// A new target is drawn until it differs from the current one: with fewer than two targets that would
// never end, so the packet stays where it appears.
TEST_F(MainPageTest, WithoutTwoTargetsTheFlyingRedPacketStaysAtItsEntry) {
  for (size_t poses : {1u, 2u}) {
    SCOPED_TRACE(poses);
    Fresh();
    // Built without BuildPage so that the entries can be cut down before the first Step.
    objs_ = MainScene::Build(h_->scene());
    page().flyPoses.resize(poses);
    Step(Config::Get<float>("FlyRedGenerate") + 0.5f);
    ASSERT_TRUE(h_->IsVisible(Path("btnFlyRed")));
    Step(5.0f);
    EXPECT_EQ(PacketAt(), Pose(0));
    // Still 0, which the wandering packet never has as its target: none was drawn.
    EXPECT_EQ(page().flyTar, 0);
  }
}

TEST_F(MainPageTest, CrazyPopupOpensAtItsCoolDownButNeverOverAnotherPopup) {
  const float cd = Config::Get<float>("CrazyCDTime");
  const float crazy = Config::Get<float>("CrazyTime");
  BuildPage(0.1f);
  EXPECT_TRUE(h_->IsVisible(Path("dock/btnCrazy")));
  // 0.9 s short of the cool-down, counting the 0.1 s of the build; the next Step goes 0.6 s beyond
  // it.
  Step(cd - 1.0f);
  EXPECT_EQ(Top(), "");
  Step(1.5f);
  EXPECT_EQ(Top(), "ui_crazy");

  // The popup's plain choice: crazy mode runs, the cool-down starts again.
  page().enterCrazyMod(Config::Get<int32_t>("CrazyNorMul"));
  ui().CloseTopUI();
  page().resetCrazyTime();
  Step(0.1f);
  EXPECT_FLOAT_EQ(page().crazyMulSpeed(), Config::Get<int32_t>("CrazyNorMul"));
  EXPECT_FALSE(h_->IsVisible(Path("dock/btnCrazy")));
  // With the 0.1 s before, this is just past the end of crazy time: the speed falls back to 1 and
  // the button returns.
  Step(crazy);
  EXPECT_FLOAT_EQ(page().crazyMulSpeed(), 1);
  EXPECT_TRUE(h_->IsVisible(Path("dock/btnCrazy")));

  // Another popup is open when the cool-down ends: the crazy popup waits for it to close.
  LevelUpRewardView::Show();
  Step(cd);
  // The cool-down runs out behind the other popup and stays expired, which is why the crazy popup
  // needs only 0.05 s after that one closes.
  EXPECT_LT(page().crazyCDTime, 0);
  EXPECT_EQ(Top(), "ui_levelupreward");
  Step(5.0f);
  EXPECT_EQ(Top(), "ui_levelupreward");
  ui().CloseTopUI();
  Step(0.05f);
  EXPECT_EQ(Top(), "ui_crazy");
  // Closed without a choice: only the cool-down restarts, nothing opens again until it ends.
  ui().CloseTopUI();
  page().resetCrazyTime();
  Step(cd - 1.0f);
  EXPECT_EQ(Top(), "");
}

TEST_F(MainPageTest, CrazyMultiplierOnlyWhileCrazyTimeRuns) {
  BuildPage(0.1f);
  EXPECT_FLOAT_EQ(page().crazyMulSpeed(), 1);
  page().crazyMul = 3;
  EXPECT_FLOAT_EQ(page().crazyMulSpeed(), 1);  // off, whatever the multiplier holds
  // Entering the mode is what makes the multiplier count, and it replaces the 3 set by hand with
  // its own 2.
  page().enterCrazyMod(2);
  EXPECT_FLOAT_EQ(page().crazyMulSpeed(), 2);
  Step(Config::Get<float>("CrazyTime") + 0.1f);
  EXPECT_FLOAT_EQ(page().crazyMulSpeed(), 1);
}

TEST_F(MainPageTest, ExcitedMultiplierIsTheOneTheSaveStoreLoaded) {
  EXPECT_FLOAT_EQ(MainPage::ExcitedSpeedMul, Config::Get<float>("ExcitedSpeedMul"));
  // The same address: both names refer to one variable, so a value loaded later is seen through
  // either and no copy can fall behind.
  EXPECT_EQ(&MainPage::ExcitedSpeedMul, &DataManager::ExcitedSpeedMul);
}

TEST_F(MainPageTest, AuditModeHidesTheCashFeatures) {
  struct Part {
    const char* path;
    bool inAudit;  // shown in audit mode (all are shown otherwise)
  };
  const Part parts[] = {
      {"dock/btnDaily", false},   {"dock/btnSeven", false}, {"DrawObj", false},      {"goldObj", true},
      {"btnConfig", true},        {"btnLv", true},          {"dock/btnSign", true},  {"dock/btnTask", true},
      {"dock/btnRoulette", true}, {"dock/btnDouble", true}, {"dock/btnCrazy", true},
  };
  // Filled by the normal round and compared in the audit round, so the loop below has to run
  // normal mode first.
  eng::Vec3 normalGold;
  for (bool audit : {false, true}) {
    SCOPED_TRACE(audit ? "audit" : "normal");
    Fresh();
    SDKManager::Instance()->SetInAudit(audit);
    BuildPage(0.1f);
    for (const Part& p : parts) EXPECT_EQ(h_->IsVisible(Path(p.path)), !audit || p.inAudit) << p.path;
    const eng::Vec3 gold = h_->Find(Path("goldObj"))->localPosition;
    if (audit) {
      // In audit mode the gold display moves sideways to x 20 and keeps its height.
      EXPECT_FLOAT_EQ(gold.x, 20);
      EXPECT_FLOAT_EQ(gold.y, normalGold.y);
    } else {
      normalGold = gold;
    }
    EXPECT_EQ(Text("not_sufficient_funds"), audit ? "金币不足" : "红包余额不足");
    // Waits past the packet's interval, so in audit mode its absence is not just a matter of time.
    Step(Config::Get<float>("FlyRedGenerate") + 1.0f);
    EXPECT_EQ(h_->IsVisible(Path("btnFlyRed")), !audit);
  }
}

TEST_F(MainPageTest, EveryButtonOpensItsScreen) {
  BuildPage();
  struct Case {
    const char* button;
    const char* screen;
    bool top;
  };
  const Case cases[] = {
      {"dock/btnSign", "ui_sign", false},           {"dock/btnTask", "ui_task", false},
      {"dock/btnDaily", "ui_withDrawVideo", false}, {"dock/btnSeven", "ui_sevengoal", false},
      {"btnConfig", "ui_usercenter", false},        {"DrawObj/btnDraw", "ui_withdraw", false},
      {"dock/btnRoulette", "ui_roulette", false},   {"dock/btnDouble", "ui_doubleprofit", true},
      {"dock/btnCrazy", "ui_crazy", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Counted before the tap, so each button has to report exactly one event of its own.
    const size_t reports = native_->CountOf("uiEvent");
    EXPECT_TRUE(h_->Click(Path(c.button)));
    // Every door of the page leads to a screen of the shell, shown.
    ASSERT_TRUE(c.top ? ui().FindTopUI(c.screen) != nullptr : ui().FindUI(c.screen) != nullptr);
    EXPECT_EQ(c.top ? Top() : Screen(), c.screen);
    ASSERT_EQ(native_->CountOf("uiEvent"), reports + 1);
    // The name after the last slash: "dock/btnSign" gives "btnSign". Without a slash rfind returns
    // npos, and adding 1 wraps it to 0, so "btnConfig" stays whole.
    const std::string name = std::string(c.button).substr(std::string(c.button).rfind('/') + 1);
    EXPECT_EQ(native_->CallsOf("uiEvent").back().args, (eng::Native::Args{"MainPage", name}));
    // Closed on the layer it was opened on, so it does not cover the next button.
    if (c.top) ui().CloseTopUI();
    else ui().CloseUI();
  }
}

TEST_F(MainPageTest, TheSevenDayButtonAfterTheEventEnded) {
  struct Case {
    const char* start;  // of the event; today is 2026-12-22
    bool opens;
  };
  // The start counts as day one: an event begun on the 16th is on its seventh day on the 22nd and
  // still opens, while one begun on the 15th is over.
  for (const Case& c :
       {Case{"2026-12-22", true}, Case{"2026-12-16", true}, Case{"2026-12-15", false}, Case{"2026-11-22", false}}) {
    SCOPED_TRACE(c.start);
    Fresh();
    player().SevenGoalDatas.StartTime = c.start;
    // Not yet marked as ended, so the tap has to find that out from the date, and then save the
    // mark.
    player().SevenGoalDatas.IsEnd = false;
    BuildPage();
    EXPECT_TRUE(h_->Click(Path("dock/btnSeven")));
    EXPECT_EQ(AskedFor("ui_sevengoal"), c.opens);
    if (c.opens) {
      EXPECT_TRUE(tips.empty());
    } else {
      ASSERT_EQ(tips.size(), 1u) << testing::PrintToString(tips);
      EXPECT_EQ(tips[0], "七日活动已结束");
      EXPECT_TRUE(Saved().SevenGoalDatas.IsEnd);
    }
  }
}

TEST_F(MainPageTest, AddRewardGrantsGoldOrMoneyByTypeCode) {
  BuildPage();
  struct Case {
    int type;
    double gold, money;  // added
    const char* error;
  };
  const Case cases[] = {
      {2, 250, 0, nullptr}, {1, 0, 250, nullptr}, {3, 0, 0, "Error rewardType: 3"}, {-1, 0, 0, "Error rewardType: -1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Read anew for each case, because the grants of the earlier ones stay in the record.
    const double gold = player().Gold, money = player().Money;
    page().AddReward(c.type, 250);
    EXPECT_EQ(player().Gold, gold + c.gold);
    EXPECT_EQ(player().Money, money + c.money);
    EXPECT_EQ(Saved().Gold, player().Gold);
    EXPECT_EQ(Saved().Money, player().Money);
    if (c.error) {
      EXPECT_TRUE(log_->ExpectError(c.error));
    }
  }
}

TEST_F(MainPageTest, TheBeeCrossesTheTopAndComesBackHalfAMinuteLater) {
  BuildPage(0.05f);
  const std::string bee = Path("mifeng");
  ASSERT_TRUE(h_->IsVisible(bee));
  const float width = page().miFengWidth;
  EXPECT_FLOAT_EQ(width, 720);
  const float y = h_->Find(bee)->localPosition.y;
  // It starts 30 units beyond the right edge, at 720 / 2 + 30 = 390, and has moved about one unit
  // during the 0.05 s of the build.
  EXPECT_NEAR(h_->Find(bee)->localPosition.x, width / 2 + 30, 2);
  Step(10.0f);
  // Ten seconds at 20 units a second bring it from 390 to 190.
  EXPECT_NEAR(h_->Find(bee)->localPosition.x, width / 2 + 30 - 200, 2);
  EXPECT_FLOAT_EQ(h_->Find(bee)->localPosition.y, y);
  // (720 + 60) / 20 = 39 s for the crossing.
  Step(28.0f);
  EXPECT_TRUE(h_->IsVisible(bee));
  Step(1.5f);
  EXPECT_FALSE(h_->IsVisible(bee));
  // 68.55 s since the build: the crossing ended at 39 s and the pause of 30 s lasts until 69 s.
  Step(29.0f);
  EXPECT_FALSE(h_->IsVisible(bee));
  Step(1.5f);
  EXPECT_TRUE(h_->IsVisible(bee));
  // Back for about a second, it has already flown some 20 units, hence the wider tolerance.
  EXPECT_NEAR(h_->Find(bee)->localPosition.x, width / 2 + 30, 30);
}
