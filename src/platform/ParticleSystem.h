#pragma once
// A small particle effect drawn on a UI canvas: bursts and a steady emission of sprites that fly
// out of the node's centre, fall under gravity and change colour and size over their life.
//
// The pool holds `maxParticles` records, sized when the system wakes; emitting past it drops the
// extra particles, so nothing is allocated per particle. Positions are in the node's local
// space (canvas units, y up), so the effect moves, turns and scales with its node. Particles
// advance on game time (unscaled time with `useUnscaledTime`) while the node is active;
// deactivating the node freezes them where they are, Clear() removes them.
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/Render.h"
#include "platform/UI.h"

namespace eng {

struct FloatRange {
    float min = 0, max = 0;
};

class ParticleSystem : public Graphic {
  public:
    struct Particle {
        Vec2 position, velocity;
        float rotation = 0, angularVelocity = 0;  // degrees, degrees per second
        float age = 0, lifetime = 1;              // seconds
        float sizeFactor = 1;                     // drawn size = size over life * sizeFactor

        float Life() const { return lifetime > 0 ? age / lifetime : 1; }  // 0 new .. 1 gone
    };

    SpritePtr sprite;  // null: plain squares of the colour
    int maxParticles = 64;
    // Emission while playing: `rateOverTime` a second for `duration` seconds (forever with
    // `looping`), after `burstCount` particles at once when Play() starts.
    float rateOverTime = 0;
    int burstCount = 0;
    float duration = 1;
    bool looping = false;
    bool playOnEnable = false;
    bool useUnscaledTime = false;
    // Each new particle draws its values uniformly from these ranges.
    FloatRange lifetime{0.8f, 1.2f};        // seconds
    FloatRange speed{300, 600};             // canvas units per second
    FloatRange sizeFactor{0.8f, 1.2f};      // multiplies the size over life
    FloatRange angularVelocity{-180, 180};  // degrees per second
    float direction = 90;                   // degrees, 90 is up
    float spread = 360;                     // width of the cone around `direction`, degrees
    float radius = 0;                       // spawn on a disc of this radius around the centre
    Vec2 gravity{0, -900};                  // canvas units per second squared
    // Over the life of a particle, blended linearly from start to end (multiplied by `color`).
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float startSize = 40, endSize = 20;  // canvas units

    ParticleSystem() { raycastTarget = false; }

    // Starts emitting: the burst at once, then the steady rate.
    void Play();
    // Stops emitting; the particles in flight live out their life.
    void Stop();
    // Removes every particle and stops emitting.
    void Clear();
    // Emits up to `count` particles now (fewer when the pool is full).
    void Emit(int count);
    // One step of `seconds`: ages, moves and emits. Update calls it with the frame's time.
    void Simulate(float seconds);

    bool isEmitting() const { return emitting_; }
    // Emitting, or particles still in flight.
    bool IsAlive() const { return emitting_ || alive_ > 0; }
    int particleCount() const { return alive_; }
    // The live particles, the first particleCount() records of the pool.
    const Particle* particles() const { return pool_.data(); }
    size_t capacity() const { return pool_.capacity(); }

    Color ColorAt(const Particle& p) const;
    float SizeAt(const Particle& p) const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void Spawn(Particle& p);

    std::vector<Particle> pool_;  // sized once; the live ones first
    int alive_ = 0;
    bool emitting_ = false;
    double emitTime_ = 0;      // seconds since Play
    int64_t rateEmitted_ = 0;  // particles the steady rate has emitted since Play
};

}  // namespace eng
