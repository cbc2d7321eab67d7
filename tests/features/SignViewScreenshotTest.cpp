// The sign-in calendar drawn over the main scene by the real renderer (dummy video driver), in normal
// and audit builds: a new player, a player some days into the month, a month signed to its end, and
// the reward popup over the calendar. The PNGs are kept as artefacts; the checks read the pixels that
// tell the day states and the sign button apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "foundation/LocalizationManager.h"
#include "services/SDKManager.h"
#include "tests/features/SignWorld.h"
#include "tests/support/Png.h"

namespace {

using testing_support::Png;
using testing_support::Rgba;

int Spread(Rgba c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

class SignViewScreenshotTest : public testing_support::SignWorld, public ::testing::WithParamInterface<bool> {
 protected:
  bool audit() const { return GetParam(); }
  std::string Name(const std::string& shot) const { return shot + (audit() ? "_audit" : ""); }

  // Some days signed before today (today not yet), in the build's mode.
  void StartWith(int signedDays, bool signedToday = false) {
    if (audit()) {
      SDKManager::Instance()->SetInAudit(true);
      TableManager::Init();
      LocalizationManager::Instance()->SwitchAudit();
    }
    player().SignData.SignCount = signedDays;
    if (signedDays > 0)
      player().SignData.LastSignTime = eng::Clock::FromCivil({2026, 12, signedToday ? 22 : 21, 9, 0, 0});
    Begin();
    OpenCalendar();
    Step(0.5f);  // the panel has popped
  }

  std::string Shoot(const std::string& shot) {
    const std::string path = h_->Screenshot(Name(shot));
    EXPECT_FALSE(path.empty());
    return path;
  }

  // A point on the header band of day i's cell (left of the number), in design units.
  eng::Vec2 HeaderOf(size_t i) const {
    const eng::Vec3 p = view->Days()[i]->node().WorldPosition();
    return {p.x - 26, p.y + 36};
  }
  eng::Vec2 SignButton() const {
    const eng::Vec3 p = view->SignBtn->node().WorldPosition();
    return {p.x + 120, p.y};
  }
};

TEST_P(SignViewScreenshotTest, ANewPlayersCalendar) {
  StartWith(0);
  Png png(Shoot("sign_new_player"));
  ASSERT_TRUE(png.ok());
  const Rgba today = png.AtDesign(HeaderOf(0).x, HeaderOf(0).y);
  const Rgba later = png.AtDesign(HeaderOf(1).x, HeaderOf(1).y);
  EXPECT_GT(today.r, today.g + 80) << "today's header is red " << today;
  EXPECT_GT(later.r, later.b + 60) << "a later day's header is warm wood " << later;
  EXPECT_LT(later.r - later.g, today.r - today.g);
  const Rgba button = png.AtDesign(SignButton().x, SignButton().y);
  EXPECT_GT(button.g, button.r + 30) << "the sign button is green " << button;
}

TEST_P(SignViewScreenshotTest, SomeDaysIntoTheMonth) {
  StartWith(4);
  Png png(Shoot("sign_after_days"));
  ASSERT_TRUE(png.ok());
  for (size_t i = 0; i < 4; ++i) {
    const Rgba done = png.AtDesign(HeaderOf(i).x, HeaderOf(i).y);
    EXPECT_LT(Spread(done), 40) << "day " << i + 1 << " is greyed " << done;
  }
  const Rgba today = png.AtDesign(HeaderOf(4).x, HeaderOf(4).y);
  EXPECT_GT(today.r, today.g + 80) << "day 5 is today's " << today;
}

TEST_P(SignViewScreenshotTest, AMonthSignedToItsEnd) {
  StartWith(31);
  Png png(Shoot("sign_all_signed"));
  ASSERT_TRUE(png.ok());
  const Rgba last = png.AtDesign(HeaderOf(30).x, HeaderOf(30).y);
  EXPECT_LT(Spread(last), 40) << "the last day is greyed " << last;
  const Rgba button = png.AtDesign(SignButton().x, SignButton().y);
  EXPECT_LT(Spread(button), 40) << "the sign button is greyed " << button;

  // A tap on it says why; the button keeps its grey look.
  ASSERT_TRUE(h_->Click(kSignBtn));
  Step(0.3f);
  Png tip(Shoot("sign_all_signed_tip"));
  ASSERT_TRUE(tip.ok());
  EXPECT_LT(Spread(tip.AtDesign(SignButton().x, SignButton().y)), 40) << "still greyed";
}

TEST_P(SignViewScreenshotTest, TheRewardPopupOverTheCalendar) {
  StartWith(2);
  ASSERT_TRUE(h_->Click(kSignBtn));
  FinishVideo(true);
  Step(0.5f);
  ASSERT_TRUE(h_->IsVisible(kReward));
  EXPECT_EQ(h_->TextOf(Top("ui_reward") + "Num"), audit() ? "13000" : "1300");
  Png png(Shoot("sign_reward"));
  ASSERT_TRUE(png.ok());
}

INSTANTIATE_TEST_SUITE_P(Modes, SignViewScreenshotTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Audit" : "Normal"; });

}  // namespace
