#pragma once
// Star-score and reward settings of one level, carried by the level file.
#include <cstdint>
#include <vector>

struct ConfigLevelGame {
    float timeA = 5.0f;  // grace seconds after the start and after each match
    static constexpr float scoreInterval_Decrease = 1.0f;
    static constexpr float scoreInterval_Increase = 3.0f;
    std::vector<float> listScrore_Stars{0, 25, 50, 75};
    std::vector<int32_t> listRewards_CoinValue{2, 1, 2, 3};
    std::vector<int32_t> listXReward_Value{2, 3, 4, 5};
    std::vector<int32_t> listXReward_Percent{50, 20, 20, 10};
};
