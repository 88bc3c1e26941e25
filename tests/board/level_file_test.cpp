// Level files: every shipped level loads; a bad file is refused with its name and its fault.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "BoardTestSupport.h"
#include "board/LevelFile.h"

namespace {

TEST(LevelFile, EveryShippedLevelLoadsAndTheBoardsGrow) {
    // The resource root is shared by the whole process and LoadLevelFile looks under it, so a test
    // that needs the shipped files sets it itself.
    eng::Resources::SetRoot(boardtest::AssetsDir());
    std::vector<int> cells;
    for (int n = 1; n <= 1000; ++n) {
        const LevelLoad load = LoadLevelFile(n);
        // Must stop the test and not merely record a failure: load.level is dereferenced next, and
        // a skipped level would shift every later entry of cells.
        ASSERT_TRUE(load) << load.error;
        const LevelFile& level = *load.level;
        EXPECT_EQ(level.CellCount() % 3, 0) << "level " << n;
        EXPECT_LE(level.CellCount(), 300) << "level " << n;
        EXPECT_LE(level.items.size(), 20u) << "level " << n;
        cells.push_back(level.CellCount());
    }
    EXPECT_FALSE(LoadLevelFile(1001));
    // Boards grow over the game: the last hundred levels hold on average half as many tiles
    // again as the first (the phone's play area caps them; later levels get deeper instead).
    const auto mean = [&](int from) {
        // cells[i] belongs to level i + 1, so mean(0) covers levels 1 to 100 and mean(900) covers
        // levels 901 to 1000. A larger start would read past the end.
        double sum = 0;
        for (int i = from; i < from + 100; ++i) sum += cells[static_cast<size_t>(i)];
        return sum / 100;
    };
    EXPECT_GT(mean(900), 1.5 * mean(0));
}

TEST(LevelFile, ReadsOptionalPartsAndDefaults) {
    // Parses text directly, with the name to use in errors and the level number. Number 2 is
    // passed because level 1 needs at least two floors and this text has one.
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
    // The config block is present but leaves this list out, so defaults are filled in field by
    // field and not only when the whole block is absent.
    EXPECT_EQ(full.level->config.listScrore_Stars, (std::vector<float>{0, 25, 50, 75}));

    // Only the two required fields are given, so scale and the whole config must come from
    // defaults.
    const LevelLoad bare = ParseLevelFile(
        R"({"items": [3], "floors": [{"position": [0, 0], "cells": [[0, 0], [1, 0], [2, 0]]}]})",
        "y.json", 2);
    ASSERT_TRUE(bare) << bare.error;
    EXPECT_FLOAT_EQ(bare.level->scale, 1);
    EXPECT_EQ(bare.level->config.listXReward_Percent, (std::vector<int32_t>{50, 20, 20, 10}));
}

// Each case is written to disk and loaded through LoadLevelFile, so the size limit and the file
// name in the error are exercised along with the parser.
TEST(LevelFile, RefusesBadFilesNamingFileAndFault) {
    // A valid floor with one triple. Cases splice it in so that the fault under test is the only
    // one, which matters because the error has to name that fault and not another.
    const std::string floor = R"({"position": [0, 0], "cells": [[0, 0], [1, 0], [2, 0]]})";
    // Just the cells of a valid floor, for the cases that supply a position of their own.
    const std::string three = R"("cells": [[0, 0], [1, 0], [2, 0]])";
    const auto config = [&](const std::string& body) {
        return R"({"items": [1], "floors": [)" + floor + R"(], "config": {)" + body + "}}";
    };
    // The enclosing object counts as one level, so depth 20000 is reported as 20001 and depth 9 as
    // 10. The floors list is empty here, so the nesting must be refused before the check that
    // would report no floors.
    const auto nested = [](const std::string& key, int depth) {
        return R"({"items": [1], "floors": [], ")" + key + "\": " + std::string(depth, '[') +
               std::string(depth, ']') + "}";
    };
    std::string manyCells;
    // The 1002 cells are all different, 100 to a row, with the last at (1, 10). Since 1002 is also
    // a multiple of three, neither the duplicate check nor the rule of threes can step in before
    // the limit of 999.
    for (int i = 0; i < 1002; ++i)
        manyCells +=
            (i ? ", [" : "[") + std::to_string(i % 100) + ", " + std::to_string(i / 100) + "]";
    std::string manyItems = "1";
    // Adds 20 to the first item for 21 in all. They are all kind 1, a valid kind, so it is the
    // length of the list that gets refused.
    for (int i = 0; i < 20; ++i) manyItems += ", 1";
    // The fault is a fragment of the expected message. Several numbers are picked to look valid if
    // narrowed: 4294967297 is 2^32 + 1 and would wrap to item 1, 4294967296 would wrap to
    // coordinate 0, and -1e39 is beyond a float's range. Spans count both ends, so -1000 to 1000
    // is 2001 cells and -150 to 150 is 301. A quoted value is cut after 80 characters: the opening
    // quote and 79 letters.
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
        {R"({"items": [1], "floors": [{"position": [0, 0], "cells": [[0, 0], [1, 0]]}]})", 2,
         "the level has 2 tiles, which cannot be cleared in threes"},
        {R"({"items": [1], "floors": [{"position": [0, 0], "cells": []}]})", 2,
         "the level has no tiles"},
        {R"({"items": [1], "floors": [{"position": [0, 0], "cells": [)" + manyCells + "]}]}", 2,
         "the level has more than 999 tiles"},
        {R"({"items": [)" + manyItems + R"(], "floors": [)" + floor + "]}", 2,
         "\"items\" lists 21 items (at most 20, one per kind)"},
        // Nesting is refused before anything recurses; the file is no larger than a level can be.
        {nested("cells", 20000), 2, "nested 20001 deep (a level nests at most 8)"},
        {nested("scale", 9), 2, "nested 10 deep"},
        {R"({"items": [1], "floors": [)" + floor + R"(], "pad": ")" + std::string(2 << 20, ' ') +
             "\"}",
         2, "bytes (a level has at most 1048576)"},
        // A long value is quoted by its beginning only.
        {R"({"items": [1], "floors": [)" + floor + R"(], "scale": ")" + std::string(5000, 'x') +
             "\"}",
         2, "\"scale\" must be a number, not \"" + std::string(79, 'x') + "..."},
        {R"({"items": [1], "floors": [{"position": [0, 0], "cells": [[1, 2], [3, 4], [1, 2]]}]})",
         2, "floor 0 has the cell (1, 2) twice"},
        {R"({"items": [1], "floors": [{"cells": [[0, 0]]}]})", 2,
         "missing field \"position\" in floor 0"},
        {R"({"items": [1], "floors": [{"position": [0], "cells": []}]})", 2,
         "\"position\" in floor 0 must be two numbers"},
        {R"({"items": [1], "floors": [{"position": [0, 0], "cells": [[0, "a"]]}]})", 2,
         "not two whole numbers"},
        {R"({"items": [1], "floors": [)" + floor + R"(], "scale": "big"})", 2,
         "\"scale\" must be a number, not \"big\""},
        {R"({"items": [1], "floors": [)" + floor + R"(], "config": {"listScrore_Stars": [0, 25]}})",
         2, "\"config.listScrore_Stars\" must be a list of 4 numbers"},
        {R"({"items": [1], "floors": [)" + floor + "]}", 1, "level 1 needs at least two floors"},
        // Numbers are read exactly, never wrapped to 32 bits or turned into infinity.
        {R"({"items": [4294967297], "floors": [)" + floor + "]}", 2,
         "item 4294967297 is outside 1...20"},
        {R"({"items": [18446744073709551615], "floors": [)" + floor + "]}", 2,
         "item 18446744073709551615 is outside 1...20"},
        {R"({"items": [1e20], "floors": [)" + floor + "]}", 2, "item 1e+20 is outside 1...20"},
        {R"({"items": [1.5], "floors": [)" + floor + "]}", 2, "\"items\" must hold whole numbers"},
        {R"({"items": [1], "floors": [{"position": [0, 0], "cells": [[4294967296, 0]]}]})", 2,
         "cell [4294967296,0] in floor 0: coordinate 4294967296 is outside -1000...1000"},
        {R"({"items": [1], "floors": [{"position": [0, 0], "cells": [[0, 1.5]]}]})", 2,
         "not two whole numbers"},
        // Geometry and settings stay in sane ranges.
        {R"({"items": [1], "floors": [{"position": [1e300, 0], )" + three + "}]}", 2,
         "\"position\" in floor 0 [1e+300,0] is outside -100...100 on an axis"},
        {R"({"items": [1], "floors": [{"position": [0, -1e38], )" + three + "}]}", 2,
         "\"position\" in floor 0 [0,-1e+38] is outside"},
        {R"({"items": [1], "floors": [)" + floor + R"(], "position": [0, -1e39]})", 2,
         "\"position\" [0,-1e+39] is outside"},
        {R"({"items": [1], "floors": [)" + floor + R"(], "scale": 1e300})", 2,
         "\"scale\" 1e+300 is outside 0.05...20"},
        {R"({"items": [1], "floors": [)" + floor + R"(], "scale": 1e30})", 2,
         "\"scale\" 1e+30 is outside"},
        {R"({"items": [1], "floors": [)" + floor + R"(], "scale": 1e-40})", 2,
         "\"scale\" 1e-40 is outside"},
        {R"({"items": [1], "floors": [)" + floor + R"(], "scale": 0})", 2,
         "\"scale\" 0 is outside"},
        {config(R"("timeA": 1e300)"), 2, "\"config.timeA\" 1e+300 is outside 0...3600"},
        {config(R"("timeA": -1)"), 2, "\"config.timeA\" -1 is outside"},
        {config(R"("listRewards_CoinValue": [1, 2, 3, 4294967297])"), 2,
         "\"config.listRewards_CoinValue\" value 4294967297 is outside 0...1000000"},
        {config(R"("listRewards_CoinValue": [1, -2, 3, 4])"), 2, "value -2 is outside 0...1000000"},
        {config(R"("listXReward_Value": [2, 3, -4, 5])"), 2, "value -4 is outside"},
        {config(R"("listXReward_Percent": [50, 20, 20, -10])"), 2,
         "\"config.listXReward_Percent\" value -10 is outside 0...100"},
        {config(R"("listXReward_Percent": [50, 20, 20, 101])"), 2, "value 101 is outside 0...100"},
        {config(R"("listScrore_Stars": [0, 25, 50, 1e300])"), 2,
         "\"config.listScrore_Stars\" value 1e+300 is outside 0...100"},
        {config(R"("listScrore_Stars": [0, -25, 50, 75])"), 2, "value -25 is outside"},
        {config(R"("listScrore_Stars": [0, 50, 25, 75])"), 2,
         "\"config.listScrore_Stars\" must not go down"},
        // Cells far apart: refused before any grid is made for them.
        {R"({"items": [1], "floors": [{"position": [0, 0],
              "cells": [[2147483647, 0], [-2147483648, 0], [2, 0]]}]})",
         2, "coordinate 2147483647 is outside -1000...1000"},
        {R"({"items": [1], "floors": [{"position": [0, 0],
              "cells": [[20000, 20000], [-20000, -20000], [2, 0]]}]})",
         2, "coordinate 20000 is outside -1000...1000"},
        {R"({"items": [1], "floors": [)" + floor +
             R"(, {"position": [0, 0], "cells": [[1000, 0], [-1000, 0], [0, 0]]}]})",
         2, "floor 1 spans 2001 x 1 cells (at most 200 either way)"},
        {R"({"items": [1], "floors": [{"position": [0, 0], "cells": [[0, -150], [0, 150], [0, 0]]}]})",
         2, "floor 0 spans 1 x 301 cells"},
    };
    // Also points the loader at this directory, so LoadLevelFile below finds the file just written
    // and not a shipped level.
    boardtest::LevelsDir dir;
    for (const Case& c : cases) {
        // Nearly all cases share level 2, so a case has to be written and loaded before the next
        // one replaces its file.
        const std::string file = dir.Write(c.level, c.text);
        const LevelLoad load = LoadLevelFile(c.level);
        EXPECT_FALSE(load) << c.text;
        // rfind with position 0 can match only at the very start, so the message must begin with
        // the file's path and a colon.
        EXPECT_EQ(load.error.rfind(file + ": ", 0), 0u) << load.error;
        // The fault may stand anywhere after the path, so a case can give just the part of the
        // message that matters to it.
        EXPECT_NE(load.error.find(c.fault), std::string::npos) << load.error;
    }
}

TEST(LevelFile, AMissingFileIsNamedWhereItWasLookedFor) {
    eng::Resources::SetRoot(boardtest::AssetsDir());
    // The whole message is compared, so the path has to be the one actually searched, built from
    // the root in force at the time of the call.
    EXPECT_EQ(LoadLevelFile(9999).error,
              boardtest::AssetsDir() + "/NewLevel/Level9999.json: no such level file");

    // From here on the loader looks in this directory, so the same kind of error must carry the
    // new path.
    boardtest::LevelsDir dir;
    const std::string levels = (dir.path() / "NewLevel").string();
    EXPECT_EQ(LoadLevelFile(7).error, levels + "/Level7.json: no such level file");
    // Whatever else stands there is named for what it is.
    const auto at = [&](int n) {
        return dir.path() / "NewLevel" / ("Level" + std::to_string(n) + ".json");
    };
    std::filesystem::create_directory(at(8));
    // create_symlink takes the target first and the link second. This link points to itself and
    // can never be resolved.
    std::filesystem::create_symlink(at(9), at(9));
    // Level99.json is never created, so the link at 10 dangles. It must be reported as a link and
    // not as a missing file.
    std::filesystem::create_symlink(at(99), at(10));
    // /dev/null can be opened and reads as empty, so without a look at the file's type it would
    // pass for an empty level file.
    std::filesystem::create_symlink("/dev/null", at(11));
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here. The loader has to recognise it beforehand, or this test would hang.
    ASSERT_EQ(mkfifo(at(12).c_str(), 0600), 0);
    const std::pair<int, const char*> cases[] = {
        {8, "is a directory, not a level file"},
        {9, "is a symbolic link loop"},
        {10, "is a symbolic link to a file that does not exist"},
        {11, "is a device, not a level file"},
        {12, "is a named pipe, not a level file"},
    };
    for (const auto& [n, fault] : cases)
        EXPECT_EQ(LoadLevelFile(n).error, at(n).string() + ": " + fault);
}

// The counterpart of the refusals: values exactly on a limit must load. Floor 0 runs from -1000 to
// -801 on both axes, which is 200 cells, the widest span allowed, and floor 1 reaches coordinate
// 1000. The star scores 0, 0, 100, 100 show that equal neighbours are fine, since the list only
// must not go down.
TEST(LevelFile, AcceptsValuesUpToTheBounds) {
    const LevelLoad load = ParseLevelFile(
        R"({"items": [2.0], "scale": 20, "position": [-100, 0], "floors": [
              {"position": [0, 0], "cells": [[-1000, -1000], [-801, -1000], [-1000, -801]]},
              {"position": [100, -100], "cells": [[1000, 1000], [999, 1000], [998, 1000]]}],
            "config": {"timeA": 0, "listScrore_Stars": [0, 0, 100, 100],
                       "listRewards_CoinValue": [0, 0, 0, 1000000], "listXReward_Percent": [0, 0, 0, 100]}})",
        "edge.json", 2);
    ASSERT_TRUE(load) << load.error;
    EXPECT_FLOAT_EQ(load.level->scale, 20);
    // The file says 2.0, which counts as a whole number even though it is written with a fraction
    // part, while 1.5 is refused.
    EXPECT_EQ(load.level->items, (std::vector{Config::ITEM_TYPE::ITEM_2}));
    EXPECT_EQ(load.level->floors[1].cells[0], (Vector2Int{1000, 1000}));
}

}  // namespace
