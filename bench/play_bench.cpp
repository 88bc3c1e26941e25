// Play screen costs: the hint's choice on the largest starter level (the pure choice over a
// snapshot, and the board's whole gathering with it), and a whole level played headless by a
// greedy bot (which takes a hint when four or more tiles wait without a match in sight),
// reported as simulated seconds per wall second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "../tests/support/GreedyChoice.h"
#include "board/GameLevelManager.h"
#include "board/ItemData.h"
#include "board/ItemTile.h"
#include "board/ItemTileSlot.h"
#include "layout/GameScenes.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "play/GamePlayManager.h"
#include "progress/Config.h"
#include "rules/HintChoice.h"

namespace {

constexpr int kLargestLevel = 20;  // the most tiles of the starter levels
constexpr double kFrame = 1.0 / 60;

// A play scene on a fresh in-memory store with every tutorial done.
struct PlayHarness {
    std::unique_ptr<eng::PrefsStore> store = eng::PrefsStore::InMemory();
    eng::Engine engine;
    double simulated = 0;
    int hints = 0;

    PlayHarness() {
        eng::Log::SetEnabled(false);
        Config::ResetRunTimeState();
        Config::Bind(store.get());
        for (const char* key : {"tut_1", "tut_2", "tut_3", "tut_4", "TUT_TOUCHSPIN_LEVEL5"})
            store->SetInt(key, 1);
        store->SetInt("SUGGEST", 9999);
        RegisterGameScenes(engine);
    }
    ~PlayHarness() { Config::Bind(nullptr); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kFrame);
        simulated += n * kFrame;
    }
    // Loads the level and steps until play begins.
    bool StartPlaying(int level) {
        Config::isSelectLevel = true;
        Config::currSelectLevel = level;
        engine.LoadSceneImmediate("Play");
        for (int i = 0; i < 400 && Config::gameState != Config::GAME_STATE::PLAYING; ++i) Frames(1);
        Frames(1);
        return Config::gameState == Config::GAME_STATE::PLAYING;
    }
    void Tap(const ItemTile& t) {
        const eng::Vec2 at = eng::Camera::Main(engine)->WorldToScreen(t.transform().position());
        engine.input.Push({eng::PointerEvent::Kind::Down, 0, at, true});
        engine.input.Push({eng::PointerEvent::Kind::Up, 0, at, true});
        Frames(1);
    }
    // A tile whose kind waits in the row, else (with four or more in the row) a hint, else one of
    // the kind with the most uncovered copies. Null when the hint was used or nothing is open.
    ItemTile* Choose() {
        GameLevelManager& board = *GameLevelManager::instance;
        const greedy::OpenTiles open = greedy::Open(board);
        if (ItemTile* waiting = greedy::OfAWaitingKind(board, open)) return waiting;
        if (board.listItemSlots.size() >= 4 && board.CheckSuggestAvaiable()) {
            GamePlayManager::instance->TouchSuggest();
            ++hints;
            Frames(20);
            return nullptr;
        }
        return greedy::OfTheMostOpenKind(open);
    }
    // Plays until the level is won or lost (or a time limit passes).
    void PlayToTheEnd() {
        for (int frames = 0; Config::gameState == Config::GAME_STATE::PLAYING && frames < 60 * 600;
             ++frames) {
            ItemTile* next =
                GameLevelManager::instance->IsItemTileMoveToSlot() ? Choose() : nullptr;
            if (next) {
                Tap(*next);
                Frames(6);
            } else {
                Frames(1);
            }
        }
    }
};

std::vector<rules::HintBoardTile> Snapshot(const GameLevelManager& board) {
    std::vector<rules::HintBoardTile> out;
    int id = 0;
    for (const ItemTile* t : board.BoardTiles())
        out.push_back({id++, static_cast<int>(t->itemData->itemType), t->GetTouch_Avaiable()});
    return out;
}

// The pure choice over the largest level's board at the start of play, with an empty row and
// with a row of five waiting tiles of different kinds (rule 3's walk over the whole board).
void BM_HintChoice(benchmark::State& state) {
    eng::Random::Seed(1);
    PlayHarness h;
    if (!h.StartPlaying(kLargestLevel)) state.SkipWithError("level did not start");
    const std::vector<rules::HintBoardTile> board = Snapshot(*GameLevelManager::instance);
    std::vector<int> row;
    if (state.range(0) == 5) row = {101, 102, 103, 104, 105};  // kinds not on the board
    for (auto _ : state) {
        rules::HintChoice c = rules::ChooseHintTiles(board, row);
        benchmark::DoNotOptimize(c.tiles.data());
    }
    state.counters["tiles"] = static_cast<double>(board.size());
}
BENCHMARK(BM_HintChoice)->Arg(0)->Arg(5)->Unit(benchmark::kMicrosecond);

// The board's gathering (board order, both groupings) and the choice, as the idle hand runs it.
void BM_CheckSuggestAvaiable(benchmark::State& state) {
    eng::Random::Seed(1);
    PlayHarness h;
    if (!h.StartPlaying(kLargestLevel)) state.SkipWithError("level did not start");
    GameLevelManager& board = *GameLevelManager::instance;
    for (auto _ : state) benchmark::DoNotOptimize(board.CheckSuggestAvaiable());
    state.counters["tiles"] = static_cast<double>(board.BoardTiles().size());
}
BENCHMARK(BM_CheckSuggestAvaiable)->Unit(benchmark::kMicrosecond);

// One whole level per iteration, from the scene load to the win or the loss.
void BM_PlayWholeLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    PlayHarness h;
    double wall = 0;
    int wins = 0;
    for (auto _ : state) {
        eng::Random::Seed(static_cast<uint64_t>(level));
        const double before = h.simulated;
        const auto start = std::chrono::steady_clock::now();
        if (!h.StartPlaying(level)) state.SkipWithError("level did not start");
        h.PlayToTheEnd();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        wins += Config::gameState == Config::GAME_STATE::WIN ? 1 : 0;
        benchmark::DoNotOptimize(h.simulated - before);
    }
    state.counters["sim_s_per_wall_s"] = h.simulated / wall;
    state.counters["sim_s_per_play"] = h.simulated / static_cast<double>(state.iterations());
    state.counters["win_rate"] = wins / static_cast<double>(state.iterations());
    state.counters["hints_per_play"] = h.hints / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlayWholeLevel)->Arg(5)->Arg(kLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
