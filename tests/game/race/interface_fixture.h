#pragma once
// A small game for interface tests: a save in a fresh folder, three bikes, a few texts, three
// race scenes with a race controller each, and an interface root built in code the way the
// first scene builds it. Fixed frame time; nothing outside the engine.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/race/game.h"
#include "game/race/ui_core.h"
#include "game/services/event_center.h"
#include "tests/game/services/telemetry_fixture.h"

namespace testing_support {

class InterfaceFixture : public TelemetryFixture {
protected:
    /// Bike rows: "1" (price 0, the starter), "2" (1000), "3" (2500). Models at kBikeModels;
    /// the model of "2" carries bike data, as the real models will.
    static constexpr const char* kBikeModels[] = {"Bikes/one", "Bikes/two", "Bikes/three"};
    static constexpr const char* kPopupTemplate = "UI/bullerframe";

    /// Starts the engine on the save folder with the tables, models, flags and race scenes, and
    /// brings the game data and the event bus up. With `telemetryObject`, the telemetry client is
    /// on an object of its own, kept across scene loads; without, the reporting is installed and
    /// the first scene brings the client.
    motoway::game_data& StartGame(bool telemetryObject = true);
    /// Loads a first scene holding `before` (when given) and then an interface root that knows
    /// `scenes`, and runs one frame, so that the race scene the root asked for is in.
    motoway::UI_core& BuildRoot(std::vector<std::string> scenes = {"race0", "race1", "race2"},
                                std::function<void(engine::Engine&)> before = {});

    void Frame(int frames = 1, double dt = 1.0 / 64.0);
    /// The scene loaded now.
    std::string SceneName() { return engine().sceneManager().GetActiveScene().name; }
    /// A label object with a text widget under `parent` (a root when null).
    engine::Text& Label(const std::string& name, engine::Transform* parent = nullptr);
    /// The pop-ups open under the root.
    std::vector<motoway::UI_bullerframe*> Popups();
    /// The shown text of a pop-up's label.
    static std::string Shown(const engine::Ref<motoway::UI_text>& label);

    motoway::UI_core* core = nullptr;
    motoway::LogServerManager* telemetry = nullptr;

private:
    std::optional<motoway::EventCenter::Binding> m_bus;
};

} // namespace testing_support
