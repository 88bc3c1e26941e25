// The board on the headless engine: entry, cover, the row, win and loss, pointer input.
#include <algorithm>

#include "BoardScene.h"
#include "play/WinPopup2.h"

namespace {

using boardtest::BoardScene;
using State = Config::ITEMTILE_STATE;
using Game = Config::GAME_STATE;

// Floor 0: tiles 0 (x 0), 1 (x 1.2), 2 (x 3.6). Floor 1, half a cell to the left: 3 (x -0.6) and
// 4 (x 0.6) both straddle tile 0, and 4 also straddles tile 1. Floor 2: 5 (x 4.8) only touches
// tile 2 at an edge.
const char* kCoverLevel = R"({"items": [1, 2, 3, 4, 5, 6],
  "floors": [{"position": [0, 0], "cells": [[0, 0], [1, 0], [3, 0]]},
             {"position": [-0.6, 0], "cells": [[0, 0], [1, 0]]},
             {"position": [0, 0], "cells": [[4, 0]]}]})";

// One floor of nine tiles of one item (names 0..8, x = 1.2 * name - 4.8).
const char* kOneItemLevel = R"({"items": [5],
  "floors": [{"position": [0, 0], "cells": [[-4, 0], [-3, 0], [-2, 0], [-1, 0], [0, 0], [1, 0], [2, 0], [3, 0], [4, 0]]},
             {"position": [0, 0], "cells": []}]})";

// Seven kinds, three tiles each, all on the bottom floor.
const char* kSevenKindsLevel = R"({"items": [1, 2, 3, 4, 5, 6, 7],
  "floors": [{"position": [0, 0], "cells": [[-3, 0], [-2, 0], [-1, 0], [0, 0], [1, 0], [2, 0], [3, 0],
                                            [-3, 2], [-2, 2], [-1, 2], [0, 2], [1, 2], [2, 2], [3, 2],
                                            [-3, 4], [-2, 4], [-1, 4], [0, 4], [1, 4], [2, 4], [3, 4]]}]})";

TEST_F(BoardScene, FloorsFlyInFromTheirEdgesAndLand) {
    // The level has three floors, and each gets an entry direction of its own in
    // listStartMoveType.
    Start(2, kCoverLevel);
    ASSERT_EQ(Config::listStartMoveType.size(), 3u);
    for (ItemTile* t : Tiles()) {
        EXPECT_EQ(t->itemTileState, State::START_TO_FLOOR);
        // The offset from the resting place shows where a tile starts: 20 units out for top and
        // bottom, 12 for left and right.
        const eng::Vec3 d = t->transform().localPosition() - t->BoardPosition();
        eng::Vec3 want;
        switch (Config::listStartMoveType[static_cast<size_t>(t->floorIndex)]) {
            case Config::START_MOVE_TYPE::TOP:
                want = {0, 20, 0};
                break;
            case Config::START_MOVE_TYPE::BOTTOM:
                want = {0, -20, 0};
                break;
            case Config::START_MOVE_TYPE::LEFT:
                want = {-12, 0, 0};
                break;
            case Config::START_MOVE_TYPE::RIGHT:
                want = {12, 0, 0};
                break;
        }
        // Back-in easing first swings a little further out.
        EXPECT_NEAR(d.x, want.x, 0.05) << t->gameObject().name();
        EXPECT_NEAR(d.y, want.y, 0.05) << t->gameObject().name();
        EXPECT_FLOAT_EQ(t->pZ, 800.0f - t->indexOnMap);
    }
    EXPECT_EQ(Config::gameState, Game::START);
    // The top floor (2) lands at 1.0 + 0.08 s; play starts at 0.04 * 3 + 1.05 s (a frame's
    // tolerance each).
    Seconds(1.05);
    // After 1.05 s the top floor is still short of its landing at 1.08 s, while the bottom floor
    // already rests.
    EXPECT_EQ(Tile("5").itemTileState, State::START_TO_FLOOR);
    EXPECT_EQ(Tile("0").itemTileState, State::FLOOR);
    // Three frames more make 1.10 s, just past the landing.
    Seconds(0.05);
    EXPECT_EQ(Tile("5").itemTileState, State::FLOOR);
    // Two frames, to about 1.13 s: every floor is down, but play waits until 1.17 s. The next
    // three frames reach 1.18 s.
    Seconds(0.03);
    EXPECT_EQ(Config::gameState, Game::START);
    Seconds(0.05);
    EXPECT_EQ(Config::gameState, Game::PLAYING);
    for (ItemTile* t : Tiles()) {
        const eng::Vec3 p = t->transform().localPosition(), b = t->BoardPosition();
        EXPECT_NEAR(p.x, b.x, 1e-4);
        EXPECT_NEAR(p.y, b.y, 1e-4);
        EXPECT_EQ(t->sortingLayerName(), "Floor" + std::to_string(t->floorIndex + 1));
        // Within a floor, tiles further right or lower down the board draw on top: the tile at (3,
        // 2) gets 3 - 40 + 400 = 363.
        EXPECT_EQ(t->sortingOrder(), t->posTile.x - 20 * t->posTile.y + 400);
    }
    // One entry sound per floor, each by the first tile of the floor to finish its wait.
    EXPECT_EQ(board().indexMoveBoardStart, 2);
}

TEST_F(BoardScene, UpperTilesCoverWhatTheyStraddle) {
    StartPlaying(2, kCoverLevel);
    struct Want {
        const char* name;
        int count;
        bool touchable;
    } want[] = {{"0", 2, false}, {"1", 1, false}, {"2", 0, true},
                {"3", 0, true},  {"4", 0, true},  {"5", 0, true}};  // 2 and 5 only touch edges
    for (const Want& w : want) {
        ItemTile& t = Tile(w.name);
        // The count is the number of higher tiles that overlap this one: 3 and 4 over tile 0, and
        // 4 alone over tile 1. A tile can be touched at a count of zero and shows its shadow
        // otherwise.
        EXPECT_EQ(t.itemTileCheckCollision->countCollision, w.count) << w.name;
        EXPECT_EQ(t.GetTouch_Avaiable(), w.touchable) << w.name;
        EXPECT_EQ(t.GetShadow_Avaiable(), !w.touchable) << w.name;
    }
}

TEST_F(BoardScene, TileUnderTwoIsUncoveredOnlyAfterBothLeft) {
    StartPlaying(2, kCoverLevel);
    Tap(Tile("3"));
    Seconds(0.5);
    // Tile 3 has left, but 4 still lies on tile 0, so one overlap remains.
    EXPECT_FALSE(Tile("0").GetTouch_Avaiable());
    EXPECT_EQ(Tile("0").itemTileCheckCollision->countCollision, 1);
    Tap(Tile("4"));
    // Tap runs a frame itself, so this is the sixth frame since the press. The tiles below are
    // still closed here and open by the eighth.
    Frames(5);
    EXPECT_FALSE(Tile("0").GetTouch_Avaiable());
    EXPECT_FALSE(Tile("1").GetTouch_Avaiable());
    Frames(2);  // 0.1 s after the second one left
    EXPECT_TRUE(Tile("0").GetTouch_Avaiable());
    EXPECT_FALSE(Tile("0").GetShadow_Avaiable());
    EXPECT_TRUE(Tile("1").GetTouch_Avaiable());
}

// The returning tile keeps the state SLOT until its motion ends, somewhere between 0.15 and 0.25 s
// after the undo. Until then the tile below can still be touched; the cover counts again once the
// tile rests on its floor.
TEST_F(BoardScene, UndoCoversAgainAtTheEndOfItsMotion) {
    StartPlaying(2, kCoverLevel);
    Tap(Tile("4"));
    Seconds(0.5);
    ASSERT_TRUE(Tile("1").GetTouch_Avaiable());
    board().SetUndo();
    Seconds(0.15);  // on its way back
    EXPECT_TRUE(Tile("1").GetTouch_Avaiable());
    EXPECT_EQ(Tile("4").itemTileState, State::SLOT);
    Seconds(0.1);
    EXPECT_EQ(Tile("4").itemTileState, State::FLOOR);
    EXPECT_FALSE(Tile("1").GetTouch_Avaiable());
    EXPECT_TRUE(Tile("1").GetShadow_Avaiable());
    // Tile 3 never left, so with 4 back the count is two again.
    EXPECT_EQ(Tile("0").itemTileCheckCollision->countCollision, 2);
    EXPECT_TRUE(board().listItemSlots.empty());
}

TEST_F(BoardScene, UndoOfATileInFlightCancelsItsArrival) {
    StartPlaying(2, kCoverLevel);
    Tap(Tile("2"));
    // Six frames into a flight of 18, so the undo meets the tile in the air.
    Frames(5);
    board().SetUndo();
    // Runs well past the moment at which the tile would have landed in the row, so an arrival that
    // was not cancelled would show below.
    Seconds(0.6);
    ItemTile& t = Tile("2");
    EXPECT_EQ(t.itemTileState, State::FLOOR);
    // The tile hangs under its floor again, not under a slot.
    EXPECT_EQ(t.transform().parent(), board().listFloors[0]);
    EXPECT_TRUE(board().listItemSlots.empty());
    EXPECT_EQ(LogCount("GAME OVER"), 0);
}

TEST_F(BoardScene, HintedCoveredTileComesBackWithoutAnOldCount) {
    StartPlaying(2, kCoverLevel);
    // Called directly, since a tap would not take a covered tile. Tile 0 leaves the board with a
    // count of 2.
    Tile("0").SetItemTileSuggest();  // taken while covered by 3 and 4
    Seconds(0.5);
    board().SetUndo();
    Seconds(0.4);
    // The overlaps are found anew on return. Had the old 2 been kept, they would add up to 4, and
    // removing tiles 3 and 4 could never free the tile.
    EXPECT_EQ(Tile("0").itemTileCheckCollision->countCollision, 2);
    EXPECT_FALSE(Tile("0").GetTouch_Avaiable());
    Tap(Tile("3"));
    Tap(Tile("4"));
    Seconds(0.3);
    EXPECT_TRUE(Tile("0").GetTouch_Avaiable());
}

TEST_F(BoardScene, TapsCountOnlyWhilePlayingAndResting) {
    Start(2, kCoverLevel);
    // The top floor lands after about 1.08 s, so tile 5 is still on its way in and must ignore the
    // touch.
    Seconds(0.5);  // entry motion
    Tile("5").SetTouchItemTile();
    EXPECT_EQ(Tile("5").itemTileState, State::START_TO_FLOOR);
    Seconds(1.0);
    ASSERT_EQ(Config::gameState, Game::PLAYING);
    // The tile rests on its floor here, so the game state alone is what stops the tap.
    for (Game other : {Game::PAUSE, Game::SHOP, Game::WIN}) {
        Config::gameState = other;
        Tap(Tile("5"));
        EXPECT_EQ(Tile("5").itemTileState, State::FLOOR);
    }
    Config::gameState = Game::PLAYING;
    Tap(Tile("5"));
    EXPECT_EQ(Tile("5").itemTileState, State::MOVE_TO_SLOT);
    EXPECT_EQ(board().listItemSlots.size(), 1u) << "the second release event selects nothing more";
}

TEST_F(BoardScene, ReleaseOffTheTileSelectsWithAMouseButNotAFinger) {
    StartPlaying(2, kCoverLevel);
    // Tile 5 is on the top floor with nothing over it, so the release point is the one thing that
    // differs from a normal tap.
    const eng::Vec2 on = ScreenOf(Tile("5")), off{on.x, on.y - 400};
    Press(on, true);
    Frames(1);
    // A finger's press lifts the tile to the Hover layer. Releasing elsewhere cancels the choice
    // and puts it back on the layer of its floor.
    EXPECT_EQ(Tile("5").sortingLayerName(), "Hover");
    Move(off, true);
    Release(off, true);
    Frames(1);
    EXPECT_EQ(Tile("5").itemTileState, State::FLOOR);
    EXPECT_EQ(Tile("5").sortingLayerName(), "Floor3");

    Press(on, false);
    Frames(1);
    EXPECT_EQ(Tile("5").sortingLayerName(), "Floor3") << "a mouse does not hover";
    Move(off, false);
    Release(off, false);
    Frames(1);
    // With a mouse the tile is taken even though the button came up away from it.
    EXPECT_EQ(Tile("5").itemTileState, State::MOVE_TO_SLOT);
}

TEST_F(BoardScene, TileFliesIntoItsPlaceBesideItsKind) {
    StartPlaying(2, kSevenKindsLevel);
    // The level text lists items and cells but not which cell gets which item, so the tiles are
    // grouped by item after the deal.
    std::map<Config::ITEM_TYPE, std::vector<std::string>> byItem;
    for (ItemTile* t : Tiles()) byItem[t->itemData->itemType].push_back(t->gameObject().name());
    auto it = byItem.begin();
    // The first initializer is complete before ++it runs, so a and b are the tiles of two
    // different items.
    const auto a = it->second, b = (++it)->second;
    Tap(Tile(a[0]));
    Tap(Tile(b[0]));
    Tap(Tile(a[1]));
    ASSERT_EQ(board().listItemSlots.size(), 3u);
    // The taps came as A, B, A, yet the second A is placed next to the first: the row reads A A B.
    EXPECT_EQ(board().listItemSlots[1]->itemTile, &Tile(a[1]));
    // The undo list keeps the order of the taps instead, so its last entry is the second A, which
    // sits in the middle of the row.
    EXPECT_EQ(board().listCheckUndo_ItemTileSlots.back()->itemTile, &Tile(a[1]));
    Seconds(0.35);
    for (int i = 0; i < 3; ++i) {
        ItemTileSlot* slot = board().listItemSlots[static_cast<size_t>(i)];
        // Slots are 1.2 apart from the left end: -3.6, -2.4 and -1.2 for the first three. A
        // seventh would stand at 3.6, which centres a full row on zero.
        EXPECT_NEAR(slot->transform().localPosition().x, 1.2f * i - 3.6f, 1e-4);
        EXPECT_EQ(slot->itemTile->itemTileState, State::SLOT);
        EXPECT_EQ(slot->itemTile->sortingLayerName(), "Move");
        // Steps of ten give 0, 10 and 20, so a tile further right draws above its neighbour.
        EXPECT_EQ(slot->itemTile->sortingOrder(), 10 * i);
        EXPECT_NEAR(slot->itemTile->transform().localPosition().x, 0, 1e-4);
    }
}

TEST_F(BoardScene, TripleTakenWhileOthersStillFly) {
    StartPlaying(2, kOneItemLevel);
    Tap(Tile("0"));
    Tap(Tile("1"));
    Tap(Tile("2"));
    Tap(Tile("3"));
    // Each of the four taps ran one frame, so this ends at frame 17, one short of the first
    // landing.
    Frames(13);  // tile 0 lands 0.3 s (18 frames) after its tap
    EXPECT_EQ(board().listItemSlots.size(), 4u);
    Frames(1);
    ASSERT_EQ(board().listItemSlots.size(), 1u) << "the first arrival takes the first three";
    EXPECT_EQ(board().listItemSlots[0]->itemTile, &Tile("3"));
    // Tile 1 was tapped a frame after tile 0 and is still flying, though its slot has already been
    // taken out of the row.
    EXPECT_EQ(Tile("1").itemTileState, State::MOVE_TO_SLOT);
    Seconds(0.31);
    // Nine tiles less the matched three.
    EXPECT_EQ(engine.FindObjectsOfType<ItemTile>(true).size(), 6u) << "the three vanished";
    EXPECT_EQ(Tile("3").itemTileState, State::SLOT);
    // Longer than the second between an arrival and its loss check, so a wrong loss or win would
    // have come by now.
    Seconds(1.2);
    EXPECT_EQ(Config::gameState, Game::PLAYING);
}

TEST_F(BoardScene, FullRowWithoutTripleIsLostOneSecondAfterTheArrival) {
    StartPlaying(2, kSevenKindsLevel);
    std::map<Config::ITEM_TYPE, std::vector<ItemTile*>> byItem;
    for (ItemTile* t : Tiles()) byItem[t->itemData->itemType].push_back(t);
    std::vector<ItemTile*> firsts;
    // One tile of each of the seven kinds: the row can fill up without a triple.
    for (auto& [item, tiles] : byItem) firsts.push_back(tiles[0]);
    for (size_t k = 0; k < 6; ++k) {
        Tap(*firsts[k]);
        // Longer than the 0.3 s flight, so each tile has landed before the next is tapped.
        Seconds(0.4);
    }
    Seconds(1.5);  // the loss checks of the first six arrivals have passed
    EXPECT_EQ(Config::gameState, Game::PLAYING);
    Tap(*firsts[6]);
    ASSERT_EQ(board().listItemSlots.size(), 7u);
    // A tap on a full row changes nothing.
    ItemTile* spare = byItem.begin()->second[1];
    spare->SetTouchItemTile();
    EXPECT_EQ(spare->itemTileState, State::FLOOR);
    // A count of one shows that the seven accepted taps did not write this line.
    EXPECT_EQ(LogCount("Chua the chuyen xuong slot"), 1);
    // The seventh lands 0.3 s after its tap; the loss follows 1.0 s later.
    Seconds(1.25);
    EXPECT_EQ(Config::gameState, Game::PLAYING);
    Seconds(0.05);
    EXPECT_EQ(Config::gameState, Game::LOSE);
    EXPECT_EQ(LogCount("GAME OVER"), 1);
    const eng::GameObject* popup = engine.Find("LosePopup2");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->activeInHierarchy());
}

TEST_F(BoardScene, NoLossWhileATripleIsStillFlying) {
    StartPlaying(2, kSevenKindsLevel);
    std::map<Config::ITEM_TYPE, std::vector<ItemTile*>> byItem;
    for (ItemTile* t : Tiles()) byItem[t->itemData->itemType].push_back(t);
    std::vector<std::vector<ItemTile*>> kinds;
    for (auto& [item, tiles] : byItem) kinds.push_back(tiles);
    // Row A A B C D, then F (the seventh slot, no match) and the third A right after it.
    for (ItemTile* t : {kinds[0][0], kinds[0][1], kinds[1][0], kinds[2][0], kinds[3][0]}) {
        Tap(*t);
        Seconds(0.4);
    }
    // These two join the five slots already in use, which makes seven. F lands a frame before the
    // third A, so it arrives in a full row whose triple is not yet complete.
    Tap(*kinds[5][0]);
    Tap(*kinds[0][2]);
    ASSERT_EQ(board().listItemSlots.size(), 7u);
    // Covers the flight and the one-second wait of the loss check that F's arrival began. By the
    // time of that check the triple is gone.
    Seconds(2.0);
    EXPECT_EQ(Config::gameState, Game::PLAYING);
    // Seven less the three A tiles leaves B, C, D and F.
    EXPECT_EQ(board().listItemSlots.size(), 4u);
    EXPECT_EQ(LogCount("GAME OVER"), 0);
}

TEST_F(BoardScene, WinIsHandedOverOnce) {
    StartPlaying(
        6,
        R"({"items": [5], "floors": [{"position": [0, 0], "cells": [[-3, 0], [-2, 0], [-1, 0], [0, 0], [1, 0], [2, 0]]}]})");
    // Six taps take six frames, so the 40 that follow end at frame 46, two before the win. Three
    // more reach frame 49.
    for (int i = 0; i < 6; ++i) Tap(Tile(std::to_string(i)));
    // Both triples find the board empty; the first lands 0.3 s (18 frames) after its tap, the
    // win follows 0.5 s (30 frames) later: frame 48 from the first tap.
    Frames(40);
    EXPECT_EQ(Config::gameState, Game::PLAYING);
    Frames(3);
    EXPECT_EQ(Config::gameState, Game::WIN);
    // Gives the second triple time to report its win too, so that the checks below run after both
    // reports.
    Seconds(0.5);
    EXPECT_EQ(LogCount("GAME WIN"), 2);
    // The win is logged twice, but the progress stands just one past level 6.
    EXPECT_EQ(Config::currLevel, 7);
    EXPECT_EQ(Config::currSelectLevel, 7);
    const eng::GameObject* popup = engine.Find("WinPopup2");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->activeInHierarchy());
    // The stars stored for the level must be the ones the popup counted.
    EXPECT_EQ(Config::LevelStar(6), GamePlayManager::instance->winPopup->countStar);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.starts_with("coinValue "); }),
              1)
        << "the popup is opened once";
}

TEST_F(BoardScene, LevelOneTutorialTilesAreOneTripleOnFloorOne) {
    // Floor 1 has no cells in the text, so the three tiles found there are the board's own
    // addition for the tutorial.
    Start(
        1,
        R"({"items": [1, 2, 3], "floors": [{"position": [0, 0], "cells": [[2, 0], [3, 0], [4, 0]]},
                                               {"position": [0.6, 0.6], "cells": []}]})");
    const auto& tut = board().listItemTile_Tutorials;
    ASSERT_EQ(tut.size(), 3u);
    const Vector2Int spots[] = {{0, 0}, {-1, 0}, {-2, 0}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(tut[static_cast<size_t>(k)]->floorIndex, 1);
        EXPECT_EQ(tut[static_cast<size_t>(k)]->posTile, spots[k]);
        // The same item on all three makes them one triple.
        EXPECT_EQ(tut[static_cast<size_t>(k)]->itemData, tut[0]->itemData);
        EXPECT_TRUE(tut[static_cast<size_t>(k)]->isTileTutorial);
    }
    auto* bar = board().slotBG->GetComponent<eng::SpriteRenderer>();
    // The row's bar moves to the tutorial's layer and goes back to Default once the third tutorial
    // tile has been tapped.
    EXPECT_EQ(bar->sortingLayerName, "TutUI");
    Seconds(1.3);
    ASSERT_EQ(Config::gameState, Game::PLAYING);
    // Tile 0 is an ordinary tile from the level text. It is refused here and accepted at the end
    // of the test, when the tutorial is over.
    Tap(Tile("0"));
    EXPECT_EQ(Tile("0").itemTileState, State::FLOOR) << "only the tutorial tiles react";
    for (int k = 2; k >= 0; --k) {
        // A tapped tile leaves the list, so the size runs 3, 2, 1 and back() gives the next one to
        // tap.
        ASSERT_EQ(board().listItemTile_Tutorials.size(), static_cast<size_t>(k + 1));
        Tap(*board().listItemTile_Tutorials.back());
    }
    EXPECT_TRUE(Config::GetTut_1_Finished());
    EXPECT_EQ(bar->sortingLayerName, "Default");
    Seconds(0.4);
    EXPECT_TRUE(board().listItemSlots.empty()) << "the three tutorial tiles matched";
    Tap(Tile("0"));
    EXPECT_EQ(Tile("0").itemTileState, State::MOVE_TO_SLOT);
}

TEST_F(BoardScene, RefusedLevelFileNeverStarts) {
    // No floors, a board that cannot be cleared in threes, an empty board.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"items": [1], "floors": []})", "Level2.json: the level has no floors"},
        {R"({"items": [1], "floors": [{"position": [0, 0], "cells": [[0, 0], [1, 0]]}]})",
         "Level2.json: the level has 2 tiles, which cannot be cleared in threes"},
        {R"({"items": [1], "floors": [{"position": [0, 0], "cells": []}]})",
         "Level2.json: the level has no tiles"},
    };
    for (const auto& [text, fault] : cases) {
        SCOPED_TRACE(text);
        // Emptied for each case, so a message from an earlier level cannot satisfy the search
        // below.
        log.clear();
        // No board ever appears, so Start gives up after its limit of five frames.
        Start(2, text);
        // Far longer than a good level needs to begin play, so a state of START means that the
        // level was refused and not merely slow.
        Seconds(2);
        EXPECT_EQ(GameLevelManager::instance, nullptr);
        EXPECT_TRUE(Tiles().empty());
        EXPECT_EQ(Config::gameState, Game::START);
        // The refusal names the file and the fault (other start-up lines may come before it).
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& l) {
            // A search within the line, since other text may stand around the fault.
            return l.find(fault) != std::string::npos;
        }));
    }
}

}  // namespace

namespace {

TEST_F(BoardScene, ReviveReturnsTheWholeRowThenShufflesTheBoard) {
    StartPlaying(2, kSevenKindsLevel);
    std::map<Config::ITEM_TYPE, std::vector<ItemTile*>> byItem;
    for (ItemTile* t : Tiles()) byItem[t->itemData->itemType].push_back(t);
    // One tile of each of six kinds: no triple forms, and the seventh slot stays free, so the game
    // is not lost before the revive.
    std::vector<ItemTile*> taken;
    for (auto& [item, tiles] : byItem)
        if (taken.size() < 6) taken.push_back(tiles[0]);
    for (ItemTile* t : taken) Tap(*t);
    // Lets the last of the six finish its flight before the row is counted.
    Seconds(0.4);
    ASSERT_EQ(board().listItemSlots.size(), 6u);
    // Two records from before the revive: how many tiles carry each item, and which item each tile
    // carries.
    std::map<const ItemData*, int> before;
    std::map<ItemTile*, const ItemData*> itemOf;
    for (ItemTile* t : Tiles()) {
        ++before[t->itemData];
        itemOf[t] = t->itemData;
    }

    board().Revive();
    // Seven frames are enough for the six tiles to be back on their floor, where they can be
    // touched again.
    Seconds(0.12);
    EXPECT_TRUE(board().listItemSlots.empty());
    EXPECT_TRUE(board().listCheckUndo_ItemTileSlots.empty());
    for (ItemTile* t : taken) {
        EXPECT_EQ(t->itemTileState, State::FLOOR);
        EXPECT_EQ(t->transform().parent(), board().listFloors[0]);
        EXPECT_TRUE(t->GetTouch_Avaiable());
    }
    Seconds(0.4);  // the shuffle flips end
    std::map<const ItemData*, int> after;
    for (ItemTile* t : Tiles()) ++after[t->itemData];
    // Items may change places among tiles, but each kind must keep its three, or the board could
    // no longer be cleared in threes.
    EXPECT_EQ(after, before) << "a shuffle keeps every item's count";
    int changed = 0;
    for (auto [tile, item] : itemOf) changed += tile->itemData != item ? 1 : 0;
    // Some tiles may draw their old item again, so one changed tile is enough. Start seeds the
    // random generator with a fixed value.
    EXPECT_GT(changed, 0) << "the items were dealt out again";
    // Seven kinds of three tiles: the six that came back from the row count as board tiles again.
    EXPECT_EQ(board().BoardTiles().size(), 21u);
}

}  // namespace
