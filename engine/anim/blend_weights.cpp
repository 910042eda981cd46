/*
 * Divides a blend tree's total weight of 1 among its children. The 1D form interpolates between
 * the two thresholds around the value, while the 2D form gives each child the tightest limit set
 * by its rivals and then normalises. Both keep no state and overwrite the whole output span.
 */
#include "engine/anim/blend_weights.h"

#include <algorithm>

#include "engine/core/assert.h"

namespace engine {

void BlendWeights1D(std::span<const float> thresholds, float value, std::span<float> weights) {
    MW_ASSERT(weights.size() == thresholds.size(), "one blend weight per child");
    std::fill(weights.begin(), weights.end(), 0.f);
    if (thresholds.empty()) return;
    int below = -1, above = -1; // nearest threshold at or under the value, and at or over it
    for (int i = 0; i < static_cast<int>(thresholds.size()); ++i) {
        const float t = thresholds[i];
        if (t <= value && (below < 0 || t > thresholds[below])) below = i;
        if (t >= value && (above < 0 || t < thresholds[above])) above = i;
    }
    // One side is missing when the value lies beyond the end thresholds, and both agree when it
    // sits exactly on one; returning here also avoids dividing by zero below.
    if (below < 0 || above < 0 || thresholds[below] == thresholds[above]) {
        weights[below >= 0 ? below : above] = 1.f;
        return;
    }
    // Thresholds 0, 2, 6 and value 3 give s = (3 - 2) / (6 - 2) = 0.25, so the weights are 0,
    // 0.75, 0.25.
    const float s = (value - thresholds[below]) / (thresholds[above] - thresholds[below]);
    weights[below] = 1.f - s;
    weights[above] = s;
}

void BlendWeights2D(std::span<const Vector2> positions, const Vector2& point,
                    std::span<float> weights) {
    MW_ASSERT(weights.size() == positions.size(), "one blend weight per child");
    const std::size_t n = positions.size();
    float sum = 0.f;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 pi = positions[i];
        const glm::vec2 toPoint = glm::vec2(point) - pi;
        float w = 1.f;
        for (std::size_t j = 0; j < n && w > 0.f; ++j) {
            if (j == i) continue;
            const glm::vec2 band = glm::vec2(positions[j]) - pi;
            const float len2 = glm::dot(band, band);
            if (len2 <= 0.f) continue; // two children on one point share its weight
            // Falls from 1 at this child to 0 at the other one. For children at (0,0) and (1,0)
            // and point (0.25,0), the weights are 0.75 and 0.25.
            w = std::min(w, Mathf::Clamp01(1.f - glm::dot(toPoint, band) / len2));
        }
        weights[i] = w;
        sum += w;
    }
    if (sum > 0.f) {
        for (float& w : weights)
            w /= sum;
        return;
    }
    // Bands of distinct children always leave someone a weight; guard anyway.
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < n; ++i)
        if (Vector2::Distance(positions[i], point) < Vector2::Distance(positions[nearest], point))
            nearest = i;
    if (n > 0) weights[nearest] = 1.f;
}

} // namespace engine
