// Physics cost of a race-like scene: ten road pieces of triangle mesh, 60 traffic boxes driving
// along the lanes, one two-wheel bike under motor torque with two ground probes a frame, and 40
// trigger pick-ups. One iteration is one engine frame of exactly one fixed step (0.02 s), so the
// time per iteration is what the physics step costs the frame, against a 20 ms budget. The road's
// triangle count is the argument (quads across the road; 10 gives 800 triangles a piece): boxes
// against mesh triangles are most of the step.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace {

using namespace engine;

constexpr double kStep = 0.02;
constexpr float kPieceLength = 58.f;
constexpr float kRoadWidth = 14.f;

/// A flat road piece: a grid of `nx` × 4·`nx` quads centred on its origin.
std::shared_ptr<const CollisionMesh> RoadMesh(int nx) {
    auto mesh = std::make_shared<CollisionMesh>();
    const int nz = 4 * nx;
    for (int z = 0; z <= nz; ++z)
        for (int x = 0; x <= nx; ++x)
            mesh->vertices.push_back({kRoadWidth * (static_cast<float>(x) / nx - 0.5f), 0.f,
                                      kPieceLength * (static_cast<float>(z) / nz - 0.5f)});
    for (int z = 0; z < nz; ++z)
        for (int x = 0; x < nx; ++x) {
            const auto i = static_cast<std::uint32_t>(z * (nx + 1) + x);
            const auto up = i + static_cast<std::uint32_t>(nx + 1);
            mesh->indices.insert(mesh->indices.end(), {i, up, i + 1, i + 1, up, up + 1});
        }
    return mesh;
}

/// Puts an object that has run off the far end of the road back near its start.
void Wrap(Transform& t) {
    const Vector3 p = t.position();
    if (p.z > 10.f * kPieceLength - 30.f) t.setPosition({p.x, p.y, p.z - 9.f * kPieceLength});
}

/// Drives its car straight ahead at 6 m/s, keeping what gravity gives it, as traffic does.
class Traffic final : public Component {
public:
    void Start() override { m_rb = GetComponent<Rigidbody>(); }
    void Update() override {
        const Vector3 v = m_rb->velocity();
        m_rb->setVelocity({0.f, v.y, 6.f});
        Wrap(transform());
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
        Physics::Raycast(engine(), glm::vec3(p) + glm::vec3(0.f, 0.2f, 0.f), {-1.f, -0.87f, -0.28f}, hit, 200.f, 1);
        Physics::Raycast(engine(), glm::vec3(p) + glm::vec3(0.f, 0.5f, 0.f), Vector3::down(), hit, 0.7f,
                         Physics::kAllLayers);
        Wrap(transform());
    }
};

void BuildRace(Engine& e, int quadsAcross = 10) {
    const auto mesh = RoadMesh(quadsAcross);
    for (int i = 0; i < 10; ++i) {
        GameObject& piece = e.CreateGameObject("Road" + std::to_string(i));
        piece.transform().setPosition({0.f, 0.f, kPieceLength * static_cast<float>(i)});
        piece.AddComponent<MeshCollider>().setMesh(mesh);
    }
    for (int i = 0; i < 60; ++i) {
        GameObject& car = e.CreateGameObject("Car" + std::to_string(i));
        car.transform().setPosition({-4.5f + 3.f * static_cast<float>(i % 4), 0.76f, 20.f + 9.f * static_cast<float>(i)});
        car.AddComponent<BoxCollider>().setSize({2.f, 1.5f, 4.5f});
        car.AddComponent<Rigidbody>().setMass(1000.f);
        car.AddComponent<Traffic>();
    }
    for (int i = 0; i < 40; ++i) {
        GameObject& can = e.CreateGameObject("Fuel" + std::to_string(i));
        can.transform().setPosition({-3.f + 2.f * static_cast<float>(i % 4), 1.f, 15.f + 13.f * static_cast<float>(i)});
        BoxCollider& box = can.AddComponent<BoxCollider>();
        box.setSize({1.f, 1.f, 1.f});
        box.setIsTrigger(true);
    }
    GameObject& bike = e.CreateGameObject("Bike");
    bike.transform().setPosition({0.f, 0.6f, 0.f});
    Rigidbody& rb = bike.AddComponent<Rigidbody>();
    rb.setMass(150.f);
    rb.setDrag(0.5f);
    rb.setConstraints(RigidbodyConstraints::FreezeRotationZ);
    GameObject& shell = e.CreateGameObject("Shell", &bike.transform());
    shell.transform().setLocalPosition({0.f, 0.6f, 0.f});
    shell.AddComponent<BoxCollider>().setSize({0.4f, 0.6f, 1.8f});
    for (float z : {0.7f, -0.7f}) {
        GameObject& w = e.CreateGameObject("Wheel", &bike.transform());
        w.transform().setLocalPosition({0.f, 0.f, z});
        WheelCollider& wc = w.AddComponent<WheelCollider>();
        wc.setRadius(0.3f);
        if (z < 0.f) wc.setMotorTorque(80.f);
    }
    bike.AddComponent<Probes>();
}

void BM_RaceSceneStep(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine e;
    PhysicsWorld& world = e.AddSystem<PhysicsWorld>();
    BuildRace(e, static_cast<int>(state.range(0)));
    for (int i = 0; i < 100; ++i) e.Step(kStep); // traffic settled on the road, bike under way
    for (auto _ : state) e.Step(kStep);
    const PhysicsWorld::Stats s = world.stats();
    state.counters["dynamic"] = s.dynamicBodies;
    state.counters["static"] = s.staticColliders;
    state.counters["touching"] = s.touchingPairs;
    state.counters["budget_share"] =
        benchmark::Counter(kStep, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RaceSceneStep)->Arg(10)->Arg(2)->Unit(benchmark::kMicrosecond);

/// The same frame without a physics world: what the rest of the engine costs in this scene.
void BM_RaceSceneFrameWithoutPhysics(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine e;
    e.AddSystem<PhysicsWorld>();
    BuildRace(e);
    for (int i = 0; i < 100; ++i) e.Step(kStep);
    e.time().setTimeScale(0.f); // no fixed steps: every component still updates, nothing simulates
    for (auto _ : state) e.Step(kStep);
}
BENCHMARK(BM_RaceSceneFrameWithoutPhysics)->Unit(benchmark::kMicrosecond);

/// Ground probes against the road and traffic, as a race casts them, per ray.
void BM_RaceSceneRaycast(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine e;
    e.AddSystem<PhysicsWorld>();
    BuildRace(e);
    for (int i = 0; i < 100; ++i) e.Step(kStep);
    RaycastHit hit;
    int n = 0, hits = 0;
    for (auto _ : state) {
        const float z = static_cast<float>(n++ % 580);
        hits += Physics::Raycast(e, {-6.f + 0.02f * static_cast<float>(n % 600), 10.f, z}, Vector3::down(), hit, 30.f, 1);
    }
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(n ? n : 1);
}
BENCHMARK(BM_RaceSceneRaycast)->Unit(benchmark::kMicrosecond);

} // namespace
