// Board costs: reading and generating each starter level, building its level object with every
// tile, and the cover update when the top tile of a five-floor stack leaves the board.
#include <benchmark/benchmark.h>

#include <memory>

#include "board/BoardGeneration.h"
#include "board/CellGridLayer.h"
#include "board/GameLevelManager.h"
#include "board/ItemData.h"
#include "board/ItemTile.h"
#include "board/ItemTileCheckCollision.h"
#include "board/LevelFile.h"
#include "layout/LevelObject.h"
#include "layout/TileTemplates.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/PrefsStore.h"
#include "platform/Random.h"
#include "progress/Config.h"

namespace {

// Config over an in-memory store for the whole program (the board reads tutorial flags).
struct BoundConfig {
    std::unique_ptr<eng::PrefsStore> store = eng::PrefsStore::InMemory();
    BoundConfig() {
        eng::Log::SetEnabled(false);
        Config::Bind(store.get());
    }
};
BoundConfig& Bound() {
    static BoundConfig bound;
    return bound;
}

// File read, checks, cell grids, reading order and dealing of the items.
void BM_ReadAndGenerate(benchmark::State& state) {
    Bound();
    const int level = static_cast<int>(state.range(0));
    eng::Random::Seed(1);
    int cells = 0;
    for (auto _ : state) {
        const LevelLoad load = LoadLevelFile(level);
        if (!load) state.SkipWithError(load.error.c_str());
        std::vector<CellGridLayer> layers(load.level->floors.size());
        std::vector<const CellGridLayer*> order;
        for (size_t f = 0; f < layers.size(); ++f) {
            layers[f].SetCells(load.level->floors[f].cells);
            order.push_back(&layers[f]);
        }
        std::vector<const ItemData*> items;
        for (Config::ITEM_TYPE t : load.level->items) items.push_back(ItemData::Asset(t));
        std::vector<ItemTileData> data = ReadLayerCells(order);
        DealTriples(data, ShuffleItems(items));
        cells = static_cast<int>(data.size());
        benchmark::DoNotOptimize(data.data());
    }
    state.counters["tiles"] = cells;
}
BENCHMARK(BM_ReadAndGenerate)->DenseRange(1, 20)->Unit(benchmark::kMicrosecond);

// The level object with every tile created and started on its way in (the first frame of the
// board), then removed again outside the timing.
void BM_BuildLevelObject(benchmark::State& state) {
    Bound();
    const int level = static_cast<int>(state.range(0));
    const LevelFile file = *LoadLevelFile(level).level;
    eng::Engine engine;
    RegisterTileTemplates(engine);
    for (auto _ : state) {
        eng::GameObject& root = BuildLevelObject(engine, file);
        engine.Tick(1.0 / 60);
        state.PauseTiming();
        engine.DestroyImmediate(root);
        engine.tweens().KillAll();
        engine.coroutines.StopAll(nullptr);
        state.ResumeTiming();
    }
    state.counters["tiles"] = file.CellCount();
}
BENCHMARK(BM_BuildLevelObject)->Arg(1)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);

// Level 20 (147 tiles, five floors) landed; its top-floor tile over the tallest stack switches
// its probe off and the physics step tells every tile below: the cover update of a tap.
void BM_CoverUpdateTopOfFiveFloors(benchmark::State& state) {
    Bound();
    eng::Engine engine;
    RegisterTileTemplates(engine);
    eng::Random::Seed(1);
    BuildLevelObject(engine, *LoadLevelFile(20).level);
    for (int i = 0; i < 120; ++i) engine.Tick(1.0 / 60);
    GameLevelManager& board = *GameLevelManager::instance;
    ItemTile* top = nullptr;
    for (ItemTile* t : board.BoardTiles())
        if (t->floorIndex == 4) top = t;
    eng::GameObject& probe = top->itemTileCheckCollision->gameObject();
    for (auto _ : state) {
        probe.SetActive(false);
        engine.physics().Step();
        state.PauseTiming();
        probe.SetActive(true);
        engine.physics().Step();
        state.ResumeTiming();
    }
    state.counters["probes"] = static_cast<double>(board.BoardTiles().size());
}
BENCHMARK(BM_CoverUpdateTopOfFiveFloors)->Unit(benchmark::kMicrosecond);

// One whole frame of the landed level 20 at rest, for comparison.
void BM_IdleFrameLevel20(benchmark::State& state) {
    Bound();
    eng::Engine engine;
    RegisterTileTemplates(engine);
    eng::Random::Seed(1);
    BuildLevelObject(engine, *LoadLevelFile(20).level);
    for (int i = 0; i < 120; ++i) engine.Tick(1.0 / 60);
    for (auto _ : state) engine.Tick(1.0 / 60);
}
BENCHMARK(BM_IdleFrameLevel20)->Unit(benchmark::kMicrosecond);

}  // namespace
