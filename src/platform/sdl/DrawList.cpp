#include "platform/sdl/DrawList.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>
#include <type_traits>

#include "platform/ComponentKind.h"
#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "platform/Render.h"
#include "platform/UI.h"

namespace eng {

Affine2 Affine2::Inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

namespace {

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// Parent space <- local space of one transform (position, rotation about z, scale).
Affine2 LocalOf(const Transform& t, float* localZ) {
    const Vec3 p = t.localPosition();
    const Vec3 s = t.localScale();
    const float deg = t.localEulerAngles().z;
    *localZ = p.z;
    if (deg == 0) return {s.x, 0, 0, s.y, p.x, p.y};
    const float rad = deg * kDeg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
}

Affine2 CameraToScreen(const Camera& cam, int w, int h, Vec2 origin) {
    const Vec3 p = cam.transform().position();
    const float ppu = h / (2 * std::max(cam.orthographicSize.get(), 1e-4f));
    return {ppu, 0, 0, -ppu, origin.x + w * 0.5f - p.x * ppu, origin.y + h * 0.5f + p.y * ppu};
}

}  // namespace

namespace drawgeo {

namespace {

struct Rgba {
    uint8_t r, g, b, a;
};
inline Rgba Bytes(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// Appends one quad with its colour already in bytes (a nine-slice converts it once).
void PutQuad(std::vector<DrawVertex>& verts, std::vector<int>& idx, const Affine2& m, Rect r, Uv uv,
             Rgba c) {
    const int b = static_cast<int>(verts.size());
    const float x0 = r.xMin, x1 = r.xMax(), y0 = r.yMin, y1 = r.yMax();
    auto put = [&](float x, float y, float u, float v) {
        verts.push_back(
            {m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty, c.r, c.g, c.b, c.a, u, v});
    };
    put(x0, y1, uv.u0, uv.v0);  // top left
    put(x1, y1, uv.u1, uv.v0);
    put(x1, y0, uv.u1, uv.v1);
    put(x0, y0, uv.u0, uv.v1);
    for (int k : {b, b + 1, b + 2, b, b + 2, b + 3}) idx.push_back(k);
}

}  // namespace

void Quad(std::vector<DrawVertex>& verts, std::vector<int>& idx, const Affine2& m, Rect r, Uv uv,
          Color c) {
    PutQuad(verts, idx, m, r, uv, Bytes(c));
}

void Sliced(std::vector<DrawVertex>& verts, std::vector<int>& idx, const Affine2& m, Rect r,
            float left, float right, float top, float bottom, Uv uvb, Color c) {
    // Borders never overlap: shrink them together when the rect is too small.
    if (left + right > r.width && left + right > 0) {
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > r.height && top + bottom > 0) {
        const float k = r.height / (top + bottom);
        top *= k;
        bottom *= k;
    }
    const float xs[4] = {r.xMin, r.xMin + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMax(), r.yMax() - top, r.yMin + bottom, r.yMin};  // top to bottom
    const float us[4] = {0, uvb.u0, 1 - uvb.u1, 1};
    const float vs[4] = {0, uvb.v0, 1 - uvb.v1, 1};
    const Rgba bytes = Bytes(c);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const Rect cell{xs[i], ys[j + 1], xs[i + 1] - xs[i], ys[j] - ys[j + 1]};
            if (cell.width <= 0 || cell.height <= 0) continue;
            PutQuad(verts, idx, m, cell, {us[i], vs[j], us[i + 1], vs[j + 1]}, bytes);
        }
}

void Radial(std::vector<DrawVertex>& verts, std::vector<int>& idx, const Affine2& m, Rect r,
            float amount, int origin, bool clockwise, Color c) {
    if (amount <= 0 || r.width <= 0 || r.height <= 0) return;
    if (amount >= 1) {
        Quad(verts, idx, m, r, {}, c);
        return;
    }
    constexpr float kPi = 3.14159265358979f;
    const float startDeg[4] = {-90, 0, 90, 180};
    const float start = startDeg[std::clamp(origin, 0, 3)] * kDeg2Rad;
    const float sign = clockwise ? -1.f : 1.f;
    const float sweep = amount * 2 * kPi;
    const float hw = r.width / 2, hh = r.height / 2;
    const Vec2 centre = r.center();

    // Parameters along the sweep: its ends and every corner inside it (edges stay straight).
    std::vector<float> s{0, sweep};
    for (Vec2 k : {Vec2{hw, hh}, Vec2{-hw, hh}, Vec2{-hw, -hh}, Vec2{hw, -hh}}) {
        float rel = sign * (std::atan2(k.y, k.x) - start);
        rel = std::fmod(rel, 2 * kPi);
        if (rel < 0) rel += 2 * kPi;
        if (rel > 0 && rel < sweep) s.push_back(rel);
    }
    std::sort(s.begin(), s.end());

    const uint8_t cr = Byte(c.r), cg = Byte(c.g), cb = Byte(c.b), ca = Byte(c.a);
    auto put = [&](Vec2 local) {
        const Vec2 p = m.Apply(local);
        verts.push_back({p.x, p.y, cr, cg, cb, ca, (local.x - r.xMin) / r.width,
                         1 - (local.y - r.yMin) / r.height});
    };
    const int base = static_cast<int>(verts.size());
    put(centre);
    for (float t : s) {
        const float ang = start + sign * t;
        const float cs = std::cos(ang), sn = std::sin(ang);
        const float k = std::min(std::abs(cs) > 1e-6f ? hw / std::abs(cs) : 1e30f,
                                 std::abs(sn) > 1e-6f ? hh / std::abs(sn) : 1e30f);
        put({centre.x + cs * k, centre.y + sn * k});
    }
    for (int i = 1; i < static_cast<int>(s.size()); ++i) {
        idx.push_back(base);
        idx.push_back(base + i);
        idx.push_back(base + i + 1);
    }
}

}  // namespace drawgeo

struct DrawList::Entry {
    // Every field has its initialiser; a written-out constructor keeps emplace_back() from
    // zero-filling the entry first.
    Entry() {}
    // Sort key.
    int pass = 1;  // 0: through a background camera
    int layer = 0;
    int group = 0;  // 0 board sprites, 1 canvases
    int order = 0;
    float depth = 0;  // -z for sprites
    uint32_t seq = 0;
    // What to draw.
    const SpriteRenderer* spriteRenderer = nullptr;
    // A sprite renderer's picture and whether it is drawn as a nine-slice, read by the walk so
    // that putting out the geometry reads no renderer (a large board has thousands).
    const Sprite* sprite = nullptr;
    bool sliced = false;
    bool kept = false;  // taken from the last walk as it was
    const Image* image = nullptr;
    const Text* text = nullptr;
    const ParticleSystem* particles = nullptr;
    Affine2 toScreen;
    Color color;
    Rect rect;
    float pixelsPerUnit = 1;  // canvas scale factor
    bool clipped = false;
    Rect clip;

    // The sort key as two words compared in turn: pass, layer, group and order, then depth
    // and seq (which is also the entry's place in the list).
    DrawList::SortKey Key() const {
        const uint64_t hi = uint64_t(pass & 1) << 63 | uint64_t(layer & 0x3ff) << 53 |
                            uint64_t(group & 1) << 52 |
                            (uint64_t(uint32_t(order) ^ 0x80000000u) << 20);
        uint32_t bits;
        const float d = depth == 0 ? 0.f : depth;  // -0 sorts with 0
        std::memcpy(&bits, &d, 4);
        bits = bits & 0x80000000u ? ~bits : bits | 0x80000000u;  // float order as unsigned
        return {hi, uint64_t(bits) << 32 | seq};
    }
};

namespace {
std::atomic<uint32_t> lastListId{0};
std::atomic<uint64_t> lastBuildNumber{0};
}  // namespace

DrawList::DrawList()
    : kinds_(std::make_unique<ComponentKinds>()), id_(lastListId.fetch_add(1) + 1) {}
DrawList::~DrawList() = default;

namespace {

using Kind = ComponentKind;

struct Visit {
    std::vector<DrawList::Entry>* out;
    ComponentKinds* kinds;
    const Camera* mainCamera;
    int w, h;
    Vec2 origin;  // of the screen within the target
    uint32_t seq = 0;
    // The last walk's entries, and what tells whether a subtree's entries there still hold: the
    // list's number in the transforms' draw caches, and the draw epoch of that walk (marks after
    // it are changes). When they cannot be taken at all, the roots are walked without a place
    // in them.
    const std::vector<DrawList::Entry>* last = nullptr;
    uint32_t list = 0;
    uint64_t seen = 0;
    size_t visited = 0;  // objects read (the others' entries were taken as they were)

    Kind KindOf(const Component& c) { return kinds->Of(c); }
};

struct Context {
    Affine2 world;  // this object's local -> world
    float worldZ = 0;
    Affine2 worldToScreen;
    int pass = 1;
    const Canvas* canvas = nullptr;
    Affine2 canvasToScreen;  // canvas object's world -> screen
    int canvasLayer = 0, canvasOrder = 0;
    float canvasScale = 1;
    float groupAlpha = 1;
    bool clipped = false;
    Rect clip;  // screen pixels
};
static_assert(std::is_trivially_destructible_v<Context>, "copies are dropped without a destructor");

// The screen box of a local rectangle.
Rect ScreenBox(const Affine2& m, const Rect& r) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 p : {Vec2{r.xMin, r.yMin}, Vec2{r.xMax(), r.yMin}, Vec2{r.xMin, r.yMax()},
                   Vec2{r.xMax(), r.yMax()}}) {
        const Vec2 q = m.Apply(p);
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin, b.xMin), y0 = std::max(a.yMin, b.yMin);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.xMin < b.xMax() && b.xMin < a.xMax() && a.yMin < b.yMax() && b.yMin < a.yMax();
}

void VisitObject(Visit& v, const GameObject& go, const Context& parent, int64_t lastStart,
                 uint32_t start, bool changed);

// Adds the entries of `t`'s subtree: those of the last walk as they were when nothing in the
// subtree changed since and its context is the same (no parent changed), else by visiting it.
// `parentLast` is where the parent's subtree began in the last walk's entries (-1: unknown),
// `parentStart` where it begins now. Records where the subtree's entries lie for the next walk.
void VisitSubtree(Visit& v, const Transform& t, const Context& parent, int64_t parentLast,
                  uint32_t parentStart, bool parentChanged) {
    Transform::DrawCache& cache = t.drawCache();
    const auto start = static_cast<uint32_t>(v.out->size());
    const int64_t last = parentLast >= 0 && cache.list == v.list ? parentLast + cache.offset : -1;
    if (last >= 0 && !parentChanged && cache.below <= v.seen &&
        size_t(last) + cache.count <= v.last->size()) {
        const auto* from = v.last->data() + last;
        for (uint32_t i = 0; i < cache.count; ++i) {
            DrawList::Entry& e = v.out->emplace_back(from[i]);
            e.seq = v.seq++;
            e.kept = true;
        }
    } else {
        VisitObject(v, t.gameObject(), parent, last, start,
                    parentChanged || cache.changed > v.seen);
    }
    cache.list = v.list;
    cache.offset = start - parentStart;
    cache.count = static_cast<uint32_t>(v.out->size()) - start;
}

// `changed`: this object or a parent changed since the last walk, so that nothing below it is
// taken from then.
void VisitObject(Visit& v, const GameObject& go, const Context& parent, int64_t lastStart,
                 uint32_t start, bool changed) {
    ++v.visited;
    if (!go.activeInHierarchy()) return;
    // The walk is a chain of reads from object to object: ask for the children's transforms
    // now, so that they arrive while this object is being read.
    const std::vector<Transform*>& children = go.transform().children();
    for (const Transform* child : children) __builtin_prefetch(child);
    // What this object draws and what it changes for itself and its subtree, in component
    // order. A leaf that draws nothing changes nothing (most objects of a board are such).
    constexpr int kMax = 8;
    struct Found {
        const Component* c;
        Kind kind;
    } drawn[kMax], changes[kMax];  // left uninitialised: filled up to the counts
    int drawnCount = 0, changeCount = 0;
    const Component* transform = &go.transform();
    for (const auto& c : go.components()) {
        if (c.get() == transform || c->isDestroyed() || !c->enabled()) continue;
        const Kind kind = v.KindOf(*c);
        if (kind == Kind::None) continue;
        if (kind == Kind::Sprite || kind == Kind::Image || kind == Kind::Text ||
            kind == Kind::Particles) {
            if (drawnCount < kMax) drawn[drawnCount++] = {c.get(), kind};
        } else if (changeCount < kMax) {
            changes[changeCount++] = {c.get(), kind};
        }
    }
    const bool leaf = children.empty();
    if (leaf && drawnCount == 0) return;

    // A leaf without changes reads its parent's context as it is; others take a copy. Raw
    // storage: an empty std::optional would be zero-filled on every visit.
    alignas(Context) unsigned char storage[sizeof(Context)];
    Context* copy = !leaf || changeCount > 0 ? new (storage) Context(parent) : nullptr;
    const Context& ctx = copy ? *copy : parent;
    float localZ = 0;
    const Affine2 world = parent.world * LocalOf(go.transform(), &localZ);
    const float worldZ = parent.worldZ + localZ;
    if (copy) {
        copy->world = world;
        copy->worldZ = worldZ;
    }
    for (int i = 0; i < changeCount; ++i) {
        const Component& c = *changes[i].c;
        Context& own = *copy;
        switch (changes[i].kind) {
            case Kind::Camera:
                if (&c != v.mainCamera) {
                    own.worldToScreen =
                        CameraToScreen(static_cast<const Camera&>(c), v.w, v.h, v.origin);
                    own.pass = 0;
                }
                break;
            case Kind::Canvas:
                if (!own.canvas) {
                    const auto& canvas = static_cast<const Canvas&>(c);
                    own.canvas = &canvas;
                    own.canvasLayer = canvas.sortingLayerName->index();
                    own.canvasOrder = canvas.sortingOrder;
                    own.canvasScale = canvas.scaleFactor;
                    const float sf = canvas.scaleFactor;
                    const Affine2 toScreen{
                        sf, 0, 0, -sf, v.origin.x + v.w * 0.5f, v.origin.y + v.h * 0.5f};
                    own.canvasToScreen = toScreen * world.Inverse();
                }
                break;
            case Kind::Group:
                own.groupAlpha *= static_cast<const CanvasGroup&>(c).alpha;
                break;
            case Kind::Mask:
                if (const auto* rt = go.rectTransform(); rt && own.canvas) {
                    const Rect box = ScreenBox(own.canvasToScreen * world, rt->rect());
                    own.clip = own.clipped ? Intersect(own.clip, box) : box;
                    own.clipped = true;
                }
                break;
            default:
                break;
        }
    }
    for (int i = 0; i < drawnCount; ++i) {
        const auto [c, kind] = drawn[i];
        if (kind == Kind::Sprite) {
            const auto* sr = static_cast<const SpriteRenderer*>(c);
            if (!sr->sprite || sr->color->a <= 0) continue;
            DrawList::Entry& e = v.out->emplace_back();  // in place: entries are large
            e.toScreen = ctx.worldToScreen * world;
            e.pass = ctx.pass;
            e.layer = sr->sortingLayerName->index();
            e.order = sr->sortingOrder;
            e.depth = -worldZ;
            e.spriteRenderer = sr;
            e.sprite = sr->sprite.get().get();
            e.sliced = !e.sprite->border.IsZero() && (sr->size->x != 0 || sr->size->y != 0);
            e.color = sr->color;
            const Vec2 size = sr->DrawSize();
            e.rect = {-size.x / 2, -size.y / 2, size.x, size.y};
            e.seq = v.seq++;
            continue;
        }
        const auto* rt = go.rectTransform();
        if (!ctx.canvas || !rt) continue;
        const auto* g = static_cast<const Graphic*>(c);
        Color color = g->color;
        color.a *= ctx.groupAlpha;
        if (color.a <= 0) continue;
        if (kind == Kind::Particles && static_cast<const ParticleSystem*>(g)->particleCount() == 0)
            continue;
        if (kind == Kind::Text && static_cast<const Text*>(g)->text->empty()) continue;
        const Affine2 toScreen = ctx.canvasToScreen * world;
        const Rect rect = rt->rect();
        if (ctx.clipped && !Overlaps(ScreenBox(toScreen, rect), ctx.clip)) continue;
        DrawList::Entry& e = v.out->emplace_back();
        if (kind == Kind::Image)
            e.image = static_cast<const Image*>(g);
        else if (kind == Kind::Particles)
            e.particles = static_cast<const ParticleSystem*>(g);
        else
            e.text = static_cast<const Text*>(g);
        e.color = color;
        e.toScreen = toScreen;
        e.layer = ctx.canvasLayer;
        e.group = 1;
        e.order = ctx.canvasOrder;
        e.rect = rect;
        e.pixelsPerUnit = ctx.canvasScale;
        e.clipped = ctx.clipped;
        if (ctx.clipped) e.clip = ctx.clip;
        e.seq = v.seq++;
    }
    for (const Transform* child : children) VisitSubtree(v, *child, ctx, lastStart, start, changed);
}

}  // namespace

void DrawList::Build(Engine& engine, int pixelWidth, int pixelHeight, Vec2 origin) {
    lastBuild_ = build_;
    build_ = lastBuildNumber.fetch_add(1) + 1;
    lastSources_.swap(sources_);
    sources_.clear();
    same_.clear();
    items_.clear();
    vertices_.clear();
    indices_.clear();
    Visit v{&entries_, kinds_.get(), Camera::Main(engine), pixelWidth, pixelHeight, origin};
    const Camera* main = v.mainCamera;
    clearColor_ = main ? main->backgroundColor : Color::Black();
    screen_ = {origin.x, origin.y, float(pixelWidth), float(pixelHeight)};

    Context root;
    if (main) root.worldToScreen = CameraToScreen(*main, pixelWidth, pixelHeight, origin);
    // The last walk's entries hold where nothing changed, for the same scene seen the same way.
    const uint64_t epoch = Transform::StartDrawEpoch();
    const auto same = [](const Affine2& a, const Affine2& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    };
    const bool reuse = walked_ && walkedEngine_ == &engine && walkedCamera_ == main &&
                       same(walkedView_, root.worldToScreen) && walkedScreen_ == screen_;
    entries_.swap(lastEntries_);
    entries_.clear();
    v.last = &lastEntries_;
    v.list = id_;
    v.seen = reuse ? walkedEpoch_ : 0;
    for (GameObject* go : engine.Roots())
        if (!go->isDestroyed()) VisitSubtree(v, go->transform(), root, reuse ? 0 : -1, 0, false);
    visited_ = v.visited;
    walked_ = true;
    walkedEngine_ = &engine;
    walkedCamera_ = main;
    walkedView_ = root.worldToScreen;
    walkedScreen_ = screen_;
    walkedEpoch_ = epoch;

    // Sort small keys, not the entries themselves (large to move). Keys are distinct (seq), so
    // the sorted order is unique; a frame mostly keeps the last one's, which is tried first.
    order_.resize(entries_.size());
    bool sorted = lastOrder_.size() == entries_.size();
    for (size_t i = 0; sorted && i < entries_.size(); ++i) {
        order_[i] = entries_[lastOrder_[i]].Key();
        sorted = i == 0 || order_[i - 1] < order_[i];
    }
    if (!sorted) {
        for (size_t i = 0; i < entries_.size(); ++i) order_[i] = entries_[i].Key();
        std::sort(order_.begin(), order_.end());
    }
    lastOrder_.resize(order_.size());
    for (size_t i = 0; i < order_.size(); ++i) {
        lastOrder_[i] = uint32_t(order_[i].lo);
        Emit(entries_[lastOrder_[i]]);
    }
}

void DrawList::Push(const DrawItem& item, const Entry& e) {
    const size_t i = items_.size();
    items_.push_back(item);
    // A renderer's quad put out from an entry of the last walk (everything it is drawn from
    // unchanged) is what the last Build drew where it drew that renderer.
    const void* source = e.spriteRenderer;
    same_.push_back(e.kept && source && i < lastSources_.size() && lastSources_[i] == source);
    sources_.push_back(source);
}

void DrawList::Emit(const Entry& e) {
    DrawItem item;
    item.firstIndex = static_cast<int>(indices_.size());
    item.clipped = e.clipped;
    item.clip = e.clip;
    if (e.text) {
        item.text = e.text;
        item.rect = e.rect;
        item.toScreen = e.toScreen;
        item.color = e.color;
        item.pixelsPerUnit = e.pixelsPerUnit;
        Push(item, e);
        return;
    }
    if (e.particles) {
        EmitParticles(e, item);
        return;
    }
    const Sprite* sprite = e.spriteRenderer ? e.sprite : e.image->sprite.get();
    item.sprite = sprite;
    Rect r = e.rect;
    if (e.spriteRenderer) {
        if (e.sliced) {
            const auto& b = sprite->border;
            const float k = 1 / sprite->pixelsPerUnit;
            drawgeo::Sliced(vertices_, indices_, e.toScreen, r, b.left * k, b.right * k, b.top * k,
                            b.bottom * k,
                            {b.left / sprite->width, b.top / sprite->height,
                             b.right / sprite->width, b.bottom / sprite->height},
                            e.color);
        } else {
            drawgeo::Quad(vertices_, indices_, e.toScreen, r, {}, e.color);
        }
    } else {
        const Image& img = *e.image;
        if (sprite && img.preserveAspect && img.type != Image::Type::Sliced && sprite->height > 0) {
            // Largest rect of the picture's shape inside the node, centred.
            const float aspect = float(sprite->width) / float(sprite->height);
            const Vec2 c = r.center();
            float w = r.width, h = r.height;
            if (w / std::max(h, 1e-6f) > aspect)
                w = h * aspect;
            else
                h = w / aspect;
            r = {c.x - w / 2, c.y - h / 2, w, h};
        }
        switch (img.type) {
            case Image::Type::Sliced:
                if (sprite && !sprite->border.IsZero()) {
                    const auto& b = sprite->border;
                    // Canvas units per picture pixel (reference: 100 pixels per unit).
                    const float k = 100.f / sprite->pixelsPerUnit;
                    drawgeo::Sliced(vertices_, indices_, e.toScreen, r, b.left * k, b.right * k,
                                    b.top * k, b.bottom * k,
                                    {b.left / sprite->width, b.top / sprite->height,
                                     b.right / sprite->width, b.bottom / sprite->height},
                                    e.color);
                    break;
                }
                drawgeo::Quad(vertices_, indices_, e.toScreen, r, {}, e.color);
                break;
            case Image::Type::Filled: {
                const float a = std::clamp(img.fillAmount, 0.f, 1.f);
                if (a <= 0) break;
                if (img.fillMethod == Image::FillMethod::Radial360) {
                    drawgeo::Radial(vertices_, indices_, e.toScreen, r, a, img.fillOrigin,
                                    img.fillClockwise, e.color);
                    break;
                }
                drawgeo::Uv uv;
                if (img.fillMethod == Image::FillMethod::Horizontal) {
                    if (img.fillOrigin == 1) {
                        r.xMin = r.xMax() - r.width * a;
                        uv.u0 = 1 - a;
                    } else {
                        uv.u1 = a;
                    }
                    r.width *= a;
                } else {
                    if (img.fillOrigin == 1) {  // from the top
                        r.yMin = r.yMax() - r.height * a;
                        uv.v1 = a;
                    } else {
                        uv.v0 = 1 - a;
                    }
                    r.height *= a;
                }
                drawgeo::Quad(vertices_, indices_, e.toScreen, r, uv, e.color);
                break;
            }
            case Image::Type::Simple:
                drawgeo::Quad(vertices_, indices_, e.toScreen, r, {}, e.color);
                break;
        }
    }
    item.indexCount = static_cast<int>(indices_.size()) - item.firstIndex;
    if (item.indexCount > 0) Push(item, e);
}

void DrawList::EmitParticles(const Entry& e, DrawItem& item) {
    // One quad per live particle, turned and sized in the node's local space; the canvas
    // groups' alpha (in e.color) multiplies each particle's colour over life.
    const ParticleSystem& ps = *e.particles;
    item.sprite = ps.sprite.get();
    const float groupAlpha = ps.color->a > 0 ? e.color.a / ps.color->a : 0;
    for (int i = 0; i < ps.particleCount(); ++i) {
        const ParticleSystem::Particle& p = ps.particles()[i];
        Color c = ps.ColorAt(p);
        c.a *= groupAlpha;
        if (c.a <= 0) continue;
        const float size = ps.SizeAt(p);
        const float rad = p.rotation * kDeg2Rad;
        const float cs = std::cos(rad) * size, sn = std::sin(rad) * size;
        const Affine2 local{cs, sn, -sn, cs, p.position.x, p.position.y};
        drawgeo::Quad(vertices_, indices_, e.toScreen * local, {-0.5f, -0.5f, 1, 1}, {}, c);
    }
    item.indexCount = static_cast<int>(indices_.size()) - item.firstIndex;
    if (item.indexCount > 0) Push(item, e);
}

}  // namespace eng
