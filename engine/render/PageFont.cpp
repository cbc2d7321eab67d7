#include "engine/render/PageFont.h"

#include "common/Log.h"
#include "engine/render/Renderer.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// web/font.js defines self.farmFont; a page without it keeps its first face.
EM_JS(void, farm_font_first_frame, (const char* scene), {
  if (self.farmFont) self.farmFont.firstFrame(UTF8ToString(scene));
});
// Copies the ready face's file name into buf (once); returns its length, 0 while there is none.
EM_JS(int, farm_font_take, (char* buf, int size), {
  if (!self.farmFont) return 0;
  var file = self.farmFont.take();
  if (!file) return 0;
  return stringToUTF8(file, buf, size);
});
#endif

namespace eng {

void PageFont::FirstFrame([[maybe_unused]] const std::string& sceneName) {
#ifdef __EMSCRIPTEN__
  farm_font_first_frame(sceneName.c_str());
#endif
}

std::optional<FontFace> PageFont::TakeReady() {
#ifdef __EMSCRIPTEN__
  char file[512];
  if (farm_font_take(file, sizeof file) > 0) return FontFace{file, 0};
#endif
  return std::nullopt;
}

void PageFont::Follow(Renderer& renderer) {
  const auto face = TakeReady();
  if (!face) return;
  if (renderer.ReplaceFace(*face)) Log::Info("font: " + face->file);
}

}  // namespace eng
