#pragma once
// Draws node trees with SDL2: nodes in drawing order (a node before its children, siblings in
// order), each node's images and texts with its world transform (rotation, mirroring by negative
// scale), colour and alpha, the grey material, clipping to RectMask / ScrollView rectangles, and the
// design space letterboxed into the output.
//
// Only what can show is drawn: a subtree with no image or text is not walked, a subtree whose content
// bounds (Node::SetContentBounds) lie outside the output or its clip is skipped, and each image or
// text whose rectangle lies outside is left out, so draw calls follow what is on screen.
//
// Sprites are rasterised from their SVG at (about) the size they are drawn and kept; an image keeps
// a handle on its sprite's entry, so no path is built per draw. Texts are made once per (text, pixel
// size, colour, wrap width) and kept while they are drawn. Small ones share atlas pages, so a frame
// switches textures rarely. Textures unused for a while are released, so changing texts
// (countdowns) and sprites scrolled away do not pile up.
#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/Letterbox.h"
#include "engine/render/TextureAtlas.h"
#include "engine/widgets/Color.h"

namespace eng {

class Image;
class Text;

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* sdl);  // throws FontError when no Chinese font is installed
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears the output and draws the trees (roots in drawing order). Does not present.
  void Draw(const std::vector<Node*>& roots);
  const Letterbox& letterbox() const { return box_; }

  struct Stats {
    size_t textsMade = 0;    // text textures created since the start
    size_t spritesMade = 0;  // sprite rasterisations since the start
    size_t textsCached = 0, spritesCached = 0;
    size_t textureBytes = 0;  // pixels of every kept texture, 4 bytes each
    size_t drawCalls = 0;     // in the last frame
    size_t culled = 0;        // images, texts and subtrees left out as out of sight, in the last frame
  };
  Stats stats() const;
  // Frames a texture may go unused before it is released.
  int keepFrames = 300;
  // false walks and draws everything inside the clips, as before culling (for comparisons).
  bool culling = true;

 private:
  struct Tex {
    SDL_Texture* texture = nullptr;  // an atlas page when shared
    int w = 0, h = 0;
    long lastFrame = 0;
    SDL_Rect area{};  // the image inside the texture
    bool shared = false;
  };
  // One sprite file and its rasterisations.
  struct SpriteEntry {
    std::string atlas, name, path;
    std::string svg;  // file bytes, read on first use
    bool missing = false;
    struct Sized {
      int w = 0, h = 0;
      bool grey = false;
      Tex tex;
    };
    std::vector<Sized> sizes;
  };
  using TextKey = std::tuple<std::string, int, uint32_t, int, int>;  // text, px, rgb, wrap px, align

  void Walk(const Node& n, const Affine& parent, SDL_Rect clip);
  // Whether a pixel-space box can touch the clip (with a pixel for filtering).
  static bool Touches(const Box& px, const SDL_Rect& clip);
  void SetClip(const SDL_Rect& clip);
  void DrawImage(const Image& img, const Affine& world, Vec2 size);
  void FillQuad(const Affine& world, Vec2 centre, Vec2 size, const Color& col);
  void DrawText(const Text& txt, const Affine& world, Vec2 size);
  // Copies an image (or the part src of it) onto the local rectangle centred at `centre` of size `size`.
  void Blit(const Tex& t, const SDL_Rect* src, const Affine& world, Vec2 centre, Vec2 size);
  SpriteEntry& EntryOf(const Image& img);
  Tex* Sprite(SpriteEntry& e, int w, int h, bool grey);
  Tex* TextTexture(const std::string& text, int px, uint32_t rgb, int wrapPx, int align);
  // A blending image made from s (on an atlas page when small), which is freed; nothing when the
  // renderer refuses it.
  std::optional<Tex> Upload(SDL_Surface* s);
  void Release(const Tex& t);
  void Evict();

  SDL_Renderer* sdl_;
  FontLibrary fonts_;
  TextureAtlas atlas_;
  Letterbox box_;
  Affine toPixels_;
  long frame_ = 0;
  SDL_Texture* checker_ = nullptr;  // the missing-sprite placeholder
  uint64_t serial_;                 // tells images' handles of this renderer (and asset root) from any other
  std::string root_;                // the asset root the handles were resolved under
  std::vector<std::unique_ptr<SpriteEntry>> entries_;
  std::map<std::string, SpriteEntry*> entryByPath_;
  std::map<TextKey, Tex> texts_;
  Stats stats_;
  SDL_Rect currentClip_{};
};

}  // namespace eng
