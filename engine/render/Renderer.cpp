/*
 * Turns trees of nodes into a flat list of draw items and paints that list, redrawing just the
 * changed parts when the software renderer keeps its last frame. Draw walks the roots; images and
 * texts find or make their textures, become items through Blit or FillQuad, and are stored by
 * Record; Paint then compares the list with the previous one and issues the calls. Painting waits
 * until the walk has ended because preparing a scaled or turned copy switches the render target.
 * Cached textures carry the frame that last used them and are released after a time of disuse.
 */
#include "engine/render/Renderer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>

#include "common/Log.h"
#include "common/Resources.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace eng {
namespace {

constexpr int kMaxTexture = 4096;
// A prepared copy is one texture up to twice the output's pixels; larger ones, up to eight times,
// are cut into tiles of this side, so that only those in sight are drawn.
constexpr long kOnePreparedOutputs = 2, kTiledPreparedOutputs = 8;
constexpr int kPreparedTile = 256;

// Sprites are rasterised at a few sizes only: a size between two steps uses the larger one and is
// scaled down by the GPU. Scale tweens then reuse a handful of rasterisations instead of making one
// per frame.
int QuantizeUp(int px) {
  // Up to 32 the steps are multiples of 4, so 30 becomes 32 and 1 becomes 4. Above that there are
  // eight steps per doubling: 100 has log2 6.64, times 8 is 53.15, rounded up to 54, and 2^(54/8)
  // rounds up to 108. The small subtraction keeps a size that lies on a step from moving to the
  // next through rounding error.
  if (px <= 32) return std::max(4, (px + 3) / 4 * 4);
  const double steps = std::ceil(std::log2(static_cast<double>(px)) * 8.0 - 1e-9);
  return std::min(kMaxTexture, static_cast<int>(std::ceil(std::exp2(steps / 8.0))));
}

// Edges are rounded outwards so that partly covered pixels count: 10.2 to 20.1 becomes 10 to 21, a
// width of 11. In pixel space the box's bottom is the smaller y, hence the top edge here.
SDL_Rect ToRect(const Box& b) {
  const int l = static_cast<int>(std::floor(b.left)), t = static_cast<int>(std::floor(b.bottom));
  const int r = static_cast<int>(std::ceil(b.right)), btm = static_cast<int>(std::ceil(b.top));
  return {l, t, std::max(0, r - l), std::max(0, btm - t)};
}

SDL_Texture* MakeChecker(SDL_Renderer* r) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  auto* px = static_cast<uint32_t*>(s->pixels);
  const uint32_t magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255), black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
  // Squares of 4 x 4 pixels in alternating colours. The pitch is in bytes and may include padding,
  // so a row's length in pixels is pitch / 4, not 16.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) px[y * (s->pitch / 4) + x] = ((x / 4 + y / 4) % 2) ? black : magenta;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  return t;
}

// Rows are read as 32-bit pixels, so the surface must already be in a four-byte format; Sprite
// converts before calling this. The weights add up to 1, which keeps white at 255, and alpha is
// left as it was.
void MakeGrey(SDL_Surface* s) {
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      uint8_t r, g, b, a;
      SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
      const auto l = static_cast<uint8_t>(0.299f * r + 0.587f * g + 0.114f * b + 0.5f);
      row[x] = SDL_MapRGBA(s->format, l, l, l, a);
    }
  }
  SDL_UnlockSurface(s);
}

bool IsSoftware(SDL_Renderer* sdl) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// The format images are kept in: SDL's software renderer blends ARGB onto the frame on its fast path.
Uint32 ImageFormat(bool software) { return software ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32; }

// Numbers start at 1 and are not handed out twice in a process, so a slot filled by another
// renderer, or before the resource root changed, does not match the current serial.
uint64_t NextSerial() {
  static uint64_t serial = 0;
  return ++serial;
}

// A text's rectangle can be narrower than what it draws: without wrapping a line runs past it. No
// glyph is wider than an em nor a line higher than 1.5 em, so this box holds what the text draws.
Box TextBounds(const Text& txt, Vec2 size) {
  // Bytes that continue a UTF-8 character are not counted, so one Chinese character of three bytes
  // is one glyph. Ten glyphs at size 20 run 200 wide; wrapped in a box 90 wide they count as 1 + 2
  // + 1 = 4 lines, a half height of 60. The half width is 200 - 45 = 155, as far as a line reaches
  // that starts at the left edge and runs on past the right one.
  size_t glyphs = 0, lines = 1;
  for (unsigned char ch : txt.text) {
    glyphs += (ch & 0xC0) != 0x80;
    lines += ch == '\n';
  }
  const float em = static_cast<float>(txt.fontSize);
  const float run = static_cast<float>(glyphs) * em;
  if (txt.wrap && size.x > 0) lines += static_cast<size_t>(run / size.x) + 1;
  const float halfW = std::max(size.x / 2, run - size.x / 2);
  const float halfH = std::max(size.y / 2, static_cast<float>(lines) * em * 0.75f);
  return {-halfW, -halfH, halfW, halfH};
}

}  // namespace

// The atlas gets its format from software_, so software_ has to be declared before atlas_ in the
// class: members are initialised in declaration order, whatever the order written here.
Renderer::Renderer(SDL_Renderer* sdl)
    : sdl_(sdl), software_(IsSoftware(sdl)), atlas_(sdl, ImageFormat(software_)), serial_(NextSerial()) {
  // SDL reads the scale quality when a texture is created; setting it later would leave earlier
  // textures unsmoothed.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  checker_ = MakeChecker(sdl_);
}

// The textures go back here, in the body, because the atlas that takes the shared ones is a member
// and is destroyed after it.
Renderer::~Renderer() {
  for (auto& e : entries_)
    for (auto& sized : e->sizes) Release(sized.tex);
  for (auto& [k, t] : texts_) Release(t);
  for (auto& [k, p] : prepared_)
    for (const auto& piece : p.pieces) Release(piece.tex);
  if (checker_) SDL_DestroyTexture(checker_);
  if (kept_) SDL_DestroyTexture(kept_);
}

bool Renderer::ReplaceFace(const FontFace& face) {
  if (!fonts_.Replace(face)) return false;
  // A text's key does not name the face, so a cached text would go on showing the old glyphs.
  // Setting lost_ makes the next frame a whole one.
  for (auto& [k, t] : texts_) Release(t);
  texts_.clear();
  lost_ = true;
  return true;
}

Renderer::Stats Renderer::stats() const {
  // The sums go onto a copy of stats_, so asking twice does not count twice. A sprite or text in
  // the atlas counts by its own size, 64 x 64 as 16384 bytes; free room in the pages and the kept
  // frame are left out.
  Stats s = stats_;
  s.textsCached = texts_.size();
  s.spritesCached = 0;
  for (const auto& e : entries_)
    for (const auto& sized : e->sizes) {
      ++s.spritesCached;
      s.textureBytes += static_cast<size_t>(sized.tex.w) * static_cast<size_t>(sized.tex.h) * 4;
    }
  for (const auto& [k, t] : texts_) s.textureBytes += static_cast<size_t>(t.w) * static_cast<size_t>(t.h) * 4;
  for (const auto& [k, p] : prepared_)
    for (const auto& piece : p.pieces)
      s.textureBytes += static_cast<size_t>(piece.tex.w) * static_cast<size_t>(piece.tex.h) * 4;
  return s;
}

void Renderer::Draw(const std::vector<Node*>& roots) {
  ++frame_;
  stats_.drawCalls = 0;
  stats_.issued = 0;
  stats_.prepared = 0;
  stats_.culled = 0;
  if (Resources::Root() != root_) {  // handles name files under the old root
    root_ = Resources::Root();
    // A new serial makes the entries remembered in images stale, so EntryOf builds the path again
    // under the new root.
    serial_ = NextSerial();
  }
  int w = 0, h = 0;
  // With a texture as target, SDL reports that texture's size as the output size, so the target is
  // reset before asking.
  SDL_SetRenderTarget(sdl_, nullptr);
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  box_ = Letterbox::For(w, h);
  toPixels_ = box_.ToPixels();
  const SDL_Rect area = ToRect(box_.PixelArea());
  currentClip_ = area;
  items_.clear();
  for (const Node* r : roots) {
    if (!r) continue;
    // A root may itself hang under a parent: the walk then starts from the parent's world
    // transform, so the root lands where it would in the full tree.
    const Affine parent = r->parent() ? Affine::World(*r->parent()) : Affine{};
    Walk(*r, parent, area);
  }
  Paint(w, h);
  // Prepared copies are made again cheaply: keep only those of the last frames.
  for (auto it = prepared_.begin(); it != prepared_.end();) {
    // A copy last used in frame 10 survives frames 11 and 12 and goes in 13. This runs after Paint
    // because the recorded items point at these textures until then.
    if (frame_ - it->second.lastFrame > 2) {
      for (const auto& piece : it->second.pieces) Release(piece.tex);
      it = prepared_.erase(it);
    } else {
      ++it;
    }
  }
  if (frame_ % 60 == 0) Evict();
}

// Gives the texture that holds the last frame, made anew when the output's size changes. Null
// tells Paint to draw straight to the output.
SDL_Texture* Renderer::KeptFrame(int w, int h) {
  if (noTargets_) return nullptr;
  if (kept_ && keptW_ == w && keptH_ == h) return kept_;
  if (kept_) SDL_DestroyTexture(kept_);
  kept_ = nullptr;
  if (!SDL_RenderTargetSupported(sdl_) || w <= 0 || h <= 0) {
    // An output without a size says nothing about the renderer, so that case is not remembered and
    // a later frame tries again; missing target support is remembered for good.
    noTargets_ = w > 0 && h > 0;
    return nullptr;
  }
  // The window's own format where the renderer offers it: copying to the output is then a plain copy.
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  SDL_RendererInfo info{};
  SDL_Window* window = SDL_RenderGetWindow(sdl_);
  if (window && SDL_GetRendererInfo(sdl_, &info) == 0) {
    const Uint32 own = SDL_GetWindowPixelFormat(window);
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
      if (info.texture_formats[i] == own) format = own;
  }
  kept_ = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!kept_) {
    Log::Error(std::string("frame texture could not be made, drawing every frame whole: ") + SDL_GetError());
    noTargets_ = true;
    return nullptr;
  }
  // The copy to the output must replace pixels, not blend with them. A new texture has undefined
  // content, so lost_ is set below to have it drawn whole before it is compared against.
  SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
  keptW_ = w, keptH_ = h;
  lost_ = true;
  return kept_;
}

void Renderer::Paint(int w, int h) {
  // A GPU draws a whole frame at little cost, and there the kept frame has not been shown to
  // match a whole redraw: only the software renderer keeps its frame.
  SDL_Texture* kept = software_ && incremental ? KeptFrame(w, h) : nullptr;
  const SDL_Rect output{0, 0, w, h};
  // KeptFrame can set lost_ when it makes a new texture, so this test has to come after that call.
  const bool whole = !kept || !incremental || lost_;
  FrameDamage damage = whole ? FrameDamage::All(output) : FrameDamage::Between(lastItems_, items_, output);
  if (!damage.whole && CutsAny(damage, items_)) damage = FrameDamage::All(output);
  if (kept) SDL_SetRenderTarget(sdl_, kept);
  issuedClip_ = {0, 0, -1, -1};
  for (const SDL_Rect& rect : damage.rects) {
    // Black under everything, as a whole frame starts.
    SDL_RenderSetClipRect(sdl_, &rect);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderFillRect(sdl_, &rect);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    issuedClip_ = rect;
    // Items keep their list order within each rectangle, so overlaps come out as in a whole
    // redraw. One that reaches into two rectangles is issued twice, clipped to a different one
    // each time.
    for (const DrawItem& item : items_) {
      SDL_Rect clip;
      if (!SDL_HasIntersection(&item.bounds, &rect) || !SDL_IntersectRect(&item.clip, &rect, &clip)) continue;
      if (!SDL_RectEquals(&clip, &issuedClip_)) {
        SDL_RenderSetClipRect(sdl_, &clip);
        issuedClip_ = clip;
      }
      Issue(item);
    }
  }
  if (kept) {
    SDL_SetRenderTarget(sdl_, nullptr);
    SDL_RenderSetClipRect(sdl_, nullptr);
    // The kept frame is copied whole even when nothing was damaged: SDL does not promise that the
    // output still holds its pixels after a present.
    SDL_RenderCopy(sdl_, kept, nullptr, nullptr);
  }
  SDL_RenderSetClipRect(sdl_, nullptr);
  lost_ = false;
  stats_.drawCalls = items_.size();
  stats_.redrawnPixels = damage.pixels();
  stats_.whole = damage.whole;
  // The list just painted becomes the one the next frame is compared with. The old one's storage
  // is reused, since Draw clears items_ first.
  std::swap(lastItems_, items_);
}

// Tells whether a damaged rectangle would split an item that has to be drawn whole. The union
// equals the rectangle just when the item lies inside it: a rectangle from x 0 to 32 and an item
// from 16 to 48 give a union 48 wide, so the item is cut.
bool Renderer::CutsAny(const FrameDamage& damage, const std::vector<DrawItem>& items) {
  for (const DrawItem& item : items) {
    if (!item.cutByDamage) continue;
    for (const SDL_Rect& r : damage.rects) {
      SDL_Rect u;
      SDL_UnionRect(&r, &item.bounds, &u);
      if (SDL_HasIntersection(&r, &item.bounds) && !SDL_RectEquals(&u, &r)) return true;
    }
  }
  return false;
}

void Renderer::Issue(const DrawItem& item) {
  ++stats_.issued;
  if (item.kind == DrawItem::Kind::Fill) {
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{item.quad[i], item.color, {0, 0}};
    // Two triangles share the diagonal from corner 0 to corner 2, so the corners must come in
    // order around the quad.
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl_, nullptr, v, 4, idx, 6);
    return;
  }
  // Both mods are state of the texture, and one atlas page serves many images, so they are set
  // again before every copy.
  SDL_SetTextureColorMod(item.texture, item.color.r, item.color.g, item.color.b);
  SDL_SetTextureAlphaMod(item.texture, item.color.a);
  SDL_RenderCopyExF(sdl_, item.texture, &item.src, &item.dst, item.angle, nullptr, item.flip);
}

void Renderer::SetClip(const SDL_Rect& clip) { currentClip_ = clip; }

// With a clip that starts at x 100, a box ending at 99 still counts, as 99 + 2 > 100; one ending
// at 98 does not.
bool Renderer::Touches(const Box& px, const SDL_Rect& clip) {
  constexpr float kSlack = 2;  // filtering reaches a pixel past the edge; rounding another
  return px.right + kSlack > clip.x && px.left - kSlack < clip.x + clip.w && px.top + kSlack > clip.y &&
         px.bottom - kSlack < clip.y + clip.h;
}

// Draws a node's own images and texts before its children, so children lie on top. The clip is
// passed by value: narrowing it below affects the children and not the node's siblings.
void Renderer::Walk(const Node& n, const Affine& parent, SDL_Rect clip) {
  if (!n.activeSelf() || n.drawnInSubtree() == 0) return;  // nothing to draw down there
  const Affine world = parent * Affine::Local(n);
  // Pixel space has y down: BoundsOf gives bottom < top as pixel rows, i.e. top edge first.
  if (culling && n.contentBounds() && !Touches((toPixels_ * world).BoundsOf(*n.contentBounds()), clip)) {
    // The return skips the children too, so contentBounds has to enclose whatever the whole
    // subtree draws.
    ++stats_.culled;
    return;
  }
  bool drew = false;
  for (const auto& c : n.components()) {
    const uint8_t kind = c->traits() & (Component::kImage | Component::kText);
    if (!kind) continue;
    if (culling) {
      const Box local = kind == Component::kImage ? Box{-n.size.x / 2, -n.size.y / 2, n.size.x / 2, n.size.y / 2}
                                                  : TextBounds(static_cast<const Text&>(*c), n.size);
      if (!Touches((toPixels_ * world).BoundsOf(local), clip)) {
        ++stats_.culled;
        continue;
      }
    }
    // Record reads this clip from currentClip_. The children, which may change it, are walked
    // after this loop, so once per node is enough.
    if (!drew) SetClip(clip), drew = true;
    if (kind == Component::kImage) DrawImage(static_cast<const Image&>(*c), world, n.size);
    else DrawText(static_cast<const Text&>(*c), world, n.size);
  }
  if (n.clipsChildren()) {
    // The clip is an upright rectangle: a turned node clips its children to the box around it, not
    // to its own slanted edges.
    const SDL_Rect mine = ToRect((toPixels_ * world).BoundsOf(n.size));
    SDL_Rect both{};
    if (!SDL_IntersectRect(&clip, &mine, &both)) return;  // nothing of the children can show
    clip = both;
  }
  for (const auto& ch : n.children()) Walk(*ch, world, clip);
}

// Splits the transform into what SDL can draw: a centre, a size, an angle and a flip. At a scale
// of 0.5 a 100 wide image has an x axis of length 0.5 and becomes 50 pixels wide. Mirrored in x,
// that axis points left, which gives half a turn, and the determinant turns positive, which adds a
// vertical flip; together they are the horizontal mirror.
void Renderer::Blit(const Tex& t, const SDL_Rect* src, const Affine& world, Vec2 centre, Vec2 size, SDL_Color mod) {
  const Affine m = toPixels_ * world;
  const Vec2 c = m.Apply(centre);
  const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  const float w = size.x * sx, h = size.y * sy;
  // Written as a negated test so that a size that is not a number is dropped as well.
  if (!(w > 0.01f && h > 0.01f)) return;
  const double angle = std::atan2(m.b, m.a) * 180.0 / 3.14159265358979;
  // Pixel space has y down, so an unmirrored transform has a negative determinant.
  const SDL_RendererFlip flip = m.Determinant() > 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
  const SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
  DrawItem item;
  item.kind = DrawItem::Kind::Copy;
  item.texture = t.texture;
  item.content = t.id;
  // A part is given relative to the image, so the image's place in its atlas page is added.
  item.src = src ? SDL_Rect{t.area.x + src->x, t.area.y + src->y, src->w, src->h} : t.area;
  item.dst = dst;
  item.angle = angle;
  item.flip = flip;
  item.color = mod;
  if (software_) {
    // Whole pixels, as the software renderer draws anyway; a copy that is scaled or turned is
    // prepared once and then copied plainly.
    const int pw = static_cast<int>(std::max(1L, std::lround(w))), ph = static_cast<int>(std::max(1L, std::lround(h)));
    // The corner is rounded after the size, so the copy stays a whole number of pixels: a centre
    // at 50.3 and a width of 21 give 39.8, rounded to 40.
    const long x0 = std::lround(c.x - static_cast<float>(pw) / 2), y0 = std::lround(c.y - static_cast<float>(ph) / 2);
    item.dst = {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(pw), static_cast<float>(ph)};
    if (pw != item.src.w || ph != item.src.h || angle != 0 || flip != SDL_FLIP_NONE) {
      if (const Prepared* p = Prepare(t, item.src, pw, ph, angle, flip)) {
        item.angle = 0;
        item.flip = SDL_FLIP_NONE;
        for (const Prepared::Piece& piece : p->pieces) {
          DrawItem tile = item;
          tile.texture = piece.tex.texture;
          tile.content = piece.tex.id;
          tile.src = piece.tex.area;
          tile.dst = {static_cast<float>(x0 + piece.dx), static_cast<float>(y0 + piece.dy),
                      static_cast<float>(piece.tex.w), static_cast<float>(piece.tex.h)};
          Record(tile);  // tiles out of the clip are left out there
        }
        return;
      }
      // No prepared texture could be had, so the renderer scales or turns while drawing. The mark
      // makes Paint redraw the whole output when a damaged rectangle would cut this item.
      item.cutByDamage = true;
    }
  }
  Record(item);
}

// Finds or makes a copy of the image part already scaled, turned and flipped, so that drawing it
// is a plain copy. Null means the caller must draw the original itself.
const Renderer::Prepared* Renderer::Prepare(const Tex& t, const SDL_Rect& part, int w, int h, double angle,
                                            SDL_RendererFlip flip) {
  uint64_t angleBits = 0;
  // The angle is compared bit for bit, so angles that differ at all get copies of their own. The
  // image goes in by its id, because an atlas place can be given to another image later.
  std::memcpy(&angleBits, &angle, sizeof angle);
  const PreparedKey key{t.id, part.x, part.y, part.w, part.h, w, h, angleBits, static_cast<int>(flip)};
  if (auto it = prepared_.find(key); it != prepared_.end()) {
    it->second.lastFrame = frame_;
    return &it->second;
  }
  // Room for the turned rectangle, and two pixels for the smoothing at its edges.
  const TurnedBox turned(w, h, angle);
  const int padX = static_cast<int>(std::ceil((turned.w - w) / 2)) + 2;
  const int padY = static_cast<int>(std::ceil((turned.h - h) / 2)) + 2;
  const int tw = w + 2 * padX, th = h + 2 * padY;
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(sdl_, &outW, &outH);
  const long pixels = static_cast<long>(tw) * th, output = static_cast<long>(outW) * outH;
  // For an output of 720 x 1280, 921600 pixels, a copy of up to 1843200 pixels is one texture, one
  // of up to 7372800 is cut into tiles, and a larger one is refused.
  const bool tiled = pixels > kOnePreparedOutputs * output;
  if (tw <= 0 || th <= 0 || (tiled && (!tiling || pixels > kTiledPreparedOutputs * output))) return nullptr;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(sdl_, &info) == 0 && ((info.max_texture_width && tw > info.max_texture_width) ||
                                                (info.max_texture_height && th > info.max_texture_height)))
    return nullptr;
  SDL_Texture* out = SDL_CreateTexture(sdl_, atlas_.format(), SDL_TEXTUREACCESS_TARGET, tw, th);
  if (!out) return nullptr;
  SDL_BlendMode was = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(t.texture, &was);
  // Unblended, the source's colour and alpha are stored as they are. Blending onto the cleared
  // texture would multiply the colour by alpha here and again when the copy is drawn, darkening
  // soft edges. The old mode is put back below because an atlas page is shared with other images.
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);
  // The tint stays out of the prepared pixels and is applied when the pieces are drawn, so an
  // image that fades or changes colour reuses the same copy.
  SDL_SetTextureColorMod(t.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(t.texture, 255);
  bool ok = SDL_SetRenderTarget(sdl_, out) == 0;
  if (ok) {
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    SDL_RenderClear(sdl_);
    const SDL_Rect at{padX, padY, w, h};
    ok = SDL_RenderCopyEx(sdl_, t.texture, &part, &at, angle, nullptr, flip) == 0;
  }
  // The target is reset after a failure too; the next call's output size would otherwise be this
  // texture's.
  SDL_SetRenderTarget(sdl_, nullptr);
  SDL_SetTextureBlendMode(t.texture, was);
  if (!ok) {
    SDL_DestroyTexture(out);
    return nullptr;
  }
  Prepared p;
  p.lastFrame = frame_;
  if (tiled) {
    // Cut takes over the texture and destroys it whether or not it succeeds, so it is not released
    // here.
    auto pieces = Cut(out, tw, th, -padX, -padY);
    if (!pieces) return nullptr;
    p.pieces = std::move(*pieces);
  } else {
    SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
    p.pieces.push_back({{out, tw, th, frame_, {0, 0, tw, th}, false, nextTexId_++}, -padX, -padY});
  }
  ++stats_.prepared;
  return &prepared_.emplace(key, std::move(p)).first->second;
}

std::optional<std::vector<Renderer::Prepared::Piece>> Renderer::Cut(SDL_Texture* whole, int tw, int th, int dx,
                                                                    int dy) {
  // Plain copies of its parts: a tile holds the very pixels of the whole, so drawing the tiles
  // blends what the whole would.
  std::vector<Prepared::Piece> pieces;
  SDL_SetTextureBlendMode(whole, SDL_BLENDMODE_NONE);
  bool ok = true;
  // The last column and row take what is left: 600 x 300 gives widths 256, 256 and 88 and heights
  // 256 and 44, six tiles in all.
  for (int y = 0; ok && y < th; y += kPreparedTile)
    for (int x = 0; ok && x < tw; x += kPreparedTile) {
      const SDL_Rect cell{x, y, std::min(kPreparedTile, tw - x), std::min(kPreparedTile, th - y)};
      SDL_Texture* tile = SDL_CreateTexture(sdl_, atlas_.format(), SDL_TEXTUREACCESS_TARGET, cell.w, cell.h);
      ok = tile && SDL_SetRenderTarget(sdl_, tile) == 0 && SDL_RenderCopy(sdl_, whole, &cell, nullptr) == 0;
      // A tile is listed even when the copy into it failed, so that the clean-up at the end
      // releases it with the others.
      if (tile) {
        SDL_SetTextureBlendMode(tile, SDL_BLENDMODE_BLEND);
        pieces.push_back({{tile, cell.w, cell.h, frame_, {0, 0, cell.w, cell.h}, false, nextTexId_++}, dx + x, dy + y});
      }
    }
  // No tile may still be the render target when the failure path below destroys it.
  SDL_SetRenderTarget(sdl_, nullptr);
  SDL_DestroyTexture(whole);
  if (ok) return pieces;
  for (const auto& piece : pieces) Release(piece.tex);
  return std::nullopt;
}

void Renderer::Record(DrawItem& item) {
  // The clip goes into the hash and limits the bounds, so it has to be set before Seal computes
  // them.
  item.clip = currentClip_;
  item.Seal();
  // Without culling every call is kept, as it was made before (for comparisons); none of them draws.
  if (!culling || (item.bounds.w > 0 && item.bounds.h > 0)) items_.push_back(item);
}

void Renderer::FillQuad(const Affine& world, Vec2 centre, Vec2 size, const Color& col) {
  // Geometry rather than a stretched 1 x 1 texture: the software renderer drops stretched copies
  // that are partly clipped.
  const Affine m = toPixels_ * world;
  const SDL_Color c{Color::ToByte(col.r), Color::ToByte(col.g), Color::ToByte(col.b), Color::ToByte(col.a)};
  const float hx = size.x / 2, hy = size.y / 2;
  // The corners run around the rectangle, the order Issue's triangles need; listed row by row the
  // two triangles would not fill it.
  const Vec2 corners[4] = {{centre.x - hx, centre.y - hy},
                           {centre.x + hx, centre.y - hy},
                           {centre.x + hx, centre.y + hy},
                           {centre.x - hx, centre.y + hy}};
  DrawItem item;
  item.kind = DrawItem::Kind::Fill;
  item.color = c;
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = m.Apply(corners[i]);
    item.quad[i] = {p.x, p.y};
  }
  Record(item);
}

void Renderer::DrawImage(const Image& img, const Affine& world, Vec2 size) {
  const Color col = img.DrawnColor();
  const float fill = img.fillAmount();
  if (col.a <= 0 || fill <= 0 || size.x <= 0 || size.y <= 0) return;
  const Affine m = toPixels_ * world;
  const float pw = size.x * std::hypot(m.a, m.b), ph = size.y * std::hypot(m.c, m.d);
  // Anything under half a pixel either way is dropped, and so is a size that is not a number.
  if (!(pw >= 0.5f && ph >= 0.5f)) return;
  if (img.sprite.empty()) {  // a plain rectangle of the colour
    // A partial fill grows from the left or from the bottom. At a width of 100 and a fill of 0.25
    // the part is 25 wide with its centre at -37.5, so it spans -50 to -25.
    const Vec2 part =
        img.fillMethod == Image::FillMethod::Horizontal ? Vec2{size.x * fill, size.y} : Vec2{size.x, size.y * fill};
    const Vec2 centre = img.fillMethod == Image::FillMethod::Horizontal ? Vec2{(part.x - size.x) / 2, 0}
                                                                        : Vec2{0, (part.y - size.y) / 2};
    FillQuad(world, centre, part, col);
    return;
  }
  Tex drawn;
  Color tint = col;
  {
    // The longer side is taken up to a step and the other follows in proportion, which keeps the
    // aspect: 100 x 50 pixels are rasterised at 108 x 54.
    const int big = QuantizeUp(static_cast<int>(std::ceil(std::max(pw, ph))));
    const float k = big / std::max(pw, ph);
    const int rw = std::clamp(static_cast<int>(std::lround(pw * k)), 1, kMaxTexture);
    const int rh = std::clamp(static_cast<int>(std::lround(ph * k)), 1, kMaxTexture);
    if (Tex* t = Sprite(EntryOf(img), rw, rh, img.grey())) {
      drawn = *t;
    } else {
      // A sprite that cannot be had shows the checker in its own colours, keeping just the image's
      // alpha so that it still fades along.
      drawn = {checker_, 16, 16, 0, {0, 0, 16, 16}, false, 1};
      tint = {1, 1, 1, col.a};
    }
  }
  SDL_Texture* tex = drawn.texture;
  const int tw = drawn.w, th = drawn.h;
  if (!tex) return;
  const SDL_Color mod{Color::ToByte(tint.r), Color::ToByte(tint.g), Color::ToByte(tint.b), Color::ToByte(tint.a)};
  if (fill >= 1) {
    Blit(drawn, nullptr, world, {0, 0}, size, mod);
  } else if (img.fillMethod == Image::FillMethod::Horizontal) {
    const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(tw * fill))), th};
    Blit(drawn, &src, world, {-size.x / 2 + size.x * fill / 2, 0}, {size.x * fill, size.y}, mod);
  } else {
    // Texture rows count from the top while the fill rises from the bottom, so the lowest rows are
    // taken: 64 rows at 0.25 give rows 48 to 63. At least one row is kept for the smallest fills.
    const int sh = std::max(1, static_cast<int>(std::lround(th * fill)));
    const SDL_Rect src{0, th - sh, tw, sh};
    Blit(drawn, &src, world, {0, -size.y / 2 + size.y * fill / 2}, {size.x, size.y * fill}, mod);
  }
}

void Renderer::DrawText(const Text& txt, const Affine& world, Vec2 size) {
  if (txt.text.empty() || txt.fontSize <= 0 || box_.scale <= 0) return;
  const Color col = txt.DrawnColor();
  if (col.a <= 0) return;
  // The text is rasterised for the letterbox scale alone, size 30 at scale 1.5 as 45 pixels. A
  // node's own scale is applied in Blit, so scaling a node makes no new rasterisation here.
  const int px = std::max(1, static_cast<int>(std::lround(txt.fontSize * box_.scale)));
  const int wrap = txt.wrap ? std::max(1, static_cast<int>(std::lround(size.x * box_.scale))) : 0;
  const uint32_t rgb =
      (uint32_t{Color::ToByte(col.r)} << 16) | (uint32_t{Color::ToByte(col.g)} << 8) | Color::ToByte(col.b);
  Tex* t = TextTexture(txt.text, px, rgb, wrap, static_cast<int>(txt.align));
  if (!t) return;
  const SDL_Color mod{255, 255, 255, Color::ToByte(col.a)};  // the colour is in the text's pixels
  // Dividing by the scale gives design units, which Blit multiplies back, so an unscaled node
  // shows one texel per pixel.
  const Vec2 local{t->w / box_.scale, t->h / box_.scale};
  float cx = 0;
  if (txt.align == Text::Align::Left) cx = -size.x / 2 + local.x / 2;
  if (txt.align == Text::Align::Right) cx = size.x / 2 - local.x / 2;
  Blit(*t, nullptr, world, {cx, 0}, local, mod);
}

Renderer::SpriteEntry& Renderer::EntryOf(const Image& img) {
  // The image remembers its entry to save building and looking up the path in each frame. The
  // owner is tested before the pointer is followed, since an entry of a destroyed renderer no
  // longer exists; name and atlas are tested because the image may have been given another sprite.
  auto* kept = static_cast<SpriteEntry*>(const_cast<void*>(img.renderSlot.entry));
  if (img.renderSlot.owner == serial_ && kept && kept->name == img.sprite && kept->atlas == img.atlas) return *kept;
  const std::string path = Image::SpritePath(img.atlas, img.sprite);
  auto it = entryByPath_.find(path);
  if (it == entryByPath_.end()) {
    auto e = std::make_unique<SpriteEntry>();
    e->atlas = img.atlas, e->name = img.sprite, e->path = path;
    it = entryByPath_.emplace(path, e.get()).first;
    // Entries are held by pointer, so their addresses in the path map and in images stay valid
    // while this list grows. They are kept until the renderer ends; Evict removes their sizes, not
    // the entries.
    entries_.push_back(std::move(e));
  }
  img.renderSlot = {serial_, it->second};
  return *it->second;
}

// Finds or rasterises one size of a sprite. The result points into the entry's list of sizes, so
// it must be used before that list changes.
Renderer::Tex* Renderer::Sprite(SpriteEntry& e, int w, int h, bool grey) {
  for (auto& sized : e.sizes)
    if (sized.w == w && sized.h == h && sized.grey == grey) {
      sized.tex.lastFrame = frame_;
      return &sized.tex;
    }
  // A file that is missing or unreadable is marked, so it is not read and logged again in each
  // frame. The SVG text is kept, so further sizes need no file access.
  if (e.missing) return nullptr;
  if (e.svg.empty()) {
    auto text = Resources::ReadFile(e.path);
    if (!text) {
      e.missing = true;
      Log::Error("sprite not found: " + e.atlas + "/" + e.name);
      return nullptr;
    }
    e.svg = std::move(*text);
  }
  SDL_RWops* rw = SDL_RWFromConstMem(e.svg.data(), static_cast<int>(e.svg.size()));
  SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, atlas_.format(), 0) : nullptr;
  if (raw) SDL_FreeSurface(raw);
  if (!s) {
    e.missing = true;
    Log::Error("sprite could not be read: " + e.atlas + "/" + e.name + ": " + IMG_GetError());
    return nullptr;
  }
  if (grey) MakeGrey(s);
  const auto tex = Upload(s);
  if (!tex) return nullptr;
  ++stats_.spritesMade;
  e.sizes.push_back({w, h, grey, *tex});
  return &e.sizes.back().tex;
}

Renderer::Tex* Renderer::TextTexture(const std::string& text, int px, uint32_t rgb, int wrapPx, int align) {
  const TextKey key{text, px, rgb, wrapPx, align};
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastFrame = frame_;
    return &it->second;
  }
  TTF_Font* font = fonts_.At(px);
  if (!font) return nullptr;
  // Alignment is state of the font, which serves all texts of this pixel size, so it is set before
  // each rendering.
  TTF_SetFontWrappedAlign(font, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                             : TTF_WRAPPED_ALIGN_CENTER);
  const SDL_Color c{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
  // The wrapped form also breaks at newlines (with 0 it breaks only there).
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), c, static_cast<Uint32>(wrapPx));
  if (!s) {
    Log::Error(std::string("text could not be drawn: ") + TTF_GetError());
    return nullptr;
  }
  const auto tex = Upload(s);
  if (!tex) return nullptr;
  ++stats_.textsMade;
  return &texts_.emplace(key, *tex).first->second;
}

// Takes over the surface and frees it on every path. The image goes into the atlas when there is a
// place for it and otherwise gets a texture of its own; the shared flag tells Release which it
// was.
std::optional<Renderer::Tex> Renderer::Upload(SDL_Surface* s) {
  const Uint32 format = atlas_.format();
  if (SDL_Surface* rgba = s->format->format == format ? s : SDL_ConvertSurfaceFormat(s, format, 0)) {
    const auto slot = atlas_.Add(rgba);
    // When no conversion was needed rgba is the surface itself, which is freed further down.
    if (rgba != s) SDL_FreeSurface(rgba);
    if (slot) {
      const Tex tex{slot->page, s->w, s->h, frame_, slot->rect, true, nextTexId_++};
      SDL_FreeSurface(s);
      return tex;
    }
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(sdl_, s);
  // The size is read from the surface, so this comes before it is freed.
  const Tex tex{t, s->w, s->h, frame_, {0, 0, s->w, s->h}, false, nextTexId_++};
  SDL_FreeSurface(s);
  if (!t) return std::nullopt;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return tex;
}

void Renderer::Release(const Tex& t) {
  // An atlas page holds other images too, so just the rectangle is given back and the page's
  // texture is left alone.
  if (t.shared) atlas_.Remove({t.texture, t.area});
  else SDL_DestroyTexture(t.texture);
}

// Releases sprite sizes and texts unused for more than keepFrames frames. Draw calls this every
// 60th frame, so one may stay up to 59 frames longer. Prepared copies are not touched here, as
// Draw drops those itself.
void Renderer::Evict() {
  auto sweep = [this](auto& cache) {
    for (auto it = cache.begin(); it != cache.end();) {
      if (frame_ - it->second.lastFrame > keepFrames) {
        Release(it->second);
        it = cache.erase(it);
      } else {
        ++it;
      }
    }
  };
  for (auto& e : entries_)
    std::erase_if(e->sizes, [this](const SpriteEntry::Sized& sized) {
      if (frame_ - sized.tex.lastFrame <= keepFrames) return false;
      Release(sized.tex);
      return true;
    });
  sweep(texts_);
}

}  // namespace eng
