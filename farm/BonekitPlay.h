#pragma once
// One skeleton animation graphic of the farm (an animal's look, a vehicle, the teleporter, the star
// effect, the new-animal screen's animal): the game-side handle on the eng::SkeletonAnimator of the
// same node. The graphic starts its own starting animation when the node starts.
#include <string>

#include "engine/anim/SkeletonAnimator.h"
#include "engine/core/Component.h"

class BonekitPlay : public eng::Component {
 public:
  // The skeleton's own starting animation with its own loop flag (nothing when it has none).
  void Play();
  // Clears every track; an empty name stops there, so nothing plays. Otherwise the skeleton goes
  // back to its setup pose and plays `animationName` on track 0. A name the skeleton does not have
  // logs an error and leaves the current animation playing.
  void Play(const std::string& animationName, bool loop);
  // Playback speed factor.
  void changeTimeScale(float time);
  // Facing: mirrored (a half turn about the vertical axis) when isLeft, else as drawn.
  void changeDir(bool isLeft);
  // The graphic's colour alpha (only written when it differs).
  void changeAlpha(float a);

  // Loads the skeleton at a resource path ("Bonekit/animal/chicken/bonekit_SkeletonData"), shared
  // with every other user of that path, and gives it to the graphic in its setup pose. When it
  // cannot be loaded the graphic is left without a look (an error is logged) and false is returned.
  bool SetSkeleton(const std::string& resPath);

  // The skeleton graphic of this node, looked up on first use and kept (added when the node has none).
  eng::SkeletonAnimator* bonekit();

  void Start() override;

 private:
  eng::SkeletonAnimator* _bonekit = nullptr;
};
