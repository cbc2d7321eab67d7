#include "engine/render/Window.h"

#include <SDL_image.h>
#include <malloc.h>

#include <filesystem>
#include <stdexcept>

#include "common/Log.h"
#include "engine/render/RendererChoice.h"

namespace eng {

Window::Window(const WindowOptions& options) : mode_(options.mode) {
  if (mode_ == RenderMode::Headless) throw std::runtime_error("a headless run has no window");
  if (mode_ == RenderMode::Screenshot && !SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (mode_ == RenderMode::Screenshot) flags |= SDL_WINDOW_HIDDEN;
#ifdef __EMSCRIPTEN__
  // The page sizes the canvas (the whole viewport); its pixels are the device's, not CSS pixels, so
  // a phone draws sharp. Input stays in CSS pixels: both have the same letterbox.
  flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(1, options.width), std::max(1, options.height), flags);
  if (!window_) {
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("SDL window: " + why);
  }
  if (mode_ == RenderMode::Screenshot) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  } else if (RendererChoice::ForThisMachine() == WindowDrawing::Software) {
    // Into the window's own buffer: by default SDL would show a software renderer's frames through a
    // GL texture, which loads the software GL this choice is made to avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  } else {
    // A software GL driver allocates and frees a frame-sized buffer at every present; by default
    // glibc hands it back to the system each time and the next frame faults every page in again
    // (a third of the frame's own time). Keep such buffers in the heap instead.
#ifndef __EMSCRIPTEN__
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    mallopt(M_TRIM_THRESHOLD, 32 << 20);
#endif
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    // Naming a driver turns SDL's draw-call batching off unless it is asked for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!sdl_) {  // no GLES: whatever SDL offers
      SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
      sdl_ = SDL_CreateRenderer(window_, -1, 0);
    }
  }
  if (!sdl_) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("SDL renderer: " + why);
  }
  try {
    renderer_ = std::make_unique<Renderer>(sdl_);
  } catch (...) {
    SDL_DestroyRenderer(sdl_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw;
  }
}

Window::~Window() {
  renderer_.reset();
  SDL_DestroyRenderer(sdl_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string Window::driverName() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(sdl_, &info) != 0 || !info.name) return {};
  return info.name;
}

bool Window::SavePng(const std::string& path) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::Error(std::string("screenshot failed: ") + SDL_GetError());
    return false;
  }
  SDL_RenderSetClipRect(sdl_, nullptr);
  bool ok = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
  if (ok) {
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    ok = IMG_SavePNG(s, path.c_str()) == 0;
  }
  if (!ok) Log::Error("screenshot failed: " + path + ": " + SDL_GetError());
  SDL_FreeSurface(s);
  return ok;
}

Vec2 Window::ToDesign(float windowX, float windowY) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return Letterbox::For(w, h).ToDesign(windowX, windowY);
}

}  // namespace eng
