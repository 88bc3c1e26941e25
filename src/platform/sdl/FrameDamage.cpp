#include "platform/sdl/FrameDamage.h"

#include <algorithm>

namespace eng {

bool PixelRect::Intersects(const PixelRect& o) const {
    return !Empty() && !o.Empty() && x < o.Right() && o.x < Right() && y < o.Bottom() &&
           o.y < Bottom();
}

bool PixelRect::Contains(const PixelRect& o) const {
    return o.Empty() || (x <= o.x && y <= o.y && o.Right() <= Right() && o.Bottom() <= Bottom());
}

PixelRect PixelRect::Union(const PixelRect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    return {x0, y0, std::max(Right(), o.Right()) - x0, std::max(Bottom(), o.Bottom()) - y0};
}

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(Right(), o.Right()), y1 = std::min(Bottom(), o.Bottom());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {
// More areas than this are drawn as their bounding box: each area walks every piece.
constexpr size_t kMostAreas = 24;
// Damage over this share of the screen is drawn as one full frame.
constexpr double kFullShare = 0.6;
// Up to this many pieces changed in place are found without pairing every piece anew.
constexpr size_t kFewChanges = 64;

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}

uint64_t MatchKey(const DrawnPiece& p) {
    uint64_t h = Mix(p.key, uint64_t(uint32_t(p.bounds.x)) << 32 | uint32_t(p.bounds.y));
    return Mix(h, uint64_t(uint32_t(p.bounds.w)) << 32 | uint32_t(p.bounds.h));
}
}  // namespace

void FrameDamage::Add(PixelRect r) {
    r = r.Intersect(screen_);
    if (!r.Empty()) damage_.push_back(r);
}

void FrameDamage::Merge() {
    if (damage_.size() > 2 * kMostAreas) {
        PixelRect all;
        for (const PixelRect& r : damage_) all = all.Union(r);
        damage_.assign(1, all);
        return;
    }
    // Overlapping areas become their bounding box, until all are disjoint (so that no pixel is
    // blended twice).
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < damage_.size() && !merged; ++i)
            for (size_t j = i + 1; j < damage_.size(); ++j)
                if (damage_[i].Intersects(damage_[j])) {
                    damage_[i] = damage_[i].Union(damage_[j]);
                    damage_.erase(damage_.begin() + long(j));
                    merged = true;
                    break;
                }
    }
    if (damage_.size() > kMostAreas) {
        PixelRect all;
        for (const PixelRect& r : damage_) all = all.Union(r);
        damage_.assign(1, all);
    }
}

bool FrameDamage::GrowOverInexactPieces() {
    bool grew = false;
    for (PixelRect& d : damage_)
        for (const DrawnPiece& p : last_)
            if (!p.exact && d.Intersects(p.bounds) && !d.Contains(p.bounds)) {
                d = d.Union(p.bounds);
                grew = true;
            }
    return grew;
}

const std::vector<PixelRect>& FrameDamage::Next(std::vector<DrawnPiece>&& pieces, PixelRect screen,
                                                bool full, const std::vector<PixelRect>& also) {
    damage_.clear();
    screen_ = screen;
    for (DrawnPiece& p : pieces) p.bounds = p.bounds.Intersect(screen);
    if (full) {
        last_ = std::move(pieces);
        damage_.push_back(screen);
        return damage_;
    }

    auto same = [](const DrawnPiece& a, const DrawnPiece& b) {
        return a.key == b.key && a.bounds == b.bounds;
    };
    for (const PixelRect& r : also) Add(r);
    if (damage_.empty() &&
        std::equal(pieces.begin(), pieces.end(), last_.begin(), last_.end(), same)) {
        last_ = std::move(pieces);
        return damage_;  // the usual still frame
    }
    // The usual changed frame: as many pieces as before, a few of them different in place. Each
    // unchanged piece is drawn in the same order among the others, so the old and new bounds of
    // the different ones hold every pixel that may change.
    if (pieces.size() == last_.size()) {
        std::vector<size_t>& changed = changed_;
        changed.clear();
        for (size_t j = 0; j < pieces.size() && changed.size() <= kFewChanges; ++j)
            if (!same(pieces[j], last_[j])) changed.push_back(j);
        // A piece that only changed its place in the order is paired below (less to draw).
        bool moved = false;
        for (size_t i = 0; i < changed.size() && !moved && changed.size() <= kFewChanges; ++i)
            for (size_t j = 0; j < changed.size() && !moved; ++j)
                moved = same(pieces[changed[i]], last_[changed[j]]);
        if (changed.size() <= kFewChanges && !moved) {
            for (size_t j : changed) {
                Add(pieces[j].bounds);
                Add(last_[j].bounds);
            }
            last_ = std::move(pieces);
            return Settle();
        }
    }
    // Pair every new piece with an unused old one of the same key and place.
    std::vector<std::pair<uint64_t, int>> old;
    old.reserve(last_.size());
    for (size_t i = 0; i < last_.size(); ++i) old.emplace_back(MatchKey(last_[i]), int(i));
    std::sort(old.begin(), old.end());
    std::vector<int> newIndexOfOld(last_.size(), -1);
    for (size_t j = 0; j < pieces.size(); ++j) {
        const DrawnPiece& p = pieces[j];
        const uint64_t k = MatchKey(p);
        bool matched = false;
        for (auto it = std::lower_bound(old.begin(), old.end(), std::make_pair(k, -1));
             it != old.end() && it->first == k; ++it) {
            const DrawnPiece& o = last_[size_t(it->second)];
            if (newIndexOfOld[size_t(it->second)] < 0 && o.key == p.key && o.bounds == p.bounds) {
                newIndexOfOld[size_t(it->second)] = int(j);
                matched = true;
                break;
            }
        }
        if (!matched) Add(p.bounds);
    }
    // Vanished pieces, and unchanged ones now drawn before a piece they used to be drawn after
    // (the kept ones stay in order among themselves, so every swapped pair shows in the damage).
    int latest = -1;
    for (size_t i = 0; i < last_.size(); ++i) {
        const int j = newIndexOfOld[i];
        if (j < 0 || j < latest)
            Add(last_[i].bounds);
        else
            latest = j;
    }
    last_ = std::move(pieces);
    return Settle();
}

const std::vector<PixelRect>& FrameDamage::Settle() {
    Merge();
    bool settled = false;
    for (int pass = 0; pass < 8 && !settled; ++pass) {
        settled = !GrowOverInexactPieces();
        if (!settled) Merge();
    }
    long area = 0;
    for (const PixelRect& r : damage_) area += r.Area();
    if (!settled || area > kFullShare * double(screen_.Area())) damage_.assign(1, screen_);
    return damage_;
}

}  // namespace eng
