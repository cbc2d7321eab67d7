// The skeleton player: the nodes it builds, keyframe sampling, looping and completion, tracks,
// mirroring and colour, replacing the skeleton, and what pauses it.
#include "engine/anim/SkeletonAnimator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/PointerDispatcher.h"
#include "tests/support/LogCapture.h"

using eng::SkeletonAnimator;
using eng::SkeletonData;

namespace {

// An arm: root -> shoulder (at x 10) -> hand (20 further along the shoulder). Slots are listed so
// that the hand is drawn under the body.
const char* kArm = R"({
  "skeleton": {"name": "arm", "defaultAnimation": "wave"},
  "bones": [{"name": "root"},
            {"name": "shoulder", "parent": "root", "x": 10},
            {"name": "hand", "parent": "shoulder", "x": 20}],
  "slots": [{"name": "hand", "bone": "hand", "sprite": "p_hand", "x": 5, "width": 8, "height": 6},
            {"name": "body", "bone": "root", "sprite": "p_body", "width": 30, "height": 40, "color": "#ff000080"},
            {"name": "hint", "bone": "root", "sprite": ""}],
  "animations": {
    "wave": {"duration": 1,
             "bones": {"shoulder": {"rotate": [[0.2, 0], [0.6, 40]],
                                    "translate": [[0, 0, 0], [1, 10, -20]],
                                    "scale": [[0, 1, 1], [1, 3, 2]]}},
             "slots": {"body": {"alpha": [[0, 0], [1, 1]]}}},
    "lift": {"duration": 0.5, "bones": {"shoulder": {"rotate": [[0, 90]]}}},
    "grip": {"bones": {"hand": {"rotate": [[0, -30], [0.5, 30]]}}}
  }
})";

// Each test gets its own scene holding one arm that has a skeleton but no animation yet, so a test
// chooses what plays. The scene owns the node and the component; node and anim are plain pointers
// that stay usable while the scene keeps that root.
class SkeletonAnimatorTest : public ::testing::Test {
 protected:
  SkeletonAnimatorTest() {
    // The clock is static state shared between tests, so it is reset before the scene takes its
    // first step.
    eng::Time::Reset();
    scene.MakeCurrent();
    node = scene.CreateRoot("arm");
    anim = node->AddComponent<SkeletonAnimator>();
    anim->SetSkeleton(data);
  }
  // Splits the given time evenly over the frames: Step(1.2f, 6) runs six frames of 0.2 s, while
  // Step(0.4f) is a single frame of 0.4 s. The frame count matters where a test checks that
  // something happens once and not again in the following frame.
  void Step(float seconds, int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Step(seconds / frames);
  }
  // Reads the sampled pose rather than the node's transform. The result of Pose is dereferenced
  // unchecked, so the bone must exist in the current skeleton.
  float Rot(const char* bone) const { return anim->Pose(bone)->rotation; }

  testing_support::LogCapture log;
  eng::Scene scene{"test"};
  // Parsed while the members are initialised, which is before the constructor body hands it to
  // SetSkeleton.
  std::shared_ptr<const SkeletonData> data = SkeletonData::Parse(kArm, "arm");
  eng::Node* node = nullptr;
  SkeletonAnimator* anim = nullptr;
};

TEST_F(SkeletonAnimatorTest, BuildsBoneNodesAndSlotImagesInDrawingOrder) {
  eng::Node* sk = node->Find("skeleton");
  ASSERT_NE(sk, nullptr);
  // Bone nodes nest as the bones do in the file, so the lookup by name and the path through the
  // parents reach the same node.
  EXPECT_EQ(anim->BoneNode("hand"), node->Find("skeleton/bones/root/shoulder/hand"));
  ASSERT_EQ(sk->children().size(), 4u);  // bones, then the slots in order
  EXPECT_EQ(sk->children()[1]->name(), "hand");
  EXPECT_EQ(sk->children()[2]->name(), "body");
  EXPECT_EQ(sk->children()[3]->name(), "hint");
  const eng::Image* body = anim->SlotImage("body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->sprite, "p_body");
  EXPECT_EQ(body->atlas, "character");
  EXPECT_FALSE(body->raycastTarget);  // the look never swallows taps meant for the game's buttons
  EXPECT_EQ(anim->SlotNode("body")->size, (eng::Vec2{30, 40}));
  EXPECT_FLOAT_EQ(body->color.r, 1);
  EXPECT_FLOAT_EQ(body->color.g, 0);
  // The last two digits of #ff000080 are the alpha: hex 80 is 128, giving 128 / 255, about 0.502.
  EXPECT_NEAR(body->color.a, 128 / 255.f, 1e-6);
  EXPECT_FLOAT_EQ(anim->SlotImage("hint")->color.a, 0);  // no sprite: nothing drawn
  // Setup pose: the hand's centre sits 10 + 20 + 5 along x.
  EXPECT_FLOAT_EQ(anim->SlotNode("hand")->localPosition.x, 35);
  EXPECT_EQ(anim->CurrentAnimation(), "");  // the component never starts an animation by itself
}

// At 0.4 s the rotation is halfway between its keys at 0.2 and 0.6, so 20 of 40 degrees. The
// translation has gone 0.4 of its way, giving x = 10 + 4 and y = -8, and scaleX is 1 + 0.4 * 2 =
// 1.8.
TEST_F(SkeletonAnimatorTest, KeysInterpolateLinearlyAndHoldOutsideTheirRange) {
  struct Case {
    float time;
    float rotation, x, y, scaleX, scaleY, alpha;
  };
  const Case cases[] = {
      {0.0f, 0, 10, 0, 1, 1, 0},  // before the first rotate key (0.2) its value holds
      {0.2f, 0, 12, -4, 1.4f, 1.2f, 0.2f},
      {0.4f, 20, 14, -8, 1.8f, 1.4f, 0.4f},
      {0.6f, 40, 16, -12, 2.2f, 1.6f, 0.6f},
      {0.9f, 40, 19, -18, 2.8f, 1.9f, 0.9f},  // after the last rotate key it holds
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    // Setting the animation that already plays starts it over. Otherwise the times of the cases
    // would add up, and the third would be sampled at 0.6 instead of 0.4.
    anim->SetAnimation(0, "wave", false);
    // The case at time 0 runs no frame, so it also shows that SetAnimation poses the skeleton at
    // once.
    if (c.time > 0) Step(c.time);
    const auto* p = anim->Pose("shoulder");
    EXPECT_NEAR(p->rotation, c.rotation, 1e-3);
    EXPECT_NEAR(p->x, c.x, 1e-3);  // setup x 10 plus the keyed offset
    EXPECT_NEAR(p->y, c.y, 1e-3);
    EXPECT_NEAR(p->scaleX, c.scaleX, 1e-3);
    EXPECT_NEAR(p->scaleY, c.scaleY, 1e-3);
    EXPECT_NEAR(anim->SlotAlpha("body"), c.alpha, 1e-3);  // the key replaces the colour's alpha
    EXPECT_NEAR(anim->SlotImage("body")->color.a, c.alpha, 1e-3);
    eng::Node* bone = anim->BoneNode("shoulder");
    EXPECT_NEAR(bone->localRotation, c.rotation, 1e-3);
    EXPECT_NEAR(bone->localScale.x, c.scaleX, 1e-3);
  }
}

TEST_F(SkeletonAnimatorTest, SlotsFollowTheirBonesThroughTheHierarchy) {
  // The shoulder stays at (10, 0) while its children swing upwards: the hand bone lands at (10,
  // 20), and the slot's offset of 5 along that bone puts its centre at (10, 25). No frame is
  // needed for this.
  anim->SetAnimation(0, "lift", true);  // the shoulder turns 90 degrees
  const eng::Node* hand = anim->SlotNode("hand");
  EXPECT_NEAR(hand->localPosition.x, 10, 1e-4);
  EXPECT_NEAR(hand->localPosition.y, 25, 1e-4);
  EXPECT_NEAR(hand->localRotation, 90, 1e-3);
  // The first key of "grip" is -30 at time 0, so the hand ends at 90 - 30 = 60 degrees. The
  // shoulder keeps its turn because track 1 does not key it. The slot centre becomes (12.5,
  // 24.33), since only the last 5 units follow the hand's own angle.
  anim->SetAnimation(1, "grip", true);  // the hand turns back 30 on top
  EXPECT_NEAR(anim->SlotNode("hand")->localRotation, 60, 1e-3);
  EXPECT_NEAR(hand->localPosition.x, 10 + 20 * std::cos(90 * M_PI / 180) + 5 * std::cos(60 * M_PI / 180), 1e-4);
  EXPECT_NEAR(hand->localPosition.y, 20 + 5 * std::sin(60 * M_PI / 180), 1e-4);

  // Mirroring turns the whole drawing about the vertical axis through the node.
  node->localPosition = {100, 0, 0};
  // The flip leaves the slot's local position alone and shows in world space only: local x 12.5
  // under a node at 100 ends up at 87.5. The horizontal world scale turns negative.
  anim->SetMirror(true);
  EXPECT_TRUE(anim->mirrored());
  EXPECT_NEAR(hand->WorldPosition().x, 100 - hand->localPosition.x, 1e-3);
  EXPECT_LT(hand->WorldScale().x, 0);
}

TEST_F(SkeletonAnimatorTest, LoopingWrapsAndAnEndedAnimationCompletesOnce) {
  std::vector<std::pair<int, std::string>> done;
  anim->OnComplete([&](int track, const std::string& name) { done.emplace_back(track, name); });
  anim->SetAnimation(0, "lift", true);
  // "lift" lasts 0.5 s, so 1.2 s is two full rounds and 0.2 s into the third.
  Step(1.2f, 6);
  EXPECT_NEAR(anim->TrackTime(), 0.2f, 1e-4);
  EXPECT_TRUE(done.empty());  // a looping animation never completes
  anim->SetAnimation(0, "wave", false);
  Step(0.9f, 3);
  EXPECT_TRUE(done.empty());
  EXPECT_FALSE(anim->IsComplete());
  // Two frames of 0.1 s take the time from 0.9 past the end at 1. The second frame makes the
  // crossing certain even if rounding leaves the first just short, and the single entry in done
  // shows that the extra frame reports nothing more.
  Step(0.2f, 2);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0], (std::pair<int, std::string>{0, "wave"}));
  EXPECT_TRUE(anim->IsComplete());
  EXPECT_FLOAT_EQ(anim->TrackTime(), 1.f);  // holds its last frame
  Step(1.f, 4);
  EXPECT_EQ(done.size(), 1u);
  EXPECT_NEAR(Rot("shoulder"), 40, 1e-4);
}

// The handler replaces the very track that is reporting its end, so the player must cope with its
// tracks changing during the callback. The name check keeps the handler from reacting to other
// animations.
TEST_F(SkeletonAnimatorTest, CompletionHandlerMayStartTheNextAnimation) {
  anim->OnComplete([&](int, const std::string& name) {
    if (name == "lift") anim->SetAnimation(0, "wave", true);
  });
  anim->SetAnimation(0, "lift", false);
  Step(0.6f, 2);
  EXPECT_EQ(anim->CurrentAnimation(), "wave");
  EXPECT_TRUE(anim->IsLooping());
  // The second 0.3 s frame overshoots the 0.5 s animation by 0.1 s. That remainder is not carried
  // into the new animation, which begins at 0.
  EXPECT_EQ(anim->TrackTime(), 0.f);
}

// Tracks are merged per keyed property, not per bone: "lift" takes over the shoulder's rotation
// while "wave" goes on moving the same bone. Track 1 stays empty, so tracks may have gaps between
// them.
TEST_F(SkeletonAnimatorTest, HigherTracksOverrideWhatTheyKey) {
  anim->SetAnimation(0, "wave", true);
  anim->SetAnimation(2, "lift", true);
  Step(0.4f);
  EXPECT_NEAR(Rot("shoulder"), 90, 1e-4);            // track 2 keys the rotation
  EXPECT_NEAR(anim->Pose("shoulder")->x, 14, 1e-4);  // track 0 still moves it
  EXPECT_EQ(anim->CurrentAnimation(1), "");
  // With track 2 gone, the next frame shows track 0 again at 0.5 s: (0.5 - 0.2) / 0.4 * 40 = 30
  // degrees. Its clock kept running while it was overridden.
  anim->ClearTrack(2);
  Step(0.1f);
  EXPECT_NEAR(Rot("shoulder"), 30, 1e-3);
}

// A refused call returns false, logs an error and leaves the running animation in place. Both ends
// of the track range are tried.
TEST_F(SkeletonAnimatorTest, UnknownNamesAndBadTracksKeepWhatPlays) {
  anim->SetAnimation(0, "wave", true);
  EXPECT_FALSE(anim->SetAnimation(0, "jump", true));
  EXPECT_TRUE(log.ExpectError("skeleton arm: no animation named 'jump'"));
  EXPECT_FALSE(anim->SetAnimation(-1, "wave", true));
  EXPECT_FALSE(anim->SetAnimation(99, "wave", true));
  EXPECT_TRUE(log.ExpectError("skeleton arm: no track -1"));
  EXPECT_TRUE(log.ExpectError("skeleton arm: no track 99"));
  EXPECT_EQ(anim->CurrentAnimation(), "wave");

  // Without a skeleton there is no skeleton name to report, so the error names the node instead.
  auto* bare = scene.CreateRoot("bare")->AddComponent<SkeletonAnimator>();
  EXPECT_FALSE(bare->SetAnimation(0, "wave", true));
  EXPECT_TRUE(log.ExpectError("skeleton animation 'wave' set on a node without a skeleton: bare"));
}

// Clearing stops the tracks without touching the pose, so the 90 degrees survive the next frame.
// Going back to the setup pose is a separate call and takes effect without a frame.
TEST_F(SkeletonAnimatorTest, ClearingKeepsThePoseAndSetupPoseResetsIt) {
  anim->SetAnimation(0, "lift", true);
  anim->ClearTracks();
  Step(0.5f);
  EXPECT_NEAR(Rot("shoulder"), 90, 1e-4);
  anim->SetToSetupPose();
  EXPECT_NEAR(Rot("shoulder"), 0, 1e-4);
  EXPECT_NEAR(anim->SlotNode("hand")->localPosition.x, 35, 1e-4);
}

// The tint multiplies the slot's own colour, so a slot without a sprite stays at alpha 0 whatever
// the tint. A keyed alpha first replaces the slot's alpha and is then multiplied: 0.5 * 0.5 =
// 0.25.
TEST_F(SkeletonAnimatorTest, ColourTintsEverySlot) {
  anim->SetColor({0.5f, 1, 1, 0.5f});
  const eng::Image* body = anim->SlotImage("body");
  EXPECT_FLOAT_EQ(body->color.r, 0.5f);
  EXPECT_NEAR(body->color.a, 0.5f * 128 / 255.f, 1e-6);
  EXPECT_FLOAT_EQ(anim->SlotImage("hand")->color.a, 0.5f);
  EXPECT_FLOAT_EQ(anim->SlotImage("hint")->color.a, 0);
  anim->SetAnimation(0, "wave", true);
  Step(0.5f);
  EXPECT_NEAR(body->color.a, 0.25f, 1e-3);  // keyed alpha 0.5, tint 0.5
}

TEST_F(SkeletonAnimatorTest, PausedWhileHiddenOrAtTimeScaleZero) {
  anim->SetAnimation(0, "wave", true);
  Step(0.1f);
  // The 0.3 s spent hidden are lost, not caught up on later: the last check finds only the first
  // 0.1 s plus 0.1 s at double speed.
  node->SetActive(false);
  Step(0.3f);
  EXPECT_NEAR(anim->TrackTime(), 0.1f, 1e-5);
  node->SetActive(true);
  anim->timeScale = 0;
  Step(0.3f);
  // A negative scale holds the clock like 0 does; it does not play backwards.
  anim->timeScale = -2;
  Step(0.3f);
  EXPECT_NEAR(anim->TrackTime(), 0.1f, 1e-5);
  anim->timeScale = 2;
  Step(0.1f);
  EXPECT_NEAR(anim->TrackTime(), 0.3f, 1e-5);
}

TEST_F(SkeletonAnimatorTest, ANewSkeletonReplacesTheOldLookAtOnce) {
  anim->SetAnimation(0, "wave", true);
  anim->SetMirror(true);
  const auto other = SkeletonData::Parse(
      R"({"bones": [{"name": "root"}], "slots": [{"name": "only", "bone": "root", "sprite": "x", "width": 1, "height": 1}]})",
      "other");
  anim->SetSkeleton(other);
  // One child straight after the call, with no frame between, means the old look was removed at
  // once and does not linger beside the new one.
  ASSERT_EQ(node->children().size(), 1u);
  EXPECT_EQ(anim->SlotNode("hand"), nullptr);
  EXPECT_NE(anim->SlotNode("only"), nullptr);
  EXPECT_EQ(anim->CurrentAnimation(), "");                // the tracks went with the old skeleton
  EXPECT_EQ(node->Find("skeleton")->localScale.x, -1.f);  // facing is kept
  Step(0.1f);
  // Null is a valid argument that removes the look. The frame stepped at the end shows that the
  // component can update without a skeleton.
  anim->SetSkeleton(nullptr);
  EXPECT_TRUE(node->children().empty());
  EXPECT_EQ(anim->skeleton(), nullptr);
  Step(0.1f);
}

// The only key is at time 0 and no duration is given, so the length is 0 and there is nothing to
// wrap the time by. The looping run must still pose the bone and stay at 0 without completing; the
// other run completes once, although two frames pass.
TEST_F(SkeletonAnimatorTest, ZeroLengthAnimationsDoNotStall) {
  const auto still = SkeletonData::Parse(
      R"({"bones": [{"name": "root"}], "animations": {"pose": {"bones": {"root": {"rotate": [[0, 15]]}}}}})", "still");
  anim->SetSkeleton(still);
  int completed = 0;
  anim->OnComplete([&](int, const std::string&) { ++completed; });
  anim->SetAnimation(0, "pose", true);
  Step(0.1f, 2);
  EXPECT_EQ(anim->TrackTime(), 0.f);
  EXPECT_NEAR(Rot("root"), 15, 1e-4);
  anim->SetAnimation(0, "pose", false);
  Step(0.1f, 2);
  EXPECT_EQ(completed, 1);
}

}  // namespace

namespace {

// A skeleton is a look: a tap on it reaches the button drawn beneath, even where something that
// would catch hangs under its bones.
TEST_F(SkeletonAnimatorTest, TheLookLetsTapsThroughToWhatLiesBeneath) {
  eng::Node* beneath = scene.CreateRoot("beneath");
  beneath->size = {200, 200};
  beneath->AddComponent<eng::Button>();
  // Detaching and adding again moves the arm to the end of the root list. Ownership passes through
  // the call, so node and anim still point to the same objects.
  scene.AddRoot(scene.DetachRoot(node));  // the arm is drawn last, over the button
  eng::Node* tag = anim->BoneNode("root")->CreateChild("tag");
  tag->size = {100, 100};
  tag->AddComponent<eng::Image>()->raycastTarget = true;
  // The player builds its slot images with this flag off. Turning it on here, as on the tag, means
  // the tap has to pass because of the skeleton itself and not because of the flags.
  anim->SlotImage("body")->raycastTarget = true;
  Step(1 / 60.f);
  // The hit test takes plain pointers in drawing order; the scene goes on owning the roots.
  std::vector<eng::Node*> roots;
  for (const auto& r : scene.roots()) roots.push_back(r.get());
  EXPECT_EQ(eng::PointerDispatcher::HitTest(roots, {0, 0}), beneath);
}

}  // namespace
