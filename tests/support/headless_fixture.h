#pragma once
// One headless engine per test: null backends, a fixed frame time, no wall clock.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace testing_support {

class HeadlessFixture : public ::testing::Test {
protected:
    HeadlessFixture();
    ~HeadlessFixture() override;

    engine::Engine& engine() { return *m_engine; }

    /// Registers `builder` as the scene `name` and loads it at once.
    void BuildScene(const std::string& name, std::function<void(engine::Engine&)> builder);
    /// Runs `frames` frames of `dt` seconds each.
    void Step(int frames = 1, double dt = 1.0 / 60.0);
    /// Runs frames of `dt` until `seconds` of unscaled time have passed.
    void StepSeconds(double seconds, double dt = 1.0 / 60.0);

private:
    std::unique_ptr<engine::Engine> m_engine;
};

} // namespace testing_support
