#pragma once
// What the interface benchmarks stand on: an engine on a save folder of its own, with the
// interface, a renderer whose backend takes the draws and throws them away, the interface
// renderer, the game data and the event bus bound. The folder goes with it.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "game/data/game_data.h"
#include "game/services/event_center.h"

namespace engine {
class Engine;
}

namespace bench {

/// A new, empty folder in the temporary folder, its name starting with `prefix`. Throws when
/// none can be made.
std::filesystem::path MakeTempFolder(std::string_view prefix);

class InterfaceEngine {
public:
    /// `prepare` fills the engine's resources (content, tables) before the game data reads them.
    InterfaceEngine(std::string_view folderPrefix,
                    const std::function<void(engine::Engine&)>& prepare);
    ~InterfaceEngine();
    InterfaceEngine(const InterfaceEngine&) = delete;
    InterfaceEngine& operator=(const InterfaceEngine&) = delete;

    engine::Engine& engine() { return *m_engine; }
    const engine::Engine& engine() const { return *m_engine; }

private:
    std::filesystem::path m_folder;
    std::unique_ptr<engine::Engine> m_engine;
    std::optional<motoway::game_data::Binding> m_gameData;
    std::optional<motoway::EventCenter::Binding> m_events;
};

} // namespace bench
