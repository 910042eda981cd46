#pragma once
// The easing curves a tween can follow, evaluated with tweeny's equations. A curve maps the
// fraction of the tween's time that has passed (0 to 1) to a value between `from` and `to`; the
// back curves leave that range on purpose (back-in first moves away from `to`, back-out
// overshoots it), so whoever writes the value must accept that or clamp it.
#include "engine/core/math.h"

namespace engine {

enum class Ease {
    Linear, ///< the default, as in tweeny
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    BackIn,
    BackOut,
    BackInOut,
};

/// The value at fraction `t` of the time.
float EaseValue(Ease ease, float t, float from, float to);
/// A whole number the way tweeny steps one: linear rounds to the nearest (halves away from zero),
/// the other curves cut the fraction off towards zero. Computed in double and saturated to the int
/// range, so no pair of ints can overflow.
int EaseValue(Ease ease, float t, int from, int to);
/// Each component on its own curve.
Vector3 EaseValue(Ease ease, float t, const Vector3& from, const Vector3& to);

} // namespace engine
