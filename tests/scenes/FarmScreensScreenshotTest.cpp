// The farm's upgrade screens drawn over the main scene by the real renderer (dummy video driver). The
// PNGs are kept as artefacts for a look; each check is on a pixel that tells the screen is there.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/SkeletonAnimator.h"
#include "farm/BonekitPlay.h"
#include "farm/FarmLevelUpView.h"
#include "farm/FarmStarUpView.h"
#include "farm/NewFarmView.h"
#include "farm/StoreView.h"
#include "services/SDKManager.h"
#include "tests/support/FarmWorld.h"
#include "tests/support/Png.h"
#include "ui/UIManager.h"

using testing_support::FarmWorld;
using testing_support::Png;
using testing_support::Rgba;

namespace {

class FarmScreensScreenshotTest : public FarmWorld {
 protected:
  void StartMidGame() {
    OpenFarms(3);
    farm(1).lv = 4;
    farm(1).aniNum = 4;
    farm(1).aniStar = 1;
    farm(2).aniNum = 2;
    player().Gold = 1500;  // enough for the store, not for farm 1's level 4
    Build(2.0f);
  }
  // Shows the screen, lets its panel pop and writes <name>.png; the top bar is dimmed under it.
  void Shot(const std::string& name, const std::function<void()>& open) {
    const std::string before = h_->Screenshot(name + "_under");
    open();
    h_->Step(0.5f);
    const std::string path = h_->Screenshot(name);
    ASSERT_FALSE(path.empty());
    Png under(before), shot(path);
    ASSERT_TRUE(under.ok() && shot.ok());
    const Rgba a = under.AtDesign(0, 620), b = shot.AtDesign(0, 620);
    EXPECT_LT(b.r + b.g + b.b, (a.r + a.g + a.b) * 3 / 4) << name;
  }
};

TEST_F(FarmScreensScreenshotTest, EachUpgradeScreenOverTheFarm) {
  StartMidGame();
  Shot("ui_farmlevelup", [] { FarmLevelUpView::Show(1); });
  UIManager::Instance()->CloseUI();
  farm(2).lv = 6;
  farm(2).star = 1;
  Shot("ui_farmstarup", [] { FarmStarUpView::Show(2); });
  UIManager::Instance()->CloseUI();
  Shot("ui_store", StoreView::Show);
  UIManager::Instance()->CloseUI();
  player().storeData.lv = 20;
  Shot("ui_store.max", StoreView::Show);
  UIManager::Instance()->CloseUI();
  Shot("ui_newfarm", [] { NewFarmView::Show(1); });
  h_->Step(2.5f);
  ASSERT_FALSE(h_->Screenshot("ui_newfarm.ready").empty());
}

// The new chicken walks on the popup with its head on its body: on the way from the head's picture
// to the body's there is no pixel of the popup's cream and gold background, at any moment of a stride.
TEST_F(FarmScreensScreenshotTest, TheNewAnimalsHeadStaysOnItsBody) {
  StartMidGame();
  NewFarmView::Show(1);
  h_->Step(0.6f);
  eng::Node* ani = h_->Find("UI/TopUI/ui_newfarm/Panel/aniL");
  ASSERT_NE(ani, nullptr);
  eng::SkeletonAnimator* bones = ani->GetComponent<BonekitPlay>()->bonekit();
  ASSERT_NE(bones, nullptr);
  for (int frame = 0; frame < 6; ++frame) {
    SCOPED_TRACE(frame);
    h_->Step(0.1f);
    const std::string path = h_->Screenshot("ui_newfarm.walk" + std::to_string(frame));
    Png shot(path);
    ASSERT_TRUE(shot.ok());
    const eng::Vec3 head = bones->SlotNode("head")->WorldPosition();
    const eng::Vec3 body = bones->SlotNode("body")->WorldPosition();
    int background = 0;
    for (int i = 0; i <= 40; ++i) {
      const float t = i / 40.0f;
      const Rgba c = shot.AtDesign(head.x + (body.x - head.x) * t, head.y + (body.y - head.y) * t);
      background += c.g > 180 && c.b + 20 < c.g;  // cream or gold: yellower than any part of the bird
    }
    EXPECT_EQ(background, 0) << head.x << "," << head.y << " " << body.x << "," << body.y;
  }
}

TEST_F(FarmScreensScreenshotTest, TheNewAnimalPopupInAudit) {
  StartMidGame();
  SDKManager::Instance()->SetInAudit(true);
  Shot("ui_newfarm.audit", [] { NewFarmView::Show(2); });
}

}  // namespace
