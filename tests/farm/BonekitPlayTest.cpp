// The farm's skeleton graphic wrapper over the shipped skeletons: starting animation, named
// animations, time scale, facing and alpha; every farm kind and vehicle of the tables has its
// skeleton with the animations the farm plays; and a screenshot of them drawn by the real renderer.
#include "farm/BonekitPlay.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>

#include "engine/anim/SkeletonAnimator.h"
#include "engine/anim/SkeletonData.h"
#include "common/Resources.h"
#include "engine/render/Letterbox.h"
#include "engine/widgets/Image.h"
#include "tests/support/Harness.h"
#include "tests/support/Png.h"
#include "tests/support/LogCapture.h"

using eng::SkeletonAnimator;
using testing_support::Harness;

namespace {

const std::string kChicken = "Bonekit/animal/chicken/bonekit_SkeletonData";
const std::string kTeleporter = "Bonekit/effect/feidie/bonekit_SkeletonData";
const std::string kStar = "Bonekit/effect/star/bonekit_SkeletonData";

// Names in one column of a shipped table of both modes.
std::set<std::string> TableColumn(const std::string& asset, const std::string& field) {
  std::set<std::string> out;
  for (const char* folder : {"Config", "Config_Audit"}) {
    const auto text = eng::Resources::LoadText(std::string(folder) + "/" + asset);
    if (!text) continue;
    for (const auto& row : nlohmann::json::parse(*text))
      if (row.contains(field) && row[field].is_string()) out.insert(row[field].get<std::string>());
  }
  return out;
}

class BonekitPlayTest : public ::testing::Test {
 protected:
  BonekitPlay* Make(const std::string& name, const std::string& res, eng::Node* parent = nullptr) {
    eng::Node* n = parent ? parent->CreateChild(name) : h.CreateRoot(name);
    auto* play = n->AddComponent<BonekitPlay>();
    if (!res.empty()) {
      EXPECT_TRUE(play->SetSkeleton(res)) << res;
    }
    return play;
  }

  testing_support::LogCapture log;
  Harness h;
};

TEST_F(BonekitPlayTest, StartsTheSkeletonsOwnStartingAnimation) {
  BonekitPlay* chicken = Make("chicken", kChicken);
  BonekitPlay* star = Make("star", kStar);
  EXPECT_EQ(chicken->bonekit()->CurrentAnimation(), "");  // nothing until the node starts
  h.StepFrames(1);
  EXPECT_EQ(chicken->bonekit()->CurrentAnimation(), "walk");
  EXPECT_TRUE(chicken->bonekit()->IsLooping());
  EXPECT_EQ(star->bonekit()->CurrentAnimation(), "play");
  EXPECT_FALSE(star->bonekit()->IsLooping());  // the star effect plays once and holds
  h.Step(2.f);
  EXPECT_TRUE(star->bonekit()->IsComplete());
  EXPECT_FALSE(chicken->bonekit()->IsComplete());
}

TEST_F(BonekitPlayTest, NamedAnimationRestartsFromTheSetupPose) {
  BonekitPlay* ufo = Make("ufo", kTeleporter);
  h.StepFrames(1);
  ufo->Play("chuansong", false);
  EXPECT_EQ(ufo->bonekit()->CurrentAnimation(), "chuansong");
  EXPECT_FALSE(ufo->bonekit()->IsLooping());
  h.Step(0.5f);
  EXPECT_GT(ufo->bonekit()->SlotAlpha("beam"), 0.5f);  // the beam is down mid-way
  ufo->Play("chuansong2", true);
  EXPECT_EQ(ufo->bonekit()->TrackTime(), 0.f);
  EXPECT_EQ(ufo->bonekit()->SlotAlpha("beam"), 0.f);  // a new animation starts from the setup pose
  EXPECT_TRUE(ufo->bonekit()->IsLooping());
  ufo->Play();
  EXPECT_EQ(ufo->bonekit()->CurrentAnimation(), "idle");
}

TEST_F(BonekitPlayTest, EmptyNameStopsAndUnknownNameKeepsTheCurrentOne) {
  BonekitPlay* chicken = Make("chicken", kChicken);
  h.StepFrames(1);
  chicken->Play("heshui", true);
  chicken->Play("dance", true);
  EXPECT_TRUE(log.ExpectError("skeleton chicken: no animation named 'dance'"));
  EXPECT_EQ(chicken->bonekit()->CurrentAnimation(), "heshui");
  chicken->Play("", true);
  EXPECT_EQ(chicken->bonekit()->CurrentAnimation(), "");
  const auto pose = *chicken->bonekit()->Pose("head");
  h.Step(0.5f);
  EXPECT_EQ(chicken->bonekit()->Pose("head")->rotation, pose.rotation);  // nothing plays
}

TEST_F(BonekitPlayTest, TimeScaleFacingAndAlpha) {
  BonekitPlay* a = Make("a", kChicken);
  BonekitPlay* b = Make("b", kChicken);
  h.StepFrames(1);  // started, and one frame played
  b->changeTimeScale(3.f);
  h.StepFrames(6);
  EXPECT_NEAR(a->bonekit()->TrackTime(), 7.f / 60, 1e-4f);
  EXPECT_NEAR(b->bonekit()->TrackTime(), 1.f / 60 + 3 * 6.f / 60, 1e-4f);

  eng::Node* skeleton = a->node().Find("skeleton");
  ASSERT_NE(skeleton, nullptr);
  EXPECT_EQ(skeleton->localScale.x, 1.f);
  a->changeDir(true);
  EXPECT_EQ(skeleton->localScale.x, -1.f);
  a->changeDir(false);
  EXPECT_EQ(skeleton->localScale.x, 1.f);

  a->changeAlpha(0.6f);
  EXPECT_FLOAT_EQ(a->bonekit()->color().a, 0.6f);
  EXPECT_FLOAT_EQ(a->bonekit()->SlotImage("body")->color.a, 0.6f);
  EXPECT_FLOAT_EQ(a->bonekit()->SlotImage("drop")->color.a, 0.f);  // a hidden part stays hidden
}

TEST_F(BonekitPlayTest, MissingSkeletonLeavesNoLookAndLaterCallsAreHarmless) {
  BonekitPlay* car = Make("car", "");
  EXPECT_FALSE(car->SetSkeleton("Bonekit/feiji/car_rocket/bonekit_SkeletonData"));
  EXPECT_TRUE(log.ExpectError("skeleton not found: Bonekit/feiji/car_rocket/bonekit_SkeletonData"));
  EXPECT_EQ(car->node().children().size(), 0u);
  car->Play("run", true);
  car->changeTimeScale(2);
  car->changeDir(true);
  car->changeAlpha(0.5f);
  h.StepFrames(2);
  EXPECT_EQ(car->bonekit()->CurrentAnimation(), "");

  // A vehicle whose store level changes swaps its look; a missing one removes the old look.
  EXPECT_TRUE(car->SetSkeleton("Bonekit/feiji/car_cart/bonekit_SkeletonData"));
  car->Play();
  EXPECT_EQ(car->bonekit()->CurrentAnimation(), "run");
  EXPECT_EQ(car->node().children().size(), 1u);
  EXPECT_FALSE(car->SetSkeleton("Bonekit/feiji/../../../etc/passwd"));
  EXPECT_TRUE(log.ExpectErrorContaining("skeleton path refused"));
  EXPECT_EQ(car->node().children().size(), 0u);
}

TEST_F(BonekitPlayTest, UsesTheGraphicAlreadyOnItsNode) {
  eng::Node* n = h.CreateRoot("n");
  auto* g = n->AddComponent<SkeletonAnimator>();
  auto* play = n->AddComponent<BonekitPlay>();
  EXPECT_EQ(play->bonekit(), g);
  EXPECT_EQ(play->bonekit(), g);
}

// Every farm kind and vehicle the tables name has its skeleton, with the animations the farm plays,
// and every sprite they draw exists.
TEST_F(BonekitPlayTest, EveryTableNameHasItsSkeleton) {
  const auto kinds = TableColumn("FarmActive.json", "aniRes");
  const auto vehicles = TableColumn("Store.json", "planeRes");
  ASSERT_FALSE(kinds.empty());
  ASSERT_FALSE(vehicles.empty());
  struct Case {
    std::string path;
    std::vector<std::string> animations;
  };
  std::vector<Case> cases;
  for (const auto& k : kinds) cases.push_back({"Bonekit/animal/" + k + "/bonekit_SkeletonData", {"walk", "heshui"}});
  for (const auto& v : vehicles) cases.push_back({"Bonekit/feiji/" + v + "/bonekit_SkeletonData", {"run"}});
  cases.push_back({kTeleporter, {"idle", "chuansong", "chuansong2"}});
  cases.push_back({kStar, {"play"}});
  cases.push_back({"Bonekit/effect/lubu/bonekit_SkeletonData", {"play"}});
  cases.push_back({"Bonekit/effect/lubu2/bonekit_SkeletonData", {"play"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto data = eng::SkeletonData::Load(c.path);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->defaultAnimation(), c.animations.front());
    for (const auto& a : c.animations) {
      const auto* anim = data->FindAnimation(a);
      ASSERT_NE(anim, nullptr) << a;
      EXPECT_GT(anim->duration, 0.f) << a;
    }
    for (const auto& s : data->slots()) {
      EXPECT_TRUE(std::filesystem::exists(eng::Image::SpritePath(s.atlas, s.sprite))) << s.sprite;
      EXPECT_GT(s.width, 0.f);
      EXPECT_GT(s.height, 0.f);
    }
  }
}

// Animals face left as drawn, so the farm mirrors them to walk right to the trough.
TEST_F(BonekitPlayTest, AnimalsFaceLeftUntilMirrored) {
  BonekitPlay* chicken = Make("chicken", kChicken);
  h.StepFrames(1);
  const float headX = chicken->bonekit()->SlotNode("head")->WorldPosition().x;
  const float bodyX = chicken->bonekit()->SlotNode("body")->WorldPosition().x;
  EXPECT_LT(headX, bodyX);
  chicken->changeDir(true);
  EXPECT_GT(chicken->bonekit()->SlotNode("head")->WorldPosition().x, bodyX);
}

// Several animals mid-walk and drinking, the teleporter beaming, the star effect and vehicles, drawn
// by the real renderer (written to the artifacts folder as bonekit_farm.png).
TEST_F(BonekitPlayTest, ScreenshotOfTheFarmSkeletons) {
  eng::Node* bg = h.CreateRoot("bg");
  bg->size = {720, 1280};
  bg->AddComponent<eng::Image>("")->color = eng::Color::FromBytes(0x9c, 0xd6, 0x5e);
  struct Placed {
    std::string res, anim;
    float x, y, scale, time;
    bool mirror;
  };
  const std::vector<Placed> placed = {
      {"Bonekit/animal/chicken/bonekit_SkeletonData", "walk", -230, 420, 1.f, 0.1f, true},
      {"Bonekit/animal/cow/bonekit_SkeletonData", "walk", 0, 420, 1.f, 0.25f, true},
      {"Bonekit/animal/giraffe/bonekit_SkeletonData", "walk", 230, 420, 1.f, 0.4f, false},
      {"Bonekit/animal/sheep/bonekit_SkeletonData", "heshui", -230, 170, 1.f, 0.5f, true},
      {"Bonekit/animal/duck/bonekit_SkeletonData", "heshui", 0, 170, 1.f, 0.3f, false},
      {"Bonekit/animal/elephant/bonekit_SkeletonData", "heshui", 230, 170, 1.f, 0.45f, true},
      {kTeleporter, "chuansong", -170, 60, 1.f, 0.6f, false},
      {kStar, "play", 180, -200, 1.f, 0.5f, false},
      {"Bonekit/animal/pig/bonekit_SkeletonData", "walk", 180, -220, 1.f, 0.1f, true},
      {"Bonekit/effect/lubu2/bonekit_SkeletonData", "play", 200, -450, 1.f, 0.3f, false},
      {"Bonekit/animal/horse/bonekit_SkeletonData", "walk", 200, -450, 1.f, 0.3f, false},
      {"Bonekit/feiji/car_truck/bonekit_SkeletonData", "run", -170, -460, 1.f, 0.2f, false},
      {"Bonekit/feiji/car_plane/bonekit_SkeletonData", "run", -170, -620, 1.f, 0.4f, false},
      {"Bonekit/feiji/car_tractor/bonekit_SkeletonData", "run", 180, -620, 1.f, 0.1f, false},
  };
  std::vector<BonekitPlay*> plays;
  for (size_t i = 0; i < placed.size(); ++i) {
    const Placed& p = placed[i];
    BonekitPlay* play = Make("s" + std::to_string(i), p.res);
    play->node().localPosition = {p.x, p.y, 0};
    play->node().localScale = {p.scale, p.scale, 1};
    plays.push_back(play);
  }
  h.StepFrames(1);
  for (size_t i = 0; i < placed.size(); ++i) {
    plays[i]->Play(placed[i].anim, placed[i].anim != "chuansong" && placed[i].anim != "play");
    plays[i]->changeDir(placed[i].mirror);
  }
  // Each one stopped at its own moment of its animation.
  for (int f = 0; f < 40; ++f) {
    for (size_t i = 0; i < placed.size(); ++i) plays[i]->changeTimeScale(f * (1.f / 60) < placed[i].time ? 1.f : 0.f);
    h.StepFrames(1);
  }
  const std::string file = h.Screenshot("bonekit_farm");
  ASSERT_FALSE(file.empty());
  const testing_support::Png shot(file);
  ASSERT_TRUE(shot.ok());
  // The grass shows between the pictures; the cow's white body, the teleporter's beam and the
  // truck's cream box are drawn where they should be.
  const testing_support::Rgba grass = shot.AtDesign(-330, -150);
  EXPECT_EQ(grass.r, 0x9c);
  EXPECT_EQ(grass.g, 0xd6);
  const testing_support::Rgba cow = shot.AtDesign(0, 420 + 70);
  EXPECT_GT(cow.r, 230);
  EXPECT_GT(cow.b, 230);
  const testing_support::Rgba beam = shot.AtDesign(-170, 60 - 120);
  EXPECT_FALSE(beam.r == grass.r && beam.g == grass.g && beam.b == grass.b);
  EXPECT_GT(beam.r, grass.r);  // the pale beam lightens the grass
}

}  // namespace
