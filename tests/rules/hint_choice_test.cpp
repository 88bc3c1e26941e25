// The hint's choice over small boards: which rule answers for each row length, and which tiles
// of a group it takes.
#include "rules/HintChoice.h"

#include <gtest/gtest.h>

namespace {

using rules::ChooseHintTiles;
using rules::HintBoardTile;

constexpr int A = 1, B = 2, C = 3, D = 4, E = 5;

// Board tiles in board order; ids are their positions.
std::vector<HintBoardTile> Board(std::initializer_list<std::pair<int, bool>> tiles) {
    std::vector<HintBoardTile> out;
    // The size is read before the tile is added, so the first tile gets id 0 and the expected
    // lists below can be read as positions in the braces.
    for (auto [item, touchable] : tiles)
        out.push_back({static_cast<int>(out.size()), item, touchable});
    return out;
}

// The order of expected counts too, because whole vectors are compared.
struct Case {
    const char* name;
    std::vector<HintBoardTile> board;
    std::vector<int> row;
    std::vector<int> expected;
};

// A hint brings what the row lacks for three of a kind: one tile for a pair, two for a single,
// three for none. The results fit groups listed from the last board position to the first. A's 2,
// 1, 0 gives its first two as 2, 1, while C's 4, 2, 0 taken from the end gives 0, 2.
TEST(HintChoice, RulesByRowLength) {
    const Case cases[] = {
        {"row AAB, uncovered A: the A last in board order",
         Board({{A, true}, {C, true}, {A, true}, {B, false}}),
         {A, A, B},
         {2}},
        {"row AAB, no uncovered A: a free triple, B never examined",
         Board({{A, false}, {C, true}, {B, true}, {B, true}, {C, true}, {C, true}}),
         {A, A, B},
         {5, 4, 1}},
        {"empty row, triple only with covered tiles",
         Board({{D, false}, {E, true}, {D, true}, {D, false}, {E, true}}),
         {},
         {3, 2, 0}},
        {"row AABBC: last two of C's whole group",
         Board({{C, false}, {A, false}, {C, true}, {B, false}, {C, false}}),
         {A, A, B, B, C},
         {0, 2}},
        {"row of six with a pair of A: the covered A comes",
         Board({{B, true}, {A, false}, {B, true}}),
         {A, A, C, C, D, D},
         {1}},
        {"row with one A and two uncovered As: the first two of the group",
         Board({{A, true}, {A, true}, {A, true}}),
         {A},
         {2, 1}},
        {"empty board: nothing", {}, {A, A}, {}},
        {"empty row: touchable groups in the order of their first touchable tile",
         Board({{A, true}, {A, true}, {A, true}, {B, true}, {B, true}, {B, true}, {A, false}}),
         {},
         {5, 4, 3}},
        {"row of five: rule 1 stops at the first pair, rule 3 takes B's last two",
         Board({{B, true}, {B, true}}),
         {A, A, C, C, B},
         {0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseHintTiles(c.board, c.row).tiles, c.expected) << c.name;
}

TEST(HintChoice, OneMissingLogsItsSteps) {
    const auto choice = ChooseHintTiles(Board({{B, true}, {A, false}}), {B, A, A, C, C, D});
    // B lies uncovered at 0, but the row holds only one B, so a single tile completes nothing. The
    // covered A at 1 completes the pair.
    EXPECT_EQ(choice.tiles, (std::vector<int>{1}));
    const std::vector<std::string> log = {"Tim 1 item mo cho xuong", "countItemData == 2",
                                          "itemData:ITEM_1"};
    EXPECT_EQ(choice.log, log);
    // A repeated item ends the walk with nothing.
    EXPECT_TRUE(ChooseHintTiles(Board({{C, false}}), {A, B, B, A, C, C, D}).tiles.empty());
}

}  // namespace
