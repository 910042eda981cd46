#include "tests/game/traffic/traffic_fixture.h"

#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/data/data_manager.h"
#include "game/data/game_data.h"
#include "game/traffic/ai_npc.h"

namespace testing_support {

void TrafficFixture::SetUp() {
    StartGame();
    engine().AddSystem<engine::PhysicsWorld>();
    for (const char* tag : {"enemy", "wall", "line_list"})
        engine().tagsAndLayers().AddTag(tag);

    engine::GameObject& road = engine().CreateGameObject("road");
    auto& surface = road.AddComponent<engine::BoxCollider>();
    surface.setSize({40.f, 1.f, kRoadLength});
    surface.setCenter({0.f, -0.5f, kRoadLength * 0.5f - 100.f});

    engine().resources().Register("Traffic/car", [](engine::GameObject& car) {
        car.setTag("enemy");
        car.AddComponent<engine::Rigidbody>().setMass(1000.f);
        auto& hull = car.AddComponent<engine::BoxCollider>();
        hull.setSize({1.8f, 1.4f, 4.f});
        hull.setCenter({0.f, 0.7f, 0.f});
        car.AddComponent<motoway::AI_NPC>();
    });
    carTemplate = &engine().Instantiate(*engine().resources().Load("Traffic/car"));
    carTemplate->setName("car");
    carTemplate->SetActive(false);

    bike = &engine().CreateGameObject("bike").transform();
    // The controller finds its bike's parts when it wakes: set the bike first.
    engine::GameObject& raceObject = engine().CreateGameObject("Race");
    raceObject.SetActive(false);
    race = &raceObject.AddComponent<motoway::game>();
    race->player = bike;
    race->game_core = bike;
    race->enemylist.emplace_back(*carTemplate);
    raceObject.SetActive(true);
    Drive();
}

engine::GameObject& TrafficFixture::Car(const engine::Vector3& at, float yaw) {
    engine::GameObject& car =
        engine().Instantiate(*carTemplate, at, engine::Quaternion::Euler(0.f, yaw, 0.f));
    car.SetActive(true);
    return car;
}

motoway::LevelData& TrafficFixture::Level() {
    return motoway::DataManager::Instance(engine()).getleverdata(
        motoway::game_data::Single().userdata.nowlevel);
}

int TrafficFixture::CarCount() {
    // The template is inactive, and a car on its way out no longer counts.
    return static_cast<int>(engine().FindObjectsOfType<motoway::AI_NPC>().size());
}

} // namespace testing_support
