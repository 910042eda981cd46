#pragma once
// An engine whose data folder is a fresh temporary folder, with game_data bound to it.
#include <chrono>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/data/game_data.h"
#include "game/data/save_file.h"
#include "motoway/build_settings.h"
#include "tests/game/data/temp_folder.h"

namespace testing_support {

class SaveFixture : public ::testing::Test {
protected:
    SaveFixture() : m_paths(m_folder.path()) {
        engine::Log::SetConsoleEnabled(false);
    }
    ~SaveFixture() override {
        m_binding.reset();
        m_engine.reset();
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
        // Each start a second after the last, from a fixed day, so kept-aside names are known.
        engine::IsoDateTime start{2024, 3, 1, 12, 0, 0};
        start.second = m_clockHeld ? 0 : m_starts;
        start.zone = engine::IsoDateTime::Zone::Utc;
        m_engine->clock().SetFixed(start);
        ++m_starts;
        m_binding.emplace(motoway::game_data::Bind(*m_engine));
        return motoway::game_data::Single();
    }

    engine::Engine& engine() { return *m_engine; }
    /// Every later start reads the same second on the wall clock.
    void HoldClockStill() { m_clockHeld = true; }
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
    int m_starts = 0;
    bool m_clockHeld = false;
};

} // namespace testing_support
