/*
 * Picks the next selection by turning the direction into a unit vector and scoring each
 * candidate's centre against the edge of the current rectangle facing that way.
 */
#include "engine/ui/navigation.h"

#include <glm/geometric.hpp>

namespace engine {

glm::vec2 DirectionVector(MoveDirection direction) {
    switch (direction) {
    case MoveDirection::Left:
        return {-1.f, 0.f};
    case MoveDirection::Right:
        return {1.f, 0.f};
    case MoveDirection::Up:
        return {0.f, 1.f};
    case MoveDirection::Down:
        return {0.f, -1.f};
    }
    // Reached only by a value outside the four enumerators; the zero vector makes every
    // candidate's distance ahead 0, so the search finds none.
    return {0.f, 0.f};
}

std::optional<NavigationCandidate>
FindNavigationTarget(const NavigationCandidate& from, MoveDirection direction,
                     const std::vector<NavigationCandidate>& candidates) {
    const glm::vec2 dir = DirectionVector(direction);
    // The middle of the rectangle's edge that faces the direction.
    const glm::vec2 half = (from.max - from.min) * 0.5f;
    const glm::vec2 edge = from.centre() + dir * half;
    std::optional<NavigationCandidate> best;
    float bestScore = 0.f;
    for (const NavigationCandidate& c : candidates) {
        if (!c.object || c.object == from.object) continue;
        const glm::vec2 offset = c.centre() - edge;
        const float ahead = glm::dot(dir, offset);
        if (ahead <= 0.f) continue;
        // Going up, offset (0, 10) scores 10/100 = 0.1 and (10, 10) scores 10/200 = 0.05. The
        // divisor cannot be zero here, as ahead is positive.
        const float score = ahead / glm::dot(offset, offset);
        if (score > bestScore) {
            bestScore = score;
            best = c;
        }
    }
    return best;
}

} // namespace engine
