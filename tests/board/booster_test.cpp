// The boosters on the board: undo, shuffle and the hint's gathering and timed play. The hint's
// choice itself is covered by the rules tests.
#include <algorithm>
#include <map>

#include "BoardScene.h"

namespace {

using boardtest::BoardScene;
using State = Config::ITEMTILE_STATE;
using Help = Config::ITEMHELP_TYPE;

// Seven kinds, three tiles each, all on the bottom floor.
const char* kSevenKindsLevel = R"({"items": [1, 2, 3, 4, 5, 6, 7],
  "floors": [{"position": [0, 0], "cells": [[-3, 0], [-2, 0], [-1, 0], [0, 0], [1, 0], [2, 0], [3, 0],
                                            [-3, 2], [-2, 2], [-1, 2], [0, 2], [1, 2], [2, 2], [3, 2],
                                            [-3, 4], [-2, 4], [-1, 4], [0, 4], [1, 4], [2, 4], [3, 4]]}]})";

// Floor 0: six tiles; floor 1: three tiles over the left ones, so floor 0's left half is covered.
const char* kTwoFloorLevel = R"({"items": [1, 2, 3],
  "floors": [{"position": [0, 0], "cells": [[-2, 0], [-1, 0], [0, 0], [2, 0], [3, 0], [4, 0]]},
             {"position": [0, 0], "cells": [[-2, 0], [-1, 0], [0, 0]]}]})";

// Tiles keep the order of the list inside their group, so group[0] is the kind's earliest tile on
// the board. The map walks kinds in ascending item type, which makes the tests' picks repeatable
// for a given deal.
std::map<Config::ITEM_TYPE, std::vector<ItemTile*>> ByItem(const std::vector<ItemTile*>& tiles) {
    std::map<Config::ITEM_TYPE, std::vector<ItemTile*>> out;
    for (ItemTile* t : tiles) out[t->itemData->itemType].push_back(t);
    return out;
}

// Follows listItemSlots from front to back and reads each slot's tile without a null check, so
// every slot must hold a tile when this is called.
std::vector<Config::ITEM_TYPE> RowItems(GameLevelManager& b) {
    std::vector<Config::ITEM_TYPE> out;
    for (ItemTileSlot* s : b.listItemSlots) out.push_back(s->itemTile->itemData->itemType);
    return out;
}

TEST_F(BoardScene, UndoReturnsTheTileThatEnteredLast) {
    StartPlaying(2, kSevenKindsLevel);
    auto byItem = ByItem(board().BoardTiles());
    auto it = byItem.begin();
    ItemTile* a1 = it->second[0];
    ItemTile* a2 = it->second[1];
    ItemTile* b1 = (++it)->second[0];
    // The tap order is a, b, a, but the row reads a, a, b because a2 is put beside its own kind.
    // The last tile to enter is therefore not the last in the row, which tells undo by time of
    // entry from undo by position.
    for (ItemTile* t : {a1, b1, a2}) Tap(*t);
    Seconds(0.4);
    ASSERT_EQ(RowItems(board()), (std::vector{a1->itemData->itemType, a1->itemData->itemType,
                                              b1->itemData->itemType}));
    board().SetUndo();
    Seconds(0.3);
    EXPECT_EQ(a2->itemTileState, State::FLOOR);
    EXPECT_EQ(a2->transform().parent(), board().listFloors[0]);
    EXPECT_EQ(board().listFloors[0]->children().back(), &a2->transform()) << "last in its floor";
    EXPECT_TRUE(a2->GetTouch_Avaiable());
    ASSERT_EQ(board().listItemSlots.size(), 2u);
    EXPECT_EQ(board().listItemSlots[0]->itemTile, a1);
    EXPECT_EQ(board().listItemSlots[1]->itemTile, b1);
    // b1 stood third, at index 2, while both a tiles were in. With a2 gone it has index 1, and its
    // slot must have moved to that index's place at x = -2.4.
    EXPECT_NEAR(board().listItemSlots[1]->transform().localPosition().x, -2.4f, 1e-4)
        << "the row closed up";
}

TEST_F(BoardScene, ShuffleDealsTheBoardsItemsAgainAndLeavesTheRow) {
    StartPlaying(2, kTwoFloorLevel);
    // One tile goes into the row first, so that there is a row for the shuffle to leave alone.
    Tap(Tile("6"));
    Seconds(0.4);
    struct Place {
        eng::Transform* parent;
        eng::Vec3 at;
        bool touchable;
    };
    // Records everything about a tile that belongs to its place and not to its item. Entries
    // follow BoardTiles order, so two snapshots can be compared index by index only while that
    // order stays the same.
    auto places = [&] {
        std::vector<Place> out;
        for (ItemTile* t : board().BoardTiles())
            out.push_back(
                {t->transform().parent(), t->transform().localPosition(), t->GetTouch_Avaiable()});
        return out;
    };
    auto items = [&] {
        std::vector<int> out;
        for (ItemTile* t : board().BoardTiles())
            out.push_back(static_cast<int>(t->itemData->itemType));
        // Sorting drops who holds which item and keeps only how many there are of each kind, the
        // one thing a shuffle must preserve.
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto before = places();
    const auto itemsBefore = items();
    const auto row = RowItems(board());
    bool changed = false;
    // A single shuffle may happen to deal the same items to the same tiles, so up to five seeds
    // are tried and the loop ends at the first visible change. The checks on places, items and row
    // run on each try, whether or not anything changed.
    for (uint64_t seed = 1; seed <= 5 && !changed; ++seed) {
        std::vector<const ItemData*> dealt;
        // Taken anew before each shuffle, so a change is measured against the deal just before it.
        // Items are compared as pointers.
        for (ItemTile* t : board().BoardTiles()) dealt.push_back(t->itemData);
        eng::Random::Seed(seed);
        board().SetShuffle();
        Seconds(0.35);
        for (size_t i = 0; i < dealt.size(); ++i)
            changed |= board().BoardTiles()[i]->itemData != dealt[i];
        EXPECT_EQ(items(), itemsBefore);
        EXPECT_EQ(RowItems(board()), row);
        const auto after = places();
        // The sizes must agree before the loop below indexes both snapshots with the same i.
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].parent, before[i].parent);
            EXPECT_NEAR(after[i].at.x, before[i].at.x, 1e-4);
            EXPECT_NEAR(after[i].at.y, before[i].at.y, 1e-4);
            // Whether a tile can be touched depends on what lies over its place, so a new item
            // must not alter it.
            EXPECT_EQ(after[i].touchable, before[i].touchable);
        }
    }
    EXPECT_TRUE(changed);
}

TEST_F(BoardScene, ShuffleOfAnEmptyBoardDoesNothing) {
    StartPlaying(
        2,
        R"({"items": [5], "floors": [{"position": [0, 0], "cells": [[-1, 0], [0, 0], [1, 0]]}]})");
    // All three tiles are one kind and would match, but no time is run after the taps, so the row
    // still lists three slots when it is checked below.
    for (int i = 0; i < 3; ++i) Tap(Tile(std::to_string(i)));
    board().SetShuffle();
    EXPECT_TRUE(board().listShuffle_ItemTiles.empty());
    EXPECT_EQ(board().listItemSlots.size(), 3u);
}

TEST_F(BoardScene, HintGathersTheBoardInOrderAndPlaysTheTilesATenthApart) {
    StartPlaying(6, kTwoFloorLevel);
    // Nothing waits in the row: the first uncovered kind with three tiles, met walking the board
    // from its end, is played, its tiles last-in-board-order first.
    std::vector<ItemTile*> open;
    // A copy made before the hint runs. Tiles leave the board once they are played, and the
    // gathered list is compared with this full order later.
    const std::vector<ItemTile*> order = board().BoardTiles();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->GetTouch_Avaiable()) open.push_back(*it);
    std::vector<ItemTile*> expected;
    // Kinds are tried in the order they are first met, not in the order their third tile turns up.
    // If the walk from the end meets B, A, A, A, B, B, then B is played, although A is complete
    // sooner.
    for (const Config::ITEM_TYPE kind : [&] {
             std::vector<Config::ITEM_TYPE> kinds;
             for (ItemTile* t : open)
                 if (std::find(kinds.begin(), kinds.end(), t->itemData->itemType) == kinds.end())
                     kinds.push_back(t->itemData->itemType);
             return kinds;
         }()) {
        std::vector<ItemTile*> group;
        for (ItemTile* t : open)
            if (t->itemData->itemType == kind) group.push_back(t);
        if (group.size() >= 3) {
            expected.assign(group.begin(), group.begin() + 3);
            break;
        }
    }
    // The level does not ensure this by itself. Six of the nine tiles are uncovered, and a deal
    // could spread them two to each of the three kinds. The loop below indexes expected[0] to
    // expected[2], so the test has to stop here if there is no triple.
    ASSERT_EQ(expected.size(), 3u) << "the fixture has an uncovered triple";

    EXPECT_TRUE(board().CheckSuggestAvaiable());
    for (ItemTile* t : order)
        EXPECT_EQ(t->itemTileState, State::FLOOR) << "the check moves nothing";
    EXPECT_EQ(Config::GetCount_ItemHelp(Help::SUGGEST), 4);

    // Cleared so that the log counts below cover the SetSuggest call alone.
    log.clear();
    board().SetSuggest();
    // The gathered list holds all nine tiles, covered ones included. Only the second logged list
    // is cut down to the three that are played.
    EXPECT_EQ(board().listSuggest_ItemTiles, order);
    EXPECT_EQ(LogCount("listSuggest_ItemTiles:9"), 1);
    EXPECT_EQ(LogCount("listItemTileSuggests:3"), 1);
    EXPECT_EQ(Config::GetCount_ItemHelp(Help::SUGGEST), 3);
    // 0.02 s, 0.12 s and 0.22 s: frames 2, 8 and 14.
    const int leaves[] = {2, 8, 14};
    int frame = 0;
    for (int k = 0; k < 3; ++k) {
        // Stops one frame short of each departure to see the tile still on its floor, then runs
        // one more. For k = 1 that is 8 - 1 - 2 = 5 frames and then 1, which pins the exact frame
        // on which the tile leaves.
        Frames(leaves[k] - 1 - frame);
        EXPECT_EQ(expected[static_cast<size_t>(k)]->itemTileState, State::FLOOR) << k;
        Frames(1);
        frame = leaves[k];
        EXPECT_EQ(expected[static_cast<size_t>(k)]->itemTileState, State::MOVE_TO_SLOT) << k;
    }
    Seconds(0.5);
    EXPECT_EQ(board().BoardTiles().size(), 6u);
    EXPECT_TRUE(board().listItemSlots.empty()) << "the hinted triple matched";
}

TEST_F(BoardScene, HintSkipsAChosenTileThePlayerTookMeanwhile) {
    StartPlaying(6, kSevenKindsLevel);
    board().SetSuggest();
    ItemTile* second = nullptr;
    // By frame 2 the first chosen tile has left and the other two still wait for their turns,
    // which opens the gap in which the player can take one.
    Frames(2);
    ASSERT_EQ(board().listItemSlots.size(), 1u);
    const Config::ITEM_TYPE kind = board().listItemSlots[0]->itemTile->itemData->itemType;
    // Each kind has exactly three tiles here, so another tile of the first one's kind must be
    // among those the hint has chosen.
    for (ItemTile* t : board().BoardTiles())
        if (t->itemData->itemType == kind && !second) second = t;
    ASSERT_NE(second, nullptr);
    Tap(*second);
    ASSERT_EQ(second->itemTileState, State::MOVE_TO_SLOT);
    Seconds(0.5);
    // If the hint played the taken tile again, it would get a second slot, and one slot would be
    // left over after the triple matched.
    EXPECT_TRUE(board().listItemSlots.empty()) << "one slot per tile: the triple matched";
    EXPECT_EQ(board().BoardTiles().size(), 18u);
}

TEST_F(BoardScene, HintOnAFullRowSpendsNothing) {
    StartPlaying(6, kSevenKindsLevel);
    auto byItem = ByItem(board().BoardTiles());
    // One tile of each of the seven kinds fills the row with no match possible, leaving 21 - 7 =
    // 14 tiles on the board.
    for (auto& [item, tiles] : byItem) Tap(*tiles[0]);
    ASSERT_EQ(board().listItemSlots.size(), 7u);
    board().SetSuggest();
    Seconds(0.3);
    EXPECT_EQ(Config::GetCount_ItemHelp(Help::SUGGEST), 4);
    EXPECT_EQ(board().listItemSlots.size(), 7u);
    EXPECT_EQ(board().BoardTiles().size(), 14u);
}

}  // namespace
