#!/usr/bin/python3
"""Draws the page's icons into web/icons/ from the game's own tile and fruit pictures.

icon-192.png, icon-512.png   the home-screen icon: three grape tiles (the menu's own trio)
                             fanned out on the game's blue, in a rounded square
icon-maskable-512.png        the same on a full square, the tiles inside the middle 80 % that a
                             launcher's mask keeps
apple-touch-icon.png         180 px, full square (the phone rounds the corners itself)
favicon-32.png               32 px, one grape tile, readable in a browser tab

Usage: tools/make_web_icons.py [--out web/icons]
"""

import argparse
from pathlib import Path

from PIL import Image

import artlib as A

ROOT = Path(__file__).resolve().parent.parent
SPRITES = ROOT / "assets" / "Sprite"
BLUE_TOP, BLUE_BOTTOM = A.hex_rgb("#2f4c6e"), A.hex_rgb("#20324a")
SIZE = 512  # every icon is drawn at 512 (times A.SS) and reduced


def tile(fruit, width):
    """One tile block (face, lower edge and shadow) with the fruit on its face, `width` wide."""
    block = Image.open(SPRITES / "ui" / "tile.png").convert("RGBA")
    shadow = Image.open(SPRITES / "ui" / "tile_shadow.png").convert("RGBA")
    out = shadow.copy()
    out.alpha_composite(block)
    icon = Image.open(SPRITES / "fruits" / f"{fruit}.png").convert("RGBA")
    # The icon box of tile.json: 152 px at (48, 40) of the 248 x 272 block.
    out.alpha_composite(A.premultiplied_resize(icon, (152, 152)), (48, 40))
    height = round(width * out.height / out.width)
    return A.premultiplied_resize(out, (width, height))


def background(canvas_px, rounded):
    size = (canvas_px, canvas_px)
    fill = A.vertical_gradient(size, BLUE_TOP, BLUE_BOTTOM)
    out = Image.new("RGBA", size, (0, 0, 0, 0))
    mask = A.rounded_mask(size, (0, 0, canvas_px - 1, canvas_px - 1), canvas_px * 0.22) if rounded \
        else Image.new("L", size, 255)
    A.paint(out, fill, mask)
    return out


def trio(canvas_px, scale):
    """Three tiles fanned out around the middle; `scale` is the share of the canvas they span."""
    out = Image.new("RGBA", (canvas_px, canvas_px), (0, 0, 0, 0))
    width = round(canvas_px * scale * 0.46)
    centre = canvas_px / 2
    for angle, dx, dy in ((14, -0.30, 0.04), (-14, 0.30, 0.04), (0, 0.0, -0.03)):
        t = tile(3, width).rotate(angle, resample=Image.BICUBIC, expand=True)
        x = round(centre + dx * canvas_px * scale - t.width / 2)
        y = round(centre + dy * canvas_px * scale - t.height / 2)
        out.alpha_composite(t, (x, y))
    return out


def icon(pixels, rounded, scale):
    canvas_px = SIZE * A.SS
    out = background(canvas_px, rounded)
    out.alpha_composite(trio(canvas_px, scale))
    return A.premultiplied_resize(out, (pixels, pixels))


def favicon(pixels):
    canvas_px = SIZE * A.SS
    out = Image.new("RGBA", (canvas_px, canvas_px), (0, 0, 0, 0))
    t = tile(3, round(canvas_px * 0.9))
    out.alpha_composite(t, ((canvas_px - t.width) // 2, (canvas_px - t.height) // 2))
    return A.premultiplied_resize(out, (pixels, pixels))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    parser.add_argument("--out", default=str(ROOT / "web" / "icons"))
    out = Path(parser.parse_args().out)
    out.mkdir(parents=True, exist_ok=True)
    A.save_png(icon(192, True, 0.9), out / "icon-192.png")
    A.save_png(icon(512, True, 0.9), out / "icon-512.png")
    # A launcher may cut the icon down to a circle of 80 % of its width.
    A.save_png(icon(512, False, 0.66), out / "icon-maskable-512.png")
    A.save_png(icon(180, False, 0.8), out / "apple-touch-icon.png")
    A.save_png(favicon(32), out / "favicon-32.png")


if __name__ == "__main__":
    main()
