#include "LevelRules.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace levels {

std::vector<std::string> RuleFaults(const LevelFile& level, int levelNumber) {
    std::vector<std::string> faults;
    const int n = level.CellCount();
    if (n == 0) faults.push_back("the level has no tiles");
    if (n % 3 != 0) faults.push_back(std::to_string(n) + " tiles is no multiple of three");
    if (n > kMaxTiles)
        faults.push_back(std::to_string(n) + " tiles, more than " + std::to_string(kMaxTiles));
    const std::set<Config::ITEM_TYPE> kinds(level.items.begin(), level.items.end());
    if (kinds.size() != level.items.size()) faults.push_back("an item kind is listed twice");
    if (static_cast<int>(level.items.size()) > n / 3)
        faults.push_back(std::to_string(level.items.size()) + " item kinds for only " +
                         std::to_string(n / 3) + " triples: some would never appear");
    const auto& stars = level.config.listScrore_Stars;
    if (!std::is_sorted(stars.begin(), stars.end()))
        faults.push_back("the star thresholds go down");
    for (const auto* list : {&level.config.listRewards_CoinValue, &level.config.listXReward_Value,
                             &level.config.listXReward_Percent})
        if (std::any_of(list->begin(), list->end(), [](int v) { return v < 0; }))
            faults.push_back("a reward is negative");
    if (level.config.timeA < 0) faults.push_back("timeA is negative");
    if (level.scale < 0.3f || level.scale > 2.0f)
        faults.push_back("scale " + std::to_string(level.scale) + " is outside 0.3...2");
    if (std::abs(level.position.x) > 10 || std::abs(level.position.y) > 10)
        faults.push_back("the level's position is more than 10 units off centre");
    if (levelNumber == 1 && level.floors.size() > 1)
        for (const Vector2Int& c : level.floors[1].cells)
            if (c.y == 0 && c.x >= -2 && c.x <= 0)
                faults.push_back("floor 1 holds (" + std::to_string(c.x) +
                                 ", 0), where the first tutorial puts a tile");
    return faults;
}

}  // namespace levels
