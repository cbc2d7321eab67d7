/*
 * Drives the skeleton animator on the same node: it starts animations on track 0 and sets speed,
 * facing, alpha and skeleton, with bonekit() finding or adding the animator on first use so that
 * callers need not wait for Start.
 */
#include "farm/BonekitPlay.h"

#include "engine/core/Node.h"

eng::SkeletonAnimator* BonekitPlay::bonekit() {
  if (!_bonekit) {
    _bonekit = node().GetComponent<eng::SkeletonAnimator>();
    if (!_bonekit) _bonekit = node().AddComponent<eng::SkeletonAnimator>();
  }
  return _bonekit;
}

void BonekitPlay::Start() { Play(); }

void BonekitPlay::Play() {
  eng::SkeletonAnimator* g = bonekit();
  const eng::SkeletonData* data = g->skeleton();
  if (!data) return;
  // A skeleton without a starting animation passes an empty name, which makes the two-argument
  // Play clear the tracks; with no skeleton at all, the return above leaves them untouched.
  Play(data->defaultAnimation(), data->defaultLoop());
}

void BonekitPlay::Play(const std::string& animationName, bool loop) {
  eng::SkeletonAnimator* g = bonekit();
  const eng::SkeletonData* data = g->skeleton();
  if (data && !animationName.empty() && !data->FindAnimation(animationName)) {
    g->SetAnimation(0, animationName, loop);  // logs the unknown name; the current one keeps playing
    return;
  }
  g->ClearTracks();
  if (animationName.empty() || !data) return;
  // From no track, the new animation's pose is made from the setup pose.
  g->SetAnimation(0, animationName, loop);
}

void BonekitPlay::changeTimeScale(float time) { bonekit()->timeScale = time; }

void BonekitPlay::changeDir(bool isLeft) { bonekit()->SetMirror(isLeft); }

void BonekitPlay::changeAlpha(float a) {
  eng::SkeletonAnimator* g = bonekit();
  eng::Color c = g->color();
  if (c.a == a) return;
  c.a = a;
  g->SetColor(c);
}

bool BonekitPlay::SetSkeleton(const std::string& resPath) {
  auto data = eng::SkeletonData::Load(resPath);
  bonekit()->SetSkeleton(data);
  return data != nullptr;
}
