/*
 * Arranges the active children that have a rect, either as a list stacked down from the top or as
 * lines centred on the node. Positions are worked out afresh from the child order and the current
 * settings, so nothing is remembered between calls.
 */
#include "ui/RowLayout.h"

#include <algorithm>
#include <vector>

void RowLayout::Arrange() {
    std::vector<eng::RectTransform*> items;
    for (eng::Transform* child : transform().children())
        if (child->gameObject().activeSelf() && !child->gameObject().isDestroyed())
            if (auto* rt = child->gameObject().rectTransform()) items.push_back(rt);
    const int n = static_cast<int>(items.size());
    if (!centred) {
        // A list from the top down, each item a step below the one before.
        float y = 0;
        for (eng::RectTransform* rt : items) {
            // Here spacing is the gap between item edges, not the distance between centres.
            rt->SetAnchoredPosition({0, y - rt->sizeDelta->y / 2});
            y -= rt->sizeDelta->y + spacing;
        }
        // Two items 100 high at spacing 20 leave y at -240, so the height 240 includes a gap after
        // the last item.
        if (auto* self = gameObject().rectTransform()) self->sizeDelta = {self->sizeDelta->x, -y};
        return;
    }
    if (n == 0) return;
    const int line = perLine > 0 ? perLine : n;
    // Rounds up: 7 items at 3 per line need 3 lines.
    const int lines = (n + line - 1) / line;
    for (int i = 0; i < n; ++i) {
        const int row = i / line, col = i % line;
        // The last line may be shorter and is centred by its own count.
        const int inRow = std::min(line, n - row * line);
        // Three items at step 220 land at -220, 0 and 220.
        const float along = (static_cast<float>(col) - (inRow - 1) / 2.0f) * spacing;
        const float across = ((lines - 1) / 2.0f - static_cast<float>(row)) * lineSpacing;
        items[static_cast<size_t>(i)]->SetAnchoredPosition(vertical ? eng::Vec2{across, -along}
                                                                    : eng::Vec2{along, across});
    }
}
