/*
 * Puts a public face on one PhysicsScene, which it owns and to which the member calls are handed
 * on; no physics is computed here. The functions in namespace Physics look up the engine's
 * PhysicsWorld first and then take the same path; when none is installed they log an error and
 * change nothing. Settings, ignore rules, queries and stats thus work on the same scene that
 * FixedStep advances.
 */
#include "engine/physics/physics_world.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"

namespace engine {

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : m_scene(std::make_unique<detail::PhysicsScene>(settings)) {}

// Defined here because the header only declares PhysicsScene, and unique_ptr needs the complete
// type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// With dt zero, negative or NaN, Step returns at once and queued forces wait for the next step.
void PhysicsWorld::FixedStep(float dt) {
    m_scene->Step(dt);
}

const PhysicsSettings& PhysicsWorld::settings() const {
    return m_scene->settings();
}
void PhysicsWorld::setGravity(const Vector3& g) {
    m_scene->setGravity(g);
}
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    m_scene->IgnoreLayerCollision(a, b, ignore);
}
void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    m_scene->IgnoreCollision(a, b, ignore);
}
bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return m_scene->GetIgnoreCollision(a, b);
}
void PhysicsWorld::setDebugLinesEnabled(bool on) {
    m_scene->setDebugLines(on);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, int layerMask) {
    return m_scene->Raycast(origin, direction, hit, maxDistance, layerMask);
}

const std::vector<DebugLine>& PhysicsWorld::debugLines() const {
    return m_scene->debugLines();
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
    Stats s;
    s.dynamicBodies = m_scene->dynamicBodyCount();
    s.kinematicBodies = m_scene->kinematicBodyCount();
    s.staticColliders = m_scene->staticColliderCount();
    s.touchingPairs = m_scene->contacts().touchingPairs();
    s.joints = m_scene->jointCount();
    return s;
}

namespace Physics {

void IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    // The world is taken from a's engine; b's engine is not looked at.
    PhysicsWorld* world = a.engine().GetSystem<PhysicsWorld>();
    if (!world) {
        Log::Error("Physics::IgnoreCollision: the engine has no PhysicsWorld");
        return;
    }
    world->IgnoreCollision(a, b, ignore);
}

bool Raycast(Engine& engine, const Vector3& origin, const Vector3& direction, RaycastHit& hit,
             float maxDistance, int layerMask) {
    PhysicsWorld* world = engine.GetSystem<PhysicsWorld>();
    if (!world) {
        Log::Error("Physics::Raycast: the engine has no PhysicsWorld");
        return false;
    }
    return world->Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Raycast(Engine& engine, const Vector3& origin, const Vector3& direction, float maxDistance,
             int layerMask) {
    // The details of the hit are filled in and dropped; only yes or no goes back.
    RaycastHit hit;
    return Raycast(engine, origin, direction, hit, maxDistance, layerMask);
}

} // namespace Physics
} // namespace engine
