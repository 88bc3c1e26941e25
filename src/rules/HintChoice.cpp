/*
 * Picks the tiles for a hint by trying rules in a fixed order. Split groups the board by item,
 * once for touchable tiles and once for all. ChooseHintTiles first tries to finish what already
 * waits in the row, and if that finds nothing it picks one fallback by the row's length. Each rule
 * returns tile ids, an empty list meaning that it found none.
 */
#include "rules/HintChoice.h"

#include <algorithm>
#include <utility>

namespace rules {
namespace {

// Item groups of the backward walk. The groups of all tiles come in the order their item is
// first met; the touchable groups in the order their first touchable tile is met, so a covered
// tile met early does not move its item's touchable group forward.
struct Groups {
    using List = std::vector<std::pair<int, std::vector<int>>>;  // item -> tile ids
    List touchable;
    List all;

    // The pointer leads into the list itself, so it holds only while the groups stay unchanged.
    // Null means the item has no group.
    static const std::vector<int>* Find(const List& lists, int item) {
        for (const auto& [groupItem, ids] : lists)
            if (groupItem == item) return &ids;
        return nullptr;
    }
    static void Append(List& lists, int item, int id) {
        for (auto& [groupItem, ids] : lists)
            if (groupItem == item) {
                ids.push_back(id);
                return;
            }
        lists.emplace_back(item, std::vector<int>{id});
    }
};

Groups Split(const std::vector<HintBoardTile>& boardOrder) {
    Groups g;
    // Walking in reverse puts the end of the board first in each group, so index 0 is a late tile
    // and back() an early one.
    for (auto it = boardOrder.rbegin(); it != boardOrder.rend(); ++it) {
        if (it->touchable) Groups::Append(g.touchable, it->item, it->id);
        Groups::Append(g.all, it->item, it->id);
    }
    return g;
}

int CountInRow(const std::vector<int>& row, int item) {
    return static_cast<int>(std::count(row.begin(), row.end(), item));
}

// Tests and records in one call: the first query for an item returns false, later ones true.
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
        const auto* group = Groups::Find(g.touchable, item);
        // The limits keep the result within the seven slots: 6 + 1 for a waiting pair, 5 + 2 for a
        // single.
        if (count == 2 && n <= 6 && group && !group->empty()) return {(*group)[0]};
        if (count == 1 && n <= 5 && group && group->size() >= 2) return {(*group)[0], (*group)[1]};
    }
    return {};
}

std::vector<int> FreeTriple(const Groups& g) {
    // Covered tiles are considered only when no item has three touchable ones.
    for (const auto* lists : {&g.touchable, &g.all})
        for (const auto& [item, group] : *lists)
            if (group.size() >= 3) return {group[0], group[1], group[2]};
    return {};
}

// Takes the group's last two entries, last first: ids 9, 6, 2 give 2, then 6. Touchability is not
// checked here.
std::vector<int> TwoForWaitingItem(const Groups& g, const std::vector<int>& row) {
    for (int item : row) {
        const auto* group = Groups::Find(g.all, item);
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
        // Only a waiting pair can be completed by one tile.
        if (CountInRow(row, item) != 2) continue;
        log.emplace_back("countItemData == 2");
        log.emplace_back("itemData:ITEM_" + std::to_string(item));
        const auto* group = Groups::Find(g.all, item);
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
        // The fallback follows the free slots: up to four waiting leave room for three tiles, five
        // for two, and six for one.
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
