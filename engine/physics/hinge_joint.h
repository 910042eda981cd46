#pragma once
// A hinge about the joint's main axis, as an elbow or a knee turns, with its angle held between
// two limits. The angle is 0 where the bodies stood when the joint was first made and grows as
// this body turns about the main axis, by the right-hand rule, relative to the connected body.
#include "engine/physics/joint.h"

namespace engine {

class HingeJoint final : public Joint {
public:
    /// Degrees in [-180, 180], min ≤ max; equal limits lock the hinge.
    float minAngle() const { return m_minAngle; }
    float maxAngle() const { return m_maxAngle; }
    void setLimits(float minDegrees, float maxDegrees);
    /// The hinge's present angle in degrees; 0 while the joint is not made.
    float angle() const;

private:
    std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b,
                                             const btTransform& frameA,
                                             const btTransform& frameB) const override;

    float m_minAngle = -90.f;
    float m_maxAngle = 90.f;
};

} // namespace engine
