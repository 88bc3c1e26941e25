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
#include "platform/sdl/AddOnLibraries.h"
#include "platform/sdl/Resample.h"
#include "platform/sdl/Rotate.h"
#include "platform/sdl/TextCache.h"

namespace eng {

// The draw list's vertices are handed to SDL as they are.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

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

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}

uint64_t MixBytes(uint64_t h, const void* data, size_t n) {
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

uint64_t MixFloat(uint64_t h, float f) {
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
    uint32_t colour = 0;       // ARGB
    mutable float reach = -1;  // VisibleReach of its pixels, found when first turned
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
int NearbySize(int n) {
    if (n <= 8) return n;
    int p = 8;
    while (p * 2 <= n) p *= 2;
    const int step = p / 4;
    return (n + step - 1) / step * step;
}

// A picture turned to one angle at one size (see TurnPlan), placed relative to its centre.
struct TurnPlan;
struct TurnKey {
    const Picture* picture;
    int rw, rh, ex0, ex1, ey0, ey1;
    bool operator==(const TurnKey&) const = default;
};
struct TurnKeyHash {
    size_t operator()(const TurnKey& k) const {
        uint64_t h =
            Mix(reinterpret_cast<uintptr_t>(k.picture), uint64_t(k.rw) << 32 | uint32_t(k.rh));
        h = Mix(h, uint64_t(uint32_t(k.ex0)) << 32 | uint32_t(k.ex1));
        return size_t(Mix(h, uint64_t(uint32_t(k.ey0)) << 32 | uint32_t(k.ey1)));
    }
};
struct Turned {
    SDL_Texture* texture = nullptr;  // streaming, at least w x h
    int x = 0, y = 0, w = 0, h = 0;
    long lastUsed = 0;
};
// The texture of a turned copy no longer shown, for the next copy that fits in it.
struct Spare {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    long freed = 0;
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
    float reach = -1;  // VisibleReach of the pixels
    long lastUsed = 0;
};

// One call of the software path.
struct Command {
    enum class Kind : uint8_t { Copy, Fill, Triangles } kind = Kind::Copy;
    bool blend = true;
    bool nearest = false;  // stretched while its size changes: the fast filter is enough
    SDL_Texture* texture = nullptr;
    SDL_Rect src{}, dst{};
    SDL_Color color{};
    int firstIndex = 0, indexCount = 0;  // Triangles: into the renderer's own vertex lists
};

// One of the quads of a text (the outline, then the fill): texture, local rect, tint.
struct TextQuad {
    SDL_Texture* texture;
    Rect rect;
    Color color;
};

void ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Whether every pixel of an ARGB8888 surface is the same, and which it is.
bool OneColour(const SDL_Surface* s, uint32_t* colour) {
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
SDL_Color Tinted(uint32_t argb, SDL_Color tint) {
    auto mul = [](uint32_t v, Uint8 t) { return Uint8((v & 0xff) * t / 255); };
    return {mul(argb >> 16, tint.r), mul(argb >> 8, tint.g), mul(argb, tint.b),
            mul(argb >> 24, tint.a)};
}

uint32_t Packed(SDL_Color c) {
    return uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
}

// Pixels tinted once as SDL's colour and alpha modulation would tint them at every copy.
void Tint(std::vector<uint32_t>& pixels, uint32_t tint) {
    const uint32_t ta = tint >> 24, tr = tint >> 16 & 0xff, tg = tint >> 8 & 0xff, tb = tint & 0xff;
    for (uint32_t& p : pixels)
        p = (p >> 24) * ta / 255 << 24 | (p >> 16 & 0xff) * tr / 255 << 16 |
            (p >> 8 & 0xff) * tg / 255 << 8 | (p & 0xff) * tb / 255;
}

bool AllOpaque(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(s->pixels) +
                                                            size_t(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xff) return false;
    }
    return true;
}

SDL_Color ColorOf(const DrawVertex& v) {
    return {v.r, v.g, v.b, v.a};
}

SDL_Color Bytes(Color c) {
    auto b = [](float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// The pixels triangles may touch: a pixel more on each side, as rounding and filtering may reach
// it. `whole`: the corners land on whole pixels first.
PixelRect BoundsOf(const SDL_Vertex* v, const int* idx, int count, bool whole) {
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
PixelRect GameScreenOf(const DrawList& list) {
    const Rect s = list.screen();
    const int x0 = int(std::floor(s.xMin)), y0 = int(std::floor(s.yMin));
    return {x0, y0, int(std::ceil(s.xMax())) - x0, int(std::ceil(s.yMax())) - y0};
}

// The whole pixels a clipped item may touch.
PixelRect ClipOf(const DrawItem& item) {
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
    // Its piece before HideCovered (with its key once `keyed`); `turned`: drawn from a turned
    // copy, which is looked up while the piece is prepared (so never taken from the memo).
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

SDL_Rect ToSdl(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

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

struct SdlRenderer::Impl {
    SDL_Renderer* renderer;
    TextCache text;
    // SDL's software renderer: keeps its target's pixels, blits fast, draws triangles slowly.
    bool software = false;

    std::vector<Picture> pictures;                            // by sprite id
    std::unordered_map<std::string, Picture> picturesByFile;  // sprites without an id
    std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> scaled;
    long scaledBytes = 0;
    // When each size of each picture region was last asked for, and each region's last size; where
    // a region was drawn from a nearby size (to draw again at its own once it holds still).
    struct Asked {
        long frame = -10;
        int w = 0, h = 0;
    };
    std::unordered_map<ScaledKey, Asked, ScaledKeyHash> askedSize, askedRegion, askedTint;
    std::vector<PixelRect> redrawSoon, redrawNext;
    // With layers: which of them (or kLayers: the screen) each of those areas is drawn again in,
    // and the one being drawn now.
    std::vector<int> redrawSoonLevel, redrawNextLevel;
    int drawingLevel = kLayers;
    std::unordered_map<ScaledKey, int, ScaledKeyHash> opaqueRuns;
    std::unordered_map<TurnKey, Turned, TurnKeyHash> turned;
    std::vector<Spare> spares;
    std::unordered_map<ScaledKey, Resized, ScaledKeyHash> resized, halved, untinted;
    // Copies made for a size or a tint that was passing by: dropped once not drawn for a frame.
    std::vector<ScaledKey> passingCopies;
    std::unordered_map<uint32_t, Solid> solids;  // by RGB
    long frame = 0;

    // This frame, one entry per draw item.
    std::vector<DrawnPiece> pieces;
    std::vector<Prepared> prepared;
    // The last frame's pictures as Prepare found them (one per item, spriteId 0: none), and this
    // frame's for the next.
    struct Memo {
        std::vector<Remembered> items;
        std::vector<int> indices;
        std::vector<DrawVertex> vertices;
    } memo, nextMemo;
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

    Impl(SDL_Renderer* r, std::string font, uint32_t format)
        : renderer(r), text(r, std::move(font)), targetFormat(format) {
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
    ~Impl() {
        DropLayers();
        for (auto& [k, s] : scaled) SDL_DestroyTexture(s.texture);
        for (auto& [k, t] : turned) SDL_DestroyTexture(t.texture);
        for (Spare& t : spares) SDL_DestroyTexture(t.texture);
        for (auto& [k, t] : solids) SDL_DestroyTexture(t.texture);
        for (Picture& p : pictures) Free(p);
        for (auto& [f, p] : picturesByFile) Free(p);
    }
    // Target textures of the screen's size for the layers; whether they were made anew (nothing
    // of them drawn yet). False when the renderer cannot draw into textures.
    bool LayersOf(int w, int h, bool* fresh) {
        *fresh = !layers[0].texture || layerW != w || layerH != h;
        if (!*fresh) return true;
        DropLayers();
        if (cannotLayer) return false;
        for (Layer& l : layers) {
            l.texture = SDL_CreateTexture(renderer, targetFormat, SDL_TEXTUREACCESS_TARGET, w, h);
            if (!l.texture) {
                DropLayers();
                cannotLayer = true;
                return false;
            }
            SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_NONE);
        }
        layerW = w, layerH = h;
        quietFrames = 0;
        return true;
    }
    bool layered() const { return layers[0].texture != nullptr; }
    // The areas drawn from a copy of a nearby size this frame are drawn again the next.
    void NextRedraws() {
        redrawSoon.swap(redrawNext);
        redrawSoonLevel.swap(redrawNextLevel);
        redrawNext.clear();
        redrawNextLevel.clear();
        drawingLevel = kLayers;
    }
    void DropLayers() {
        bool dropped = false;
        for (Layer& l : layers) {
            if (l.texture) SDL_DestroyTexture(l.texture), dropped = true;
            l.texture = nullptr;
        }
        layerW = layerH = 0;
        // Two screens' worth of pixels: handed back at once, not kept for the next popup.
        if (dropped) ReturnFreedMemory();
    }

    std::vector<Picture*> AllPictures() {
        std::vector<Picture*> all;
        for (Picture& p : pictures) all.push_back(&p);
        for (auto& [f, p] : picturesByFile) all.push_back(&p);
        return all;
    }
    static void Free(Picture& p) {
        if (p.texture) SDL_DestroyTexture(p.texture);
        if (p.pixels) SDL_FreeSurface(p.pixels);
        p = {};
    }

    Picture& PictureOf(const Sprite& sprite) {
        Picture* p;
        if (sprite.id != 0) {
            if (sprite.id >= pictures.size()) pictures.resize(sprite.id + 1);
            p = &pictures[sprite.id];
        } else {
            p = &picturesByFile[sprite.file];
        }
        if (!p->loaded) Load(*p, sprite.file);
        return *p;
    }

    void Load(Picture& p, const std::string& file) {
        p.loaded = true;
        const ImageLibrary* images = Images();
        if (!images) return;  // said once when it failed to open
        if (!software) {
            p.texture = images->LoadTexture(renderer, file.c_str());
        } else if ((p.pixels = Decode(file))) {
            p.opaque = AllOpaque(p.pixels);
            p.uniform = OneColour(p.pixels, &p.colour);
            p.w = p.pixels->w, p.h = p.pixels->h;
            p.file = file;
            p.pixelsUsed = frame;
        }
        if (p.texture) {
            SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
        } else if (!p.pixels) {
            std::fprintf(stderr, "TileTrio: cannot load %s: %s\n", file.c_str(), SDL_GetError());
        }
    }

    static SDL_Surface* Decode(const std::string& file) {
        SDL_Surface* s = Images() ? Images()->Load(file.c_str()) : nullptr;
        if (!s) return nullptr;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        return argb;
    }

    // A picture's own pixels, read from its file again when they were let go (a file that went
    // meanwhile shows transparent).
    const SDL_Surface* FullOf(const Picture& p) {
        p.pixelsUsed = frame;
        if (p.pixels) return p.pixels;
        p.pixels = Decode(p.file);
        if (p.pixels && (p.pixels->w != p.w || p.pixels->h != p.h)) {
            SDL_FreeSurface(p.pixels);
            p.pixels = nullptr;
        }
        if (!p.pixels) {
            std::fprintf(stderr, "TileTrio: cannot load %s again: %s\n", p.file.c_str(),
                         SDL_GetError());
            p.pixels = SDL_CreateRGBSurfaceWithFormat(0, p.w, p.h, 32, SDL_PIXELFORMAT_ARGB8888);
        }
        return p.pixels;
    }

    // Whether the picture can be drawn (on the software path its pixels are enough).
    bool Drawable(const Picture& p) const {
        return software ? p.w > 0 : p.texture != nullptr;
    }

    // The picture at its own size as a texture. On the software path made when first drawn so,
    // and dropped when not drawn for a while (sooner when drawn at a `passing` size): most
    // pictures only show resized (a scaling animation passes by their own size), and a second
    // full copy of each would double the memory.
    SDL_Texture* TextureOf(Picture& p, bool passing = false) {
        p.textureKept =
            std::max(p.textureKept, frame + (passing ? kStaleNearbyFrames : kStaleFrames));
        if (!p.texture && p.w > 0) {
            p.texture = SDL_CreateTextureFromSurface(renderer, const_cast<SDL_Surface*>(FullOf(p)));
            if (p.texture) {
                SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
            }
        }
        return p.texture;
    }

    // How many whole columns (or rows) of a picture region are opaque, counted from one side
    // (found once per region); Whole: the region's width when it is opaque throughout, else 0.
    int OpaqueRun(const Picture& p, const QuadPlan& q, Side side) {
        const ScaledKey key{&p, q.x, q.y, q.w, q.h, int(side), -1};
        if (auto it = opaqueRuns.find(key); it != opaqueRuns.end()) return it->second;
        const SDL_Surface* px = FullOf(p);
        auto at = [&](int i, int j) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const char*>(px->pixels) + size_t(q.y + j) * px->pitch);
            return (row[q.x + i] >> 24) == 0xff;
        };
        const bool across =
            side == Side::FromLeft || side == Side::FromRight || side == Side::Whole;
        const int n = across ? q.w : q.h, m = across ? q.h : q.w;
        int run = 0;
        for (; run < n; ++run) {
            const int line =
                side == Side::FromRight || side == Side::FromBottom ? n - 1 - run : run;
            bool opaque = true;
            for (int t = 0; opaque && t < m; ++t) opaque = across ? at(line, t) : at(t, line);
            if (!opaque) break;
        }
        if (side == Side::Whole && run < n) run = 0;
        return opaqueRuns[key] = run;
    }

    // The region (x, y, w, h) of a picture resized to dw x dh and tinted, made on first use.
    // An opaque copy has no alpha channel: SDL copies it as fast, and fades it several times
    // faster than a picture with one.
    const Scaled* ScaledOf(const Picture& p, int x, int y, int w, int h, int dw, int dh,
                           bool nearby = false, uint32_t tint = kUntinted, bool passing = false) {
        const ScaledKey key{&p, x, y, w, h, dw, dh, tint};
        auto it = scaled.find(key);
        if (it == scaled.end()) {
            // A passing tint (a fade) makes a copy a frame: from untinted pixels kept meanwhile.
            std::vector<uint32_t> out = tint != kUntinted && passing
                                            ? UntintedOf(p, x, y, w, h, dw, dh)
                                            : Resize(p, x, y, w, h, dw, dh, nearby);
            if (tint != kUntinted) Tint(out, tint);
            Scaled s;
            s.opaque =
                std::all_of(out.begin(), out.end(), [](uint32_t v) { return v >> 24 == 0xff; });
            if (SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(
                    out.data(), dw, dh, 32, dw * 4,
                    s.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888)) {
                s.texture = SDL_CreateTextureFromSurface(renderer, surf);
                SDL_FreeSurface(surf);
            }
            if (!s.texture) return nullptr;
            SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeLinear);
            s.nearby = nearby;
            s.bytes = long(dw) * dh * 4;
            scaledBytes += s.bytes;
            it = scaled.emplace(key, s).first;
            if (passing || nearby) passingCopies.push_back(key);
        }
        it->second.lastUsed = frame;
        return &it->second;
    }

    // The region (x, y, w, h) of a picture resized to dw x dh. Half its size or less is made
    // from the region's first halving, which is kept, so that the picture's own pixels can go;
    // a passing size from the smallest halving still at least as large: each resize then reads
    // a few times its own pixels, not the whole picture's.
    std::vector<uint32_t> Resize(const Picture& p, int x, int y, int w, int h, int dw, int dh,
                                 bool nearby) {
        const uint32_t* px = nullptr;
        int pitch = 0, sw = w, sh = h;
        for (int level = 1; (level == 1 || nearby) && (sw > 1 || sh > 1) && (sw + 1) / 2 >= dw &&
                            (sh + 1) / 2 >= dh;
             ++level) {
            const std::vector<uint32_t>& half = HalvedOf(p, x, y, w, h, level);
            sw = (sw + 1) / 2, sh = (sh + 1) / 2, pitch = sw;
            px = half.data();
        }
        if (!px) {
            const SDL_Surface* full = FullOf(p);
            px = reinterpret_cast<const uint32_t*>(static_cast<const char*>(full->pixels) +
                                                   size_t(y) * full->pitch) +
                 x;
            pitch = full->pitch / 4;
        }
        return ResamplePixels(px, pitch, sw, sh, dw, dh);
    }

    // The untinted pixels of a region resized, kept a while to tint again.
    std::vector<uint32_t> UntintedOf(const Picture& p, int x, int y, int w, int h, int dw, int dh) {
        Resized& r = untinted[ScaledKey{&p, x, y, w, h, dw, dh}];
        r.lastUsed = frame;
        if (r.pixels.empty()) r.pixels = Resize(p, x, y, w, h, dw, dh, false);
        return r.pixels;
    }

    // The region (x, y, w, h) of a picture halved `level` times (each side rounded up), made from
    // the level above; the first kept while copies are made from it, the others while copies of
    // passing sizes are.
    const std::vector<uint32_t>& HalvedOf(const Picture& p, int x, int y, int w, int h, int level) {
        Resized& r = halved[ScaledKey{&p, x, y, w, h, level, -2}];
        r.lastUsed = frame;
        if (!r.pixels.empty()) return r.pixels;
        int sw = w, sh = h;
        for (int k = 1; k < level; ++k) sw = (sw + 1) / 2, sh = (sh + 1) / 2;
        const uint32_t* src;
        int pitch;
        if (level == 1) {
            const SDL_Surface* full = FullOf(p);
            src = reinterpret_cast<const uint32_t*>(static_cast<const char*>(full->pixels) +
                                                    size_t(y) * full->pitch) +
                  x;
            pitch = full->pitch / 4;
        } else {
            src = HalvedOf(p, x, y, w, h, level - 1).data();
            pitch = sw;
        }
        r.pixels = ResamplePixels(src, pitch, sw, sh, (sw + 1) / 2, (sh + 1) / 2);
        return r.pixels;
    }

    // The copy to draw the region (x, y, w, h) of a picture from at dw x dh, `src` being the
    // region of the dw x dh copy that shows. A region whose size changes from frame to frame (it
    // grows or shrinks) is stretched from a copy of a nearby size, or from the picture itself
    // (null, `src` then in the picture's pixels), and `nearby` is set; once a size is asked for
    // in two frames running, or first shows, it gets a copy of its own. Its tint is made part
    // of that copy (SDL tints every pixel of every copy slowly), `tint` keeping what is left to
    // apply: an opaque region's alpha, which SDL fades fast. A passing size keeps its tint.
    const Scaled* CopyFor(const Picture& p, int x, int y, int w, int h, int dw, int dh,
                          SDL_Rect* src, bool* nearby, SDL_Color* tint) {
        *nearby = false;
        const ScaledKey key{&p, x, y, w, h, dw, dh};
        Asked& size = askedSize[key];
        Asked& region = askedRegion[ScaledKey{&p, x, y, w, h, 0, 0}];
        const bool steady = size.frame == frame - 1 || size.frame == frame;
        // Another size the frame before (in this frame: another picture's copy of the region).
        const bool changing = region.frame == frame - 1 && (region.w != dw || region.h != dh);
        const bool drawnBefore = region.frame == frame - 1;
        size.frame = region.frame = frame;
        region.w = dw, region.h = dh;
        if (steady || !changing || scaled.count(key)) {
            QuadPlan part;
            part.x = x, part.y = y, part.w = w, part.h = h;
            const bool opaque = p.opaque || OpaqueRun(p, part, Side::Whole) == w;
            SDL_Color baked = *tint;
            if (opaque) baked.a = 255;
            ScaledKey tinted = key;
            tinted.tint = Packed(baked);
            if (tinted.tint == kUntinted) return ScaledOf(p, x, y, w, h, dw, dh);
            // Another tint the frame before (a fade, a colour tween): its copy is dropped soon.
            Asked& held = askedTint[tinted];
            const bool passing = drawnBefore && held.frame < frame - 1;
            held.frame = frame;
            *tint = {255, 255, 255, opaque ? tint->a : Uint8(255)};
            return ScaledOf(p, x, y, w, h, dw, dh, false, tinted.tint, passing);
        }
        *nearby = true;
        const int m = std::max(dw, dh), n = NearbySize(m);
        const int bw = (dw * n + m - 1) / m, bh = (dh * n + m - 1) / m;
        auto to = [](int v, int from, int into) { return int(long(v) * into / from); };
        if (bw >= w || bh >= h) {  // no smaller than the picture: stretched from the picture
            *src = {x + to(src->x, dw, w), y + to(src->y, dh, h), std::max(1, to(src->w, dw, w)),
                    std::max(1, to(src->h, dh, h))};
            return nullptr;
        }
        *src = {to(src->x, dw, bw), to(src->y, dh, bh), std::clamp(to(src->w, dw, bw), 1, bw),
                std::clamp(to(src->h, dh, bh), 1, bh)};
        return ScaledOf(p, x, y, w, h, bw, bh, true);
    }

    void DropScaled(std::unordered_map<ScaledKey, Scaled, ScaledKeyHash>::iterator it) {
        SDL_DestroyTexture(it->second.texture);
        scaledBytes -= it->second.bytes;
        scaled.erase(it);
    }

    void EndFrame() {
        text.EndFrame();
        // A turned copy lives while its picture is on screen at that angle: a turning light
        // leaves one behind every frame, whose texture the next angle's copy takes over.
        std::erase_if(spares, [this](const Spare& t) {
            if (frame - t.freed <= 1) return false;
            SDL_DestroyTexture(t.texture);
            return true;
        });
        std::erase_if(turned, [this](auto& kv) {
            if (frame - kv.second.lastUsed <= 1) return false;
            int w = 0, h = 0;
            SDL_QueryTexture(kv.second.texture, nullptr, nullptr, &w, &h);
            spares.push_back({kv.second.texture, w, h, frame});
            return true;
        });
        std::erase_if(resized,
                      [this](const auto& kv) { return frame - kv.second.lastUsed > kStaleFrames; });
        std::erase_if(solids, [this](auto& kv) {
            if (frame - kv.second.lastUsed <= kStaleNearbyFrames) return false;
            SDL_DestroyTexture(kv.second.texture);
            return true;
        });
        std::erase_if(halved, [this](const auto& kv) {
            // ScaledKey of a halving: its level in dw.
            return frame - kv.second.lastUsed >
                   (kv.first.dw == 1 ? kStaleHalvingFrames : kStaleNearbyFrames);
        });
        std::erase_if(untinted, [this](const auto& kv) {
            return frame - kv.second.lastUsed > kStaleNearbyFrames;
        });
        std::erase_if(passingCopies, [this](const ScaledKey& k) {
            auto it = scaled.find(k);
            if (it != scaled.end() && frame - it->second.lastUsed <= 1) return false;
            if (it != scaled.end()) DropScaled(it);
            return true;
        });
        ++frame;
        if (frame % 10 != 0 && scaledBytes <= kMostScaledBytes) return;
        if (software)
            for (auto* p : AllPictures()) {
                if (p->texture && frame > p->textureKept) {
                    SDL_DestroyTexture(p->texture);
                    p->texture = nullptr;
                }
                if (p->pixels && frame - p->pixelsUsed > kStalePixelsFrames) {
                    SDL_FreeSurface(p->pixels);
                    p->pixels = nullptr;
                }
            }
        const long before = scaledBytes;
        for (auto it = scaled.begin(); it != scaled.end();) {
            const long age = frame - it->second.lastUsed;
            auto next = std::next(it);
            if (age > (it->second.nearby ? kStaleNearbyFrames : kStaleFrames)) DropScaled(it);
            it = next;
        }
        if (scaledBytes > kMostScaledBytes) {
            std::vector<std::pair<long, ScaledKey>> byAge;
            for (const auto& [k, v] : scaled) byAge.emplace_back(v.lastUsed, k);
            std::sort(byAge.begin(), byAge.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& [used, k] : byAge) {
                if (scaledBytes <= kMostScaledBytes * 3 / 4 || used >= frame - 1) break;
                DropScaled(scaled.find(k));
            }
        }
        for (auto* asked : {&askedSize, &askedRegion, &askedTint})
            std::erase_if(*asked, [this](const auto& kv) { return kv.second.frame < frame - 2; });
        // Many small copies freed stay in the allocator's pools: hand them back.
        if (before - scaledBytes > (4l << 20)) ReturnFreedMemory();
    }

    // The text wrapped and sized to its node's rectangle, rendered.
    const TextCache::Rendered* TextOf(const DrawItem& item, float* ppu) {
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
        const int outlinePx = t.outlineColor.a > 0
                                  ? static_cast<int>(std::lround(t.outlineWidth * *ppu * shrink))
                                  : 0;
        const auto align = t.alignment == Text::Align::Left    ? TextCache::Align::Left
                           : t.alignment == Text::Align::Right ? TextCache::Align::Right
                                                               : TextCache::Align::Center;
        return text.Get(fitted.text, fitted.pixelSize, outlinePx, align, t.tabularDigits);
    }

    int TextQuads(const DrawItem& item, TextQuad out[2]) {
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
            oc.a *= item.color.a / std::max(t.color.a, 1e-6f);  // follows the text's fades
            out[n++] = {
                rendered->outline, {block.xMin - o, block.yMin - o, w + 2 * o, h + 2 * o}, oc};
        }
        out[n++] = {rendered->fill, block, item.color};
        return n;
    }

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
    const Turned* TurnedOf(const Picture& pic, const TurnPlan& plan);
    // A streaming texture of at least w x h for a turned copy: a spare one, or a new one.
    SDL_Texture* SpareFor(int w, int h);
    void AddTriangles(SDL_Texture* tex, const DrawVertex* verts, const int* idx, int count);
    int Run(const Command& c);
    int BlendSolid(const Command& c);
    // The piece that divides the pieces into the layers and what is drawn over them (0: none).
    size_t LayerSplit(const DrawList& list) const;
    // Draws a frame of these pieces: those before `split` into the first layer, the piece at
    // `split` over it into the second, the others over that onto the screen.
    const std::vector<PixelRect>& DrawLayered(const DrawList& list, std::vector<DrawnPiece>&& all,
                                              size_t split, bool full, int* calls);
    // Draws the areas from a base (the clear colour, or the layer when given), then the pieces
    // `drawn`, which are the draw items from `first` on.
    int DrawAreas(const DrawList& list, const std::vector<PixelRect>& areas, SDL_Color clear,
                  const std::vector<DrawnPiece>& drawn, size_t first, SDL_Texture* under);
    int DrawBatched(const DrawList& list, SDL_Color clear);
};

void SdlRenderer::Impl::Prepare(const DrawList& list, bool layers) {
    pieces.clear();
    prepared.clear();
    commands.clear();
    textQuads.clear();
    ownVerts.clear();
    ownIdx.clear();
    const auto& items = list.items();
    pieces.resize(items.size());
    prepared.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        DrawnPiece& piece = pieces[i];
        Prepared& p = prepared[i];
        if (Recall(list, i, p, piece)) continue;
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
    nextMemo.items.clear();
    nextMemo.indices.clear();
    nextMemo.vertices.clear();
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
        Remember(list, i, p);
    }
    std::swap(memo, nextMemo);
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
    Remembered& r = nextMemo.items.emplace_back();
    if (!software || !item.sprite || item.sprite->id == 0 || p.turned || item.indexCount <= 0)
        return;
    const int* idx = list.indices().data() + item.firstIndex;
    const auto [base, vertexCount] = VerticesOf(idx, item.indexCount);
    r.spriteId = item.sprite->id;
    r.indexCount = item.indexCount;
    r.vertexCount = vertexCount;
    r.firstIndex = int(nextMemo.indices.size());
    r.firstVertex = int(nextMemo.vertices.size());
    r.clipped = item.clipped;
    r.clip = item.clip;
    for (int k = 0; k < item.indexCount; ++k) nextMemo.indices.push_back(idx[k] - base);
    const DrawVertex* v = list.vertices().data() + base;
    nextMemo.vertices.insert(nextMemo.vertices.end(), v, v + r.vertexCount);
    r.prepared = p;
    r.prepared.firstCommand = -1;
    r.prepared.commandCount = 0;
}

size_t SdlRenderer::Impl::LayerSplit(const DrawList& list) const {
    // Front to back: the first see-through piece over the whole game screen (a popup's dim) puts
    // every piece behind it into the layer; an opaque one hides them anyway.
    const PixelRect game = GameScreenOf(list);
    if (game.Empty()) return 0;
    for (size_t i = pieces.size(); i-- > 1;) {
        if (prepared[i].cover.Contains(game)) return 0;
        if (pieces[i].bounds.Contains(game)) return i;
    }
    return 0;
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

bool SdlRenderer::Impl::HiddenOnScreen(const PixelRect& r) const {
    for (size_t k = 0; k < overCoverCount; ++k)
        if (overCovers[k].Contains(r)) return true;
    return false;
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

bool Straight(const Affine2& m) {
    return std::abs(m.b) < 1e-6f && std::abs(m.c) < 1e-6f && m.a > 0 && m.d < 0;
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

uint64_t MixRect(uint64_t h, const SDL_Rect& r) {
    return Mix(Mix(h, uint64_t(uint32_t(r.x)) << 32 | uint32_t(r.y)),
               uint64_t(uint32_t(r.w)) << 32 | uint32_t(r.h));
}

uint64_t MixColor(uint64_t h, const DrawVertex& v) {
    return Mix(h, uint64_t(v.r) | uint64_t(v.g) << 8 | uint64_t(v.b) << 16 | uint64_t(v.a) << 24);
}

// A single turned quad showing its whole picture: copied from a turned copy of the picture,
// made once per size and angle (to a 256th of a pixel) and placed on the whole pixel nearest its
// centre, instead of filled as triangles every frame.
struct TurnPlan {
    int rw = 0, rh = 0;    // the picture resized to the drawn size first
    int ex[2]{}, ey[2]{};  // edges in 256ths of a pixel
    int cx = 0, cy = 0;    // the centre's whole pixel
};

constexpr long kMostTurnedPixels = 1024l * 1024;

bool PlanTurn(const DrawVertex* verts, const int* idx, int count, TurnPlan* t) {
    if (count != 6) return false;
    const int b = idx[0];
    if (idx[1] != b + 1 || idx[2] != b + 2 || idx[3] != b || idx[4] != b + 2 || idx[5] != b + 3)
        return false;
    const DrawVertex &tl = verts[b], &tr = verts[b + 1], &br = verts[b + 2], &bl = verts[b + 3];
    if (tl.u != 0 || tl.v != 0 || tr.u != 1 || tr.v != 0 || br.u != 1 || br.v != 1 || bl.u != 0 ||
        bl.v != 1)
        return false;
    const float exX = tr.x - tl.x, exY = tr.y - tl.y, eyX = bl.x - tl.x, eyY = bl.y - tl.y;
    t->rw = int(std::lround(std::hypot(exX, exY)));
    t->rh = int(std::lround(std::hypot(eyX, eyY)));
    if (t->rw <= 0 || t->rh <= 0 || long(t->rw) * t->rh > kMostTurnedPixels) return false;
    t->ex[0] = int(std::lround(exX * 256)), t->ex[1] = int(std::lround(exY * 256));
    t->ey[0] = int(std::lround(eyX * 256)), t->ey[1] = int(std::lround(eyY * 256));
    t->cx = int(std::lround((tl.x + br.x) / 2));
    t->cy = int(std::lround((tl.y + br.y) / 2));
    return true;
}

}  // namespace

const Turned* SdlRenderer::Impl::TurnedOf(const Picture& pic, const TurnPlan& plan) {
    const TurnKey key{&pic, plan.rw, plan.rh, plan.ex[0], plan.ex[1], plan.ey[0], plan.ey[1]};
    auto it = turned.find(key);
    if (it == turned.end()) {
        const uint32_t* src = nullptr;
        int pitch = 0;
        float* reach = &pic.reach;
        if (plan.rw == pic.w && plan.rh == pic.h) {
            const SDL_Surface* px = FullOf(pic);
            src = static_cast<const uint32_t*>(px->pixels);
            pitch = px->pitch / 4;
        } else {
            Resized& r = resized[ScaledKey{&pic, 0, 0, pic.w, pic.h, plan.rw, plan.rh}];
            if (r.pixels.empty())
                r.pixels = Resize(pic, 0, 0, pic.w, pic.h, plan.rw, plan.rh, false);
            r.lastUsed = frame;
            src = r.pixels.data();
            pitch = plan.rw;
            reach = &r.reach;
        }
        // A round picture (a wheel, a light) turns within the circle of its visible pixels: a
        // box of the same size at every angle, smaller than the turned rectangle's.
        if (*reach < 0) *reach = VisibleReach(src, pitch, plan.rw, plan.rh);
        const float exX = plan.ex[0] / 256.f, exY = plan.ex[1] / 256.f, eyX = plan.ey[0] / 256.f,
                    eyY = plan.ey[1] / 256.f;
        const TurnedBox box = TurnBox(plan.rw, plan.rh, exX, exY, eyX, eyY, *reach);
        if (box.w <= 0 || box.h <= 0) return nullptr;
        Turned entry;
        entry.x = box.x, entry.y = box.y, entry.w = box.w, entry.h = box.h;
        entry.texture = SpareFor(box.w, box.h);
        void* pixels = nullptr;
        int outPitch = 0;
        const SDL_Rect rect{0, 0, box.w, box.h};
        if (!entry.texture || SDL_LockTexture(entry.texture, &rect, &pixels, &outPitch) != 0) {
            if (entry.texture) SDL_DestroyTexture(entry.texture);
            return nullptr;
        }
        TurnInto(src, pitch, plan.rw, plan.rh, exX, exY, eyX, eyY, *reach, box,
                 static_cast<uint32_t*>(pixels), outPitch / 4);
        SDL_UnlockTexture(entry.texture);
        it = turned.emplace(key, entry).first;
    }
    it->second.lastUsed = frame;
    return &it->second;
}

SDL_Texture* SdlRenderer::Impl::SpareFor(int w, int h) {
    // The smallest spare it fits in, unless that is twice its size: written over in place.
    auto best = spares.end();
    for (auto s = spares.begin(); s != spares.end(); ++s)
        if (s->w >= w && s->h >= h && long(s->w) * s->h <= 2l * w * h &&
            (best == spares.end() || long(s->w) * s->h < long(best->w) * best->h))
            best = s;
    if (best != spares.end()) {
        SDL_Texture* t = best->texture;
        spares.erase(best);
        return t;
    }
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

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
        const Turned* t = TurnedOf(*pic, turn);
        p.turned = true;
        if (!t) return;
        piece.exact = true;
        piece.bounds = {turn.cx + t->x, turn.cy + t->y, t->w, t->h};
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
        const Turned* t =
            pic && PlanTurn(verts, idx, count, &turn) ? TurnedOf(*pic, turn) : nullptr;
        if (!t) {
            AddTriangles(pic ? TextureOf(*pic) : nullptr, verts, idx, count);
            return;
        }
        Command c;
        c.texture = t->texture;
        c.color = ColorOf(verts[idx[0]]);
        c.src = {0, 0, t->w, t->h};
        c.dst = {turn.cx + t->x, turn.cy + t->y, t->w, t->h};
        commands.push_back(c);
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

int SdlRenderer::Impl::Run(const Command& c) {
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
            if (c.blend) return BlendSolid(c);
            SDL_SetRenderDrawBlendMode(renderer,
                                       c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRect(renderer, &c.dst);
            break;
        case Command::Kind::Triangles:
            if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer, c.texture,
                               reinterpret_cast<const SDL_Vertex*>(ownVerts.data()),
                               int(ownVerts.size()), ownIdx.data() + c.firstIndex, c.indexCount);
            break;
    }
    return 1;
}

int SdlRenderer::Impl::BlendSolid(const Command& c) {
    // A see-through fill is copied from an opaque tile of its colour, its alpha the copy's: SDL
    // blends that several times faster than a see-through fill or a tinted picture.
    const uint32_t rgb = uint32_t(c.color.r) << 16 | uint32_t(c.color.g) << 8 | c.color.b;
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

int SdlRenderer::Impl::DrawAreas(const DrawList& list, const std::vector<PixelRect>& areas,
                                 SDL_Color clear, const std::vector<DrawnPiece>& drawn,
                                 size_t first, SDL_Texture* under) {
    int calls = 0;
    for (const PixelRect& a : areas) {
        const SDL_Rect area{a.x, a.y, a.w, a.h};
        SDL_RenderSetClipRect(renderer, &area);
        if (under) {
            SDL_RenderCopy(renderer, under, &area, &area);
            ++calls;
        } else {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
            SDL_RenderFillRect(renderer, &area);
        }
        for (size_t i = 0; i < drawn.size(); ++i) {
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
    }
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

bool SdlRenderer::drawsAreas() const {
    return impl_->software;
}

void SdlRenderer::Draw(const DrawList& list) {
    DrawChanges(list, true);
}

const std::vector<PixelRect>& SdlRenderer::DrawChanges(const DrawList& list, bool full) {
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

const std::vector<PixelRect>& SdlRenderer::Impl::DrawLayered(const DrawList& list,
                                                             std::vector<DrawnPiece>&& all,
                                                             size_t split, bool full, int* calls) {
    const PixelRect screen{0, 0, layerW, layerH};
    // Where a layer changes, every layer over it and the screen change too.
    layerAlso.clear();
    SDL_Texture* base = nullptr;
    size_t from = 0;
    for (int level = 0;; ++level) {
        const bool onScreen = level == kLayers;
        const size_t to = onScreen ? all.size() : split + size_t(level);
        FrameDamage& d = onScreen ? damage : layers[level].damage;
        SDL_Texture* target = onScreen ? nullptr : layers[level].texture;
        for (size_t k = 0; k < redrawSoon.size(); ++k)
            if (redrawSoonLevel[k] == level) layerAlso.push_back(redrawSoon[k]);
        drawingLevel = level;
        const std::vector<PixelRect>& changed = d.Next(
            std::vector(all.begin() + long(from), all.begin() + long(to)), screen, full, layerAlso);
        if (!changed.empty()) {
            if (target) SDL_SetRenderTarget(renderer, target);
            *calls += DrawAreas(list, changed, lastClear, d.pieces(), from, base);
            if (target) SDL_SetRenderTarget(renderer, nullptr);
        }
        if (onScreen) {
            NextRedraws();
            // At rest the layers cost copies that drawing straight would not: after a while
            // without a change of the whole screen the frame goes on without them, from the
            // pieces the screen shows now.
            const bool whole = changed.size() == 1 && changed[0].Contains(GameScreenOf(list));
            quietFrames = whole ? 0 : quietFrames + 1;
            if (quietFrames >= kQuietFrames) {
                std::vector<DrawnPiece> shown = layers[0].damage.pieces();
                for (int k = 1; k <= kLayers; ++k) {
                    const auto& more = k < kLayers ? layers[k].damage.pieces() : damage.pieces();
                    shown.insert(shown.end(), more.begin(), more.end());
                }
                damage.Assume(std::move(shown));
                DropLayers();
                overCoverCount = 0;
            }
            return changed;
        }
        layerAlso.assign(changed.begin(), changed.end());
        // What the pieces over the layers cover needs no drawing on the screen.
        if (level + 1 == kLayers)
            std::erase_if(layerAlso, [this](const PixelRect& r) { return HiddenOnScreen(r); });
        base = target;
        from = to;
    }
}

}  // namespace eng
