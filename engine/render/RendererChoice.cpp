#include "engine/render/RendererChoice.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace eng {

WindowDrawing RendererChoice::For(const std::string& override, bool gpuPresent) {
  if (override == "gpu") return WindowDrawing::Gpu;
  if (override == "software") return WindowDrawing::Software;
  return gpuPresent ? WindowDrawing::Gpu : WindowDrawing::Software;
}

bool RendererChoice::GpuPresent() {
#ifdef __EMSCRIPTEN__
  return true;  // a page draws through WebGL (FARM_RENDERER=software asks for the canvas's 2D path)
#else
  // Mesa's own switch for "draw with the CPU" means the GL there would be software too.
  if (const char* sw = std::getenv("LIBGL_ALWAYS_SOFTWARE"); sw && *sw && std::string(sw) != "0") return false;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
    if (e.path().filename().string().rfind("renderD", 0) != 0) continue;
    const int fd = ::open(e.path().c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) continue;
    ::close(fd);
    return true;
  }
  return false;
#endif
}

WindowDrawing RendererChoice::ForThisMachine() {
  const char* asked = std::getenv("FARM_RENDERER");
  return For(asked ? asked : "", GpuPresent());
}

}  // namespace eng
