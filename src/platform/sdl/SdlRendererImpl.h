#pragma once
// The pieces of the SDL renderer shared by its own files (SdlRenderer*.cpp) and by nothing
// else: what it keeps of pictures, copies, turned pictures and layers, and its private state.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Render.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/FrameDamage.h"
#include "platform/sdl/PictureLoader.h"
#include "platform/sdl/Rotate.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/TextCache.h"

namespace eng {

// The draw list's vertices are handed to SDL as they are.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace soft {

// Resized copies not drawn this long are dropped (a still screen draws nothing for a while);
// those of a passing size (a popup scaling in) sooner. Past a budget the oldest go first.
constexpr long kStaleFrames = 600;
constexpr long kStaleNearbyFrames = 30;
constexpr long kMostScaledBytes = 8l << 20;
// A picture's own pixels not needed this long are let go; the halvings copies of half its size
// or less are made from are kept far longer (a quarter of the memory).
constexpr long kStalePixelsFrames = 120;
constexpr long kStaleHalvingFrames = 3600;
// Under a popup's dim: a layer of what lies under it and one with the dim over that, kept until
// the screen has not changed as a whole for this many frames.
constexpr int kLayers = 2;
constexpr int kQuietFrames = 20;

inline uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}

inline uint64_t MixBytes(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; n >= 8; n -= 8, p += 8) {
        uint64_t v;
        std::memcpy(&v, p, 8);
        h = Mix(h, v);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, p, n);
    return Mix(h, tail ^ n);
}

inline uint64_t MixFloat(uint64_t h, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return Mix(h, bits);
}

// A loaded picture: its pixels (software path, for resizing) and its texture at full size.
struct Picture {
    bool loaded = false;
    // Software path: its own pixels, let go while only copies of it are drawn (see FullOf).
    mutable SDL_Surface* pixels = nullptr;  // ARGB8888
    mutable long pixelsUsed = 0;
    int w = 0, h = 0;  // of its file
    std::string file;
    SDL_Texture* texture = nullptr;
    long textureKept = 0;  // software path: the frame its texture is kept to
    bool opaque = false;
    // Every pixel the same (a dim, an overlay): drawn as a fill of that colour, never resized.
    bool uniform = false;
    uint32_t colour = 0;             // ARGB
    mutable float reach = -1;        // VisibleReach of its pixels, found when first turned
    mutable float opaqueReach = -1;  // and OpaqueReach
    // Its sprite's id (0: known by its file); being read on the loader's thread (see
    // ReadAhead, ReadAgain); its file could not be read there.
    uint32_t id = 0;
    mutable bool readingAhead = false, readFailed = false;
    // Read ahead (its halving is read again once it was let go); with its pixels kept until it
    // is first drawn (a nine-slice: its cells are drawn at about their own size, which no
    // halving serves).
    bool wasReadAhead = false, keptUntilDrawn = false;
};

constexpr uint32_t kUntinted = 0xffffffffu;

// A region of a picture resized to the size it is drawn at, and tinted (ARGB) when the tint holds.
struct ScaledKey {
    const Picture* picture;
    int x, y, w, h, dw, dh;
    uint32_t tint = kUntinted;
    bool operator==(const ScaledKey&) const = default;
};
struct ScaledKeyHash {
    size_t operator()(const ScaledKey& k) const {
        uint64_t h =
            Mix(reinterpret_cast<uintptr_t>(k.picture), uint64_t(k.x) << 32 | uint32_t(k.y));
        h = Mix(h, uint64_t(k.w) << 32 | uint32_t(k.h));
        return size_t(Mix(Mix(h, uint64_t(k.dw) << 32 | uint32_t(k.dh)), k.tint));
    }
};
struct Scaled {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    bool nearby = false;  // made for a size that was passing by
    long lastUsed = 0;
    long bytes = 0;
};

// A size on a ladder of four steps an octave, at least n (at most a quarter more): a picture
// whose size changes every frame is resized once per step and stretched from there.
inline int NearbySize(int n) {
    if (n <= 8) return n;
    int p = 8;
    while (p * 2 <= n) p *= 2;
    const int step = p / 4;
    return (n + step - 1) / step * step;
}

// The size of the copy a region of w x h drawn at a passing size dw x dh is stretched from.
// Drawn within a quarter of the size of one of the region's halvings (from 4/5 to 5/4 of it),
// the copy is that halving itself, which is kept anyway: nothing to resize, and the picture's
// own pixels are not read again. Else its longer side is on the ladder above; drawn in the
// region's own shape to within a pixel (a popup scaling evenly), the other side follows the
// region, not the drawn size's rounding, so that one copy serves each step; in another shape (a
// nine-slice's middle) each side is on the ladder.
struct CopySize {
    int w = 0, h = 0;
    bool operator==(const CopySize&) const = default;
};
inline CopySize NearbyCopySize(int w, int h, int dw, int dh) {
    for (int hw = w, hh = h; hw > 1 || hh > 1;) {
        hw = (hw + 1) / 2, hh = (hh + 1) / 2;
        if (4 * dw > 5 * hw || 4 * dh > 5 * hh) break;
        if (5 * dw >= 4 * hw && 5 * dh >= 4 * hh) return {hw, hh};
    }
    const int m = std::max(dw, dh), n = NearbySize(m);
    if (std::abs(long(dw) * h - long(dh) * w) <= std::max(w, h)) {
        if (w >= h) return {n, std::max(1, int((long(h) * n + w - 1) / w))};
        return {std::max(1, int((long(w) * n + h - 1) / h)), n};
    }
    return {NearbySize(dw), NearbySize(dh)};
}

// A single turned quad as it is drawn (TurnedOf): the pixels it samples (a picture resized to its
// drawn size, or a text as it was made), its edges in target pixels and the box it lands in,
// relative to its centre's whole pixel. Its pixels are blended straight over the target's when
// it is drawn (RunTurned): no turned copy is made.
struct Turned {
    const uint32_t* pixels = nullptr;
    int pitch = 0, sw = 0, sh = 0;
    float ex[2]{}, ey[2]{};
    float reach = -1;       // VisibleReach of the pixels (negative: unknown, the whole rectangle)
    float opaqueReach = 0;  // OpaqueReach of the pixels
    TurnedBox box;
};
// An opaque tile of one colour, to blend see-through fills from.
struct Solid {
    SDL_Texture* texture = nullptr;
    long lastUsed = 0;
};
constexpr int kSolidW = 1024, kSolidH = 32;

// A picture resized to a drawn size, kept as pixels to turn.
struct Resized {
    std::vector<uint32_t> pixels;
    float reach = -1;        // VisibleReach of the pixels
    float opaqueReach = -1;  // and OpaqueReach
    long lastUsed = 0;
};

// One call of the software path.
struct Command {
    enum class Kind : uint8_t { Copy, Fill, Triangles, Turned } kind = Kind::Copy;
    bool blend = true;
    bool nearest = false;  // stretched while its size changes: the fast filter is enough
    SDL_Texture* texture = nullptr;
    SDL_Rect src{}, dst{};
    SDL_Color color{};
    int firstIndex = 0, indexCount = 0;  // Triangles: into the renderer's own vertex lists
                                         // Turned: firstIndex into the frame's `turns`
};

// One of the quads of a text (the outline, then the fill): texture, local rect, tint.
struct TextQuad {
    SDL_Texture* texture;
    Rect rect;
    Color color;
};

// Hands memory freed in bulk back to the system.
void ReturnFreedMemory();

// Whether every pixel of an ARGB8888 surface is the same, and which it is.
inline bool OneColour(const SDL_Surface* s, uint32_t* colour) {
    if (s->w <= 0 || s->h <= 0) return false;
    *colour = *static_cast<const uint32_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(s->pixels) +
                                                            size_t(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] != *colour) return false;
    }
    return true;
}

// An ARGB pixel tinted as SDL's colour and alpha modulation tint it.
inline SDL_Color Tinted(uint32_t argb, SDL_Color tint) {
    auto mul = [](uint32_t v, Uint8 t) { return Uint8((v & 0xff) * t / 255); };
    return {mul(argb >> 16, tint.r), mul(argb >> 8, tint.g), mul(argb, tint.b),
            mul(argb >> 24, tint.a)};
}

inline uint32_t Packed(SDL_Color c) {
    return uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
}

// Pixels tinted once as SDL's colour and alpha modulation would tint them at every copy.
inline void Tint(std::vector<uint32_t>& pixels, uint32_t tint) {
    const uint32_t ta = tint >> 24, tr = tint >> 16 & 0xff, tg = tint >> 8 & 0xff, tb = tint & 0xff;
    for (uint32_t& p : pixels)
        p = (p >> 24) * ta / 255 << 24 | (p >> 16 & 0xff) * tr / 255 << 16 |
            (p >> 8 & 0xff) * tg / 255 << 8 | (p & 0xff) * tb / 255;
}

inline bool AllOpaque(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(s->pixels) +
                                                            size_t(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xff) return false;
    }
    return true;
}

inline SDL_Color ColorOf(const DrawVertex& v) {
    return {v.r, v.g, v.b, v.a};
}

inline SDL_Color Bytes(Color c) {
    auto b = [](float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// The pixels triangles may touch: a pixel more on each side, as rounding and filtering may reach
// it. `whole`: the corners land on whole pixels first.
inline PixelRect BoundsOf(const SDL_Vertex* v, const int* idx, int count, bool whole) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < count; ++i) {
        SDL_FPoint p = v[idx[i]].position;
        if (whole) p = {std::round(p.x), std::round(p.y)};
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    if (x1 < x0) return {};
    const int ix = int(std::floor(x0)) - 1, iy = int(std::floor(y0)) - 1;
    return {ix, iy, int(std::ceil(x1)) + 1 - ix, int(std::ceil(y1)) + 1 - iy};
}

// The whole pixels of the game's screen within the target (a column of a wide window).
inline PixelRect GameScreenOf(const DrawList& list) {
    const Rect s = list.screen();
    const int x0 = int(std::floor(s.xMin)), y0 = int(std::floor(s.yMin));
    return {x0, y0, int(std::ceil(s.xMax())) - x0, int(std::ceil(s.yMax())) - y0};
}

// The whole pixels a clipped item may touch.
inline PixelRect ClipOf(const DrawItem& item) {
    const int x0 = int(std::floor(item.clip.xMin)), y0 = int(std::floor(item.clip.yMin));
    return {x0, y0, int(std::ceil(item.clip.xMax())) - x0, int(std::ceil(item.clip.yMax())) - y0};
}

// How one upright quad of a picture W x H is copied on the software path: the pixels it lands
// on, and from which picture: the file's own, a region of it or the whole resized to the drawn
// size (made once), or, for sizes too large to keep, stretched from the file every frame.
struct QuadPlan {
    enum class From : uint8_t { Nothing, Picture, Region, Whole, Stretch } from = From::Nothing;
    SDL_Rect dst{}, src{};
    int x = 0, y = 0, w = 0, h = 0;  // Region: the region of the picture
    int sw = 0, sh = 0;              // Whole: the resized size
};

// What a draw item becomes on the software path: its commands, made when it is first drawn.
struct Prepared {
    int firstCommand = -1, commandCount = 0;
    int firstTextQuad = 0, textQuadCount = 0;
    PixelRect cover;  // pixels it paints opaque (software path; empty: none known)
    // A single upright quad of a picture: how it is copied (found with its bounds, used again
    // for its key).
    bool planned = false;
    QuadPlan plan;
    // Its piece before HideCovered (with its key once `keyed`); `turned`: a turned picture, whose
    // resized pixels are looked up while the piece is prepared (so never taken from the memo).
    DrawnPiece piece;
    bool keyed = false, turned = false;
};

// What Prepare found for a picture item, with what it was found from (its sprite, clip, indices
// relative to its first vertex, and vertices, in the arrays the memo keeps): the next frame takes
// it again for an item drawn exactly so (most items of a still board).
struct Remembered {
    uint32_t spriteId = 0;
    int indexCount = 0, vertexCount = 0;
    int firstIndex = 0, firstVertex = 0;
    bool clipped = false;
    Rect clip;
    Prepared prepared;
};

// A side of a picture region, to count opaque lines from.
enum class Side : uint8_t { FromLeft, FromRight, FromTop, FromBottom, Whole };

inline SDL_Rect ToSdl(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

inline bool Straight(const Affine2& m) {
    return std::abs(m.b) < 1e-6f && std::abs(m.c) < 1e-6f && m.a > 0 && m.d < 0;
}

inline uint64_t MixRect(uint64_t h, const SDL_Rect& r) {
    return Mix(Mix(h, uint64_t(uint32_t(r.x)) << 32 | uint32_t(r.y)),
               uint64_t(uint32_t(r.w)) << 32 | uint32_t(r.h));
}

// A single turned quad showing its whole picture: the picture resized to its drawn size, turned
// to its angle (to a 256th of a pixel) and placed on the whole pixel nearest its centre, blended
// straight over the target instead of filled as triangles.
struct TurnPlan {
    int rw = 0, rh = 0;    // the picture resized to the drawn size first
    int ex[2]{}, ey[2]{};  // edges in 256ths of a pixel
    int cx = 0, cy = 0;    // the centre's whole pixel
};

// A streaming texture's own pixels on the software path (ARGB8888 or RGB888; null otherwise).
struct TexturePixels {
    const uint32_t* pixels = nullptr;
    int pitch = 0, w = 0, h = 0;  // pitch in pixels
    uint32_t format = 0;
};
TexturePixels PixelsOf(SDL_Texture* texture);

// Whether the six indices draw one turned quad of the whole picture, and how to turn it.
bool PlanTurn(const DrawVertex* verts, const int* idx, int count, TurnPlan* t);

}  // namespace soft

// The renderer's files name the pieces above without their namespace.
using namespace soft;

struct SdlRenderer::Impl {
    SDL_Renderer* renderer;
    TextCache text;
    // SDL's software renderer: keeps its target's pixels, blits fast, draws triangles slowly.
    bool software = false;

    // By sprite id; a deque, as copies and memos keep the addresses of pictures while more come.
    std::deque<Picture> pictures;
    std::unordered_map<std::string, Picture> picturesByFile;  // sprites without an id
    std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> scaled;
    long scaledBytes = 0;
    // When each size of each picture region was last asked for, and each region (and the
    // frame it was asked for before that one); where a region was drawn from a nearby size (to
    // draw again at its own once it holds still).
    struct Asked {
        long frame = -10, before = -10;
    };
    std::unordered_map<ScaledKey, Asked, ScaledKeyHash> askedSize, askedRegion, askedTint;
    std::vector<PixelRect> redrawSoon, redrawNext;
    // With layers: which of them (or kLayers: the screen) each of those areas is drawn again in,
    // and the one being drawn now.
    std::vector<int> redrawSoonLevel, redrawNextLevel;
    int drawingLevel = kLayers;
    std::unordered_map<ScaledKey, int, ScaledKeyHash> opaqueRuns;
    std::unordered_map<ScaledKey, Resized, ScaledKeyHash> resized, halved, untinted;
    // Copies made for a size or a tint that was passing by: dropped once not drawn for a frame.
    std::vector<ScaledKey> passingCopies;
    std::unordered_map<uint32_t, Solid> solids;  // by RGB
    long frame = 0;
    // For each cache, the size its last sweep left and the first frame at which something in
    // it goes stale (see EndFrame); for the pictures, the count of pixels and textures made.
    struct SweepGate {
        long next = 0;
        size_t size = 0;
    };
    struct {
        SweepGate resized, solids, halved, untinted, passing, pictures, scaled, askedSize,
            askedRegion, askedTint;
    } gates;
    size_t picturesMade = 0;

    // This frame, one entry per draw item.
    std::vector<DrawnPiece> pieces;
    std::vector<Prepared> prepared;
    // The last frame's pictures as Prepare found them (one per item, spriteId 0: none), then this
    // frame's for the next; `recalled` marks the items of this frame taken from it.
    struct Memo {
        std::vector<Remembered> items;
        std::vector<int> indices;
        std::vector<DrawVertex> vertices;
    } memo;
    std::vector<uint8_t> recalled;
    // The memo was written from the list's Build before this one (memoBuild: the list's number
    // of that Build), so the list's word that an item is drawn as then holds.
    uint64_t memoBuild = 0;
    bool memoFollows = false;
    std::vector<Command> commands;
    std::vector<TextQuad> textQuads;
    std::vector<DrawVertex> ownVerts;  // triangles of the software path and of text
    std::vector<int> ownIdx;

    FrameDamage damage;
    std::vector<PixelRect> whole;
    SDL_Color lastClear{};
    bool drawnBefore = false;

    // While a see-through piece covers the whole screen (a popup's dim, see LayerSplit): the
    // layer of what lies under it, and the layer of that with the dim over it, each with the damage
    // of the pieces drawn into it; `damage` then holds the pieces drawn over the second. A dim
    // that fades redraws the second layer from the first; a dim that holds still, nothing.
    struct Layer {
        SDL_Texture* texture = nullptr;
        FrameDamage damage;
    } layers[kLayers];
    int layerW = 0, layerH = 0;
    uint32_t targetFormat = 0;
    bool cannotLayer = false;
    int quietFrames = 0;  // frames since the whole screen changed, with layers
    std::vector<PixelRect> layerAlso;
    size_t split = 0;  // this frame's (LayerSplit)
    static constexpr size_t kMostCovers = 6;
    PixelRect overCovers[kMostCovers];  // the largest boxes painted opaque over the layers
    size_t overCoverCount = 0;

    // The target's pixels being drawn by our own blends (see BlendInPlace), in `scratch`.
    struct Canvas {
        bool open = false;
        SDL_Rect rect{};
        uint32_t* pixels = nullptr;
        int pitch = 0;  // in pixels
    } canvas;
    SDL_Rect canvasBounds{};
    // Turned quads: this frame's (by Command::firstIndex), and the texture they are blended in.
    std::vector<Turned> turns;
    SDL_Texture* scratch = nullptr;
    int scratchW = 0, scratchH = 0;
    uint32_t scratchFormat = 0;
    long scratchUsed = 0;

    Impl(SDL_Renderer* r, std::string font, uint32_t format);
    ~Impl();
    // Target textures of the screen's size for the layers; whether they were made anew (nothing
    // of them drawn yet). False when the renderer cannot draw into textures.
    bool LayersOf(int w, int h, bool* fresh);
    bool layered() const { return layers[0].texture != nullptr; }
    // The areas drawn from a copy of a nearby size this frame are drawn again the next.
    void NextRedraws() {
        redrawSoon.swap(redrawNext);
        redrawSoonLevel.swap(redrawNextLevel);
        redrawNext.clear();
        redrawNextLevel.clear();
        drawingLevel = kLayers;
    }
    void DropLayers();

    std::vector<Picture*> AllPictures();
    static void Free(Picture& p);

    Picture& PictureOf(const Sprite& sprite);

    void Load(Picture& p, const std::string& file);

    static SDL_Surface* Decode(const std::string& file);
    // What the loader's thread makes of a file read ahead.
    static PictureLoader::Read ReadPicture(const std::string& file);

    // A picture's own pixels, read from its file again when they were let go (a file that went
    // meanwhile shows transparent).
    const SDL_Surface* FullOf(const Picture& p);

    // Whether the picture can be drawn (on the software path its pixels are enough).
    bool Drawable(const Picture& p) const { return software ? p.w > 0 : p.texture != nullptr; }

    // The picture at its own size as a texture. On the software path made when first drawn so,
    // and dropped when not drawn for a while (sooner when drawn at a `passing` size): most
    // pictures only show resized (a scaling animation passes by their own size), and a second
    // full copy of each would double the memory.
    SDL_Texture* TextureOf(Picture& p, bool passing = false);

    // How many whole columns (or rows) of a picture region are opaque, counted from one side
    // (found once per region); Whole: the region's width when it is opaque throughout, else 0.
    int OpaqueRun(const Picture& p, const QuadPlan& q, Side side);

    // The region (x, y, w, h) of a picture resized to dw x dh and tinted, made on first use.
    // An opaque copy has no alpha channel: SDL copies it as fast, and fades it several times
    // faster than a picture with one.
    const Scaled* ScaledOf(const Picture& p, int x, int y, int w, int h, int dw, int dh,
                           bool nearby = false, uint32_t tint = kUntinted, bool passing = false);

    // The region (x, y, w, h) of a picture resized to dw x dh. Half its size or less is made
    // from the region's first halving, which is kept, so that the picture's own pixels can go;
    // a passing size from the smallest halving still at least as large: each resize then reads
    // a few times its own pixels, not the whole picture's.
    std::vector<uint32_t> Resize(const Picture& p, int x, int y, int w, int h, int dw, int dh,
                                 bool nearby);

    // The untinted pixels of a region resized, kept a while to tint again.
    std::vector<uint32_t> UntintedOf(const Picture& p, int x, int y, int w, int h, int dw, int dh);

    // The region (x, y, w, h) of a picture halved `level` times (each side rounded up), made from
    // the level above; the first kept while copies are made from it, the others while copies of
    // passing sizes are.
    const std::vector<uint32_t>& HalvedOf(const Picture& p, int x, int y, int w, int h, int level);

    // The copy to draw the region (x, y, w, h) of a picture from at dw x dh, `src` being the
    // region of the dw x dh copy that shows. A region whose size changes from frame to frame (it
    // grows or shrinks) is stretched from a copy of a nearby size, or from the picture itself
    // (null, `src` then in the picture's pixels), and `nearby` is set; once a size is asked for
    // in two frames running, or first shows, it gets a copy of its own. Its tint is made part
    // of that copy (SDL tints every pixel of every copy slowly), `tint` keeping what is left to
    // apply: an opaque region's alpha, which SDL fades fast. A passing size keeps its tint.
    const Scaled* CopyFor(const Picture& p, int x, int y, int w, int h, int dw, int dh,
                          SDL_Rect* src, bool* nearby, SDL_Color* tint);

    void DropScaled(std::unordered_map<ScaledKey, Scaled, ScaledKeyHash>::iterator it);

    // Drops what was not used for long enough.
    void EndFrame();

    // The text wrapped and sized to its node's rectangle, rendered.
    const TextCache::Rendered* TextOf(const DrawItem& item, float* ppu);

    int TextQuads(const DrawItem& item, TextQuad out[2]);

    // Key and bounds of every item (and whether a clip rectangle may cut it); with `layers`,
    // where they divide into the layers (`split`).
    void Prepare(const DrawList& list, bool layers);
    void PrepareSprite(const DrawList& list, const DrawItem& item, Prepared& p, DrawnPiece& piece);
    void PrepareText(const DrawItem& item, Prepared& p, DrawnPiece& piece);
    // Pieces before `layerEnd` are hidden only by what lies before it.
    void HideCovered(size_t layerEnd);
    // Takes item i's piece and plan from the memo when it is drawn as in the last frame.
    bool Recall(const DrawList& list, size_t i, Prepared& p, DrawnPiece& piece) const;
    void Remember(const DrawList& list, size_t i, const Prepared& p);
    // Whether the pieces over the layers paint all of `r` opaque (a change of the layers there
    // does not show).
    bool HiddenOnScreen(const PixelRect& r) const;
    bool Upright(const DrawList& list, const DrawItem& item) const;
    uint64_t KeyOfSprite(const DrawList& list, const DrawItem& item, const Prepared& p);
    uint64_t KeyOfText(const DrawItem& item, const Prepared& p) const;
    // The software path's commands of item i.
    const Prepared& Build(const DrawList& list, size_t i);
    void BuildSprite(const DrawList& list, const DrawItem& item);
    void BuildText(const DrawItem& item, const Prepared& p);
    // How a turned quad of the picture is drawn; false when it shows nothing.
    bool TurnedOf(const Picture& pic, const TurnPlan& plan, Turned* out);
    // A turned quad of a text texture (the four corners as the draw list gives them).
    bool TurnedTextOf(SDL_Texture* texture, const DrawVertex* quad, TurnPlan* plan, Turned* out);
    void AddTurned(const Turned& t, const TurnPlan& plan, SDL_Color color);
    // Blends a turned quad over the target's pixels within the clip rectangle.
    int RunTurned(const Command& c);
    // Has `blend` change the target's pixels of `dst` within the clip rectangle (pixels, pitch in
    // pixels, the area), in a canvas of the part being drawn (`canvasBounds`): its pixels read
    // once for every blend of ours in it, unless the first `paintsAll` of them, and copied back
    // before SDL draws anything else (CloseCanvas). Blends of our own give the bytes SDL's would,
    // several times faster. The SDL calls it made; -1: the target cannot be read, nothing drawn.
    using BlendFunction = std::function<void(uint32_t*, int, const SDL_Rect&)>;
    int BlendInPlace(const SDL_Rect& dst, const BlendFunction& blend, bool paintsAll = false);
    // An opaque fill of the canvas.
    int FillInPlace(const SDL_Rect& dst, SDL_Color color);
    // Copies the canvas back to the target; the SDL calls made.
    int CloseCanvas();
    // A texture of an ARGB8888 or RGB888 surface (`opaque`: without its alpha). On the software
    // path a streaming one, which keeps its pixels where SDL's lock hands them out (the same
    // memory as a static one there), so that it can be blended by our own blend.
    SDL_Texture* TextureFrom(const SDL_Surface* s, bool opaque);
    // A copy of a texture's pixels drawn in place by our own blend (its own size: one that
    // replaces the target, or blends untinted, or an opaque one faded); false when that cannot
    // be done, and SDL is to copy it.
    bool RunOwnCopy(const Command& c, int* calls);
    // The streaming texture the target's pixels are read into, blended and copied back from: at
    // least w x h, in the format they are read in (`scratchFormat`).
    SDL_Texture* ScratchFor(int w, int h);
    void DropIdleScratch();
    void AddTriangles(SDL_Texture* tex, const DrawVertex* verts, const int* idx, int count);
    int Run(const Command& c);
    int BlendSolid(const Command& c);
    // The piece that divides the pieces into the layers and what is drawn over them (0: none).
    size_t LayerSplit(const DrawList& list) const;
    // Draws a frame of these pieces: those before `split` into the first layer, the piece at
    // `split` over it into the second, the others over that onto the screen.
    const std::vector<PixelRect>& DrawLayered(const DrawList& list, std::vector<DrawnPiece>&& all,
                                              size_t split, bool full, int* calls);
    // A part of an area to draw and the first piece drawn in it (0: from the base up).
    struct AreaPart {
        PixelRect rect;
        size_t start = 0;
    };
    // Cuts an area where opaque pieces cover much of it: under a cover, drawing starts with the
    // piece that covers it.
    void SplitByCovers(const PixelRect& a, const std::vector<DrawnPiece>& drawn, size_t first,
                       std::vector<AreaPart>& parts) const;
    // Draws the areas from a base (the clear colour, or the layer when given), then the pieces
    // `drawn`, which are the draw items from `first` on; where an opaque piece covers much of
    // an area, from that piece on.
    int DrawAreas(const DrawList& list, const std::vector<PixelRect>& areas, SDL_Color clear,
                  const std::vector<DrawnPiece>& drawn, size_t first, SDL_Texture* under);
    int DrawBatched(const DrawList& list, SDL_Color clear);

    // Pictures read before they are drawn: the large ones of objects built but not shown
    // (popups), decoded and halved on the loader's thread, put in place between frames.
    PictureLoader loader;
    Picture& SlotOf(const Sprite& sprite);
    void ReadAhead(const std::vector<const Sprite*>& sprites);
    void TakeReadAhead();
    // Asks for a picture's pixels on the loader's thread, when they were let go; false when
    // they must be read now (no thread, or it failed there).
    bool ReadAgain(const Picture& p);
    // Files being read on the loader's thread: the sprite id (0: known by file), and whether
    // to keep the pixels.
    struct Reading {
        uint32_t id = 0;
        bool keep = false;
    };
    std::unordered_map<std::string, Reading> readingAhead;
};

}  // namespace eng
