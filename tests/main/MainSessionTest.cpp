// Player sessions on the whole main scene (shipped tables, a real save store, the scene's own screen
// shell), every action a tap through the pointer routing.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/io/SettingsStore.h"
#include "engine/widgets/Affine.h"
#include "engine/widgets/Toggle.h"
#include "farm/AniObj.h"
#include "farm/Farm.h"
#include "data/PlayerData.h"
#include "foundation/Utils.h"
#include "foundation/tables/LevelUpTbl.h"
#include "tests/support/FarmWorld.h"
#include "tests/support/TempDir.h"
#include "ui/AudioManager.h"

using testing_support::FarmWorld;

namespace {

constexpr const char* kLevelButton = "main/MainPage/btnLv";
constexpr const char* kConfigButton = "main/MainPage/btnConfig";
constexpr const char* kUserCenter = "UI/AllUI/ui_usercenter";
constexpr const char* kMusicToggle = "UI/AllUI/ui_usercenter/Panel/MusicRow/MusicToggle";
constexpr const char* kEffectToggle = "UI/AllUI/ui_usercenter/Panel/EffectRow/EffectToggle";

// A game over a settings file, so that quitting and starting again keeps what was stored.
class MainSessionTest : public FarmWorld {
 protected:
  void SetUp() override {
    // A store of its own for every new player (Fresh), the same one across StartAgain.
    eng::InstallSettings(
        std::make_unique<eng::SettingsStore>(dir_.File("settings" + std::to_string(++players_) + ".db")));
    FarmWorld::SetUp();
  }
  void TearDown() override {
    FarmWorld::TearDown();
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));
  }

  const LevelUpConfig& Row(int level) { return *TableManager::GetConfig<LevelUpTbl>(level); }

  // A tap at the centre of a node, handled in the next frame while the clock moves on; whether the
  // tap reached that node's own widget.
  bool Tap(eng::Node& n) {
    if (!n.ActiveInHierarchy()) return false;
    const eng::Vec2 centre = eng::Affine::World(n).Apply({0, 0});
    eng::PointerDispatcher& d = h_->input().dispatcher();
    d.ClearLastClicked();
    h_->scene().QueuePointer({eng::PointerEvent::Type::Down, centre});
    h_->scene().QueuePointer({eng::PointerEvent::Type::Up, centre});
    Frame();
    return d.lastClicked() == &n;
  }
  bool Tap(eng::Button* b) { return b && Tap(b->node()); }

  testing_support::TempDir dir_;
  int players_ = 0;
};

TEST_F(MainSessionTest, ANewPlayerLevelsUpWithTheLevelButtonAndTakesTheRewardPlainlyOrThroughAVideo) {
  struct Case {
    const char* choice;
    const char* button;
    bool video;
    float mul;
  };
  const float videoMul = Config::Get<float>("LevelRewardMul");
  for (const Case& c : {Case{"plain", "btnNormal", false, 1.f}, Case{"video", "btnAd", true, videoMul}}) {
    SCOPED_TRACE(c.choice);
    Fresh();
    BuildWithPopups();
    ASSERT_EQ(player().PlayerLevel, 1);
    // Not there yet: the button only says so.
    player().Exp = dm_->needExp - 1;
    Step(0.1f);
    EXPECT_TRUE(h_->Click(kLevelButton));
    EXPECT_EQ(player().PlayerLevel, 1);
    EXPECT_FALSE(manager->ShowingTopUi());
    EXPECT_EQ(tips.back(), LocalizationManager::Lookup("exp_notEnough"));

    player().Exp = dm_->needExp;
    Step(0.1f);
    ASSERT_TRUE(h_->Click(kLevelButton));
    EXPECT_EQ(player().PlayerLevel, 2);
    EXPECT_EQ(Stored().PlayerLevel, 2);
    ASSERT_TRUE(h_->IsVisible("UI/TopUI/ui_levelupreward"));
    const double gold = player().Gold;
    WaitFeedAd();
    ASSERT_TRUE(h_->Click(Top("ui_levelupreward") + c.button));
    if (c.video) {
      EXPECT_DOUBLE_EQ(player().Gold, gold);  // paid when the video has been watched
      FinishVideo(true);
    }
    EXPECT_DOUBLE_EQ(player().Gold, gold + Row(2).RewardNum * c.mul);
    EXPECT_DOUBLE_EQ(Stored().Gold, player().Gold);
    EXPECT_FALSE(manager->ShowingTopUi());
    // The page shows the new level's aim at once.
    Step(0.1f);
    EXPECT_EQ(dm_->needExp, Row(2).LevelUpExp);
  }
}

// The crazy offer comes on its own timer; the offline income a returning player sees at start must
// not be replaced by it: the offer waits until that popup is gone, then comes.
TEST_F(MainSessionTest, TheCrazyOfferWaitsBehindTheOfflineIncomeOfTheStartAndComesAfterIt) {
  farm(1).aniNum = 2;
  dm_->ChangeNewPlayer();  // a returning player: the farm has been open before
  StartAgain(std::chrono::hours(1));
  BuildWithPopups();
  ASSERT_TRUE(h_->IsVisible("UI/TopUI/ui_offlineincome"));
  const double owed = offline->gold();
  ASSERT_GT(owed, 0);
  const double gold = player().Gold;
  const double exp = player().Exp;  // deliveries pay their experience in gold too

  Step(Config::Get<float>("CrazyCDTime") + 2.0f);
  EXPECT_TRUE(h_->IsVisible("UI/TopUI/ui_offlineincome"));
  EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_crazy"));
  EXPECT_TRUE(offline->owed());

  ASSERT_TRUE(h_->Click(Top("ui_offlineincome") + "CloseBtn"));
  Step(3.0f);  // the income flies to the wallet; the waiting offer comes
  EXPECT_FALSE(offline->owed());
  EXPECT_NEAR(player().Gold, gold + owed + (player().Exp - exp), 1e-3);
  EXPECT_TRUE(h_->IsVisible("UI/TopUI/ui_crazy"));
  EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_offlineincome"));
}

TEST_F(MainSessionTest, TheUserCentreOpensFromTheSettingsButtonAndItsSwitchesOutliveARestart) {
  BuildWithPopups(1.0f);
  ASSERT_TRUE(h_->Click(kConfigButton));
  ASSERT_TRUE(h_->IsVisible(kUserCenter));
  EXPECT_TRUE(h_->Find(kMusicToggle)->GetComponent<eng::Toggle>()->isOn());
  EXPECT_EQ(eng::Settings().GetInt("sound", -1), -1);  // opening stores nothing
  ASSERT_TRUE(h_->Click(kMusicToggle));
  ASSERT_TRUE(h_->Click(kEffectToggle));
  ASSERT_TRUE(h_->Click(std::string(kUserCenter) + "/Panel/CloseBtn"));
  EXPECT_FALSE(h_->IsVisible(kUserCenter));

  StartAgain(std::chrono::seconds(30));
  BuildWithPopups(1.0f);
  ASSERT_TRUE(h_->Click(kConfigButton));
  ASSERT_TRUE(h_->IsVisible(kUserCenter));
  EXPECT_FALSE(h_->Find(kMusicToggle)->GetComponent<eng::Toggle>()->isOn());
  EXPECT_FALSE(h_->Find(kEffectToggle)->GetComponent<eng::Toggle>()->isOn());
  EXPECT_EQ(eng::Settings().GetInt("sound", -1), 1);
  EXPECT_EQ(eng::Settings().GetInt("soundEffect", -1), 1);
}

// A new player who only taps what the screen offers: the egg, every bubble, the level button and
// the level-up reward's plain choice, any popup's plain choice or close button, a farm's open button
// (scrolling the farms up when it sits under the bottom edge); every video a tap asks for is
// watched. This player never levels a farm (the level-up screen is opened once and closed), so
// every farm stays at its first level: level 6 and the third farm still come within an hour and a half.
TEST_F(MainSessionTest, TappingAloneANewPlayerReachesLevelSixAndOpensTheSecondAndThirdFarms) {
  BuildWithPopups(0.1f);
  ASSERT_TRUE(Tap(shown(1).btnUp));
  ASSERT_TRUE(manager->ShowingUI());
  EXPECT_EQ(manager->CurrentUI()->name(), "ui_farmlevelup");
  ASSERT_TRUE(Tap(*manager->CurrentUI()->node().Find("Panel/btnClose")));
  Step(0.1f);
  EXPECT_FALSE(manager->ShowingUI());
  const int minutes = 90;
  int taps = 0;
  int openedAt[4] = {-1, -1, -1, -1}, level6At = -1;  // minute of each step
  int second = 0;
  for (; second < minutes * 60 && !(level6At >= 0 && openedAt[2] >= 0 && openedAt[3] >= 0); ++second) {
    for (Farm* f : scene().farms) {
      if (Tap(f->btnEgg)) ++taps;
      for (AniObj* a : f->anis) {
        if (Tap(a->btnGold)) ++taps;
        if (Tap(a->btnRed)) ++taps;
      }
      if (f->btnActive->node().ActiveInHierarchy() && !Tap(f->btnActive)) {
        // Out of reach at the bottom: the tap found the dock instead. The player backs out of the
        // screen it opened, scrolls the farms up a little and taps again.
        if (manager->ShowingUI())
          if (eng::Node* close = manager->CurrentUI()->node().Find("Panel/CloseBtn")) Tap(*close);
        h_->Drag({0, -300}, {0, 0});
        if (Tap(f->btnActive)) ++taps;
      } else if (f->btnActive->node().ActiveInHierarchy()) {
        ++taps;
      }
    }
    if (Tap(h_->Find(kLevelButton)->GetComponent<eng::Button>())) ++taps;
    if (manager->ShowingTopUi()) {
      // Whatever popup is up, its plain choice or its close button.
      eng::Node& popup = manager->CurrentTopUI()->node();
      for (const char* part : {"Panel/btnNormal", "Panel/CloseBtn", "Panel/btnClose"})
        if (eng::Node* n = popup.Find(part))
          if (Tap(*n)) ++taps;
    }
    if (manager->ShowingUI()) {
      eng::Node& screen = manager->CurrentUI()->node();
      for (const char* part : {"Panel/btnNormal", "Panel/CloseBtn", "Panel/btnClose"})
        if (eng::Node* n = screen.Find(part))
          if (Tap(*n)) ++taps;
    }
    for (int t = 2; t <= 3; ++t)
      if (farm(t).isActive && openedAt[t] < 0) openedAt[t] = second / 60;
    if (player().PlayerLevel >= 6 && level6At < 0) level6At = second / 60;
    // A video a tap asked for (a red bubble, the crazy offer) is watched to the end.
    if (Mask::Instance()->Showing()) FinishVideo(true);
    Step(1.0f);
  }
  // The pace, in the test's own report.
  RecordProperty("minutes", second / 60);
  RecordProperty("taps", taps);
  RecordProperty("level", player().PlayerLevel);
  RecordProperty("gold", std::to_string(player().Gold));
  RecordProperty("level6AtMinute", level6At);
  RecordProperty("farm2OpenAtMinute", openedAt[2]);
  RecordProperty("farm3OpenAtMinute", openedAt[3]);
  EXPECT_EQ(farm(1).lv, 1);
  EXPECT_GE(player().PlayerLevel, 6);
  EXPECT_TRUE(farm(2).isActive);
  EXPECT_TRUE(farm(3).isActive);
}

}  // namespace

// A player who never closes the game: each local midnight starts the new day as a start of the game
// would (ad coins, daily tasks, daily counts), once per day, and a clock put back into a day already
// started starts nothing.
TEST_F(MainSessionTest, AGameLeftOpenPastMidnightStartsEachNewDayOnce) {
  constexpr const char* kPageSign = "main/MainPage/dock/btnSign";
  constexpr const char* kSignBtn = "UI/AllUI/ui_sign/Panel/SignBtn";
  const int32_t dailyGold = Config::Get<int32_t>("DailyGoldCount", 50);
  // A video through the real path (the sign-in's), then back to the page.
  const auto watchAVideo = [this] {
    WaitAdCoolDown();
    ASSERT_TRUE(h_->Click(kPageSign));
    Step(0.05f);
    ASSERT_TRUE(h_->Click(kSignBtn));
    FinishVideo(true);
    WaitFeedAd();
    ASSERT_TRUE(h_->Click(Top("ui_reward") + "SureButton"));
    Step(0.05f);
    ASSERT_TRUE(h_->Click("UI/AllUI/ui_sign/Panel/CloseBtn"));
    Step(0.05f);
  };

  BuildWithPopups();
  player().DailyAdCoin = PlayerData::kDailyAdCoinLimit;  // today's ad coins all earned
  player().AdCoin = 50;
  player().DailyGoldCount = 0;
  player().OfflineIncomDoubleCount = 2;
  const int32_t logins = player().loginNum;
  watchAVideo();
  EXPECT_EQ(player().AdCoin, 50) << "held at the day's limit";

  struct Move {
    const char* what;
    eng::CivilTime from;  // the clock is put here, then the game runs for `run` seconds
    float run;
    int newDays;  // new days started by then, in all
    const char* loginDay;
  };
  const Move moves[] = {
      {"the evening goes on", {2026, 12, 22, 23, 59, 40}, 15, 0, "2026-12-22"},
      {"past midnight", {2026, 12, 22, 23, 59, 55}, 10, 1, "2026-12-23"},
      {"the new day goes on", {2026, 12, 23, 0, 30, 0}, 5, 1, "2026-12-23"},
      {"back to the evening before, and past that midnight again", {2026, 12, 22, 23, 59, 55}, 10, 1, "2026-12-23"},
      {"back two days, past an earlier midnight", {2026, 12, 20, 23, 59, 55}, 10, 1, "2026-12-23"},
      {"the next midnight", {2026, 12, 23, 23, 59, 55}, 10, 2, "2026-12-24"},
  };
  int seen = 0;
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    eng::Clock::SetNowLocal(m.from);
    Step(m.run);
    EXPECT_EQ(player().loginNum, logins + m.newDays);
    EXPECT_EQ(player().LoginDateTime.substr(0, 10), m.loginDay);
    EXPECT_EQ(Stored().loginNum, player().loginNum) << "saved with the frame";
    if (m.newDays == seen) continue;
    seen = m.newDays;
    // A new day: its counts start afresh and a video earns an ad coin again.
    EXPECT_EQ(player().DailyAdCoin, 0);
    EXPECT_EQ(player().DailyGoldCount, dailyGold);
    EXPECT_EQ(player().OfflineIncomDoubleCount, 0);
    EXPECT_EQ(player().TaskData.GetTask("daily_sign")->Count, 0);
    EXPECT_LT(player().TodayOnlineTime, m.run);
    const int32_t coins = player().AdCoin;
    watchAVideo();
    EXPECT_EQ(player().AdCoin, coins + 1);
    EXPECT_EQ(player().DailyAdCoin, 1);
    player().DailyAdCoin = PlayerData::kDailyAdCoinLimit;  // the rest of that day's videos
  }
  EXPECT_EQ(player().AdCoin, 52);
}
