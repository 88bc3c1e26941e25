// The play screen controller on the headless engine: level choice, the reveal waves, booster
// locks and counts, the buttons and their popups, the results, the rating request, the idle hand.
#include "PlayFixture.h"
#include "play/UnavailableLevelText.h"
#include "ui/ButtonLook.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Game = Config::GAME_STATE;
using Help = Config::ITEMHELP_TYPE;
using State = Config::ITEMTILE_STATE;
using playtest::PlayScene;

// Six uncovered tiles of two kinds on one floor (names 0..5).
const char* kSmallLevel = R"({"items": [1, 2],
  "floors": [{"position": [0, 0], "cells": [[-3, 0], [-2, 0], [-1, 0], [1, 0], [2, 0], [3, 0]]}]})";

// Seven kinds, three tiles each, all uncovered.
const char* kSevenKindsLevel = R"({"items": [1, 2, 3, 4, 5, 6, 7],
  "floors": [{"position": [0, 0], "cells": [[-3, 0], [-2, 0], [-1, 0], [0, 0], [1, 0], [2, 0], [3, 0],
                                            [-3, 2], [-2, 2], [-1, 2], [0, 2], [1, 2], [2, 2], [3, 2],
                                            [-3, 4], [-2, 4], [-1, 4], [0, 4], [1, 4], [2, 4], [3, 4]]}]})";

// The level comes from the list when isSelectLevel is set and from CURR_LEVEL otherwise, and is
// then held between 1 and 1000. A selected 5000 beats the stored 3 and gives 1000; a stored 1001
// also gives 1000; a selected or stored 0 gives 1.
TEST(ChooseLevel, PicksTheListedOrStoredLevelWithinOneToTheLast) {
    struct Case {
        bool select;
        int selected;
        int stored;  // -1: no stored level
        int expected;
    };
    const Case cases[] = {
        {false, 0, -1, 1},  {false, 0, 0, 1}, {false, 0, 7, 7},      {false, 0, 1001, 1000},
        {true, 12, 30, 12}, {true, 0, 30, 1}, {true, 5000, 3, 1000},
    };
    for (const Case& c : cases) {
        boardtest::ConfigScope config;
        // A stored value of -1 leaves the key out altogether, which is a different input from a
        // stored 0, though both must give level 1.
        if (c.stored >= 0) config.store().SetInt("CURR_LEVEL", c.stored);
        Config::isSelectLevel = c.select;
        Config::currSelectLevel = c.selected;
        EXPECT_EQ(GamePlayManager::ChooseLevel(), c.expected)
            << c.select << " " << c.selected << " " << c.stored;
        EXPECT_FALSE(Config::isSelectLevel) << "a listed level is taken once";
    }
}

TEST_F(PlayScene, StartRevealsTheDisplayInThreeWaves) {
    // Start, unlike StartPlaying, leaves the scene in the START state, so the reveal can be
    // watched from its beginning.
    Start(6, kSmallLevel);
    GamePlayManager& g = gpm();
    EXPECT_EQ(g.txtLevel->text, "Level: 6");
    EXPECT_TRUE(g.lockGroup->activeSelf());
    EXPECT_EQ(Config::gameState, Game::START);
    const std::vector<std::pair<double, std::vector<eng::GameObject*>>> waves = {
        {0.25, {g.bgFooter, &g.btnPigBank->gameObject(), &g.btnUndo->gameObject()}},
        {0.55,
         {&g.txtLevel->gameObject(), &g.starGroup->gameObject(), &g.btnSuggest->gameObject()}},
        {0.75,
         {&g.btnPause->gameObject(), &g.btnWatchVideo->gameObject(), &g.btnShuffle->gameObject()}}};
    // The wave times count from the start of the scene, while Seconds takes a step. The steps are
    // therefore differences: 0.25 - 0.05 = 0.20, then 0.30, then 0.20.
    double now = 0.05;  // the frames Start stepped
    for (size_t w = 0; w < waves.size(); ++w) {
        // Checked at the moment the previous wave has come in: this wave and those after it must
        // still be hidden, so a part that appears one wave early fails here.
        for (size_t later = w; later < waves.size(); ++later)
            for (eng::GameObject* part : waves[later].second)
                EXPECT_FALSE(part->activeSelf()) << part->name() << " before wave " << w;
        Seconds(waves[w].first - now);
        now = waves[w].first;
        for (eng::GameObject* part : waves[w].second)
            EXPECT_TRUE(part->activeSelf()) << part->name() << " in wave " << w;
    }
    for (eng::GameObject* bg : {g.objUndoBG, g.objSuggestBG, g.objShuffleBG})
        EXPECT_TRUE(bg->activeSelf());
    // This is 2.25 s after the start. The lock group has to go off together with the change to
    // PLAYING.
    Seconds(1.5);
    EXPECT_EQ(Config::gameState, Game::PLAYING);
    EXPECT_FALSE(g.lockGroup->activeSelf());
}

TEST_F(PlayScene, BoostersUnlockFromLevelsTwoThreeAndFour) {
    config.store().SetInt("tut_1", 1);
    config.store().SetInt("tut_3", 1);
    config.store().SetInt("tut_4", 1);
    for (int level = 1; level <= 4; ++level) {
        Start(level, kSmallLevel);
        // Fetched again after each Start, so that the checks read the controller that is the
        // current instance for this level.
        GamePlayManager& g = gpm();
        const std::pair<PVUIButton*, int> boosters[] = {
            {g.btnUndo, 2}, {g.btnSuggest, 3}, {g.btnShuffle, 4}};
        for (auto [button, from] : boosters) {
            // At level 3, for example, undo (2) and suggest (3) are open and shuffle (4) is still
            // locked.
            const bool open = level >= from;
            EXPECT_EQ(button->Interactable(), open) << "level " << level;
            auto* look = button->gameObject().GetComponent<ButtonItemLockManager>();
            // The lock and open pictures must be opposites. Index 0 exists because the fixture,
            // where it adds the look, puts one object into each list.
            EXPECT_EQ(look->listObj_Locks[0]->activeSelf(), !open) << "level " << level;
            EXPECT_EQ(look->listObj_Opens[0]->activeSelf(), open) << "level " << level;
        }
    }
}

TEST_F(PlayScene, CountLabelsShowTheCountOrAPlus) {
    // Both counts are set before the scene starts, so the labels are checked as the start fills
    // them, with no click to refresh them.
    Config::SetCount_ItemHelp(Help::UNDO, 0);
    Config::SetCount_ItemHelp(Help::SUGGEST, 12);
    StartPlaying(6, kSmallLevel);
    GamePlayManager& g = gpm();
    EXPECT_FALSE(g.txtUndoCount->gameObject().activeSelf());
    // At 0 the count label receives the plus as its text but is hidden; the separate add label is
    // the one that shows.
    EXPECT_EQ(g.txtUndoCount->text, "+");
    EXPECT_TRUE(g.txtUndoAdd->gameObject().activeSelf());
    EXPECT_TRUE(g.txtSuggestCount->gameObject().activeSelf());
    EXPECT_EQ(g.txtSuggestCount->text, "12");
    EXPECT_FALSE(g.txtSuggestAdd->gameObject().activeSelf());
    EXPECT_EQ(g.txtShuffleCount->text, "4");  // the count a new player starts with
}

TEST_F(PlayScene, PopupsSetTheStateAndTheirCloseButtonResumesPlay) {
    StartPlaying(6, kSmallLevel);
    GamePlayManager& g = gpm();
    // With no shuffles left, the click on that button opens the shop popup instead of shuffling
    // the board.
    Config::SetCount_ItemHelp(Help::SHUFFLE, 0);
    struct Case {
        PVUIButton* button;
        const char* popup;
        Game state;
        // A function rather than a pointer: the table is built before any popup has opened, so the
        // close button is looked up only after the click.
        std::function<PVUIButton*()> close;
    };
    // The spin wheel and the piggy bank have their own tests.
    const Case cases[] = {
        {g.btnPause, "PausePopup2", Game::PAUSE, [&] { return g.pausePopup->btnClose; }},
        {g.btnShuffle, "BuyItemPopup", Game::SHOP, [&] { return g.buyItemPopup->btnClose; }}};
    for (const Case& c : cases) {
        Click(c.button);
        EXPECT_EQ(Config::gameState, c.state) << c.popup;
        ASSERT_TRUE(IsOpen(c.popup)) << c.popup;
        Seconds(1.3);
        Click(c.close());
        // The built popups hand play back when their panel has hidden.
        Seconds(0.25);
        EXPECT_FALSE(IsOpen(c.popup)) << c.popup;
        EXPECT_EQ(Config::gameState, Game::PLAYING) << c.popup;
    }
    // Pause, video and piggy bank only act while playing.
    Config::gameState = Game::SHOP;
    // The state is forced to SHOP with no popup open, so it is the state alone that must hold
    // these buttons back.
    for (PVUIButton* b : {g.btnPause, g.btnWatchVideo, g.btnPigBank}) Click(b);
    EXPECT_EQ(Config::gameState, Game::SHOP);
    EXPECT_FALSE(IsOpen("PausePopup2"));
}

TEST_F(PlayScene, UndoSpendsOnlyWhenSomethingGoesBack) {
    StartPlaying(6, kSmallLevel);
    GamePlayManager& g = gpm();
    // With an empty row the click costs nothing: the count stays at 3 and no purchase is offered.
    Click(g.btnUndo);  // nothing to undo
    EXPECT_EQ(Config::GetCount_ItemHelp(Help::UNDO), 3);
    EXPECT_FALSE(IsOpen("BuyItemPopup"));
    Tap(Tile("0"));
    Click(g.btnUndo);
    EXPECT_EQ(Config::GetCount_ItemHelp(Help::UNDO), 2);
    EXPECT_EQ(g.txtUndoCount->text, "2");
    // The count and its label change at the click itself, but the tile needs time to travel, so
    // the row is checked only after 0.4 s.
    Seconds(0.4);
    EXPECT_TRUE(board().listItemSlots.empty());
    Config::SetCount_ItemHelp(Help::UNDO, 0);
    // The row is empty here too, yet the shop opens: a count of 0 takes precedence over having
    // nothing to undo.
    Click(g.btnUndo);
    EXPECT_TRUE(IsOpen("BuyItemPopup"));
    EXPECT_EQ(Config::gameState, Game::SHOP);
}

// An undo that could take nothing back looks off and says so when tapped; it comes alive with a
// tile in the row, and at a count of 0 a tap still offers to buy one.
TEST_F(PlayScene, UndoLooksOffAndSaysWhyWhileTheRowHasNothingToTakeBack) {
    StartPlaying(6, kSmallLevel);
    std::vector<std::string> told;
    // The tell function is shared by all buttons, and its replacement writes into the local list.
    // The saved one is put back on the last line, before that list goes out of scope.
    const auto toasts = ButtonLook::tell;
    ButtonLook::tell = [&](const std::string& why) { told.push_back(why); };
    GamePlayManager& g = gpm();
    g.btnUndo->UseOnPointerClick = true;  // taps as on the layout's buttons
    const auto reason = [&] { return g.btnUndo->GetComponent<ButtonLook>()->Reason(); };

    EXPECT_EQ(reason(), GamePlayManager::NOTHING_TO_UNDO) << "an empty row at the start";
    g.btnUndo->OnPointerClick({});
    Seconds(0.5);
    // Comparing the whole list also proves that one tap gives exactly one message.
    EXPECT_EQ(told, std::vector<std::string>{GamePlayManager::NOTHING_TO_UNDO});
    EXPECT_EQ(Config::GetCount_ItemHelp(Help::UNDO), 3);
    EXPECT_FALSE(IsOpen("BuyItemPopup"));

    Tap(Tile("0"));
    EXPECT_EQ(reason(), "") << "a tile in the row can go back";
    g.btnUndo->OnPointerClick({});
    Seconds(0.6);  // the click's animation, then the undo and the tile's way back
    EXPECT_EQ(Config::GetCount_ItemHelp(Help::UNDO), 2);
    EXPECT_TRUE(board().listItemSlots.empty());
    EXPECT_EQ(reason(), GamePlayManager::NOTHING_TO_UNDO) << "the row is empty again";

    Config::SetCount_ItemHelp(Help::UNDO, 0);
    // No frame runs between setting the count and this check, so the reason must follow the new
    // count at once, although the row is still empty.
    EXPECT_EQ(reason(), "") << "none left: the tap offers to buy one";
    ButtonLook::tell = toasts;
}

TEST_F(PlayScene, HintSpendsOneAndShuffleOne) {
    StartPlaying(6, kSmallLevel);
    Click(gpm().btnSuggest);
    EXPECT_EQ(Config::GetCount_ItemHelp(Help::SUGGEST), 3);
    EXPECT_EQ(gpm().txtSuggestCount->text, "3");
    Seconds(0.5);
    // The hint takes one complete triple: of the six tiles, two kinds of three, 6 - 3 = 3 stay on
    // the board.
    EXPECT_EQ(board().BoardTiles().size(), 3u);
    Click(gpm().btnShuffle);
    EXPECT_EQ(Config::GetCount_ItemHelp(Help::SHUFFLE), 3);
}

TEST_F(PlayScene, LossOffersOneReviveAndTheButtonsStopMeanwhile) {
    StartPlaying(6, kSevenKindsLevel);
    GamePlayManager& g = gpm();
    // Fills the row without ever making a triple. emplace keeps the first tile seen of each kind,
    // which gives seven tiles of seven kinds; the final 1.1 s covers the one-second delay between
    // the last landing and the loss.
    auto loseOnce = [&] {
        std::map<Config::ITEM_TYPE, ItemTile*> firsts;
        for (ItemTile* t : board().BoardTiles()) firsts.emplace(t->itemData->itemType, t);
        for (auto& [item, tile] : firsts) {
            Tap(*tile);
            Seconds(0.35);
        }
        Seconds(1.1);
    };
    loseOnce();
    ASSERT_EQ(Config::gameState, Game::LOSE);
    for (PVUIButton* b :
         {g.btnPause, g.btnPigBank, g.btnWatchVideo, g.btnShuffle, g.btnUndo, g.btnSuggest})
        EXPECT_FALSE(b->Interactable());
    // A second report during the loss must not disturb the popup that is already open, which the
    // following checks go on to use.
    g.SetGameLose();  // reported again: ignored
    LosePopup2& lose = *g.losePopup;
    ASSERT_TRUE(IsOpen("LosePopup2"));
    Seconds(0.4);
    ASSERT_TRUE(lose.btnContinue_Coin->gameObject().activeSelf());
    Config::SetCoin(250);
    Click(lose.btnContinue_Coin);
    // The revive costs 100 coins: 250 - 100 = 150, paid at the click and not when the popup has
    // closed.
    EXPECT_EQ(Config::currCoin, 150);
    EXPECT_EQ(Config::gameState, Game::LOSE) << "while the offer hides";
    Seconds(1);
    EXPECT_FALSE(IsOpen("LosePopup2"));
    EXPECT_EQ(Config::gameState, Game::PLAYING);
    EXPECT_TRUE(g.isRevive);
    for (PVUIButton* b :
         {g.btnPause, g.btnPigBank, g.btnWatchVideo, g.btnShuffle, g.btnUndo, g.btnSuggest})
        EXPECT_TRUE(b->Interactable());
    Seconds(0.5);
    EXPECT_FALSE(IsOpen("LosePopup2")) << "closed when its offer has hidden";
    EXPECT_TRUE(board().listItemSlots.empty());
    // All seven tiles of the row are back on the board, 7 kinds x 3 = 21, so the same way of
    // losing works a second time.
    EXPECT_EQ(board().BoardTiles().size(), 21u);
    loseOnce();
    ASSERT_EQ(Config::gameState, Game::LOSE);
    ASSERT_TRUE(IsOpen("LosePopup2"));
    Seconds(0.2);
    // isRevive was set by the first revive, so this popup comes without the reward part and leaves
    // the restart button on show.
    EXPECT_FALSE(lose.popupReward->gameObject().activeSelf()) << "one revive per play";
    EXPECT_TRUE(lose.btnRestart->gameObject().activeInHierarchy());
    Click(lose.btnRestart);
    // The restart replaces the play scene. g and lose belong to the old one, so only Config is
    // read after this.
    Frames(2);
    EXPECT_EQ(Config::gameState, Game::START) << "a fresh play scene";
}

TEST_F(PlayScene, AReviveRightAfterTheLossIsNotUndoneByTheLossChecksStillPending) {
    // Seven taps 0.35 s apart, then a revive at any moment of the following second: the loss
    // check the seventh arrival started may not take the loss again once the row has gone back.
    for (int tenths = 0; tenths <= 14; ++tenths) {
        // Fifteen delays from 0 to 0.70 s in steps of 0.05 s, each on a newly started scene.
        const double delay = tenths * 0.05;
        StartPlaying(6, kSevenKindsLevel);
        std::map<Config::ITEM_TYPE, ItemTile*> firsts;
        for (ItemTile* t : board().BoardTiles()) firsts.emplace(t->itemData->itemType, t);
        for (auto& [item, tile] : firsts) {
            Tap(*tile);
            Seconds(0.35);
        }
        // Stepping single frames stops at the frame of the loss, so the delay is measured from
        // there and not from a rounded wait. The limit of 120 frames is two seconds.
        for (int f = 0; f < 120 && Config::gameState != Game::LOSE; ++f) Frames(1);
        ASSERT_EQ(Config::gameState, Game::LOSE);
        ASSERT_TRUE(IsOpen("LosePopup2"));
        // Exactly the price of one revive, set again in each pass because the previous pass spent
        // it.
        Config::SetCoin(100);
        Frames(1);
        Seconds(delay);
        Click(gpm().losePopup->btnContinue_Coin);
        // Long enough for the offer to hide and for a one-second loss check started before the
        // revive to run out; if such a check still counted, the state would be LOSE again.
        Seconds(1.5);
        EXPECT_EQ(Config::gameState, Game::PLAYING) << "revive " << delay << " s after the loss";
        EXPECT_TRUE(board().listItemSlots.empty()) << delay;
    }
}

TEST_F(PlayScene, TheLossComesOneSecondAfterTheSeventhTileHasLanded) {
    struct Case {
        const char* name;
        double seventhAfterSixthLanded;  // < 0: at the steady pace
    };
    // At a steady 0.4 s the sixth tile lands 0.6 s before the seventh; tapped 0.95 s after the
    // sixth landed, the seventh is still flying 1.0 s after that landing.
    const Case cases[] = {{"steady 0.4 s pace", -1}, {"seventh tapped late", 0.95}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartPlaying(6, kSevenKindsLevel);
        std::map<Config::ITEM_TYPE, ItemTile*> firsts;
        for (ItemTile* t : board().BoardTiles()) firsts.emplace(t->itemData->itemType, t);
        std::vector<ItemTile*> taps;
        for (auto& [item, tile] : firsts) taps.push_back(tile);
        for (size_t i = 0; i < 6; ++i) {
            Tap(*taps[i]);
            Seconds(0.4);
        }
        // In the late case the wait is counted from the sixth tile's landing, which is found by
        // polling its state, and not from its tap.
        if (c.seventhAfterSixthLanded >= 0) {
            while (taps[5]->itemTileState != State::SLOT) Frames(1);
            Seconds(c.seventhAfterSixthLanded);
        }
        Tap(*taps[6]);
        // -1 means not seen yet. landed keeps the first frame in which the seventh tile is in the
        // row, and the two asserts below stop the test before a marker could enter the
        // subtraction.
        int64_t landed = -1, lost = -1;
        for (int f = 0; f < 180 && lost < 0; ++f) {
            Frames(1);
            if (landed < 0 && taps[6]->itemTileState == State::SLOT)
                landed = engine.time.frameCount;
            if (Config::gameState == Game::LOSE) lost = engine.time.frameCount;
        }
        ASSERT_GE(landed, 0);
        ASSERT_GE(lost, 0);
        // Sixty frames make one second on this engine; one frame either way is allowed. A delay
        // counted from the sixth landing would miss this clearly in the late case.
        EXPECT_NEAR(double(lost - landed), 60, 1) << "1.0 s after the seventh landed";
    }
}

// Between the settled result and its popup the state is still PLAYING, so the state alone cannot
// keep the pause out; both the button and the back key are tried in that gap.
TEST_F(PlayScene, NoPauseWhileASettledResultWaitsForItsPopup) {
    struct Case {
        const char* name;
        const char* level;
        Game result;
    };
    const Case cases[] = {{"a full row", kSevenKindsLevel, Game::LOSE},
                          {"an empty board", kSmallLevel, Game::WIN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartPlaying(6, c.level);
        GamePlayManager& g = gpm();
        // For the win all six tiles are tapped. For the loss, only the first tile of each kind is:
        // its counter is 0 before the increment, and the later two of that kind are skipped.
        std::map<Config::ITEM_TYPE, int> taken;
        for (ItemTile* t : board().BoardTiles())
            if (c.result == Game::WIN || taken[t->itemData->itemType]++ == 0) Tap(*t);
        while (!board().IsResultDue()) Frames(1);
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (attempt == 0)
                Click(g.btnPause);
            else
                engine.back.Press();
            Frames(1);
            EXPECT_EQ(Config::gameState, Game::PLAYING) << attempt;
            EXPECT_FALSE(IsOpen("PausePopup2")) << attempt;
        }
        Seconds(1.1);
        EXPECT_EQ(Config::gameState, c.result);
        EXPECT_FALSE(IsOpen("PausePopup2"));
    }
}

// At level 2 only undo is unlocked. A revive that simply switched on all buttons would open
// suggest (level 3) and shuffle (level 4) too early.
TEST_F(PlayScene, ReviveKeepsTheBoostersOfLaterLevelsLocked) {
    StartPlaying(2, kSevenKindsLevel);
    GamePlayManager& g = gpm();
    g.SetGameLose();
    Frames(1);
    Config::SetCoin(100);
    Click(g.losePopup->btnContinue_Coin);
    // Checked right after the click with no frame in between: the buttons are restored at once.
    EXPECT_TRUE(g.btnUndo->Interactable());
    EXPECT_TRUE(g.btnPause->Interactable());
    EXPECT_FALSE(g.btnSuggest->Interactable());
    EXPECT_FALSE(g.btnShuffle->Interactable());
}

TEST_F(PlayScene, RatingIsAskedHalfASecondAfterWinsOnEveryFifthLevelFromFifteen) {
    struct Case {
        int level;
        bool rated;
        bool asked;
    };
    // 10 is a multiple of five but below 15, and 16 is no multiple. The rated row stands last
    // because nothing in the loop takes the rating back.
    const Case cases[] = {{10, false, false}, {15, false, true}, {16, false, false},
                          {20, false, true},  {25, false, true}, {15, true, false}};
    for (const Case& c : cases) {
        if (c.rated) Config::SetRate();
        StartPlaying(c.level, kSmallLevel);
        // Emptied after the start, so that the count below covers the two win reports alone.
        log.clear();
        gpm().SetGameWin();
        gpm().SetGameWin();
        EXPECT_EQ(Config::gameState, Game::WIN);
        EXPECT_TRUE(IsOpen("WinPopup2")) << c.level;
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const std::string& l) { return l.starts_with("coinValue "); }),
                  1)
            << "taken once";
        ASSERT_NE(gpm().ratePopup, nullptr) << "the play scene has the real rating popup";
        // 0.45 s and then 0.55 s after the win: the two checks enclose the half second.
        Seconds(0.45);
        EXPECT_FALSE(gpm().ratePopup->gameObject().activeInHierarchy()) << c.level;
        Seconds(0.1);
        EXPECT_EQ(gpm().ratePopup->gameObject().activeInHierarchy(), c.asked) << c.level;
        gpm().ratePopup->gameObject().SetActive(false);
        // At least, not equal: the last row wins level 15 after level 25 was won, and the unlocked
        // level does not go back.
        EXPECT_GE(Config::currLevel, c.level + 1);
    }
}

TEST_F(PlayScene, WinOfAnEarlierLevelKeepsTheUnlockedLevel) {
    Config::SetCurrLevel(9);
    StartPlaying(6, kSmallLevel);
    gpm().SetGameWin();
    // Winning level 6 would unlock 7, which is less than 9 and so must not be stored.
    EXPECT_EQ(Config::currLevel, 9);
    EXPECT_EQ(Config::currSelectLevel, 9);
}

// Counts the hands in the scene by object name instead of trusting handGuild, which can hold one
// hand only and would hide a second.
int Hands(eng::Engine& e) {
    int n = 0;
    for (eng::Transform* t : e.FindObjectsOfType<eng::Transform>())
        n += t->gameObject().name() == "HandGuide2" ? 1 : 0;
    return n;
}

TEST_F(PlayScene, IdleHandFromLevelFiveAfterTenSecondsOnceUntilTheNextTap) {
    config.store().SetInt("tut_4", 1);
    StartPlaying(4, kSmallLevel);
    Seconds(12);
    EXPECT_EQ(gpm().handGuild, nullptr) << "never before level 5";

    StartPlaying(5, kSmallLevel);
    Seconds(9.9);
    EXPECT_EQ(gpm().handGuild, nullptr);
    Seconds(0.2);
    ASSERT_NE(gpm().handGuild, nullptr);
    // Time enough for two more hands if the idle count went on running while one is showing.
    Seconds(25);
    EXPECT_EQ(Hands(engine), 1) << "at most once until the next tap";
    Tap(Tile("0"));
    Frames(1);
    EXPECT_EQ(gpm().handGuild, nullptr);
    EXPECT_EQ(Hands(engine), 0);
    // The tap removed the hand and set the idle time back to zero: 9.8 s later there is none, and
    // 0.3 s more passes the ten seconds.
    Seconds(9.8);
    EXPECT_EQ(gpm().handGuild, nullptr);
    Seconds(0.3);
    EXPECT_NE(gpm().handGuild, nullptr);
}

TEST_F(PlayScene, IdleHandPointsAtTheHintElseTheShuffle) {
    struct Case {
        int hints, shuffles;
        const char* button;
    };
    // Hints come first, shuffles only when no hints are left, and with neither the hand returns to
    // the hint button.
    const Case cases[] = {{4, 4, "btnSuggest"}, {0, 4, "btnShuffle"}, {0, 0, "btnSuggest"}};
    for (const Case& c : cases) {
        Config::SetCount_ItemHelp(Help::SUGGEST, c.hints);
        Config::SetCount_ItemHelp(Help::SHUFFLE, c.shuffles);
        StartPlaying(7, kSmallLevel);
        Seconds(10.1);
        ASSERT_NE(gpm().handGuild, nullptr) << c.button;
        PVUIButton* target =
            std::string(c.button) == "btnSuggest" ? gpm().btnSuggest : gpm().btnShuffle;
        const eng::Vec3 at = target->transform().position();
        EXPECT_NEAR(gpm().handGuild->transform().position().x, at.x, 1e-3) << c.button;
        EXPECT_NEAR(gpm().handGuild->transform().position().y, at.y, 1e-3) << c.button;
    }
}

TEST_F(PlayScene, NoIdleHandWhileASpinOrShopPopupIsOpen) {
    StartPlaying(6, kSmallLevel);
    Click(gpm().btnWatchVideo);
    // Called directly, as a stray resume would be. It must neither change the SHOP state nor let
    // the idle time start, hence the wait beyond ten seconds.
    gpm().SetUnPause();  // a resume asked for while the wheel still covers the board
    Seconds(10.1);
    EXPECT_EQ(Config::gameState, Game::SHOP) << "the wheel still covers the board";
    EXPECT_EQ(gpm().timeAutoSuggest_Shuffle, 0.f) << "no idle time counted";
    EXPECT_EQ(gpm().handGuild, nullptr);
}

}  // namespace

TEST_F(PlayScene, AnUnavailableLevelSaysSoAndOffersTheNearestPlayableOne) {
    // The only playable level here. From 8 the search has to pass over the absent 7 to reach it.
    levels.Write(6, kSmallLevel);
    // No level 7 on disk; level 8 cannot be cleared in threes.
    levels.Write(8, R"({"items": [1], "floors": [{"position": [0, 0],
                        "cells": [[0, 0], [1, 0], [2, 0], [3, 0]]}]})");
    Start(8);
    Frames(2);
    EXPECT_EQ(Config::gameState, Game::START);
    LevelUnavailablePopup* p = OpenPopup("LevelUnavailablePopup");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->txtTitle->text, "Level 8 is not available");
    // The panel names the file and the fault, as stderr does.
    EXPECT_NE(p->txtDetail->text->find("NewLevel/Level8.json"), std::string::npos);
    EXPECT_NE(p->txtDetail->text->find("the level has 4 tiles"), std::string::npos)
        << p->txtDetail->text.get();
    Click(p->btnClose);
    Frames(3);
    EXPECT_EQ(gpm().level, 6);
}

TEST(UnavailableLevelText, NamesTheFileAndTheFaultCutAndBrokenToFitThePanel) {
    const std::string deep =
        "/home/someone/" + std::string(120, 'd') + "/levels/NewLevel/Level8.json";
    // Each of these characters takes two bytes, so a cut or a line break counted in bytes could
    // fall inside one.
    std::string accents;
    for (int i = 0; i < 120; ++i) accents += "\u00e9";
    struct Case {
        std::string file, fault;
        std::string expected;  // the whole text; empty: only the rules below are checked
    } cases[] = {
        {"/a/NewLevel/Level8.json", "no such level file",
         "/a/NewLevel/Level8.json\nno such level file"},
        {deep, "not valid JSON", ".../levels/NewLevel/\nLevel8.json\nnot valid JSON"},
        {"NewLevel/Level3.json",
         "\"scale\" must be a number, not \"" + std::string(300, 'x') + "\"", ""},
        {"/" + accents + ".json", accents, ""},
    };
    for (const Case& c : cases) {
        const std::string text = UnavailableLevelText(c.file, c.fault);
        if (!c.expected.empty()) {
            EXPECT_EQ(text, c.expected);
        }
        // No run without a space is too long to wrap, and no cut splits a character.
        std::istringstream lines(text);
        size_t bytes = 0;
        for (std::string line; std::getline(lines, line);) {
            bytes += line.size();
            size_t run = 0;
            for (char ch : line) {
                // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so the
                // run is counted in characters: an accented e of two bytes adds 1.
                if ((static_cast<unsigned char>(ch) & 0xC0) == 0x80) continue;
                run = ch == ' ' ? 0 : run + 1;
                EXPECT_LE(run, kNoticeWordChars) << line;
            }
            // A line that began with such a continuation byte would mean that a character had been
            // split by the break before it.
            EXPECT_FALSE(!line.empty() && (static_cast<unsigned char>(line[0]) & 0xC0) == 0x80)
                << line;
        }
        // Line breaks are not counted here, as getline drops them. The 3 on top equals the length
        // of the "..." that heads a shortened path.
        EXPECT_LE(bytes, kNoticeFileChars + kNoticeFaultChars + 3) << text;
    }
}
