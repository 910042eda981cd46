#include "engine/physics/hinge_joint.h"

#include <algorithm>

#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include "engine/core/log.h"
#include "engine/physics/physics_scene.h"

namespace engine {

namespace {

/// Bullet's hinge turns about its frame's z axis: the joint's frame with its axes taken round
/// (main, secondary, third) → (z, x, y).
btTransform HingeFrame(const btTransform& frame) {
    const btMatrix3x3 round(0.f, 0.f, 1.f, //
                            1.f, 0.f, 0.f, //
                            0.f, 1.f, 0.f);
    return btTransform(frame.getBasis() * round, frame.getOrigin());
}

} // namespace

void HingeJoint::setLimits(float minDegrees, float maxDegrees) {
    if (!(minDegrees <= maxDegrees)) {
        Log::Error(
            "HingeJoint on '{}': limits {}..{} refused, the first must not exceed the second",
            gameObject().name(), minDegrees, maxDegrees);
        return;
    }
    m_minAngle = std::clamp(minDegrees, -180.f, 180.f);
    m_maxAngle = std::clamp(maxDegrees, -180.f, 180.f);
    LimitsChanged();
}

float HingeJoint::angle() const {
    const btTypedConstraint* c = detail::PhysicsScene::ConstraintOf(*this);
    if (!c) return 0.f;
    // The angle is read from the bodies' poses; Bullet's reader is not const.
    return const_cast<btHingeConstraint*>(static_cast<const btHingeConstraint*>(c))
               ->getHingeAngle() *
           Mathf::Rad2Deg;
}

std::unique_ptr<btTypedConstraint> HingeJoint::Build(btRigidBody& a, btRigidBody& b,
                                                     const btTransform& frameA,
                                                     const btTransform& frameB) const {
    auto c =
        std::make_unique<btHingeConstraint>(a, b, HingeFrame(frameA), HingeFrame(frameB), false);
    c->setLimit(m_minAngle * Mathf::Deg2Rad, m_maxAngle * Mathf::Deg2Rad);
    return c;
}

} // namespace engine
