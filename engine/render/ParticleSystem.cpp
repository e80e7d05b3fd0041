/*
 * Moves, ages and spawns particles on the CPU, one time step at a time. Update picks the clock and
 * hands its delta to Simulate, which first updates the living, then emits by rate and by bursts;
 * both go through Emit to EmitOne, which applies the cap and the shape. While _emitting is set the
 * cycle may add particles; _playing also covers the time the remaining ones need to die.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace zb {
namespace {

constexpr float kGravity = 9.81f;

// Orders the two ends first, so a range entered as min 5, max 2 still picks between 2 and 5.
float Pick(Random& rng, FloatRange r) {
    return rng.Range(std::min(r.min, r.max), std::max(r.min, r.max));
}

Vec3 RandomUnit(Random& rng) {
    // Uniform on the sphere: z uniform in [-1, 1], angle uniform.
    float z = rng.Range(-1.0f, 1.0f);
    float a = rng.Range(0.0f, 2.0f * Mathf::PI);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), z, r * std::sin(a)};
}

}  // namespace

void ParticleSystem::Awake() {
    // Emit may have seeded already if it ran before Awake; seeding again would restart the random
    // sequence.
    if (!_seeded) {
        _rng.Seed(settings.seed != 0 ? settings.seed : random().NextU32());
        _seeded = true;
    }
    _particles.reserve(static_cast<size_t>(std::max(0, settings.maxParticles)));
    _burstCyclesDone.reserve(settings.bursts.size());  // Play restarts the cycle in place
    if (settings.playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    const Time& t = time();
    Simulate(settings.useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void ParticleSystem::RestartCycle() {
    _time = 0;
    _rateCarry = 0;
    _burstCyclesDone.assign(settings.bursts.size(), 0);
}

void ParticleSystem::Play(bool withChildren) {
    if (withChildren) {
        gameObject().ForEachComponentInChildren<ParticleSystem>([](ParticleSystem& p) { p.Play(false); },
                                                                true);
        return;
    }
    RestartCycle();
    _playing = true;
    _emitting = true;
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    if (withChildren) {
        gameObject().ForEachComponentInChildren<ParticleSystem>(
            [clear](ParticleSystem& p) { p.Stop(false, clear); }, true);
        return;
    }
    _emitting = false;
    if (clear) _particles.clear();
    _playing = !_particles.empty();
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren) {
        gameObject().ForEachComponentInChildren<ParticleSystem>([](ParticleSystem& p) { p.Clear(false); },
                                                                true);
        return;
    }
    _particles.clear();
}

void ParticleSystem::Emit(int count) {
    if (!_seeded) {
        _rng.Seed(settings.seed != 0 ? settings.seed : random().NextU32());
        _seeded = true;
    }
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // Requests over the cap are dropped silently; a zero or negative maxParticles lets none
    // through.
    if (static_cast<int>(_particles.size()) >= settings.maxParticles) return;
    Vec3 dir, pos;
    switch (settings.shape) {
        case ParticleShape::Point:
            dir = RandomUnit(_rng);
            break;
        case ParticleShape::Sphere:
            dir = RandomUnit(_rng);
            // The cube root spreads particles evenly through the volume: a draw of 0.125 gives
            // half the radius, and the inner half-radius ball holds one eighth of the volume.
            pos = dir * (settings.shapeRadius * std::cbrt(_rng.value()));
            break;
        case ParticleShape::Hemisphere:
            dir = RandomUnit(_rng);
            dir.y = std::fabs(dir.y);
            pos = dir * (settings.shapeRadius * std::cbrt(_rng.value()));
            break;
        case ParticleShape::Cone: {
            float a = _rng.Range(0.0f, 2.0f * Mathf::PI);
            // The tangent grows without bound near 90 degrees, so the angle stops at 89.
            float spread = std::tan(Mathf::Clamp(settings.coneAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
            // The square root spreads start points evenly over the base disc. Sharing a and r with
            // the direction makes particles near the rim lean out most.
            float r = std::sqrt(_rng.value());
            dir = Vec3{std::cos(a) * r * spread, 1.0f, std::sin(a) * r * spread}.Normalized();
            pos = Vec3{std::cos(a) * r, 0.0f, std::sin(a) * r} * settings.shapeRadius;
            break;
        }
    }
    Particle p;
    float speed = Pick(_rng, settings.startSpeed);
    if (settings.space == SimulationSpace::World) {
        const Transform& t = transform();
        p.position = t.TransformPoint(pos);
        p.velocity = t.TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    p.lifetime = std::max(1e-3f, Pick(_rng, settings.startLifetime));
    p.startSize = Pick(_rng, settings.startSize);
    p.color = settings.startColor;
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move what is alive; dead particles are swapped out (order does not matter).
    Vec3 gravity{0, -kGravity * settings.gravityModifier, 0};
    // Local velocities are in the object's axes, so world-down gravity is turned into them.
    if (settings.space == SimulationSpace::Local) gravity = Quat::Inverse(transform().rotation()) * gravity;
    // Drag 2 with a 0.1 s step keeps 0.8 of the velocity; the floor at zero stops a long step from
    // reversing it.
    float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle takes this slot and i stays put, so the moved one is still
            // processed in this pass.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        ++i;
    }

    if (_emitting && dt > 0) {
        float prev = _time;
        _time += dt;
        if (settings.rateOverTime > 0) {
            // Only the part of the step inside duration counts, and the fraction of a particle is
            // carried over: 10 per second over 0.25 s steps adds 2.5, emits 2 and leaves 0.5, so
            // the next step emits 3.
            _rateCarry += settings.rateOverTime *
                          (std::min(_time, settings.duration) - std::min(prev, settings.duration));
            int n = static_cast<int>(_rateCarry);
            _rateCarry -= static_cast<float>(n);
            Emit(n);
        }
        // settings is public, so bursts may be added mid-cycle; those without a counter wait until
        // RestartCycle sizes the counters again.
        for (size_t b = 0; b < settings.bursts.size() && b < _burstCyclesDone.size(); ++b) {
            const ParticleBurst& burst = settings.bursts[b];
            // One long step can owe several repeats: from time 0, with interval 0.1 and 3 cycles,
            // a 0.25 s step fires at 0, 0.1 and 0.2. A cycles value below 1 still fires once.
            while (_burstCyclesDone[b] < std::max(1, burst.cycles)) {
                float at = burst.time + static_cast<float>(_burstCyclesDone[b]) * burst.interval;
                if (at > _time || at > settings.duration) break;
                Emit(burst.count);
                ++_burstCyclesDone[b];
            }
        }
        if (_time >= settings.duration) {
            if (settings.looping)
                RestartCycle();
            else
                _emitting = false;
        }
    }
    if (!_emitting && _particles.empty()) _playing = false;
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return settings.space == SimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    return p.startSize * Mathf::LerpUnclamped(settings.sizeOverLifetimeStart, settings.sizeOverLifetimeEnd,
                                              Mathf::Clamp01(p.normalizedAge()));
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    Color c = p.color;
    c.a *= Mathf::LerpUnclamped(settings.alphaOverLifetimeStart, settings.alphaOverLifetimeEnd,
                                Mathf::Clamp01(p.normalizedAge()));
    return c;
}

}  // namespace zb
