#!/usr/bin/python3
"""Makes the faces the web page draws with, from Debian's packaged CJK font (the face the native
build finds through fontconfig):

  gb2312.otf  every character of GB2312, the game's own texts (tables, texts, sources) and printable
              ASCII, so that what players type (names) draws; the page fetches it once a field wants
              text or the farm is open, and the game swaps it in (the page build makes it);
  game.otf    only the game's own characters: the small face loaded with the page, so the first frame
              does not wait for a large font (with --faces game,gb2312; scripts/web-deps makes the one
              the page ships).

Needs python3-fonttools (Debian's python: /usr/bin/python3).
usage: tools/web/font_faces.py OUT_DIR [--faces gb2312|game,gb2312] [--font FILE] [--index N]
"""
import argparse
import pathlib
import sys
import time

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

ROOT = pathlib.Path(__file__).resolve().parents[2]
DEFAULT_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
SC_INDEX = 2  # Noto Sans CJK's collection carries Simplified Chinese as its third face
TEXT_DIRS = ["assets", "app", "data", "engine", "farm", "features", "foundation", "main", "platform",
             "scenes", "services", "ui"]
TEXT_SUFFIXES = {".json", ".txt", ".cpp", ".h"}


def game_characters():
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder in TEXT_DIRS:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                text = path.read_text(encoding="utf-8", errors="ignore")
                chars.update(ch for ch in text if ord(ch) > 0x7F and ch.isprintable())
    return chars


def gb2312_characters():
    chars = set()
    for hi in range(0xA1, 0xF8):
        for lo in range(0xA1, 0xFF):
            try:
                chars.add(bytes([hi, lo]).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    return chars


def make(font_file, index, chars, out):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False  # drawn at pixel sizes by FreeType's own hinter
    options.desubroutinize = True  # packs better under gzip
    if font_file.endswith(".ttc"):
        font = TTCollection(font_file).fonts[index]
    else:
        font = TTFont(font_file, fontNumber=index)
    sub = subset.Subsetter(options)
    sub.populate(unicodes=[ord(c) for c in chars])
    sub.subset(font)
    font.save(out)
    return len(font.getBestCmap())


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("out_dir")
    p.add_argument("--font", default=DEFAULT_FONT)
    p.add_argument("--index", type=int, default=SC_INDEX)
    p.add_argument("--faces", default="gb2312")
    a = p.parse_args(argv)
    wanted = set(a.faces.split(","))
    out = pathlib.Path(a.out_dir)
    out.mkdir(parents=True, exist_ok=True)
    game = game_characters()
    for name, chars in (("game.otf", game), ("gb2312.otf", game | gb2312_characters())):
        if name[:-len(".otf")] not in wanted:
            continue
        start = time.monotonic()
        mapped = make(a.font, a.index, chars, str(out / name))
        missing = len(chars) - mapped
        print(f"{name}: {mapped} characters ({missing} not in the font), "
              f"{(out / name).stat().st_size} bytes, {time.monotonic() - start:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
