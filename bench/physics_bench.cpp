// Physics cost of the race-like scene of race_scene.h. One iteration is one engine frame of
// exactly one fixed step (0.02 s), so the time per iteration is what the physics step costs the
// frame, against a 20 ms budget. The road's triangle count is the argument (quads across the
// road; 10 gives 800 triangles a piece): boxes against mesh triangles are most of the step.
//
// BM_BareBulletRaceStep steps the same shapes in a Bullet world built by hand, without our
// layer, as the yardstick for what the layer costs on top: our frame should stay within 1.05 ×
// the bare one on both roads (compare medians of runs taken in turn; an instruction count under
// callgrind is the steadier second opinion).
//
// Work our frame does that the bare one skips, because the game needs it: the shadow ray is
// longer than 100 m, so its hit is cast again over a short stretch for a precise distance; every
// moved body's broadphase bounds are brought to its new pose after the step, so rays until the
// next step see bodies where they are (the bare world's rays use the bounds the step started
// with); the wheels run a tyre model with several solver passes where the bare world pushes once;
// and each step's contacts become enter and exit events.
//
// Both broadphases find overlaps in one pass per step (Bullet's deferred collide), as our world
// is set up, so the yardstick differs from our frame only by the layer itself.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "bench/race_scene.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "tests/engine/physics/ragdoll_builder.h"

namespace {

using namespace engine;

/// Both step benchmarks time the same stretch of the race after the warm-up: ten seconds with
/// the bike riding among the traffic, rather than however far an automatic iteration count runs.
constexpr int kMeasuredFrames = 500;

/// Drives its car straight ahead, keeping what gravity gives it, as traffic does.
class Traffic final : public Component {
public:
    void Start() override { m_rb = GetComponent<Rigidbody>(); }
    void Update() override {
        const Vector3 v = m_rb->velocity();
        m_rb->setVelocity({0.f, v.y, race::kTrafficSpeed});
        Vector3 p = transform().position();
        if (race::Wrap(p)) transform().setPosition(p);
    }

private:
    Rigidbody* m_rb = nullptr;
};

/// Casts the bike's shadow and ground probes each frame.
class Probes final : public Component {
public:
    void Update() override {
        RaycastHit hit;
        const Vector3 p = transform().position();
        for (const race::Probe& probe : race::kProbes)
            Physics::Raycast(engine(), glm::vec3(p) + glm::vec3(probe.offset), probe.direction, hit,
                             probe.length, probe.allLayers ? Physics::kAllLayers : 1);
        Vector3 at = p;
        if (race::Wrap(at)) transform().setPosition(at);
    }
};

/// Returns the bike.
GameObject& BuildRace(Engine& e, int quadsAcross = 10) {
    e.time().setFixedDeltaTime(static_cast<float>(race::kStep));
    const auto mesh = race::RoadMesh(quadsAcross);
    for (int i = 0; i < race::kPieces; ++i) {
        GameObject& piece = e.CreateGameObject("Road" + std::to_string(i));
        piece.transform().setPosition(race::PiecePosition(i));
        piece.AddComponent<MeshCollider>().setMesh(mesh);
    }
    for (int i = 0; i < race::kCars; ++i) {
        GameObject& car = e.CreateGameObject("Car" + std::to_string(i));
        car.transform().setPosition(race::CarPosition(i));
        car.AddComponent<BoxCollider>().setSize(race::kCarSize);
        Rigidbody& rb = car.AddComponent<Rigidbody>();
        rb.setMass(race::kCarMass);
        rb.setAngularDrag(race::kAngularDrag);
        rb.setSleepThreshold(race::kSleepThreshold);
        car.AddComponent<Traffic>();
    }
    for (int i = 0; i < race::kPickups; ++i) {
        GameObject& can = e.CreateGameObject("Fuel" + std::to_string(i));
        can.transform().setPosition(race::PickupPosition(i));
        BoxCollider& box = can.AddComponent<BoxCollider>();
        box.setSize(race::kPickupSize);
        box.setIsTrigger(true);
    }
    GameObject& bike = e.CreateGameObject("Bike");
    bike.transform().setPosition(race::kBikeStart);
    Rigidbody& rb = bike.AddComponent<Rigidbody>();
    rb.setMass(race::kBikeMass);
    rb.setDrag(race::kBikeDrag);
    rb.setAngularDrag(race::kAngularDrag);
    rb.setConstraints(RigidbodyConstraints::FreezeRotationZ);
    GameObject& shell = e.CreateGameObject("Shell", &bike.transform());
    shell.transform().setLocalPosition(race::kShellOffset);
    shell.AddComponent<BoxCollider>().setSize(race::kShellSize);
    for (float z : race::kWheelZ) {
        GameObject& w = e.CreateGameObject("Wheel", &bike.transform());
        w.transform().setLocalPosition({0.f, 0.f, z});
        WheelCollider& wc = w.AddComponent<WheelCollider>();
        wc.setRadius(race::kWheelRadius);
        wc.setSuspensionDistance(race::kSuspensionDistance);
        if (z < 0.f) wc.setMotorTorque(race::kRearMotorTorque);
    }
    bike.AddComponent<Probes>();
    return bike;
}

void BM_RaceSceneStep(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine e;
    PhysicsWorld& world = e.AddSystem<PhysicsWorld>();
    const GameObject& bike = BuildRace(e, static_cast<int>(state.range(0)));
    for (int i = 0; i < race::kWarmupFrames; ++i)
        e.Step(race::kStep);
    for (auto _ : state)
        e.Step(race::kStep);
    const PhysicsWorld::Stats s = world.stats();
    state.counters["bike_z"] = bike.transform().position().z;
    state.counters["dynamic"] = s.dynamicBodies;
    state.counters["static"] = s.staticColliders;
    state.counters["touching"] = s.touchingPairs;
    state.counters["budget_share"] = benchmark::Counter(
        race::kStep, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RaceSceneStep)
    ->Arg(10)
    ->Arg(2)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------------
// The same scene in a bare Bullet world

btVector3 Bt(const Vector3& v) {
    return {v.x, v.y, v.z};
}

/// Bullet's damping factor (1 − d)^dt that matches our per-step v·(1 − drag·dt).
float BulletDamping(float drag) {
    const double dt = race::kStep;
    return static_cast<float>(1.0 - std::pow(std::max(0.0, 1.0 - drag * dt), 1.0 / dt));
}

/// The scene built the way a game without our layer would: plain box bodies (the bike's shell in
/// a one-child compound for its offset), one mesh tree shared by the road pieces, the pick-ups as
/// static no-response objects, the bike's wheels as one ray test each with a spring along the hit
/// normal and the motor at the rear contact. Broadphase, solver, iterations, gravity, friction and
/// damping mirror what our layer sets up (but for the broadphase's deferred collide, see the top
/// of the file), so the difference is the layer's own work.
class BareRace {
public:
    explicit BareRace(int quadsAcross)
        : m_mesh(race::RoadMesh(quadsAcross)), m_carShape(Bt(race::kCarSize) * 0.5f),
          m_pickupShape(Bt(race::kPickupSize) * 0.5f), m_shellShape(Bt(race::kShellSize) * 0.5f) {
        const PhysicsSettings settings;
        m_world.setGravity(Bt(settings.gravity));
        m_world.getSolverInfo().m_numIterations = settings.solverIterations;
        m_broadphase.m_deferedcollide = true; // as our world's broadphase

        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(m_mesh->indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m_mesh->indices.data());
        part.m_triangleIndexStride = static_cast<int>(3 * sizeof(std::uint32_t));
        part.m_numVertices = static_cast<int>(m_mesh->vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(m_mesh->vertices.data());
        part.m_vertexStride = static_cast<int>(sizeof(Vector3));
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        m_triangles.addIndexedMesh(part, PHY_INTEGER);
        m_road = std::make_unique<btBvhTriangleMeshShape>(&m_triangles, true, true);

        for (int i = 0; i < race::kPieces; ++i)
            AddStatic(*m_road, race::PiecePosition(i), 0, btBroadphaseProxy::StaticFilter,
                      btBroadphaseProxy::DefaultFilter);
        for (int i = 0; i < race::kPickups; ++i)
            AddStatic(m_pickupShape, race::PickupPosition(i),
                      btCollisionObject::CF_NO_CONTACT_RESPONSE, btBroadphaseProxy::SensorTrigger,
                      btBroadphaseProxy::DefaultFilter);

        for (int i = 0; i < race::kCars; ++i) {
            btRigidBody& car = AddBody(m_carShape, race::kCarMass, race::CarPosition(i), 0.f);
            const float sleep = std::sqrt(2.f * race::kSleepThreshold);
            car.setSleepingThresholds(sleep, sleep);
            m_cars.push_back(&car);
        }

        btTransform shell = btTransform::getIdentity();
        shell.setOrigin(Bt(race::kShellOffset));
        m_bikeShape.addChildShape(shell, &m_shellShape);
        m_bike = &AddBody(m_bikeShape, race::kBikeMass, race::kBikeStart, race::kBikeDrag);
        m_bike->setAngularFactor(btVector3(1.f, 1.f, 0.f));
        m_bike->forceActivationState(DISABLE_DEACTIVATION);
    }

    ~BareRace() {
        for (int i = m_world.getNumCollisionObjects() - 1; i >= 0; --i)
            m_world.removeCollisionObject(m_world.getCollisionObjectArray()[i]);
    }
    BareRace(const BareRace&) = delete;
    BareRace& operator=(const BareRace&) = delete;

    /// One frame: what traffic and the bike do, one step, then the contacts of the step.
    void Frame() {
        for (btRigidBody* car : m_cars) {
            const btVector3 v = car->getLinearVelocity();
            car->setLinearVelocity(btVector3(0.f, v.y(), race::kTrafficSpeed));
            car->activate(true);
            Wrap(*car);
        }
        Probe();
        Wrap(*m_bike);
        Wheels();
        m_world.stepSimulation(static_cast<btScalar>(race::kStep), 0,
                               static_cast<btScalar>(race::kStep));
        GatherContacts();
    }

    int dynamicBodies() const { return static_cast<int>(m_cars.size()) + 1; }
    int staticObjects() const { return race::kPieces + race::kPickups; }
    int touchingPairs() const { return static_cast<int>(m_touching.size()); }
    float bikeZ() const { return m_bike->getWorldTransform().getOrigin().z(); }

private:
    /// The nearest solid hit, skipping the pick-ups and optionally one body.
    struct RayHit final : btCollisionWorld::ClosestRayResultCallback {
        RayHit(const btVector3& from, const btVector3& to, const btCollisionObject* skipObject)
            : ClosestRayResultCallback(from, to), skip(skipObject) {
            m_collisionFilterMask =
                btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::SensorTrigger;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return proxy->m_clientObject != skip && ClosestRayResultCallback::needsCollision(proxy);
        }
        const btCollisionObject* skip;
    };

    void AddStatic(btCollisionShape& shape, const Vector3& at, int flags, int group, int mask) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&shape);
        o->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(at)));
        m_world.addCollisionObject(o.get(), group, mask);
        m_statics.push_back(std::move(o));
    }

    btRigidBody& AddBody(btCollisionShape& shape, float mass, const Vector3& at, float drag) {
        btVector3 inertia(0.f, 0.f, 0.f);
        shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(Bt(at));
        info.m_linearDamping = BulletDamping(drag);
        info.m_angularDamping = BulletDamping(race::kAngularDrag);
        info.m_friction = 0.6f; // what our layer gives every body
        info.m_restitution = 0.f;
        auto body = std::make_unique<btRigidBody>(info);
        body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        m_world.addRigidBody(body.get());
        m_bodies.push_back(std::move(body));
        return *m_bodies.back();
    }

    static void Wrap(btRigidBody& body) {
        btTransform t = body.getWorldTransform();
        const btVector3& o = t.getOrigin();
        Vector3 at{o.x(), o.y(), o.z()};
        if (!race::Wrap(at)) return;
        t.setOrigin(Bt(at));
        body.setWorldTransform(t);
        body.setInterpolationWorldTransform(t);
    }

    void Probe() {
        const btVector3 at = m_bike->getWorldTransform().getOrigin();
        for (const race::Probe& probe : race::kProbes) {
            const btVector3 from = at + Bt(probe.offset);
            const btVector3 to = from + Bt(probe.direction).normalized() * probe.length;
            RayHit hit(from, to, nullptr);
            m_world.rayTest(from, to, hit);
            benchmark::DoNotOptimize(hit.m_closestHitFraction);
        }
    }

    /// A ray from each wheel's centre down the bike's up axis over travel plus radius; a hit
    /// pushes with an implicit spring-damper along the normal, and the rear one drives.
    void Wheels() {
        const JointSpring spring;
        const float dt = static_cast<float>(race::kStep);
        const float reach = race::kSuspensionDistance + race::kWheelRadius;
        const btTransform& pose = m_bike->getWorldTransform();
        const btVector3 up = pose.getBasis().getColumn(1);
        const btVector3 forward = pose.getBasis().getColumn(2);
        for (float z : race::kWheelZ) {
            const btVector3 from = pose * btVector3(0.f, 0.f, z);
            const btVector3 to = from - up * reach;
            RayHit hit(from, to, m_bike);
            m_world.rayTest(from, to, hit);
            if (!hit.hasHit()) continue;
            const btVector3 n = hit.m_hitNormalWorld;
            const btVector3 arm = hit.m_hitPointWorld - m_bike->getCenterOfMassPosition();
            const float compression =
                race::kSuspensionDistance - (hit.m_closestHitFraction * reach - race::kWheelRadius);
            const float target = spring.targetPosition * race::kSuspensionDistance;
            const float rel = m_bike->getVelocityInLocalPoint(arm).dot(n);
            const btVector3 spin = m_bike->getInvInertiaTensorWorld() * arm.cross(n);
            const float dn = m_bike->getInvMass() + spin.dot(arm.cross(n));
            const float beta = spring.spring * dt + spring.damper;
            const float load =
                std::max(0.f, (spring.spring * (compression - target) * dt - rel * dt * beta) /
                                  (dn * dt * beta + 1.f));
            btVector3 push = n * load;
            if (z < 0.f) {
                const btVector3 ahead = (forward - n * n.dot(forward)).normalized();
                push += ahead * std::min(race::kRearMotorTorque / race::kWheelRadius * dt, load);
            }
            m_bike->applyImpulse(push, arm);
        }
    }

    /// The pairs that touch this step, read straight off the dispatcher's manifolds.
    void GatherContacts() {
        m_touching.clear();
        const int manifolds = m_dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* m = m_dispatcher.getManifoldByIndexInternal(i);
            for (int k = 0; k < m->getNumContacts(); ++k)
                if (m->getContactPoint(k).getDistance() < 0.f) {
                    m_touching.emplace_back(m->getBody0(), m->getBody1());
                    break;
                }
        }
    }

    btDefaultCollisionConfiguration m_config;
    btCollisionDispatcher m_dispatcher{&m_config};
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world{&m_dispatcher, &m_broadphase, &m_solver, &m_config};

    std::shared_ptr<const CollisionMesh> m_mesh; ///< the road tree points into its arrays
    btTriangleIndexVertexArray m_triangles;
    std::unique_ptr<btBvhTriangleMeshShape> m_road;
    btBoxShape m_carShape, m_pickupShape, m_shellShape;
    btCompoundShape m_bikeShape;

    std::vector<std::unique_ptr<btCollisionObject>> m_statics;
    std::vector<std::unique_ptr<btRigidBody>> m_bodies;
    std::vector<btRigidBody*> m_cars;
    btRigidBody* m_bike = nullptr;
    std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> m_touching;
};

void BM_BareBulletRaceStep(benchmark::State& state) {
    BareRace race(static_cast<int>(state.range(0)));
    for (int i = 0; i < race::kWarmupFrames; ++i)
        race.Frame();
    for (auto _ : state)
        race.Frame();
    state.counters["dynamic"] = race.dynamicBodies();
    state.counters["static"] = race.staticObjects();
    state.counters["touching"] = race.touchingPairs();
    state.counters["bike_z"] = race.bikeZ();
    state.counters["budget_share"] = benchmark::Counter(
        race::kStep, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareBulletRaceStep)
    ->Arg(10)
    ->Arg(2)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------------

/// The same frame without a physics world: what the rest of the engine costs in this scene.
void BM_RaceSceneFrameWithoutPhysics(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine e;
    e.AddSystem<PhysicsWorld>();
    BuildRace(e);
    for (int i = 0; i < race::kWarmupFrames; ++i)
        e.Step(race::kStep);
    e.time().setTimeScale(0.f); // no fixed steps: every component still updates, nothing simulates
    for (auto _ : state)
        e.Step(race::kStep);
}
BENCHMARK(BM_RaceSceneFrameWithoutPhysics)->Unit(benchmark::kMicrosecond);

/// Ground probes against the road and traffic, as a race casts them, per ray.
void BM_RaceSceneRaycast(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine e;
    e.AddSystem<PhysicsWorld>();
    BuildRace(e);
    for (int i = 0; i < race::kWarmupFrames; ++i)
        e.Step(race::kStep);
    RaycastHit hit;
    int n = 0, hits = 0;
    for (auto _ : state) {
        const float z = static_cast<float>(n++ % 580);
        hits += Physics::Raycast(e, {-6.f + 0.02f * static_cast<float>(n % 600), 10.f, z},
                                 Vector3::down(), hit, 30.f, 1);
    }
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(n ? n : 1);
}
BENCHMARK(BM_RaceSceneRaycast)->Unit(benchmark::kMicrosecond);

/// A thrown rider: the ragdoll of eleven bodies and ten joints flung at 15 m/s onto flat ground,
/// one step per iteration from the throw through its tumble to rest (five seconds), against
/// the 20 ms budget of a frame. Iteration 0 is the step after the throw.
void BM_RagdollThrownStep(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine e;
    PhysicsWorld& world = e.AddSystem<PhysicsWorld>();
    GameObject& ground = e.CreateGameObject("Ground");
    ground.transform().setPosition({0.f, -0.5f, 0.f});
    ground.AddComponent<BoxCollider>().setSize({200.f, 1.f, 200.f});
    const physics_testing::Ragdoll r = physics_testing::BuildRagdoll(e, {0.f, 1.f, 0.f});
    e.Step(race::kStep);
    for (Rigidbody* b : r.bodies)
        b->setVelocity({0.f, -9.f, 12.f});
    for (auto _ : state)
        e.Step(race::kStep);
    state.counters["joints"] = world.stats().joints;
    state.counters["end_gap_mm"] = physics_testing::LargestJointGap(r.joints) * 1000.f;
    state.counters["budget_share"] = benchmark::Counter(
        race::kStep, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RagdollThrownStep)->Iterations(250)->Repetitions(5)->Unit(benchmark::kMicrosecond);

} // namespace
