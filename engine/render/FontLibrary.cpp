/*
 * Picks one font file and face index that can draw the probe character, then keeps an open SDL_ttf
 * font per pixel size asked for. Natively the choice comes from fontconfig and is kept for the
 * process; a browser build takes a path as it stands, so the constructor's glyph test is what
 * checks it. At fills the size map on demand, and Replace changes the face and empties the map
 * together, so the map holds fonts of the current face.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include "common/Log.h"

namespace eng {
namespace {
constexpr char32_t kProbe = 0x91D1;  // 金: every screen shows it

[[noreturn]] void Fail(const std::string& why) {
  Log::Error("no Chinese font: " + why);
  throw FontError("no Chinese font: " + why);
}
}  // namespace

#ifdef __EMSCRIPTEN__
// A page has no system fonts: the face ships with the page's files (FARM_FONT names another one).
FontFace FontLibrary::FindChineseFace() {
  const char* file = std::getenv("FARM_FONT");
  return FontFace{file && *file ? file : "/fonts/font.otf", 0};
}

FontFace FontLibrary::Lookup() { return FindChineseFace(); }
#else
FontFace FontLibrary::FindChineseFace() {
  // Looked up once per process; fontconfig is used for nothing else, so its state is released
  // right after (it would otherwise stay allocated until exit).
  static const FontFace found = [] {
    if (!FcInit()) Fail("fontconfig did not start");
    FontFace f;
    try {
      // Lookup throws through Fail when no face fits. A static whose initialiser throws stays
      // uninitialised, so the next call starts fontconfig and searches again.
      f = Lookup();
    } catch (...) {
      FcFini();
      throw;
    }
    FcFini();
    return f;
  }();
  return found;
}

FontFace FontLibrary::Lookup() {
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
  FcCharSet* cs = FcCharSetCreate();
  FcCharSetAddChar(cs, kProbe);
  FcPatternAddCharSet(pat, FC_CHARSET, cs);
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &res);
  FontFace face;
  bool covers = false;
  if (match) {
    FcChar8* file = nullptr;
    int index = 0;
    FcCharSet* have = nullptr;
    // The file name and character set belong to the match: the name is copied and the coverage
    // tested before the pattern is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) face.file = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
    if (FcPatternGetCharSet(match, FC_CHARSET, 0, &have) == FcResultMatch) covers = FcCharSetHasChar(have, kProbe);
    FcPatternDestroy(match);
  }
  FcCharSetDestroy(cs);
  FcPatternDestroy(pat);
  // fontconfig falls back to a Latin face when nothing fits: that one would draw boxes.
  if (face.file.empty() || !covers) Fail("install fonts-noto-cjk (fontconfig offers " + face.file + ")");
  return face;
}
#endif

FontLibrary::FontLibrary() : face_(FindChineseFace()) {
  if (TTF_Init() != 0) Fail(std::string("SDL_ttf: ") + TTF_GetError());  // reference counted
  TTF_Font* probe = TTF_OpenFontIndex(face_.file.c_str(), 16, face_.index);
  if (!probe) {
    const std::string why = face_.file + ": " + TTF_GetError();
    // A constructor that throws gets no destructor call, so the failure paths undo TTF_Init
    // themselves.
    TTF_Quit();
    Fail(why);
  }
  if (!TTF_GlyphIsProvided32(probe, kProbe)) {
    TTF_CloseFont(probe);
    TTF_Quit();
    Fail(face_.file + " has no glyph for U+91D1");
  }
  fonts_[16] = probe;
}

FontLibrary::~FontLibrary() {
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
  fonts_.clear();
  TTF_Quit();
}

TTF_Font* FontLibrary::At(int pixelSize) {
  // Sizes out of range share the end entries: 600 gives the font of 512. A failed open is not
  // stored, so the next call tries again.
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFontIndex(face_.file.c_str(), pixelSize, face_.index);
  if (!f) {
    Log::Error("font could not be opened at size " + std::to_string(pixelSize) + ": " + TTF_GetError());
    return nullptr;
  }
  fonts_[pixelSize] = f;
  return f;
}

bool FontLibrary::Replace(const FontFace& face) {
  // The new face is opened and tested before an old font is closed, so a refusal leaves the map
  // and face_ as they were.
  TTF_Font* probe = TTF_OpenFontIndex(face.file.c_str(), 16, face.index);
  if (!probe) {
    Log::Error("font not replaced: " + face.file + ": " + TTF_GetError());
    return false;
  }
  if (!TTF_GlyphIsProvided32(probe, kProbe)) {
    TTF_CloseFont(probe);
    Log::Error("font not replaced: " + face.file + " has no glyph for U+91D1");
    return false;
  }
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
  fonts_.clear();
  fonts_[16] = probe;
  face_ = face;
  return true;
}

}  // namespace eng
