#pragma once
// The engine's physics system: one dynamics world, stepped once per fixed step. Install it with
// engine.AddSystem<PhysicsWorld>() before building any scene; colliders, rigid bodies and wheel
// colliders find it through their engine when they are enabled.
//
// A step: the world catches up with transforms moved by hand and with colliders and bodies
// added or removed since the last step, applies gravity, forces and the wheel colliders, runs
// the solver, writes the poses back to the transforms and then hands out the contact events
// (triggers first, then collisions). Nothing changes the world while the solver runs; callbacks
// may add, move, disable or destroy anything.
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/physics/debug_line.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;
class Rigidbody;
class WheelCollider;

namespace detail {
class PhysicsScene;
}

class PhysicsWorld final : public EngineSystem {
public:
    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float dt) override;

    const PhysicsSettings& settings() const;
    void setGravity(const Vector3& g);
    /// Changes the layer collision matrix; bodies pick up the new filters before the next step.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    /// See Physics::IgnoreCollision.
    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;
    void setDebugLinesEnabled(bool on);

    /// See Physics::Raycast.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = Mathf::Infinity,
                 int layerMask = Physics::kDefaultRaycastLayers);

    /// Lines of the last step (contact normals, wheel rays) while debug lines are on.
    const std::vector<DebugLine>& debugLines() const;

    struct Stats {
        int dynamicBodies = 0;
        int kinematicBodies = 0;
        int staticColliders = 0;
        int touchingPairs = 0;
        int joints = 0; ///< joints whose constraint is in the world
    };
    Stats stats() const;

private:
    // The world's internals are for the physics components alone.
    friend class Collider;
    friend class Joint;
    friend class Rigidbody;
    friend class WheelCollider;
    detail::PhysicsScene& scene() { return *m_scene; }

    std::unique_ptr<detail::PhysicsScene> m_scene;
};

} // namespace engine
