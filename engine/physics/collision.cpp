/*
 * Resolves the references held by contacts, collisions and ray hits into plain pointers on each
 * call. Callers must expect nullptr, as the target may have gone since the object was filled.
 */
#include "engine/physics/collision.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider* ContactPoint::thisCollider() const { return m_this.get(); }
Collider* ContactPoint::otherCollider() const { return m_other.get(); }

GameObject* Collision::gameObject() const { return m_gameObject.get(); }
Transform* Collision::transform() const {
    GameObject* go = m_gameObject.get();
    return go ? &go->transform() : nullptr;
}
Collider* Collision::collider() const { return m_collider.get(); }
Rigidbody* Collision::rigidbody() const { return m_rigidbody.get(); }

Collider* RaycastHit::collider() const { return m_collider.get(); }
Rigidbody* RaycastHit::rigidbody() const { return m_rigidbody.get(); }
// A hit on a child collider gives the transform of its rigid body; the collider's own is used only
// when no body is there.
Transform* RaycastHit::transform() const {
    if (Rigidbody* rb = m_rigidbody.get()) return &rb->transform();
    if (Collider* c = m_collider.get()) return &c->transform();
    return nullptr;
}

} // namespace engine
