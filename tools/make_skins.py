#!/usr/bin/python3
"""Draws the procedural UI skins into assets/Sprite/ui/.

Sizes below are in layout pixels of the 1080 x 1920 reference canvas. Pictures are written at
SCALE (2) times that size, so they stay crisp when a large window or a high-density screen
magnifies them; whoever draws them at their layout size halves their pixel size (and the
nine-slice borders). Every shape is drawn at artlib.SS times the output size and reduced, so
edges stay smooth.

Pictures meant to be stretched get nine-slice borders in slices.json, in picture pixels:
{"name": {"left": L, "right": R, "top": T, "bottom": B}}. The tile's face and icon box go to
tile.json (picture pixels) so the board can place the item picture on the face.

The two backgrounds are full-screen pictures at half the reference canvas (540 x 960): they
hold only soft shapes, which survive the stretch, and stay small on disk.

Usage: tools/make_skins.py [--out assets/Sprite/ui] [--sheet FILE]
"""

import argparse
import json
import math
from pathlib import Path

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import artlib as A
import make_reward_art

SS = A.SS
SCALE = 2  # output pixels per layout pixel


def px(v):
    return int(round(v * SS * SCALE))


def box(x0, y0, x1, y1):
    return (px(x0), px(y0), px(x1), px(y1))


class Skin:
    """An RGBA canvas of a layout size, drawn at SS x SCALE, with helpers in layout pixels."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.size = (px(w), px(h))
        self.img = Image.new("RGBA", self.size, (0, 0, 0, 0))

    def rrect(self, x0, y0, x1, y1, r):
        return A.rounded_mask(self.size, box(x0, y0, x1, y1), px(r))

    def ellipse(self, x0, y0, x1, y1):
        return A.ellipse_mask(self.size, box(x0, y0, x1, y1))

    def polygon(self, points):
        m = A.new_mask(self.size)
        ImageDraw.Draw(m).polygon([(px(x), px(y)) for x, y in points], fill=255)
        return m

    def vgrad(self, top, bottom, y0, y1):
        return A.vertical_gradient(self.size, top, bottom, px(y0), px(y1))

    def paint(self, fill, mask, opacity=1.0):
        A.paint(self.img, fill, mask, opacity)

    def shadow(self, mask, dy, blur, opacity, dx=0):
        A.soft_shadow(self.img, mask, px(dx), px(dy), px(blur), opacity)

    def grow(self, mask, r):
        return A.dilate(mask, px(r))

    def shrink(self, mask, r):
        return A.erode(mask, px(r))

    def moved(self, mask, dx, dy):
        return A.shift(mask, px(dx), px(dy))

    def blurred(self, mask, r):
        return mask.filter(ImageFilter.GaussianBlur(px(r)))

    def rim_top(self, mask, depth):
        """The band along the top inside edge of a shape."""
        return A.mask_sub(mask, self.moved(mask, 0, depth))

    def rim_bottom(self, mask, depth):
        return A.mask_sub(mask, self.moved(mask, 0, -depth))

    def inner_shadow(self, mask, dy, blur):
        """Shade just inside the top edge of a hole, as if its rim cast it."""
        return A.mask_and(self.blurred(A.mask_sub(mask, self.moved(mask, 0, dy)), blur), mask)

    def final(self):
        return A.reduce(self.img)


def nine(left, right, top, bottom):
    """A nine-slice border given in layout pixels, stored in picture pixels."""
    return {"left": left * SCALE, "right": right * SCALE, "top": top * SCALE, "bottom": bottom * SCALE}


# ---------------------------------------------------------------- tile

# The board spaces tiles 1.2 world units apart, about 104 layout pixels on the reference canvas.
TILE_W, TILE_H = 124, 136
FACE = (12, 8, 112, 108)  # 100 x 100
BODY_BOTTOM = 118  # the darker lower edge shows 10 px below the face
TILE_RADIUS = 16


def tile_body_mask(s):
    return s.rrect(FACE[0], FACE[1], FACE[2], BODY_BOTTOM, TILE_RADIUS)


def make_tile():
    s = Skin(TILE_W, TILE_H)
    body = tile_body_mask(s)
    face = s.rrect(*FACE, TILE_RADIUS)
    outline = s.grow(body, 1.5)
    s.shadow(outline, 3.5, 3, 0.38)
    s.paint("#8A5A2E", outline)
    s.paint(s.vgrad("#E6B57E", "#B67A42", FACE[3] - 6, BODY_BOTTOM), body)
    # a light line along the lower edge, as if light caught its rounded bottom
    s.paint("#F0C898", A.mask_and(s.rim_bottom(s.shrink(body, 1.8), 0.9), body), 0.5)
    s.paint("#B9804A", A.mask_and(s.grow(face, 1.0), body))
    s.paint(s.vgrad("#FFFCF3", "#FBEAC6", FACE[1], FACE[3]), face)
    s.paint("#FFFFFF", s.rim_top(face, 2.2), 0.85)
    s.paint("#E6C892", s.rim_bottom(face, 3), 0.55)
    return s.final()


def make_tile_shadow():
    """Laid over a covered tile: the same block outline in a translucent dark brown."""
    s = Skin(TILE_W, TILE_H)
    s.paint((28, 16, 6), s.grow(tile_body_mask(s), 1.5), 0.45)
    return s.final()


def tile_json():
    fx0, fy0, fx1, fy1 = FACE
    icon = 76  # the item picture covers about three quarters of the face
    k = SCALE
    return {
        "size": [TILE_W * k, TILE_H * k],
        "scale": k,
        "face": {"x": fx0 * k, "y": fy0 * k, "w": (fx1 - fx0) * k, "h": (fy1 - fy0) * k},
        "icon": {
            "x": (fx0 + (fx1 - fx0 - icon) // 2) * k,
            "y": (fy0 + (fy1 - fy0 - icon) // 2) * k,
            "w": icon * k,
            "h": icon * k,
        },
        "shadow": "tile_shadow.png covers the whole block (face and lower edge) at the same size",
    }


# ---------------------------------------------------------------- slot bar and slot


def wood_grain(size, base_top, base_bottom, seed=7):
    """A warm wood texture: wavy horizontal grain lines over a vertical gradient."""
    w, h = size
    u = SS * SCALE
    rng = np.random.default_rng(seed)
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    phase = rng.uniform(0, 2 * np.pi, 3)
    t = (
        yy / (4.5 * u)
        + 1.2 * np.sin(xx / (110.0 * u) + yy / (17.0 * u) + phase[0])
        + 0.5 * np.sin(xx / (34.0 * u) + phase[1])
    )
    grain = 0.5 + 0.5 * np.sin(2 * np.pi * t)
    streak = 0.5 + 0.5 * np.sin(yy / (20.0 * u) + 2.0 * np.sin(xx / (150.0 * u) + phase[2]))
    shade = 1.0 - 0.09 * grain**4 - 0.05 * streak
    base = np.asarray(A.vertical_gradient(size, base_top, base_bottom), dtype=np.float32)
    return Image.fromarray(np.clip(base * shade[..., None], 0, 255).astype(np.uint8), "RGB")


# Stretched sideways to the row's width; the grain runs sideways so it stretches well.
SLOT_BAR_W, SLOT_BAR_H = 360, 120


def make_slot_bar():
    s = Skin(SLOT_BAR_W, SLOT_BAR_H)
    body = s.rrect(10, 6, SLOT_BAR_W - 10, SLOT_BAR_H - 16, 26)
    outline = s.grow(body, 2.5)
    s.shadow(outline, 4, 3.5, 0.4)
    s.paint("#4E2A10", outline)
    s.paint(wood_grain(s.size, "#C78645", "#8E5427"), body)
    s.paint("#FFD9A0", s.rim_top(s.shrink(body, 0.8), 2.2), 0.55)
    s.paint("#5A3014", s.rim_bottom(s.shrink(body, 0.8), 3), 0.5)
    # a thin groove inside the edge, like a frame round the slots
    groove = s.shrink(body, 7)
    ring = A.mask_sub(groove, s.shrink(groove, 1.5))
    s.paint("#6A3A18", ring, 0.55)
    s.paint("#E8B070", s.moved(ring, 0, 1.2), 0.25)
    return s.final()


SLOT_W, SLOT_H = 72, 78


def make_slot():
    s = Skin(SLOT_W, SLOT_H)
    well = s.rrect(2, 2, SLOT_W - 2, SLOT_H - 2, 13)
    s.paint("#F4C98E", s.grow(well, 1.2), 0.45)  # light lip round the hole
    s.paint(s.vgrad("#5E3214", "#7A4522", 2, SLOT_H - 2), well)
    s.paint("#2A1405", s.inner_shadow(well, 5, 2), 0.55)
    s.paint("#B07444", s.rim_bottom(well, 1.5), 0.6)
    return s.final()


# ---------------------------------------------------------------- panels and ribbon

PANEL = 200


def make_panel():
    s = Skin(PANEL, PANEL)
    body = s.rrect(14, 10, PANEL - 14, PANEL - 22, 34)
    outline = s.grow(body, 4)
    s.shadow(outline, 6, 5, 0.4)
    s.paint("#A3561C", outline)
    s.paint(s.vgrad("#FFF7E4", "#FFD9A0", 10, PANEL - 22), body)
    s.paint("#FFFFFF", s.rim_top(body, 3), 0.75)
    s.paint("#F0B466", s.rim_bottom(body, 5), 0.6)
    inner = s.shrink(body, 8)
    s.paint("#F2C27E", A.mask_sub(inner, s.shrink(inner, 1.5)), 0.8)
    return s.final()


INSET = 120


def make_panel_inset():
    """A recessed box inside a panel, for lists, prices and rewards."""
    s = Skin(INSET, INSET)
    hole = s.rrect(3, 3, INSET - 3, INSET - 3, 20)
    s.paint("#FFFFFF", s.grow(hole, 1.5), 0.7)
    s.paint(s.vgrad("#F3CF98", "#F8DDB0", 3, INSET - 3), hole)
    s.paint("#B87A3E", s.inner_shadow(hole, 4, 2.2), 0.45)
    return s.final()


RIBBON_W, RIBBON_H = 320, 96


def make_ribbon():
    """A red title banner with folded tails, stretched sideways to fit the title."""
    s = Skin(RIBBON_W, RIBBON_H)
    w = RIBBON_W
    band = s.rrect(30, 10, w - 30, 66, 10)
    tail_l = s.polygon([(10, 26), (44, 26), (44, 78), (10, 78), (24, 52)])
    tail_r = s.polygon([(w - 10, 26), (w - 44, 26), (w - 44, 78), (w - 10, 78), (w - 24, 52)])
    fold_l = s.polygon([(30, 66), (44, 66), (44, 78)])
    fold_r = s.polygon([(w - 30, 66), (w - 44, 66), (w - 44, 78)])
    tails = A.mask_or(tail_l, tail_r)
    everything = A.mask_or(A.mask_or(band, tails), A.mask_or(fold_l, fold_r))
    s.shadow(s.grow(everything, 2.5), 4, 3, 0.35)
    s.paint("#6E1010", s.grow(everything, 2.5))
    s.paint(s.vgrad("#D9443A", "#A82424", 26, 78), tails)
    s.paint("#5E0C0C", A.mask_or(fold_l, fold_r))
    s.paint(s.vgrad("#FF7A5E", "#E0352C", 10, 66), band)
    s.paint("#FFFFFF", s.rim_top(band, 2.5), 0.45)
    s.paint("#A81E1E", s.rim_bottom(band, 3), 0.6)
    stitch = A.mask_sub(s.shrink(band, 5), s.shrink(band, 6.2))
    s.paint("#FFD0C0", stitch, 0.45)
    return s.final()


# ---------------------------------------------------------------- buttons

BUTTON_W, BUTTON_H = 160, 84
BUTTON_COLOURS = {
    # name: face top, face bottom, lip, outline
    "green": ("#9BE45A", "#46A82A", "#2F7A18", "#1E4F0E"),
    "orange": ("#FFC950", "#FF8A1E", "#C2580A", "#7E3705"),
    "blue": ("#74CCFF", "#2C8CE6", "#1A5EAE", "#0E3B72"),
    "red": ("#FF8272", "#E53935", "#A52020", "#691313"),
    "purple": ("#D7A0FF", "#9A4FE0", "#6A2CA8", "#431A6E"),
    "grey": ("#E2E2E2", "#A8A8A8", "#7A7A7A", "#4C4C4C"),
}
BUTTON_FACE = (8, 6, BUTTON_W - 8, 64)
BUTTON_LIP = 7


def make_button(colours):
    top, bottom, lip, line = colours
    s = Skin(BUTTON_W, BUTTON_H)
    x0, y0, x1, y1 = BUTTON_FACE
    face = s.rrect(x0, y0, x1, y1, 22)
    base = s.rrect(x0, y0, x1, y1 + BUTTON_LIP, 22)
    outline = s.grow(base, 2.5)
    s.shadow(outline, 3.5, 3, 0.38)
    s.paint(line, outline)
    s.paint(lip, base)
    s.paint(s.vgrad(top, bottom, y0, y1), face)
    s.paint("#FFFFFF", s.rim_top(face, 2.2), 0.45)
    gloss = s.rrect(x0 + 9, y0 + 4, x1 - 9, y0 + 25, 11)
    s.paint(s.vgrad("#FFFFFF", top, y0 + 4, y0 + 25), gloss, 0.35)
    return s.final()


CIRCLE = 84
CIRCLE_COLOURS = ("orange", "green", "blue", "red")


def make_circle(colours):
    top, bottom, lip, line = colours
    c = CIRCLE
    s = Skin(c, c + 6)  # room below for the drop shadow
    face = s.ellipse(8, 5, c - 8, c - 15)
    base = s.ellipse(8, 10, c - 8, c - 10)
    both = A.mask_or(face, base)
    outline = s.grow(both, 2.5)
    s.shadow(outline, 3.5, 3, 0.38)
    s.paint(line, outline)
    s.paint(lip, both)
    s.paint(s.vgrad(top, bottom, 5, c - 15), face)
    s.paint("#FFFFFF", s.rim_top(face, 2.2), 0.45)
    gloss = s.ellipse(19, 10, c - 19, 34)
    s.paint(s.vgrad("#FFFFFF", top, 10, 34), A.mask_and(gloss, face), 0.4)
    return s.final()


# ---------------------------------------------------------------- bars, plates, badge

BAR_W, BAR_H = 200, 40


def make_bar_bg():
    s = Skin(BAR_W, BAR_H)
    track = s.rrect(5, 5, BAR_W - 5, BAR_H - 7, 14)
    s.shadow(s.grow(track, 2), 2, 1.5, 0.3)
    s.paint("#3A1E08", s.grow(track, 2), 0.95)
    s.paint(s.vgrad("#4A2810", "#6E4020", 5, BAR_H - 7), track)
    s.paint("#1A0A00", s.inner_shadow(track, 3.5, 1.5), 0.5)
    s.paint("#C68A52", s.rim_bottom(track, 1.2), 0.6)
    return s.final()


def make_bar_fill():
    """Sits inside bar_bg at the same size; its rounded ends match the track."""
    s = Skin(BAR_W, BAR_H)
    fill = s.rrect(8, 8, BAR_W - 8, BAR_H - 10, 11)
    s.paint("#C96A00", s.grow(fill, 1))
    s.paint(s.vgrad("#FFE866", "#FF9E12", 8, BAR_H - 10), fill)
    gloss = s.rrect(13, 10, BAR_W - 13, 17, 4)
    s.paint("#FFFFFF", gloss, 0.5)
    s.paint("#E07800", s.rim_bottom(fill, 2), 0.5)
    return s.final()


HUD_W, HUD_H = 140, 56


def make_hud_plate():
    """The dark rounded plate behind counters (coins, level number)."""
    s = Skin(HUD_W, HUD_H)
    plate = s.rrect(7, 6, HUD_W - 7, HUD_H - 10, 20)
    s.shadow(s.grow(plate, 2), 2.5, 2.5, 0.3)
    s.paint("#3E1F08", s.grow(plate, 2), 0.9)
    s.paint(s.vgrad("#7A4520", "#5A3014", 6, HUD_H - 10), plate, 0.92)
    inner = s.shrink(plate, 2.5)
    s.paint("#FFE2B0", A.mask_sub(inner, s.shrink(inner, 1.2)), 0.35)
    s.paint("#2A1405", s.inner_shadow(plate, 3, 1.5), 0.3)
    return s.final()


BADGE = 40


def make_badge():
    """The red dot with a white ring that marks something new."""
    s = Skin(BADGE, BADGE)
    dot = s.ellipse(8, 6, BADGE - 8, BADGE - 10)
    ring = s.grow(dot, 2.5)
    s.shadow(ring, 1.5, 1.5, 0.35)
    s.paint("#7A1010", s.grow(ring, 0.8))
    s.paint("#FFFFFF", ring)
    s.paint(s.vgrad("#FF7A66", "#D3271C", 6, BADGE - 10), dot)
    gloss = s.ellipse(13, 8, BADGE - 13, 17)
    s.paint("#FFFFFF", A.mask_and(gloss, dot), 0.4)
    return s.final()


def make_overlay():
    """Plain white, tinted by whoever stretches it (flashes, fades, blockers of any colour)."""
    return Image.new("RGBA", (4, 4), (255, 255, 255, 255))


def make_dim():
    """The dark veil behind a popup that also blocks taps on the screen beneath."""
    return Image.new("RGBA", (4, 4), (20, 10, 4, 176))


# ---------------------------------------------------------------- backgrounds

BG_W, BG_H = 540, 960
BG_SS = 2


def radial_mask(size, centre, radius, power=1.0):
    """L mask, 255 at the centre fading to 0 at `radius`."""
    w, h = size
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    d = np.sqrt((xx - centre[0]) ** 2 + (yy - centre[1]) ** 2) / radius
    v = np.clip(1.0 - d, 0.0, 1.0) ** power
    return Image.fromarray(np.round(v * 255).astype(np.uint8), "L")


def bokeh(size, seed, count, r_min, r_max):
    """Soft round blobs of light scattered over the picture."""
    rng = np.random.default_rng(seed)
    m = Image.new("L", size, 0)
    d = ImageDraw.Draw(m)
    w, h = size
    for _ in range(count):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        r = rng.uniform(r_min, r_max)
        d.ellipse((x - r, y - r, x + r, y + r), fill=int(rng.uniform(90, 255)))
    return m.filter(ImageFilter.GaussianBlur(r_min * 0.35))


def hills(size, base_y, amplitude, waves, phase):
    """A soft wavy band along the bottom of the picture."""
    w, h = size
    m = Image.new("L", size, 0)
    pts = [(0, h)]
    for x in range(0, w + 8, 8):
        y = base_y - amplitude * math.sin(2 * math.pi * waves * x / w + phase)
        pts.append((x, y))
    pts.append((w, h))
    ImageDraw.Draw(m).polygon(pts, fill=255)
    return m.filter(ImageFilter.GaussianBlur(2))


def sun_rays(size, centre, rays):
    m = Image.new("L", size, 0)
    d = ImageDraw.Draw(m)
    cx, cy = centre
    reach = size[1] * 1.5
    step = 360 / rays
    for k in range(rays):
        a0, a1 = math.radians(k * step), math.radians(k * step + step / 2)
        d.polygon(
            [
                (cx, cy),
                (cx + reach * math.cos(a0), cy + reach * math.sin(a0)),
                (cx + reach * math.cos(a1), cy + reach * math.sin(a1)),
            ],
            fill=255,
        )
    return m


def finish_background(img):
    """Down to the output size, then to a palette: gradients this soft barely band at 256."""
    out = img.convert("RGB").resize((BG_W, BG_H), Image.LANCZOS)
    return out.quantize(256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.FLOYDSTEINBERG)


def make_bg_play():
    size = (BG_W * BG_SS, BG_H * BG_SS)
    w, h = size
    img = A.vertical_gradient(size, "#FFF0CC", "#FFC992").convert("RGBA")
    A.paint(img, "#FFFBEE", radial_mask(size, (w * 0.5, h * 0.40), h * 0.55, 1.4), 0.75)
    A.paint(img, "#FFFFFF", bokeh(size, 11, 26, 14 * BG_SS, 46 * BG_SS), 0.22)
    A.paint(img, "#FFB47A", hills(size, h * 0.86, h * 0.018, 1.5, 0.6), 0.45)
    A.paint(img, "#FFA468", hills(size, h * 0.92, h * 0.014, 2.2, 2.1), 0.45)
    return finish_background(img)


def make_bg_menu():
    size = (BG_W * BG_SS, BG_H * BG_SS)
    w, h = size
    centre = (w * 0.5, h * 0.34)
    img = A.vertical_gradient(size, "#FFD37A", "#FF9A6A").convert("RGBA")
    glow = radial_mask(size, centre, h * 0.6, 1.2)
    A.paint(img, "#FFF3C8", glow, 0.8)
    A.paint(img, "#FFFFFF", A.mask_and(sun_rays(size, centre, 20), radial_mask(size, centre, h * 0.75)), 0.2)
    A.paint(img, "#FFFFFF", bokeh(size, 5, 22, 12 * BG_SS, 40 * BG_SS), 0.2)
    A.paint(img, "#FF8A5C", hills(size, h * 0.88, h * 0.02, 1.3, 1.2), 0.4)
    return finish_background(img)


# ---------------------------------------------------------------- output


def contact_sheet(images, path):
    """All skins on a blue-grey board with their names, to look at them in one picture."""
    pics = [(n, im) for n, im in images.items() if not n.startswith("bg_")]
    width, x, y, row, placed = 1400, 12, 12, 0, []
    for name, im in pics:
        if x + im.width > width:
            x, y, row = 12, y + row + 26, 0
        placed.append((name, im, x, y))
        x, row = x + im.width + 16, max(row, im.height)
    sheet = Image.new("RGBA", (width, y + row + 30), (110, 160, 190, 255))
    d = ImageDraw.Draw(sheet)
    for name, im, x, y in placed:
        sheet.alpha_composite(im.convert("RGBA"), (x, y))
        d.text((x, y + im.height + 4), name, fill=(0, 0, 0))
    sheet.convert("RGB").save(path)


def main():
    root = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=root / "assets" / "Sprite" / "ui")
    parser.add_argument("--sheet", type=Path, help="also write a contact sheet of the skins")
    args = parser.parse_args()

    images = {
        "tile": make_tile(),
        "tile_shadow": make_tile_shadow(),
        "slot_bar": make_slot_bar(),
        "slot": make_slot(),
        "panel": make_panel(),
        "panel_inset": make_panel_inset(),
        "ribbon": make_ribbon(),
        "bar_bg": make_bar_bg(),
        "bar_fill": make_bar_fill(),
        "hud_plate": make_hud_plate(),
        "badge": make_badge(),
        "overlay": make_overlay(),
        "dim": make_dim(),
        "bg_play": make_bg_play(),
        "bg_menu": make_bg_menu(),
    }
    for name, colours in BUTTON_COLOURS.items():
        images[f"button_{name}"] = make_button(colours)
    for name in CIRCLE_COLOURS:
        images[f"circle_{name}"] = make_circle(BUTTON_COLOURS[name])

    # Each border covers the shadow margin, the outline and the corner radius.
    slices = {
        "slot_bar": nine(40, 40, 36, 44),
        "slot": nine(16, 16, 16, 16),
        "panel": nine(52, 52, 48, 60),
        "panel_inset": nine(24, 24, 24, 24),
        "ribbon": nine(56, 56, 0, 0),
        "bar_bg": nine(20, 20, 0, 0),
        "bar_fill": nine(20, 20, 0, 0),
        "hud_plate": nine(30, 30, 0, 0),
    }
    for name in BUTTON_COLOURS:
        slices[f"button_{name}"] = nine(34, 34, 30, 40)
    for name, border in slices.items():
        w, h = images[name].size
        assert border["left"] + border["right"] < w and border["top"] + border["bottom"] < h, name
    for name, image in images.items():
        if name not in ("slot", "overlay", "dim") and not name.startswith("bg_"):
            A.check_edges(name, image)

    args.out.mkdir(parents=True, exist_ok=True)
    for stale in args.out.glob("*.png"):  # the reward art in the same folder is not ours
        if stale.stem not in images and stale.stem not in make_reward_art.OUTPUTS:
            stale.unlink()
    for name, image in images.items():
        A.save_png(image, args.out / f"{name}.png")
    (args.out / "slices.json").write_text(json.dumps(slices, indent=2, sort_keys=True) + "\n")
    (args.out / "tile.json").write_text(json.dumps(tile_json(), indent=2) + "\n")
    if args.sheet:
        contact_sheet(images, args.sheet)
    print(f"wrote {len(images)} skins, slices.json and tile.json to {args.out}")


if __name__ == "__main__":
    main()
