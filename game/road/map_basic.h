#pragma once
// The waypoint route a computer-driven vehicle follows: its object's direct children, in child
// order, gathered once at creation.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

namespace motoway {

class MapBasic : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> map_ailist; ///< the waypoints, in order
    engine::Vector3 v3;                                     ///< not used
    engine::Vector3 v3to;                                   ///< not used

    void Awake() override;
};

} // namespace motoway
