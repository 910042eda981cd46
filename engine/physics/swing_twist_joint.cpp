/*
 * Keeps the joint's limits in degrees, clamped to [0, 180], and converts them to radians for a
 * Bullet cone-twist constraint when one is built. Each setter stores its new value before it calls
 * LimitsChanged, so that call finds the fresh limits in place.
 */
#include "engine/physics/swing_twist_joint.h"

#include <algorithm>

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>

namespace engine {

namespace {

float Clamp180(float degrees) {
    return std::clamp(degrees, 0.f, 180.f);
}

} // namespace

void SwingTwistJoint::setSwingLimits(float aboutSecondary, float aboutThird) {
    m_swingLimit1 = Clamp180(aboutSecondary);
    m_swingLimit2 = Clamp180(aboutThird);
    LimitsChanged();
}

void SwingTwistJoint::setTwistLimit(float degrees) {
    m_twistLimit = Clamp180(degrees);
    LimitsChanged();
}

// With the default limits, setLimit receives about 0.785, 0.785 and 0.524 radians.
std::unique_ptr<btTypedConstraint> SwingTwistJoint::Build(btRigidBody& a, btRigidBody& b,
                                                          const btTransform& frameA,
                                                          const btTransform& frameB) const {
    auto c = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
    // Bullet's frame twists about x; its first swing span turns about z, its second about y.
    c->setLimit(m_swingLimit2 * Mathf::Deg2Rad, m_swingLimit1 * Mathf::Deg2Rad,
                m_twistLimit * Mathf::Deg2Rad);
    return c;
}

} // namespace engine
