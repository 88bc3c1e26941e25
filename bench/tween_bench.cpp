// Cost of the tween phase: one frame of many running tweens, and making tweens.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "platform/Engine.h"
#include "platform/Tween.h"

using namespace eng;

// Counts heap allocations, so that a frame of running tweens can show it makes none.
namespace {
long g_allocations = 0;
}

// Out of line: inlined, the compiler would take malloc/free for a mismatched new/delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// Runs the timed loop and reports the heap allocations it made per iteration.
template <class F>
void TimedWithAllocations(benchmark::State& state, F&& body) {
    const long before = g_allocations;
    for (auto _ : state) body();
    state.counters["allocs_per_iter"] =
        static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations());
}

std::vector<Transform*> MakeObjects(Engine& e, int n) {
    std::vector<Transform*> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) out.push_back(&e.CreateObject("o").transform());
    return out;
}

// One tween-phase update of `count` running local moves (endless yoyo so none ends).
void BM_UpdateLocalMoves(benchmark::State& state) {
    Engine e;
    const int count = static_cast<int>(state.range(0));
    for (Transform* t : MakeObjects(e, count))
        e.tweens()
            .LocalMove(*t, {5, 3, 0}, 1.0f)
            .SetEase(Ease::OutQuad)
            .SetLoops(-1, LoopType::Yoyo);
    e.tweens().Update(1 / 60.f, 1 / 60.f);  // all started
    TimedWithAllocations(state, [&] { e.tweens().Update(1 / 60.f, 1 / 60.f); });
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UpdateLocalMoves)->Arg(500)->Arg(10000);

// The same with world-space moves of children (each write inverts the parent's matrix).
void BM_UpdateWorldMovesOfChildren(benchmark::State& state) {
    Engine e;
    const int count = static_cast<int>(state.range(0));
    Transform& parent = e.CreateObject("parent").transform();
    parent.SetLocalPosition({1, 2, 0});
    for (int i = 0; i < count; ++i) {
        Transform& t = e.CreateObject("o", &parent).transform();
        e.tweens().Move(t, {5, 3, 0}, 1.0f).SetLoops(-1, LoopType::Yoyo);
    }
    e.tweens().Update(1 / 60.f, 1 / 60.f);
    TimedWithAllocations(state, [&] { e.tweens().Update(1 / 60.f, 1 / 60.f); });
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UpdateWorldMovesOfChildren)->Arg(10000);

// Sequences of the tile-flight shape: three children and a callback each.
void BM_UpdateSequences(benchmark::State& state) {
    Engine e;
    const int count = static_cast<int>(state.range(0));
    auto& tw = e.tweens();
    int calls = 0;
    for (Transform* t : MakeObjects(e, count)) {
        tw.Sequence()
            .Insert(0, tw.Scale(*t, 1.1f, 0.1f))
            .Insert(0, tw.LocalMove(*t, {0, 0, 0}, 0.3f))
            .Insert(0.1f, tw.Scale(*t, 1.0f, 0.2f))
            .InsertCallback(0.1f, [&calls] { ++calls; })
            .SetLoops(-1, LoopType::Restart);
    }
    tw.Update(1 / 60.f, 1 / 60.f);
    TimedWithAllocations(state, [&] { tw.Update(1 / 60.f, 1 / 60.f); });
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UpdateSequences)->Arg(1000);

// Making a move tween with an ease and a completion callback (then killing and recycling it,
// in batches, so the pool stays at its working size).
void BM_CreateMoveTween(benchmark::State& state) {
    Engine e;
    const std::vector<Transform*> objects = MakeObjects(e, 1000);
    auto& tw = e.tweens();
    int done = 0;
    size_t k = 0;
    for (auto _ : state) {
        tw.LocalMove(*objects[k], {1, 2, 0}, 0.3f).SetEase(Ease::OutQuad).OnComplete([&done] {
            ++done;
        });
        if (++k == objects.size()) {
            k = 0;
            tw.KillAll();
        }
    }
    benchmark::DoNotOptimize(done);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CreateMoveTween);

}  // namespace
