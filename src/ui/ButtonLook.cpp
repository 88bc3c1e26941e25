/*
 * Chooses a button's look each frame from its off reason and the pointer flags, and recolours its
 * graphics only when the look changes. The pointer events just set flags; Update turns them into a
 * look and Show applies it. Original colours are stored while a tint is on, so each new look
 * starts from them and tints never pile up.
 */
#include "ui/ButtonLook.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/UI.h"

namespace {

// Each look as a change of the pictures' own colours.
eng::Color Tinted(eng::Color c, ButtonLook::Look look) {
    switch (look) {
        case ButtonLook::Look::Off:
            return {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, c.a};
        case ButtonLook::Look::Pressed:
            return {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, c.a};
        case ButtonLook::Look::Hover:
            // Moves each channel 18% of the way to white: 0.5 becomes 0.59, and 1 stays 1.
            return {c.r + (1 - c.r) * 0.18f, c.g + (1 - c.g) * 0.18f, c.b + (1 - c.b) * 0.18f, c.a};
        case ButtonLook::Look::Normal:
            break;
    }
    return c;
}

}  // namespace

std::function<void(const std::string&)> ButtonLook::tell;

ButtonLook& ButtonLook::SetOffReason(eng::GameObject& button, std::function<std::string()> why) {
    ButtonLook* look = button.GetComponent<ButtonLook>();
    if (!look) look = &button.AddComponent<ButtonLook>();
    look->offReason = std::move(why);
    return *look;
}

bool ButtonLook::Explain() {
    const std::string why = Reason();
    if (why.empty()) return false;
    const double now = engine().time.realtimeSinceStartup;
    if (now - lastToast_ >= REPEAT_SECONDS) {
        lastToast_ = now;
        if (tell) tell(why);
    }
    // True even when the toast was held back, so the caller still learns that the button is off.
    return true;
}

void ButtonLook::OnPointerEnter(const eng::PointerEventData& data) {
    if (!data.isTouch) hovered_ = true;  // a finger has no hover
}
void ButtonLook::OnPointerExit(const eng::PointerEventData&) {
    hovered_ = false;
    pressed_ = false;  // slid off: no longer pressed
}
void ButtonLook::OnPointerDown(const eng::PointerEventData&) {
    pressed_ = true;
}
void ButtonLook::OnPointerUp(const eng::PointerEventData& data) {
    pressed_ = false;
    if (data.isTouch) hovered_ = false;
}

void ButtonLook::Update() {
    // Off wins over pressed and hover, whatever the pointer is doing.
    if (!Reason().empty())
        Show(Look::Off);
    else
        Show(pressed_ ? Look::Pressed : hovered_ ? Look::Hover : Look::Normal);
}

void ButtonLook::OnDisable() {
    hovered_ = pressed_ = false;
    // Update stops while disabled, so the colours are restored here.
    Show(Look::Normal);
}

void ButtonLook::Show(Look look) {
    if (look == look_) return;
    // Back to the colours as they were, then the new look from them.
    for (const auto& [handle, colour] : colours_)
        if (eng::GameObject* go = engine().Resolve(handle))
            if (auto* g = go->GetComponent<eng::Graphic>()) g->color = colour;
    colours_.clear();
    look_ = look;
    if (look == Look::Normal) return;
    for (eng::Graphic* g : gameObject().GetComponentsInChildren<eng::Graphic>(true)) {
        // Restoring looks a graphic up by its object and finds this same one, so any other on the
        // object is left untinted.
        if (g->gameObject().GetComponent<eng::Graphic>() != g) continue;  // one per object
        if (std::find(keep_.begin(), keep_.end(), g->gameObject().handle()) != keep_.end())
            continue;
        colours_.emplace_back(g->gameObject().handle(), g->color);
        g->color = Tinted(g->color, look);
    }
}
