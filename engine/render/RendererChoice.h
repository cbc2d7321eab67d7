#pragma once
// Which SDL renderer draws a real window. A GPU's OpenGL ES 2 is the fast way; without a GPU, OpenGL
// is a software rasteriser that loads a compiler (tens of megabytes resident) and keeps a core or two
// busy, where SDL's own software renderer draws the same pictures straight into the window's buffer.
// FARM_RENDERER=gpu or FARM_RENDERER=software overrides the guess.
#include <string>

namespace eng {

enum class WindowDrawing { Gpu, Software };

struct RendererChoice {
  // The choice for an override (empty or unknown: none) and whether the machine has a GPU.
  static WindowDrawing For(const std::string& override, bool gpuPresent);
  // Whether a GPU's render node (/dev/dri/renderD*) can be opened here, or software GL was asked for.
  static bool GpuPresent();
  // For(FARM_RENDERER, GpuPresent()).
  static WindowDrawing ForThisMachine();
};

}  // namespace eng
