// The first levels' tutorials: the tile tutorial of level 1, the booster tutorials of levels 2 to
// 4 with their tap lock, and the spin wheel that opens by itself on level 5.
#include "PlayFixture.h"

#include <algorithm>
#include <cmath>

namespace {

using Game = Config::GAME_STATE;
using Help = Config::ITEMHELP_TYPE;
using State = Config::ITEMTILE_STATE;
using playtest::PlayScene;

// Six uncovered tiles of two kinds on floor 0 (names 0..5); level 1 adds its three tutorial tiles
// on floor 1 (names 6..8).
const char* kSmallLevel = R"({"items": [1, 2],
  "floors": [{"position": [0, 0], "cells": [[-3, -2], [-2, -2], [-1, -2], [1, -2], [2, -2], [3, -2]]},
             {"position": [0, 0], "cells": []}]})";

std::string SlotBarLayer(GameLevelManager& b) {
    return b.slotBG->GetComponent<eng::SpriteRenderer>()->sortingLayerName->name();
}

TEST_F(PlayScene, LevelOneTeachesTheTapWithTheRaisedTilesInAnyOrder) {
    StartPlaying(1, kSmallLevel);
    GamePlayManager& g = gpm();
    EXPECT_TRUE(g.tut1Obj->activeSelf());
    EXPECT_EQ(SlotBarLayer(board()), "TutUI");
    const std::vector<ItemTile*> tut = board().listItemTile_Tutorials;
    ASSERT_EQ(tut.size(), 3u);
    auto handAt = [&](const ItemTile* t) {
        ASSERT_NE(board().handGuild, nullptr);
        const eng::Vec3 p = t->transform().position();
        EXPECT_NEAR(board().handGuild->transform().position().x, p.x, 1e-4);
        EXPECT_NEAR(board().handGuild->transform().position().y, p.y, 1e-4);
        EXPECT_EQ(board().handGuild->transform().position().z, 0);
    };
    handAt(tut[0]);
    Tap(Tile("0"));
    EXPECT_EQ(Tile("0").itemTileState, State::FLOOR) << "only the raised tiles react";
    // Last created first: the hand stays on the first one left in creation order.
    Tap(*tut[2]);
    handAt(tut[0]);
    Tap(*tut[0]);
    handAt(tut[1]);
    EXPECT_TRUE(g.tut1Obj->activeSelf());
    Tap(*tut[1]);
    EXPECT_EQ(board().handGuild, nullptr);
    EXPECT_FALSE(g.tut1Obj->activeSelf());
    EXPECT_EQ(config.store().GetInt("tut_1", 0), 1);
    EXPECT_EQ(SlotBarLayer(board()), "Default");
    Seconds(0.5);
    EXPECT_TRUE(board().listItemSlots.empty()) << "the three raised tiles are one triple";
    Tap(Tile("0"));
    EXPECT_EQ(Tile("0").itemTileState, State::MOVE_TO_SLOT);

    // Played again, the extra tiles are ordinary tiles.
    StartPlaying(1, kSmallLevel);
    EXPECT_TRUE(board().listItemTile_Tutorials.empty());
    EXPECT_EQ(board().BoardTiles().size(), 9u);
    for (ItemTile* t : board().BoardTiles()) EXPECT_FALSE(t->isTileTutorial);
    EXPECT_FALSE(gpm().tut1Obj->activeSelf());
    EXPECT_EQ(SlotBarLayer(board()), "Default");
}

TEST_F(PlayScene, StarsHoldWhileTheFirstTutorialIsDue) {
    StartPlaying(1, kSmallLevel);
    Seconds(20);
    EXPECT_EQ(gpm().starGroup->score, 100);
    EXPECT_EQ(gpm().starGroup->countDownTimeA, 0);
    for (int k = 0; k < 3; ++k) Tap(*board().listItemTile_Tutorials.back());
    Seconds(7);
    EXPECT_LT(gpm().starGroup->score, 100);
}

TEST_F(PlayScene, HintTutorialLocksTheTilesUntilAHintIsUsed) {
    Config::SetCount_ItemHelp(Help::SUGGEST, 0);
    StartPlaying(3, kSmallLevel);
    GamePlayManager& g = gpm();
    eng::Transform& button = g.btnSuggest->transform();
    const eng::Transform* parent = button.parent();
    ASSERT_TRUE(Config::isShowTut3);
    EXPECT_TRUE(g.tut3Obj->activeSelf());
    EXPECT_EQ(button.GetSiblingIndex(), static_cast<int>(parent->childCount()) - 1);
    ASSERT_NE(g.handGuild, nullptr);
    EXPECT_NEAR(g.handGuild->transform().position().x, button.position().x, 1e-3);
    Tap(Tile("0"));
    EXPECT_EQ(Tile("0").itemTileState, State::FLOOR);

    // Without a hint the buy popup opens and the tutorial stays.
    Click(g.btnSuggest);
    ASSERT_TRUE(IsOpen("BuyItemPopup"));
    Frames(1);
    Click(g.buyItemPopup->btnClose);
    Seconds(0.25);
    EXPECT_TRUE(Config::isShowTut3);
    EXPECT_EQ(g.handGuild, nullptr) << "the hand goes with any booster tap";
    Tap(Tile("0"));
    EXPECT_EQ(Tile("0").itemTileState, State::FLOOR);

    Config::SetCount_ItemHelp(Help::SUGGEST, 1);
    Click(g.btnSuggest);
    EXPECT_FALSE(Config::isShowTut3);
    EXPECT_FALSE(g.tut3Obj->activeSelf());
    EXPECT_EQ(button.GetSiblingIndex(), 2) << "back at its place in the layout";
    EXPECT_EQ(config.store().GetInt("tut_3", 0), 1);
    EXPECT_EQ(Config::GetCount_ItemHelp(Help::SUGGEST), 0);
    Seconds(0.5);
    ItemTile* rest = board().BoardTiles().front();
    Tap(*rest);
    EXPECT_EQ(rest->itemTileState, State::MOVE_TO_SLOT);
}

TEST_F(PlayScene, UndoTutorialOnlyWhereTheStoreHoldsAnUnfinishedValue) {
    // A store without "tut_2" counts it as finished.
    StartPlaying(2, kSmallLevel);
    Tap(Tile("0"));
    Tap(Tile("3"));
    EXPECT_FALSE(Config::isShowTut2);
    EXPECT_FALSE(gpm().tut2Obj->activeSelf());
    EXPECT_EQ(Tile("3").itemTileState, State::MOVE_TO_SLOT);

    config.store().SetInt("tut_2", 0);
    StartPlaying(2, kSmallLevel);
    GamePlayManager& g = gpm();
    const int home = g.btnUndo->transform().GetSiblingIndex();
    Tap(Tile("0"));
    ASSERT_TRUE(Config::isShowTut2) << "the first tile into the row starts it";
    EXPECT_TRUE(g.tut2Obj->activeSelf());
    EXPECT_NE(g.handGuild, nullptr);
    EXPECT_EQ(g.btnUndo->transform().GetSiblingIndex(),
              static_cast<int>(g.btnUndo->transform().parent()->childCount()) - 1);
    Tap(Tile("3"));
    EXPECT_EQ(Tile("3").itemTileState, State::FLOOR);
    Click(g.btnUndo);
    EXPECT_FALSE(Config::isShowTut2);
    EXPECT_FALSE(g.tut2Obj->activeSelf());
    EXPECT_EQ(g.handGuild, nullptr);
    EXPECT_EQ(g.btnUndo->transform().GetSiblingIndex(), home);
    EXPECT_EQ(config.store().GetInt("tut_2", 0), 1);
    Seconds(0.4);
    Tap(Tile("3"));
    EXPECT_EQ(Tile("3").itemTileState, State::MOVE_TO_SLOT);
}

TEST_F(PlayScene, PauseDuringTheShuffleTutorialTakesOnlyTheHand) {
    StartPlaying(4, kSmallLevel);
    GamePlayManager& g = gpm();
    ASSERT_TRUE(Config::isShowTut4);
    ASSERT_NE(g.handGuild, nullptr);
    Click(g.btnPause);
    EXPECT_EQ(g.handGuild, nullptr);
    Frames(1);
    Click(g.pausePopup->btnClose);
    Seconds(0.25);
    EXPECT_TRUE(Config::isShowTut4);
    EXPECT_TRUE(g.tut4Obj->activeSelf());
    Tap(Tile("0"));
    EXPECT_EQ(Tile("0").itemTileState, State::FLOOR);
    Click(g.btnShuffle);
    EXPECT_FALSE(Config::isShowTut4);
    EXPECT_EQ(config.store().GetInt("tut_4", 0), 1);
    Seconds(0.4);
    Tap(Tile("0"));
    EXPECT_EQ(Tile("0").itemTileState, State::MOVE_TO_SLOT);
}

// A tile tap that a booster's tutorial turns away is answered: the hand is back on the booster
// (also after a pause took it) and the instruction bobs; the tile stays where it is.
TEST_F(PlayScene, ATileTapTurnedAwayByABoosterTutorialPointsAtTheBoosterAgain) {
    config.store().SetInt("tut_2", 0);
    const struct {
        int level;
        const char* tutorial;
    } cases[] = {{2, "undo"}, {3, "hint"}, {4, "shuffle"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tutorial);
        StartPlaying(c.level, kSmallLevel);
        GamePlayManager& g = gpm();
        if (c.level == 2) Tap(Tile("0"));  // the undo's tutorial starts with a tile in the row
        PVUIButton* booster = c.level == 2 ? g.btnUndo : c.level == 3 ? g.btnSuggest : g.btnShuffle;
        eng::GameObject* overlay = c.level == 2 ? g.tut2Obj : c.level == 3 ? g.tut3Obj : g.tut4Obj;
        ASSERT_TRUE(overlay->activeSelf());
        eng::Transform* plate = overlay->transform().Find("Instruction");
        ASSERT_NE(plate, nullptr);
        Click(g.btnPause);
        Frames(1);
        Click(g.pausePopup->btnClose);
        Seconds(0.25);
        ASSERT_EQ(g.handGuild, nullptr) << "the pause took the hand";

        Tap(Tile("3"));
        EXPECT_EQ(Tile("3").itemTileState, State::FLOOR);
        ASSERT_NE(g.handGuild, nullptr);
        EXPECT_NEAR(g.handGuild->transform().position().x, booster->transform().position().x, 1e-3);
        float bob = 0;
        for (int i = 0; i < 12; ++i) {
            Frames(1);
            bob = std::max(bob, std::abs(plate->localScale().x - 1));
        }
        EXPECT_GT(bob, 0.01f) << "the instruction bobs";
        Seconds(0.5);
        EXPECT_FLOAT_EQ(plate->localScale().x, 1.0f) << "and comes back to its size";
    }
}

TEST_F(PlayScene, SpinWheelOpensByItselfOnTheFirstStartOfLevelFiveWithAFreeSpin) {
    // Spun just now: the step waits for a later start.
    Config::SetSpin_LastTime();
    Start(5, kSmallLevel);
    Seconds(1.5);
    EXPECT_EQ(Config::gameState, Game::PLAYING);
    EXPECT_FALSE(gpm().spinPopup->IsOpen());
    EXPECT_FALSE(Config::GetTut_Finished(Config::TUT::TUT_TOUCHSPIN_LEVEL5));

    config.store().SetString("spin_lastTime", "0");
    Start(5, kSmallLevel);
    Seconds(1.5);
    EXPECT_EQ(Config::gameState, Game::SHOP);
    SpinPopup* spin = gpm().spinPopup;
    ASSERT_TRUE(spin->IsOpen());
    EXPECT_TRUE(Config::GetTut_Finished(Config::TUT::TUT_TOUCHSPIN_LEVEL5));
    EXPECT_FALSE(gpm().lockGroup->activeSelf());
    Seconds(2.5);  // the close button shows at 2 s
    Click(spin->btnClose);
    Seconds(0.5);  // the panel's hide animation
    EXPECT_FALSE(spin->IsOpen());
    EXPECT_EQ(Config::gameState, Game::PLAYING);

    Start(5, kSmallLevel);
    Seconds(1.5);
    EXPECT_EQ(Config::gameState, Game::PLAYING);
    EXPECT_FALSE(gpm().spinPopup->IsOpen()) << "never again";
}

}  // namespace
