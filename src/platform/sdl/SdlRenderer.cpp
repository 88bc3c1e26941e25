#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/Render.h"
#include "platform/UI.h"
#include "platform/sdl/Blend.h"
#include "platform/sdl/SdlRendererImpl.h"
#include "platform/sdl/TextCache.h"

namespace eng {

SdlRenderer::Impl::Impl(SDL_Renderer* r, std::string font, uint32_t format)
    : renderer(r), text(r, std::move(font)), targetFormat(format), loader(ReadPicture) {
    SDL_RendererInfo info;
    software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (SDL_Window* window = SDL_RenderGetWindow(r); !targetFormat && window)
        targetFormat = SDL_GetWindowPixelFormat(window);
    if (targetFormat == SDL_PIXELFORMAT_UNKNOWN) targetFormat = SDL_PIXELFORMAT_ARGB8888;
#ifdef __GLIBC__
    // Pictures and their copies are large and come and go with the screens: blocks of this
    // size are mapped on their own and handed back when freed, where the allocator would
    // otherwise raise its threshold and keep them in a heap that only grows.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}
SdlRenderer::Impl::~Impl() {
    DropLayers();
    for (auto& [k, s] : scaled) SDL_DestroyTexture(s.texture);
    if (scratch) SDL_DestroyTexture(scratch);
    for (auto& [k, t] : solids) SDL_DestroyTexture(t.texture);
    for (Picture& p : pictures) Free(p);
    for (auto& [f, p] : picturesByFile) Free(p);
}

void SdlRenderer::Impl::Prepare(const DrawList& list, bool layers) {
    pieces.clear();
    prepared.clear();
    commands.clear();
    turns.clear();
    textQuads.clear();
    ownVerts.clear();
    ownIdx.clear();
    const auto& items = list.items();
    pieces.resize(items.size());
    prepared.resize(items.size());
    recalled.assign(items.size(), 0);
    memoFollows = memoBuild != 0 && list.lastBuild() == memoBuild;
    memoBuild = list.build();
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        DrawnPiece& piece = pieces[i];
        Prepared& p = prepared[i];
        if (Recall(list, i, p, piece)) {
            recalled[i] = 1;
            continue;
        }
        if (item.text)
            PrepareText(item, p, piece);
        else
            PrepareSprite(list, item, p, piece);
        if (item.clipped) {
            const PixelRect clip = ClipOf(item);
            piece.bounds = piece.bounds.Intersect(clip);
            p.cover = p.cover.Intersect(clip);
        }
        p.piece = piece;
    }
    split = layers ? LayerSplit(list) : 0;
    // Once the layers hold their pieces, those stay in them when something covers them.
    HideCovered(layered() ? split : 0);
    // The memo's leading items that this frame took again stay as they are (on a still board
    // nearly all); it is written again from the first item that differs.
    size_t kept = 0;
    while (kept < items.size() && kept < memo.items.size() && recalled[kept]) ++kept;
    const Remembered* end = kept > 0 ? &memo.items[kept - 1] : nullptr;
    memo.indices.resize(end ? size_t(end->firstIndex + end->indexCount) : 0);
    memo.vertices.resize(end ? size_t(end->firstVertex + end->vertexCount) : 0);
    memo.items.resize(kept);
    for (size_t i = 0; i < items.size(); ++i) {
        DrawnPiece& piece = pieces[i];
        Prepared& p = prepared[i];
        const DrawItem& item = items[i];
        if (!piece.bounds.Empty() && !p.keyed) {  // else nothing of it can show, or known
            piece.key = item.text ? KeyOfText(item, p) : KeyOfSprite(list, item, p);
            if (item.clipped) {
                // A piece inside a mask: only its visible part counts, and a moved mask redraws it.
                const PixelRect clip = ClipOf(item);
                piece.key = Mix(
                    Mix(Mix(Mix(piece.key, uint64_t(clip.x)), uint64_t(clip.y)), uint64_t(clip.w)),
                    uint64_t(clip.h));
            }
            p.piece.key = piece.key;
            p.keyed = true;
        }
        if (i >= kept) Remember(list, i, p);
    }
}

namespace {
// The run of vertices an item's indices reach (the draw list emits each item's in a run).
std::pair<int, int> VerticesOf(const int* idx, int count) {
    int first = idx[0], last = idx[0];
    for (int k = 1; k < count; ++k) first = std::min(first, idx[k]), last = std::max(last, idx[k]);
    return {first, last - first + 1};
}
}  // namespace

bool SdlRenderer::Impl::Recall(const DrawList& list, size_t i, Prepared& p,
                               DrawnPiece& piece) const {
    const DrawItem& item = list.items()[i];
    if (!software || !item.sprite || item.sprite->id == 0 || i >= memo.items.size()) return false;
    const Remembered& r = memo.items[i];
    if (r.spriteId != item.sprite->id || r.indexCount != item.indexCount ||
        r.clipped != item.clipped || (item.clipped && !(r.clip == item.clip)))
        return false;
    if (memoFollows && list.SameAsLast(i)) {  // the list knows: no need to compare
        p = r.prepared;
        piece = p.piece;
        return true;
    }
    const int* idx = list.indices().data() + item.firstIndex;
    const auto [base, vertexCount] = VerticesOf(idx, item.indexCount);
    if (vertexCount != r.vertexCount) return false;
    const int* was = memo.indices.data() + r.firstIndex;
    for (int k = 0; k < item.indexCount; ++k)
        if (idx[k] - base != was[k]) return false;
    if (base + r.vertexCount > int(list.vertices().size()) ||
        std::memcmp(list.vertices().data() + base, memo.vertices.data() + r.firstVertex,
                    size_t(r.vertexCount) * sizeof(DrawVertex)) != 0)
        return false;
    p = r.prepared;
    piece = p.piece;
    return true;
}

void SdlRenderer::Impl::Remember(const DrawList& list, size_t i, const Prepared& p) {
    const DrawItem& item = list.items()[i];
    Remembered& r = memo.items.emplace_back();
    if (!software || !item.sprite || item.sprite->id == 0 || p.turned || item.indexCount <= 0)
        return;
    const int* idx = list.indices().data() + item.firstIndex;
    const auto [base, vertexCount] = VerticesOf(idx, item.indexCount);
    r.spriteId = item.sprite->id;
    r.indexCount = item.indexCount;
    r.vertexCount = vertexCount;
    r.firstIndex = int(memo.indices.size());
    r.firstVertex = int(memo.vertices.size());
    r.clipped = item.clipped;
    r.clip = item.clip;
    for (int k = 0; k < item.indexCount; ++k) memo.indices.push_back(idx[k] - base);
    const DrawVertex* v = list.vertices().data() + base;
    memo.vertices.insert(memo.vertices.end(), v, v + r.vertexCount);
    r.prepared = p;
    r.prepared.firstCommand = -1;
    r.prepared.commandCount = 0;
}

void SdlRenderer::Impl::HideCovered(size_t layerEnd) {
    // Front to back, keeping the largest opaque areas seen so far: a piece wholly inside one of
    // them cannot show (a full-screen popup hides the screen under it), so it is neither keyed
    // nor drawn, and its changes damage nothing. In the layers, what the pieces over them cover
    // is hidden only while that holds still (a popup at rest over the layers): while a popup
    // scales in, the pieces under its edges would come and go every frame and be drawn into
    // the layers again and again.
    PixelRect* covers = overCovers;
    size_t* count = &overCoverCount;
    PixelRect layerCovers[kMostCovers];
    size_t layerCoverCount = 0;
    const size_t lastOverCount = overCoverCount;
    PixelRect lastOver[kMostCovers];
    std::copy(overCovers, overCovers + lastOverCount, lastOver);
    overCoverCount = 0;
    for (size_t i = pieces.size(); i-- > 0;) {
        if (i + 1 == layerEnd) {
            if (std::equal(overCovers, overCovers + overCoverCount, lastOver,
                           lastOver + lastOverCount)) {
                std::copy(overCovers, overCovers + overCoverCount, layerCovers);
                layerCoverCount = overCoverCount;
            }
            covers = layerCovers, count = &layerCoverCount;
        }
        size_t& coverCount = *count;
        DrawnPiece& piece = pieces[i];
        if (piece.bounds.Empty()) continue;
        bool hidden = false;
        for (size_t k = 0; k < coverCount && !hidden; ++k)
            hidden = covers[k].Contains(piece.bounds);
        if (hidden) {
            piece = {};
            continue;
        }
        const PixelRect& cover = prepared[i].cover;
        if (cover.Empty()) continue;
        if (coverCount < kMostCovers) {
            covers[coverCount++] = cover;
            continue;
        }
        PixelRect* smallest = std::min_element(
            covers, covers + kMostCovers,
            [](const PixelRect& a, const PixelRect& b) { return a.Area() < b.Area(); });
        if (smallest->Area() < cover.Area()) *smallest = cover;
    }
    if (layerEnd == 0) overCoverCount = 0;
}

const Prepared& SdlRenderer::Impl::Build(const DrawList& list, size_t i) {
    Prepared& p = prepared[i];
    if (p.firstCommand >= 0) return p;
    p.firstCommand = int(commands.size());
    const DrawItem& item = list.items()[i];
    if (item.text)
        BuildText(item, p);
    else
        BuildSprite(list, item);
    p.commandCount = int(commands.size()) - p.firstCommand;
    return p;
}

void SdlRenderer::Impl::AddTriangles(SDL_Texture* tex, const DrawVertex* verts, const int* idx,
                                     int count) {
    Command c;
    c.kind = Command::Kind::Triangles;
    c.texture = tex;
    c.firstIndex = int(ownIdx.size());
    c.indexCount = count;
    for (int i = 0; i < count; ++i) {
        DrawVertex v = verts[idx[i]];
        // Whole pixels, as the blits land: neighbouring pieces share their edges exactly.
        v.x = std::round(v.x);
        v.y = std::round(v.y);
        ownIdx.push_back(int(ownVerts.size()));
        ownVerts.push_back(v);
    }
    commands.push_back(c);
}

namespace {

constexpr long kMostScaledPixels = 4l * 2048 * 2048;  // larger regions are stretched every frame

// Whether the six indices from k draw the quad of corners b .. b + 3 (top left, top right,
// bottom right, bottom left), upright, not mirrored, on axis-aligned texture coordinates.
bool UprightQuad(const DrawVertex* verts, const int* idx, int k) {
    const int b = idx[k];
    if (idx[k + 1] != b + 1 || idx[k + 2] != b + 2 || idx[k + 3] != b || idx[k + 4] != b + 2 ||
        idx[k + 5] != b + 3)
        return false;
    const DrawVertex &tl = verts[b], &tr = verts[b + 1], &br = verts[b + 2], &bl = verts[b + 3];
    constexpr float e = 1e-3f;
    return std::abs(tl.y - tr.y) <= e && std::abs(bl.y - br.y) <= e && std::abs(tl.x - bl.x) <= e &&
           std::abs(tr.x - br.x) <= e && std::abs(tl.u - bl.u) <= e && std::abs(tr.u - br.u) <= e &&
           std::abs(tl.v - tr.v) <= e && std::abs(bl.v - br.v) <= e && tr.x >= tl.x &&
           bl.y >= tl.y && tr.u >= tl.u && bl.v >= tl.v;
}

// A single quad shows a region of the whole picture resized to this size (a fill's region changes
// every frame, the resized picture does not).
void WholeSize(const DrawVertex& tl, const DrawVertex& br, const SDL_Rect& dst, int w, int h,
               int* sw, int* sh) {
    *sw = int(std::lround(w * dst.w / std::max((br.u - tl.u) * w, 1e-6f)));
    *sh = int(std::lround(h * dst.h / std::max((br.v - tl.v) * h, 1e-6f)));
}

SDL_Rect DestinationOf(const DrawVertex& tl, const DrawVertex& br) {
    const int x0 = int(std::lround(tl.x)), y0 = int(std::lround(tl.y));
    return {x0, y0, int(std::lround(br.x)) - x0, int(std::lround(br.y)) - y0};
}

QuadPlan PlanQuad(const DrawVertex& tl, const DrawVertex& br, int W, int H, bool single) {
    QuadPlan q;
    q.dst = DestinationOf(tl, br);
    const float fx0 = tl.u * W, fx1 = br.u * W, fy0 = tl.v * H, fy1 = br.v * H;
    if (q.dst.w <= 0 || q.dst.h <= 0 || fx1 - fx0 <= 0 || fy1 - fy0 <= 0) return q;
    if (single) {
        int sw, sh;
        WholeSize(tl, br, q.dst, W, H, &sw, &sh);
        q.src = {std::clamp(int(std::lround(tl.u * sw)), 0, std::max(sw - q.dst.w, 0)),
                 std::clamp(int(std::lround(tl.v * sh)), 0, std::max(sh - q.dst.h, 0)),
                 std::min(q.dst.w, sw), std::min(q.dst.h, sh)};
        if (sw == W && sh == H) {
            q.from = QuadPlan::From::Picture;
        } else if (long(sw) * sh <= kMostScaledPixels) {
            q.from = QuadPlan::From::Whole;
            q.sw = sw;
            q.sh = sh;
        } else {
            q.from = QuadPlan::From::Stretch;
        }
    } else {
        // A cell of a nine-slice: that region of the picture at the cell's size.
        const int x0 = std::clamp(int(std::lround(fx0)), 0, W - 1);
        const int y0 = std::clamp(int(std::lround(fy0)), 0, H - 1);
        const int x1 = std::clamp(int(std::lround(fx1)), x0 + 1, W);
        const int y1 = std::clamp(int(std::lround(fy1)), y0 + 1, H);
        q.src = {x0, y0, q.dst.w, q.dst.h};
        q.x = x0, q.y = y0, q.w = x1 - x0, q.h = y1 - y0;
        if (q.w == q.dst.w && q.h == q.dst.h) {
            q.from = QuadPlan::From::Picture;
        } else {
            q.from = QuadPlan::From::Region;
            q.src = {0, 0, q.dst.w, q.dst.h};
        }
    }
    if (q.from == QuadPlan::From::Stretch)
        q.src = {int(fx0), int(fy0), std::max(1, int(std::lround(fx1 - fx0))),
                 std::max(1, int(std::lround(fy1 - fy0)))};
    return q;
}

uint64_t MixColor(uint64_t h, const DrawVertex& v) {
    return Mix(h, uint64_t(v.r) | uint64_t(v.g) << 8 | uint64_t(v.b) << 16 | uint64_t(v.a) << 24);
}

}  // namespace

bool SdlRenderer::Impl::Upright(const DrawList& list, const DrawItem& item) const {
    const auto* verts = list.vertices().data();
    const int* idx = list.indices().data() + item.firstIndex;
    bool quads = item.indexCount % 6 == 0;
    for (int k = 0; quads && k < item.indexCount; k += 6) quads = UprightQuad(verts, idx, k);
    return quads;
}

void SdlRenderer::Impl::PrepareSprite(const DrawList& list, const DrawItem& item, Prepared& p,
                                      DrawnPiece& piece) {
    const auto* verts = list.vertices().data();
    const int* idx = list.indices().data() + item.firstIndex;
    const int count = item.indexCount;
    if (!software) {
        piece.bounds = BoundsOf(reinterpret_cast<const SDL_Vertex*>(verts), idx, count, false);
        return;
    }
    // Blits are cut exactly; triangles and stretched blits may round differently when cut.
    piece.exact = Upright(list, item);
    const Picture* pic = item.sprite ? &PictureOf(*item.sprite) : nullptr;
    // Triangles land on whole pixels (AddTriangles); blits touch exactly their rectangles.
    if (!piece.exact || (pic && !Drawable(*pic)))
        piece.bounds = BoundsOf(reinterpret_cast<const SDL_Vertex*>(verts), idx, count, true);
    if (item.sprite && !Drawable(*pic)) return;
    TurnPlan turn;
    if (!piece.exact && pic && PlanTurn(verts, idx, count, &turn)) {
        Turned t;
        p.turned = true;
        if (!TurnedOf(*pic, turn, &t)) return;
        piece.exact = true;
        piece.bounds = {turn.cx + t.box.x, turn.cy + t.box.y, t.box.w, t.box.h};
        // A wheel paints the square inside its opaque disc opaque: what lies under it there is
        // not drawn.
        if (verts[idx[0]].a == 255) {
            const TurnedBox square =
                OpaqueSquare(t.sw, t.sh, t.ex[0], t.ex[1], t.ey[0], t.ey[1], t.opaqueReach);
            if (square.w > 0)
                p.cover = {turn.cx + square.x, turn.cy + square.y, square.w, square.h};
        }
        return;
    }
    if (!piece.exact) return;
    const int quads = count / 6;
    QuadPlan q[9];
    PixelRect bounds;
    bool opaque = quads == 1 || quads == 9;
    for (int k = 0; k < quads; ++k) {
        const DrawVertex &tl = verts[idx[6 * k]], &br = verts[idx[6 * k + 2]];
        QuadPlan plan;
        if (pic) {
            plan = PlanQuad(tl, br, pic->w, pic->h, count == 6);
            if (plan.from == QuadPlan::From::Stretch) piece.exact = false;
            if (count == 6) p.planned = true, p.plan = plan;
        } else {
            plan.dst = DestinationOf(tl, br);
        }
        bounds = bounds.Union({plan.dst.x, plan.dst.y, plan.dst.w, plan.dst.h});
        opaque = opaque && tl.a == 255;
        if (k < 9) q[k] = plan;
    }
    piece.bounds = bounds;
    // The largest box it paints opaque: a single quad's, or a nine-slice's opaque centre
    // widened into its side cells as far as they are opaque from the inside out (the corners
    // and the outer edges are usually rounded or shaded).
    if (!opaque) return;
    auto box = [](const SDL_Rect& r) { return PixelRect{r.x, r.y, r.w, r.h}; };
    if (quads == 1) {
        if (!pic || pic->opaque) p.cover = box(q[0].dst);
        return;
    }
    if (pic && !pic->opaque && OpaqueRun(*pic, q[4], Side::Whole) < q[4].w) return;
    // Drawn pixels of a side cell that are opaque, counted from its inner edge.
    auto inner = [&](int k, Side side, int drawn, int region) {
        if (!pic || pic->opaque) return drawn;
        return region > 0 ? OpaqueRun(*pic, q[k], side) * drawn / region : 0;
    };
    PixelRect row = box(q[4].dst), column = row;
    const int left = inner(3, Side::FromRight, q[3].dst.w, q[3].w);
    const int right = inner(5, Side::FromLeft, q[5].dst.w, q[5].w);
    row.x -= left;
    row.w += left + right;
    const int top = inner(1, Side::FromBottom, q[1].dst.h, q[1].h);
    const int bottom = inner(7, Side::FromTop, q[7].dst.h, q[7].h);
    column.y -= top;
    column.h += top + bottom;
    p.cover = row.Area() >= column.Area() ? row : column;
}

uint64_t SdlRenderer::Impl::KeyOfSprite(const DrawList& list, const DrawItem& item,
                                        const Prepared& p) {
    const auto* verts = list.vertices().data();
    const int* idx = list.indices().data() + item.firstIndex;
    const int count = item.indexCount;
    const Sprite* sprite = item.sprite;
    uint64_t key =
        Mix(1, sprite ? (sprite->id ? sprite->id : std::hash<std::string>()(sprite->file)) : 0);
    if (!software) {
        // Drawn as given, to the fraction of a pixel: every corner as drawn counts.
        for (int i = 0; i < count; ++i) key = MixBytes(key, &verts[idx[i]], sizeof(DrawVertex));
        return key;
    }
    const Picture* pic = sprite ? &PictureOf(*sprite) : nullptr;
    if (p.planned || (Upright(list, item) && (!pic || Drawable(*pic)))) {
        // Blits: what lands where, from which copy, in which colour.
        for (int k = 0; k < count; k += 6) {
            const DrawVertex &tl = verts[idx[k]], &br = verts[idx[k + 2]];
            key = MixColor(key, tl);
            if (!pic) {
                key = MixRect(key, DestinationOf(tl, br));
                continue;
            }
            const QuadPlan q = p.planned ? p.plan : PlanQuad(tl, br, pic->w, pic->h, count == 6);
            key = MixRect(MixRect(key, q.dst), q.src);
            key =
                Mix(key, uint64_t(q.from) << 56 | uint64_t(uint32_t(q.sw)) << 28 | uint32_t(q.sh));
            key = Mix(Mix(key, uint64_t(uint32_t(q.x)) << 32 | uint32_t(q.y)),
                      uint64_t(uint32_t(q.w)) << 32 | uint32_t(q.h));
        }
        return key;
    }
    TurnPlan turn;
    if (pic && Drawable(*pic) && PlanTurn(verts, idx, count, &turn)) {
        key = MixColor(key, verts[idx[0]]);
        key = Mix(Mix(key, uint64_t(uint32_t(turn.rw)) << 32 | uint32_t(turn.rh)),
                  uint64_t(uint32_t(turn.cx)) << 32 | uint32_t(turn.cy));
        return Mix(Mix(key, uint64_t(uint32_t(turn.ex[0])) << 32 | uint32_t(turn.ex[1])),
                   uint64_t(uint32_t(turn.ey[0])) << 32 | uint32_t(turn.ey[1]));
    }
    // Triangles land on whole pixels (AddTriangles): the rounded corners, as sampled.
    for (int i = 0; i < count; ++i) {
        const DrawVertex& v = verts[idx[i]];
        key = Mix(key,
                  uint64_t(uint32_t(int(std::round(v.x)))) << 32 | uint32_t(int(std::round(v.y))));
        key = MixFloat(MixFloat(MixColor(key, v), v.u), v.v);
    }
    return key;
}

void SdlRenderer::Impl::BuildSprite(const DrawList& list, const DrawItem& item) {
    const auto* verts = list.vertices().data();
    const int* idx = list.indices().data() + item.firstIndex;
    const int count = item.indexCount;
    Picture* pic = item.sprite ? &PictureOf(*item.sprite) : nullptr;
    if (item.sprite && !Drawable(*pic)) return;
    if (!Upright(list, item)) {
        TurnPlan turn;
        Turned t;
        if (!pic || !PlanTurn(verts, idx, count, &turn)) {
            AddTriangles(pic ? TextureOf(*pic) : nullptr, verts, idx, count);
            return;
        }
        if (TurnedOf(*pic, turn, &t)) AddTurned(t, turn, ColorOf(verts[idx[0]]));
        return;
    }
    for (int k = 0; k < count; k += 6) {
        const DrawVertex &tl = verts[idx[k]], &br = verts[idx[k + 2]];
        Command c;
        c.color = ColorOf(tl);
        if (!pic) {
            c.dst = DestinationOf(tl, br);
            if (c.dst.w <= 0 || c.dst.h <= 0) continue;
            c.kind = Command::Kind::Fill;
            c.blend = c.color.a < 255;
            if (c.color.a > 0) commands.push_back(c);
            continue;
        }
        const int W = pic->w, H = pic->h;
        const QuadPlan q = PlanQuad(tl, br, W, H, count == 6);
        if (q.from == QuadPlan::From::Nothing) continue;
        if (pic->uniform) {  // one colour: a fill, with no copy to make or keep
            c.kind = Command::Kind::Fill;
            c.dst = q.dst;
            c.color = Tinted(pic->colour, c.color);
            c.blend = c.color.a < 255;
            if (c.color.a > 0) commands.push_back(c);
            continue;
        }
        c.dst = q.dst;
        c.src = q.src;
        bool nearby = false;
        const Scaled* s =
            q.from == QuadPlan::From::Whole
                ? CopyFor(*pic, 0, 0, W, H, q.sw, q.sh, &c.src, &nearby, &c.color)
            : q.from == QuadPlan::From::Region
                ? CopyFor(*pic, q.x, q.y, q.w, q.h, q.dst.w, q.dst.h, &c.src, &nearby, &c.color)
                : nullptr;
        if (nearby) {
            redrawNext.push_back({c.dst.x, c.dst.y, c.dst.w, c.dst.h});
            redrawNextLevel.push_back(drawingLevel);
        }
        c.nearest = nearby;
        if (s) {
            c.texture = s->texture;
            c.blend = !s->opaque;
        } else if (nearby) {  // stretched from the picture, `src` already in its pixels
            c.texture = TextureOf(*pic, true);
            c.blend = true;
        } else if (q.from == QuadPlan::From::Picture) {
            c.texture = TextureOf(*pic);
            c.blend = !pic->opaque;
        } else {  // SDL stretches it from the full picture every frame
            const float fx0 = tl.u * W, fx1 = br.u * W, fy0 = tl.v * H, fy1 = br.v * H;
            c.texture = TextureOf(*pic);
            c.src = {int(fx0), int(fy0), std::max(1, int(std::lround(fx1 - fx0))),
                     std::max(1, int(std::lround(fy1 - fy0)))};
            c.blend = true;
        }
        c.blend = c.blend || c.color.a < 255;
        commands.push_back(c);
    }
}

int SdlRenderer::Impl::Run(const Command& c) {
    if (int calls = 0; c.kind == Command::Kind::Copy && RunOwnCopy(c, &calls)) return calls;
    if (c.kind == Command::Kind::Fill && !c.blend && software) {
        if (const int calls = FillInPlace(c.dst, c.color); calls >= 0) return calls;
    }
    if (c.kind == Command::Kind::Fill && c.blend) return BlendSolid(c);
    if (c.kind == Command::Kind::Turned) return std::max(RunTurned(c), 0);
    // SDL draws over what the blends of ours left.
    const int closed = CloseCanvas();
    switch (c.kind) {
        case Command::Kind::Copy:
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            SDL_SetTextureBlendMode(c.texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            if (c.nearest) SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeNearest);
            SDL_RenderCopy(renderer, c.texture, &c.src, &c.dst);
            if (c.nearest) SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
            break;
        case Command::Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer,
                                       c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRect(renderer, &c.dst);
            break;
        case Command::Kind::Turned:
            break;
        case Command::Kind::Triangles:
            if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer, c.texture,
                               reinterpret_cast<const SDL_Vertex*>(ownVerts.data()),
                               int(ownVerts.size()), ownIdx.data() + c.firstIndex, c.indexCount);
            break;
    }
    return closed + 1;
}

int SdlRenderer::Impl::BlendSolid(const Command& c) {
    // A see-through fill is blended in place, as SDL blends an opaque picture faded by its
    // alpha; where the target cannot be read, copied from an opaque tile of its colour with its
    // alpha the copy's (SDL blends that several times faster than a see-through fill).
    const uint32_t rgb = uint32_t(c.color.r) << 16 | uint32_t(c.color.g) << 8 | c.color.b;
    const int own = BlendInPlace(c.dst, [&](uint32_t* pixels, int pitch, const SDL_Rect& area) {
        for (int y = 0; y < area.h; ++y)
            FadeRow(pixels + size_t(y) * pitch, area.w, rgb, c.color.a);
    });
    if (own >= 0) return own;
    CloseCanvas();
    Solid& s = solids[rgb];
    s.lastUsed = frame;
    if (!s.texture) {
        s.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC,
                                      kSolidW, kSolidH);
        if (s.texture) {
            const std::vector<uint32_t> tile(size_t(kSolidW) * kSolidH, 0xff000000u | rgb);
            SDL_UpdateTexture(s.texture, nullptr, tile.data(), kSolidW * 4);
            SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
        }
    }
    if (!s.texture) {
        solids.erase(rgb);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRect(renderer, &c.dst);
        return 1;
    }
    SDL_SetTextureAlphaMod(s.texture, c.color.a);
    // Only the tiles inside the area being drawn.
    SDL_Rect area = c.dst, clip;
    SDL_RenderGetClipRect(renderer, &clip);
    if (!SDL_RectEmpty(&clip) && !SDL_IntersectRect(&c.dst, &clip, &area)) return 1;
    for (int y = area.y; y < area.y + area.h; y += kSolidH)
        for (int x = area.x; x < area.x + area.w; x += kSolidW) {
            const SDL_Rect src{0, 0, std::min(kSolidW, area.x + area.w - x),
                               std::min(kSolidH, area.y + area.h - y)};
            const SDL_Rect dst{x, y, src.w, src.h};
            SDL_RenderCopy(renderer, s.texture, &src, &dst);
        }
    return 1;
}

namespace {

// An area is cut by a cover only where that leaves a large part of it under the cover.
constexpr long kLeastCovered = 64 * 64;
constexpr size_t kMostParts = 12;
// A piece drawn in one more part costs about as much as blending this many pixels.
constexpr long kPartCost = 2048;

// `r` less `c` (which it meets): the rows above and below `c` whole, and beside it.
int Outside(const PixelRect& r, const PixelRect& c, PixelRect out[4]) {
    const PixelRect in = r.Intersect(c);
    int n = 0;
    auto add = [&](PixelRect p) {
        if (!p.Empty()) out[n++] = p;
    };
    add({r.x, r.y, r.w, in.y - r.y});
    add({r.x, in.Bottom(), r.w, r.Bottom() - in.Bottom()});
    add({r.x, in.y, in.x - r.x, in.h});
    add({in.Right(), in.y, r.Right() - in.Right(), in.h});
    return n;
}

}  // namespace

void SdlRenderer::Impl::SplitByCovers(const PixelRect& a, const std::vector<DrawnPiece>& drawn,
                                      size_t first, std::vector<AreaPart>& parts) const {
    parts.clear();
    std::vector<AreaPart> work{{a, 0}};
    while (!work.empty()) {
        const AreaPart part = work.back();
        work.pop_back();
        // The topmost piece over the part's first whose cover holds much of it, unless a piece
        // that would be cut by the new parts' edges draws differently when cut.
        bool split = false;
        for (size_t k = drawn.size(); !split && k-- > part.start + 1;) {
            const PixelRect& cover = prepared[first + k].cover;
            if (drawn[k].bounds.Empty() || part.rect.Intersect(cover).Area() < kLeastCovered)
                continue;
            if (parts.size() + work.size() + 5 > kMostParts) break;
            PixelRect pieces[5];
            pieces[0] = part.rect.Intersect(cover);
            const int n = 1 + Outside(part.rect, cover, pieces + 1);
            // Worth it when what is not drawn under the cover outweighs drawing the pieces over
            // it once a part.
            bool cuts = false;
            long saved = 0, again = 0;
            for (size_t i = part.start; i < drawn.size() && !cuts; ++i) {
                if (!drawn[i].bounds.Intersects(part.rect)) continue;
                if (i < k) saved += drawn[i].bounds.Intersect(pieces[0]).Area();
                int meets = 0;
                for (int q = 0; q < n; ++q) meets += drawn[i].bounds.Intersects(pieces[q]);
                again += meets - 1;
                cuts = meets > 1 && !drawn[i].exact;
            }
            if (cuts || saved < kLeastCovered + again * kPartCost) continue;
            work.push_back({pieces[0], k});
            for (int q = 1; q < n; ++q) work.push_back({pieces[q], part.start});
            split = true;
        }
        if (!split) parts.push_back(part);
    }
}

int SdlRenderer::Impl::DrawAreas(const DrawList& list, const std::vector<PixelRect>& areas,
                                 SDL_Color clear, const std::vector<DrawnPiece>& drawn,
                                 size_t first, SDL_Texture* under) {
    int calls = 0;
    std::vector<AreaPart> parts;
    for (const PixelRect& whole : areas) {
        // Where an opaque piece covers much of the area, what lies under it is not drawn there.
        SplitByCovers(whole, drawn, first, parts);
        for (const AreaPart& part : parts) {
            const PixelRect& a = part.rect;
            const SDL_Rect area{a.x, a.y, a.w, a.h};
            SDL_RenderSetClipRect(renderer, &area);
            canvasBounds = area;
            // The first piece drawn in this part (pieces before it lie outside).
            size_t from = part.start;
            while (from < drawn.size() && !drawn[from].bounds.Intersects(a)) ++from;
            if (part.start > 0) {
                // the piece it starts with paints every pixel of it
            } else if (under) {
                SDL_RenderCopy(renderer, under, &area, &area);
                ++calls;
            } else if (!software || from == drawn.size() || FillInPlace(area, clear) < 0) {
                // Cleared by SDL where nothing is drawn over the clear (a first frame): the
                // canvas of the blends would be made, filled and copied back for nothing.
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
                SDL_RenderFillRect(renderer, &area);
            }
            for (size_t i = from; i < drawn.size(); ++i) {
                if (!drawn[i].bounds.Intersects(a)) continue;
                const Prepared& p = Build(list, first + i);
                const DrawItem& item = list.items()[first + i];
                if (item.clipped) {
                    const SDL_Rect inside = ToSdl(a.Intersect(ClipOf(item)));
                    SDL_RenderSetClipRect(renderer, &inside);
                }
                for (int k = 0; k < p.commandCount; ++k)
                    calls += Run(commands[size_t(p.firstCommand + k)]);
                if (item.clipped) SDL_RenderSetClipRect(renderer, &area);
            }
            calls += CloseCanvas();
        }
    }
    canvasBounds = {};
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return calls;
}

int SdlRenderer::Impl::DrawBatched(const DrawList& list, SDL_Color clear) {
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer);
    int calls = 0;
    const auto* verts = reinterpret_cast<const SDL_Vertex*>(list.vertices().data());
    const int vertCount = static_cast<int>(list.vertices().size());
    const int* idx = list.indices().data();
    const auto& items = list.items();
    bool clipping = false;
    Rect clip;
    auto useClip = [&](const DrawItem& item) {
        if (item.clipped == clipping && (!clipping || item.clip == clip)) return;
        clipping = item.clipped;
        clip = item.clip;
        if (!clipping) {
            SDL_RenderSetClipRect(renderer, nullptr);
            return;
        }
        const SDL_Rect rect = ToSdl(ClipOf(item));
        SDL_RenderSetClipRect(renderer, &rect);
    };
    // Consecutive items of one texture (and clip) are contiguous in the index list: one call.
    for (size_t i = 0; i < items.size();) {
        const DrawItem& item = items[i];
        useClip(item);
        if (item.text) {
            TextQuad quads[2];
            const int n = TextQuads(item, quads);
            for (int q = 0; q < n; ++q) {
                std::vector<DrawVertex> v;
                std::vector<int> ix;
                drawgeo::Quad(v, ix, item.toScreen, quads[q].rect, {}, quads[q].color);
                SDL_RenderGeometry(
                    renderer, quads[q].texture, reinterpret_cast<const SDL_Vertex*>(v.data()),
                    static_cast<int>(v.size()), ix.data(), static_cast<int>(ix.size()));
                ++calls;
            }
            ++i;
            continue;
        }
        const Sprite* sprite = item.sprite;
        SDL_Texture* tex = sprite ? PictureOf(*sprite).texture : nullptr;
        const int first = item.firstIndex;
        int count = item.indexCount;
        size_t j = i + 1;
        while (j < items.size() && !items[j].text && items[j].sprite == sprite &&
               items[j].firstIndex == first + count && items[j].clipped == item.clipped &&
               (!item.clipped || items[j].clip == item.clip)) {
            count += items[j].indexCount;
            ++j;
        }
        if (!sprite || tex) {
            SDL_RenderGeometry(renderer, tex, verts, vertCount, idx + first, count);
            ++calls;
        }
        i = j;
    }
    if (clipping) SDL_RenderSetClipRect(renderer, nullptr);
    return calls;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string fontFile, uint32_t targetFormat)
    : impl_(std::make_unique<Impl>(renderer, std::move(fontFile), targetFormat)) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::ReadAhead(const std::vector<const Sprite*>& sprites) {
    impl_->ReadAhead(sprites);
}

bool SdlRenderer::drawsAreas() const {
    return impl_->software;
}

void SdlRenderer::Draw(const DrawList& list) {
    DrawChanges(list, true);
}

const std::vector<PixelRect>& SdlRenderer::DrawChanges(const DrawList& list, bool full) {
    impl_->TakeReadAhead();
    Impl& m = *impl_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m.renderer, &w, &h);
    const PixelRect screen{0, 0, w, h};
    const Color bg = list.clearColor();
    const SDL_Color clear = Bytes({bg.r, bg.g, bg.b, 1});
    full = full || !m.drawnBefore || std::memcmp(&clear, &m.lastClear, sizeof clear) != 0;
    m.lastClear = clear;
    m.drawnBefore = true;

    m.Prepare(list, m.software && !full);
    batches_ = 0;
    // The layers under and with a dim: kept from the frame the whole screen changes with a dim up
    // (the dim comes or fades) while the dim stays, dropped with it. A screenshot draws once: no
    // layers.
    const size_t split = m.split;
    if (split == 0 && m.layered()) {
        m.DropLayers();
        full = true;
    }
    if (split > 0 && m.layered()) {
        bool fresh = false;
        if (m.LayersOf(w, h, &fresh)) {
            const std::vector<PixelRect>& areas =
                m.DrawLayered(list, std::move(m.pieces), split, full || fresh, &batches_);
            m.EndFrame();
            return areas;
        }
        full = true;
    }
    const std::vector<PixelRect>& areas =
        m.damage.Next(std::move(m.pieces), screen, full, m.redrawSoon);
    bool fresh = false;
    if (split > 0 && areas.size() == 1 && areas[0].Contains(GameScreenOf(list)) &&
        m.LayersOf(w, h, &fresh)) {
        // The whole screen is drawn anyway: into the layers, and from them. Prepared again, so
        // that what is drawn over the layers hides nothing in them.
        m.Prepare(list, true);
        const std::vector<PixelRect>& all =
            m.DrawLayered(list, std::move(m.pieces), m.split, true, &batches_);
        m.EndFrame();
        return all;
    }
    if (!areas.empty()) {
        if (m.software) {
            batches_ = m.DrawAreas(list, areas, clear, m.damage.pieces(), 0, nullptr);
        } else {
            batches_ = m.DrawBatched(list, clear);
            m.whole.assign(1, screen);
        }
    }
    m.NextRedraws();
    m.EndFrame();
    return m.software || areas.empty() ? areas : m.whole;
}

}  // namespace eng
