// Design tables and the player save: loading the three shipped tables, one save written to the
// disk (synced), one save read back.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/data/data_manager.h"
#include "game/data/game_data.h"

namespace {

namespace fs = std::filesystem;

// The build copies the tables beside the game: <build>/app/assets, next to <build>/bench.
fs::path AssetsDir() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "assets";
}

// A scratch data folder on the build's disk, so the sync measures a real disk.
class ScratchFolder {
public:
    ScratchFolder() {
        const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
        std::string pattern = (here / "save-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!m_path.empty()) fs::remove_all(m_path, ec);
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

void BM_LoadTables(benchmark::State& state) {
    engine::EngineConfig config;
    config.assetsDir = AssetsDir();
    engine::Engine engine(config);
    for (auto _ : state) {
        std::deque<motoway::LanguageData> texts;
        std::deque<motoway::CarData> bikes;
        std::deque<motoway::LevelData> levels;
        try {
            motoway::LoadTables(engine.resources(), texts, bikes, levels);
        } catch (const motoway::TableError& e) {
            state.SkipWithError(e.what());
            break;
        }
        benchmark::DoNotOptimize(levels.size() + bikes.size() + texts.size());
    }
}
BENCHMARK(BM_LoadTables)->Unit(benchmark::kMillisecond);

class SaveBench {
public:
    SaveBench() {
        engine::Log::SetConsoleEnabled(false);
        engine::Log::SetDebugEnabled(false);
        engine::EngineConfig config;
        config.dataDir = m_folder.path();
        m_engine = std::make_unique<engine::Engine>(config);
        m_binding.emplace(motoway::game_data::Bind(*m_engine));
        // A player well into the game: every level of the table cleared, every trophy earned.
        motoway::userdata& r = motoway::game_data::Single().userdata;
        r.leverStar.assign(180, 3);
        r.getachievement.assign(36, 1);
        r.List_TrophyTime.assign(36, 59.5f);
        r.hascarid = {"1", "2", "3", "4", "5", "6", "7", "8"};
    }
    ~SaveBench() {
        m_binding.reset();
        m_engine.reset();
        engine::Log::SetDebugEnabled(true);
        engine::Log::SetConsoleEnabled(true);
    }

private:
    ScratchFolder m_folder;
    std::unique_ptr<engine::Engine> m_engine;
    std::optional<motoway::game_data::Binding> m_binding;
};

void BM_SaveWrite(benchmark::State& state) {
    SaveBench bench;
    motoway::game_data& gd = motoway::game_data::Single();
    for (auto _ : state) {
        gd.userdata.money_ += 1;
        if (!gd.savedata()) state.SkipWithError("the save could not be written");
    }
}
BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMillisecond);

void BM_SaveLoad(benchmark::State& state) {
    SaveBench bench;
    motoway::game_data& gd = motoway::game_data::Single();
    gd.savedata();
    for (auto _ : state) {
        gd.loaddata();
        benchmark::DoNotOptimize(gd.userdata.leverStar.size());
    }
}
BENCHMARK(BM_SaveLoad)->Unit(benchmark::kMillisecond);

} // namespace
