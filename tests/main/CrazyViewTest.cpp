// Crazy mode as a player meets it: the cool-down offers the popup, and either choice makes the
// animals walk and the vehicles drive faster for "CrazyTime" seconds.
#include <gtest/gtest.h>

#include <cmath>

#include "farm/AniObj.h"
#include "farm/CarObj.h"
#include "farm/ERewardType.h"
#include "main/CrazyView.h"
#include "main/RewardView.h"
#include "tests/support/FarmWorld.h"

using testing_support::FarmWorld;
using testing_support::Harness;

namespace {

class CrazyViewTest : public FarmWorld {
 protected:
  struct Speeds {
    float animal = 0;  // distance walked in a frame over the animal's own speed
    float car = 0;     // distance driven in a frame over the vehicle's own speed
  };

  // Steps frames until a walking animal and a driving vehicle have each been seen over a whole frame
  // (a vehicle leaves every few seconds).
  Speeds Measure() {
    Speeds s;
    for (int frame = 0; frame < 60 * 8 && (s.animal == 0 || s.car == 0); ++frame) {
      std::vector<std::pair<AniObj*, float>> walkers;
      for (Farm* f : scene().farms)
        for (AniObj* a : f->anis)
          if ((a->state() == AniState::GoEat || a->state() == AniState::GoBack) && a->excitedTime <= 0)
            walkers.emplace_back(a, a->node().localPosition.x);
      std::vector<std::pair<CarObj*, eng::Vec3>> drivers;
      for (CarObj* c : scene().cars.Made())
        if (c->state() == carState::Run && c->node().activeSelf()) drivers.emplace_back(c, c->node().localPosition);
      Frame();
      for (auto [a, x] : walkers)
        if (s.animal == 0 && (a->state() == AniState::GoEat || a->state() == AniState::GoBack))
          s.animal = std::fabs(a->node().localPosition.x - x) / (Harness::kFrame * a->speed() * a->speedMul);
      for (auto [c, p] : drivers)
        if (s.car == 0 && c->state() == carState::Run && scene().doubleSpeed <= 0) {
          const eng::Vec3 d = c->node().localPosition - p;
          s.car = std::sqrt(d.x * d.x + d.y * d.y) / (Harness::kFrame * c->speed * dm_->carSpeedMul);
        }
    }
    return s;
  }

  void ExpectSpeeds(float mul) {
    const Speeds s = Measure();
    EXPECT_NEAR(s.animal, mul, 0.01f);
    EXPECT_NEAR(s.car, mul, 0.01f);
  }

  void AFarmWithAnimalsAndStock() {
    farm(1).aniNum = 4;
    player().storeData.storeValue = 1e6;
  }

  std::string Path(const std::string& part) { return Top("ui_crazy") + part; }
};

TEST_F(CrazyViewTest, TheCoolDownOffersItAndEitherChoiceSpeedsUpAnimalsAndVehiclesForCrazyTime) {
  struct Case {
    const char* choice;
    const char* button;
    bool video;
    const char* mulKey;
  };
  for (const Case& c : {Case{"plain", "btnNormal", false, "CrazyNorMul"}, Case{"video", "btnAd", true, "CrazyAdMul"}}) {
    SCOPED_TRACE(c.choice);
    Fresh();
    AFarmWithAnimalsAndStock();
    BuildWithPopups();
    ExpectSpeeds(1);
    const float coolDown = Config::Get<float>("CrazyCDTime");
    while (page().crazyCDTime > 0.5f) Frame();
    EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_crazy"));
    Step(1.0f);
    ASSERT_TRUE(h_->IsVisible("UI/TopUI/ui_crazy"));
    WaitFeedAd();
    ASSERT_TRUE(h_->Click(Path(c.button)));
    if (c.video) {
      EXPECT_EQ(native_->CallsOf("playVideoAd").at(0).args, (eng::Native::Args{"0"}));
      EXPECT_TRUE(h_->IsVisible("UI/TopUI/ui_crazy"));  // nothing yet: the video is still playing
      FinishVideo(true);
    } else {
      Step(0.05f);
    }
    EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_crazy"));
    EXPECT_NEAR(page().crazyCDTime, coolDown, 0.5f);  // the next offer counts down again
    const int mul = Config::Get<int32_t>(c.mulKey);
    ExpectSpeeds(static_cast<float>(mul));
    while (page().crazyLeftTime > 8.5f) Frame();  // still on near the end of "CrazyTime"
    ExpectSpeeds(static_cast<float>(mul));
    while (page().crazyLeftTime > 0) Frame();
    ExpectSpeeds(1);
  }
}

TEST_F(CrazyViewTest, ClosingWithoutAChoiceKeepsTheSpeedAndRestartsTheCoolDown) {
  AFarmWithAnimalsAndStock();
  BuildWithPopups();
  dm_->viewType = 1;
  dm_->viewAdProb = 100;
  CrazyView::Show();        // the page's button
  page().crazyCDTime = -1;  // as when the cool-down opened it
  Step(0.05f);
  EXPECT_FALSE(h_->IsVisible(Path("btnClose")));  // hidden and greyed while the feed ad settles
  EXPECT_FALSE(h_->Click(Path("btnNormal")));
  WaitFeedAd();
  ASSERT_TRUE(h_->Click(Path("btnClose")));
  EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_crazy"));
  EXPECT_EQ(native_->CountOf("showInteractionAd"), 1u);  // the view-ad roll of a plain way out
  EXPECT_NEAR(page().crazyCDTime, Config::Get<float>("CrazyCDTime"), 0.1f);
  ExpectSpeeds(1);
}

TEST_F(CrazyViewTest, AFailedVideoLeavesThePopupOpenAndTheSpeedAsItWas) {
  AFarmWithAnimalsAndStock();
  BuildWithPopups();
  CrazyView::Show();
  Step(0.05f);
  ASSERT_TRUE(h_->Click(Path("btnAd")));
  FinishVideo(false);
  EXPECT_TRUE(h_->IsVisible("UI/TopUI/ui_crazy"));
  EXPECT_FLOAT_EQ(page().crazyMulSpeed(), 1);
  EXPECT_EQ(tips.back(), LocalizationManager::Lookup("rewardadfail"));
}

// The offer opens by itself: however it goes, the next one comes a cool-down later.
TEST_F(CrazyViewTest, AnOfferReplacedByAnotherPopupComesAgainAfterTheCoolDown) {
  BuildWithPopups();
  const float coolDown = Config::Get<float>("CrazyCDTime");
  Step(coolDown + 0.5f);
  ASSERT_TRUE(h_->IsVisible("UI/TopUI/ui_crazy"));
  // A reward popup (a roulette spin's, a flying red packet's) replaces it without its own buttons.
  RewardView::Show(ERewardType::Gold, 100);
  EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_crazy"));
  WaitFeedAd();
  ASSERT_TRUE(h_->Click(Top("ui_reward") + "SureButton"));
  Step(coolDown - 5.0f);
  EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_crazy"));
  Step(5.0f);
  EXPECT_TRUE(h_->IsVisible("UI/TopUI/ui_crazy"));
}

TEST_F(CrazyViewTest, AnOfferWaitsForAnOpenScreenAndForAPressInProgress) {
  BuildWithPopups();
  const float coolDown = Config::Get<float>("CrazyCDTime");
  const std::string taskButton = "main/MainPage/dock/btnTask";
  ASSERT_TRUE(h_->Click(taskButton));
  Step(coolDown + 5.0f);
  EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_crazy"));  // not over the task screen
  manager->ReturnHome();
  Step(0.05f);
  ASSERT_TRUE(h_->IsVisible("UI/TopUI/ui_crazy"));
  WaitFeedAd();
  ASSERT_TRUE(h_->Click(Path("btnClose")));

  // A press on the task button is held down when the cool-down ends: the release still opens the
  // task screen, and the offer waits for the screen to close.
  Step(coolDown - 0.5f);
  const eng::Node* button = h_->Find(taskButton);
  ASSERT_NE(button, nullptr);
  const eng::Vec2 at{button->WorldPosition().x, button->WorldPosition().y};
  h_->scene().QueuePointer({eng::PointerEvent::Type::Down, at});
  Step(2.0f);
  EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_crazy"));
  h_->scene().QueuePointer({eng::PointerEvent::Type::Up, at});
  Step(0.05f);
  EXPECT_TRUE(h_->IsVisible("UI/AllUI/ui_task"));
  EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_crazy"));
}

}  // namespace
