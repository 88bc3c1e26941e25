#pragma once
// Small steps every play-scene popup takes with its parts.
#include <string>

#include "platform/GameObject.h"
#include "platform/UI.h"
#include "ui/PVUIView.h"

namespace popup {

inline eng::GameObject* ObjectOf(eng::Component* c) {
    return c ? &c->gameObject() : nullptr;
}

inline void SetActive(eng::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
inline void SetActive(eng::Component* c, bool on) {
    SetActive(ObjectOf(c), on);
}

// Shows a part: activates its object, then plays its view's show animation.
inline void Show(eng::GameObject* go) {
    if (!go) return;
    go->SetActive(true);
    if (auto* view = go->GetComponent<PVUIView>()) view->ShowView();
}
inline void Show(eng::Component* c) {
    Show(ObjectOf(c));
}

// Draws the popup's own canvas above every popup opened before it.
inline void BringToFront(eng::Component& popup) {
    static int opened = 0;
    if (auto* canvas = popup.gameObject().GetComponent<eng::Canvas>())
        canvas->sortingOrder = 100 + ++opened;
}

// "+{0}" of a coin amount.
inline std::string PlusCoins(int coins) {
    return "+" + std::to_string(coins);
}

}  // namespace popup
