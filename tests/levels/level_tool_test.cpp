// The level files the designer writes, and what `validate` says about files: a generated level
// reads back as the same level and breaks no rule; a file breaking a rule fails with a message
// that names it and the fault.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "LayoutGenerator.h"
#include "LevelRules.h"
#include "LevelTool.h"
#include "SearchBoard.h"
#include "Twins.h"
#include "board/BoardBounds.h"
#include "rules/PlayArea.h"

namespace {

using namespace levels;
namespace fs = std::filesystem;

TEST(LayoutGenerator, EveryShapeMakesAFairFileThatFitsAndKeepsItsMirror) {
    for (int s = 0; s < static_cast<int>(Shape::Count); ++s)
        for (int floors = 1; floors <= 5; floors += 2) {
            const LayoutParams p{static_cast<Shape>(s), 11, 14, floors, 0.8f, 12, 40u + s};
            const LevelFile level = GenerateLayout(p);
            const std::string where = std::string(ToString(p.shape)) + " " + std::to_string(floors);
            EXPECT_EQ(LevelFileText(GenerateLayout(p)), LevelFileText(level)) << where;
            const LevelLoad back = ParseLevelFile(LevelFileText(level), "x.json", 7);
            ASSERT_TRUE(back) << back.error;
            EXPECT_EQ(LevelFileText(*back.level), LevelFileText(level)) << where;
            EXPECT_EQ(RuleFaults(level, 7), std::vector<std::string>{}) << where;
            EXPECT_LE(static_cast<int>(level.floors.size()), floors);
            EXPECT_EQ(level.items.size(), 12u);
            // Inside the 9:16 play area as placed, mirrored left to right.
            EXPECT_EQ(rules::ScaleNeeded(BoardBounds(level), 540, 960), 1.0f) << where;
            const SearchBoard board = MakeSearchBoard(level, 7);
            std::set<std::tuple<int, long, long>> centres;
            for (const BoardTile& t : board.tiles)
                centres.insert({t.floor, std::lround(t.x / level.scale * 10),
                                std::lround(t.y / level.scale * 10)});
            for (const auto& [f, x, y] : centres) EXPECT_TRUE(centres.count({f, -x, y})) << where;
        }
}

class Validate : public ::testing::Test {
  protected:
    Validate() {
        dir = fs::temp_directory_path() / ("tiletrio-validate-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    ~Validate() override { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    // Runs `validate FILE` and returns its exit code; the messages land in `errors`.
    int Run(const std::string& file) {
        const char* argv[] = {"tiletrio-levels", "validate", file.c_str(), "--deals", "20"};
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const int rc = RunLevelTool(5, argv);
        errors = testing::internal::GetCapturedStderr();
        summary = testing::internal::GetCapturedStdout();
        return rc;
    }
    fs::path dir;
    std::string errors, summary;
};

TEST_F(Validate, PassesAFairLevelAndNamesEveryBrokenOne) {
    const std::string good = LevelFileText(GenerateLayout({Shape::Diamond, 7, 7, 3, 0.8f, 6, 9}));
    EXPECT_EQ(Run(Write("Level30.json", good)), 0) << errors;

    const std::string cells = "\"cells\": [[0, 0], [1, 0], [2, 0]]";
    struct Bad {
        const char* name;
        std::string text;
        const char* fault;
    } bad[] = {
        {"Level31.json", "{\"items\": [1], ", "not valid JSON"},
        {"Level32.json",
         "{\"items\": [1], \"floors\": [{\"position\": [0, 0], \"cells\": [[0, 0]]}]}",
         "multiple of three"},
        {"Level33.json", "{\"items\": [1, 1], \"floors\": [{\"position\": [0, 0], " + cells + "}]}",
         "listed twice"},
        {"Level34.json",
         "{\"items\": [1], \"floors\": [{\"position\": [0, 0], " + cells +
             "}], \"position\": [0, 12]}",
         "off centre"},
        {"Level35.json",
         [] {
             std::string cells = "[0, 0]";
             for (int i = 1; i < 303; ++i)
                 cells += ", [" + std::to_string(i % 20) + ", " + std::to_string(i / 20) + "]";
             return "{\"items\": [1], \"floors\": [{\"position\": [0, 0], \"cells\": [" + cells +
                    "]}]}";
         }(),
         "303 tiles, more than 300"},
        {"Level36.json", "{\"items\": [1, 2], \"floors\": [{\"position\": [0, 0], " + cells + "}]}",
         "would never appear"},
        // Level 1's tutorial puts its tiles at (0, 0), (-1, 0), (-2, 0) of floor 1.
        {"Level1.json",
         "{\"items\": [1, 2], \"floors\": [{\"position\": [0, 0], " + cells +
             "}, {\"position\": [0, 0], \"cells\": [[0, 0], [0, 1], [0, 2]]}]}",
         "where the first tutorial puts a tile"},
        // Six towers of five tiles and ten kinds: six open tiles at a time, most deals lost.
        {"Level37.json",
         [] {
             std::string floors;
             for (int f = 0; f < 5; ++f)
                 floors += std::string(f ? ", " : "") +
                           "{\"position\": [0, 0], \"cells\": [[-2, 0], [-1, 0], [0, 0], [1, 0], "
                           "[2, 0], [3, 0]]}";
             return "{\"items\": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10], \"floors\": [" + floors + "]}";
         }(),
         "deals tried proven winnable"},
    };
    for (const Bad& b : bad) {
        const std::string file = Write(b.name, b.text);
        EXPECT_EQ(Run(file), 1) << b.name;
        EXPECT_NE(errors.find(file), std::string::npos) << errors;
        EXPECT_NE(errors.find(b.fault), std::string::npos) << b.name << ": " << errors;
    }
}

TEST_F(Validate, SaysHowManyDealsItTriedAndProvedWhenALevelFailsEarly) {
    // Six towers of five tiles and ten kinds: solving stops once the bar is out of reach, and
    // the message counts the deals actually tried, not all of them.
    std::string floors;
    for (int f = 0; f < 5; ++f)
        floors += std::string(f ? ", " : "") +
                  "{\"position\": [0, 0], \"cells\": [[-2, 0], [-1, 0], [0, 0], [1, 0], "
                  "[2, 0], [3, 0]]}";
    const std::string file =
        Write("Level37.json",
              "{\"items\": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10], \"floors\": [" + floors + "]}");
    ASSERT_EQ(Run(file), 1);
    int proved = -1, tried = -1, lost = -1, unknown = -1;
    const size_t at = errors.find("Level37.json: ");
    ASSERT_NE(at, std::string::npos) << errors;
    ASSERT_EQ(std::sscanf(errors.c_str() + at,
                          "Level37.json: %d of %d deals tried proven winnable "
                          "(%d lost, %d unknown",
                          &proved, &tried, &lost, &unknown),
              4)
        << errors;
    EXPECT_LT(tried, 20) << "stopped early";
    EXPECT_EQ(proved + lost + unknown, tried) << errors;
    EXPECT_NE(errors.find("stopped there, of 20 deals"), std::string::npos) << errors;
    EXPECT_NE(summary.find(std::to_string(tried) + " deals tried, " + std::to_string(proved) +
                           " proven winnable"),
              std::string::npos)
        << summary;
}

// A level of three floors: a rectangle, a ring above it, a small block on top (grown to make
// the tiles a multiple of three).
LevelFile Layered(int w, int h, Vector2Int at) {
    LevelFile level;
    level.items = {Config::ITEM_TYPE::ITEM_1};
    level.floors.resize(3);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            level.floors[0].cells.push_back({at.x + x, at.y + y});
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                level.floors[1].cells.push_back({at.x + x, at.y + y});
            if (x >= 2 && x < 4 && y >= 2 && y < 4) level.floors[2].cells.push_back({x, y});
        }
    for (int y = 2; level.CellCount() % 3; ++y) level.floors[2].cells.push_back({4, y});
    return level;
}

TEST(Twins, SameLayoutsAnywhereAreTwinsAndDifferentOnesAreNot) {
    const LevelFile a = Layered(7, 8, {0, 0});
    LevelFile moved = Layered(7, 8, {-3, 5});  // the same cells elsewhere, floors shifted
    moved.floors[1].position = {0.6f, 0.6f};
    EXPECT_DOUBLE_EQ(SharedCells(a, moved), 1.0);
    // One column more: the middles fall half a cell apart, and most cells still agree.
    EXPECT_GT(SharedCells(a, Layered(8, 8, {0, 0})), kTwinShare);
    // A diamond over the same bounds and a much smaller rectangle share little.
    LevelFile diamond;
    diamond.items = a.items;
    diamond.floors.resize(1);
    for (int x = -3; x <= 3; ++x)
        for (int y = -4; y <= 4; ++y)
            if (std::abs(x) + std::abs(y) <= 4) diamond.floors[0].cells.push_back({x, y});
    EXPECT_LT(SharedCells(a, diamond), kTwinShare);
    EXPECT_LT(SharedCells(a, Layered(4, 5, {0, 0})), kTwinShare);

    const LevelFile b = Layered(8, 8, {2, 2});
    const std::vector<TwinPair> twins = FindTwins({{9, &a}, {4, &moved}, {6, &diamond}, {5, &b}});
    std::set<std::pair<int, int>> pairs;
    for (const TwinPair& t : twins) pairs.insert({t.a, t.b});
    EXPECT_EQ(pairs, (std::set<std::pair<int, int>>{{4, 9}, {4, 5}, {5, 9}}));

    // The designer's index: a layout against the levels held, apart from its own number.
    TwinIndex index;
    index.Put(9, a);
    index.Put(6, diamond);
    EXPECT_EQ(index.TwinOf(moved, 4), 9);
    EXPECT_EQ(index.TwinOf(moved, 9), 0);
    EXPECT_EQ(index.TwinOf(Layered(4, 5, {0, 0}), 4), 0);
}

TEST_F(Validate, RefusesTwinsAcrossTheSet) {
    const LevelFile a = Layered(7, 8, {-3, -4});
    LevelFile b = Layered(7, 8, {-3, -3});
    b.items = {Config::ITEM_TYPE::ITEM_5};
    fs::create_directories(dir / "NewLevel");
    Write("NewLevel/Level40.json", LevelFileText(a));
    Write("NewLevel/Level41.json", LevelFileText(b));
    const char* argv[] = {"tiletrio-levels", "validate", "--levels", dir.c_str(),
                          "--fast",          "--sample", "0"};
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int rc = RunLevelTool(7, argv);
    errors = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(rc, 1);
    EXPECT_NE(errors.find("Level41.json: a twin of Level40.json (100.0%"), std::string::npos)
        << errors;
}

TEST_F(Validate, SolveAndCheckReadTheLevelsDirectoryAsTheDriverDoes) {
    // A level 7 of our own under DIR/NewLevel, unlike the shipped one: the solver's board and
    // the driver's deal must come from the same file, and the replay must win on it.
    fs::create_directories(dir / "NewLevel");
    std::ofstream(dir / "NewLevel/Level7.json")
        << LevelFileText(GenerateLayout({Shape::Cross, 5, 5, 2, 0.8f, 4, 3}));
    const std::string root = dir.string();
    const char* solve[] = {"tiletrio-levels", "solve", "--level",  "7",
                           "--seed",          "3",     "--levels", root.c_str()};
    testing::internal::CaptureStdout();
    const int solved = RunLevelTool(8, solve);
    const std::string taps = testing::internal::GetCapturedStdout();
    ASSERT_EQ(solved, 0);
    ASSERT_TRUE(nlohmann::json::parse(taps, nullptr, false).is_array()) << taps;

    std::istringstream in(taps);
    std::streambuf* const old = std::cin.rdbuf(in.rdbuf());
    const char* check[] = {"tiletrio-levels", "check", "--level",  "7",
                           "--seed",          "3",     "--levels", root.c_str()};
    testing::internal::CaptureStdout();
    const int checked = RunLevelTool(8, check);
    const std::string verdict = testing::internal::GetCapturedStdout();
    std::cin.rdbuf(old);
    EXPECT_EQ(checked, 0) << verdict;
    EXPECT_EQ(verdict, "won\n");
}

// What the game refuses to read, the tool refuses too, naming the file: a FIFO (never opened,
// so never waited on), a file past the size of any level, a number no level has; and a count
// that does not fit is refused, never wrapped.
TEST_F(Validate, RefusesWhatTheGameRefusesAndNumbersThatDoNotFit) {
    const fs::path fifo = dir / "Level40.json";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(Run(fifo.string()), 1);
    EXPECT_NE(errors.find(fifo.string() + ": "), std::string::npos) << errors;
    const std::string large = Write("Level41.json", std::string((1 << 20) + 1, ' '));
    EXPECT_EQ(Run(large), 1);
    EXPECT_NE(errors.find("a level has at most"), std::string::npos) << errors;
    const std::string far = Write("Level99999999999.json", "{}");
    EXPECT_EQ(Run(far), 1);
    EXPECT_NE(errors.find(far + ": the level number is larger"), std::string::npos) << errors;

    const std::string good = LevelFileText(GenerateLayout({Shape::Diamond, 7, 7, 3, 0.8f, 6, 9}));
    const std::string file = Write("Level30.json", good);
    const char* argv[] = {"tiletrio-levels", "validate", file.c_str(), "--deals", "4294967299"};
    try {
        RunLevelTool(5, argv);
        ADD_FAILURE() << "--deals 4294967299 was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("--deals is at most 2147483647"), std::string::npos)
            << e.what();
    }
}

}  // namespace
