#pragma once
// A spinner: turns its object about its own vertical axis at a steady rate (road-side signs,
// the showroom's turntable and the like).
#include "engine/core/component.h"

namespace motoway {

class turn : public engine::Component {
public:
    float speed = 0.f; ///< degrees per second of scaled time

    void Update() override;
};

} // namespace motoway
