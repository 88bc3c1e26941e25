/*
 * Runs a particle emitter on a pool of bounded size, whose first alive_ entries are the live
 * particles and whose rest is free. Play restarts the emission clock and fires the burst; each
 * Update then ages and moves the live particles before adding those the steady rate owes. Stop
 * ends emission but lets live particles finish, while Clear drops them too.
 */
#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Random.h"

namespace eng {
namespace {

float Draw(FloatRange r) {
    return r.min == r.max ? r.min : Random::Range(r.min, r.max);
}

Color Mix(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace

void ParticleSystem::Awake() {
    pool_.resize(static_cast<size_t>(std::max(maxParticles, 0)));
}

void ParticleSystem::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleSystem::Update() {
    const Time& t = engine().time;
    Simulate(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void ParticleSystem::Play() {
    // Sizes the pool if Play comes before Awake or maxParticles has changed since; the burst below
    // would find no room in an empty pool.
    if (pool_.size() != static_cast<size_t>(std::max(maxParticles, 0))) Awake();
    emitting_ = true;
    emitTime_ = 0;
    rateEmitted_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop() {
    emitting_ = false;
}

void ParticleSystem::Clear() {
    emitting_ = false;
    if (alive_ > 0) DrawChanged();
    alive_ = 0;
}

void ParticleSystem::Spawn(Particle& p) {
    // Half the spread to either side: direction 90 with spread 30 gives 75 to 105 degrees.
    const float angle = (direction + Random::Range(-spread / 2, spread / 2)) * kDeg2Rad;
    const float v = Draw(speed);
    p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
    p.position = {};
    if (radius > 0) {
        const float a = Random::Range(0.f, 360.f) * kDeg2Rad;
        // The square root spreads particles evenly over the disc instead of crowding its centre:
        // 0.25 gives half the radius, which encloses a quarter of the area.
        const float r = radius * std::sqrt(Random::Value());
        p.position = {std::cos(a) * r, std::sin(a) * r};
    }
    p.rotation = Random::Range(0.f, 360.f);
    p.angularVelocity = Draw(angularVelocity);
    p.age = 0;
    p.lifetime = std::max(Draw(lifetime), 1e-3f);
    p.sizeFactor = Draw(sizeFactor);
}

void ParticleSystem::Emit(int count) {
    // Taken once, since alive_ grows in the loop; particles beyond the room are dropped.
    const int room = static_cast<int>(pool_.size()) - alive_;
    if (std::min(count, room) > 0) DrawChanged();
    for (int i = 0; i < std::min(count, room); ++i) Spawn(pool_[static_cast<size_t>(alive_++)]);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    if (alive_ > 0) DrawChanged();  // every particle moves
    // Age and move; a particle that has lived out its life takes the last live one's place.
    for (int i = 0; i < alive_;) {
        Particle& p = pool_[static_cast<size_t>(i)];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // i stays put, so the particle moved here still gets its own step this frame.
            p = pool_[static_cast<size_t>(--alive_)];
            continue;
        }
        p.velocity = p.velocity + gravity * seconds;
        p.position = p.position + p.velocity * seconds;
        p.rotation += p.angularVelocity * seconds;
        ++i;
    }
    if (!emitting_) return;
    // The steady rate owes floor(rate * time emitting) particles in all; a small allowance
    // keeps frame times that add up to the duration from losing the last one to rounding.
    emitTime_ += seconds;
    // Time past the end is cut off: at rate 10 and duration 1, a frame reaching 1.2 owes 10
    // particles in all, not 12.
    double emittingTime = emitTime_;
    if (!looping && emitTime_ >= duration - 1e-4) {
        emittingTime = duration;
        emitting_ = false;
    }
    const auto owed = static_cast<int64_t>(std::floor(rateOverTime * emittingTime + 1e-4));
    if (owed > rateEmitted_) {
        Emit(static_cast<int>(owed - rateEmitted_));
        // Counts what was owed, not what fitted, so particles a full pool refused are not made up
        // later.
        rateEmitted_ = owed;
    }
}

Color ParticleSystem::ColorAt(const Particle& p) const {
    const Color c = Mix(startColor, endColor, std::clamp(p.Life(), 0.f, 1.f));
    return {c.r * color->r, c.g * color->g, c.b * color->b, c.a * color->a};
}

float ParticleSystem::SizeAt(const Particle& p) const {
    return Lerp(startSize, endSize, std::clamp(p.Life(), 0.f, 1.f)) * p.sizeFactor;
}

}  // namespace eng
