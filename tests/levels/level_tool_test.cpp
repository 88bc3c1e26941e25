// The level files the designer writes, and what `validate` says about files: a generated level
// reads back as the same level and breaks no rule; a file breaking a rule fails with a message
// that names it and the fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "LayoutGenerator.h"
#include "LevelRules.h"
#include "LevelTool.h"
#include "SearchBoard.h"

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
            // Inside the 9 x 12 cell play area around (0, 1.2), mirrored left to right.
            const SearchBoard board = MakeSearchBoard(level, 7);
            std::set<std::tuple<int, long, long>> centres;
            for (const BoardTile& t : board.tiles) {
                const float x = level.position.x + t.x, y = level.position.y + t.y;
                const float r = 0.6f * level.scale;
                EXPECT_LE(std::abs(x) + r, 5.4f + 1e-3f) << where;
                EXPECT_LE(std::abs(y - 1.2f) + r, 7.2f + 0.05f) << where;
                centres.insert({t.floor, std::lround(t.x / level.scale * 10),
                                std::lround(t.y / level.scale * 10)});
            }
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
        testing::internal::GetCapturedStdout();
        return rc;
    }
    fs::path dir;
    std::string errors;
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
                           "{\"position\": [0, 0], \"cells\": [[0, 0], [2, 0], [4, 0], [6, 0], "
                           "[8, 0], [10, 0]]}";
             return "{\"items\": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10], \"floors\": [" + floors + "]}";
         }(),
         "deals proven winnable"},
    };
    for (const Bad& b : bad) {
        const std::string file = Write(b.name, b.text);
        EXPECT_EQ(Run(file), 1) << b.name;
        EXPECT_NE(errors.find(file), std::string::npos) << errors;
        EXPECT_NE(errors.find(b.fault), std::string::npos) << b.name << ": " << errors;
    }
}

}  // namespace
