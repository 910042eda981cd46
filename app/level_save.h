#pragma once
// `--level N`: a run on a data folder of its own whose save has cleared the levels before N
// (one star each), so that N is the level the next race plays, riding the starter bike or the
// one `--bike` names.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

/// A fresh folder under the system's temporary folder, removed with everything in it when this
/// goes.
class TemporaryDataFolder {
public:
    TemporaryDataFolder() = default;
    TemporaryDataFolder(const TemporaryDataFolder&) = delete;
    TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;
    ~TemporaryDataFolder();

    /// Makes the folder; false with the reason in `error` when it cannot be made.
    bool Make(std::string& error);
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

/// What is wrong with `bike` as the Id of a row of the bike table, or nothing.
std::optional<std::string> UnknownBike(engine::Engine& engine, const std::string& bike);

/// Turns the loaded save into one about to play `level` (1-based) with `bike` (an Id of the
/// bike table; unset: the starter bike) and writes it. Returns the reason when it could not be
/// written.
std::optional<std::string> PrepareLevelSave(engine::Engine& engine, int level,
                                            const std::optional<std::string>& bike);

} // namespace app
