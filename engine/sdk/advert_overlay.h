#pragma once
// What the advert stand-in shows in the window: a screen canvas over everything else, a dark
// backdrop that takes every press (so nothing of the game beneath can be touched), a countdown
// and a close control. The countdown runs on unscaled time, because the game freezes its own
// time while a video plays; it stops while the application is paused. The overlay only reports
// how it ended; whoever showed it removes it.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class Button;
class Engine;
class GameObject;
class Text;

/// Above any canvas a game makes.
inline constexpr int kAdvertSortOrder = 32000;

class AdvertOverlay final : public Component {
public:
    /// Called once: true when the countdown ran out (watched), false when closed before.
    using Finished = std::function<void(bool watched)>;

    struct Look {
        std::string title; ///< what kind of advert this is
        std::string hint;  ///< a line under the countdown
        float seconds = 5.f;
    };

    /// A new overlay root object "AdvertOverlay", kept across scene loads; its close control is
    /// the child "close". Selects the close control for the keyboard and pads.
    static AdvertOverlay& Show(Engine& engine, const Look& look, Finished finished);

    /// Seconds of unscaled time left on the countdown.
    float secondsLeft() const { return m_left; }
    /// The whole seconds the countdown shows.
    const std::string& shownCountdown() const;
    void setPaused(bool paused) { m_paused = paused; }
    /// As a press on the close control.
    void Close();

    void Update() override;

private:
    void End(bool watched);

    float m_left = 0.f;
    bool m_paused = false;
    bool m_ended = false;
    Finished m_finished;
    Ref<Text> m_countdown;
};

} // namespace engine
