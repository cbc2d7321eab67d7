// The main page as the player sees it, drawn by the real renderer into PNG files kept as artefacts:
// a new player, a player in mid game (level ready, double profit running, the flying red packet out)
// and a build under review.
#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/Config.h"
#include "tests/main/MainPageWorld.h"
#include "tests/support/Png.h"

using testing_support::MainPageWorld;
using testing_support::Png;
using testing_support::Rgba;

namespace {

// A warm yellow (the level panel when the level can be raised) rather than a grey.
bool Yellowish(Rgba c) { return c.r > 200 && c.g > 150 && c.b < c.g - 40; }
bool Greyish(Rgba c) { return std::abs(c.r - c.g) < 20 && std::abs(c.g - c.b) < 20; }

}  // namespace

class MainPageScreenshotTest : public MainPageWorld {};

TEST_F(MainPageScreenshotTest, NewPlayer) {
  BuildPage(3.0f);
  const std::string path = h_->Screenshot("mainpage_new_player", 450, 800);
  ASSERT_FALSE(path.empty());
  Png png(path);
  ASSERT_TRUE(png.ok());
  // The level panel is grey until the experience is there (sampled beside its texts).
  EXPECT_TRUE(Greyish(png.AtDesign(150, 520))) << png.AtDesign(150, 520);
}

TEST_F(MainPageScreenshotTest, MidGame) {
  OpenFarms(3);
  farm(1).lv = 5;
  farm(1).aniNum = 4;
  farm(1).star = 2;
  farm(2).aniNum = 2;
  farm(3).aniNum = 2;
  player().PlayerLevel = 5;
  player().Exp = 18000;  // the level is ready
  player().Gold = 5.64e6;
  player().Money = 12680;
  player().DoubleProfitTime = eng::Clock::NowLocalTicks() + 452 * eng::Clock::kTicksPerSecond;
  dm_->SavePlayerData();
  dm_->Init();
  BuildPage(Config::Get<float>("FlyRedGenerate") + 1.5f);
  ASSERT_TRUE(h_->IsVisible(Path("btnFlyRed")));
  const std::string path = h_->Screenshot("mainpage_mid_game", 450, 800);
  ASSERT_FALSE(path.empty());
  Png png(path);
  ASSERT_TRUE(png.ok());
  EXPECT_TRUE(Yellowish(png.AtDesign(150, 520))) << png.AtDesign(150, 520);
}

TEST_F(MainPageScreenshotTest, AuditMode) {
  SDKManager::Instance()->SetInAudit(true);
  OpenFarms(2);
  farm(1).aniNum = 2;
  player().Gold = 88200;
  BuildPage(3.0f);
  ASSERT_FALSE(h_->Screenshot("mainpage_audit", 450, 800).empty());
}
