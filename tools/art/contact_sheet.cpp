// Rasterises sprite SVGs through SDL_image (the same nanosvg path the game uses) and writes one
// contact-sheet PNG, so the art can be checked by eye exactly as the game will draw it.
//
// Build and run (not part of the CMake build; see tools/art/README.md):
//   g++ -std=c++20 -O1 tools/art/contact_sheet.cpp -o build/contact_sheet
//       $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf)     (one line)
//   build/contact_sheet out.png CELL COLUMNS file1.svg file2.svg ...
// Each sprite is drawn at its natural size (scaled down to fit CELL when larger); an argument of
// the form @WxH:file.svg draws that file stretched to W x H, to check how panels and buttons stretch.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Item {
  std::string path;
  int stretchW = 0;
  int stretchH = 0;
};

Item ParseItem(const std::string& arg) {
  Item item;
  if (!arg.empty() && arg[0] == '@') {
    const auto colon = arg.find(':');
    const auto x = arg.find('x');
    if (colon != std::string::npos && x != std::string::npos && x < colon) {
      item.stretchW = std::atoi(arg.substr(1, x - 1).c_str());
      item.stretchH = std::atoi(arg.substr(x + 1, colon - x - 1).c_str());
      item.path = arg.substr(colon + 1);
      return item;
    }
  }
  item.path = arg;
  return item;
}

std::string BaseName(const std::string& path) {
  auto slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.size() > 4 && name.substr(name.size() - 4) == ".svg") name.resize(name.size() - 4);
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s out.png CELL COLUMNS file.svg|@WxH:file.svg ...\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  const int cell = std::max(16, std::atoi(argv[2]));
  const int columns = std::max(1, std::atoi(argv[3]));
  std::vector<Item> items;
  for (int i = 4; i < argc; ++i) items.push_back(ParseItem(argv[i]));

  if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "init failed: %s\n", SDL_GetError());
    return 1;
  }
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 11);

  const int labelH = 14;
  const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
  SDL_Surface* sheet =
      SDL_CreateRGBSurfaceWithFormat(0, columns * cell, rows * (cell + labelH), 32, SDL_PIXELFORMAT_RGBA32);
  // Two-tone cells show transparency and how sprites sit on light and mid backgrounds.
  for (int i = 0; i < columns * rows; ++i) {
    SDL_Rect r{(i % columns) * cell, (i / columns) * (cell + labelH), cell, cell + labelH};
    const bool alt = ((i % columns) + (i / columns)) % 2 == 0;
    SDL_FillRect(sheet, &r,
                 alt ? SDL_MapRGB(sheet->format, 0xc8, 0xd4, 0xdc) : SDL_MapRGB(sheet->format, 0x9a, 0xa8, 0x8e));
  }

  int failures = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    SDL_RWops* rw = SDL_RWFromFile(item.path.c_str(), "rb");
    SDL_Surface* img = nullptr;
    if (rw != nullptr) {
      img = item.stretchW > 0 ? IMG_LoadSizedSVG_RW(rw, item.stretchW, item.stretchH) : IMG_LoadSVG_RW(rw);
      SDL_RWclose(rw);
    }
    if (img == nullptr) {
      std::fprintf(stderr, "cannot load %s: %s\n", item.path.c_str(), SDL_GetError());
      ++failures;
      continue;
    }
    int w = item.stretchW > 0 ? item.stretchW : img->w;
    int h = item.stretchH > 0 ? item.stretchH : img->h;
    const float fit = std::min(1.0f, std::min(float(cell - 4) / w, float(cell - 4) / h));
    w = std::max(1, int(w * fit));
    h = std::max(1, int(h * fit));
    const int cx = int(i % columns) * cell;
    const int cy = int(i / columns) * (cell + labelH);
    SDL_Rect dst{cx + (cell - w) / 2, cy + (cell - h) / 2, w, h};
    SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_BLEND);
    SDL_BlitScaled(img, nullptr, sheet, &dst);
    SDL_FreeSurface(img);
    if (font != nullptr) {
      std::string label = BaseName(item.path);
      if (item.stretchW > 0) label += " @" + std::to_string(item.stretchW) + "x" + std::to_string(item.stretchH);
      SDL_Surface* text = TTF_RenderUTF8_Blended(font, label.c_str(), SDL_Color{0x20, 0x20, 0x20, 0xff});
      if (text != nullptr) {
        SDL_Rect t{cx + 2, cy + cell, std::min(text->w, cell - 4), text->h};
        SDL_Rect src{0, 0, t.w, text->h};
        SDL_BlitSurface(text, &src, sheet, &t);
        SDL_FreeSurface(text);
      }
    }
  }
  if (IMG_SavePNG(sheet, out.c_str()) != 0) {
    std::fprintf(stderr, "cannot write %s: %s\n", out.c_str(), SDL_GetError());
    return 1;
  }
  SDL_FreeSurface(sheet);
  if (font != nullptr) TTF_CloseFont(font);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  return failures == 0 ? 0 : 1;
}
