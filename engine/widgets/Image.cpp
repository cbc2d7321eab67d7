/*
 * Finds the natural size of an SVG sprite by reading its opening tag as text, without rendering
 * it, and gives that size to the image's node on request. Width and height attributes win, and the
 * viewBox is the fallback. Sizes found are kept for the life of the process, so later edits to a
 * file that has been read go unnoticed.
 */
#include "engine/widgets/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>

#include "common/Log.h"
#include "common/Resources.h"

namespace eng {
namespace {

// Reads a length attribute of the <svg> tag ("120", "120px", "120.5"); relative units are refused.
std::optional<float> LengthAttr(const std::string& tag, const std::string& name) {
  // The leading whitespace keeps "stroke-width" from matching "width"; the closing quote right
  // after the number or px is what turns away "50%" and "2em".
  const std::regex re("[\\s]" + name + "\\s*=\\s*[\"']\\s*([0-9.]+)\\s*(px)?\\s*[\"']");
  std::smatch m;
  if (!std::regex_search(tag, m, re)) return std::nullopt;
  const float v = std::strtof(m[1].str().c_str(), nullptr);
  if (!(v > 0) || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<Vec2> ReadSvgSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Only the first 4096 bytes are searched, so a tag that opens later counts as no size.
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  const size_t open = head.find("<svg");
  if (open == std::string::npos) return std::nullopt;
  const size_t close = head.find('>', open);
  const std::string tag = head.substr(open, close == std::string::npos ? std::string::npos : close - open);
  const auto w = LengthAttr(tag, "width"), h = LengthAttr(tag, "height");
  if (w && h) return Vec2{*w, *h};
  std::smatch m;
  // Used when either attribute is missing or refused: "0 0 64 32" gives 64 by 32, the origin being
  // skipped.
  const std::regex vb("viewBox\\s*=\\s*[\"']\\s*([-0-9.eE]+)[\\s,]+([-0-9.eE]+)[\\s,]+([0-9.eE]+)[\\s,]+([0-9.eE]+)");
  if (std::regex_search(tag, m, vb)) {
    const float vw = std::strtof(m[3].str().c_str(), nullptr), vh = std::strtof(m[4].str().c_str(), nullptr);
    if (vw > 0 && vh > 0) return Vec2{vw, vh};
  }
  return std::nullopt;
}

}  // namespace

// NaN is caught first because std::clamp would let it through.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f); }

std::string Image::SpritePath(const std::string& atlas, const std::string& sprite) {
  return Resources::PathOf("sprites/" + atlas + "/" + sprite + ".svg");
}

std::optional<Vec2> Image::NativeSizeOf(const std::string& atlas, const std::string& sprite) {
  if (sprite.empty()) return std::nullopt;
  // Keyed by full path so that a changed asset root never returns another root's sizes.
  static std::map<std::string, std::optional<Vec2>> cache;
  const std::string path = SpritePath(atlas, sprite);
  auto it = cache.find(path);
  if (it == cache.end()) {
    auto size = ReadSvgSize(path);
    if (!size) return std::nullopt;  // not cached: the file may appear later
    it = cache.emplace(path, size).first;
  }
  return it->second;
}

// On failure the node keeps the size it had.
bool Image::SetNativeSize() {
  const auto size = NativeSizeOf(atlas, sprite);
  if (!size) {
    Log::Error("sprite has no native size: " + atlas + "/" + sprite);
    return false;
  }
  node().size = *size;
  return true;
}

}  // namespace eng
