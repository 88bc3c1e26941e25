#!/usr/bin/python3
"""Draws the pictures of the reward screens into assets/Sprite/ui/.

light          the light burst behind rewards and the open chest (soft rays, 320 x 320 layout px)
wheel          the spin wheel's face: eight coloured sectors 45 degrees apart, one centred at
               the top, with a studded rim, in a soft shadow all round (WHEEL_FACE of its
               WHEEL_PICTURE layout px; the shadow is centred, as the picture turns)
wheel_pointer  the arrow above the wheel that points down at the winning sector (90 x
               POINTER_HEIGHT layout px)
wheel_hub      the round cap in the wheel's middle (a 110 px cap on HUB_SIZE layout px)
spark          a soft round dot for particles (tinted by the particle's colour)
star_spark     a four-pointed sparkle for particles

Pictures are written at SCALE (2) times their layout size, like the other skins.
Usage: tools/make_reward_art.py [--out assets/Sprite/ui]
"""

import argparse
import math
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter

import artlib as A

SS = A.SS
SCALE = 2


def px(v):
    return int(round(v * SS * SCALE))


def canvas(w, h):
    return Image.new("RGBA", (px(w), px(h)), (0, 0, 0, 0))


def polygon_mask(size, points):
    m = A.new_mask(size)
    ImageDraw.Draw(m).polygon([(px(x), px(y)) for x, y in points], fill=255)
    return m


def make_light():
    s = 320
    img = canvas(s, s)
    c = s / 2
    rays = A.new_mask(img.size)
    d = ImageDraw.Draw(rays)
    for k in range(12):
        a0 = math.radians(k * 30 - 7)
        a1 = math.radians(k * 30 + 7)
        d.polygon(
            [
                (px(c), px(c)),
                (px(c + c * math.cos(a0)), px(c + c * math.sin(a0))),
                (px(c + c * math.cos(a1)), px(c + c * math.sin(a1))),
            ],
            fill=255,
        )
    fade = A.radial_gradient(img.size, (px(c), px(c)), px(c), (255, 255, 255), (0, 0, 0)).convert("L")
    A.paint(img, "#FFF6C0", A.mask_and(rays, fade), 0.85)
    glow = fade.point(lambda v: int(max(0, v - 120) * 255 / 135))
    A.paint(img, "#FFFFFF", glow.filter(ImageFilter.GaussianBlur(px(10))), 0.9)
    return A.reduce(img)


WHEEL_COLOURS = ["#FF6B6B", "#FFC145", "#4DC27A", "#4AA8F0", "#A77BF3", "#FF8A3D", "#34C6C0", "#F25FA8"]


WHEEL_FACE = 408  # the rim's diameter
WHEEL_SHADOW_BLUR = 6
# Room for the shadow to fade out completely (beyond three blur radii) on every side.
WHEEL_PICTURE = WHEEL_FACE + 2 * 4 * WHEEL_SHADOW_BLUR


def make_wheel():
    s = WHEEL_PICTURE
    img = canvas(s, s)
    c = s / 2
    m = (s - WHEEL_FACE) / 2
    rim = A.ellipse_mask(img.size, (px(m), px(m), px(s - m), px(s - m)))
    # Centred, not dropped: the wheel turns, and a shadow to one side would turn with it.
    A.soft_shadow(img, A.dilate(rim, px(2)), 0, 0, px(WHEEL_SHADOW_BLUR), 0.4)
    A.paint(img, "#7A3B12", rim)
    inner = A.ellipse_mask(img.size, (px(m + 16), px(m + 16), px(s - m - 16), px(s - m - 16)))
    A.paint(img, "#FFE7A8", A.mask_sub(rim, A.erode(rim, px(6))), 0.5)
    r = c - m - 16
    for k in range(8):
        # Sectors centred every 45 degrees from the top (image angles run clockwise).
        mid = -90 - 45 * k
        pts = [(c, c)]
        for step in range(0, 46, 3):
            a = math.radians(mid - 22.5 + step)
            pts.append((c + r * 1.02 * math.cos(a), c + r * 1.02 * math.sin(a)))
        sector = A.mask_and(polygon_mask(img.size, pts), inner)
        A.paint(img, WHEEL_COLOURS[k], sector)
        light = A.mask_and(sector, A.ellipse_mask(img.size, (px(c - r * 0.9), px(c - r * 0.9), px(c + r * 0.9), px(c + r * 0.9))))
        A.paint(img, "#FFFFFF", A.mask_sub(sector, light), 0.18)
    lines = A.new_mask(img.size)
    d = ImageDraw.Draw(lines)
    for k in range(8):
        a = math.radians(-90 - 45 * k - 22.5)
        d.line([(px(c), px(c)), (px(c + r * math.cos(a)), px(c + r * math.sin(a)))], fill=255, width=px(3))
    A.paint(img, "#FFF8E6", A.mask_and(lines, inner), 0.9)
    studs = A.new_mask(img.size)
    d = ImageDraw.Draw(studs)
    for k in range(16):
        a = math.radians(k * 22.5)
        x, y = c + (c - m - 8) * math.cos(a), c + (c - m - 8) * math.sin(a)
        d.ellipse((px(x - 4.5), px(y - 4.5), px(x + 4.5), px(y + 4.5)), fill=255)
    A.paint(img, "#FFE27A", studs)
    return A.reduce(img)


POINTER_HEIGHT = 126


def make_pointer():
    # The arrow sits in the middle, with room below its tip for the shadow to fade out.
    w, h = 90, POINTER_HEIGHT
    img = canvas(w, h)
    y = (h - 110) / 2
    arrow = polygon_mask(img.size, [(10, y + 14), (80, y + 14), (45, y + 100)])
    arrow = A.dilate(arrow, px(5))
    A.soft_shadow(img, arrow, 0, px(4), px(4), 0.35)
    A.paint(img, "#7A3B12", arrow)
    face = A.erode(arrow, px(6))
    A.paint(img, A.vertical_gradient(img.size, "#FF7B5C", "#D8342A", px(y + 10), px(y + 100)), face)
    A.paint(img, "#FFFFFF", A.mask_sub(face, A.shift(face, 0, px(4))), 0.5)
    return A.reduce(img)


HUB_SIZE = 124


def make_hub():
    # A 110 px cap in the middle, with room round it for its shadow to fade out.
    s = HUB_SIZE
    o = (s - 110) / 2
    img = canvas(s, s)
    disc = A.ellipse_mask(img.size, (px(o + 8), px(o + 6), px(s - o - 8), px(s - o - 10)))
    A.soft_shadow(img, disc, 0, px(4), px(4), 0.35)
    A.paint(img, "#7A3B12", disc)
    face = A.erode(disc, px(6))
    A.paint(img, A.vertical_gradient(img.size, "#FFE58A", "#F0A531", px(o + 10), px(s - o - 14)), face)
    A.paint(img, "#FFFFFF", A.ellipse_mask(img.size, (px(o + 30), px(o + 18), px(s - o - 30), px(o + 40))), 0.45)
    return A.reduce(img)


def make_spark():
    s = 32
    img = canvas(s, s)
    dot = A.radial_gradient(img.size, (px(s / 2), px(s / 2)), px(s / 2), (255, 255, 255), (0, 0, 0)).convert("L")
    A.paint(img, "#FFFFFF", dot.point(lambda v: min(255, int(v * 1.6))))
    return A.reduce(img)


def make_star_spark():
    s = 48
    img = canvas(s, s)
    c = s / 2
    pts = []
    for k in range(8):
        r = c - 1 if k % 2 == 0 else c * 0.22
        a = math.radians(k * 45 - 90)
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    A.paint(img, "#FFFFFF", polygon_mask(img.size, pts))
    return A.reduce(img)


# What this script writes into the folder the skins script also writes to.
OUTPUTS = ("light", "wheel", "wheel_pointer", "wheel_hub", "spark", "star_spark")


def main():
    root = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=root / "assets" / "Sprite" / "ui")
    args = parser.parse_args()
    images = {
        "light": make_light(),
        "wheel": make_wheel(),
        "wheel_pointer": make_pointer(),
        "wheel_hub": make_hub(),
        "spark": make_spark(),
        "star_spark": make_star_spark(),
    }
    assert tuple(images) == OUTPUTS
    for name in ("light", "wheel", "wheel_pointer", "wheel_hub"):  # the particles are tiny dots
        A.check_edges(name, images[name])
    for name, image in images.items():
        A.save_png(image, args.out / f"{name}.png")


if __name__ == "__main__":
    main()
