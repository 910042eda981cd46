#pragma once
#include "engine/core/math.h"

namespace engine {

/// A line segment the physics world asks the renderer to draw (world space, RGB in [0, 1]).
struct DebugLine {
    Vector3 from;
    Vector3 to;
    Vector3 color;
};

} // namespace engine
