// Screenshots of both roulettes over the main scene, at rest and while the wheel turns, in normal
// and audit builds; each shot checks the wheel is drawn where the player looks for it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "features/RouletteAdCoinsView.h"
#include "tests/support/RouletteWorld.h"
#include "tests/support/Png.h"

using testing_support::Png;
using testing_support::Rgba;

namespace {

class RouletteScreenshotTest : public testing_support::RouletteWorld {
 protected:
  void Audit() {
    SDKManager::Instance()->SetInAudit(true);
    TableManager::Init();
  }
  // A player of a few levels in the afternoon.
  void MidGame() {
    OpenFarms(2);
    player().PlayerLevel = 6;
    player().Gold = 56780;
  }
  // Shoots the scene; the wheel's middle is lit and the corner behind the screen dimmed.
  Rgba Shoot(const std::string& name, const char* screen) {
    const std::string path = h_->Screenshot(name, 450, 800);
    EXPECT_FALSE(path.empty());
    Png png(path);
    EXPECT_TRUE(png.ok());
    if (!png.ok()) return {};
    const Rgba corner = png.AtDesign(-350, -620);
    EXPECT_LT(corner.r + corner.g + corner.b, 3 * 110) << name << ": the farm is dimmed behind the screen";
    const eng::Vec3 wheel = h_->Find(In(screen, "Wheel"))->WorldPosition();
    // Slot 0's icon at rest sits straight above the centre: sample it.
    return png.AtDesign(wheel.x, wheel.y + 150);
  }
  static int Diff(Rgba a, Rgba b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
};

TEST_F(RouletteScreenshotTest, TheGoldWheelAtRestAndTurning) {
  for (bool audit : {false, true}) {
    SCOPED_TRACE(audit ? "audit" : "normal");
    Fresh();
    if (audit) Audit();
    MidGame();
    DefaultRouletteSettings();
    player().RouletteData.TodayCount = 3;  // the next spin needs a video: the go button shows the mark
    OpenGold();
    Step(0.5f);
    const std::string base = audit ? "roulette_gold_audit" : "roulette_gold";
    const Rgba rest = Shoot(base + "_rest", kGold);
    EXPECT_TRUE(h_->IsVisible(In(kGold, "GoBtn/VideoMark")));
    ASSERT_TRUE(h_->Click(In(kGold, "GoBtn")));
    FinishVideo(true);
    Step(0.8f);
    ASSERT_EQ(gold().state(), RouletteWheel::State::Start);
    const Rgba turning = Shoot(base + "_spin", kGold);
    EXPECT_GT(Diff(rest, turning), 30) << "the slots have moved";
  }
}

TEST_F(RouletteScreenshotTest, TheAdCoinWheelAtRestAndTurning) {
  for (bool audit : {false, true}) {
    SCOPED_TRACE(audit ? "audit" : "normal");
    Fresh();
    if (audit) Audit();
    MidGame();
    player().WithDrawFinishedTimes = 2;
    BuildWithPopups();
    RouletteAdCoinsView::Show();  // the withdrawal screen opens it; audit builds hide that one
    Step(0.5f);
    const std::string base = audit ? "roulette_adcoins_audit" : "roulette_adcoins";
    const Rgba rest = Shoot(base + "_rest", kAdCoins);
    ASSERT_TRUE(h_->Click(In(kAdCoins, "GoBtn")));
    FinishVideo(true);
    Step(0.8f);
    ASSERT_EQ(adCoins().state(), RouletteWheel::State::Start);
    const Rgba turning = Shoot(base + "_spin", kAdCoins);
    EXPECT_GT(Diff(rest, turning), 30) << "the slots have moved";
  }
}

}  // namespace
