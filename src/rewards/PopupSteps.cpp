/*
 * Holds the small steps the popups share: showing and hiding parts, ordering roots, timing a show
 * and building its prize rows. The show, hide and switch helpers accept a null part and do nothing
 * then, so callers need not test optional parts. Parts with a PVUIView are shown and hidden
 * through it; others are just switched on or off.
 */
#include "rewards/PopupSteps.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/UI.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"
#include "ui/StackedPopup.h"

namespace popup {

namespace {
// A popup root without a place in the popup stack: opened later, drawn above earlier ones.
int g_nextOrder = StackedPopup::kBaseOrder;
}  // namespace

void SetActive(eng::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

PVUIView* ViewOf(eng::GameObject* go) {
    return go ? go->GetComponent<PVUIView>() : nullptr;
}

void Show(eng::GameObject* go) {
    if (!go) return;
    go->SetActive(true);
    if (PVUIView* view = ViewOf(go)) view->ShowView();
}

void ResetAndShow(PVUIButton* button) {
    if (!button) return;
    // Off first, so a button that is already active is activated afresh before its view shows.
    button->gameObject().SetActive(false);
    Show(&button->gameObject());
}

void Hide(eng::GameObject* go) {
    if (!go) return;
    if (PVUIView* view = ViewOf(go))
        view->HideView();
    else
        go->SetActive(false);
}

void SetInteractable(PVUIButton* button, bool on) {
    if (button) button->SetInteractable(on);
}

void BringToFront(eng::GameObject& root) {
    if (auto* stacked = root.GetComponent<StackedPopup>()) {
        if (root.activeInHierarchy()) stacked->Raise();  // else it rises as it opens
        return;
    }
    if (auto* canvas = root.GetComponent<eng::Canvas>()) canvas->sortingOrder = g_nextOrder++;
}

// Opened at 10 s with a step at 2.6 s, it waits 2.1 s when called at 10.5 s and 0 s when called at
// 13 s.
eng::WaitForSeconds Until(const eng::Component& owner, double openedAt, float at) {
    const double left = openedAt + at - owner.engine().time.time;
    return eng::WaitForSeconds(static_cast<float>(std::max(left, 0.0)));
}

eng::GameObject* CreateItem(eng::Engine& engine, const ItemTemplates& templates,
                            Config::SHOPITEM type, eng::Transform* parent) {
    const auto index = static_cast<size_t>(type);
    // A negative enum value turns into a huge size_t, so this one comparison rejects it too.
    if (index >= templates.size() || !engine.HasTemplate(templates[index])) return nullptr;
    return &engine.Instantiate(templates[index], parent);
}

void DestroyChildren(eng::Transform* node) {
    if (!node) return;
    while (node->childCount() > 0) {
        eng::Transform* child = node->GetChild(node->childCount() - 1);
        // The loop ends on childCount, so the child is detached here rather than relying on
        // Destroy to lower the count at once.
        child->SetParent(nullptr, false);
        node->engine().Destroy(child->gameObject());
    }
}

std::string Plus(int count) {
    return "+" + std::to_string(count);
}

std::string Times(int count) {
    return "x" + std::to_string(count);
}

}  // namespace popup
