// Physics cost of each race scene as it is built for the game: its road pieces, walls, ramps,
// blocks and knockables, the bike body on its wheels riding at a steady 30 m/s, and traffic at
// level 10's density (a car every 90 units ridden, dropped 125 ahead on a lane, driving at
// 6 m/s). One iteration is one engine frame of exactly one fixed step (0.02 s).
//
// The scene's own road builder and spawner are stood in for by the bench: the bike and the cars
// are moved back two pieces when the bike nears the far end of the road (the pieces do not
// recycle here), and cars left 60 units behind the bike are removed, as they would fall off the
// recycled road. Knockables stand as static boxes (their impactors would give them rigid bodies).
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "content/content.h"
#include "content/race/race_scenes.h"
#include "content/race/themed_race.h"
#include "engine/anim/animator_system.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

using namespace engine;
namespace race = content::race;

constexpr double kStep = 0.02;
constexpr int kWarmupFrames = 150;
constexpr int kMeasuredFrames = 500;
constexpr float kBikeSpeed = 30.f;
constexpr float kCarSpeed = 6.f;
constexpr float kCarSpacing = 90.f; ///< level 10's car density
constexpr float kWrapAt = 200.f;
constexpr float kWrapBy = 116.f; ///< two pieces
constexpr float kLeftBehind = 60.f;

/// Holds a body's horizontal velocity, leaving it what gravity gives it.
class Cruise final : public Component {
public:
    float speed = 0.f;
    void FixedUpdate() override {
        if (!m_rb) m_rb = GetComponent<Rigidbody>();
        const Vector3 v = m_rb->velocity();
        m_rb->setVelocity({0.f, v.y, speed});
    }

private:
    Rigidbody* m_rb = nullptr;
};

/// Drops traffic ahead of the bike at the level's spacing, removes what is left behind and moves
/// everything back when the bike nears the end of the road.
class TrafficStandIn final : public Component {
public:
    race::ThemedRaceParts* parts = nullptr;
    void Update() override {
        Transform& bike = parts->riding.bike.body->transform();
        const float z = bike.position().z;
        m_covered += z - m_lastZ;
        m_lastZ = z;
        if (m_covered > kCarSpacing) {
            m_covered -= kCarSpacing;
            const GameObject& model = *parts->traffic[m_next % parts->traffic.size()];
            const float x =
                parts->spawner.points[m_next % parts->spawner.points.size()]->localPosition().x;
            GameObject& car =
                engine().Instantiate(model, Vector3(x, 0.f, z + 125.f), Quaternion::identity());
            car.AddComponent<Cruise>().speed = kCarSpeed;
            m_cars.push_back(&car);
            ++m_next;
        }
        std::erase_if(m_cars, [&](GameObject* car) {
            if (car->transform().position().z > z - kLeftBehind) return false;
            engine().Destroy(*car);
            return true;
        });
        if (z > kWrapAt) {
            bike.setPosition(glm::vec3(bike.position()) - glm::vec3(0.f, 0.f, kWrapBy));
            for (GameObject* car : m_cars)
                car->transform().setPosition(glm::vec3(car->transform().position()) -
                                             glm::vec3(0.f, 0.f, kWrapBy));
            m_lastZ -= kWrapBy;
        }
    }
    std::size_t cars() const { return m_cars.size(); }

private:
    float m_covered = 0.f, m_lastZ = 0.f;
    std::size_t m_next = 0;
    std::vector<GameObject*> m_cars;
};

void BM_ThemedRaceSceneStep(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const race::RaceSceneSettings& settings =
        *race::AllRaceScenes()[static_cast<std::size_t>(state.range(0))];
    Engine e;
    PhysicsWorld& world = e.AddSystem<PhysicsWorld>();
    e.AddSystem<AnimatorSystem>(e);
    content::RegisterContent(e);
    e.time().setFixedDeltaTime(static_cast<float>(kStep));
    race::ThemedRaceParts parts;
    TrafficStandIn* traffic = nullptr;
    e.sceneManager().Register("bench", [&](Engine& en) {
        parts = race::BuildThemedRace(en, settings);
        parts.riding.bike.body->AddComponent<Cruise>().speed = kBikeSpeed;
        traffic = &en.CreateGameObject("traffic").AddComponent<TrafficStandIn>();
        traffic->parts = &parts;
    });
    e.LoadSceneNow("bench");
    for (int i = 0; i < kWarmupFrames; ++i)
        e.Step(kStep);
    for (auto _ : state)
        e.Step(kStep);
    const PhysicsWorld::Stats s = world.stats();
    state.SetLabel(std::string(settings.sceneName));
    state.counters["cars"] = static_cast<double>(traffic->cars());
    state.counters["dynamic"] = s.dynamicBodies;
    state.counters["static"] = s.staticColliders;
    state.counters["touching"] = s.touchingPairs;
}
BENCHMARK(BM_ThemedRaceSceneStep)
    ->DenseRange(0, 2)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

} // namespace
