// Level files: every starter level loads; a bad file is refused with its name and its fault.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "board/LevelFile.h"

namespace {

TEST(LevelFile, EveryStarterLevelLoads) {
    eng::Resources::SetRoot(boardtest::AssetsDir());
    int previousCells = 0;
    for (int n = 1; n <= 20; ++n) {
        const LevelLoad load = LoadLevelFile(n);
        ASSERT_TRUE(load) << load.error;
        const LevelFile& level = *load.level;
        EXPECT_EQ(level.CellCount() % 3, 0) << "level " << n;
        EXPECT_GE(level.floors.size(), 2u) << "level " << n;
        EXPECT_GE(level.CellCount(), previousCells * 3 / 4) << "levels grow, level " << n;
        previousCells = level.CellCount();
    }
    const LevelFile last = *LoadLevelFile(20).level;
    EXPECT_EQ(last.floors.size(), 5u);
    EXPECT_EQ(last.items.size(), 15u);
    EXPECT_GE(last.CellCount(), 140);
}

TEST(LevelFile, ReadsOptionalPartsAndDefaults) {
    const LevelLoad full = ParseLevelFile(
        R"({"items": [1, 20], "floors": [{"position": [0.6, -0.6], "cells": [[-2, 0], [0, 1], [1, 1]]}],
            "scale": 0.8, "position": [0, 1.5],
            "config": {"timeA": 7, "listRewards_CoinValue": [1, 2, 3, 4]}})",
        "x.json", 2);
    ASSERT_TRUE(full) << full.error;
    EXPECT_EQ(full.level->items,
              (std::vector{Config::ITEM_TYPE::ITEM_1, Config::ITEM_TYPE::ITEM_20}));
    EXPECT_EQ(full.level->floors[0].position, (eng::Vec2{0.6f, -0.6f}));
    EXPECT_EQ(full.level->floors[0].cells[0], (Vector2Int{-2, 0}));
    EXPECT_FLOAT_EQ(full.level->scale, 0.8f);
    EXPECT_FLOAT_EQ(full.level->config.timeA, 7);
    EXPECT_EQ(full.level->config.listRewards_CoinValue, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(full.level->config.listScrore_Stars, (std::vector<float>{0, 25, 50, 75}));

    const LevelLoad bare = ParseLevelFile(
        R"({"items": [], "floors": [{"position": [0, 0], "cells": []}]})", "y.json", 2);
    ASSERT_TRUE(bare) << bare.error;
    EXPECT_FLOAT_EQ(bare.level->scale, 1);
    EXPECT_EQ(bare.level->CellCount(), 0);
}

TEST(LevelFile, RefusesBadFilesNamingFileAndFault) {
    const std::string floor = R"({"position": [0, 0], "cells": [[0, 0]]})";
    struct Case {
        std::string text;
        int level;
        std::string fault;
    } cases[] = {
        {"{not json", 2, "not valid JSON"},
        {"[1, 2]", 2, "must be a JSON object"},
        {R"({"floors": [)" + floor + "]}", 2, "missing field \"items\""},
        {R"({"items": [1]})", 2, "missing field \"floors\""},
        {R"({"items": "1", "floors": [)" + floor + "]}", 2, "\"items\" must be a list"},
        {R"({"items": [1], "floors": []})", 2, "no floors"},
        {R"({"items": [1], "floors": [)" + floor + "," + floor + "," + floor + "," + floor + "," +
             floor + "," + floor + "]}",
         2, "6 floors (at most 5)"},
        {R"({"items": [0], "floors": [)" + floor + "]}", 2, "item 0 is outside 1...20"},
        {R"({"items": [21], "floors": [)" + floor + "]}", 2, "item 21 is outside"},
        {R"({"items": [], "floors": [)" + floor + "]}", 2, "cells but no items"},
        {R"({"items": [1], "floors": [{"position": [0, 0], "cells": [[1, 2], [3, 4], [1, 2]]}]})",
         2, "floor 0 has the cell (1, 2) twice"},
        {R"({"items": [1], "floors": [{"cells": [[0, 0]]}]})", 2,
         "missing field \"position\" in floor 0"},
        {R"({"items": [1], "floors": [{"position": [0], "cells": []}]})", 2,
         "\"position\" in floor 0 must be two numbers"},
        {R"({"items": [1], "floors": [{"position": [0, 0], "cells": [[0, "a"]]}]})", 2,
         "not two whole numbers"},
        {R"({"items": [1], "floors": [)" + floor + R"(], "scale": "big"})", 2,
         "\"scale\" must be a positive number"},
        {R"({"items": [1], "floors": [)" + floor + R"(], "config": {"listScrore_Stars": [0, 25]}})",
         2, "\"config.listScrore_Stars\" must be a list of 4 numbers"},
        {R"({"items": [1], "floors": [)" + floor + "]}", 1, "level 1 needs at least two floors"},
    };
    boardtest::LevelsDir dir;
    for (const Case& c : cases) {
        const std::string file = dir.Write(c.level, c.text);
        const LevelLoad load = LoadLevelFile(c.level);
        EXPECT_FALSE(load) << c.text;
        EXPECT_EQ(load.error.rfind(file + ": ", 0), 0u) << load.error;
        EXPECT_NE(load.error.find(c.fault), std::string::npos) << load.error;
    }
    const LevelLoad missing = LoadLevelFile(7);
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error, "NewLevel/Level7.json: no such level file");
}

TEST(LevelFile, KeepsACellCountThatIsNoMultipleOfThree) {
    // The board refuses to start it (logged, no tile); reading does not stand in the way.
    const LevelLoad load = ParseLevelFile(
        R"({"items": [1], "floors": [{"position": [0, 0], "cells": [[0, 0], [1, 0]]}]})", "z.json",
        2);
    ASSERT_TRUE(load) << load.error;
    EXPECT_EQ(load.level->CellCount(), 2);
}

}  // namespace
