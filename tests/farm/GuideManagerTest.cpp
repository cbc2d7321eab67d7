// A new player's first minutes with the tutorial: every tap goes through the real pointer path onto
// the overlay the player sees, the record is stored in a file, and a restart reads it back.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Scene.h"
#include "features/ETaskType.h"
#include "foundation/Config.h"
#include "foundation/TableManager.h"
#include "tests/support/GuideWorld.h"

using testing_support::GuideWorld;

namespace {

// Count of the daily farm level-up task.
int FarmUpTaskCount(PlayerData& p) { return p.TaskData.GetTask("daily_farmup")->Count; }

}  // namespace

class GuideTest : public GuideWorld {
 protected:
  // Whether the overlay's focus sits on the widget it points at.
  static bool On(const eng::Node* focus, const eng::Node& target) {
    const eng::Vec3 a = focus->WorldPosition(), b = target.WorldPosition();
    return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f;
  }
  // Taps that must all be swallowed by the overlay: the page's doors, the farm's own buttons, the store.
  // The widget a step points at is left out: a tap there is the step's own button.
  void ExpectEverythingElseBlocked(const eng::Button* target = nullptr) {
    const std::pair<eng::Button*, const char*> others[] = {
        {page().btnDraw, "withdraw"}, {page().btnTask, "tasks"},     {page().btnLv, "level"},
        {page().btnSign, "sign"},     {scene().btnStore, "store"},   {shown(1).btnUp, "farm up"},
        {shown(1).btnEgg, "egg"},     {shown(2).btnActive, "farm 2"}};
    const int eggs = farm(1).aniNum;
    for (const auto& [button, what] : others)
      if (button != target) {
        EXPECT_FALSE(Tap(button)) << what;
      }
    EXPECT_EQ(farm(1).aniNum, eggs);
    // Nor does the farm column scroll under it.
    const eng::Vec2 offset = scene().FarmScroll->contentOffset();
    h_->Drag({0, -400}, {0, 200});
    EXPECT_EQ(scene().FarmScroll->contentOffset(), offset);
    Step(0.1f);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(ShownTop(), "");
  }
  void ExpectStored(int step, bool inGuide) {
    const PlayerData stored = Stored();
    EXPECT_EQ(stored.GuideStep, step);
    EXPECT_EQ(stored.InGuide, inGuide);
  }
};

TEST_F(GuideTest, ANewPlayerIsWalkedFromTheFirstHatchToTheWithdrawalScreen) {
  const double startGold = player().Gold;
  const int tasksBefore = FarmUpTaskCount(player());
  Start();

  // Step 1: the egg of farm 1, ringed; the platform hears of the start.
  ASSERT_EQ(ShownStep(), 1);
  ASSERT_EQ(native_->CountOf("guide"), 1u);
  EXPECT_EQ(native_->CallsOf("guide")[0].args, (eng::Native::Args{"1"}));
  EXPECT_TRUE(On(guide().focus1, shown(1).btnEgg->node()));
  ExpectEverythingElseBlocked(shown(1).btnEgg);
  ASSERT_EQ(farm(1).aniNum, 0);
  ASSERT_TRUE(TapStep(1));
  EXPECT_EQ(farm(1).aniNum, 1);
  EXPECT_EQ(Stored().farms[0].aniNum, 1);
  ExpectStored(2, true);

  // Step 2: how goods go to the store.
  ASSERT_EQ(ShownStep(), 2);
  ExpectEverythingElseBlocked();
  ASSERT_TRUE(TapStep(2));
  ExpectStored(3, true);

  // Step 3: farm 1's up button.
  ASSERT_EQ(ShownStep(), 3);
  EXPECT_TRUE(On(guide().focus3, shown(1).btnUp->node()));
  ExpectEverythingElseBlocked(shown(1).btnUp);
  ASSERT_TRUE(TapStep(3));

  // Step 4: level 1 -> 2 of farm 1, as the level-up screen would show it.
  ASSERT_EQ(ShownStep(), 4);
  EXPECT_EQ(Preview(4, "count", "Now"), "1/2");
  EXPECT_EQ(Preview(4, "count", "Next"), "+1");
  EXPECT_EQ(Preview(4, "speed", "Now"), "100%");
  EXPECT_EQ(Preview(4, "speed", "Next"), "+10%");
  EXPECT_EQ(Preview(4, "gold", "Now"), "10");
  EXPECT_EQ(Preview(4, "gold", "Next"), "+3");
  EXPECT_EQ(PreviewCost(4), "100");
  ExpectEverythingElseBlocked();
  ASSERT_TRUE(TapStep(4));
  EXPECT_EQ(farm(1).lv, 2);
  EXPECT_DOUBLE_EQ(player().Gold, startGold - 100);
  EXPECT_EQ(FarmUpTaskCount(player()), tasksBefore + 1);  // counted like a level-up on the screen
  EXPECT_EQ(Stored().farms[0].lv, 2);
  // The farm's own button now offers level 2's price.
  EXPECT_EQ(shown(1).txtUp->text, LocalizationManager::LookupFormat("farm_up", 2));
  ExpectStored(5, true);

  // Step 5: the next level, 2 -> 3.
  ASSERT_EQ(ShownStep(), 5);
  EXPECT_EQ(Preview(5, "count", "Now"), "1/3");
  EXPECT_EQ(Preview(5, "count", "Next"), "+1");
  EXPECT_EQ(Preview(5, "speed", "Now"), "110%");
  EXPECT_EQ(Preview(5, "speed", "Next"), "+10%");
  EXPECT_EQ(Preview(5, "gold", "Now"), "13");
  EXPECT_EQ(Preview(5, "gold", "Next"), "+4");
  EXPECT_EQ(PreviewCost(5), "260");
  ASSERT_TRUE(TapStep(5));

  // Step 6: the store button.
  ASSERT_EQ(ShownStep(), 6);
  EXPECT_TRUE(On(h_->Find(StepPath(6) + "/Focus"), scene().btnStore->node()));
  ExpectEverythingElseBlocked(scene().btnStore);
  ASSERT_TRUE(TapStep(6));

  // Step 7: store level 1 -> 2, as the store screen would show it.
  ASSERT_EQ(ShownStep(), 7);
  EXPECT_EQ(Preview(7, "limit", "Now"), "320");
  EXPECT_EQ(Preview(7, "limit", "Next"), "+640");
  EXPECT_EQ(Preview(7, "speed", "Now"), "100%");
  EXPECT_EQ(Preview(7, "speed", "Next"), "+5%");
  EXPECT_EQ(Preview(7, "carLimit", "Now"), "40");
  EXPECT_EQ(Preview(7, "carLimit", "Next"), "+80");
  EXPECT_EQ(PreviewCost(7), "160");
  ASSERT_TRUE(TapStep(7));
  EXPECT_EQ(player().storeData.lv, 2);
  EXPECT_DOUBLE_EQ(player().Gold, startGold - 100 - 160);
  EXPECT_EQ(Stored().storeData.lv, 2);
  // Vehicles leave with level 2's speed from now on.
  EXPECT_FLOAT_EQ(dm_->carSpeedMul, 1.05f);
  ExpectStored(8, true);

  // Step 8: the next store level, 2 -> 3.
  ASSERT_EQ(ShownStep(), 8);
  EXPECT_EQ(Preview(8, "limit", "Now"), "960");
  EXPECT_EQ(Preview(8, "limit", "Next"), "+1920");
  EXPECT_EQ(Preview(8, "speed", "Now"), "105%");
  EXPECT_EQ(PreviewCost(8), "620");
  ASSERT_TRUE(TapStep(8));

  // Step 9: the withdraw button opens the withdrawal screen and ends the tutorial.
  ASSERT_EQ(ShownStep(), 9);
  EXPECT_TRUE(On(h_->Find(StepPath(9) + "/Focus"), page().btnDraw->node()));
  ExpectEverythingElseBlocked(page().btnDraw);
  ASSERT_TRUE(TapStep(9));
  EXPECT_EQ(Shown(), "ui_withdraw");
  EXPECT_EQ(ShownStep(), 0);
  EXPECT_FALSE(GuideManager::Showing());
  ExpectStored(9, false);
  EXPECT_EQ(native_->CountOf("guide"), 1u);  // later steps are saved, not reported

  // The game is the player's again.
  ASSERT_TRUE(h_->Click("UI/AllUI/ui_withdraw/Panel/CloseBtn"));
  Step(0.1f);
  EXPECT_EQ(Shown(), "");
  EXPECT_TRUE(Tap(shown(1).btnUp));
  Step(0.1f);
  EXPECT_EQ(Shown(), "ui_farmlevelup");
}

// A tutorial left in the middle is over: the next start shows none, keeps what its steps did and
// gives the page back to the player.
TEST_F(GuideTest, ARestartInTheMiddleEndsTheTutorial) {
  Start();
  for (int step = 1; step <= 4; ++step) ASSERT_TRUE(TapStep(step)) << step;
  ASSERT_EQ(ShownStep(), 5);
  ExpectStored(5, true);
  const double gold = player().Gold;

  Restart();
  Step(0.5f);
  EXPECT_EQ(ShownStep(), 0);
  EXPECT_FALSE(GuideManager::Showing());
  ExpectStored(5, false);
  EXPECT_EQ(native_->CountOf("guide"), 1u);  // only the first start was reported
  EXPECT_EQ(farm(1).lv, 2);                  // what step 4 did is kept, and not done again
  EXPECT_DOUBLE_EQ(player().Gold, gold);
  EXPECT_TRUE(Tap(scene().btnStore));
  Step(0.1f);
  EXPECT_EQ(Shown(), "ui_store");

  Restart();  // and it stays over
  EXPECT_EQ(ShownStep(), 0);
}

TEST_F(GuideTest, ARestartBeforeTheRowIsBuiltPointsAtTheEggOnceItExists) {
  SDKManager::Instance()->setIsCheckID(true);
  objs_ = MainScene::Build(h_->scene());
  h_->StepFrames(1);
  // The farm row comes a frame later: the overlay waits for its egg rather than pointing nowhere.
  EXPECT_TRUE(GuideManager::Showing());
  Step(0.2f);
  ASSERT_EQ(ShownStep(), 1);
  EXPECT_TRUE(On(guide().focus1, shown(1).btnEgg->node()));
}

TEST_F(GuideTest, OnlyAVerifiedPlayerWithATutorialToGoSeesIt) {
  struct Case {
    const char* what;
    bool verified;
    bool inGuide;
    int step;
    bool shown;
  };
  const Case cases[] = {
      {"new and verified", true, true, 1, true},    {"real-name check did not apply", false, true, 1, false},
      {"tutorial finished", true, false, 9, false}, {"a step past the last one", true, true, 10, false},
      {"no step yet", true, true, 0, false},        {"left at step 2", true, true, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player().InGuide = c.inGuide;
    player().GuideStep = c.step;
    dm_->SavePlayerData();
    Restart(c.verified);
    EXPECT_EQ(ShownStep() != 0, c.shown);
    EXPECT_EQ(GuideManager::Showing(), c.shown);
    // A tutorial that does not run is over for good: the record says so at once.
    EXPECT_EQ(Stored().InGuide, c.shown);
    EXPECT_EQ(player().InGuide, c.shown);
    // And the page is the player's.
    if (!c.shown) {
      EXPECT_TRUE(Tap(scene().btnStore));
      Step(0.1f);
      EXPECT_EQ(Shown(), "ui_store");
      ui().CloseUI();
      Step(0.1f);
      const eng::Vec2 offset = scene().FarmScroll->contentOffset();
      h_->Drag({0, -400}, {0, 200});
      EXPECT_NE(scene().FarmScroll->contentOffset(), offset);
    }
  }
}

TEST_F(GuideTest, AuditModeHidesTheTutorialForTheRunAndKeepsItsStep) {
  SDKManager::Instance()->SetInAudit(true);
  Start();
  EXPECT_EQ(ShownStep(), 0);
  EXPECT_FALSE(GuideManager::Showing());
  ExpectStored(1, true);
  // Leaving audit mode later in the run does not bring it back.
  SDKManager::Instance()->SetInAudit(false);
  Step(0.5f);
  EXPECT_EQ(ShownStep(), 0);
  // A later run outside audit mode starts it.
  Restart();
  EXPECT_EQ(ShownStep(), 1);
}

// A new player who closes the game before the first tap is still at step 1 and meets the tutorial
// again; the offline income of the time away waits until the tutorial is over.
TEST_F(GuideTest, OfflineIncomeWaitsUntilTheTutorialIsOver) {
  Start();
  ASSERT_EQ(ShownStep(), 1);
  // Closed for 20 minutes.
  Restart(true, [] { eng::Clock::Advance(std::chrono::minutes(20)); });
  ASSERT_EQ(ShownStep(), 1);
  EXPECT_EQ(ShownTop(), "");
  for (int step = 1; step <= 9; ++step) ASSERT_TRUE(TapStep(step)) << step;
  EXPECT_EQ(Shown(), "ui_withdraw");
  EXPECT_EQ(ShownTop(), "ui_offlineincome");
  EXPECT_EQ(player().OfflineTime, 0);
}

TEST_F(GuideTest, AGuideWithFewerOverlaysStopsAtTheirEnd) {
  Start();
  guide().Steps.resize(2);
  ASSERT_TRUE(TapStep(1));
  ASSERT_TRUE(TapStep(2));
  EXPECT_EQ(ShownStep(), 0);
  EXPECT_FALSE(GuideManager::Showing());
  EXPECT_FALSE(Stored().InGuide);
  EXPECT_EQ(Shown(), "");  // it stopped; it did not open the last step's screen
}

TEST_F(GuideTest, TutorialUpgradesNeverTakeGoldBelowZero) {
  Start();
  ASSERT_TRUE(TapStep(1));
  ASSERT_TRUE(TapStep(2));
  ASSERT_TRUE(TapStep(3));
  player().Gold = 40;  // the level-up costs 100
  ASSERT_TRUE(TapStep(4));
  EXPECT_EQ(farm(1).lv, 2);
  EXPECT_DOUBLE_EQ(player().Gold, 0);
  EXPECT_DOUBLE_EQ(Stored().Gold, 0);
  ASSERT_TRUE(TapStep(5));
  ASSERT_TRUE(TapStep(6));
  player().Gold = 500;  // enough for the store's 160: the full price is paid
  ASSERT_TRUE(TapStep(7));
  EXPECT_EQ(player().storeData.lv, 2);
  EXPECT_DOUBLE_EQ(player().Gold, 340);
}

TEST_F(GuideTest, TheCrazyPopupAndTheFlyingRedPacketWaitForTheTutorial) {
  Start();
  ASSERT_EQ(ShownStep(), 1);
  page().crazyCDTime = 0.2f;
  page().flyredTime = 0.2f;
  Step(1.0f);
  EXPECT_EQ(ShownTop(), "");
  EXPECT_FALSE(page().btnFlyRed->node().activeSelf());
  for (int step = 1; step <= 8; ++step) ASSERT_TRUE(TapStep(step)) << step;
  Step(1.0f);
  EXPECT_EQ(ShownTop(), "");
  EXPECT_FALSE(page().btnFlyRed->node().activeSelf());

  ASSERT_TRUE(TapStep(9));
  Step(0.2f);
  // Both were due: the packet comes as soon as the overlay is gone, the popup once the withdrawal
  // screen that the last step opened is closed too.
  EXPECT_TRUE(page().btnFlyRed->node().activeSelf());
  EXPECT_EQ(ShownTop(), "");
  ASSERT_EQ(Shown(), "ui_withdraw");
  ASSERT_TRUE(h_->Click("UI/AllUI/ui_withdraw/Panel/CloseBtn"));
  Step(0.2f);
  EXPECT_EQ(ShownTop(), "ui_crazy");
}
