#pragma once
// What the bot sees of the road: the bike, the road's edges beside it, and what lies ahead to
// avoid or to take, found by what the game itself goes by (tags "enemy", "scene1" and "wall",
// the pick-up components), never by where one scene happens to put things.
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Engine;
class Transform;
class Rigidbody;
} // namespace engine

namespace app::autoplay {

/// Something on the road seen from above, in world units, with its speed along the road.
struct Footprint {
    float minX = 0.f, maxX = 0.f, minZ = 0.f, maxZ = 0.f;
    float speedZ = 0.f; ///< units per second along +z; 0 for scenery
};

struct RoadAhead {
    float bikeX = 0.f, bikeZ = 0.f;
    float speed = 0.f;        ///< the bike's velocity along +z, units per second
    float lateralSpeed = 0.f; ///< along +x
    /// The inner faces of the walls beside the stretch ahead; without walls, a lane either side.
    float leftEdge = 0.f, rightEdge = 0.f;
    std::vector<Footprint> obstacles;  ///< car bodies and hard scenery: a crash
    std::vector<engine::Vector2> cans; ///< pick-ups ahead, (x, z)
};

/// The road from `bike` to `ahead` units in front of it (and a bike's length behind).
RoadAhead LookAtRoad(const engine::Engine& engine, const engine::Transform& bike,
                     const engine::Rigidbody* body, float ahead);

} // namespace app::autoplay
