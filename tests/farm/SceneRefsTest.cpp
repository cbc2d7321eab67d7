// What a component does with the references its scene provides: a missing one stops the build with
// its name, and the component works for the object that made it, not for the shared instance slot.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "farm/AniObj.h"
#include "farm/CarObj.h"
#include "farm/FlyNum.h"
#include "farm/FlyNumPool.h"
#include "farm/FlyReward.h"
#include "farm/FlyRewardPool.h"
#include "foundation/Errors.h"
#include "tests/support/FarmWorld.h"
#include "tests/farm/FlyTestScene.h"

using testing_support::FarmWorld;

class SceneRefsTest : public FarmWorld {};

namespace {

template <typename T>
T* On(eng::Node& n, const char* name) {
  return n.CreateChild(name)->AddComponent<T>();
}

AniObjRefs FullAnimal(eng::Node& n) {
  AniObjRefs r;
  r.starObj = n.CreateChild("starObj");
  r.shadow = n.CreateChild("shadow");
  r.btnExcited = On<eng::Button>(n, "btnExcited");
  r.btnGold = On<eng::Button>(n, "btnGold");
  r.btnRed = On<eng::Button>(n, "btnRed");
  r.aniW = On<BonekitPlay>(n, "aniW");
  r.aniR = On<BonekitPlay>(n, "aniR");
  r.lubuW = On<BonekitPlay>(n, "lubuW");
  r.lubuR = On<BonekitPlay>(n, "lubuR");
  return r;
}

}  // namespace

TEST_F(SceneRefsTest, AComponentBuiltWithoutAReferenceStopsWithItsName) {
  Build(0.1f);
  struct Case {
    const char* message;
    std::function<void(eng::Node&)> build;
  };
  const std::vector<Case> cases = {
      {"CarObj is missing its reference carR",
       [this](eng::Node& n) {
         n.AddComponent<CarObj>(On<BonekitPlay>(n, "carW"), nullptr, On<eng::Button>(n, "btnCar"), n.CreateChild("pos"),
                                scene());
       }},
      {"AniObj is missing its reference btnRed",
       [this](eng::Node& n) {
         AniObjRefs r = FullAnimal(n);
         r.btnRed = nullptr;
         n.AddComponent<AniObj>(r, shown(1));
       }},
      {"Farm is missing its reference farmImg1", [this](eng::Node& n) { n.AddComponent<Farm>(FarmRefs{}, scene()); }},
      {"FlyNum is missing its reference numText",
       [](eng::Node& n) {
         n.AddComponent<FlyNum>(n.CreateChild("egg"), n.CreateChild("gold"), n.CreateChild("money"), nullptr);
       }},
      {"FlyReward is missing its reference Items[2]",
       [](eng::Node& n) {
         std::vector<eng::Image*> items{On<eng::Image>(n, "0"), On<eng::Image>(n, "1"), nullptr,
                                        On<eng::Image>(n, "3")};
         n.AddComponent<FlyReward>(items);
       }},
      {"FlyNumPool is missing its reference numberLayer",
       [](eng::Node&) { FlyNumPool pool(nullptr, testing_support::MakeFlyNum); }},
      {"FlyRewardPool is missing its reference endPoint",
       [](eng::Node& n) {
         FlyRewardPool pool(
             &n, [](eng::Node& p) { return testing_support::MakeFlyReward(p); }, nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    eng::Node* n = h_->CreateRoot("built");
    try {
      c.build(*n);
      ADD_FAILURE() << "built without complaint";
    } catch (const MissingRefError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_TRUE(n->components().empty());  // nothing half-wired is left behind
  }
}

TEST_F(SceneRefsTest, FarmSceneWithoutItsReferencesStopsWithTheFirstMissing) {
  try {
    eng::Node n("FarmScene");
    n.AddComponent<FarmScene>(FarmSceneRefs{});
    ADD_FAILURE() << "built without complaint";
  } catch (const MissingRefError& e) {
    EXPECT_STREQ(e.what(), "FarmScene is missing its reference btnStore");
  }
  EXPECT_FALSE(FarmScene::Running());
}

// A second main scene that comes and goes (as one does while scenes are swapped) leaves the shared
// instance slots of the farm scene and the main page empty; the first scene must go on working.
TEST_F(SceneRefsTest, VehiclesGoodsAndFarmsWorkForTheSceneThatMadeThem) {
  OpenFarms(1);
  Build();
  {
    eng::Scene other("other");
    MainScene::Build(other);
  }
  EXPECT_TRUE(log_->ExpectError("Multi objects of singleton behaviour type FarmScene has been created.Count:2"));
  EXPECT_TRUE(log_->ExpectError("Multi objects of singleton behaviour type MainPage has been created.Count:2"));
  EXPECT_TRUE(log_->ExpectError("Multi objects of singleton behaviour type UIManager has been created.Count:2"));
  EXPECT_TRUE(log_->ExpectError("Multi objects of singleton behaviour type TipsView has been created.Count:2"));
  EXPECT_TRUE(log_->ExpectError("Multi objects of singleton behaviour type WeChatUtil has been created.Count:2"));
  EXPECT_TRUE(log_->ExpectError("Multi objects of singleton behaviour type GuideManager has been created.Count:2"));
  EXPECT_TRUE(log_->ExpectError("Multi objects of singleton behaviour type Mask has been created.Count:2"));
  ASSERT_FALSE(FarmScene::Running());

  // A vehicle pays its trip and comes back to its scene's pool.
  player().storeData.storeValue = 30;
  const float gold = player().Gold;
  scene().generateCar = scene().carDelay - 0.001f;
  Frame();
  Step(scene().carTime + 0.2f);
  EXPECT_FLOAT_EQ(player().Gold, gold + 30);
  EXPECT_EQ(scene().cars.IdleCount(), 1u);

  // A farm's goods item rides the belt into the store.
  scene().generateCar = -1000;
  const float stock = player().storeData.storeValue;
  shown(1).addBeltObj(false);
  Step(-(scene().RowY(shown(1)) - 80) / GoodsObj::GoodsSpeed + 1.5f);
  EXPECT_FLOAT_EQ(player().storeData.storeValue, stock + FarmUtil::CycleValue(farm(1), false));
  EXPECT_EQ(scene().goods.IdleCount(), 1u);

  // A farm that opens adds the next one to the row.
  const size_t shownFarms = scene().farms.size();
  shown(2).realFarmActive();
  EXPECT_EQ(scene().farms.size(), shownFarms + 1);
}
