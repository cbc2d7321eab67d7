#pragma once
// The fonts of a web page. A face that covers every character players may type (all of GB2312) is
// megabytes, too much to wait for before the first frame. So the page starts with a small face of the
// game's own texts, fetches the full face once the scene it names (the farm) has drawn its first frame
// or a field first wants text (web/font.js), and the runner swaps it in between frames. Natively
// there is one face and these calls do nothing.
#include <optional>
#include <string>

#include "engine/render/FontLibrary.h"

namespace eng {

class Renderer;

class PageFont {
 public:
  // A scene drew its first frame: the page hears its name.
  static void FirstFrame(const std::string& sceneName);
  // Once a frame, before drawing: a full face the page has ready since the last call is swapped in.
  static void Follow(Renderer& renderer);
  // The ready face, once (nothing natively or while the page is still fetching).
  static std::optional<FontFace> TakeReady();
};

}  // namespace eng
