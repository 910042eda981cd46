#pragma once
// An engine whose data folder is a fresh temporary folder, with game_data bound to it.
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
    SaveFixture() : m_paths(m_folder.path()) { engine::Log::SetConsoleEnabled(false); }
    ~SaveFixture() override {
        m_binding.reset();
        m_engine.reset();
        engine::Log::SetConsoleEnabled(true);
    }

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

private:
    TempFolder m_folder;
    motoway::SavePaths m_paths;
    std::unique_ptr<engine::Engine> m_engine;
    std::optional<motoway::game_data::Binding> m_binding;
};

} // namespace testing_support
