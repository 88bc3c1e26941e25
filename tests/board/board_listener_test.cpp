// A board built alone, without the play screen, reports its steps to whoever listens: the start
// of play, the player's taps, every triple and the win, in that order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "board/BoardListener.h"
#include "board/GameLevelManager.h"
#include "board/ItemTile.h"
#include "layout/LevelObject.h"
#include "layout/TileTemplates.h"
#include "platform/Log.h"

namespace {

class Recorder : public BoardListener {
  public:
    int PlayingLevel() const override { return 6; }
    bool IsPlayTest() const override { return false; }
    void SetStartPlayingGame() override {
        calls.push_back("start");
        Config::gameState = Config::GAME_STATE::PLAYING;
    }
    void SetGameWin() override { calls.push_back("win"); }
    void SetGameLose() override { calls.push_back("lose"); }
    void SetSuggestSuccess() override { calls.push_back("hint"); }
    void SetAddScore() override { calls.push_back("triple"); }
    void HideTut_HandGuide() override { calls.push_back("tap"); }
    void HideTut1() override { calls.push_back("tut1"); }
    void ShowTut2() override { calls.push_back("tut2"); }

    std::vector<std::string> calls;
};

TEST(BoardListener, ABoardAloneReportsItsStepsToTheListener) {
    eng::Log::SetEnabled(false);
    boardtest::ConfigScope config;
    boardtest::LevelsDir levels;
    levels.Write(6, R"({"items": [1, 2],
      "floors": [{"position": [0, 0], "cells": [[-3, 0], [-2, 0], [-1, 0], [1, 0], [2, 0], [3, 0]]}]})");
    eng::Engine engine;
    RegisterTileTemplates(engine);
    Recorder recorder;
    BoardListener::current = &recorder;
    ASSERT_NE(BuildLevelObject(engine, 6), nullptr);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0 / 60);
    };
    frames(120);
    ASSERT_EQ(recorder.calls, std::vector<std::string>{"start"});
    for (ItemTile* t : GameLevelManager::instance->BoardTiles()) t->SetTouchItemTile();
    frames(120);
    // Both triples find the board empty: the win is reported twice, and the play screen takes it
    // once.
    const std::vector<std::string> expected = {"start", "tap",    "tap",    "tap", "tap", "tap",
                                               "tap",   "triple", "triple", "win", "win"};
    EXPECT_EQ(recorder.calls, expected);
    BoardListener::current = nullptr;
}

}  // namespace
