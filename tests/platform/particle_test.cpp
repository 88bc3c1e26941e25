// The particle effect: emission, life, motion, colour and size over life, the fixed pool.
#include "platform/ParticleSystem.h"

#include <gtest/gtest.h>

#include "EngineTestUtil.h"
#include "platform/Random.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class ParticleTest : public ::testing::Test {
  protected:
    // A system of `pool` particles living 1 s at 100 units a second; `more` sets further
    // fields before it wakes.
    template <class F = void (*)(eng::ParticleSystem&)>
    eng::ParticleSystem& Make(
        int pool, F more = [](eng::ParticleSystem&) {}) {
        eng::Random::Seed(7);
        eng::Engine::BuildScope scope(engine);
        auto& ps = engine.CreateUIObject("fx").AddComponent<eng::ParticleSystem>();
        ps.maxParticles = pool;
        ps.lifetime = {1, 1};
        ps.speed = {100, 100};
        ps.sizeFactor = {1, 1};
        more(ps);
        return ps;
    }
    eng::Engine engine;
};

TEST_F(ParticleTest, BurstThenSteadyRateForTheDurationAndEveryParticleLivesItsLifetime) {
    auto& ps = Make(100);
    ps.burstCount = 10;
    ps.rateOverTime = 30;
    ps.duration = 0.5f;
    ps.Play();
    EXPECT_EQ(ps.particleCount(), 10);
    testutil::RunFor(engine, 0.9);  // 30 a second for half a second, one every other frame
    EXPECT_EQ(ps.particleCount(), 25);
    EXPECT_FALSE(ps.isEmitting());
    // At 1.25 s the burst and the particles of the first quarter second have lived their
    // second: those of frames 16 to 30 are left.
    testutil::RunFor(engine, 0.35);
    EXPECT_EQ(ps.particleCount(), 8);
    testutil::RunFor(engine, 0.5);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleTest, FullPoolDropsTheExtraAndNeverGrows) {
    auto& ps = Make(8);
    ps.burstCount = 20;
    ps.rateOverTime = 600;
    ps.looping = true;
    ps.Play();
    const auto* storage = ps.particles();
    EXPECT_EQ(ps.particleCount(), 8);
    for (int i = 0; i < 240; ++i) engine.Tick(kFrame);  // old ones die, new ones take their place
    EXPECT_EQ(ps.particleCount(), 8);
    EXPECT_EQ(ps.capacity(), 8u);
    EXPECT_EQ(ps.particles(), storage);
    ps.Stop();
    testutil::RunFor(engine, 1.1);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleTest, GravityBendsTheFlightAndColourAndSizeBlendOverLife) {
    auto& ps = Make(4);
    ps.direction = 0;  // straight to the right
    ps.spread = 0;
    ps.gravity = {0, -200};
    ps.startColor = {1, 1, 1, 1};
    ps.endColor = {1, 0, 0, 0};
    ps.startSize = 40;
    ps.endSize = 0;
    ps.Emit(1);
    for (int i = 0; i < 30; ++i) ps.Simulate(kFrame);  // half of its life
    const auto& p = ps.particles()[0];
    EXPECT_NEAR(p.velocity.x, 100, 1e-3);
    EXPECT_NEAR(p.velocity.y, -100, 1e-2);
    EXPECT_NEAR(p.position.x, 50, 0.01);
    EXPECT_LT(p.position.y, -20);  // fell about g t^2 / 2 = 25
    EXPECT_GT(p.position.y, -30);
    const eng::Color c = ps.ColorAt(p);
    EXPECT_NEAR(c.g, 0.5f, 1e-3);
    EXPECT_NEAR(c.a, 0.5f, 1e-3);
    EXPECT_NEAR(ps.SizeAt(p), 20, 1e-3);
}

TEST_F(ParticleTest, AnInactiveNodeFreezesItsParticlesAndClearEmptiesThePool) {
    auto& ps = Make(16, [](eng::ParticleSystem& p) {
        p.burstCount = 5;
        p.playOnEnable = true;
    });
    engine.Tick(kFrame);  // played when it woke
    EXPECT_EQ(ps.particleCount(), 5);
    ps.gameObject().SetActive(false);
    testutil::RunFor(engine, 2);
    EXPECT_EQ(ps.particleCount(), 5);
    ps.gameObject().SetActive(true);  // plays again: five more
    EXPECT_EQ(ps.particleCount(), 10);
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

}  // namespace
