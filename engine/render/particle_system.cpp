/*
 * Simulates particles on the CPU. Each frame LateUpdate hands the frame time to Simulate, which
 * ages and moves the live particles, then emits new ones, then advances the cycle clock. Rate,
 * distance, burst and manual emission all end in SpawnOne, which enforces the particle limit and
 * takes its random values from one private generator. Moving before emitting matters: a new
 * particle isn't advanced by a full step in the frame of its birth.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
}

// Steps a 32-bit xorshift generator and scales its top 24 bits, which a float holds exactly, so
// the result lies in [0, 1) and never rounds up to 1.
float ParticleSystem::Random01() {
    // Zero marks an unseeded generator. Xorshift can't leave zero, so a seed that still comes out
    // as zero is replaced by a constant. After the first draw, changing randomSeed has no effect.
    if (m_rng == 0) {
        std::uint32_t seed = randomSeed;
        if (seed == 0) {
            const auto id = static_cast<std::uint64_t>(GetInstanceID());
            seed = static_cast<std::uint32_t>(id ^ (id >> 32)) * 2654435761u;
        }
        m_rng = seed ? seed : 0x9e3779b9u;
    }
    m_rng ^= m_rng << 13;
    m_rng ^= m_rng >> 17;
    m_rng ^= m_rng << 5;
    return static_cast<float>(m_rng >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
    // Resuming keeps the cycle time and accumulators; only a start from Stopped resets them.
    if (m_state == State::Paused) {
        m_state = State::Playing;
        return;
    }
    if (m_state == State::Playing) return;
    m_state = State::Playing;
    m_time = 0.f;
    m_cycleDone = false;
    m_emitAccumulator = 0.f;
    m_distanceAccumulator = 0.f;
    m_hasLastPosition = false;
}

void ParticleSystem::Stop(bool clear) {
    m_state = State::Stopped;
    if (clear) Clear();
}

void ParticleSystem::Pause() {
    if (m_state == State::Playing) m_state = State::Paused;
}

void ParticleSystem::Clear() {
    m_particles.clear();
    m_boundsDirty = true;
}

bool ParticleSystem::isEmitting() const {
    return m_state == State::Playing && emission.enabled && !m_cycleDone;
}

void ParticleSystem::Emit(int count) {
    const glm::mat4& m = transform().localToWorldMatrix();
    for (int i = 0; i < count; ++i)
        SpawnOne(m, Vector3::zero());
}

void ParticleSystem::SpawnOne(const glm::mat4& emitter, const Vector3& emitterVelocity) {
    // At the limit the new particle is dropped; live ones are not replaced.
    if (static_cast<int>(m_particles.size()) >= maxParticles) return;
    auto range = [this](const MinMax& r) { return r.min + (r.max - r.min) * Random01(); };
    glm::vec3 pos(0.f), dir(0.f, 0.f, 1.f);
    const float spread = glm::radians(Mathf::Clamp(shape.angle, 0.f, 180.f));
    auto coneDir = [&] {
        // Uniform over the spherical cap of half-angle `spread` around +z.
        const float cosA = 1.f - Random01() * (1.f - std::cos(spread));
        // Rounding can push the difference slightly below zero, which would make the root NaN.
        const float sinA = std::sqrt(std::max(0.f, 1.f - cosA * cosA));
        const float phi = 2.f * Mathf::PI * Random01();
        return glm::vec3(sinA * std::cos(phi), sinA * std::sin(phi), cosA);
    };
    switch (shape.type) {
    case ParticleShape::Point:
        dir = coneDir();
        break;
    case ParticleShape::Cone: {
        // The square root spreads points evenly over the disc's area: half of them land beyond
        // 0.707 of the radius, where half the area lies.
        const float r = shape.radius * std::sqrt(Random01());
        const float phi = 2.f * Mathf::PI * Random01();
        pos = {r * std::cos(phi), r * std::sin(phi), 0.f};
        dir = coneDir();
        break;
    }
    case ParticleShape::Sphere: {
        // Redraws points outside the unit ball, which fills it evenly, and points within 0.001 of
        // the centre, which are too short to give a reliable direction.
        glm::vec3 d;
        do
            d = glm::vec3(Random01(), Random01(), Random01()) * 2.f - 1.f;
        while (glm::dot(d, d) > 1.f || glm::dot(d, d) < 1e-6f);
        pos = d * shape.radius;
        dir = glm::normalize(d);
        break;
    }
    case ParticleShape::Box:
        pos = (glm::vec3(Random01(), Random01(), Random01()) - 0.5f) * glm::vec3(shape.boxSize);
        dir = {0.f, 0.f, 1.f};
        break;
    }
    Particle p;
    p.lifetime = std::max(range(startLifetime), 1e-4f);
    p.size = range(startSize);
    p.rotation = range(startRotation);
    p.color = randomBetweenColors ? Color::Lerp(startColor, startColor2, Random01()) : startColor;
    const float speed = range(startSpeed);
    if (simulationSpace == SimulationSpace::World) {
        p.position = glm::vec3(emitter * glm::vec4(pos, 1.f));
        // The matrix may scale, so the direction is normalized again to keep startSpeed in world
        // units. A direction scaled to nothing falls back to the local one.
        const glm::vec3 wdir = glm::mat3(emitter) * dir;
        const float len = glm::length(wdir);
        p.velocity = (len > 1e-12f ? wdir / len : dir) * speed +
                     glm::vec3(emitterVelocity) * inheritVelocity;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    m_particles.push_back(p);
}

void ParticleSystem::EmitFromTime(float from, float to) {
    // The half-open range lets consecutive steps share an end without firing a burst twice: one at
    // 0.5 s fires in [0.5, 0.6), not in [0.4, 0.5).
    for (const ParticleBurst& b : emission.bursts)
        if (b.time >= from && b.time < to) {
            const glm::mat4& m = transform().localToWorldMatrix();
            for (int i = 0; i < b.count; ++i)
                SpawnOne(m, Vector3::zero());
        }
}

void ParticleSystem::Simulate(float dt) {
    // Rejecting a zero dt also protects the division by dt in the emitter velocity below.
    if (m_state == State::Paused || dt <= 0.f) return;
    const Transform& tf = transform();

    // Move what is alive.
    glm::vec3 g(0.f, -kGravity * gravityModifier, 0.f);
    // Gravity points down in the world, so local particles need it turned by the inverse of the
    // emitter's rotation.
    if (simulationSpace == SimulationSpace::Local) g = glm::inverse(glm::quat(tf.rotation())) * g;
    // Clamped so that strong drag stops a particle instead of reversing it. Drag 2 with dt 0.1
    // keeps 0.8 of the speed.
    const float damp = std::max(0.f, 1.f - drag * dt);
    for (std::size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one is handled next.
            // This avoids shifting the vector but doesn't keep its order.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        p.velocity = (glm::vec3(p.velocity) + g * dt) * damp;
        p.position = glm::vec3(p.position) + glm::vec3(p.velocity) * dt;
        ++i;
    }

    // Emit.
    const Vector3 here = tf.position();
    // Without a previous position the emitter counts as still, giving no velocity and no distance.
    const Vector3 last = m_hasLastPosition ? m_lastPosition : here;
    const Vector3 emitterVelocity = (glm::vec3(here) - glm::vec3(last)) / dt;
    if (m_state == State::Playing && !m_cycleDone) {
        if (emission.enabled) {
            // Whole particles are emitted and the fraction carries over. At 10 per second and dt
            // 0.016 each step adds 0.16, so the first particle appears on the seventh step.
            m_emitAccumulator += emission.rateOverTime * dt;
            m_distanceAccumulator += emission.rateOverDistance * Vector3::Distance(last, here);
            const int n =
                static_cast<int>(m_emitAccumulator) + static_cast<int>(m_distanceAccumulator);
            m_emitAccumulator -= std::floor(m_emitAccumulator);
            m_distanceAccumulator -= std::floor(m_distanceAccumulator);
            glm::mat4 m = tf.localToWorldMatrix();
            for (int i = 0; i < n; ++i) {
                // Spread the frame's particles along the path the emitter took, each aged by
                // the part of the frame it has already lived, so fast trails stay continuous.
                const float f = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
                // Only the translation column changes; rotation and scale are those at the end of
                // the frame. With n = 2, f is 0.25 then 0.75, giving ages of 0.75 and 0.25 of dt.
                m[3] = glm::vec4(glm::mix(glm::vec3(last), glm::vec3(here), f), 1.f);
                const std::size_t before = m_particles.size();
                SpawnOne(m, emitterVelocity);
                // At the particle limit nothing was added, and back() would be an older particle
                // that must not be changed.
                if (m_particles.size() > before) {
                    Particle& p = m_particles.back();
                    const float age = (1.f - f) * dt;
                    p.age = age;
                    p.position = glm::vec3(p.position) + glm::vec3(p.velocity) * age;
                }
            }
            const float t0 = m_time, t1 = m_time + dt;
            EmitFromTime(t0, std::min(t1, duration));
            // Covers the part of the step past the wrap: with duration 5, a step from 4.9 to 5.1
            // fires bursts in [4.9, 5) and then in [0, 0.1).
            if (looping && t1 >= duration && duration > 0.f) EmitFromTime(0.f, t1 - duration);
        }
        m_time += dt;
        if (m_time >= duration) {
            if (looping && duration > 0.f)
                m_time = std::fmod(m_time, duration);
            else {
                m_time = duration;
                m_cycleDone = true;
            }
        }
    }
    m_lastPosition = here;
    m_hasLastPosition = true;
    // Checked after emission, so particles born in the last step keep the system playing until
    // they die.
    if (m_state == State::Playing && m_cycleDone && m_particles.empty()) m_state = State::Stopped;

    // Culling bounds are only worked out when a renderer asks: a run that draws nothing (the
    // headless game) never pays for them.
    m_boundsDirty = true;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position
                                                     : transform().TransformPoint(p.position);
}

Bounds ParticleSystem::worldBounds() const {
    if (!m_boundsDirty) return m_bounds;
    m_boundsDirty = false;
    m_bounds = {};
    float maxSize = 0.f;
    for (const Particle& p : m_particles) {
        m_bounds.Encapsulate(WorldPosition(p));
        maxSize = std::max(maxSize, p.size);
    }
    // The box so far holds only particle centres. Size runs linearly between the two multipliers,
    // so the larger one bounds it over the whole life.
    float pad = maxSize * std::max(sizeStart, sizeEnd);
    if (renderMode == ParticleRenderMode::Stretched) pad *= std::max(1.f, lengthScale);
    m_bounds.Expand(pad + 0.5f);
    return m_bounds;
}

void ParticleSystem::OnEnable() {
    RenderComponent::OnEnable();
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    RenderComponent::OnDisable();
    Stop(true);
}

void ParticleSystem::LateUpdate() {
    Simulate(engine().time().deltaTime());
}

} // namespace engine
