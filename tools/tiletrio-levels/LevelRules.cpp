/*
 * Checks one level against the shipping rules and returns a sentence for each fault found. The
 * checks do not stop at the first fault, so one run names what there is to mend, and an empty list
 * means the level passes.
 */
#include "LevelRules.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace levels {

std::vector<std::string> RuleFaults(const LevelFile& level, int levelNumber) {
    std::vector<std::string> faults;
    const int n = level.CellCount();
    if (n > kMaxTiles)
        faults.push_back(std::to_string(n) + " tiles, more than " + std::to_string(kMaxTiles));
    const std::set<Config::ITEM_TYPE> kinds(level.items.begin(), level.items.end());
    if (kinds.size() != level.items.size()) faults.push_back("an item kind is listed twice");
    // Each kind needs a triple of its own: 30 tiles make 10 triples, so 10 kinds pass and 11 do
    // not.
    if (static_cast<int>(level.items.size()) > n / 3)
        faults.push_back(std::to_string(level.items.size()) + " item kinds for only " +
                         std::to_string(n / 3) + " triples: some would never appear");
    if (level.scale < kMinScale || level.scale > kMaxScale)
        faults.push_back("scale " + std::to_string(level.scale) + " is outside " +
                         std::to_string(kMinScale) + "..." + std::to_string(kMaxScale));
    if (std::abs(level.position.x) > kMaxOffCentre || std::abs(level.position.y) > kMaxOffCentre)
        faults.push_back("the board stands more than " + std::to_string(kMaxOffCentre) +
                         " units off centre");
    // The size test comes first because floors[1] does not exist on a board of one floor. Each
    // cell in the way adds its own fault.
    if (levelNumber == 1 && level.floors.size() > 1)
        for (const Vector2Int& c : level.floors[1].cells)
            if (c.y == 0 && c.x >= -2 && c.x <= 0)
                faults.push_back("floor 1 holds (" + std::to_string(c.x) +
                                 ", 0), where the first tutorial puts a tile");
    return faults;
}

}  // namespace levels
