#include "rules/HintChoice.h"

#include <algorithm>

namespace rules {
namespace {

// Item groups in first-met order of the backward walk.
struct Groups {
    std::vector<int> order;                   // items
    std::vector<std::vector<int>> touchable;  // parallel to order
    std::vector<std::vector<int>> all;        // parallel to order

    const std::vector<int>* Find(const std::vector<std::vector<int>>& lists, int item) const {
        const auto it = std::find(order.begin(), order.end(), item);
        return it == order.end() ? nullptr : &lists[it - order.begin()];
    }
};

Groups Split(const std::vector<HintBoardTile>& boardOrder) {
    Groups g;
    for (auto it = boardOrder.rbegin(); it != boardOrder.rend(); ++it) {
        auto pos = std::find(g.order.begin(), g.order.end(), it->item);
        if (pos == g.order.end()) {
            g.order.push_back(it->item);
            g.touchable.emplace_back();
            g.all.emplace_back();
            pos = g.order.end() - 1;
        }
        const size_t i = pos - g.order.begin();
        if (it->touchable) g.touchable[i].push_back(it->id);
        g.all[i].push_back(it->id);
    }
    return g;
}

int CountInRow(const std::vector<int>& row, int item) {
    return static_cast<int>(std::count(row.begin(), row.end(), item));
}

bool Seen(std::vector<int>& seen, int item) {
    if (std::find(seen.begin(), seen.end(), item) != seen.end()) return true;
    seen.push_back(item);
    return false;
}

// Complete what waits in the row from uncovered tiles.
std::vector<int> CompleteFromRow(const Groups& g, const std::vector<int>& row) {
    const size_t n = row.size();
    std::vector<int> seen;
    for (int item : row) {
        if (Seen(seen, item)) break;
        const int count = CountInRow(row, item);
        const auto* group = g.Find(g.touchable, item);
        if (count == 2 && n <= 6 && group && !group->empty()) return {(*group)[0]};
        if (count == 1 && n <= 5 && group && group->size() >= 2) return {(*group)[0], (*group)[1]};
    }
    return {};
}

std::vector<int> FreeTriple(const Groups& g) {
    for (const auto* lists : {&g.touchable, &g.all})
        for (const auto& group : *lists)
            if (group.size() >= 3) return {group[0], group[1], group[2]};
    return {};
}

std::vector<int> TwoForWaitingItem(const Groups& g, const std::vector<int>& row) {
    for (int item : row) {
        const auto* group = g.Find(g.all, item);
        if (group && group->size() >= 2)
            return {(*group)[group->size() - 1], (*group)[group->size() - 2]};
    }
    return {};
}

std::vector<int> OneMissing(const Groups& g, const std::vector<int>& row,
                            std::vector<std::string>& log) {
    log.emplace_back("Tim 1 item mo cho xuong");
    std::vector<int> seen;
    for (int item : row) {
        if (Seen(seen, item)) return {};
        if (CountInRow(row, item) != 2) continue;
        log.emplace_back("countItemData == 2");
        log.emplace_back("itemData:ITEM_" + std::to_string(item));
        const auto* group = g.Find(g.all, item);
        if (group && !group->empty()) return {group->back()};
    }
    return {};
}

}  // namespace

HintChoice ChooseHintTiles(const std::vector<HintBoardTile>& boardOrder,
                           const std::vector<int>& rowItems) {
    HintChoice out;
    const Groups g = Split(boardOrder);
    const size_t n = rowItems.size();
    if (n >= 1) out.tiles = CompleteFromRow(g, rowItems);
    if (out.tiles.empty()) {
        if (n <= 4)
            out.tiles = FreeTriple(g);
        else if (n == 5)
            out.tiles = TwoForWaitingItem(g, rowItems);
        else
            out.tiles = OneMissing(g, rowItems, out.log);
    }
    return out;
}

}  // namespace rules
