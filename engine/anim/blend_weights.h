#pragma once
// How a blend tree shares its weight among its children (see BlendTreeType).
#include <span>

#include "engine/core/math.h"

namespace engine {

/// 1D: each child weighs 1 at its threshold and falls linearly to 0 at its neighbours'
/// thresholds; below the lowest or above the highest threshold the end child has it all.
/// Thresholds may come in any order. `weights` has one slot per threshold.
void BlendWeights1D(std::span<const float> thresholds, float value, std::span<float> weights);

/// 2D freeform cartesian: gradient bands between every pair of children, normalised to sum 1.
void BlendWeights2D(std::span<const Vector2> positions, const Vector2& point,
                    std::span<float> weights);

} // namespace engine
