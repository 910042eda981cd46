#pragma once
// Plays every particle system on its object and below it, and plays the one-shot ones again
// every `period` seconds, so bursts (sparks, pick-up) can be seen in any screenshot.
#include "engine/core/component.h"

namespace content::scenes {

class ShowroomEffectLoop final : public engine::Component {
public:
    float period = 1.5f; ///< seconds between replays of one-shot systems

    void Start() override;
    void Update() override;

private:
    float m_sinceReplay = 0.f;
};

} // namespace content::scenes
