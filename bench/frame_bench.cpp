// One frame of the game as the window runs it, minus the GPU: the engine's update plus building
// the draw list (collect, sort, geometry) through the null renderer.
//   - on level 20, once the board has landed;
//   - on a synthetic board of 240 tiles (three renderers each) with a small canvas, which does
//     not depend on the play scene's content.
#include <benchmark/benchmark.h>

#include <string>

#include "PlayScene.h"
#include "board/ItemTile.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/sdl/NullRenderer.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
using bench::kFrame;

struct PlayScene {
    eng::NullRenderer renderer;
    bench::PlayScene scene{kWidth, kHeight, false,
                           [this] { renderer.Render(engine(), kWidth, kHeight); }};
    eng::Engine& engine() { return scene.engine; }
    [[gnu::noinline]] void Frame() {  // one symbol for instruction counts
        engine().Tick(kFrame);
        renderer.Render(engine(), kWidth, kHeight);
    }
};

void BM_Level20Frame(benchmark::State& state) {
    PlayScene scene;
    const size_t tiles = scene.engine().FindObjectsOfType<ItemTile>().size();
    if (tiles == 0) {
        state.SkipWithError("the play scene shows no board");
        return;
    }
    for (auto _ : state) scene.Frame();
    state.counters["level"] = scene.scene.level;
    state.counters["tiles"] = static_cast<double>(tiles);
    state.counters["drawItems"] = static_cast<double>(scene.renderer.lastFrame().items().size());
}
BENCHMARK(BM_Level20Frame)->Unit(benchmark::kMicrosecond);

void BM_Level20DrawListOnly(benchmark::State& state) {
    PlayScene scene;
    eng::DrawList list;
    for (auto _ : state) {
        list.Build(scene.engine(), kWidth, kHeight);
        benchmark::DoNotOptimize(list.items().data());
    }
    state.counters["drawItems"] = static_cast<double>(list.items().size());
}
BENCHMARK(BM_Level20DrawListOnly)->Unit(benchmark::kMicrosecond);

// 240 tiles on five floors, each a body, a picture and a shadow, plus a canvas of 20 graphics.
void BuildSyntheticBoard(eng::Engine& e) {
    auto body = eng::Resources::LoadSprite("Sprite/ui/tile");
    auto shadow = eng::Resources::LoadSprite("Sprite/ui/tile_shadow");
    auto& cam = e.CreateObject("Main Camera").AddComponent<eng::Camera>();
    cam.orthographicSize = 10.5f;
    for (int floor = 0; floor < 5; ++floor) {
        auto& container = e.CreateObject("Floor" + std::to_string(floor));
        for (int i = 0; i < 48; ++i) {
            auto& tile = e.CreateObject("tile", &container.transform());
            tile.transform().SetLocalPosition({1.2f * (i % 8 - 4), 1.2f * (i / 8 - 3), 0});
            auto& group = e.CreateObject("objGroup", &tile.transform());
            const std::string layer = "Floor" + std::to_string(floor + 1);
            const int order = i % 8 - 20 * (i / 8) + 400;
            const eng::SpritePtr pictures[] = {
                body, eng::Resources::LoadSprite("Sprite/fruits/" + std::to_string(i % 20 + 1)),
                shadow};
            for (const eng::SpritePtr& picture : pictures) {
                auto& sr =
                    e.CreateObject("r", &group.transform()).AddComponent<eng::SpriteRenderer>();
                sr.sprite = picture;
                sr.sortingLayerName = layer;
                sr.sortingOrder = order;
                sr.size = {1.2f, 1.2f};
            }
        }
    }
    auto& canvas = e.CreateUIObject("Canvas");
    canvas.AddComponent<eng::Canvas>();
    for (int i = 0; i < 20; ++i) {
        auto& g = e.CreateUIObject("g", &canvas.transform());
        g.rectTransform()->sizeDelta = {200, 100};
        if (i % 4 == 0)
            g.AddComponent<eng::Text>().text = "Label " + std::to_string(i);
        else
            g.AddComponent<eng::Image>().sprite = eng::Resources::LoadSprite("Sprite/ui/panel");
    }
}

void BM_SyntheticBoardFrame(benchmark::State& state) {
    eng::Engine engine;
    {
        eng::Engine::BuildScope scope(engine);
        BuildSyntheticBoard(engine);
    }
    eng::NullRenderer renderer;
    for (auto _ : state) {
        engine.Tick(kFrame);
        renderer.Render(engine, kWidth, kHeight);
    }
    state.counters["drawItems"] = static_cast<double>(renderer.lastFrame().items().size());
}
BENCHMARK(BM_SyntheticBoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
