#pragma once
// CPU-simulated billboard particles. Set the fields, give it a material (usually unlit, additive
// or transparent, with a soft dot texture: procedural_textures.h), and Play:
//     auto& sparks = go.AddComponent<ParticleSystem>();
//     sparks.setMaterial(sparkMaterial);
//     sparks.looping = false; sparks.duration = 0.5f;
//     sparks.emission.rateOverTime = 0; sparks.emission.bursts = {{0.f, 30}};
//     sparks.startSpeed = {4, 9}; sparks.gravityModifier = 1; sparks.startColor = Color(1, .8f,
//     .3f); sparks.Play();
// It simulates in its own LateUpdate with scaled time, so a paused game (timeScale 0) freezes it
// and it runs with or without a renderer. Its random numbers come from its own generator, so
// effects never disturb the game's seeded Random.
//
// States: Play() starts (or resumes after Pause) and isPlaying() is true until Stop(), or until a
// non-looping system has finished its duration and its last particle has died. Stop() halts
// emission at once and lets live particles finish (Stop(true) also clears them). Pause()
// freezes everything. Emission on/off (emission.enabled) only gates new particles.
//
// Simulation space: World particles stay where they were emitted when the object moves or is
// re-parented; Local particles move with the object.
#include <cstdint>
#include <vector>

#include "engine/render/render_component.h"

namespace engine {

/// A value drawn uniformly from [min, max] for each particle.
struct MinMax {
    float min = 0.f, max = 0.f;
    constexpr MinMax() = default;
    constexpr MinMax(float v) : min(v), max(v) {}
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
};

enum class SimulationSpace { Local, World };
enum class ParticleShape {
    Point,  ///< all from the origin, along +z spread by `angle`
    Cone,   ///< from a disc of `radius` facing +z, directions within `angle` of +z
    Sphere, ///< from inside a sphere of `radius`, directions outward
    Box,    ///< from inside a box of `boxSize`, along +z
};
enum class ParticleRenderMode {
    Billboard, ///< square facing the camera
    Stretched, ///< long along the velocity (rain, streaks): length = size * lengthScale + speed *
               ///< speedScale
    Horizontal ///< lying flat, facing up (ripples, ground glows)
};

struct ParticleBurst {
    float time = 0.f; ///< seconds into each cycle of `duration`
    int count = 1;
};

struct Particle {
    Vector3 position;     ///< in the simulation space
    Vector3 velocity;     ///< units per second, simulation space
    Color color;          ///< start colour; the lifetime tint is applied when drawn
    float size = 1.f;     ///< start size in world units
    float rotation = 0.f; ///< degrees, about the view axis
    float age = 0.f;
    float lifetime = 1.f;
    float ageFraction() const { return lifetime > 0.f ? age / lifetime : 1.f; }
};

class ParticleSystem final : public RenderComponent {
public:
    ParticleSystem() : RenderComponent(Kind::Particles) {}

    // Main.
    float duration = 5.f; ///< seconds in one cycle (bursts repeat each cycle when looping)
    bool looping = true;
    bool playOnAwake = true;   ///< Play() whenever the component becomes enabled and active
    MinMax startLifetime{1.f}; ///< seconds
    MinMax startSpeed{5.f};    ///< units per second along the emission direction
    MinMax startSize{1.f};     ///< world units
    MinMax startRotation{0.f}; ///< degrees
    Color startColor = Color::White();
    /// When set, each particle's colour is a random blend between startColor and this.
    bool randomBetweenColors = false;
    Color startColor2 = Color::White();
    float gravityModifier = 0.f; ///< 1 = the world's gravity (9.81 down)
    float drag = 0.f;            ///< fraction of speed lost per second
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    /// Inherits this share of the emitter's own velocity (world space only).
    float inheritVelocity = 0.f;

    struct Emission {
        bool enabled = true;
        float rateOverTime = 10.f;    ///< particles per second
        float rateOverDistance = 0.f; ///< particles per world unit the emitter moves
        std::vector<ParticleBurst> bursts;
    } emission;

    struct Shape {
        ParticleShape type = ParticleShape::Cone;
        float angle = 25.f; ///< degrees
        float radius = 0.5f;
        Vector3 boxSize{1.f, 1.f, 1.f};
    } shape;

    /// Colour multiplied over life: `colorStart` at birth to `colorEnd` at death.
    Color colorStart = Color::White();
    Color colorEnd = Color::White();
    /// Size multiplier over life, linear from `sizeStart` to `sizeEnd`.
    float sizeStart = 1.f;
    float sizeEnd = 1.f;

    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    float lengthScale = 1.f;
    float speedScale = 0.05f;

    /// Seeds this system's own random numbers; 0 draws one from the object's identity.
    std::uint32_t randomSeed = 0;

    // Control.
    void Play();
    void Stop(bool clear = false);
    void Pause();
    /// Removes every live particle; the play state stays.
    void Clear();
    /// Emits `count` particles now, whatever the state and emission switch.
    void Emit(int count);
    /// Advances by `dt` seconds (the component does this itself each frame).
    void Simulate(float dt);

    bool isPlaying() const { return m_state == State::Playing; }
    bool isPaused() const { return m_state == State::Paused; }
    bool isStopped() const { return m_state == State::Stopped; }
    /// Playing with emission on and (for a non-looping system) inside its duration.
    bool isEmitting() const;
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    /// Seconds into the current cycle.
    float time() const { return m_time; }
    const std::vector<Particle>& particles() const { return m_particles; }

    /// Position of a particle in world space.
    Vector3 WorldPosition(const Particle& p) const;
    Bounds worldBounds() const override;

    void OnEnable() override;
    /// Deactivation stops the system and clears its particles (playOnAwake restarts it).
    void OnDisable() override;
    void LateUpdate() override;

private:
    enum class State { Stopped, Playing, Paused };
    void SpawnOne(const glm::mat4& emitter, const Vector3& emitterVelocity);
    float Random01();
    void EmitFromTime(float from, float to);

    State m_state = State::Stopped;
    std::vector<Particle> m_particles;
    float m_time = 0.f;
    float m_emitAccumulator = 0.f;
    float m_distanceAccumulator = 0.f;
    bool m_cycleDone = false; ///< a non-looping system has passed its duration
    bool m_hasLastPosition = false;
    Vector3 m_lastPosition;
    std::uint32_t m_rng = 0;
    mutable Bounds m_bounds;
    mutable bool m_boundsDirty = true; ///< particles moved since the bounds were worked out
};

} // namespace engine
