#pragma once
// A time-out screen. The race controller shows it when the time has run out and the bike has
// slowed down; it freezes the game while it is up and offers 20 more seconds or giving up.
// There are two: the first one (`farst`), shown while the player does not own bike "2", gives
// the time for free together with that bike; the regular one asks for a rewarded video and
// gives the time when the video has paid (AdRespawn on the event bus).
//
// Set `farst` before the screen's object first becomes active: its creation step decides
// whether it listens for the video's reward.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
}

namespace motoway {

class UI_timeout : public engine::Component {
public:
    bool farst = false;                  ///< the first time-out screen (timeout_nodieed)
    engine::Ref<engine::Button> bike;    ///< give up
    engine::Ref<engine::Button> addtime; ///< more time

    /// Shows the screen.
    void show();
    /// More time: free on the first screen, by rewarded video on the regular one.
    void addtime_function();
    /// Bike "2" for free, 20 more seconds, the race goes on, the screen hides.
    void firstdie();
    /// The revive video has paid: 20 more seconds, the race goes on, the screen hides.
    void Ad2CallBack();
    /// Give up: a failed-level report, the race ends through UI_core::gameend, the screen hides.
    void bike_function();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Revive();

    bool m_listening = false; ///< Ad2CallBack is on the event bus
};

} // namespace motoway
