#include "platform/Physics2D.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>

#include "platform/Engine.h"
#include "platform/Render.h"

namespace eng {

// ---- Collider2D ---------------------------------------------------------------------------

Collider2D::~Collider2D() {
    // Normally forgotten in OnDestroy already; this only guards against a dangling partner.
    if (physics_) physics_->Forget(this, false);
}

Rect Collider2D::WorldBounds() const {
    const Vec3 p = transform().position();
    const Vec3 s = transform().lossyScale();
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
        Collider2D* collider;
        std::vector<Collider2D*> told;  // partners this collider was told of, by id
        std::vector<Collider2D*> now;   // partners found by the current step, by id
    };
    struct Box {
        float xMin, xMax, yMin, yMax;
        int record;
    };
    enum class Kind { Exit, Enter, ExitForgotten };
    struct Event {
        Collider2D* self;
        Collider2D* other;
        Kind kind;
    };

    std::vector<Record> records;  // switched-on colliders; Collider2D::slot_ indexes this
    uint64_t nextId = 0;
    std::vector<Box> boxes;  // scratch of Step
    std::vector<int> order;  // scratch of Step
    // Calls still to make. Each producer runs its own range at once; a collider that goes away
    // clears the entries naming it, so every loop skips them.
    std::vector<Event> queue;
    int depth = 0;

    static bool IsOn(const Collider2D* c) { return c->slot_ >= 0 && c->isActiveAndEnabled(); }
    static bool ById(const Collider2D* a, const Collider2D* b) { return a->id_ < b->id_; }
    static bool Has(const std::vector<Collider2D*>& v, Collider2D* c) {
        return std::binary_search(v.begin(), v.end(), c, ById);
    }
    static void Insert(std::vector<Collider2D*>& v, Collider2D* c) {
        v.insert(std::lower_bound(v.begin(), v.end(), c, ById), c);
    }
    static bool Erase(std::vector<Collider2D*>& v, Collider2D* c) {
        auto it = std::lower_bound(v.begin(), v.end(), c, ById);
        if (it == v.end() || *it != c) return false;
        v.erase(it);
        return true;
    }

    void FindOverlaps();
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
    impl_->records.push_back({c, {}, {}});
}

void Physics2D::Unregister(Collider2D* c) {
    if (c->slot_ < 0) return;
    auto& recs = impl_->records;
    const int slot = c->slot_;
    // The switched-off side forgets its partners; they still name it until the next step.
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

void Physics2D::Impl::FindOverlaps() {
    boxes.clear();
    for (size_t i = 0; i < records.size(); ++i) {
        Record& r = records[i];
        r.now.clear();
        if (!r.collider->isActiveAndEnabled()) continue;  // destroyed, not yet removed
        const Rect b = r.collider->WorldBounds();
        if (!(b.width > 0 && b.height > 0)) continue;  // an empty box overlaps nothing
        boxes.push_back({b.xMin, b.xMax(), b.yMin, b.yMax(), static_cast<int>(i)});
    }
    // Sort and sweep along x. For j after i, xMin(i) <= xMin(j) < xMax(j); the strict test
    // xMin(j) < xMax(i) then means a positive overlap along x.
    std::sort(boxes.begin(), boxes.end(),
              [](const Box& a, const Box& b) { return a.xMin < b.xMin; });
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& a = boxes[i];
        for (size_t j = i + 1; j < boxes.size() && boxes[j].xMin < a.xMax; ++j) {
            const Box& b = boxes[j];
            if (std::max(a.yMin, b.yMin) >= std::min(a.yMax, b.yMax)) continue;
            Record& ra = records[a.record];
            Record& rb = records[b.record];
            if (!ra.collider->isTrigger && !rb.collider->isTrigger) continue;
            if (&ra.collider->gameObject() == &rb.collider->gameObject()) continue;
            ra.now.push_back(rb.collider);
            rb.now.push_back(ra.collider);
        }
    }
    for (auto& r : records) std::sort(r.now.begin(), r.now.end(), ById);
}

void Physics2D::Step() {
    Impl& im = *impl_;
    im.FindOverlaps();
    bool changed = false;
    for (const auto& r : im.records)
        if (r.now != r.told) {
            changed = true;
            break;
        }
    if (!changed) return;

    // Calls in a fixed order: every exit before any enter, colliders by creation order.
    im.order.resize(im.records.size());
    for (size_t i = 0; i < im.order.size(); ++i) im.order[i] = static_cast<int>(i);
    std::sort(im.order.begin(), im.order.end(), [&](int a, int b) {
        return Impl::ById(im.records[a].collider, im.records[b].collider);
    });
    const size_t from = im.queue.size();
    for (int i : im.order) {
        const auto& r = im.records[i];
        for (Collider2D* o : r.told)
            if (!Impl::Has(r.now, o)) im.queue.push_back({r.collider, o, Impl::Kind::Exit});
    }
    for (int i : im.order) {
        const auto& r = im.records[i];
        for (Collider2D* o : r.now)
            if (!Impl::Has(r.told, o)) im.queue.push_back({r.collider, o, Impl::Kind::Enter});
    }
    im.Run(from, im.queue.size());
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
            const int l = SortingLayerIndex(sr->sortingLayerName);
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
