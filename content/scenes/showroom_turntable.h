#pragma once
// Turns its object about the world's up axis at a steady rate: the showroom's turntables.
#include "engine/core/component.h"

namespace content::scenes {

class ShowroomTurntable final : public engine::Component {
public:
    float degreesPerSecond = 20.f;

    void Update() override;
};

} // namespace content::scenes
