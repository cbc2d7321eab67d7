// The screen framework drawn by the real renderer (dummy video driver, software renderer): stacked
// screens, a popup over them, a tip, a flying reward and the farm's chickens. The PNGs are kept as
// artefacts for a look.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/render/Letterbox.h"
#include "demo/FrameworkDemo.h"
#include "tests/support/Harness.h"
#include "tests/support/Png.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldRoot.h"
#include "ui/TipsView.h"
#include "ui/UIManager.h"

using testing_support::Harness;

namespace {

using testing_support::Png;
using testing_support::Rgba;

int Diff(Rgba a, Rgba b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

TEST(FrameworkScreenshotTest, StackedScreensPopupTipAndFlyingReward) {
  Harness h;
  testing_support::LogCapture log;
  auto root = testing_support::WorldRoot(h);
  FrameworkDemo* demo = FrameworkDemo::Build(h.scene());
  h.Step(1.4f);
  UIManager* ui = UIManager::Instance();
  ASSERT_EQ(ui->History().size(), 2u);
  EXPECT_EQ(ui->CurrentUI()->name(), "ui_withdraw");
  EXPECT_TRUE(ui->ShowingTopUi());
  EXPECT_TRUE(TipsView::Instance()->showing());
  EXPECT_EQ(h.TextOf("tips/TipsText"), "金币不足");
  ASSERT_EQ(demo->rewards()->Rewards().size(), 1u);
  EXPECT_TRUE(demo->rewards()->Rewards()[0]->Flying());
  const std::string path = h.Screenshot("ui_framework_popup_tip_reward");
  ASSERT_FALSE(path.empty());
  Png shot(path);
  ASSERT_TRUE(shot.ok());
  // The popup's panel is drawn over the dimmed screens; the tip's plate below it.
  const Rgba panel = shot.AtDesign(-200, 60);
  EXPECT_GT(panel.r, 180) << panel.r << "," << panel.g << "," << panel.b;
  const Rgba tipPlate = shot.AtDesign(-200, -200);
  const Rgba besidePlate = shot.AtDesign(-320, -200);
  EXPECT_GT(Diff(tipPlate, besidePlate), 30);

  // The reward lands: the wallet shows the new amount; the popup closes later and the covered screen
  // comes back.
  h.Step(1.2f);
  EXPECT_EQ(demo->granted(), 1);
  EXPECT_EQ(h.TextOf("top/gold"), "1.29M");
  h.Step(1.6f);  // 4.2 s
  EXPECT_FALSE(ui->ShowingTopUi());
  h.Step(0.4f);  // 4.6 s
  EXPECT_EQ(ui->CurrentUI()->name(), "ui_task");
  EXPECT_EQ(h.TextOf("UI/ui_task/Panel/History"), "打开顺序: ui_task");
  EXPECT_FALSE(h.Screenshot("ui_framework_back_to_first").empty());
}

TEST(FrameworkScreenshotTest, FarmWithWalkingAndDrinkingChickens) {
  Harness h;
  testing_support::LogCapture log;
  auto root = testing_support::WorldRoot(h);
  FrameworkDemo::Build(h.scene());
  h.Step(5.5f);  // home: no screen over the farm
  EXPECT_FALSE(UIManager::Instance()->ShowingUI());
  const std::string path = h.Screenshot("ui_framework_farm");
  ASSERT_FALSE(path.empty());
  Png shot(path);
  ASSERT_TRUE(shot.ok());
  // The drinking chicken stands by the trough (white body over the ground).
  const Rgba chicken = shot.AtDesign(110, -390);
  EXPECT_GT(chicken.r + chicken.g + chicken.b, 600) << chicken.r << "," << chicken.g << "," << chicken.b;
}

}  // namespace
