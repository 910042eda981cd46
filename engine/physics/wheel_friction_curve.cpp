#include "engine/physics/wheel_friction_curve.h"

#include <cmath>

namespace engine {

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    float v;
    if (s < extremumSlip) {
        // The rising part ends with zero slope at the extremum.
        const float t = s / extremumSlip;
        v = extremumValue * t * (2.f - t);
    } else if (s < asymptoteSlip) {
        // Smoothstep: flat at both ends, so the peak and the tail join without a kink.
        const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        v = extremumValue + (asymptoteValue - extremumValue) * t * t * (3.f - 2.f * t);
    } else {
        v = asymptoteValue;
    }
    return slip < 0.f ? -v : v;
}

} // namespace engine
