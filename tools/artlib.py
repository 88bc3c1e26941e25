"""Small drawing helpers shared by the sprite and skin bakers.

Everything is drawn on an oversized canvas (SS times the final size) and reduced with
LANCZOS at the end, which gives clean anti-aliased edges from plain PIL primitives.
"""

from PIL import Image, ImageChops, ImageDraw, ImageFilter
import numpy as np

SS = 4  # supersampling factor: shapes are drawn at SS x the final pixel size


def hex_rgb(value):
    value = value.lstrip("#")
    return tuple(int(value[i : i + 2], 16) for i in (0, 2, 4))


def new_mask(size):
    return Image.new("L", size, 0)


def rounded_mask(size, box, radius):
    """An L mask of one rounded rectangle; box is (x0, y0, x1, y1) in canvas pixels."""
    mask = new_mask(size)
    ImageDraw.Draw(mask).rounded_rectangle(box, radius=radius, fill=255)
    return mask


def ellipse_mask(size, box):
    mask = new_mask(size)
    ImageDraw.Draw(mask).ellipse(box, fill=255)
    return mask


def dilate(mask, radius):
    """Grows a mask by about `radius` pixels with round corners (blur, then threshold)."""
    if radius <= 0:
        return mask.copy()
    blurred = mask.filter(ImageFilter.GaussianBlur(radius / 2.0))
    # After a blur of sigma r/2 the value r pixels outside a straight edge is ~2.3 %.
    return blurred.point(lambda v: 255 if v > 6 else 0)


def erode(mask, radius):
    inverted = ImageChops.invert(mask)
    return ImageChops.invert(dilate(inverted, radius))


def shift(mask, dx, dy):
    return ImageChops.offset(mask, dx, dy)


def mask_and(a, b):
    return ImageChops.multiply(a, b)


def mask_or(a, b):
    return ImageChops.lighter(a, b)


def mask_sub(a, b):
    return ImageChops.subtract(a, b)


def scale_mask(mask, factor):
    return mask.point(lambda v: int(v * factor))


def vertical_gradient(size, top, bottom, y0=0, y1=None):
    """RGB image whose colour runs from `top` at row y0 to `bottom` at row y1."""
    w, h = size
    y1 = h if y1 is None else y1
    t = np.clip((np.arange(h, dtype=np.float32) - y0) / max(1, y1 - y0), 0.0, 1.0)
    top = np.array(hex_rgb(top) if isinstance(top, str) else top, dtype=np.float32)
    bottom = np.array(hex_rgb(bottom) if isinstance(bottom, str) else bottom, dtype=np.float32)
    rows = top[None, :] * (1 - t[:, None]) + bottom[None, :] * t[:, None]
    data = np.repeat(rows[:, None, :], w, axis=1)
    return Image.fromarray(np.round(data).astype(np.uint8), "RGB")


def radial_gradient(size, centre, radius, inner, outer):
    w, h = size
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    d = np.sqrt((xx - centre[0]) ** 2 + (yy - centre[1]) ** 2) / radius
    t = np.clip(d, 0.0, 1.0)[..., None]
    inner = np.array(hex_rgb(inner) if isinstance(inner, str) else inner, dtype=np.float32)
    outer = np.array(hex_rgb(outer) if isinstance(outer, str) else outer, dtype=np.float32)
    data = inner * (1 - t) + outer * t
    return Image.fromarray(np.round(data).astype(np.uint8), "RGB")


def solid(size, colour):
    colour = hex_rgb(colour) if isinstance(colour, str) else colour
    return Image.new("RGB", size, colour[:3])


def paint(canvas, fill, mask, opacity=1.0):
    """Composites `fill` (an RGB image or a colour) onto the RGBA canvas through `mask`."""
    if not isinstance(fill, Image.Image):
        fill = solid(canvas.size, fill)
    layer = fill.convert("RGBA")
    alpha = mask if opacity >= 1.0 else scale_mask(mask, opacity)
    layer.putalpha(alpha)
    canvas.alpha_composite(layer)


def soft_shadow(canvas, mask, dx, dy, blur, opacity, colour=(40, 22, 8)):
    """A blurred, offset copy of the mask painted in a dark warm colour."""
    moved = shift(mask, dx, dy).filter(ImageFilter.GaussianBlur(blur))
    paint(canvas, colour, moved, opacity)


def reduce(canvas, factor=SS):
    w, h = canvas.size
    return premultiplied_resize(canvas, (w // factor, h // factor))


def premultiplied_resize(image, size):
    """Resizes an RGBA image without dark fringes: colours are weighted by alpha."""
    arr = np.asarray(image.convert("RGBA"), dtype=np.float32) / 255.0
    rgb, a = arr[..., :3], arr[..., 3:4]
    pre = np.concatenate([rgb * a, a], axis=-1)
    channels = []
    for c in range(4):
        ch = Image.fromarray(pre[..., c], "F").resize(size, Image.LANCZOS)
        channels.append(np.asarray(ch, dtype=np.float32))
    out = np.stack(channels, axis=-1)
    alpha = np.clip(out[..., 3:4], 0.0, 1.0)
    colour = np.where(alpha > 1e-4, out[..., :3] / np.maximum(alpha, 1e-4), 0.0)
    result = np.concatenate([np.clip(colour, 0, 1), alpha], axis=-1)
    return Image.fromarray(np.round(result * 255).astype(np.uint8), "RGBA")


def check_edges(name, image):
    """A drop shadow cut off at the picture's edge shows as a hard line when drawn."""
    alpha = np.asarray(image.convert("RGBA"))[..., 3]
    worst = max(alpha[0].max(), alpha[-1].max(), alpha[:, 0].max(), alpha[:, -1].max())
    assert worst <= 4, f"{name}: something reaches the picture's edge (alpha {worst})"


def save_png(image, path):
    path.parent.mkdir(parents=True, exist_ok=True)
    image.save(path, optimize=True)
