/*
 * Scrolls a grid by keeping one number, offset_, and deriving the view from it in Refresh. Drag,
 * wheel, glide and ScrollTo change the offset, clamped to the content; Refresh then moves the
 * content, frees the cells that left the view, binds those that entered and updates the scroll
 * bar. holders_ owns the cells, while visible_ only points at the ones in use; a holder with a
 * negative ItemIndex is free. A drag measures its speed as it goes and hands it to Update on
 * release, where it decays.
 */
#include "platform/ScrollGrid.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/UI.h"

namespace eng {

namespace {
// Below this speed (canvas units per second) the list stops gliding.
constexpr float kStopSpeed = 5;
// A release this long after the last move throws nothing.
constexpr double kStillAfter = 0.1;
}  // namespace

void ScrollGridBase::Start() {
    canvas_ = gameObject().GetComponentInParent<Canvas>();
    // Runs before the first Refresh, so a subclass can still set Parameters or items that the
    // first layout uses.
    OnGridStart();
    Refresh(false);
}

float ScrollGridBase::ViewportHeight() const {
    const RectTransform* rt = gameObject().rectTransform();
    return rt ? rt->rect().height : 0;
}

// Rows are rounded up, and the last one has no spacing below it. With the default parameters, 10
// items make 3 rows: 20 + 20 + 3 * 220 - 20 = 680, so a viewport 500 high can scroll by 180.
float ScrollGridBase::MaxScrollOffset() const {
    const int columns = std::max(Parameters.columns, 1);
    const int rows = (itemCount_ + columns - 1) / columns;
    const float content = Parameters.paddingTop + Parameters.paddingBottom + rows * RowHeight() -
                          (rows > 0 ? Parameters.spacing.y : 0);
    return std::max(0.f, content - ViewportHeight());
}

void ScrollGridBase::SetScrollOffset(float offset) {
    offset_ = std::clamp(offset, 0.f, MaxScrollOffset());
    Refresh(false);
}

void ScrollGridBase::ScrollTo(int index) {
    pendingScrollTo_ = index;
    if (index >= itemCount_) return;
    // Cleared once the index can be served; otherwise Update would scroll back to it every frame.
    pendingScrollTo_ = -1;
    velocity_ = 0;
    const int row = std::max(index, 0) / std::max(Parameters.columns, 1);
    SetScrollOffset(Parameters.paddingTop + row * RowHeight() + Parameters.cellSize.y / 2 -
                    ViewportHeight() / 2);
}

void ScrollGridBase::ResetItems(int count) {
    itemCount_ = std::max(count, 0);
    // A shorter list may end above the old offset.
    offset_ = std::clamp(offset_, 0.f, MaxScrollOffset());
    if (pendingScrollTo_ >= 0 && pendingScrollTo_ < itemCount_) ScrollTo(pendingScrollTo_);
    // ScrollTo refreshes without rebinding, so cells that stay in view would keep showing the old
    // items without this full pass.
    Refresh(true);
}

CellViewsHolder* ScrollGridBase::VisibleHolder(int index) const {
    auto it = visible_.find(index);
    return it == visible_.end() ? nullptr : it->second;
}

// Looks for the canvas again while none is known, and falls back to 1 for a scale that is not
// positive, because OnDrag divides by the result.
float ScrollGridBase::PixelsPerUnit() {
    if (!canvas_) canvas_ = gameObject().GetComponentInParent<Canvas>();
    const float sf = canvas_ ? canvas_->scaleFactor : 1;
    return sf > 0 ? sf : 1;
}

// Reuses the first free holder and builds a cell only when none is left. The caller must set
// ItemIndex at once, or the next call returns the same holder. Holders are allocated one by one,
// so the pointers in visible_ stay valid when holders_ grows.
CellViewsHolder& ScrollGridBase::TakeHolder() {
    for (auto& h : holders_)
        if (h->ItemIndex < 0) return *h;
    auto holder = CreateViewsHolder();
    Transform* parent = Parameters.content ? Parameters.content : &transform();
    holder->root = &engine().Instantiate(Parameters.cellTemplate, parent);
    holder->CollectViews();
    holders_.push_back(std::move(holder));
    return *holders_.back();
}

void ScrollGridBase::Refresh(bool rebindAll) {
    const GridParams& p = Parameters;
    const int columns = std::max(p.columns, 1);
    const int rows = (itemCount_ + columns - 1) / columns;
    if (RectTransform* c = p.content) {
        // The content hangs from the viewport's top (set here, as items may come before the
        // grid's first frame).
        c->anchorMin = {0, 1};
        c->anchorMax = {1, 1};
        c->pivot = {0.5f, 1};
        c->sizeDelta = {0, p.paddingTop + p.paddingBottom + rows * RowHeight()};
        // A positive y lifts the content, which brings lower rows into the viewport.
        c->SetAnchoredPosition({0, offset_});
    }
    // The rows in view and one spare row on each side.
    const float rowH = RowHeight() > 0 ? RowHeight() : 1;
    // With rows 220 high, top padding 20, offset 500 and a viewport of 500: floor(480 / 220) - 1 =
    // 1 is the first row and floor(980 / 220) + 1 = 5 the last, if the list is that long.
    const int first =
        std::max(0, static_cast<int>(std::floor((offset_ - p.paddingTop) / rowH)) - 1);
    const int last = std::min(
        rows - 1,
        static_cast<int>(std::floor((offset_ + ViewportHeight() - p.paddingTop) / rowH)) + 1);
    const int firstIndex = first * columns;
    // An empty list gives last = -1 and so an empty range, which releases every cell below.
    const int endIndex = last < first ? firstIndex : std::min(itemCount_, (last + 1) * columns);

    // Releasing comes before taking, so that the loop below can reuse these cells in the same pass
    // instead of building more.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (it->first >= firstIndex && it->first < endIndex) {
            ++it;
            continue;
        }
        it->second->ItemIndex = -1;
        if (it->second->root) it->second->root->SetActive(false);
        it = visible_.erase(it);
    }
    for (int i = firstIndex; i < endIndex; ++i) {
        CellViewsHolder* holder = VisibleHolder(i);
        const bool fresh = !holder;
        if (fresh) {
            holder = &TakeHolder();
            holder->ItemIndex = i;
            visible_[i] = holder;
        }
        if (GameObject* root = holder->root) {
            if (RectTransform* rt = root->rectTransform()) {
                rt->anchorMin = rt->anchorMax = {0.5f, 1};
                rt->pivot = {0.5f, 1};
                rt->sizeDelta = p.cellSize;
                const int col = i % columns, row = i / columns;
                // Columns are centred on the content's middle: 4 columns of 200 with spacing 20
                // sit at x = -330, -110, 110 and 330.
                rt->SetAnchoredPosition({(col - (columns - 1) / 2.f) * (p.cellSize.x + p.spacing.x),
                                         -(p.paddingTop + row * RowHeight())});
            }
            root->SetActive(true);
        }
        // A cell that stays in view is only placed again; it is bound anew just when the items
        // changed.
        if (fresh || rebindAll) BindCell(*holder);
    }
    UpdateScrollbar();
}

void ScrollGridBase::UpdateScrollbar() {
    RectTransform* track = Parameters.scrollbarTrack;
    RectTransform* handle = Parameters.scrollbarHandle;
    if (!track || !handle) return;
    const float trackH = track->rect().height;
    const float maxOffset = MaxScrollOffset();
    const float viewH = ViewportHeight();
    // maxOffset is the content height beyond the viewport, so 500 visible and 180 hidden give 500
    // / 680, about 0.74 of the track. The lower clamp keeps the handle from shrinking away on a
    // long list.
    const float share = maxOffset > 0 ? viewH / (viewH + maxOffset) : 1;
    const float handleH = trackH * std::clamp(share, 0.08f, 1.f);
    handle->anchorMin = {0.5f, 1};
    handle->anchorMax = {0.5f, 1};
    handle->pivot = {0.5f, 1};
    handle->sizeDelta = {handle->sizeDelta->x, handleH};
    const float t = maxOffset > 0 ? offset_ / maxOffset : 0;
    // The handle travels only the track's free length, so its bottom meets the track's end at the
    // largest offset.
    handle->SetAnchoredPosition({0, -(trackH - handleH) * t});
}

void ScrollGridBase::Update() {
    if (pendingScrollTo_ >= 0 && pendingScrollTo_ < itemCount_) ScrollTo(pendingScrollTo_);
    if (!dragging_ && velocity_ != 0) {
        const float dt = engine().time.unscaledDeltaTime;
        const float before = offset_;
        offset_ = std::clamp(offset_ + velocity_ * dt, 0.f, MaxScrollOffset());
        // Raising the rate to the power dt makes the slowdown independent of the frame rate: the
        // factors of one second's frames multiply to decelerationRate.
        velocity_ *= std::pow(Parameters.decelerationRate, dt);
        // At an end of the list, or slow enough: stop.
        if (std::abs(velocity_) < kStopSpeed || offset_ == before) velocity_ = 0;
    }
    // Runs even when nothing scrolls, so a changed viewport height or parameter shows on the next
    // frame.
    Refresh(false);
}

void ScrollGridBase::OnBeginDrag(const DragEventData&) {
    dragging_ = true;
    velocity_ = 0;
    dragVelocity_ = 0;
    // Gives the first OnDrag a start for its time interval.
    lastDragTime_ = engine().time.unscaledTime;
}

void ScrollGridBase::OnDrag(const DragEventData& e) {
    // Screen y grows downwards: a finger moving up scrolls further down the list.
    const float moved = -e.delta.y / PixelsPerUnit();
    const float before = offset_;
    offset_ = std::clamp(offset_ + moved, 0.f, MaxScrollOffset());
    const double now = engine().time.unscaledTime;
    const double dt = now - lastDragTime_;
    // Two moves at the same time would divide by zero; the second still scrolls but adds no speed
    // sample. Speed comes from the clamped offset, so pulling against an end of the list measures
    // 0.
    if (dt > 0) {
        // Smoothed, so that one uneven frame does not decide the throw.
        const float v = static_cast<float>((offset_ - before) / dt);
        // Zero stands for no sample yet, and the next one is taken whole: 100 and then 300 give
        // 200.
        dragVelocity_ = dragVelocity_ == 0 ? v : dragVelocity_ * 0.5f + v * 0.5f;
    }
    lastDragTime_ = now;
    Refresh(false);
}

void ScrollGridBase::OnEndDrag(const DragEventData&) {
    dragging_ = false;
    // No OnDrag refreshes the speed while the pointer rests, so an old lastDragTime_ means the
    // measured speed is stale.
    velocity_ = engine().time.unscaledTime - lastDragTime_ > kStillAfter ? 0 : dragVelocity_;
}

void ScrollGridBase::OnScroll(const DragEventData& e) {
    velocity_ = 0;
    SetScrollOffset(offset_ - e.scroll.y * Parameters.wheelStep);
}

}  // namespace eng
