#pragma once
// What OnCollisionEnter/Exit hands its receiver: the other side and how the two met. Object
// accessors read nullptr once their target is gone; keep the Collision only for the callback.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

namespace detail {
class ContactTracker;
}

struct ContactPoint {
    Vector3 point;          ///< world, on the other collider's surface
    Vector3 normal;         ///< world, unit, from the other collider towards this one
    float separation = 0.f; ///< metres, negative while the surfaces overlap

    Collider* thisCollider() const;
    Collider* otherCollider() const;

private:
    friend class detail::ContactTracker;
    Ref<Collider> m_this, m_other;
};

class Collision {
public:
    /// The other side: its rigid body's object, else its collider's.
    GameObject* gameObject() const;
    Transform* transform() const;
    /// The other collider.
    Collider* collider() const;
    /// The other side's rigid body, if it has one.
    Rigidbody* rigidbody() const;

    /// Empty on exit.
    const std::vector<ContactPoint>& contacts() const { return m_contacts; }
    int contactCount() const { return static_cast<int>(m_contacts.size()); }
    const ContactPoint& GetContact(int i) const { return m_contacts.at(static_cast<std::size_t>(i)); }
    /// Sum of the contact impulses this side received in the step, N·s.
    const Vector3& impulse() const { return m_impulse; }
    /// The other side's velocity relative to this side's at the first contact, m/s.
    const Vector3& relativeVelocity() const { return m_relativeVelocity; }

private:
    friend class detail::ContactTracker;

    Ref<GameObject> m_gameObject;
    Ref<Collider> m_collider;
    Ref<Rigidbody> m_rigidbody;
    std::vector<ContactPoint> m_contacts;
    Vector3 m_impulse;
    Vector3 m_relativeVelocity;
};

} // namespace engine
