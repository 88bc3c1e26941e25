/*
 * Finds the popup button that the back input should press by testing what lies under each marked
 * button's centre. One handler serves all marks: the first to wake installs it, and it searches
 * afresh at every press.
 */
#include "ui/BackButton.h"

#include "platform/Engine.h"
#include "platform/PointerDispatch.h"
#include "platform/UI.h"
#include "ui/PVUIButton.h"

namespace {

// Climbs from the hit object to the root, because a tap often lands on a button's child picture or
// caption. A null hit gives false.
bool IsSelfOrBelow(const eng::GameObject* hit, const eng::GameObject& node) {
    for (const eng::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &node) return true;
    return false;
}

}  // namespace

void BackButton::Awake() {
    eng::Engine& e = engine();
    if (!e.back.Has(eng::BackInput::Level::Popups))
        e.back.Set(eng::BackInput::Level::Popups, [&e] { return PressVisible(e); });
}

bool BackButton::PressVisible(eng::Engine& engine) {
    const int w = engine.input.screenWidth, h = engine.input.screenHeight;
    for (BackButton* mark : engine.FindObjectsOfType<BackButton>()) {
        eng::GameObject& go = mark->gameObject();
        auto* button = go.GetComponent<PVUIButton>();
        const eng::RectTransform* rt = go.rectTransform();
        const eng::Canvas* canvas = go.GetComponentInParent<eng::Canvas>();
        if (!button || !rt || !canvas) continue;
        // The rect's centre, not the object's origin, which a pivot can place elsewhere.
        const eng::Vec2 centre = rt->rect().center();
        const eng::Vec3 world = rt->TransformPoint({centre.x, centre.y, 0});
        const eng::Vec3 local = canvas->transform().InverseTransformPoint(world);
        const eng::Vec2 screen = canvas->CanvasToScreen(local.xy(), w, h);
        if (!IsSelfOrBelow(engine.pointers().HitTest(screen), go)) continue;
        button->OnPointerClick({-1, screen, false});
        return true;
    }
    return false;
}
