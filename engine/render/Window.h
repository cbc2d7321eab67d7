#pragma once
// An SDL window with the game's renderer, in one of the two drawing modes:
//   Screenshot  SDL's dummy video driver and the software renderer: no display needed, the same
//               pixels everywhere; frames are read back and written as PNG.
//   Window      a real, resizable window drawn with OpenGL ES 2 on a GPU, else with SDL's software
//               renderer (RendererChoice).
// (Headless runs have no Window at all.)
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/Letterbox.h"
#include "engine/render/Renderer.h"

namespace eng {

enum class RenderMode { Headless, Screenshot, Window };

struct WindowOptions {
  RenderMode mode = RenderMode::Window;
  int width = 450, height = 800;
  std::string title;
};

class Window {
 public:
  explicit Window(const WindowOptions& options);  // throws std::runtime_error when SDL fails
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdlWindow() const { return window_; }
  SDL_Renderer* sdlRenderer() const { return sdl_; }
  Renderer& renderer() { return *renderer_; }
  RenderMode mode() const { return mode_; }
  std::string driverName() const;

  void Draw(const std::vector<Node*>& roots) { renderer_->Draw(roots); }
  void Present() { SDL_RenderPresent(sdl_); }
  // Writes what was drawn since the last Present as a PNG (folders are created). False on failure,
  // with an error logged.
  bool SavePng(const std::string& path);
  // Window coordinates (as mouse events give them) to design units.
  Vec2 ToDesign(float windowX, float windowY) const;
  void Resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

 private:
  RenderMode mode_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace eng
