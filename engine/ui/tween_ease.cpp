/*
 * Run picks the tweeny curve for an Ease, and the float, int and Vector3 overloads of EaseValue
 * all go through it.
 */
#include "engine/ui/tween_ease.h"

#include <cmath>

#include <tweeny/easing.h>

namespace engine {
namespace {

template <class T> T Run(Ease ease, float t, T from, T to) {
    using E = tweeny::easing;
    switch (ease) {
    case Ease::Linear:
        return E::linear.run(t, from, to);
    case Ease::QuadIn:
        return E::quadraticIn.run(t, from, to);
    case Ease::QuadOut:
        return E::quadraticOut.run(t, from, to);
    case Ease::QuadInOut:
        return E::quadraticInOut.run(t, from, to);
    case Ease::CubicIn:
        return E::cubicIn.run(t, from, to);
    case Ease::CubicOut:
        return E::cubicOut.run(t, from, to);
    case Ease::CubicInOut:
        return E::cubicInOut.run(t, from, to);
    case Ease::BackIn:
        return E::backIn.run(t, from, to);
    case Ease::BackOut:
        return E::backOut.run(t, from, to);
    case Ease::BackInOut:
        return E::backInOut.run(t, from, to);
    }
    // Reached for a value that is none of the enumerators, which gives the end value.
    return to;
}

} // namespace

float EaseValue(Ease ease, float t, float from, float to) {
    return Run(ease, t, from, to);
}

int EaseValue(Ease ease, float t, int from, int to) {
    const double v = Run<double>(ease, t, from, to);
    // From 0 to 10 at t = 0.27, linear gives 2.7 and rounds to 3, while QuadIn gives 0.729 and is
    // cut to 0.
    return Mathf::SaturateToInt(ease == Ease::Linear ? std::round(v) : std::trunc(v));
}

Vector3 EaseValue(Ease ease, float t, const Vector3& from, const Vector3& to) {
    return {Run(ease, t, from.x, to.x), Run(ease, t, from.y, to.y), Run(ease, t, from.z, to.z)};
}

} // namespace engine
