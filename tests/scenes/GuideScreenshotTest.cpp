// Every step of the tutorial drawn over the main scene by the real renderer (dummy video driver), as a
// new player meets them. The PNGs are kept as artefacts for a look; the checks are on pixels that tell
// the overlay dims the farm and leaves the widget it points at in the light.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/GuideWorld.h"
#include "tests/support/Png.h"

using testing_support::GuideWorld;
using testing_support::Png;
using testing_support::Rgba;

namespace {

int Brightness(Rgba c) { return c.r + c.g + c.b; }

class GuideScreenshotTest : public GuideWorld {
 protected:
  // The scene with and without the overlay; the target (when the step points at one) stays as bright.
  void Shot(int step, const eng::Node* target) {
    guide().node().SetActive(false);
    const std::string under = h_->Screenshot("guide_step" + std::to_string(step) + "_under");
    guide().node().SetActive(true);
    const std::string path = h_->Screenshot("guide_step" + std::to_string(step));
    ASSERT_FALSE(path.empty() || under.empty());
    Png a(under), b(path);
    ASSERT_TRUE(a.ok() && b.ok());
    // The farm at the bottom of the screen is dimmed.
    EXPECT_LT(Brightness(b.AtDesign(-300, -430)), Brightness(a.AtDesign(-300, -430)) * 3 / 4) << step;
    if (target) {
      const eng::Vec3 p = target->WorldPosition();
      EXPECT_NEAR(Brightness(b.AtDesign(p.x, p.y)), Brightness(a.AtDesign(p.x, p.y)), 30) << step;
      // The ring's glow, just outside the widget's edge, lies on the lit place: brighter, not dimmed.
      const eng::Node* focus = h_->Find(StepPath(step) + "/Focus");
      ASSERT_NE(focus, nullptr);
      const eng::Vec3 f = focus->WorldPosition();
      const float left = f.x - focus->size.x / 2 - 14;  // the right side for a widget at the left edge
      const float gx = left > -350 ? left : f.x + focus->size.x / 2 + 14;
      EXPECT_GE(Brightness(b.AtDesign(gx, f.y)), Brightness(a.AtDesign(gx, f.y))) << step;
    }
  }
};

TEST_F(GuideScreenshotTest, EveryStepOverTheFarm) {
  Start(true, 1.0f);
  const eng::Node* targets[] = {&shown(1).btnEgg->node(),
                                nullptr,
                                &shown(1).btnUp->node(),
                                nullptr,
                                nullptr,
                                &scene().btnStore->node(),
                                nullptr,
                                nullptr,
                                &page().btnDraw->node()};
  for (int step = 1; step <= GuideManager::StepCount; ++step) {
    ASSERT_EQ(ShownStep(), step);
    Shot(step, targets[step - 1]);
    ASSERT_TRUE(TapStep(step)) << step;
    Step(2.5f);  // the first animal's teleporter leaves before the next picture
  }
  EXPECT_EQ(Shown(), "ui_withdraw");
  Step(0.5f);
  ASSERT_FALSE(h_->Screenshot("guide_done_withdraw").empty());
}

}  // namespace
