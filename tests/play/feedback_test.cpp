// The play screen's extra motion runs beside the game: the results come when they come, with
// the motion on or off, and the "Reduced motion" setting keeps the effects from playing.
#include <map>
#include <vector>

#include "PlayFixture.h"
#include "board/MatchFeedback.h"
#include "platform/ParticleSystem.h"

namespace {

using Game = Config::GAME_STATE;
using State = Config::ITEMTILE_STATE;
using playtest::PlayScene;

// Six uncovered tiles of two kinds on one floor.
const char* kTwoTriples = R"({"items": [1, 2],
  "floors": [{"position": [0, 0], "cells": [[-3, 0], [-2, 0], [-1, 0], [1, 0], [2, 0], [3, 0]]}]})";
// Seven kinds, three tiles each, all uncovered.
const char* kSevenKinds = R"({"items": [1, 2, 3, 4, 5, 6, 7],
  "floors": [{"position": [0, 0], "cells": [[-3, 0], [-2, 0], [-1, 0], [0, 0], [1, 0], [2, 0], [3, 0],
                                            [-3, 2], [-2, 2], [-1, 2], [0, 2], [1, 2], [2, 2], [3, 2],
                                            [-3, 4], [-2, 4], [-1, 4], [0, 4], [1, 4], [2, 4], [3, 4]]}]})";

int LiveParticles(const std::vector<eng::ParticleSystem*>& systems) {
    int n = 0;
    for (const eng::ParticleSystem* s : systems) n += s->particleCount();
    return n;
}

class Feedback : public PlayScene {
  protected:
    MatchFeedback& fx() {
        EXPECT_NE(MatchFeedback::instance, nullptr) << "the play scene builds its effects";
        return *MatchFeedback::instance;
    }
    // Taps the tiles in turn, `gap` seconds apart, and returns the frame the last one landed.
    int64_t TapAll(const std::vector<ItemTile*>& tiles, double gap) {
        for (size_t i = 0; i + 1 < tiles.size(); ++i) {
            Tap(*tiles[i]);
            Seconds(gap);
        }
        Tap(*tiles.back());
        while (tiles.back()->itemTileState == State::MOVE_TO_SLOT) Frames(1);
        return engine.time.frameCount;
    }
    std::vector<ItemTile*> ByKind() {
        std::multimap<Config::ITEM_TYPE, ItemTile*> kinds;
        for (ItemTile* t : board().BoardTiles()) kinds.emplace(t->itemData->itemType, t);
        std::vector<ItemTile*> out;
        for (auto& [kind, tile] : kinds) out.push_back(tile);
        return out;
    }
};

TEST_F(Feedback, TheWinAndTheLossComeAtTheirTimesWithTheMotionOnOrOff) {
    struct Case {
        const char* name;
        bool reducedMotion;
        bool win;
        double resultAfterLastLanded;  // seconds
    };
    // The win is called 0.5 s after the last triple, the loss 1.0 s after the row filled.
    const Case cases[] = {{"win, full motion", false, true, 0.5},
                          {"win, reduced motion", true, true, 0.5},
                          {"loss, full motion", false, false, 1.0},
                          {"loss, reduced motion", true, false, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config::SetReducedMotion(c.reducedMotion);
        StartPlaying(6, c.win ? kTwoTriples : kSevenKinds);
        std::vector<ItemTile*> taps = ByKind();
        if (!c.win) {  // one of each kind: no triple, the row fills
            std::map<Config::ITEM_TYPE, ItemTile*> firsts;
            for (ItemTile* t : taps) firsts.emplace(t->itemData->itemType, t);
            taps.clear();
            for (auto& [kind, tile] : firsts) taps.push_back(tile);
        }
        const int64_t landed = TapAll(taps, 0.4);
        int64_t result = -1;
        for (int f = 0; f < 180 && result < 0; ++f) {
            if (Config::gameState == (c.win ? Game::WIN : Game::LOSE))
                result = engine.time.frameCount;
            else
                Frames(1);
        }
        ASSERT_GE(result, 0);
        EXPECT_NEAR(double(result - landed), c.resultAfterLastLanded * 60, 2);
        if (c.win)
            EXPECT_TRUE(IsOpen("WinPopup2")) << "opens with the win";
        else
            EXPECT_TRUE(IsOpen("LosePopup2"));
        // The win's confetti runs with the motion on, never with it off.
        if (c.win) {
            EXPECT_EQ(LiveParticles(fx().confetti) > 0, !c.reducedMotion);
        }
    }
}

TEST_F(Feedback, ATripleBurstsAndQuickTriplesShowACombo) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        Config::SetReducedMotion(reduced);
        StartPlaying(6, kTwoTriples);
        std::vector<ItemTile*> taps = ByKind();
        TapAll({taps[0], taps[1], taps[2]}, 0.3);
        EXPECT_EQ(fx().combo(), 1);
        EXPECT_EQ(LiveParticles(fx().bursts) > 0, !reduced);
        TapAll({taps[3], taps[4], taps[5]}, 0.3);  // well within the combo's time
        EXPECT_EQ(fx().combo(), 2);
        ASSERT_NE(fx().txtCombo, nullptr);
        EXPECT_EQ(fx().txtCombo->gameObject().activeSelf(), !reduced);
        if (!reduced) {
            EXPECT_EQ(fx().txtCombo->text, "Combo x2");
        }
    }
}

}  // namespace
