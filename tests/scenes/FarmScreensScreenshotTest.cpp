// The farm's upgrade screens drawn over the main scene by the real renderer (dummy video driver). The
// PNGs are kept as artefacts for a look; each check is on a pixel that tells the screen is there.
#include <gtest/gtest.h>

#include <string>

#include "services/SDKManager.h"
#include "tests/farm/FarmWorld.h"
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
  void Shot(const std::string& name, bool top, const UIArgs& args = {}) {
    const std::string before = h_->Screenshot(name + "_under");
    if (top) UIManager::Instance()->ShowTopUi(name.substr(0, name.find('.')), args);
    else UIManager::Instance()->ShowUI(name.substr(0, name.find('.')), args);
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
  Shot("ui_farmlevelup", false, {int32_t{1}});
  UIManager::Instance()->CloseUI();
  farm(2).lv = 6;
  farm(2).star = 1;
  Shot("ui_farmstarup", false, {int32_t{2}});
  UIManager::Instance()->CloseUI();
  Shot("ui_store", false);
  UIManager::Instance()->CloseUI();
  player().storeData.lv = 20;
  Shot("ui_store.max", false);
  UIManager::Instance()->CloseUI();
  Shot("ui_newfarm", true, {int32_t{1}});
  h_->Step(2.5f);
  ASSERT_FALSE(h_->Screenshot("ui_newfarm.ready").empty());
}

TEST_F(FarmScreensScreenshotTest, TheNewAnimalPopupInAudit) {
  StartMidGame();
  SDKManager::Instance()->SetInAudit(true);
  Shot("ui_newfarm.audit", true, {int32_t{2}});
}

}  // namespace
