#pragma once
// A tyre's grip against slip. From (0, 0) the curve rises to (extremumSlip, extremumValue) with
// zero slope there, then moves smoothly to (asymptoteSlip, asymptoteValue) and stays flat. The
// force it gives is value × stiffness × the load on the wheel (N).

namespace engine {

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.f;

    /// Along the wheel's rolling direction.
    static WheelFrictionCurve Forward() { return {}; }
    /// Across the wheel; slip is an angle in radians.
    static WheelFrictionCurve Sideways() { return {0.2f, 1.f, 0.5f, 0.75f, 1.f}; }

    /// The curve's value for `slip` (odd: a negative slip gives the negative value), without
    /// stiffness.
    float Evaluate(float slip) const;
};

} // namespace engine
