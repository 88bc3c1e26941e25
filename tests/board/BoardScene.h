#pragma once
// A play scene on the headless engine, built from a level file, with helpers to read the board,
// tap tiles through the real pointer dispatch and step frames of 1/60 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "board/GameLevelManager.h"
#include "board/ItemData.h"
#include "board/ItemTile.h"
#include "board/ItemTileCheckCollision.h"
#include "board/ItemTileSlot.h"
#include "layout/GameScenes.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "play/GamePlayManager.h"
#include "play/LevelUnavailablePopup.h"
#include "rewards/SpinPopup.h"

namespace boardtest {

constexpr double kFrame = 1.0 / 60;

class BoardScene : public ::testing::Test {
  protected:
    BoardScene() {
        eng::Log::SetEnabled(false);
        eng::Log::SetSink([this](std::string_view line) { log.emplace_back(line); });
        RegisterGameScenes(engine);
    }
    ~BoardScene() override { eng::Log::SetSink(nullptr); }

    // Runs after the scene is built, before its first frame.
    virtual void OnSceneBuilt() {}

    // Starts the play scene on level `number` (read from `levels`, or the assets when empty).
    void Start(int number, const std::string& text = "", uint64_t seed = 1) {
        if (!text.empty()) levels.Write(number, text);
        eng::Random::Seed(seed);
        Config::isSelectLevel = true;
        Config::currSelectLevel = number;
        engine.LoadSceneImmediate("Play");
        OnSceneBuilt();
        // The controller builds the level on its first frame, the board starts on the next.
        for (int i = 0; i < 5 && (!GameLevelManager::instance || Tiles().empty()); ++i) Frames(1);
    }
    // Starts and waits until the board has landed and play began.
    void StartPlaying(int number, const std::string& text = "", uint64_t seed = 1) {
        Start(number, text, seed);
        for (int i = 0; i < 300 && Config::gameState == Config::GAME_STATE::START; ++i) Frames(1);
        DismissSpinStep();
        ASSERT_EQ(Config::gameState, Config::GAME_STATE::PLAYING);
        Frames(1);  // the top floor's probes report their overlaps
    }

    // The first start of level 5 opens the spin wheel by itself; close it as a player would.
    void DismissSpinStep() {
        GamePlayManager* gpm = GamePlayManager::instance;
        if (Config::gameState != Config::GAME_STATE::SHOP || !gpm || !gpm->spinPopup) return;
        gpm->spinPopup->gameObject().SetActive(false);
        gpm->SetUnPause();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    GameLevelManager& board() { return *GameLevelManager::instance; }
    ItemTile& Tile(const std::string& name) {
        for (ItemTile* t : engine.FindObjectsOfType<ItemTile>(true))
            if (t->gameObject().name() == name) return *t;
        throw std::runtime_error("no tile " + name);
    }
    std::vector<ItemTile*> Tiles() { return engine.FindObjectsOfType<ItemTile>(true); }

    eng::Vec2 ScreenOf(const ItemTile& t) {
        return eng::Camera::Main(engine)->WorldToScreen(t.transform().position());
    }
    void Press(eng::Vec2 at, bool touch) {
        engine.input.Push({eng::PointerEvent::Kind::Down, 0, at, touch});
    }
    void Move(eng::Vec2 at, bool touch) {
        engine.input.Push({eng::PointerEvent::Kind::Move, 0, at, touch});
    }
    void Release(eng::Vec2 at, bool touch) {
        engine.input.Push({eng::PointerEvent::Kind::Up, 0, at, touch});
    }
    // A press and a release over the tile, delivered in the next frame.
    void Tap(const ItemTile& t, bool touch = true) {
        const eng::Vec2 at = ScreenOf(t);
        Press(at, touch);
        Release(at, touch);
        Frames(1);
    }

    int LogCount(std::string_view line) const {
        int n = 0;
        for (const std::string& l : log) n += l == line ? 1 : 0;
        return n;
    }

    ConfigScope config;
    LevelsDir levels;
    eng::Engine engine;
    std::vector<std::string> log;
};

}  // namespace boardtest
