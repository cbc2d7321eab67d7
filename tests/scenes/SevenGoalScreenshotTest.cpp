// The seven-day screen drawn over the main scene by the real renderer (dummy video driver), on the
// first day and on the sixth, in both modes. The PNGs are kept as artefacts for a look; the checks
// are on pixels that tell the parts are there.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "features/SevenGoalData.h"
#include "features/SevenGoalType.h"
#include "features/SevenGoalView.h"
#include "services/SDKManager.h"
#include "tests/support/FarmWorld.h"
#include "tests/support/Png.h"
#include "ui/UIManager.h"

using testing_support::FarmWorld;
using testing_support::Png;
using testing_support::Rgba;

namespace {

class SevenGoalScreenshotTest : public FarmWorld {
 protected:
  // Opens the screen, lets its panel pop and writes <name>.png.
  Png Shot(const std::string& name) {
    SevenGoalView::Show();
    Step(0.6f);
    const std::string path = h_->Screenshot(name);
    EXPECT_FALSE(path.empty());
    return Png(path);
  }
  // A week's player on day 6: levels up to 9, farms 2 to 4 and 7 open, some videos, five goals taken.
  void PlayFiveDays() {
    eng::Clock::Advance(std::chrono::hours(24 * 5));
    SevenGoalData& seven = player().SevenGoalDatas;
    seven.AddTaskProgress(SevenGoalType::MaxLevel, 8);
    player().PlayerLevel = 9;
    for (int farmType = 2; farmType <= 4; ++farmType) seven.AddTaskProgress(SevenGoalType::FarmLock, 1, farmType);
    seven.AddTaskProgress(SevenGoalType::Ad, 5);
    for (int day = 1; day <= 3; ++day) {
      seven.GetByDayType(SevenGoalType::MaxLevel, day)->Status = 2;
      seven.CurrentProgress += 5;
    }
    seven.GetByDayType(SevenGoalType::Ad, 1)->Status = 2;
    seven.CurrentProgress += 5;
    // Day 6 itself: its farm reached, its videos watched and collected.
    seven.AddTaskProgress(SevenGoalType::FarmLock, 1, 7);
    SevenGoalItemData* ads = seven.GetByDayType(SevenGoalType::Ad, 6);
    ads->CurrentProgress = ads->MaxProgress;
    ads->Status = 2;
    seven.CurrentProgress += 5;
  }
};

TEST_F(SevenGoalScreenshotTest, TheFirstDayAndTheSixth) {
  Build(1.0f);
  Png day1 = Shot("ui_sevengoal.day1");
  ASSERT_TRUE(day1.ok());
  // The draw button is red, the goal rows' go buttons green.
  const Rgba draw = day1.AtDesign(222, 308 - 4);
  EXPECT_GT(draw.r, draw.g + 60) << draw;
  UIManager::Instance()->CloseUI();

  PlayFiveDays();
  // The page's seven-day button carries the red point of the goals waiting to be collected.
  Step(0.6f);
  Png page(h_->Screenshot("main.seven_redpoint"));
  ASSERT_TRUE(page.ok());
  const eng::Vec3 dot = h_->Find("main/MainPage/dock/btnSeven/redPoint")->WorldPosition();
  const Rgba red = page.AtDesign(dot.x, dot.y);
  EXPECT_GT(red.r, red.g + 80) << red;
  Png day6 = Shot("ui_sevengoal.day6");
  ASSERT_TRUE(day6.ok());
  UIManager::Instance()->CloseUI();
}

TEST_F(SevenGoalScreenshotTest, TheFirstDayAndTheSixthInAudit) {
  SDKManager::Instance()->SetInAudit(true);
  Build(1.0f);
  Png day1 = Shot("ui_sevengoal.audit.day1");
  ASSERT_TRUE(day1.ok());
  // No red draw button where the withdrawal would be.
  const Rgba draw = day1.AtDesign(222, 308 - 4);
  EXPECT_LT(draw.r, draw.g + 60) << draw;
  UIManager::Instance()->CloseUI();
  PlayFiveDays();
  ASSERT_TRUE(Shot("ui_sevengoal.audit.day6").ok());
}

}  // namespace
