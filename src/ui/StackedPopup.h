#pragma once
// One popup among those open at once. The popup opened (or raised) last is on top: its canvas
// draws above the canvas of every other open popup, whatever orders they were built with, and
// the popups under it are hidden behind its dim (drawn at no alpha and passed by taps) until it
// closes. The screen thus shows one dim and one popup, never a lower popup's ribbon or close
// button over the top one, nor two panels seen through each other while the top one fades in.
//
// It sits on the popup's root, the object that is activated to open the popup and deactivated
// once it has closed; the layout adds it with AddTo.
#include <cstdint>
#include <vector>

#include "platform/GameObject.h"

namespace eng {
class Canvas;
class CanvasGroup;
class Engine;
}  // namespace eng

class StackedPopup : public eng::Component {
  public:
    // The canvases of the open popups take the orders from here on, the lowest popup first:
    // above the screens (HUD and menu), below the effects and the toasts.
    static constexpr int kBaseOrder = 200;

    // The popup's own canvas, raised while the popup is on top: one on the root unless the
    // layout names another; null for a popup drawn within its screen's canvas.
    eng::Canvas* canvas = nullptr;
    // On the root: hides the whole popup, dim included, while another one covers it.
    eng::CanvasGroup* group = nullptr;

    // Adds the component and its group to a popup's root (at build time).
    static StackedPopup& AddTo(eng::GameObject& root);
    // The open popups, lowest first.
    static std::vector<StackedPopup*> Open(const eng::Engine& engine);

    // Puts this open popup above the others (a popup asked to open again while it is open).
    void Raise();
    // True while another popup opened later covers this one.
    bool IsCovered() const { return covered_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Orders the open popups' canvases and hides all but the top one; `leaving` is closing.
    static void Restack(const eng::Engine& engine, const StackedPopup* leaving);
    void SetCovered(bool covered);

    uint64_t raisedAt_ = 0;  // when it was last opened or raised: the later, the higher
    bool covered_ = false;
};
