#include "engine/render/PageTextInput.h"

#include "engine/core/Affine.h"
#include "engine/render/Letterbox.h"
#include "engine/widgets/SceneInput.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// web/ime.js defines self.farmIme; a page without it (a test page) gets nothing laid over.
// The window's size goes along: the page scales the box to the canvas as it is laid out.
EM_JS(void, farm_ime_place, (float x, float y, float w, float h, int kind, int windowWidth, int windowHeight), {
  if (self.farmIme) self.farmIme.place(x, y, w, h, kind, windowWidth, windowHeight);
});
EM_JS(void, farm_ime_hide, (), {
  if (self.farmIme) self.farmIme.hide();
});
// Copies the queue (UTF-8, cut at a character boundary by the page) into buf; returns its length.
EM_JS(int, farm_ime_take, (char* buf, int size), {
  if (!self.farmIme) return 0;
  var text = self.farmIme.take(size - 1);
  if (!text) return 0;
  return stringToUTF8(text, buf, size);
});
#endif

namespace eng {

PageTextInput::PageTextInput() {
#ifdef __EMSCRIPTEN__
  sink_ = [this](const std::optional<Place>& p) {
    if (p) {
      farm_ime_place(p->x, p->y, p->width, p->height, static_cast<int>(p->kind), windowWidth_, windowHeight_);
    } else {
      farm_ime_hide();
    }
  };
#endif
}

std::optional<PageTextInput::Place> PageTextInput::PlaceOf(SceneInput& input, int windowWidth, int windowHeight) {
  InputField* field = input.dispatcher().Focused(SceneInput::RootsOf(input.scene()));
  if (!field) return std::nullopt;
  const Node& n = field->node();
  const Box design = Affine::World(n).BoundsOf(n.size);
  // Design units are y up; the pixel box's "bottom" is then its top edge on screen.
  const Box px = Letterbox::For(windowWidth, windowHeight).ToPixels().BoundsOf(design);
  Place p;
  p.x = px.left;
  p.y = px.bottom;
  p.width = px.right - px.left;
  p.height = px.top - px.bottom;
  p.kind = field->contentType;
  return p;
}

void PageTextInput::Follow(SceneInput* input, int windowWidth, int windowHeight) {
  const std::optional<Place> now = input ? PlaceOf(*input, windowWidth, windowHeight) : std::nullopt;
  if (now == shown_) return;
  shown_ = now;
  windowWidth_ = windowWidth;
  windowHeight_ = windowHeight;
  if (sink_) sink_(now);
}

void PageTextInput::Apply(SceneInput& input, const std::string& queued) {
  std::string run;
  const auto flush = [&] {
    if (!run.empty()) input.TypeText(run);
    run.clear();
  };
  for (const char c : queued) {
    if (c == kBackspace) {
      flush();
      input.Backspace();
    } else if (c == kSubmit) {
      flush();
      input.Submit();
    } else {
      run += c;
    }
  }
  flush();
}

void PageTextInput::TakeQueued([[maybe_unused]] SceneInput& input) {
#ifdef __EMSCRIPTEN__
  char buf[4096];  // taken every frame: no allocation while nothing is typed
  const int n = farm_ime_take(buf, static_cast<int>(sizeof buf));
  if (n > 0) Apply(input, std::string(buf, static_cast<size_t>(n)));
#endif
}

}  // namespace eng
