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

 private:
  static FontFace Lookup();
  FontFace face_;
  std::map<int, TTF_Font*> fonts_;
};

}  // namespace eng
