/*
 * Ties a shape component's lifecycle to the physics scene. OnEnable finds the world and registers,
 * OnDisable unregisters and clears the pointer, and setters report changes only while that pointer
 * is set. Settings changed earlier are simply stored.
 */
#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::~Collider() {
    // Normally OnDisable has already taken it out; a collider freed any other way is forgotten
    // quietly, without contact farewells.
    if (m_world && m_proxy) m_world->scene().Forget(*this);
}

void Collider::setCenter(const Vector3& c) {
    m_center = c;
    ShapeChanged();
}

void Collider::setIsTrigger(bool on) {
    if (m_isTrigger == on) return;
    m_isTrigger = on;
    if (m_world) m_world->scene().ColliderChanged(*this, true);
}

void Collider::ShapeChanged() {
    if (m_world) m_world->scene().ColliderChanged(*this, false);
}

Rigidbody* Collider::attachedRigidbody() const {
    // A disabled collider has no world and so reports no body, even under a Rigidbody.
    if (!m_world) return nullptr;
    const detail::BodyProxy* owner = m_world->scene().FindOwner(transform());
    return owner ? owner->rb : nullptr;
}

void Collider::OnEnable() {
    m_world = engine().GetSystem<PhysicsWorld>();
    if (!m_world) {
        Log::Error("Collider on '{}' does nothing: the engine has no PhysicsWorld", gameObject().name());
        return;
    }
    m_world->scene().Register(*this);
}

void Collider::OnDisable() {
    if (m_world) m_world->scene().Unregister(*this);
    m_world = nullptr;
}

void Collider::OnDestroy() {
    // OnDisable may already have cleared m_world, so the world is looked up again, and an engine
    // without one is tolerated.
    if (PhysicsWorld* world = engine().GetSystem<PhysicsWorld>()) world->scene().ColliderDestroyed(*this);
}

} // namespace engine
