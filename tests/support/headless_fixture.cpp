/*
 * Gives each test its own headless engine with a fixed seed, and advances it by whole frames of a
 * chosen length.
 */
#include "tests/support/headless_fixture.h"

#include <cmath>

#include "engine/core/log.h"

namespace testing_support {

HeadlessFixture::HeadlessFixture() {
    engine::Log::SetConsoleEnabled(false);
    engine::EngineConfig config;
    config.headless = true;
    config.seed = 1234;
    m_engine = std::make_unique<engine::Engine>(config);
}

HeadlessFixture::~HeadlessFixture() {
    // The engine goes first, so whatever it logs while shutting down stays off the console.
    m_engine.reset();
    engine::Log::SetConsoleEnabled(true);
}

void HeadlessFixture::BuildScene(const std::string& name,
                                 std::function<void(engine::Engine&)> builder) {
    m_engine->sceneManager().Register(name, std::move(builder));
    m_engine->LoadSceneNow(name);
}

void HeadlessFixture::Step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) m_engine->Step(dt);
}

void HeadlessFixture::StepSeconds(double seconds, double dt) {
    // Rounded, not truncated: 0.1 / (1.0 / 60.0) may land just below 6 and would otherwise lose a
    // frame.
    const int frames = static_cast<int>(std::llround(seconds / dt));
    Step(frames, dt);
}

} // namespace testing_support
