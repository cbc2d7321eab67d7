#pragma once
// Skeleton animation data ("Bonekit" files): bones with parents, one sprite per slot in drawing
// order, and named animations of linear keyframes (translate, rotate, scale of bones; alpha of
// slots). Loaded from JSON under the asset root and shared: one parsed copy per file.
//
// File format (assets/Bonekit/README.md has the long form):
//   { "skeleton": { "name": "chicken", "defaultAnimation": "walk", "defaultLoop": true },
//     "bones": [ { "name": "root" }, { "name": "body", "parent": "root", "x": 0, "y": 60,
//                "rotation": 0, "scaleX": 1, "scaleY": 1 } ],
//     "slots": [ { "name": "body", "bone": "body", "sprite": "ani_chicken_body", "atlas": "character",
//                "x": 0, "y": 0, "rotation": 0, "width": 160, "height": 120, "color": "#ffffff" } ],
//     "animations": { "walk": { "duration": 0.6,
//        "bones": { "body": { "translate": [[0, 0, 0], [0.3, 0, 3]], "rotate": [[0, 0]], "scale": [[0, 1, 1]] } },
//        "slots": { "body": { "alpha": [[0, 1]] } } } } }
// Units are design units and degrees (counter-clockwise), y up. A bone's parent must come before it.
// Bone keys are relative to the setup pose: translate adds, rotate adds, scale multiplies. A slot's
// alpha key replaces the alpha of its setup colour (so a slot can start hidden and fade in).
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/widgets/Color.h"

namespace eng {

// A skeleton file that is not valid (bad JSON, unknown names, bad numbers).
class SkeletonFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BoneData {
  std::string name;
  int parent = -1;  // index of an earlier bone, or -1 for a root bone
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string atlas = "character";
  std::string sprite;                // empty: the slot draws nothing
  float x = 0, y = 0, rotation = 0;  // the sprite's centre and turn in its bone's space
  float width = 0, height = 0;       // drawn size
  Color color = Color::White();
};

struct ScalarKey {
  float time = 0;
  float value = 0;
};

struct VectorKey {
  float time = 0;
  float x = 0, y = 0;
};

struct BoneTimeline {
  int bone = 0;
  std::vector<VectorKey> translate;
  std::vector<ScalarKey> rotate;
  std::vector<VectorKey> scale;
};

struct SlotTimeline {
  int slot = 0;
  std::vector<ScalarKey> alpha;
};

struct AnimationData {
  std::string name;
  float duration = 0;  // seconds; the last key time unless the file says more
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
};

class SkeletonData {
 public:
  // The skeleton at an asset path ("Bonekit/animal/chicken/bonekit_SkeletonData", ".json" optional),
  // parsed once and shared. Returns nullptr with an error logged when the path is refused (absolute,
  // "..", backslashes), the file is missing, or it is not a valid skeleton; failures are not
  // remembered, so a file that appears later loads.
  static std::shared_ptr<const SkeletonData> Load(const std::string& path);
  // Parses skeleton JSON; `name` is used in messages. Throws SkeletonFormatError.
  static std::shared_ptr<const SkeletonData> Parse(const std::string& json, const std::string& name);
  // Whether an asset path is acceptable to Load (relative, inside the asset root).
  static bool SafePath(const std::string& path);
  static void ClearCache();

  const std::string& name() const { return name_; }
  const std::vector<BoneData>& bones() const { return bones_; }
  const std::vector<SlotData>& slots() const { return slots_; }
  const std::vector<AnimationData>& animations() const { return animations_; }
  const std::string& defaultAnimation() const { return defaultAnimation_; }  // may be empty
  bool defaultLoop() const { return defaultLoop_; }

  const AnimationData* FindAnimation(const std::string& name) const;
  int FindBone(const std::string& name) const;  // index or -1
  int FindSlot(const std::string& name) const;  // index or -1

 private:
  std::string name_;
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<AnimationData> animations_;
  std::string defaultAnimation_;
  bool defaultLoop_ = true;
};

}  // namespace eng
