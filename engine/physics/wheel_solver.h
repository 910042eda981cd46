#pragma once
// Internal: the wheel colliders of one body, worked out before the world's solver runs. Each
// wheel casts its ray; the suspension is a soft constraint along the contact normal solved at the
// end of the step (so a stiff spring on a light body stays stable at 50 Hz and settles exactly at
// spring·(compression − target) = load); the tyre is a pair of friction rows, each at most the
// curve's value for the slip it started the step with times the load, the pair kept inside the
// friction ellipse of the tyre's peak grip; the brake is a row on the wheel's spin bounded by its torque. The rows are
// solved by sequential impulses over all wheels of the body, so wheels that share a body do not
// overshoot each other.
#include <vector>

#include "engine/physics/debug_line.h"

namespace engine::detail {

class PhysicsScene;
struct BodyProxy;

class WheelSolver {
public:
    static void Solve(PhysicsScene& scene, BodyProxy& body, float dt, std::vector<DebugLine>* lines);
};

} // namespace engine::detail
