#pragma once
// The bot that plays a race as a player would, through the input alone: it presses play on
// the main menu, holds a finger on the screen and steers by dragging it, keeps clear of cars
// and hard scenery ahead and rides through fuel cans when that is safe, and waits out a crash.
// On the results screen it watches the count-up, then takes the money (or first watches the
// video that doubles it); on a time-out it takes the more-time offer once, and gives up the next
// time or when the offer brings nothing. It never presses while an advert is on show. It has
// finished once the race has ended and its scene has been reloaded. It reads the time of no clock
// but the game's, so one seed plays one race.
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/platform/scripted_input_backend.h"

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace motoway {
class game;
}

namespace app::autoplay {

/// The main menu's play button.
inline constexpr const char* kPlayButtonPath = "Interface/UI_core/menu/index/play";

class AutoplayBot final : public engine::InputHandOver {
public:
    /// `resolver` finds UI objects on screen by path, as script clicks do.
    struct Settings {
        bool doubleReward = false; ///< watch the video that doubles the results money
    };

    AutoplayBot(engine::Engine& engine, engine::ScriptedInputBackend::ClickResolver resolver,
                Settings settings);

    void Pump(engine::Input& input, double unscaledTime, long frame) override;
    bool finished() const override { return m_phase == Phase::Done; }

private:
    enum class Phase { Menu, Starting, Riding, Leaving, Done };

    /// Presses at the object `path` names; false when it is not on screen.
    bool Press(engine::Input& input, const char* path);
    bool Press(engine::Input& input, const engine::GameObject& button);
    /// Presses the button of whichever end screen is up, as the bot has chosen.
    bool PressEndScreen(engine::Input& input);
    /// An advert is on show: the bot waits for it like a player.
    bool AdvertOnShow() const;
    void Ride(engine::Input& input, motoway::game& race);
    void MoveFinger(engine::Input& input, float x);
    void LiftFinger(engine::Input& input);

    engine::Engine& m_engine;
    engine::ScriptedInputBackend::ClickResolver m_resolver;
    Settings m_settings;
    bool m_askedDouble = false; ///< pressed "double" on this race's results
    bool m_askedTime = false;   ///< pressed "more time" in this race
    Phase m_phase = Phase::Menu;
    engine::Ref<motoway::game> m_race;  ///< the race being played; empty once its scene went
    int m_waited = 0;                   ///< frames since the last press without its effect
    std::optional<glm::vec2> m_release; ///< a press to release next frame
    std::optional<glm::vec2> m_finger;  ///< where the steering finger is while it is down
    glm::vec2 m_fingerStart{0.f};       ///< where it went down
    float m_line = 0.f;                 ///< the x across the road the bike makes for
    int m_lookIn = 0;                   ///< riding frames until the next look up the road
    /// Frames between two looks up the road: a tenth of a second at 60 frames a second.
    static constexpr int kFramesBetweenLooks = 6;
};

} // namespace app::autoplay
