#pragma once
// Drives every enabled Animator in the engine's Animate step, in the order they were enabled.
// Install it once: engine.AddSystem<AnimatorSystem>(engine). Animators register themselves
// while enabled, so the system never searches the world.
#include "engine/core/engine_system.h"

namespace engine {

class Engine;

class AnimatorSystem final : public EngineSystem {
public:
    explicit AnimatorSystem(Engine& engine) : m_engine(engine) {}
    /// `dt` is scaled time; animators in unscaled mode read the frame's unscaled time.
    void Animate(float dt) override;

private:
    Engine& m_engine;
};

} // namespace engine
