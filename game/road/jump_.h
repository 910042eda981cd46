#pragma once
// The refresh-trophy dialog of the achievements page, opened by a trophy row whose cooldown has
// run too long. It offers a rewarded video that clears trophy `id`'s cooldown; it listens for
// the video's reward (AdRefreshTrophy) only while it is shown, so a reward paid after it closed
// resets nothing. Both ways out fire the animator's "out", whose closing animation calls end.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class Button;
} // namespace engine

namespace motoway {

class jump_ : public engine::Component {
public:
    engine::Ref<engine::Button> yes;    ///< accepts the video
    engine::Ref<engine::Button> no;     ///< closes
    engine::Ref<engine::Animator> clip; ///< its trigger "out" plays the closing animation
    std::int32_t id = 0;                ///< the trophy offered; set before showing

    /// Asks the ad flow for the refresh video.
    void yes_func();
    /// Plays the closing animation.
    void no_func();
    /// The refresh video has paid: the trophy's cooldown is cleared and the dialog closes.
    void newjiangbei();
    /// Hides the dialog; the closing animation calls it when it ends.
    void end();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_listening = false; ///< newjiangbei is on the event bus
};

} // namespace motoway
