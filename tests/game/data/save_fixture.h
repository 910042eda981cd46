#pragma once
// An engine whose data folder is a fresh temporary folder, with game_data bound to it.
#include <chrono>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/data/game_data.h"
#include "game/data/save_clock.h"
#include "game/data/save_file.h"
#include "motoway/build_settings.h"
#include "tests/game/data/temp_folder.h"

namespace testing_support {

class SaveFixture : public ::testing::Test {
protected:
    SaveFixture() : m_paths(m_folder.path()) {
        engine::Log::SetConsoleEnabled(false);
        // A clock that moves one second a look, from a fixed day, so kept-aside names are known.
        motoway::SetSaveClock(
            [this] { return kClockStart + std::chrono::seconds(m_clockReads++); });
    }
    ~SaveFixture() override {
        m_binding.reset();
        m_engine.reset();
        motoway::SetSaveClock(nullptr);
        engine::Log::SetConsoleEnabled(true);
    }

    /// 2024-03-01 12:00:00 UTC.
    static constexpr std::chrono::system_clock::time_point kClockStart{
        std::chrono::seconds(1709294400)};

    /// Starts (or restarts) the game's engine on the folder; game_data is made on first use.
    motoway::game_data& Start() {
        m_binding.reset();
        engine::EngineConfig config;
        config.dataDir = m_folder.path();
        config.seed = 99;
        m_engine = std::make_unique<engine::Engine>(config);
        m_binding.emplace(motoway::game_data::Bind(*m_engine));
        return motoway::game_data::Single();
    }

    engine::Engine& engine() { return *m_engine; }
    const motoway::SavePaths& paths() const { return m_paths; }
    const TempFolder& folder() const { return m_folder; }

    void WriteSave(const std::filesystem::path& file, const motoway::userdata& record) {
        WriteAll(file, motoway::SealRecord(record, motoway::build_settings::kSaveKey));
    }
    motoway::userdata ReadSave(const std::filesystem::path& file) {
        return motoway::ReadSaveFile(file, motoway::build_settings::kSaveKey);
    }
    /// What the newest kept-aside save holds; empty when there is none.
    std::string NewestBroken() const {
        const auto kept = m_paths.BrokenFiles();
        return kept.empty() ? std::string() : ReadAll(kept.front());
    }

private:
    TempFolder m_folder;
    motoway::SavePaths m_paths;
    std::unique_ptr<engine::Engine> m_engine;
    std::optional<motoway::game_data::Binding> m_binding;
    int m_clockReads = 0;
};

} // namespace testing_support
