#pragma once
// Moving the selection with arrows or a stick: from the selected object's rectangle, the next one
// in a direction is the candidate whose centre lies ahead of the rectangle's edge in that
// direction and scores best on (how straight ahead) / (how far)², so near and in line beats far
// or off to the side.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class GameObject;

enum class MoveDirection { Left, Right, Up, Down };

/// Where a selectable sits on screen: pixels, origin bottom-left.
struct NavigationCandidate {
    GameObject* object = nullptr;
    glm::vec2 min{0.f}, max{0.f};
    glm::vec2 centre() const { return (min + max) * 0.5f; }
};

/// Unit vector of `direction` on screen (y up).
glm::vec2 DirectionVector(MoveDirection direction);

/// The best candidate ahead of `from` in `direction` (never `from.object` itself), or none.
std::optional<NavigationCandidate>
FindNavigationTarget(const NavigationCandidate& from, MoveDirection direction,
                     const std::vector<NavigationCandidate>& candidates);

} // namespace engine
