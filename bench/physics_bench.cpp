// The physics phase on a full board: 200 tiles on five floors, each with a solid touch collider
// and a trigger probe on a child; every upper tile straddles four tiles of the floor below.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/PointerDispatch.h"
#include "platform/Render.h"
#include "platform/UI.h"

using namespace eng;

namespace {

struct Counter : Component {
    int count = 0;
    void OnTriggerEnter2D(Collider2D& other) override {
        if (other.gameObject().CompareTag("TileCheckCollision")) ++count;
    }
    void OnTriggerExit2D(Collider2D& other) override {
        if (other.gameObject().CompareTag("TileCheckCollision")) --count;
    }
};

struct Board {
    std::unique_ptr<Engine> e = std::make_unique<Engine>();
    std::vector<Collider2D*> probes;
    std::vector<GameObject*> tiles;

    Board() {
        constexpr float kTile = 1.2f;
        GameObject& level = e->CreateObject("level");
        for (int f = 0; f < 5; ++f) {
            GameObject& floor = e->CreateObject("floor", &level.transform());
            const float shift = (f % 2) * kTile / 2;  // odd floors sit on the corners below
            floor.transform().SetLocalPosition({shift, shift, 50.f - 5 * f});
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 8; ++x) {
                    GameObject& tile = e->CreateObject("tile", &floor.transform());
                    tile.transform().SetLocalPosition({kTile * x, kTile * y, 800.f - tiles.size()});
                    tile.AddComponent<BoxCollider2D>().size = {kTile, kTile};
                    auto& sr = tile.AddComponent<SpriteRenderer>();
                    sr.sortingLayerName = SortingLayerName(1 + f);
                    GameObject& probe = e->CreateObject("probe", &tile.transform());
                    probe.SetTag("TileCheckCollision");
                    probe.transform().SetLocalPosition({0, 0, 0.5f});
                    auto& c = probe.AddComponent<BoxCollider2D>();
                    c.size = {kTile * 0.9f, kTile * 0.9f};
                    c.isTrigger = true;
                    probe.AddComponent<Counter>();
                    probes.push_back(&c);
                    tiles.push_back(&tile);
                }
        }
        e->physics().Step();  // settle: every pair entered
    }
};

void BM_StepSettled(benchmark::State& state) {
    Board b;
    for (auto _ : state) b.e->physics().Step();
    state.SetLabel("400 colliders, nothing changes");
}
BENCHMARK(BM_StepSettled);

// A tile taken off the board and put back: its probe off (exits), then on (enters).
void BM_StepProbeOffAndOn(benchmark::State& state) {
    Board b;
    size_t i = 100;
    for (auto _ : state) {
        Collider2D* p = b.probes[i++ % b.probes.size()];
        p->SetEnabled(false);
        b.e->physics().Step();
        p->SetEnabled(true);
        b.e->physics().Step();
    }
    state.SetLabel("two steps per iteration");
}
BENCHMARK(BM_StepProbeOffAndOn);

// Every tile moving at once (the entry motion): a full sort and sweep each step.
void BM_StepAllMoving(benchmark::State& state) {
    Board b;
    Transform& level = b.tiles[0]->transform().parent()->parent()->gameObject().transform();
    float x = 0;
    for (auto _ : state) {
        x = x > 1 ? 0 : x + 0.001f;
        level.SetLocalPosition({x, 0, 0});
        b.e->physics().Step();
    }
    state.SetLabel("400 colliders moved, pairs unchanged");
}
BENCHMARK(BM_StepAllMoving);

// The entry motion as the board plays it: probes are off until a tile lands, so only the 200
// touch colliders move, and two solids never pair.
void BM_StepEntryMotion(benchmark::State& state) {
    Board b;
    for (Collider2D* p : b.probes) p->SetEnabled(false);
    b.e->physics().Step();
    Transform& level = b.tiles[0]->transform().parent()->parent()->gameObject().transform();
    float x = 0;
    for (auto _ : state) {
        x = x > 1 ? 0 : x + 0.001f;
        level.SetLocalPosition({x, 0, 0});
        b.e->physics().Step();
    }
    state.SetLabel("200 touch colliders moved, probes off");
}
BENCHMARK(BM_StepEntryMotion);

void BM_PickAt(benchmark::State& state) {
    Board b;
    const Vec2 p = b.tiles[150]->transform().position().xy();
    for (auto _ : state) benchmark::DoNotOptimize(b.e->physics().PickAt(p));
}
BENCHMARK(BM_PickAt);

// What a tap on a top-floor tile goes through: the UI of a play screen (100 nodes, none under
// the tap), then the board's colliders.
void BM_HitTestThroughUI(benchmark::State& state) {
    Board b;
    b.e->CreateObject("camera").AddComponent<Camera>().orthographicSize = 8;
    GameObject& canvas = b.e->CreateUIObject("canvas");
    canvas.AddComponent<Canvas>().Fit(1080, 1920);
    for (int i = 0; i < 10; ++i) {
        GameObject& panel = b.e->CreateUIObject("panel", &canvas.transform());
        panel.rectTransform()->sizeDelta = {1000, 150};
        panel.rectTransform()->SetAnchoredPosition({0, 880.f - 20 * i});
        panel.AddComponent<Image>();
        for (int k = 0; k < 9; ++k) {
            GameObject& btn = b.e->CreateUIObject("btn", &panel.transform());
            btn.rectTransform()->sizeDelta = {90, 90};
            btn.rectTransform()->SetAnchoredPosition({-450.f + 100 * k, 0});
            btn.AddComponent<Image>();
            btn.AddComponent<Button>();
        }
    }
    Camera* cam = Camera::Main(*b.e);
    const Vec2 screen = cam->WorldToScreen(b.tiles[185]->transform().position());
    if (b.e->pointers().HitTest(screen) != b.tiles[185]) state.SkipWithError("missed the tile");
    for (auto _ : state) benchmark::DoNotOptimize(b.e->pointers().HitTest(screen));
}
BENCHMARK(BM_HitTestThroughUI);

}  // namespace
