#pragma once
// A ball-and-socket joint with a cone of swing and a limited twist, the shape of a shoulder, a
// hip or a neck. The connected body's frame may swing its main axis away from this body's main
// axis within an elliptic cone (one half-angle about the secondary axis, one about the third
// axis, main × secondary) and twist about it by up to the twist limit either way.
#include "engine/physics/joint.h"

namespace engine {

class SwingTwistJoint final : public Joint {
public:
    /// Degrees, each in [0, 180]: the cone's half-angle about the secondary axis and about the
    /// third axis; a limit of 0 locks that swing.
    float swingLimit1() const { return m_swingLimit1; }
    float swingLimit2() const { return m_swingLimit2; }
    void setSwingLimits(float aboutSecondary, float aboutThird);
    /// Degrees in [0, 180]: the twist about the main axis, either way.
    float twistLimit() const { return m_twistLimit; }
    void setTwistLimit(float degrees);

private:
    std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b,
                                             const btTransform& frameA,
                                             const btTransform& frameB) const override;

    float m_swingLimit1 = 45.f;
    float m_swingLimit2 = 45.f;
    float m_twistLimit = 30.f;
};

} // namespace engine
