#pragma once
// The game's font: a face that draws Simplified Chinese, found through fontconfig, opened once per
// pixel size. Without such a face the text would come out as boxes, so construction fails loudly.
#include <map>
#include <stdexcept>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace eng {

struct FontFace {
  std::string file;
  int index = 0;
};

class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FontLibrary {
 public:
  FontLibrary();  // throws FontError when no Chinese face is installed
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The face for Chinese text (fontconfig "sans-serif:lang=zh-cn" covering U+91D1), or throws.
  static FontFace FindChineseFace();
  const FontFace& face() const { return face_; }
  // The face at a pixel size (1..512), opened on first use.
  TTF_Font* At(int pixelSize);
  // Draws with another face from now on (a page swaps its small first face for the full one once it
  // has come). A face that cannot be opened or draws no Chinese is refused (false, logged) and the
  // current one kept. Fonts handed out before are closed: callers drop what they made with them.
  bool Replace(const FontFace& face);

 private:
  static FontFace Lookup();
  FontFace face_;
  std::map<int, TTF_Font*> fonts_;
};

}  // namespace eng
