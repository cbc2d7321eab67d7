/*
 * Turns skeleton JSON into an immutable SkeletonData that is shared by path. Load checks the path,
 * looks in the process-wide cache and only then reads the text and hands it to Parse, which fills
 * one object section by section. The small helpers at the top read single values and carry a
 * growing location string, so an error names the exact element that was wrong. Errors below Load
 * travel as SkeletonFormatError; Load logs them and returns nullptr, while a direct caller of
 * Parse has to catch them. Names are resolved to indices while parsing, which is why bones are
 * read before slots and both before animations.
 */
#include "engine/anim/SkeletonData.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <unordered_map>

#include "common/Log.h"
#include "common/Resources.h"
#include "engine/widgets/Image.h"

namespace eng {
namespace {

using nlohmann::json;

// Being noreturn lets callers use a value straight after their check without an else branch:
// whatever follows a failed check is never reached.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw SkeletonFormatError(where + ": " + what);
}

// The range is checked on the double, before narrowing, so the float that comes out is always
// finite and within 1e7 either way.
float Number(const json& j, const std::string& where) {
  if (!j.is_number()) Fail(where, "expected a number");
  const double v = j.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > 1e7) Fail(where, "number out of range");
  return static_cast<float>(v);
}

// Only an absent key gives the fallback. A key that is present with the wrong type, null included,
// fails instead of being quietly replaced.
float NumberOr(const json& obj, const char* key, float fallback, const std::string& where) {
  const auto it = obj.find(key);
  return it == obj.end() ? fallback : Number(*it, where + "." + key);
}

std::string StringOr(const json& obj, const char* key, const std::string& fallback, const std::string& where) {
  const auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_string()) Fail(where + "." + key, "expected a string");
  return it->get<std::string>();
}

// Returns a reference, either into obj or to one static empty object, so callers can search or
// iterate the result without a presence check. The reference into obj lasts only as long as obj
// does.
const json& ObjectAt(const json& obj, const char* key, const std::string& where) {
  static const json empty = json::object();
  const auto it = obj.find(key);
  if (it == obj.end()) return empty;
  if (!it->is_object()) Fail(where + "." + key, "expected an object");
  return *it;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" or "#rrggbbaa" (the leading # is optional).
Color ParseColor(const std::string& text, const std::string& where) {
  std::string s = text;
  if (!s.empty() && s[0] == '#') s.erase(0, 1);
  if (s.size() != 6 && s.size() != 8) Fail(where, "colour must be #rrggbb or #rrggbbaa");
  // Starting from 255 leaves a six-digit colour opaque, since the loop then never writes the
  // fourth channel: "#ff8000" gives 255, 128, 0, 255.
  uint8_t ch[4] = {255, 255, 255, 255};
  for (size_t i = 0; i < s.size(); i += 2) {
    const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) Fail(where, "colour must be #rrggbb or #rrggbbaa");
    // i steps over digit pairs, so text positions 0, 2, 4 and 6 land in channels 0 to 3; the pair
    // "80" becomes 8 * 16 + 0 = 128.
    ch[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return Color::FromBytes(ch[0], ch[1], ch[2], ch[3]);
}

// Keys are arrays [time, value] or [time, x, y], in time order.
template <typename Key>
std::vector<Key> ParseKeys(const json& j, const std::string& where, float& lastTime) {
  // The key type decides the array length: two entries for a ScalarKey, three for a VectorKey. The
  // same constant selects the fields filled below at compile time.
  constexpr size_t width = std::is_same_v<Key, ScalarKey> ? 2 : 3;
  if (!j.is_array() || j.empty()) Fail(where, "expected a non-empty array of keys");
  std::vector<Key> keys;
  keys.reserve(j.size());
  // Lies below every accepted time, so the first key passes the order check. Equal neighbouring
  // times pass too; only a step backwards fails.
  float previous = -1;
  for (size_t i = 0; i < j.size(); ++i) {
    const std::string at = where + "[" + std::to_string(i) + "]";
    const json& k = j[i];
    if (!k.is_array() || k.size() != width) Fail(at, width == 2 ? "a key is [time, value]" : "a key is [time, x, y]");
    Key key;
    key.time = Number(k[0], at);
    if (key.time < 0) Fail(at, "key time below 0");
    if (key.time < previous) Fail(at, "key times must not decrease");
    previous = key.time;
    if constexpr (width == 2) {
      key.value = Number(k[1], at);
    } else {
      key.x = Number(k[1], at);
      key.y = Number(k[2], at);
    }
    keys.push_back(key);
  }
  // Keys are in order, so previous now holds this timeline's latest time. The caller passes the
  // same lastTime for each timeline of an animation: ends at 0.3 and then 0.6 leave 0.6.
  lastTime = std::max(lastTime, previous);
  return keys;
}

// Makes "a/b" and "a/b.json" the same file, and so the same cache entry. The comparison is
// case-sensitive.
std::string WithExtension(const std::string& path) {
  const std::string ext = ".json";
  if (path.size() >= ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0) return path;
  return path + ext;
}

// The map owns a reference to each skeleton, so a loaded one stays in memory after its last user
// lets go, until ClearCache.
std::unordered_map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> cache;
  return cache;
}

}  // namespace

bool SkeletonData::SafePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
      path.find('\0') != std::string::npos || path.find(':') != std::string::npos)
    return false;
  size_t start = 0;
  // The bound includes size() so that a trailing slash is seen: for "a/" the second round starts
  // at 2 and finds an empty part, which is refused. For "a/b" start ends at 4, past the size of 3,
  // and the loop stops.
  while (start <= path.size()) {
    // With no further slash find returns npos, which min cuts to the end of the string, giving the
    // last part.
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& path) {
  // Skeleton names come from the tables, which can be updated from outside: a name must stay a
  // plain path under the asset root.
  if (!SafePath(path)) {
    Log::Error("skeleton path refused: " + path);
    return nullptr;
  }
  const std::string relative = WithExtension(path);
  const std::string full = Resources::PathOf(relative);
  auto& cache = Cache();
  // A hit returns before the file is touched, so a changed file is not picked up until ClearCache
  // has been called.
  if (auto it = cache.find(full); it != cache.end()) return it->second;
  const auto text = Resources::LoadText(relative);
  if (!text) {
    Log::Error("skeleton not found: " + path);
    return nullptr;
  }
  try {
    auto data = Parse(*text, path);
    cache.emplace(full, data);
    return data;
  } catch (const SkeletonFormatError& e) {
    // Parse rethrows JSON syntax errors as SkeletonFormatError, so this one handler covers both
    // broken JSON and bad content. The cache is filled only after Parse returns, so nothing
    // half-read gets in.
    Log::Error(std::string("skeleton could not be read: ") + e.what());
    return nullptr;
  }
}

// Drops only the cache's references. Skeletons still held elsewhere stay valid, and the next Load
// of the same path builds a separate copy.
void SkeletonData::ClearCache() { Cache().clear(); }

// Fills a mutable object and hands it out as const only once the whole text has been accepted; a
// failure anywhere throws and discards it.
std::shared_ptr<const SkeletonData> SkeletonData::Parse(const std::string& text, const std::string& name) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    Fail(name, std::string("not JSON (") + e.what() + ")");
  }
  if (!root.is_object()) Fail(name, "expected an object");
  auto data = std::make_shared<SkeletonData>();
  const json& head = ObjectAt(root, "skeleton", name);
  data->name_ = StringOr(head, "name", name, name + ".skeleton");
  data->defaultAnimation_ = StringOr(head, "defaultAnimation", "", name + ".skeleton");
  if (const auto it = head.find("defaultLoop"); it != head.end()) {
    if (!it->is_boolean()) Fail(name + ".skeleton.defaultLoop", "expected true or false");
    data->defaultLoop_ = it->get<bool>();
  }

  // Bones: parents first, so the list is already in the order poses are computed.
  const auto bones = root.find("bones");
  if (bones == root.end() || !bones->is_array() || bones->empty()) Fail(name + ".bones", "expected a non-empty array");
  for (size_t i = 0; i < bones->size(); ++i) {
    const std::string at = name + ".bones[" + std::to_string(i) + "]";
    const json& b = (*bones)[i];
    if (!b.is_object()) Fail(at, "expected an object");
    BoneData bone;
    bone.name = StringOr(b, "name", "", at);
    if (bone.name.empty()) Fail(at, "a bone needs a name");
    if (data->FindBone(bone.name) >= 0) Fail(at, "bone '" + bone.name + "' appears twice");
    const std::string parent = StringOr(b, "parent", "", at);
    if (!parent.empty()) {
      // The current bone is not in the list yet, so only earlier bones can be found. That keeps
      // each parent index below the bone's own and rules out cycles and self-parenting: with
      // "root" at 0, "body" gets parent 0, while the reverse order fails.
      bone.parent = data->FindBone(parent);
      if (bone.parent < 0) Fail(at, "parent '" + parent + "' is not an earlier bone");
    }
    bone.x = NumberOr(b, "x", 0, at);
    bone.y = NumberOr(b, "y", 0, at);
    bone.rotation = NumberOr(b, "rotation", 0, at);
    bone.scaleX = NumberOr(b, "scaleX", 1, at);
    bone.scaleY = NumberOr(b, "scaleY", 1, at);
    data->bones_.push_back(std::move(bone));
  }

  if (const auto slots = root.find("slots"); slots != root.end()) {
    if (!slots->is_array()) Fail(name + ".slots", "expected an array");
    for (size_t i = 0; i < slots->size(); ++i) {
      const std::string at = name + ".slots[" + std::to_string(i) + "]";
      const json& s = (*slots)[i];
      if (!s.is_object()) Fail(at, "expected an object");
      SlotData slot;
      slot.name = StringOr(s, "name", "", at);
      if (slot.name.empty()) Fail(at, "a slot needs a name");
      if (data->FindSlot(slot.name) >= 0) Fail(at, "slot '" + slot.name + "' appears twice");
      const std::string bone = StringOr(s, "bone", "", at);
      // A missing "bone" arrives as an empty name, which no bone can have, so it fails the check
      // below as well.
      slot.bone = data->FindBone(bone);
      if (slot.bone < 0) Fail(at, "bone '" + bone + "' does not exist");
      slot.atlas = StringOr(s, "atlas", "character", at);
      slot.sprite = StringOr(s, "sprite", "", at);
      // An empty sprite is allowed, but the atlas name is checked even then. This has to come
      // before the size lookup, which passes both names on.
      if ((!slot.sprite.empty() && !SafePath(slot.sprite)) || !SafePath(slot.atlas))
        Fail(at, "sprite and atlas must be plain names");
      slot.x = NumberOr(s, "x", 0, at);
      slot.y = NumberOr(s, "y", 0, at);
      slot.rotation = NumberOr(s, "rotation", 0, at);
      // Without a size the sprite is drawn at the size written in its file.
      std::optional<Vec2> native;
      // Looked up only when a dimension is missing, and each given one still wins: width 160 with
      // a native size of 200 x 120 gives 160 x 120. With no native size a missing dimension
      // becomes 0.
      if ((!s.contains("width") || !s.contains("height")) && !slot.sprite.empty())
        native = Image::NativeSizeOf(slot.atlas, slot.sprite);
      slot.width = NumberOr(s, "width", native ? native->x : 0, at);
      slot.height = NumberOr(s, "height", native ? native->y : 0, at);
      if (slot.width < 0 || slot.height < 0) Fail(at, "size below 0");
      slot.color = ParseColor(StringOr(s, "color", "#ffffffff", at), at + ".color");
      data->slots_.push_back(std::move(slot));
    }
  }

  const json& animations = ObjectAt(root, "animations", name);
  // Keys of a JSON object are unique once parsed, so no duplicate check is needed here, unlike for
  // the bone and slot arrays. The json type sorts its keys, so animations are stored in name
  // order, not file order.
  for (const auto& [animName, a] : animations.items()) {
    const std::string at = name + ".animations." + animName;
    if (animName.empty()) Fail(at, "an animation needs a name");
    if (!a.is_object()) Fail(at, "expected an object");
    AnimationData anim;
    anim.name = animName;
    // Collects the latest key time over all bone and slot timelines of this animation; it stays 0
    // when there are no keys.
    float last = 0;
    for (const auto& [boneName, tl] : ObjectAt(a, "bones", at).items()) {
      const std::string bat = at + ".bones." + boneName;
      BoneTimeline timeline;
      timeline.bone = data->FindBone(boneName);
      if (timeline.bone < 0) Fail(bat, "bone does not exist");
      if (!tl.is_object()) Fail(bat, "expected an object");
      for (const auto& [kind, keys] : tl.items()) {
        if (kind == "translate") timeline.translate = ParseKeys<VectorKey>(keys, bat + ".translate", last);
        else if (kind == "rotate") timeline.rotate = ParseKeys<ScalarKey>(keys, bat + ".rotate", last);
        else if (kind == "scale") timeline.scale = ParseKeys<VectorKey>(keys, bat + ".scale", last);
        else Fail(bat + "." + kind, "unknown timeline (translate, rotate or scale)");
      }
      anim.bones.push_back(std::move(timeline));
    }
    for (const auto& [slotName, tl] : ObjectAt(a, "slots", at).items()) {
      const std::string sat = at + ".slots." + slotName;
      SlotTimeline timeline;
      timeline.slot = data->FindSlot(slotName);
      if (timeline.slot < 0) Fail(sat, "slot does not exist");
      if (!tl.is_object()) Fail(sat, "expected an object");
      for (const auto& [kind, keys] : tl.items()) {
        if (kind == "alpha") timeline.alpha = ParseKeys<ScalarKey>(keys, sat + ".alpha", last);
        else Fail(sat + "." + kind, "unknown timeline (alpha)");
      }
      anim.slots.push_back(std::move(timeline));
    }
    // A duration in the file is taken as given, whether shorter or longer than the last key time.
    anim.duration = NumberOr(a, "duration", last, at);
    if (anim.duration < 0) Fail(at + ".duration", "below 0");
    data->animations_.push_back(std::move(anim));
  }
  // Can only be checked once every animation is stored. An empty name means no default and is
  // accepted.
  if (!data->defaultAnimation_.empty() && !data->FindAnimation(data->defaultAnimation_))
    Fail(name + ".skeleton.defaultAnimation", "no animation named '" + data->defaultAnimation_ + "'");
  return data;
}

// The pointer leads into this object's own vector, so whoever keeps it must also keep the
// SkeletonData alive.
const AnimationData* SkeletonData::FindAnimation(const std::string& n) const {
  for (const auto& a : animations_)
    if (a.name == n) return &a;
  return nullptr;
}

// A linear search by exact name. Parse also calls it on the partly filled list, where -1 means
// "not seen so far".
int SkeletonData::FindBone(const std::string& n) const {
  for (size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].name == n) return static_cast<int>(i);
  return -1;
}

// The index is the slot's place in the file's array, and so in the drawing order.
int SkeletonData::FindSlot(const std::string& n) const {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].name == n) return static_cast<int>(i);
  return -1;
}

}  // namespace eng
