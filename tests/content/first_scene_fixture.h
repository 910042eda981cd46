#pragma once
// The game as the app runs it headless: physics, animation, the null audio device and the
// interface, every content template, a fresh data folder for the save and the game's
// process-wide objects bound to this engine; frames of 1/60 s, input played by a script.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "content/content.h"
#include "engine/anim/animator_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/automation_script.h"
#include "engine/platform/scripted_input_backend.h"
#include "engine/ui/interface_setup.h"
#include "game/data/game_data.h"
#include "game/services/event_center.h"
#include "tests/game/data/temp_folder.h"

namespace content_testing {

class FirstSceneFixture : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60.0;

    FirstSceneFixture() {
        engine::Log::SetConsoleEnabled(false);
        engine::EngineConfig config;
        config.dataDir = m_folder.path();
        config.seed = 1234;
        m_engine = std::make_unique<engine::Engine>(config);
        m_engine->resources().setAssetsDir(CONTENT_TEST_ASSETS_DIR);
        m_engine->AddSystem<engine::PhysicsWorld>();
        m_engine->AddSystem<engine::AnimatorSystem>(*m_engine);
        engine::InstallAudio(*m_engine);
        engine::InstallInterface(*m_engine);
        content::RegisterContent(*m_engine);
        m_gameData.emplace(motoway::game_data::Bind(*m_engine));
        m_events.emplace(motoway::EventCenter::Bind(*m_engine));
    }
    ~FirstSceneFixture() override {
        m_engine.reset();
        m_events.reset();
        m_gameData.reset();
        engine::Log::SetConsoleEnabled(true);
    }

    engine::Engine& engine() { return *m_engine; }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            m_engine->Step(kDt);
    }
    /// Hands the input to `script`, its click paths resolved through the interface.
    void Play(const std::string& script) {
        auto parsed = engine::ParseAutomationScript(script);
        ASSERT_TRUE(parsed.ok()) << parsed.error->message;
        auto backend =
            std::make_unique<engine::ScriptedInputBackend>(std::move(parsed.actions), "script");
        backend->SetClickResolver(
            [this](std::string_view path) { return engine::InterfaceClickPoint(engine(), path); });
        m_engine->SetInputBackend(std::move(backend));
    }

private:
    testing_support::TempFolder m_folder;
    std::unique_ptr<engine::Engine> m_engine;
    std::optional<motoway::game_data::Binding> m_gameData;
    std::optional<motoway::EventCenter::Binding> m_events;
};

} // namespace content_testing
