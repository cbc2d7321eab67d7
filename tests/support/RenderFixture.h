#pragma once
// What the renderer tests share: the sprites of tests/fixtures for the length of one test, a sized
// node, and a window's pixels read back.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "common/Resources.h"
#include "engine/render/Window.h"

namespace testing_support {

struct FixtureSprites {
  std::string old = eng::Resources::Root();
  FixtureSprites() { eng::Resources::SetRoot(std::string(FARM_SOURCE_DIR) + "/tests/fixtures"); }
  ~FixtureSprites() { eng::Resources::SetRoot(old); }
};

inline eng::Node* Box(eng::Node* parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size) {
  eng::Node* n = parent->CreateChild(name);
  n->localPosition = {pos.x, pos.y, 0};
  n->size = size;
  return n;
}

// The window's output as RGBA32 pixels, row by row.
inline std::vector<uint32_t> Pixels(eng::Window& w) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(w.sdlRenderer(), &width, &height);
  std::vector<uint32_t> px(static_cast<size_t>(width) * static_cast<size_t>(height));
  SDL_RenderReadPixels(w.sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), width * 4);
  return px;
}

}  // namespace testing_support
