#pragma once
// Internal: the wheel colliders of one body, worked out before the world's solver runs. Each
// wheel casts its ray; the suspension is a soft constraint along the contact normal solved at the
// end of the step (so a stiff spring on a light body stays stable at 50 Hz and settles exactly at
// spring·(compression − target) = load); the tyre is a pair of friction rows, each at most the
// curve's value for the slip it started the step with times the load, the pair kept inside the
// friction ellipse of the tyre's peak grip; the brake is a row on the wheel's spin bounded by its
// torque. The rows are solved by sequential impulses over all wheels of the body, so wheels that
// share a body do not overshoot each other.
#include <vector>

#include <LinearMath/btVector3.h>

#include "engine/physics/debug_line.h"

class btRigidBody;

namespace engine {
class WheelCollider;
}

namespace engine::detail {

class PhysicsScene;
struct BodyProxy;

class WheelSolver {
public:
    void Solve(PhysicsScene& scene, BodyProxy& body, float dt, std::vector<DebugLine>* lines);

private:
    struct Contact {
        WheelCollider* wheel = nullptr;
        btRigidBody* ground = nullptr; ///< the ground's body, if it moves
        btVector3 point, normal, forward, side;
        float compression = 0.f, target = 0.f, spring = 0.f, damper = 0.f;
        float dn = 0.f, dx = 0.f, dy = 0.f; ///< inverse effective masses of the rows
        float radius = 0.f, invInertia = 0.f;
        float normalImpulse = 0.f, forwardImpulse = 0.f, sideImpulse = 0.f, brakeImpulse = 0.f;
        float forwardLimit = 0.f, sideLimit = 0.f, brakeLimit = 0.f;
        float forwardPeak = 0.f, sidePeak = 0.f;
    };

    /// Kept from step to step so that a step does not allocate.
    std::vector<Contact> m_contacts;
};

} // namespace engine::detail
