#pragma once
// Internal: the Bullet side of PhysicsWorld. Proxies mirror the components: one BodyProxy per
// live Rigidbody (a btRigidBody with one compound shape), one ColliderProxy per live collider
// (a child of its body's compound, or a collision object of its own when it is static or a
// trigger). Components register on enable; where each collider belongs is settled lazily
// before the next step or query, so a burst of changes costs one rebuild. Each proxy listens to
// its transform and queues itself when it moves or changes parent, so catching up touches only
// what changed since the last step or query.
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/math.h"
#include "engine/core/transform_listener.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/debug_line.h"
#include "engine/physics/mesh_shape_cache.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/wheel_solver.h"

namespace engine {
class Collider;
class GameObject;
class Joint;
class Rigidbody;
class Transform;
class WheelCollider;
} // namespace engine

namespace engine::detail {

/// Shapes a ray is cast against exactly (Bullet's own convex ray cast is good to a millimetre).
enum class RayShape { Bullet, Box, Sphere, Capsule };

struct ShapeHandle {
    std::shared_ptr<btCollisionShape> shape; ///< the collider's own, or a mesh tree shared by many
    std::shared_ptr<const void> keepAlive;   ///< data the shape points into (a mesh's tree)
    bool concave = false;
    RayShape ray = RayShape::Bullet;
    btVector3 dims{0.f, 0.f,
                   0.f}; ///< box: half extents; sphere: radius; capsule: radius, half length, axis
};

struct BodyProxy;
class PhysicsScene;

/// What a Bullet collision object's user pointer points at.
struct ProxyTag {
    enum class Kind { Body, Collider };
    explicit ProxyTag(Kind k) : kind(k) {}
    Kind kind;
};

struct ColliderProxy : ProxyTag, TransformListener {
    explicit ColliderProxy(PhysicsScene& s) : ProxyTag(Kind::Collider), scene(&s) {}
    void OnTransformChanged(Transform& t, TransformChange changes) override;

    PhysicsScene* scene;
    Collider* collider = nullptr;
    std::int64_t id = 0;   ///< the collider's instance id, which orders contact events
    std::size_t index = 0; ///< in the scene's list
    bool queued = false;   ///< waits in the scene's list of colliders to catch up with

    // Where it lives.
    bool placed = false;        ///< homed at least once
    bool homeDirty = true;      ///< owner or trigger flag may have changed
    BodyProxy* owner = nullptr; ///< nullptr: static
    bool trigger = false;

    // Its shape.
    ShapeHandle shape;
    Vector3 shapeScale{1.f, 1.f, 1.f};
    bool shapeDirty = true;

    /// A collision object of its own: a static collider, or a trigger riding on its body.
    std::unique_ptr<btCollisionObject> object;
    int layer = 0;
    int childIndex = -1;      ///< in the owner's compound
    btTransform local;        ///< pose in the owner's body frame
    std::vector<float> chain; ///< local poses from the collider up to its owner, last sync
    glm::mat4 lastWorld{0.f}; ///< a static collider's transform, last sync
};

struct BodyProxy : ProxyTag, TransformListener {
    explicit BodyProxy(PhysicsScene& s) : ProxyTag(Kind::Body), scene(&s) {}
    void OnTransformChanged(Transform& t, TransformChange changes) override;

    PhysicsScene* scene;
    Rigidbody* rb = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btDefaultMotionState> motion; ///< the step's target for a kinematic body
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> children; ///< in compound order
    ColliderProxy* sole = nullptr;        ///< the one child in the compound, if it holds one
    std::vector<ColliderProxy*> triggers;
    std::vector<WheelCollider*> wheels;

    bool inWorld = false;
    bool queued = false; ///< waits in the scene's list of bodies to catch up with
    bool kinematic = false;
    bool compoundDirty = true;
    int filterId = 0; ///< the scene's number for it, given to its objects for the overlap filter
    bool settingsDirty = true;
    int layer = 0;
    Vector3 com;                  ///< centre of mass the compound is built around (local)
    Vector3 scale{1.f, 1.f, 1.f}; ///< the object's world scale the compound was built for
    Vector3 lastPosition;         ///< the transform's pose after the world last wrote it
    Quaternion lastRotation;
    btTransform lastPose;                    ///< the body's pose when last written to the transform
    btVector3 approachLinear{0.f, 0.f, 0.f}; ///< velocities just before the solver ran, for
    btVector3 approachAngular{0.f, 0.f, 0.f}; ///< the relative velocity of a new contact

    /// The centre of mass's offset from the object's origin, in the object's rotated frame.
    Vector3 scaledCom() const { return glm::vec3(scale) * glm::vec3(com); }
};

/// A joint's constraint, present while the joint and both its bodies are live.
struct JointProxy {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyProxy* a = nullptr; ///< the bodies the constraint joins; b is null for the world
    BodyProxy* b = nullptr;
    Vector3 frameOfA[2]; ///< centre of mass and scale each body had when the frames were made
    Vector3 frameOfB[2];
    bool dirty = true; ///< settings changed: rebuilt before the next step
};

/// Tells the scene when a wheel collider's transform changes parent (it may ride another body).
struct WheelWatch final : TransformListener {
    WheelWatch(PhysicsScene& s, WheelCollider& w) : scene(&s), wheel(&w) {}
    void OnTransformChanged(Transform& t, TransformChange changes) override;

    PhysicsScene* scene;
    WheelCollider* wheel;
};

class PhysicsScene {
public:
    explicit PhysicsScene(PhysicsSettings settings);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    const PhysicsSettings& settings() const { return m_settings; }
    void setGravity(const Vector3& g) { m_settings.gravity = g; }
    void IgnoreLayerCollision(int a, int b, bool ignore);
    void setDebugLines(bool on) { m_settings.debugLines = on; }
    const std::vector<DebugLine>& debugLines() const { return m_debugLines; }
    ContactTracker& contacts() { return m_contacts; }
    MeshShapeCache& meshes() { return m_meshes; }
    long stepCount() const { return m_stepCount; }

    // Components.
    void Register(Collider& c);
    void Unregister(Collider& c);
    /// Drops a collider without contact farewells (it is being freed outside the lifecycle).
    void Forget(Collider& c);
    void ColliderChanged(Collider& c, bool homeToo);
    void ColliderDestroyed(Collider& c);
    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb);
    void BodyChanged(Rigidbody& rb);
    /// The body's frame (its centre of mass) or pose moved outside its transform.
    void BodyMoved(Rigidbody& rb);
    void Register(WheelCollider& w);
    void Unregister(WheelCollider& w);
    void Register(Joint& j);
    void Unregister(Joint& j);
    void JointChanged(Joint& j);
    /// The joint's constraint while it is made, else nullptr.
    static const btTypedConstraint* ConstraintOf(const Joint& j);
    int jointCount() const;

    /// Solid contacts between the two colliders are never made (kept while either is disabled,
    /// dropped when either is destroyed).
    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

    /// The nearest live rigid body on `t`'s object or above it.
    BodyProxy* FindOwner(const Transform& t) const;

    // Bodies.
    /// Places the body where the object's pose says (velocity kept).
    void Teleport(BodyProxy& p, const Vector3& position, const Quaternion& rotation);
    Vector3 ObjectPosition(const BodyProxy& p) const;
    static bool IsDestroying(const Rigidbody& rb);

    void Step(float dt);

    struct RayResult {
        ColliderProxy* collider = nullptr;
        btVector3 point, normal;
        float fraction = 1.f;
        int triangle = -1;
    };
    /// Nearest non-trigger hit on [from, to] among colliders whose layer is in `layerMask`,
    /// skipping the colliders of `skip`.
    bool CastRay(const btVector3& from, const btVector3& to, std::uint32_t layerMask,
                 const BodyProxy* skip, RayResult& out) const;
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance, int layerMask);
    /// The collider a contact or ray hit on `object` refers to.
    ColliderProxy* ResolveCollider(const btCollisionObject* object, int part, int index) const;
    /// The one collider every contact on `object` refers to; nullptr when it holds several.
    ColliderProxy* SoleCollider(const btCollisionObject* object) const;

    int dynamicBodyCount() const;
    int kinematicBodyCount() const;
    int staticColliderCount() const;

private:
    friend struct ColliderProxy;
    friend struct BodyProxy;
    friend struct WheelWatch;

    void Queue(ColliderProxy& c);
    void Queue(BodyProxy& b);
    void MarkCompoundDirty(BodyProxy& b);
    void SyncForQuery();
    void Sync(bool stepping);
    void DropDestroyedBodies();
    /// Queues what changed without telling: colliders destroyed this frame, layers switched.
    void QueueUntold();
    void CatchUp(ColliderProxy& c);
    void ApplyBodySettings(BodyProxy& p);
    void ApplyActivation(BodyProxy& p);
    void AddBody(BodyProxy& p);
    void RemoveBody(BodyProxy& p);
    void UpdateMass(BodyProxy& p);
    void RemoveProxy(Collider& c);
    void Rehome(ColliderProxy& p);
    void Detach(ColliderProxy& p);
    void Attach(ColliderProxy& p);
    void RebuildShape(ColliderProxy& p);
    void RebuildCompound(BodyProxy& p);
    void AddStandalone(ColliderProxy& p);
    void RemoveStandalone(ColliderProxy& p);
    void SyncBodyPose(BodyProxy& p);
    void SyncStaticPose(ColliderProxy& p);
    void PlaceTriggers(BodyProxy& p);
    void RehomeWheels();
    void PreStep(BodyProxy& p, float dt);
    void Damp(BodyProxy& p, float dt);
    void WriteBack(BodyProxy& p);
    void KeepFixedTreeBalanced();
    /// The body's bounds where it is now, as the broadphase wants them after a step.
    void RefreshBoundsAfterStep(btRigidBody& b);
    /// A step writing a body's pose to its own transform: the body and the colliders on that
    /// object need not catch up with what they wrote themselves.
    bool IsWriteBack(const Transform& t, TransformChange changes) const {
        return changes == TransformChange::Pose && &t == m_writingBack;
    }
    void SyncJoints();
    void MakeConstraint(JointProxy& j, BodyProxy& a, BodyProxy* b);
    void RemoveConstraint(JointProxy& j);
    /// Takes out every constraint on the body before it goes.
    void DropJointsOf(const BodyProxy& p);
    void SetBreakThresholds(float dt);
    void NoteBrokenJoints();

    /// The broadphase objects whose every pair of solid colliders is ignored, from the pairs of
    /// colliders asked for; pairs the broadphase already holds between them are dropped.
    void RebuildIgnoredObjects();
    bool IsIgnoredPair(const btCollisionObject& a, const btCollisionObject& b) const;
    void WakeAround(const btVector3& aabbMin, const btVector3& aabbMax);
    /// Wakes every body whose bounds meet `o`'s present bounds in the broadphase.
    void WakeAround(const btCollisionObject& o);

    btTransform BodyFrame(const BodyProxy& p) const;
    btTransform ColliderWorldPose(const ColliderProxy& p) const;
    btTransform LocalPose(const BodyProxy& owner, const ColliderProxy& p) const;
    /// On the body's own object: its pose in the body changes only with its centre, the centre of
    /// mass or the object's scale, and each of those rebuilds the compound.
    static bool OnBodyObject(const BodyProxy& owner, const ColliderProxy& p);
    /// On the body's own object with its centre on the centre of mass: the body frame itself.
    static bool AtCentreOfMass(const BodyProxy& owner, const ColliderProxy& p);
    void ChainKey(const BodyProxy& owner, const ColliderProxy& p, std::vector<float>& out) const;
    std::uint32_t CollisionMaskOf(int layer) const { return m_settings.CollisionMask(layer); }

    /// What the overlap filter needs of an object, in its second user index.
    static constexpr int kFilterMoves = 1;   ///< a body the solver moves (not kinematic)
    static constexpr int kFilterTrigger = 2; ///< a trigger collider
    struct OverlapFilter : btOverlapFilterCallback {
        const PhysicsScene* scene = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    PhysicsSettings m_settings;
    std::unique_ptr<btDefaultCollisionConfiguration> m_config;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;
    OverlapFilter m_filter;

    std::vector<std::unique_ptr<BodyProxy>> m_bodies;
    std::vector<std::pair<int, BodyProxy*>> m_writeOrder; ///< the step's write-back, by depth
    std::vector<std::unique_ptr<ColliderProxy>> m_colliders;
    std::vector<std::unique_ptr<WheelWatch>> m_wheels;
    std::vector<std::unique_ptr<JointProxy>> m_joints;
    /// Stands for the world at a joint without a connected body; never in the dynamics world.
    std::unique_ptr<btRigidBody> m_worldAnchor;
    float m_breakDt = 0.f; ///< the step the joints' break thresholds were set for

    /// Collider id pairs (smaller id first) asked never to collide.
    std::set<std::pair<std::int64_t, std::int64_t>> m_ignoredColliders;
    struct TagPairHash {
        std::size_t operator()(const std::pair<const ProxyTag*, const ProxyTag*>& p) const {
            return std::hash<const void*>()(p.first) * 31u ^ std::hash<const void*>()(p.second);
        }
    };
    /// Broadphase objects (by their user pointers, lower address first) that never collide.
    std::unordered_set<std::pair<const ProxyTag*, const ProxyTag*>, TagPairHash> m_ignoredObjects;
    bool m_ignoredDirty = false;
    std::vector<ColliderProxy*> m_queuedColliders;
    std::vector<BodyProxy*> m_queuedBodies;
    std::unordered_map<const GameObject*, BodyProxy*> m_bodyByObject;
    std::vector<ShapeHandle>
        m_retired; ///< shapes a compound may still point at until it is rebuilt

    MeshShapeCache m_meshes;
    ContactTracker m_contacts;
    WheelSolver m_wheelSolver;
    std::vector<DebugLine> m_debugLines;
    std::vector<float> m_chainScratch;

    bool m_homesDirty = false;
    bool m_wheelsDirty = false;
    bool m_filtersDirty = false;
    bool m_jointsDirty = false; ///< a joint, or a body a joint may hold, changed since SyncJoints
    bool m_closing = false;     ///< the world is going: nothing is left to wake
    const Transform* m_writingBack = nullptr; ///< the transform a step is writing a pose to
    int m_fixedLeaves = 0;          ///< in the broadphase's tree of resting objects, last step
    int m_fixedUnbalancedSteps = 0; ///< steps since that tree changed without a rebuild; 0: none
    long m_stepCount = 0;
    int m_lastFilterId = 0; ///< body numbers for the overlap filter; 0 stands for static
};

} // namespace engine::detail
