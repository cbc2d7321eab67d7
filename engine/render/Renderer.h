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
//
// Most of a frame is the same as the last one, so SDL's software renderer (where every pixel costs
// CPU time) keeps the frame in a texture of the output's size and draws again only what changed:
// the walk records the frame's draw calls, the list is compared with the last frame's
// (FrameDamage), and the items touching the damaged rectangles are drawn again inside them, over
// black, before the kept frame is copied to the output. The picture is the same as a whole
// redraw's. A new output size, a lost frame (Invalidate) or damage over most of it redraws all of
// it. A renderer on a GPU draws every frame whole, straight to the output.
//
// SDL's software renderer draws whole pixels; there a scaled or turned copy is made once into a
// texture of its drawn size (while it is drawn in that size and angle) and copied plainly, which is
// both cheaper and the same whichever rectangle cuts it. A copy larger than a few outputs (the belt
// stretched along a long row of farms) is made once and cut into tiles, each drawn as its own
// item: only the tiles in sight are drawn, and a damaged rectangle that cuts one copies its pixels.
#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/DrawItem.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameDamage.h"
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

  // Draws the trees (roots in drawing order) over black to the whole output. Does not present.
  void Draw(const std::vector<Node*>& roots);
  // The kept frame was lost (the renderer's targets were reset): the next one is drawn whole.
  void Invalidate() { lost_ = true; }
  const Letterbox& letterbox() const { return box_; }
  // Texts are drawn with another face from the next frame on (FontLibrary::Replace); the texts made
  // with the old one are let go and the next frame is drawn whole. False (nothing changes) when the
  // face is refused.
  bool ReplaceFace(const FontFace& face);
  const FontFace& face() const { return fonts_.face(); }

  struct Stats {
    size_t textsMade = 0;    // text textures created since the start
    size_t spritesMade = 0;  // sprite rasterisations since the start
    size_t textsCached = 0, spritesCached = 0;
    size_t textureBytes = 0;  // pixels of every kept texture, 4 bytes each
    size_t drawCalls = 0;     // the last frame is made of (drawn again where it changed)
    size_t culled = 0;        // images, texts and subtrees left out as out of sight, in the last frame
    size_t issued = 0;        // calls made to draw the last frame (an item may be drawn in two rectangles)
    long redrawnPixels = 0;   // of the output drawn again in the last frame
    bool whole = false;       // the last frame was drawn whole
    size_t prepared = 0;      // scaled or turned copies made for the last frame (software renderer)
  };
  Stats stats() const;
  // Frames a texture may go unused before it is released.
  int keepFrames = 300;
  // false walks and draws everything inside the clips, as before culling (for comparisons).
  bool culling = true;
  // false draws every frame whole (for comparisons); renderers on a GPU always do.
  bool incremental = true;
  // false prepares no copy past the size of a single prepared texture, so such a copy is drawn
  // scaled and turned each time, and the whole frame again when damage cuts it (for comparisons).
  bool tiling = true;

 private:
  struct Tex {
    SDL_Texture* texture = nullptr;  // an atlas page when shared
    int w = 0, h = 0;
    long lastFrame = 0;
    SDL_Rect area{};  // the image inside the texture
    bool shared = false;
    uint64_t id = 0;  // which image: atlas places are reused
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
  // image id, part, drawn size, angle (bits), flip
  using PreparedKey = std::tuple<uint64_t, int, int, int, int, int, int, uint64_t, int>;
  // A prepared copy: one texture, or tiles of one when it is large.
  struct Prepared {
    struct Piece {
      Tex tex;
      int dx = 0, dy = 0;  // where its top-left corner lies from the drawn rectangle's
    };
    std::vector<Piece> pieces;
    long lastFrame = 0;
  };

  void Walk(const Node& n, const Affine& parent, SDL_Rect clip);
  // Whether a pixel-space box can touch the clip (with a pixel for filtering).
  static bool Touches(const Box& px, const SDL_Rect& clip);
  void SetClip(const SDL_Rect& clip);
  void DrawImage(const Image& img, const Affine& world, Vec2 size);
  void FillQuad(const Affine& world, Vec2 centre, Vec2 size, const Color& col);
  void DrawText(const Text& txt, const Affine& world, Vec2 size);
  // Copies an image (or the part src of it) onto the local rectangle centred at `centre` of size `size`.
  void Blit(const Tex& t, const SDL_Rect* src, const Affine& world, Vec2 centre, Vec2 size, SDL_Color mod);
  // Adds an item to the frame under the current clip (nothing when it can change no pixel).
  void Record(DrawItem& item);
  SpriteEntry& EntryOf(const Image& img);
  Tex* Sprite(SpriteEntry& e, int w, int h, bool grey);
  Tex* TextTexture(const std::string& text, int px, uint32_t rgb, int wrapPx, int align);
  // A blending image made from s (on an atlas page when small), which is freed; nothing when the
  // renderer refuses it.
  std::optional<Tex> Upload(SDL_Surface* s);
  // Draws the recorded frame into the kept one (what changed, or all) and copies it to the output.
  void Paint(int w, int h);
  void Issue(const DrawItem& item);
  // Whether a damaged rectangle cuts an item that must be drawn whole.
  static bool CutsAny(const FrameDamage& damage, const std::vector<DrawItem>& items);
  // The kept frame's texture for an output of w x h (made again for another size); nothing when the
  // renderer has no target textures.
  SDL_Texture* KeptFrame(int w, int h);
  // For the software renderer: the part of an image scaled to w x h and turned (about its centre)
  // once, so that it is drawn as a plain copy. A scaled or turned software copy costs its whole
  // size each time and samples otherwise when a clip cuts it. A large one comes in tiles. Nothing
  // when too big or refused.
  const Prepared* Prepare(const Tex& t, const SDL_Rect& part, int w, int h, double angle, SDL_RendererFlip flip);
  // The tiles of a prepared tw x th texture, copied out of it (which is then destroyed).
  std::optional<std::vector<Prepared::Piece>> Cut(SDL_Texture* whole, int tw, int th, int dx, int dy);
  void Release(const Tex& t);
  void Evict();

  SDL_Renderer* sdl_;
  bool software_;  // SDL's software renderer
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
  std::map<PreparedKey, Prepared> prepared_;  // kept while drawn: a turning part makes one a frame
  Stats stats_;
  SDL_Rect currentClip_{};  // of the recording walk
  SDL_Rect issuedClip_{};   // last set on the SDL renderer
  std::vector<DrawItem> items_, lastItems_;
  SDL_Texture* kept_ = nullptr;
  int keptW_ = 0, keptH_ = 0;
  bool lost_ = true;
  bool noTargets_ = false;
  uint64_t nextTexId_ = 2;  // 1 is the checker
};

}  // namespace eng
