#pragma once
// Base of the joint components. A joint sits on a rigid body's object and ties that body to its
// connected body (another rigid body, or the world when there is none) at an anchor. The anchor
// and the axes are in the joint's own object space; where the anchor sits on the connected body
// is taken from the two bodies' poses when the joint is first made after its anchor, axes or
// connected body were set, and kept from then on, so rebuilding the joint (a body disabled and
// enabled again, a new centre of mass) never bakes in how far it had drifted. The joint exists
// while it and both bodies are enabled; the two bodies it joins do not collide with each other.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;

namespace detail {
class PhysicsScene;
struct JointProxy;
} // namespace detail

class Joint : public Component {
public:
    ~Joint() override;

    /// The body this one is tied to; nullptr ties it to the world. Once that body is destroyed
    /// the joint stays unmade (it is not tied to the world instead).
    Rigidbody* connectedBody() const;
    void setConnectedBody(Rigidbody* body);
    /// The point the two bodies share, in this object's local space.
    const Vector3& anchor() const { return m_anchor; }
    void setAnchor(const Vector3& a);
    /// The joint's main axis in this object's local space: the twist axis of a ball-and-socket
    /// joint, the hinge's axis. Need not be unit length; a zero axis is refused.
    const Vector3& axis() const { return m_axis; }
    void setAxis(const Vector3& a);
    /// Fixes the turn of the joint's frame about the main axis (made perpendicular to it).
    const Vector3& secondaryAxis() const { return m_secondaryAxis; }
    void setSecondaryAxis(const Vector3& a);
    /// Newtons the joint holds before it breaks; infinity (the default) never breaks.
    float breakForce() const { return m_breakForce; }
    void setBreakForce(float newtons);
    /// Broke under more than its break force; it stays broken until it is enabled again or one
    /// of its settings changes.
    bool isBroken() const { return m_broken; }

    /// Where the anchor sits on the connected body, in its object's local space (in the world
    /// without one); set when the joint is first made after a change of its settings.
    const Vector3& connectedAnchor() const { return m_connectedAnchor; }

    void OnEnable() final;
    void OnDisable() final;

protected:
    Joint() = default;
    /// A limit changed: the world rebuilds the constraint before its next step.
    void LimitsChanged();

private:
    friend class detail::PhysicsScene;

    /// A constraint with the joint's limits between `a` and `b`, with frames in each body's own
    /// space whose x axis is the main axis and whose y axis is the secondary one.
    virtual std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b,
                                                     const btTransform& frameA,
                                                     const btTransform& frameB) const = 0;
    void Reconfigure(); ///< the connected anchor is taken afresh

    Ref<Rigidbody> m_connectedBody;
    bool m_connectsBody = false; ///< set to a body, which may since have been destroyed
    Vector3 m_anchor{0.f, 0.f, 0.f};
    Vector3 m_axis{1.f, 0.f, 0.f};
    Vector3 m_secondaryAxis{0.f, 1.f, 0.f};
    float m_breakForce = Mathf::Infinity;
    bool m_broken = false;

    bool m_configured = false;
    Vector3 m_connectedAnchor{0.f, 0.f, 0.f};
    Quaternion m_connectedRotation =
        Quaternion::identity(); ///< the joint frame in the connected object

    PhysicsWorld* m_world = nullptr;       ///< set while registered
    detail::JointProxy* m_proxy = nullptr; ///< owned by the world
};

} // namespace engine
