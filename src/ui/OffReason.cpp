/*
 * Greys or restores the graphics under a button as its reason comes and goes, and answers taps on
 * it with that reason. Update and Explain each ask Reason afresh, so a tap does not depend on the
 * greying having caught up. SetGreyed saves the colours on the way in and writes them back on the
 * way out.
 */
#include "ui/OffReason.h"

#include "platform/Engine.h"
#include "platform/UI.h"
#include "services/NotificationPopup.h"

namespace {
constexpr float kGrey = 0.55f;  // the greyed colour, as a share of the picture's own
}

OffReason& OffReason::Set(eng::GameObject& button, std::function<std::string()> why) {
    OffReason* off = button.GetComponent<OffReason>();
    if (!off) off = &button.AddComponent<OffReason>();
    off->reason = std::move(why);
    return *off;
}

bool OffReason::Explain() {
    const std::string why = Reason();
    if (why.empty()) return false;
    const double now = engine().time.realtimeSinceStartup;
    // After a toast at 5.0 s, a tap at 5.4 s shows nothing but is still reported as handled; one
    // at 6.0 s shows the text again.
    if (now - lastToast_ >= REPEAT_SECONDS) {
        lastToast_ = now;
        NotificationPopup::Show(why.c_str());
    }
    return true;
}

void OffReason::Update() {
    SetGreyed(!Reason().empty());
}

void OffReason::OnDisable() {
    SetGreyed(false);
}

void OffReason::SetGreyed(bool on) {
    // Without this check the next Update would save the greyed colours as the originals and darken
    // them again, 0.55 becoming about 0.30.
    if (on == greyed_) return;
    greyed_ = on;
    if (on) {
        colours_.clear();
        for (eng::Graphic* g : gameObject().GetComponentsInChildren<eng::Graphic>(true)) {
            // Restoring finds a graphic through GetComponent on its object, so only the one that
            // call returns may be changed here.
            if (g->gameObject().GetComponent<eng::Graphic>() != g) continue;  // one per object
            colours_.emplace_back(g->gameObject().handle(), g->color);
            g->color = {g->color.r * kGrey, g->color.g * kGrey, g->color.b * kGrey, g->color.a};
        }
        return;
    }
    for (const auto& [handle, colour] : colours_)
        if (eng::GameObject* go = engine().Resolve(handle))
            if (auto* g = go->GetComponent<eng::Graphic>()) g->color = colour;
    colours_.clear();
}
