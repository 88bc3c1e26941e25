#include "ui/DragScroll.h"

#include <algorithm>

#include "platform/Input.h"
#include "platform/UI.h"

float DragScroll::Offset() const {
    return content ? content->anchoredPosition().y : 0;
}

float DragScroll::MaxOffset() const {
    const eng::RectTransform* viewport = gameObject().rectTransform();
    if (!content || !viewport) return 0;
    return std::max(0.f, content->sizeDelta->y - viewport->sizeDelta->y);
}

void DragScroll::ScrollTo(float offset) {
    if (content)
        content->SetAnchoredPosition(
            {content->anchoredPosition().x, std::clamp(offset, 0.f, MaxOffset())});
}

void DragScroll::OnDrag(const eng::DragEventData& e) {
    if (!canvas_) canvas_ = gameObject().GetComponentInParent<eng::Canvas>();
    const float scale = canvas_ && canvas_->scaleFactor > 0 ? canvas_->scaleFactor : 1;
    // Screen y grows downwards: a finger moving up brings the lower rows in.
    ScrollTo(Offset() - e.delta.y / scale);
}

void DragScroll::OnScroll(const eng::DragEventData& e) {
    constexpr float kNotch = 120;  // canvas units, about half a row
    ScrollTo(Offset() - e.scroll.y * kNotch);
}

void DragScroll::Update() {
    // Rows may go (a bought offer) or come (more offers): never past the last one.
    if (Offset() > MaxOffset()) ScrollTo(MaxOffset());
}
