#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace zb {

/// A value picked uniformly in [min, max] per particle.
struct FloatRange {
    float min = 1.0f;
    float max = 1.0f;
};

/// `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval` apart.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;
    float interval = 0.1f;
};

/// Where new particles start and which way they fly. Cones open along the object's +Y.
enum class ParticleShape { Point, Sphere, Hemisphere, Cone };

/// World: particles stay where they were emitted as the object moves. Local: they move with it.
enum class SimulationSpace { World, Local };

/// Everything a particle effect template sets. Units: seconds, metres, metres per second.
struct ParticleSystemSettings {
    float duration = 1.0f;  ///< length of one emission cycle
    bool looping = false;
    bool playOnAwake = true;
    FloatRange startLifetime{1.0f, 1.0f};
    FloatRange startSpeed{3.0f, 3.0f};
    FloatRange startSize{0.2f, 0.2f};
    Color startColor = Color::White();
    float gravityModifier = 0.0f;  ///< times 9.81 m/s² downward
    float drag = 0.0f;             ///< fraction of speed lost per second
    int maxParticles = 256;
    float rateOverTime = 0.0f;  ///< particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Sphere;
    float shapeRadius = 0.1f;
    float coneAngle = 25.0f;             ///< degrees from the axis
    float sizeOverLifetimeStart = 1.0f;  ///< size multiplier at birth …
    float sizeOverLifetimeEnd = 1.0f;    ///< … and at death, linear between
    float alphaOverLifetimeStart = 1.0f;
    float alphaOverLifetimeEnd = 1.0f;
    SimulationSpace space = SimulationSpace::World;
    bool useUnscaledTime = false;
    uint32_t seed = 0;  ///< 0: drawn from the world's random source at Awake
};

}  // namespace zb
