// The gold roulette played on the main scene: the main page's button opens it, the go button spins
// through the real input path, videos complete through the native test double, and the reward popup
// is confirmed as a player does.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/io/Clock.h"
#include "common/Resources.h"
#include "engine/widgets/Image.h"
#include "features/RouletteItem.h"
#include "features/RouletteView.h"
#include "features/WithDrawView.h"
#include "foundation/tables/RouletteTbl.h"
#include "tests/support/RouletteWorld.h"
#include "ui/AudioManager.h"

namespace {

using State = RouletteWheel::State;

class RouletteViewTest : public testing_support::RouletteWorld {
 protected:
  std::string Go() const { return In(kGold, "GoBtn"); }
  std::string Left() { return h_->TextOf(In(kGold, "LeaveCount/LeaveCountTxt")); }
  bool Blocked() const { return h_->IsVisible(std::string(kGold) + "/Blocker"); }
  int RouletteTask() { return player().TaskData.GetTask("ach_roulette_1")->Count; }
  bool TurntablePlaying() {
    for (const auto& s : AudioManager::Instance()->AudioSources())
      if (s->IsPlaying() && s->clip && s->clip->name() == "turntable") return true;
    return false;
  }

  // Spin `number` of the period from the go button to the confirmed reward (a video spin has been
  // started by its video already), checking what the player sees on the way: the spin counted at
  // once, the wheel blocking taps while it turns, the prize drawn paid once.
  void Spin(int number) {
    const double goldBefore = player().Gold, moneyBefore = player().Money;
    const int task = RouletteTask();
    // A video spin has started from the video's completion already.
    if (gold().state() == State::Stop) {
      ASSERT_TRUE(h_->Click(Go()));
    }
    ASSERT_EQ(gold().state(), State::Start);
    EXPECT_TRUE(Blocked());
    EXPECT_TRUE(TurntablePlaying());
    EXPECT_EQ(player().RouletteData.TodayCount, number);
    EXPECT_EQ(Stored().RouletteData.TodayCount, number);
    EXPECT_FALSE(h_->Click(In(kGold, "CloseBtn"))) << "the wheel turning blocks the close button";
    ASSERT_TRUE(UntilRest(gold()));
    const RouletteConfig& prize = *gold().config();
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(Find(kGold, "Wheel")->localRotation, RouletteWheel::RestAngle(prize.index));
    ASSERT_EQ(ShowingTop(), "ui_reward");
    EXPECT_EQ(reward->type(), prize.rewardType);
    EXPECT_EQ(reward->num(), prize.count);
    EXPECT_DOUBLE_EQ(player().Gold - goldBefore, prize.rewardType == 2 ? prize.count : 0);
    EXPECT_DOUBLE_EQ(player().Money - moneyBefore, prize.rewardType == 1 ? prize.count : 0);
    EXPECT_EQ(RouletteTask(), std::min(task + 1, 10));  // the achievement stops at its ten
    TakeReward();
  }
  eng::Node* Find(const char* screen, const std::string& part) { return h_->Find(In(screen, part)); }
};

TEST_F(RouletteViewTest, APlayersDaysWithTheDefaultSpins) {
  DefaultRouletteSettings();
  BuildWithPopups();
  // Tuesday 10:00: the morning period.
  OpenGold();
  EXPECT_EQ(native_->CountOf("showBannerAd"), 1u);
  EXPECT_EQ(Left(), "5");
  for (int spin = 1; spin <= 3; ++spin) {
    SCOPED_TRACE("spin " + std::to_string(spin));
    EXPECT_FALSE(h_->IsVisible(In(kGold, "GoBtn/VideoMark")));
    EXPECT_FLOAT_EQ(Find(kGold, "GoBtn/GoLabel")->localPosition.x, RouletteView::GoLabelX);
    Spin(spin);
    EXPECT_EQ(Left(), std::to_string(5 - spin));
  }
  EXPECT_EQ(native_->CountOf("playVideoAd"), 0u);

  // Spin 4 needs a video: the go button shows the mark and moves its label aside.
  EXPECT_TRUE(h_->IsVisible(In(kGold, "GoBtn/VideoMark")));
  EXPECT_FLOAT_EQ(Find(kGold, "GoBtn/GoLabel")->localPosition.x, RouletteView::GoLabelVideoX);
  ASSERT_TRUE(h_->Click(Go()));
  ASSERT_EQ(native_->CountOf("playVideoAd"), 1u);
  EXPECT_EQ(native_->CallsOf("playVideoAd")[0].args, (eng::Native::Args{"2"}));
  EXPECT_EQ(gold().state(), State::Stop);
  EXPECT_EQ(player().RouletteData.TodayCount, 3) << "nothing is counted before the video completes";
  FinishVideo(true);
  Spin(4);
  EXPECT_EQ(Left(), "1");

  // Spin 5 starts at once; then the period is spent.
  EXPECT_FALSE(h_->IsVisible(In(kGold, "GoBtn/VideoMark")));
  Spin(5);
  EXPECT_EQ(Left(), "0");
  EXPECT_FALSE(h_->Click(Go())) << "the go button is greyed and takes no tap";
  EXPECT_TRUE(gold().GoBtn->node().GetComponent<eng::Image>()->grey());
  tips.clear();
  gold().OnGo();
  EXPECT_EQ(tips, std::vector<std::string>{LocalizationManager::Lookup("roulette_nocount")});
  EXPECT_EQ(player().RouletteData.TodayCount, 5);
  EXPECT_EQ(RouletteTask(), 5);

  // Closing takes the banner with it.
  ASSERT_TRUE(h_->Click(In(kGold, "CloseBtn")));
  Step(0.05f);
  EXPECT_EQ(Showing(), "");
  EXPECT_EQ(native_->CountOf("closeBannerAd"), 1u);

  // 12:00, the afternoon period: five spins again, the fourth after a video again.
  eng::Clock::SetNowLocal({2026, 12, 22, 12, 0, 0});
  WaitAdCoolDown();
  OpenGold();
  EXPECT_EQ(Left(), "5");
  EXPECT_TRUE(gold().GoBtn->interactable);
  for (int spin = 1; spin <= 3; ++spin) Spin(spin);
  ASSERT_TRUE(h_->Click(Go()));
  EXPECT_EQ(native_->CountOf("playVideoAd"), 2u);
  FinishVideo(true);
  Spin(4);
  Spin(5);
  EXPECT_EQ(Left(), "0");
  ASSERT_TRUE(h_->Click(In(kGold, "CloseBtn")));
  Step(0.05f);

  // 19:00 two spins; Wednesday 19:00 is another day's evening period: five spins again.
  eng::Clock::SetNowLocal({2026, 12, 22, 19, 0, 0});
  OpenGold();
  Spin(1);
  Spin(2);
  EXPECT_EQ(Left(), "3");
  ASSERT_TRUE(h_->Click(In(kGold, "CloseBtn")));
  Step(0.05f);
  eng::Clock::SetNowLocal({2026, 12, 23, 19, 0, 0});
  OpenGold();
  EXPECT_EQ(Left(), "5");
  EXPECT_EQ(player().RouletteData.TodayCount, 0);
  EXPECT_EQ(RouletteTask(), 10);  // twelve spins, the first roulette achievement full at ten
}

TEST_F(RouletteViewTest, PeriodsAreDatedAndAClockMovedBackRenewsNothing) {
  DefaultRouletteSettings();
  // Sessions at these instants, in this order; the player spins all that the wheel offers. Spins
  // offered at the start of each.
  struct Session {
    eng::CivilTime at;
    int offered;
  };
  const Session sessions[] = {
      {{2026, 12, 22, 13, 0, 0}, 5},  {{2026, 12, 22, 19, 0, 0}, 5},
      {{2026, 12, 22, 13, 30, 0}, 0},                                // back into the afternoon already played
      {{2026, 12, 22, 19, 30, 0}, 0}, {{2026, 12, 23, 9, 0, 0}, 5},  // a morning every day: each day's own spins
      {{2026, 12, 24, 9, 0, 0}, 5},   {{2026, 12, 25, 9, 0, 0}, 5},
      {{2026, 12, 24, 20, 0, 0}, 0},  // back a day: that evening was never played, and gives nothing
      {{2026, 12, 25, 9, 15, 0}, 0},
  };
  BuildWithPopups();
  page().crazyCDTime = 1e6f;  // the crazy offer stays away from these sessions
  int spins = 0;
  for (const Session& s : sessions) {
    SCOPED_TRACE(eng::Clock::FormatDateTime(eng::Clock::FromCivil(s.at)));
    eng::Clock::SetNowLocal(s.at);
    WaitAdCoolDown();
    OpenGold();
    EXPECT_EQ(Left(), std::to_string(s.offered));
    EXPECT_EQ(gold().GoBtn->interactable, s.offered > 0);
    for (int spin = 1; spin <= s.offered; ++spin) {
      if (h_->IsVisible(In(kGold, "GoBtn/VideoMark"))) {
        ASSERT_TRUE(h_->Click(Go()));
        FinishVideo(true);
      }
      Spin(spin);
      ++spins;
    }
    ASSERT_TRUE(h_->Click(In(kGold, "CloseBtn")));
    Step(0.05f);
  }
  EXPECT_EQ(spins, 25);
  EXPECT_EQ(Stored().RouletteData.TodayCount, 5);
}

TEST_F(RouletteViewTest, TheWheelRestsOnTheDrawnSlotFiveTurnsOnAndTheNextSpinStartsFromThere) {
  SetSetting("RouletteAdCountList", "99");  // no video spins here
  BuildWithPopups();
  OpenGold();
  const RouletteWheel::Settings& motion = gold().wheel().settings();
  const float dt = testing_support::Harness::kFrame;
  // Each spin draws the one prize of its table; the wheel must show that slot under the pointer.
  for (int index : {3, 0, 7, 7, 1}) {
    SCOPED_TRACE("slot " + std::to_string(index));
    OnlyPrize(index);
    eng::Node& wheel = *Find(kGold, "Wheel");
    // The spin counts from the angle the wheel shows, within one turn; the speed runs on from the
    // last spin. The click's own frame has moved the wheel once.
    const float startAngle = std::fmod(wheel.localRotation, RouletteWheel::ROUND);
    const float speed = std::clamp(gold().wheel().speed() + motion.Acceleration * dt, motion.MinSpeed, motion.MaxSpeed);
    ASSERT_TRUE(h_->Click(Go()));
    ASSERT_EQ(gold().state(), State::Start);
    EXPECT_FLOAT_EQ(gold().wheel().speed(), speed);
    EXPECT_FLOAT_EQ(wheel.localRotation, startAngle + speed * dt);
    float last = wheel.localRotation;
    State was = State::Start;
    for (int i = 0; i < kSpinFrames && gold().state() != State::Stop; ++i) {
      Frame();
      EXPECT_GE(gold().wheel().speed(), motion.MinSpeed);
      EXPECT_LE(gold().wheel().speed(), motion.MaxSpeed);
      if (gold().state() == State::Stop) break;
      EXPECT_GT(wheel.localRotation, last) << "always forwards";
      last = wheel.localRotation;
      if (was == State::Start && gold().state() == State::End) {
        EXPECT_GE(last, index * 45 + 1080.0f) << "slows down only past three turns";
      }
      if (gold().state() == State::Start) {
        EXPECT_LT(last, index * 45 + 1080.0f);
      }
      was = gold().state();
    }
    ASSERT_EQ(gold().state(), State::Stop);
    EXPECT_EQ(was, State::End);
    EXPECT_EQ(wheel.localRotation, index * 45 + 1800.0f);
    EXPECT_EQ(gold().wheel().rotation(), 0.0f);
    EXPECT_FLOAT_EQ(std::fmod(wheel.localRotation, 360.0f), index * 45.0f);
    // Slot `index` is the one under the pointer: straight above the wheel's centre.
    const eng::Vec3 centre = wheel.WorldPosition();
    const eng::Vec3 name = gold().Items[static_cast<size_t>(index)]->Name->node().WorldPosition();
    EXPECT_NEAR(name.x, centre.x, 0.5f);
    EXPECT_GT(name.y, centre.y);
    EXPECT_EQ(gold().Items[static_cast<size_t>(index)]->Name->text, gold().config()->rewardName);
    TakeReward();
  }
}

TEST_F(RouletteViewTest, SlotsShowTheirRecordsAndOnlyAsManyAsBothHave) {
  struct Case {
    const char* name;
    int records;  // rows of the table, from the shipped one (repeated past its end)
  };
  for (const Case& c : {Case{"a shorter table", 6}, Case{"the shipped table", 8}, Case{"a longer table", 10}}) {
    SCOPED_TRACE(c.name);
    Fresh();
    auto shipped = nlohmann::json::parse(*eng::Resources::LoadText("Config/Roulette.json"));
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 0; i < c.records; ++i) {
      nlohmann::json row = shipped[static_cast<size_t>(i % 8)];
      row["index"] = i;
      rows.push_back(row);
    }
    TableManager::RefreshTbl("Roulette", rows.dump());
    OpenGold();
    const auto& list = TableManager::GetTable<RouletteTbl>()->list;
    ASSERT_EQ(gold().Items.size(), 8u);
    for (size_t i = 0; i < gold().Items.size(); ++i) {
      RouletteItem& item = *gold().Items[i];
      const bool bound = i < list.size();
      EXPECT_EQ(item.node().ActiveInHierarchy(), bound) << i;
      if (!bound) continue;
      EXPECT_EQ(item.Name->text, list[i].rewardName);
      EXPECT_EQ(item.Icon->sprite, list[i].icon);
      EXPECT_EQ(item.Icon->node().size, *eng::Image::NativeSizeOf("ui", list[i].icon));
    }
  }
}

TEST_F(RouletteViewTest, PrizesOfOtherKindsShowTheirFixedIconAndPayNothingButStillCount) {
  // A box and the audit money are drawn at 126 x 126 and are not paid (the reward code is neither
  // money nor gold); the spin still counts for the tasks.
  for (int type : {3, 4}) {
    SCOPED_TRACE(type);
    Fresh();
    TableManager::RefreshTbl("Roulette",
                             R"([{"index":0,"rewardType":)" + std::to_string(type) +
                                 R"(,"count":7,"rewardName":"宝箱","icon":"ui_icon_box","weight":1,"ad":0}])");
    OpenGold();
    EXPECT_EQ(gold().Items[0]->Icon->node().size, (eng::Vec2{126, 126}));
    const double goldBefore = player().Gold, money = player().Money;
    ASSERT_TRUE(h_->Click(Go()));
    ASSERT_TRUE(UntilRest(gold()));
    EXPECT_TRUE(log_->ExpectError("Error rewardType: " + std::to_string(type)));
    EXPECT_EQ(ShowingTop(), "");
    EXPECT_DOUBLE_EQ(player().Gold, goldBefore);
    EXPECT_DOUBLE_EQ(player().Money, money);
    EXPECT_EQ(player().TaskData.GetTask("ach_roulette_1")->Count, 1);
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(Left(), "4");
  }
}

TEST_F(RouletteViewTest, AVideoSpinCountsOnlyWhenTheVideoCompletes) {
  struct Case {
    const char* name;
    bool coolDown;  // the ad cool-down of an earlier video still runs
    bool watched;
  };
  for (const Case& c : {Case{"the video fails", false, false}, Case{"the cool-down refuses it", true, true}}) {
    SCOPED_TRACE(c.name);
    Fresh();
    SetSetting("RouletteAdCountList", "1");
    BuildWithPopups();
    if (c.coolDown) dm_->ResetADCDTime();
    OpenGold();
    tips.clear();
    ASSERT_TRUE(h_->Click(Go()));
    if (!c.coolDown) FinishVideo(c.watched);
    Step(0.1f);
    EXPECT_EQ(native_->CountOf("playVideoAd"), c.coolDown ? 0u : 1u);
    EXPECT_EQ(gold().state(), State::Stop);
    EXPECT_EQ(player().RouletteData.TodayCount, 0);
    EXPECT_EQ(Left(), "5");
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(tips.size(), 1u) << testing::PrintToString(tips);
  }
}

TEST_F(RouletteViewTest, TheBannerGoesWhenTheScreenGoesByAnyRoute) {
  BuildWithPopups();
  struct Case {
    const char* name;
    std::function<void()> leave;
  };
  const std::vector<Case> cases = {
      {"close button", [this] { ASSERT_TRUE(h_->Click(In(kGold, "CloseBtn"))); }},
      {"sent home", [this] { manager->ReturnHome(); }},
      {"covered by another screen", [this] { WithDrawView::Show(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager->ReturnHome();
    const size_t shown = native_->CountOf("showBannerAd"), closed = native_->CountOf("closeBannerAd");
    // Opened by name, as the roulette tasks' go buttons do.
    RouletteView::Show();
    Step(0.05f);
    EXPECT_EQ(native_->CountOf("showBannerAd"), shown + 1);
    c.leave();
    Step(0.05f);
    EXPECT_EQ(native_->CountOf("closeBannerAd"), closed + 1);
  }
  // Coming back from the covering screen shows it again.
  const size_t shown = native_->CountOf("showBannerAd");
  manager->CloseUI();
  Step(0.05f);
  EXPECT_EQ(Showing(), "ui_roulette");
  EXPECT_EQ(native_->CountOf("showBannerAd"), shown + 1);
}

TEST_F(RouletteViewTest, AnEmptyTableCostsNoSpin) {
  TableManager::RefreshTbl("Roulette", "[]");
  OpenGold();
  ASSERT_TRUE(h_->Click(Go()));
  EXPECT_TRUE(log_->ExpectError("权重随机配置有问题，请检查:RouletteConfig"));
  EXPECT_EQ(gold().state(), State::Stop);
  EXPECT_EQ(player().RouletteData.TodayCount, 0);
  EXPECT_FALSE(Blocked());
}

}  // namespace
