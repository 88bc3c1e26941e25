// One frame of the star chest's particles: the two bursts and the sparkles at their fullest
// (190 particles), stepped at 60 frames a second.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"

namespace {

void BM_ChestParticlesFrame(benchmark::State& state) {
    eng::Random::Seed(1);
    eng::Engine engine;
    eng::ParticleSystem& fx = engine.CreateUIObject("fx").AddComponent<eng::ParticleSystem>();
    fx.maxParticles = 190;
    fx.lifetime = {1e6f, 1e6f};  // they stay in flight for the whole run
    fx.Play();
    fx.Emit(190);
    for (auto _ : state) {
        fx.Simulate(1.0f / 60);
        benchmark::DoNotOptimize(fx.particles());
    }
    state.SetItemsProcessed(state.iterations() * fx.particleCount());
}
BENCHMARK(BM_ChestParticlesFrame);

}  // namespace
