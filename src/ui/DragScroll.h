#pragma once
// A list taller than its viewport follows the finger: the component sits on the viewport (a
// RectMask2D clips the rows) and moves `content`, anchored at the viewport's top, between the
// first row at the top and the last row at the bottom.
#include "platform/GameObject.h"

namespace eng {
class RectTransform;
class Canvas;
}  // namespace eng

class DragScroll : public eng::Component {
  public:
    eng::RectTransform* content = nullptr;

    // How far the content is scrolled, in canvas units from the top.
    float Offset() const;

  protected:
    bool HandlesDrag() const override { return true; }
    void OnDrag(const eng::DragEventData& e) override;
    // The wheel: a notch away from the user goes back toward the first row.
    void OnScroll(const eng::DragEventData& e) override;
    void Update() override;

  private:
    float MaxOffset() const;
    void ScrollTo(float offset);
    eng::Canvas* canvas_ = nullptr;
};
