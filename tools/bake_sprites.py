#!/usr/bin/python3
"""Bakes the item pictures and the UI icons.

Item pictures (assets/Sprite/fruits/1.png ... 20.png) and most icons come from Debian's colour
emoji font (its 109 px bitmap strike), trimmed, fitted into a 128 x 128 square with a small
margin and centred. Icons that no emoji shows well on a button (arrows, gear, speaker, ...)
are drawn here as white glyphs with a dark outline, so they read on any button colour.

Usage: tools/bake_sprites.py [--out assets/Sprite]
"""

import argparse
import math
from pathlib import Path

import numpy as np
from PIL import Image, ImageDraw, ImageFont

import artlib as A

EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
EMOJI_STRIKE = 109  # the only bitmap size the colour font carries
SIZE = 128
MARGIN = 6

# Item number -> emoji. The numbers are the item values the levels use.
FRUITS = [
    "\U0001F34E",  # 1 red apple
    "\U0001F34C",  # 2 banana
    "\U0001F347",  # 3 grapes
    "\U0001F353",  # 4 strawberry
    "\U0001F352",  # 5 cherries
    "\U0001F351",  # 6 peach
    "\U0001F34D",  # 7 pineapple
    "\U0001F95D",  # 8 kiwi
    "\U0001F34B",  # 9 lemon
    "\U0001F34A",  # 10 tangerine
    "\U0001F349",  # 11 watermelon
    "\U0001F350",  # 12 pear
    "\U0001F96D",  # 13 mango
    "\U0001F965",  # 14 coconut
    "\U0001FAD0",  # 15 blueberries
    "\U0001F348",  # 16 melon
    "\U0001F951",  # 17 avocado
    "\U0001F345",  # 18 tomato
    "\U0001F955",  # 19 carrot
    "\U0001F33D",  # 20 ear of corn
]

EMOJI_ICONS = {
    "star": "\u2B50",
    "hint": "\U0001F4A1",  # light bulb
    "gift": "\U0001F381",
    "hand": "\U0001F446",  # hand pointing up, used by the tutorial guide
    "lock": "\U0001F512",
    "video": "\U0001F3A5",  # movie camera
}

OUTLINE = "#5C3A1E"  # dark warm brown around the white glyphs
GLYPH_TOP, GLYPH_BOTTOM = "#FFFFFF", "#E4ECF4"
SLASH_RED = "#E53935"

_font = None


def emoji_font():
    global _font
    if _font is None:
        _font = ImageFont.truetype(EMOJI_FONT, EMOJI_STRIKE)
    return _font


def render_emoji(text):
    """The glyph's bitmap trimmed to its visible pixels; fails if the font lacks it."""
    font = emoji_font()
    canvas = Image.new("RGBA", (200, 200), (0, 0, 0, 0))
    ImageDraw.Draw(canvas).text((20, 20), text, font=font, embedded_color=True)
    box = canvas.getchannel("A").point(lambda v: 255 if v > 8 else 0).getbbox()
    if box is None:
        raise SystemExit(f"emoji font has no glyph for {text!r}")
    glyph = canvas.crop(box)
    # A missing glyph shows as the grey .notdef box: colourless and rectangular.
    rgb = np.asarray(glyph.convert("RGB"), dtype=np.int16)
    if np.abs(rgb - rgb.mean(axis=2, keepdims=True)).max() < 12:
        raise SystemExit(f"emoji font draws {text!r} without colour (missing glyph?)")
    return glyph


def fit(image, box=SIZE - 2 * MARGIN, size=SIZE, offset=(0, 0)):
    """Scales the image to fit a box x box square and centres it on a size x size canvas."""
    scale = box / max(image.size)
    w = max(1, round(image.width * scale))
    h = max(1, round(image.height * scale))
    scaled = A.premultiplied_resize(image, (w, h))
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    out.alpha_composite(scaled, ((size - w) // 2 + offset[0], (size - h) // 2 + offset[1]))
    return out


# ---------------------------------------------------------------- drawn glyphs (at SS x)

BIG = SIZE * A.SS  # 512


def canvas():
    return Image.new("RGBA", (BIG, BIG), (0, 0, 0, 0))


def mask():
    return A.new_mask((BIG, BIG))


def smooth(m, radius=10):
    """Rounds the corners of a mask: a small opening followed by a closing."""
    return A.erode(A.dilate(A.dilate(A.erode(m, radius), radius), radius), radius)


def line_mask(points, width, caps=True):
    m = mask()
    d = ImageDraw.Draw(m)
    d.line(points, fill=255, width=width, joint="curve")
    if caps:
        r = width / 2
        for x, y in (points[0], points[-1]):
            d.ellipse((x - r, y - r, x + r, y + r), fill=255)
    return A.erode(A.dilate(m, 6), 6)  # closes the hairline gaps between wide segments


def bezier(p0, p1, p2, p3, steps=40):
    pts = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        x = u**3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t**3 * p3[0]
        y = u**3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t**3 * p3[1]
        pts.append((x, y))
    return pts


def arrow_head(tip, direction, length, half_width):
    """Triangle whose tip is at `tip`, pointing along `direction` (a unit vector)."""
    dx, dy = direction
    bx, by = tip[0] - dx * length, tip[1] - dy * length
    nx, ny = -dy, dx
    return [tip, (bx + nx * half_width, by + ny * half_width), (bx - nx * half_width, by - ny * half_width)]


def polygon_mask(points):
    m = mask()
    ImageDraw.Draw(m).polygon(points, fill=255)
    return m


def white_glyph(layers, outline=18):
    """Paints glyph layers bottom to top: each (mask, fill colour or None for white)."""
    img = canvas()
    union = mask()
    for m, _ in layers:
        union = A.mask_or(union, m)
    A.soft_shadow(img, A.dilate(union, outline), 0, 10, 6, 0.35)
    fill = A.vertical_gradient((BIG, BIG), GLYPH_TOP, GLYPH_BOTTOM, 60, 460)
    for m, colour in layers:
        A.paint(img, OUTLINE, A.dilate(m, outline))
        A.paint(img, fill if colour is None else colour, m)
    return A.reduce(img)


def glyph_undo():
    shaft = mask()
    d = ImageDraw.Draw(shaft)
    t = 64
    d.rectangle((150, 200 - t // 2, 300, 200 + t // 2), fill=255)
    r = 100 + t // 2
    d.arc((300 - r, 300 - r, 300 + r, 300 + r), -90, 90, fill=255, width=t)
    d.rectangle((210, 400 - t // 2, 300, 400 + t // 2), fill=255)
    d.ellipse((210 - t // 2, 400 - t // 2, 210 + t // 2, 400 + t // 2), fill=255)
    head = polygon_mask(arrow_head((60, 200), (-1, 0), 130, 105))
    return white_glyph([(smooth(A.mask_or(shaft, head), 8), None)])


def glyph_replay():
    cx, cy, radius, t = 256, 266, 150, 64
    ring = mask()
    r = radius + t // 2
    start, end = -50, 235
    ImageDraw.Draw(ring).arc((cx - r, cy - r, cx + r, cy + r), start, end, fill=255, width=t)
    a = math.radians(end)
    base = (cx + radius * math.cos(a), cy + radius * math.sin(a))
    tangent = (-math.sin(a), math.cos(a))
    tip = (base[0] + tangent[0] * 100, base[1] + tangent[1] * 100)
    head = polygon_mask(arrow_head(tip, tangent, 130, 100))
    ring = A.mask_or(ring, head)
    a0 = math.radians(start)
    x0, y0 = cx + radius * math.cos(a0), cy + radius * math.sin(a0)
    ImageDraw.Draw(ring).ellipse((x0 - t / 2, y0 - t / 2, x0 + t / 2, y0 + t / 2), fill=255)
    return white_glyph([(smooth(ring, 8), None)])


def glyph_shuffle():
    t = 52
    layers = []
    for y_from, y_to in ((150, 360), (360, 150)):
        path = [(70, y_from)] + bezier((140, y_from), (250, y_from), (250, y_to), (340, y_to)) + [(370, y_to)]
        line = line_mask(path, t)
        head = polygon_mask(arrow_head((462, y_to), (1, 0), 110, 88))
        layers.append((A.mask_or(line, head), None))
    return white_glyph(layers)


def glyph_gear():
    cx = cy = 256
    m = mask()
    d = ImageDraw.Draw(m)
    d.ellipse((cx - 150, cy - 150, cx + 150, cy + 150), fill=255)
    for k in range(8):
        a = math.radians(k * 45 + 22.5)
        ca, sa = math.cos(a), math.sin(a)
        pts = []
        for r, hw in ((120, 52), (205, 38), (205, -38), (120, -52)):
            pts.append((cx + r * ca - hw * sa, cy + r * sa + hw * ca))
        d.polygon(pts, fill=255)
    m = smooth(m, 12)
    ImageDraw.Draw(m).ellipse((cx - 62, cy - 62, cx + 62, cy + 62), fill=0)
    return white_glyph([(m, None)])


def speaker_mask(waves=True):
    m = polygon_mask([(80, 196), (170, 196), (282, 100), (282, 412), (170, 316), (80, 316)])
    m = smooth(m, 12)
    if waves:
        d = ImageDraw.Draw(m)
        for r, t in ((110, 40), (185, 40)):
            rr = r + t // 2
            d.arc((282 - rr, 256 - rr, 282 + rr, 256 + rr), -48, 48, fill=255, width=t)
    return m


def note_mask():
    m = mask()
    d = ImageDraw.Draw(m)
    d.rectangle((216, 120, 250, 380), fill=255)
    d.rectangle((412, 86, 446, 346), fill=255)
    d.polygon([(216, 120), (446, 86), (446, 160), (216, 194)], fill=255)
    for cx, cy in ((178, 382), (374, 348)):
        head = Image.new("L", (160, 120), 0)
        ImageDraw.Draw(head).ellipse((4, 4, 156, 116), fill=255)
        head = head.rotate(22, resample=Image.BICUBIC, expand=True)
        m.paste(255, (cx - head.width // 2, cy - head.height // 2), head)
    return smooth(m, 6)


def slash_mask():
    return line_mask([(96, 96), (416, 416)], 46)


def glyph_pause():
    m = mask()
    d = ImageDraw.Draw(m)
    d.rounded_rectangle((136, 100, 226, 412), radius=28, fill=255)
    d.rounded_rectangle((286, 100, 376, 412), radius=28, fill=255)
    return white_glyph([(m, None)])


def glyph_home():
    roof = polygon_mask([(256, 62), (462, 262), (50, 262)])
    m = A.mask_or(roof, A.rounded_mask((BIG, BIG), (118, 220, 394, 446), 20))
    ImageDraw.Draw(m).rectangle((336, 96, 384, 220), fill=255)
    m = smooth(m, 12)
    ImageDraw.Draw(m).rounded_rectangle((214, 312, 298, 460), radius=18, fill=0)
    ImageDraw.Draw(m).rectangle((214, 446, 298, 470), fill=0)
    return white_glyph([(m, None)])


def glyph_close():
    m = A.mask_or(line_mask([(130, 130), (382, 382)], 92), line_mask([(382, 130), (130, 382)], 92))
    return white_glyph([(m, None)])


def glyph_plus():
    m = A.mask_or(line_mask([(256, 104), (256, 408)], 100), line_mask([(104, 256), (408, 256)], 100))
    return white_glyph([(m, None)])


# ---------------------------------------------------------------- coloured drawings


def star_points(cx, cy, outer, inner, rotation=-90):
    pts = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = math.radians(rotation + k * 36)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def draw_coin():
    img = canvas()
    c = 256
    size = (BIG, BIG)
    outer = A.ellipse_mask(size, (c - 214, c - 214, c + 214, c + 214))
    A.soft_shadow(img, outer, 0, 10, 8, 0.35)
    A.paint(img, "#8A4B00", outer)
    rim = A.ellipse_mask(size, (c - 200, c - 200, c + 200, c + 200))
    A.paint(img, A.vertical_gradient(size, "#FFD54F", "#D98200", 56, 456), rim)
    face = A.ellipse_mask(size, (c - 160, c - 160, c + 160, c + 160))
    A.paint(img, "#C77700", A.dilate(face, 10))
    A.paint(img, A.vertical_gradient(size, "#FFE98A", "#FFB300", 96, 416), face)
    star = polygon_mask(star_points(c, c + 6, 112, 48))
    star = smooth(star, 6)
    A.paint(img, "#D98A00", A.shift(star, 0, 10))
    A.paint(img, A.vertical_gradient(size, "#FFF6C4", "#FFCA28", 150, 370), star)
    gloss = A.ellipse_mask(size, (c - 150, c - 190, c + 60, c - 20))
    A.paint(img, "#FFFFFF", A.mask_and(gloss, face), 0.28)
    return A.reduce(img)


def draw_wheel():
    img = canvas()
    cx, cy, r = 256, 266, 196  # the disc ends high enough for its shadow to fade out
    size = (BIG, BIG)
    disc = A.ellipse_mask(size, (cx - r - 14, cy - r - 14, cx + r + 14, cy + r + 14))
    A.soft_shadow(img, disc, 0, 10, 8, 0.35)
    A.paint(img, "#5A2D0C", disc)
    rim = A.ellipse_mask(size, (cx - r, cy - r, cx + r, cy + r))
    A.paint(img, A.vertical_gradient(size, "#FFE082", "#F29E00", cy - r, cy + r), rim)
    colours = ["#FF5252", "#FFCA28", "#42A5F5", "#66BB6A", "#AB47BC", "#FF9800", "#EC407A", "#26C6DA"]
    rs = r - 30
    sectors = Image.new("RGBA", size, (0, 0, 0, 0))
    d = ImageDraw.Draw(sectors)
    for k, colour in enumerate(colours):
        d.pieslice((cx - rs, cy - rs, cx + rs, cy + rs), k * 45 - 90 - 22.5, k * 45 - 90 + 22.5, fill=colour)
    for k in range(8):
        a = math.radians(k * 45 - 90 + 22.5)
        d.line((cx, cy, cx + rs * math.cos(a), cy + rs * math.sin(a)), fill="#FFFFFF", width=8)
    img.alpha_composite(sectors)
    shade = A.radial_gradient(size, (cx, cy), rs, (255, 255, 255), (0, 0, 0))
    sector_mask = A.ellipse_mask(size, (cx - rs, cy - rs, cx + rs, cy + rs))
    A.paint(img, shade, sector_mask, 0.12)
    for k in range(8):
        a = math.radians(k * 45 - 90 + 22.5)
        bx, by = cx + (r - 15) * math.cos(a), cy + (r - 15) * math.sin(a)
        bulb = A.ellipse_mask(size, (bx - 12, by - 12, bx + 12, by + 12))
        A.paint(img, "#FFFDE7", bulb)
    hub = A.ellipse_mask(size, (cx - 46, cy - 46, cx + 46, cy + 46))
    A.paint(img, "#5A2D0C", A.dilate(hub, 10))
    A.paint(img, A.vertical_gradient(size, "#FFF3B0", "#F5A300", cy - 46, cy + 46), hub)
    pointer = smooth(polygon_mask([(206, 30), (306, 30), (256, 128)]), 8)
    A.paint(img, "#5A2D0C", A.dilate(pointer, 12))
    A.paint(img, A.vertical_gradient(size, "#FF7961", "#D32F2F", 30, 128), pointer)
    return A.reduce(img)


CHEST_DARK = "#4A260B"


def chest_masks():
    """The closed chest's body, lid (rounded on top, squared below) and gold bands."""
    size = (BIG, BIG)
    body = A.rounded_mask(size, (72, 236, 440, 440), 26)
    lid = A.rounded_mask(size, (62, 104, 450, 400), 96)
    ImageDraw.Draw(lid).rectangle((62, 220, 450, 262), fill=255)
    ImageDraw.Draw(lid).rectangle((0, 263, BIG, BIG), fill=0)
    bands = A.new_mask(size)
    bd = ImageDraw.Draw(bands)
    for x in (118, 350):
        bd.rectangle((x, 100, x + 44, 444), fill=255)
    bd.rectangle((62, 240, 450, 272), fill=255)
    return body, lid, bands


def paint_chest_body(img, body):
    size = (BIG, BIG)
    A.paint(img, A.vertical_gradient(size, "#C87533", "#8E4A1C", 236, 440), body)
    d = ImageDraw.Draw(img)
    for y in (306, 374):  # planks of the body
        d.line((76, y, 436, y), fill="#6E3612", width=6)


def paint_chest_lid(img, lid):
    size = (BIG, BIG)
    A.paint(img, A.vertical_gradient(size, "#D98A45", "#A0561F", 104, 262), lid)
    d = ImageDraw.Draw(img)
    for y in (166, 214):  # planks of the lid
        d.line((66, y, 446, y), fill="#7C3F15", width=5)


def paint_chest_bands(img, bands, within):
    bands = A.mask_and(bands, A.dilate(within, 2))
    A.paint(img, CHEST_DARK, A.dilate(bands, 6))
    A.paint(img, A.vertical_gradient((BIG, BIG), "#FFE27A", "#E8A000", 104, 440), bands)


def paint_chest_lock(img, box):
    """The gold plate with its keyhole, `box` the plate's rectangle."""
    size = (BIG, BIG)
    x0, y0, x1, y1 = box
    plate = A.rounded_mask(size, box, 18)
    A.paint(img, CHEST_DARK, A.dilate(plate, 8))
    A.paint(img, A.vertical_gradient(size, "#FFF0A8", "#F0AE00", y0, y1), plate)
    cx, top = (x0 + x1) / 2, y0 + 28
    hole = A.ellipse_mask(size, (cx - 16, top, cx + 16, top + 32))
    ImageDraw.Draw(hole).polygon([(cx - 10, top + 20), (cx + 10, top + 20), (cx + 16, top + 64),
                                  (cx - 16, top + 64)], fill=255)
    A.paint(img, CHEST_DARK, hole)


def paint_lid_gloss(img, lid):
    gloss = A.rounded_mask((BIG, BIG), (96, 120, 416, 150), 15)
    A.paint(img, "#FFFFFF", A.mask_and(gloss, lid), 0.25)


def draw_chest():
    img = canvas()
    body, lid, bands = chest_masks()
    whole = A.mask_or(body, lid)
    A.soft_shadow(img, A.dilate(whole, 14), 0, 10, 8, 0.35)
    A.paint(img, CHEST_DARK, A.dilate(whole, 14))
    paint_chest_body(img, body)
    paint_chest_lid(img, lid)
    paint_chest_bands(img, bands, whole)
    paint_chest_lock(img, (210, 218, 302, 330))
    paint_lid_gloss(img, lid)
    return A.reduce(img)


def draw_chest_open():
    """The chest without its lid: a glowing inside full of coins behind the front of the body.
    Drawn in the closed chest's frame, so that chest_lid laid over it closes it."""
    img = canvas()
    size = (BIG, BIG)
    body, _, bands = chest_masks()
    inside = A.rounded_mask(size, (84, 188, 428, 300), 30)
    outline = A.mask_or(body, inside)
    A.soft_shadow(img, A.dilate(outline, 14), 0, 10, 8, 0.35)
    A.paint(img, CHEST_DARK, A.dilate(outline, 14))
    A.paint(img, A.vertical_gradient(size, "#2E1405", "#5A2A0C", 188, 300), inside)
    A.paint(img, A.radial_gradient(size, (256, 244), 200, "#FFE98A", "#5A2A0C"), inside)
    for x, y in ((150, 236), (206, 222), (262, 230), (318, 220), (372, 238),
                 (178, 252), (290, 250), (346, 256)):
        coin = A.ellipse_mask(size, (x - 30, y - 18, x + 30, y + 18))
        A.paint(img, "#8A4B00", A.dilate(coin, 4))
        A.paint(img, A.vertical_gradient(size, "#FFF2A0", "#F2A500", y - 18, y + 18), coin)
    paint_chest_body(img, body)
    paint_chest_bands(img, A.mask_sub(bands, A.rounded_mask(size, (0, 0, BIG, 236), 0)), body)
    paint_chest_lock(img, (210, 250, 302, 350))
    return A.reduce(img)


def draw_chest_lid():
    """The chest's lid alone, in the closed chest's frame."""
    img = canvas()
    _, lid, bands = chest_masks()
    A.soft_shadow(img, A.dilate(lid, 14), 0, 10, 8, 0.35)
    A.paint(img, CHEST_DARK, A.dilate(lid, 14))
    paint_chest_lid(img, lid)
    paint_chest_bands(img, bands, lid)
    hasp = A.rounded_mask((BIG, BIG), (230, 224, 282, 268), 10)
    A.paint(img, CHEST_DARK, A.dilate(hasp, 6))
    A.paint(img, "#F5C21B", hasp)
    paint_lid_gloss(img, lid)
    return A.reduce(img)


def draw_piggy():
    """A glossy pink piggy bank seen from the side, a coin dropping into the slot on its back."""
    img = canvas()
    size = (BIG, BIG)
    dark = "#7A2845"
    pink = A.vertical_gradient(size, "#FFC2D4", "#F0648F", 150, 440)
    deep = A.vertical_gradient(size, "#F48AAA", "#C9416C", 300, 450)
    body = A.ellipse_mask(size, (92, 176, 436, 420))
    near_legs, far_legs = mask(), mask()
    for x in (140, 318):
        ImageDraw.Draw(near_legs).rounded_rectangle((x, 356, x + 58, 436), radius=22, fill=255)
        ImageDraw.Draw(far_legs).rounded_rectangle((x + 52, 348, x + 104, 426), radius=22, fill=255)
    snout = A.ellipse_mask(size, (48, 262, 134, 362))
    ear = smooth(polygon_mask([(150, 214), (178, 124), (246, 196)]), 10)
    # A curly tail: out from the rump, one loop, the end turned up.
    curl = bezier((424, 300), (462, 306), (484, 268), (464, 240)) + bezier((464, 240), (444, 212), (410, 236), (430, 262))[1:]
    tail = line_mask(curl, 14)
    whole = A.mask_or(A.mask_or(body, near_legs), A.mask_or(far_legs, A.mask_or(snout, ear)))
    A.soft_shadow(img, A.dilate(A.mask_or(whole, tail), 12), 0, 10, 8, 0.35)
    A.paint(img, dark, A.dilate(whole, 12))
    A.paint(img, dark, A.dilate(tail, 8))
    A.paint(img, "#E85C85", tail)
    A.paint(img, deep, far_legs)
    A.paint(img, dark, A.mask_sub(A.dilate(body, 10), body))  # the body's edge over the far legs
    A.paint(img, pink, body)
    A.paint(img, pink, near_legs)
    hooves = A.mask_and(A.mask_or(near_legs, far_legs), polygon_mask([(0, 412), (BIG, 412), (BIG, BIG), (0, BIG)]))
    A.paint(img, "#B23A62", hooves)
    A.paint(img, dark, A.dilate(snout, 8))
    A.paint(img, A.vertical_gradient(size, "#FFB0C6", "#EB6A92", 262, 362), snout)
    for nx in (74, 104):
        A.paint(img, "#8E2E50", A.ellipse_mask(size, (nx - 9, 296, nx + 9, 326)))
    A.paint(img, dark, A.dilate(ear, 8))
    A.paint(img, A.vertical_gradient(size, "#FFC2D4", "#F27A9E", 124, 214), ear)
    A.paint(img, "#E85C85", A.erode(ear, 14))
    A.paint(img, "#F9849F", A.ellipse_mask(size, (150, 320, 206, 352)), 0.8)  # cheek
    A.paint(img, "#3A1424", A.ellipse_mask(size, (170, 252, 198, 290)))  # eye
    A.paint(img, "#FFFFFF", A.ellipse_mask(size, (178, 258, 188, 270)))
    gloss = A.ellipse_mask(size, (150, 196, 380, 262))
    A.paint(img, "#FFFFFF", A.mask_and(gloss, body), 0.35)
    # The slot on the back, and a coin half way in.
    slot = A.rounded_mask(size, (232, 186, 336, 208), 11)
    coin_r, ccx, ccy = 62, 284, 132
    coin = A.ellipse_mask(size, (ccx - coin_r, ccy - coin_r, ccx + coin_r, ccy + coin_r))
    coin = A.mask_sub(coin, A.rounded_mask(size, (0, 196, BIG, BIG), 0))
    A.paint(img, "#8A4B00", A.mask_sub(A.dilate(coin, 10), A.rounded_mask(size, (0, 197, BIG, BIG), 0)))
    A.paint(img, A.vertical_gradient(size, "#FFE98A", "#F2A500", ccy - coin_r, ccy + coin_r), coin)
    inner = A.ellipse_mask(size, (ccx - 36, ccy - 36, ccx + 36, ccy + 36))
    A.paint(img, "#E09000", A.mask_sub(inner, A.erode(inner, 8)))
    A.paint(img, "#FFFFFF", A.mask_and(A.ellipse_mask(size, (ccx - 44, ccy - 52, ccx + 10, ccy - 14)), coin), 0.35)
    A.paint(img, "#5A1730", slot)
    return A.reduce(img)


def star_empty():
    """The star emoji in dim grey, for stars not yet earned."""
    star = fit(render_emoji(EMOJI_ICONS["star"]))
    arr = np.asarray(star, dtype=np.float32)
    lum = arr[..., :3] @ np.array([0.299, 0.587, 0.114], dtype=np.float32)
    grey = 70 + lum * 0.55
    tint = np.stack([grey * 0.96, grey * 0.98, grey * 1.05], axis=-1)
    out = np.concatenate([np.clip(tint, 0, 255), arr[..., 3:4]], axis=-1)
    return Image.fromarray(np.round(out).astype(np.uint8), "RGBA")


def build_icons():
    icons = {name: fit(render_emoji(ch)) for name, ch in EMOJI_ICONS.items()}
    icons["star_empty"] = star_empty()
    icons["coin"] = draw_coin()
    icons["wheel"] = draw_wheel()
    icons["chest"] = draw_chest()
    icons["chest_open"] = draw_chest_open()
    icons["chest_lid"] = draw_chest_lid()
    icons["piggy"] = draw_piggy()
    icons["undo"] = glyph_undo()
    icons["replay"] = glyph_replay()
    icons["shuffle"] = glyph_shuffle()
    icons["gear"] = glyph_gear()
    icons["sound"] = white_glyph([(speaker_mask(), None)])
    icons["sound_off"] = white_glyph([(speaker_mask(), None), (slash_mask(), SLASH_RED)])
    icons["music"] = white_glyph([(note_mask(), None)])
    icons["music_off"] = white_glyph([(note_mask(), None), (slash_mask(), SLASH_RED)])
    icons["pause"] = glyph_pause()
    icons["home"] = glyph_home()
    icons["close"] = glyph_close()
    icons["plus"] = glyph_plus()
    return icons


def main():
    root = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=root / "assets" / "Sprite")
    args = parser.parse_args()
    for number, ch in enumerate(FRUITS, start=1):
        A.save_png(fit(render_emoji(ch)), args.out / "fruits" / f"{number}.png")
    for name, image in sorted(build_icons().items()):
        assert image.size == (SIZE, SIZE) and image.mode == "RGBA", name
        if name in ("coin", "wheel", "chest", "piggy"):  # the drawn ones with a drop shadow
            A.check_edges(name, image)
        A.save_png(image, args.out / "icons" / f"{name}.png")
    print(f"wrote {len(FRUITS)} item pictures and icons to {args.out}")


if __name__ == "__main__":
    main()
