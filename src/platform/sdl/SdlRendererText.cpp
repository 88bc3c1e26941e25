#include "platform/sdl/SdlRendererImpl.h"

#include <cmath>

#include "platform/UI.h"

namespace eng {

namespace {

// Where upright text lands: from the whole pixel of its top left corner, at the size it was
// made at unless a scaling animation makes it more than a pixel larger or smaller.
SDL_Rect TextDestination(SDL_Texture* texture, Vec2 topLeft, Vec2 bottomRight) {
    const int x0 = int(std::lround(topLeft.x)), y0 = int(std::lround(topLeft.y));
    SDL_Rect dst{x0, y0, int(std::lround(bottomRight.x)) - x0,
                 int(std::lround(bottomRight.y)) - y0};
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    if (std::abs(dst.w - tw) <= 1 && std::abs(dst.h - th) <= 1) dst.w = tw, dst.h = th;
    return dst;
}

}  // namespace

const TextCache::Rendered* SdlRenderer::Impl::TextOf(const DrawItem& item, float* ppu) {
    const Text& t = *item.text;
    *ppu = item.pixelsPerUnit > 0 ? item.pixelsPerUnit : 1;
    TextFitRequest fit;
    fit.pixelSize = static_cast<int>(std::lround(t.fontSize * *ppu));
    fit.minPixelSize = static_cast<int>(std::lround(t.resizeTextMinSize * *ppu));
    fit.wrap = t.wrap;
    fit.bestFit = t.resizeTextForBestFit;
    fit.tabularDigits = t.tabularDigits;
    fit.boxWidth = item.rect.width * *ppu;
    fit.boxHeight = item.rect.height * *ppu;
    const FittedText fitted = text.Fit(t.text, fit);
    // The outline keeps its share of the size when the text shrinks.
    const float shrink = fit.pixelSize > 0 ? float(fitted.pixelSize) / float(fit.pixelSize) : 1;
    const int outlinePx =
        t.outlineColor.a > 0 ? static_cast<int>(std::lround(t.outlineWidth * *ppu * shrink)) : 0;
    const auto align = t.alignment == Text::Align::Left    ? TextCache::Align::Left
                       : t.alignment == Text::Align::Right ? TextCache::Align::Right
                                                           : TextCache::Align::Center;
    return text.Get(fitted.text, fitted.pixelSize, outlinePx, align, t.tabularDigits);
}

int SdlRenderer::Impl::TextQuads(const DrawItem& item, TextQuad out[2]) {
    float ppu;
    const TextCache::Rendered* rendered = TextOf(item, &ppu);
    if (!rendered) return 0;
    const Text& t = *item.text;
    // Place the block in the node's rect: horizontally by alignment, vertically centred.
    const float w = rendered->width / ppu, h = rendered->height / ppu;
    const Rect& rc = item.rect;
    float x = rc.center().x - w / 2;
    if (t.alignment == Text::Align::Left) x = rc.xMin;
    if (t.alignment == Text::Align::Right) x = rc.xMax() - w;
    const Rect block{x, rc.center().y - h / 2, w, h};
    int n = 0;
    if (rendered->outline) {
        const float o = rendered->outlinePx / ppu;
        Color oc = t.outlineColor;
        oc.a *= item.color.a / std::max(t.color->a, 1e-6f);  // follows the text's fades
        out[n++] = {rendered->outline, {block.xMin - o, block.yMin - o, w + 2 * o, h + 2 * o}, oc};
    }
    out[n++] = {rendered->fill, block, item.color};
    return n;
}

void SdlRenderer::Impl::PrepareText(const DrawItem& item, Prepared& p, DrawnPiece& piece) {
    TextQuad quads[2];
    const int n = TextQuads(item, quads);
    p.firstTextQuad = int(textQuads.size());
    p.textQuadCount = n;
    PixelRect bounds;
    const bool straight = Straight(item.toScreen);
    for (int i = 0; i < n; ++i) {
        textQuads.push_back(quads[i]);
        const Rect& r = quads[i].rect;
        const Vec2 a = item.toScreen.Apply({r.xMin, r.yMax()}),
                   b = item.toScreen.Apply({r.xMax(), r.yMin});
        const Vec2 c = item.toScreen.Apply({r.xMax(), r.yMax()}),
                   d = item.toScreen.Apply({r.xMin, r.yMin});
        const float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
        const float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
        const int ix = int(std::floor(x0)) - 1, iy = int(std::floor(y0)) - 1;
        const PixelRect box{ix, iy, int(std::ceil(x1)) + 1 - ix, int(std::ceil(y1)) + 1 - iy};
        if (software && !straight) {
            // Turned: blended from its pixels where it lands, the same however it is cut.
            std::vector<DrawVertex> v;
            std::vector<int> ix;
            drawgeo::Quad(v, ix, item.toScreen, r, {}, quads[i].color);
            TurnPlan plan;
            Turned t;
            if (TurnedTextOf(quads[i].texture, v.data(), &plan, &t)) {
                bounds = bounds.Union({plan.cx + t.box.x, plan.cy + t.box.y, t.box.w, t.box.h});
                continue;
            }
        }
        if (!software || !straight) {
            bounds = bounds.Union(box);
            piece.exact = !software;
            continue;
        }
        // Text is made at the size it is drawn at; only a scaling animation stretches it.
        const SDL_Rect dst = TextDestination(quads[i].texture, a, b);
        bounds = bounds.Union({dst.x, dst.y, dst.w, dst.h});
        int tw = 0, th = 0;
        SDL_QueryTexture(quads[i].texture, nullptr, nullptr, &tw, &th);
        if (dst.w != tw || dst.h != th) {
            piece.exact = false;
            bounds = bounds.Union(box);
        }
    }
    piece.bounds = bounds;
}

uint64_t SdlRenderer::Impl::KeyOfText(const DrawItem& item, const Prepared& p) const {
    const Text& t = *item.text;
    uint64_t key = Mix(2, std::hash<std::string>()(t.text));
    key = Mix(key, uint64_t(t.tabularDigits) << 40 | uint64_t(t.alignment) << 32 |
                       uint32_t(std::lround(t.fontSize * 64)));
    key = MixFloat(MixFloat(key, item.pixelsPerUnit), t.outlineWidth);
    // The lines and the size follow the rectangle the text is fitted into.
    key = MixBytes(key, &item.rect, sizeof item.rect);
    key = Mix(key, uint64_t(t.wrap) | uint64_t(t.resizeTextForBestFit) << 1 |
                       uint64_t(std::lround(t.resizeTextMinSize * 64)) << 2);
    // Upright text on the software path is copied to whole pixels: where it lands is what
    // shows; otherwise the exact map.
    const bool blits = software && Straight(item.toScreen);
    if (!blits) key = MixBytes(key, &item.toScreen, sizeof item.toScreen);
    for (int i = 0; i < p.textQuadCount; ++i) {
        const TextQuad& q = textQuads[size_t(p.firstTextQuad + i)];
        const SDL_Color tint = Bytes(q.color);
        key = Mix(key, uint64_t(tint.r) | uint64_t(tint.g) << 8 | uint64_t(tint.b) << 16 |
                           uint64_t(tint.a) << 24);
        if (!blits) {
            key = MixBytes(key, &q.rect, sizeof(Rect));
            continue;
        }
        const Rect& r = q.rect;
        key = MixRect(key, TextDestination(q.texture, item.toScreen.Apply({r.xMin, r.yMax()}),
                                           item.toScreen.Apply({r.xMax(), r.yMin})));
    }
    return key;
}

void SdlRenderer::Impl::BuildText(const DrawItem& item, const Prepared& p) {
    const bool straight = Straight(item.toScreen);
    for (int i = 0; i < p.textQuadCount; ++i) {
        const TextQuad& q = textQuads[size_t(p.firstTextQuad + i)];
        std::vector<DrawVertex> v;
        std::vector<int> ix;
        drawgeo::Quad(v, ix, item.toScreen, q.rect, {}, q.color);
        if (!straight) {
            // Turned: blended from the text's pixels like a turned picture, else as triangles.
            TurnPlan plan;
            Turned t;
            if (TurnedTextOf(q.texture, v.data(), &plan, &t))
                AddTurned(t, plan, Bytes(q.color));
            else
                AddTriangles(q.texture, v.data(), ix.data(), 6);
            continue;
        }
        Command c;
        c.texture = q.texture;
        c.color = Bytes(q.color);
        c.dst = TextDestination(q.texture, {v[0].x, v[0].y}, {v[2].x, v[2].y});
        int tw = 0, th = 0;
        SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th);
        c.src = {0, 0, tw, th};
        commands.push_back(c);
    }
}

}  // namespace eng
