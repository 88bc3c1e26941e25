#include "platform/Physics2D.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <tuple>
#include <utility>

#include "platform/Engine.h"
#include "platform/Render.h"

namespace eng {

namespace {

// Intersections thinner than this (world units) are touching edges, not overlaps: positions
// such as 1.2 * x do not land exactly, and rounding must not make neighbours cover each other.
constexpr float kMinOverlap = 1e-4f;

struct Box {
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    bool operator==(const Box&) const = default;
};

bool Overlaps(const Box& a, const Box& b) {
    return std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin) > kMinOverlap &&
           std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin) > kMinOverlap;
}

// World position and lossy scale in one walk up the parents; upright nodes skip the trigonometry.
void WorldPlace(const Transform& t, Vec3& pos, Vec3& scale) {
    pos = {0, 0, 0};
    scale = Vec3::One();
    for (const Transform* n = &t; n; n = n->parent()) {
        const Vec3 lp = n->localPosition(), ls = n->localScale();
        float x = pos.x * ls.x, y = pos.y * ls.y;
        if (const float rz = n->localEulerAngles().z; rz != 0) {
            const float cs = std::cos(rz * kDeg2Rad), sn = std::sin(rz * kDeg2Rad);
            const float rx = cs * x - sn * y;
            y = sn * x + cs * y;
            x = rx;
        }
        pos = {x + lp.x, y + lp.y, pos.z + lp.z};
        scale = {scale.x * ls.x, scale.y * ls.y, scale.z * ls.z};
    }
}

}  // namespace

// ---- Collider2D ---------------------------------------------------------------------------

Collider2D::~Collider2D() {
    // Normally forgotten in OnDestroy already; this only guards against a dangling partner.
    if (physics_) physics_->Forget(this, false);
}

Rect Collider2D::WorldBounds() const {
    Vec3 p, s;
    WorldPlace(transform(), p, s);
    const float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    const float cx = p.x + offset.x * s.x, cy = p.y + offset.y * s.y;
    return {cx - w / 2, cy - h / 2, w, h};
}

void Collider2D::OnEnable() {
    engine().physics().Register(this);
}

void Collider2D::OnDisable() {
    engine().physics().Unregister(this);
}

void Collider2D::OnDestroy() {
    engine().physics().Forget(this, true);
}

// ---- Physics2D ----------------------------------------------------------------------------

struct Physics2D::Impl {
    struct Record {
        Collider2D* collider = nullptr;
        GameObject* object = nullptr;
        // As measured by the last step: switched on with a non-empty box.
        bool inWorld = false;
        bool trigger = false;
        Box box;
        // The box was measured with the transform's world matrix kept, from these fields.
        bool placeKept = false;
        uint32_t worldLetGo = 0;
        Vec2 offset, size;
        std::vector<Collider2D*> now;   // partners overlapping it as of the last step
        std::vector<Collider2D*> told;  // partners it was told of
    };
    struct SweepBox {
        Box box;
        int record;
        bool trigger;
    };
    enum class Kind { Exit, Enter, ExitForgotten };
    struct Event {
        Collider2D* self;
        Collider2D* other;
        Kind kind;
    };

    std::vector<Record> records;  // switched-on colliders; Collider2D::slot_ indexes this
    uint64_t nextId = 0;
    // Scratch of Step.
    std::vector<int> dirty;
    std::vector<char> isDirty, done;
    std::vector<SweepBox> boxes;
    std::vector<int> triggers, hits;
    std::vector<std::pair<float, int>> keys;
    std::vector<int> order;
    // Calls still to make. Each producer runs its own range at once; a collider that goes away
    // clears the entries naming it, so every loop skips them.
    std::vector<Event> queue;
    int depth = 0;

    static bool IsOn(const Collider2D* c) { return c->slot_ >= 0 && c->isActiveAndEnabled(); }
    static bool ById(const Collider2D* a, const Collider2D* b) { return a->id_ < b->id_; }
    // Partner lists are kept sorted by address (cheap); calls are put in id order when queued.
    static bool Has(const std::vector<Collider2D*>& v, Collider2D* c) {
        return std::binary_search(v.begin(), v.end(), c);
    }
    static void Insert(std::vector<Collider2D*>& v, Collider2D* c) {
        v.insert(std::lower_bound(v.begin(), v.end(), c), c);
    }
    static bool Erase(std::vector<Collider2D*>& v, Collider2D* c) {
        auto it = std::lower_bound(v.begin(), v.end(), c);
        if (it == v.end() || *it != c) return false;
        v.erase(it);
        return true;
    }
    static bool Pairable(const Record& a, const Record& b) {
        return (a.trigger || b.trigger) && a.object != b.object;
    }

    void Measure();
    void UpdateDirty();
    void SweepAll();
    void QueueChanges();
    void Run(size_t from, size_t to);
    void Deliver(size_t i);
};

Physics2D::Physics2D(Engine& engine) : impl_(new Impl), engine_(engine) {}

Physics2D::~Physics2D() {
    for (auto& r : impl_->records) {
        r.collider->slot_ = -1;
        r.collider->physics_ = nullptr;
    }
    delete impl_;
}

void Physics2D::Register(Collider2D* c) {
    if (c->slot_ >= 0) return;
    if (c->id_ == 0) c->id_ = ++impl_->nextId;
    c->physics_ = this;
    c->slot_ = static_cast<int>(impl_->records.size());
    Impl::Record& r = impl_->records.emplace_back();
    r.collider = c;
    r.object = &c->gameObject();
}

void Physics2D::Unregister(Collider2D* c) {
    if (c->slot_ < 0) return;
    auto& recs = impl_->records;
    const int slot = c->slot_;
    // Gone from the partners' overlaps at once; they still name it (told) until the next step
    // reports their exits. The switched-off side itself forgets everything.
    for (Collider2D* p : recs[slot].now) Impl::Erase(recs[p->slot_].now, c);
    if (slot != static_cast<int>(recs.size()) - 1) {
        recs[slot] = std::move(recs.back());
        recs[slot].collider->slot_ = slot;
    }
    recs.pop_back();
    c->slot_ = -1;
}

void Physics2D::Forget(Collider2D* c, bool notify) {
    Unregister(c);
    c->physics_ = nullptr;
    Impl& im = *impl_;
    const size_t from = im.queue.size();
    for (auto& r : im.records)
        if (Impl::Erase(r.told, c) && notify)
            im.queue.push_back({r.collider, c, Impl::Kind::ExitForgotten});
    const size_t to = im.queue.size();
    im.Run(from, to);
    for (auto& ev : im.queue)
        if (ev.self == c || ev.other == c) ev.self = ev.other = nullptr;
}

// Boxes of this step; a collider whose box, trigger flag or presence changed is dirty.
void Physics2D::Impl::Measure() {
    dirty.clear();
    isDirty.assign(records.size(), 0);
    for (size_t i = 0; i < records.size(); ++i) {
        Record& r = records[i];
        Box b;
        bool in = false, kept = false;
        if (const Collider2D& c = *r.collider; c.isActiveAndEnabled()) {  // false: destroyed
            const Transform& t = c.transform();
            if (r.placeKept && t.worldLetGo() == r.worldLetGo && c.offset == r.offset &&
                c.size == r.size) {
                // Neither the transform nor a parent has moved since: most boxes stand still.
                in = r.inWorld;
                b = r.box;
                kept = true;
            } else {
                const Rect w = c.WorldBounds();
                in = w.width > 0 && w.height > 0;
                b = {w.xMin, w.xMax(), w.yMin, w.yMax()};
                (void)t.position();  // keeps the world matrix, so that a move lets it go
                kept = t.worldKept();
                r.worldLetGo = t.worldLetGo();
                r.offset = c.offset;
                r.size = c.size;
            }
        }
        r.placeKept = kept;
        const bool trigger = r.collider->isTrigger;
        if (in != r.inWorld || (in && (!(b == r.box) || trigger != r.trigger))) {
            dirty.push_back(static_cast<int>(i));
            isDirty[i] = 1;
        }
        r.inWorld = in;
        r.box = b;
        r.trigger = trigger;
    }
}

// Few colliders changed: test each of them against everything.
void Physics2D::Impl::UpdateDirty() {
    for (int d : dirty) {
        Record& r = records[d];
        for (Collider2D* p : r.now) Erase(records[p->slot_].now, r.collider);
        r.now.clear();
    }
    done.assign(records.size(), 0);
    for (int d : dirty) {
        Record& r = records[d];
        done[d] = 1;
        if (!r.inWorld) continue;
        for (size_t j = 0; j < records.size(); ++j) {
            Record& o = records[j];
            if (done[j] || !o.inWorld || !Pairable(r, o) || !Overlaps(r.box, o.box)) continue;
            Insert(r.now, o.collider);
            Insert(o.now, r.collider);
        }
    }
}

// Many changed: sort and sweep along x. For j after i, xMin(i) <= xMin(j), so once xMin(j) is
// within kMinOverlap of xMax(i) no later box can overlap i. A trigger is swept against every
// later box, a solid only against later triggers (two solids never pair). The y test is
// branch-free: candidates that pass it are collected first, then paired.
void Physics2D::Impl::SweepAll() {
    keys.clear();
    for (size_t i = 0; i < records.size(); ++i) {
        Record& r = records[i];
        r.now.clear();
        if (r.inWorld) keys.push_back({r.box.xMin, static_cast<int>(i)});
    }
    std::sort(keys.begin(), keys.end());  // small keys sort faster than whole boxes
    boxes.clear();
    for (const auto& [x, i] : keys) boxes.push_back({records[i].box, i, records[i].trigger});
    triggers.clear();  // indices into boxes, in sweep order
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].trigger) triggers.push_back(static_cast<int>(i));
    hits.resize(boxes.size());
    size_t nextTrigger = 0;  // first trigger after box i
    for (size_t i = 0; i < boxes.size(); ++i) {
        const SweepBox& a = boxes[i];
        const float limit = a.box.xMax - kMinOverlap;
        size_t n = 0;
        auto consider = [&](size_t j) {
            const Box& b = boxes[j].box;
            hits[n] = static_cast<int>(j);
            n += std::min(a.box.yMax, b.yMax) - std::max(a.box.yMin, b.yMin) > kMinOverlap;
        };
        while (nextTrigger < triggers.size() && triggers[nextTrigger] <= static_cast<int>(i))
            ++nextTrigger;
        if (a.trigger) {
            for (size_t j = i + 1; j < boxes.size() && boxes[j].box.xMin < limit; ++j) consider(j);
        } else {
            for (size_t t = nextTrigger; t < triggers.size(); ++t) {
                const size_t j = static_cast<size_t>(triggers[t]);
                if (!(boxes[j].box.xMin < limit)) break;
                consider(j);
            }
        }
        for (size_t k = 0; k < n; ++k) {
            const SweepBox& b = boxes[hits[k]];
            Record& ra = records[a.record];
            Record& rb = records[b.record];
            if (ra.object == rb.object || !Overlaps(a.box, b.box)) continue;
            ra.now.push_back(rb.collider);
            rb.now.push_back(ra.collider);
        }
    }
    for (auto& r : records) std::sort(r.now.begin(), r.now.end());
}

void Physics2D::Step() {
    Impl& im = *impl_;
    im.Measure();
    if (im.dirty.size() > 8 && im.dirty.size() * 4 > im.records.size())
        im.SweepAll();
    else if (!im.dirty.empty())
        im.UpdateDirty();
    im.QueueChanges();
}

// Calls in a fixed order: every exit before any enter, colliders by creation order.
void Physics2D::Impl::QueueChanges() {
    order.clear();
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].now != records[i].told) order.push_back(static_cast<int>(i));
    if (order.empty()) return;
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return ById(records[a].collider, records[b].collider); });
    const size_t from = queue.size();
    std::vector<Collider2D*> diff;
    for (const Kind kind : {Kind::Exit, Kind::Enter})
        for (int i : order) {
            const auto& r = records[i];
            const auto& gone = kind == Kind::Exit ? r.told : r.now;
            const auto& kept = kind == Kind::Exit ? r.now : r.told;
            diff.clear();
            std::set_difference(gone.begin(), gone.end(), kept.begin(), kept.end(),
                                std::back_inserter(diff));
            std::sort(diff.begin(), diff.end(), ById);
            for (Collider2D* o : diff) queue.push_back({r.collider, o, kind});
        }
    Run(from, queue.size());
}

void Physics2D::Impl::Run(size_t from, size_t to) {
    ++depth;
    for (size_t i = from; i < to && i < queue.size(); ++i) Deliver(i);
    if (--depth == 0) queue.clear();
}

void Physics2D::Impl::Deliver(size_t i) {
    // Re-checked now: earlier calls may have switched either side off or removed it.
    Collider2D* self = queue[i].self;
    Collider2D* other = queue[i].other;
    if (!self || !other || !IsOn(self)) return;
    const Kind kind = queue[i].kind;
    auto& told = records[self->slot_].told;
    if (kind == Kind::Exit) {
        if (!Erase(told, other)) return;
    } else if (kind == Kind::Enter) {
        if (!IsOn(other) || Has(told, other)) return;
        Insert(told, other);
    }
    GameObject& go = self->gameObject();
    const size_t n = go.components().size();  // components added by a call are not called
    for (size_t k = 0; k < n; ++k) {
        if (!queue[i].self || !queue[i].other || !IsOn(self)) return;
        Component* c = go.components()[k].get();
        if (c->isDestroyed()) continue;
        if (kind == Kind::Enter)
            c->OnTriggerEnter2D(*other);
        else
            c->OnTriggerExit2D(*other);
    }
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 world) const {
    struct Hit {
        int layer, order;
        float z;
        uint64_t id;
        Collider2D* collider;
    };
    std::vector<Hit> hits;
    for (const auto& r : impl_->records) {
        Collider2D* c = r.collider;
        if (!c->isActiveAndEnabled() || !c->WorldBounds().Contains(world)) continue;
        // The collider is as high as the topmost renderer drawn for its object; without any it
        // sorts below every renderer.
        int layer = -1, order = INT_MIN;
        for (SpriteRenderer* sr : c->gameObject().GetComponentsInChildren<SpriteRenderer>()) {
            if (!sr->enabled()) continue;
            const int l = sr->sortingLayerName->index();
            if (std::tie(l, sr->sortingOrder) > std::tie(layer, order)) {
                layer = l;
                order = sr->sortingOrder;
            }
        }
        hits.push_back({layer, order, c->transform().position().z, c->id_, c});
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.layer != b.layer) return a.layer > b.layer;
        if (a.order != b.order) return a.order > b.order;
        if (a.z != b.z) return a.z < b.z;
        return a.id < b.id;
    });
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits) out.push_back(h.collider);
    return out;
}

Collider2D* Physics2D::PickAt(Vec2 world) const {
    for (Collider2D* c : OverlapPointAll(world))
        if (!c->isTrigger) return c;
    return nullptr;
}

}  // namespace eng
