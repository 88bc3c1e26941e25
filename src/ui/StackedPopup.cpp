/*
 * Keeps the open popups in order by a rising stamp, where 0 means closed. Opening, raising and
 * closing each restack the whole set: the list is sorted by stamp, canvases get consecutive
 * orders, and every popup but the last is covered. No list is stored; it is collected from the
 * engine each time.
 */
#include "ui/StackedPopup.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/UI.h"

namespace {
// Counts openings and raises: a later one puts its popup higher.
uint64_t g_lastRaise = 0;
}  // namespace

StackedPopup& StackedPopup::AddTo(eng::GameObject& root) {
    auto& stacked = root.AddComponent<StackedPopup>();
    stacked.group = root.GetComponent<eng::CanvasGroup>();
    if (!stacked.group) stacked.group = &root.AddComponent<eng::CanvasGroup>();
    return stacked;
}

std::vector<StackedPopup*> StackedPopup::Open(const eng::Engine& engine) {
    std::vector<StackedPopup*> open = engine.FindObjectsOfType<StackedPopup>();
    std::erase_if(open, [](const StackedPopup* p) { return p->raisedAt_ == 0; });
    std::sort(open.begin(), open.end(), [](const StackedPopup* a, const StackedPopup* b) {
        return a->raisedAt_ < b->raisedAt_;
    });
    return open;
}

void StackedPopup::Awake() {
    if (!canvas) canvas = GetComponent<eng::Canvas>();
}

void StackedPopup::OnEnable() {
    Raise();
}

void StackedPopup::OnDisable() {
    raisedAt_ = 0;  // closed: no longer among the open popups
    // Restores alpha and raycasts, so a popup closed while covered is not left hidden.
    SetCovered(false);
    Restack(engine(), this);
}

void StackedPopup::Raise() {
    // Incremented before use, so the first stamp is 1 and never the 0 that marks a closed popup.
    raisedAt_ = ++g_lastRaise;
    Restack(engine(), nullptr);
}

void StackedPopup::Restack(const eng::Engine& engine, const StackedPopup* leaving) {
    std::vector<StackedPopup*> open = Open(engine);
    std::erase(open, leaving);
    for (size_t i = 0; i < open.size(); ++i) {
        StackedPopup& p = *open[i];
        // Three open popups get 200, 201 and 202; the last one stays uncovered.
        if (p.canvas) p.canvas->sortingOrder = kBaseOrder + static_cast<int>(i);
        p.SetCovered(i + 1 < open.size());
    }
}

void StackedPopup::SetCovered(bool covered) {
    covered_ = covered;
    if (!group) return;
    group->alpha = covered ? 0.f : 1.f;
    group->blocksRaycasts = !covered;
}
