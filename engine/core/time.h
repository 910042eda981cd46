#pragma once
// The engine clock. Written only by the engine's frame loop; read by everyone.
#include "engine/core/assert.h"

namespace engine {

class Time {
public:
    /// Scaled seconds since start; advances by deltaTime each frame. Inside the fixed step
    /// (FixedUpdate, physics and its contact callbacks) it reads fixedTime.
    float time() const { return static_cast<float>(timeAsDouble()); }
    double timeAsDouble() const { return m_inFixedStep ? m_fixedTime : m_time; }
    /// Scaled frame time; inside the fixed step it reads fixedDeltaTime.
    float deltaTime() const { return m_inFixedStep ? m_fixedDeltaTime : m_deltaTime; }
    float unscaledTime() const { return static_cast<float>(m_unscaledTime); }
    double unscaledTimeAsDouble() const { return m_unscaledTime; }
    float unscaledDeltaTime() const { return m_unscaledDeltaTime; }
    /// Real seconds since start, uncapped (the sum of the frame times the loop was given).
    float realtimeSinceStartup() const { return static_cast<float>(m_realtime); }
    float fixedDeltaTime() const { return m_fixedDeltaTime; }
    float fixedTime() const { return static_cast<float>(m_fixedTime); }
    double fixedTimeAsDouble() const { return m_fixedTime; }
    float maximumDeltaTime() const { return m_maximumDeltaTime; }
    /// Scaled seconds since the active scene was loaded.
    float timeSinceLevelLoad() const { return static_cast<float>(m_time - m_levelLoadTime); }
    long frameCount() const { return m_frameCount; }
    bool inFixedTimeStep() const { return m_inFixedStep; }

    float timeScale() const { return m_timeScale; }
    /// Takes effect from the next frame's clock. Negative values are treated as 0.
    void setTimeScale(float s) { m_timeScale = s < 0.f ? 0.f : s; }
    /// Seconds of scaled time per fixed step; must be positive.
    void setFixedDeltaTime(float dt) {
        MW_ASSERT(dt > 0.f, "setFixedDeltaTime needs a positive step");
        m_fixedDeltaTime = dt;
    }
    void setMaximumDeltaTime(float dt) { m_maximumDeltaTime = dt; }

    /// Frames per second the window build is capped to; -1 = uncapped. Headless runs ignore it.
    int targetFrameRate() const { return m_targetFrameRate; }
    void setTargetFrameRate(int fps) { m_targetFrameRate = fps; }

private:
    friend class Engine;
    // Timed waits count on the frame's clock, even those started in the fixed step.
    friend class CoroutineScheduler;

    double m_time = 0, m_unscaledTime = 0, m_realtime = 0, m_fixedTime = 0, m_levelLoadTime = 0;
    float m_deltaTime = 0, m_unscaledDeltaTime = 0;
    float m_fixedDeltaTime = 0.02f;
    float m_maximumDeltaTime = 1.f / 3.f;
    float m_timeScale = 1.f;
    long m_frameCount = 0;
    bool m_inFixedStep = false;
    int m_targetFrameRate = -1;
};

} // namespace engine
