// Which renderer a window gets: the override wins, else a GPU decides; asking Mesa for software GL
// counts as having no GPU.
#include "engine/render/RendererChoice.h"

#include <gtest/gtest.h>

#include "tests/support/ScopedEnv.h"

namespace {

using eng::RendererChoice;
using eng::WindowDrawing;

TEST(RendererChoice, OverrideWinsElseTheGpuDecides) {
  struct Case {
    const char* override;
    bool gpu;
    WindowDrawing want;
  } cases[] = {
      {"", true, WindowDrawing::Gpu},          {"", false, WindowDrawing::Software},
      {"gpu", false, WindowDrawing::Gpu},      {"software", true, WindowDrawing::Software},
      {"GPU", false, WindowDrawing::Software},  // unknown values are ignored, not guessed at
      {"opengl", true, WindowDrawing::Gpu},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RendererChoice::For(c.override, c.gpu), c.want) << '"' << c.override << "\" gpu " << c.gpu;
}

TEST(RendererChoice, SoftwareGlAskedForMeansNoGpu) {
  testing_support::ScopedEnv sw("LIBGL_ALWAYS_SOFTWARE", "1");
  EXPECT_FALSE(RendererChoice::GpuPresent());
  testing_support::ScopedEnv soft("FARM_RENDERER", std::nullopt);
  EXPECT_EQ(RendererChoice::ForThisMachine(), WindowDrawing::Software);
  testing_support::ScopedEnv gpu("FARM_RENDERER", "gpu");
  EXPECT_EQ(RendererChoice::ForThisMachine(), WindowDrawing::Gpu);
}

}  // namespace
