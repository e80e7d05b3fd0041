#pragma once
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/random/Random.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystemSettings.h"
#include "engine/scene/Component.h"

namespace zb {

/// One live particle. Position and velocity are in world space, or in the object's space when
/// the system simulates locally.
struct Particle {
    Vec3 position{};
    Vec3 velocity{};
    float age = 0;
    float lifetime = 1;
    float startSize = 0.2f;
    Color color = Color::White();

    float normalizedAge() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

/// A CPU particle effect, simulated in Update with the frame's scaled time (slow motion slows it).
/// Play starts a cycle (bursts and rate); without looping emission ends after `duration` and the
/// system stops once its last particle has died. Drawn as camera-facing quads, batched by material.
class ParticleSystem : public Component {
public:
    explicit ParticleSystem(ParticleSystemSettings settings = {}) : settings(std::move(settings)) {}

    ParticleSystemSettings settings;
    /// nullptr: the renderer's default soft particle material.
    std::shared_ptr<Material> material;

    /// Starts (or restarts) emission from the start of a cycle, on child systems too when asked.
    void Play(bool withChildren = true);
    /// Ends emission; live particles finish their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    /// Removes every live particle.
    void Clear(bool withChildren = true);
    /// Emits `count` particles now, playing or not (capped by maxParticles).
    void Emit(int count);

    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    /// Playing or still has particles.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    size_t particleCount() const { return _particles.size(); }
    std::span<const Particle> particles() const { return _particles; }
    /// Seconds into the current cycle.
    float cycleTime() const { return _time; }

    /// Advances the system by `dt` seconds (Update calls it with the frame's delta).
    void Simulate(float dt);

    /// A particle's world position, size and colour now.
    Vec3 WorldPosition(const Particle& p) const;
    float CurrentSize(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;

    void Awake() override;
    void Update() override;

private:
    void EmitOne();
    void RestartCycle();

    std::vector<Particle> _particles;
    std::vector<int> _burstCyclesDone;
    Random _rng;
    float _time = 0;
    float _rateCarry = 0;
    bool _playing = false;
    bool _emitting = false;
    bool _seeded = false;
};

}  // namespace zb
