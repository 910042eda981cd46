/*
 * Builds the small world in which the traffic tests run. SetUp lays a flat road, makes one
 * inactive car and one inactive fuel can to copy from, and wires a race controller to a bare bike
 * transform, then lets one frame pass. The helpers work on that world: Car copies the car
 * template, Spawner hands the can template to a new spawner, and LaneRoad switches the race to
 * lane traffic and builds the pieces. They use the pointers SetUp fills in, so they can be called
 * only after it.
 */
#include "tests/game/traffic/traffic_fixture.h"

#include <string>

#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/data/data_manager.h"
#include "game/data/game_data.h"
#include "game/road/fuel.h"
#include "game/road/line_list.h"
#include "game/traffic/ai_npc.h"

namespace testing_support {

void TrafficFixture::SetUp() {
    StartGame();
    engine().AddSystem<engine::PhysicsWorld>();
    // The car and lane path builders below set "enemy" and "line_list", so the tags are added
    // before either is built.
    for (const char* tag : {"enemy", "wall", "line_list"})
        engine().tagsAndLayers().AddTag(tag);

    engine::GameObject& road = engine().CreateGameObject("road");
    auto& surface = road.AddComponent<engine::BoxCollider>();
    surface.setSize({40.f, 1.f, kRoadLength});
    // The box is 1 high with its centre at -0.5, so its top face lies at y = 0. Along z the centre
    // is 4000 * 0.5 - 100 = 1900, so the road runs from -100 to 3900 and leaves some ground behind
    // a bike at the origin.
    surface.setCenter({0.f, -0.5f, kRoadLength * 0.5f - 100.f});

    engine().resources().Register("Traffic/car", [](engine::GameObject& car) {
        car.setTag("enemy");
        car.AddComponent<engine::Rigidbody>().setMass(1000.f);
        // With height 1.4 and centre 0.7 the hull's underside is at the car's own origin, so a car
        // placed at y = 0 rests on the road.
        auto& hull = car.AddComponent<engine::BoxCollider>();
        hull.setSize({1.8f, 1.4f, 4.f});
        hull.setCenter({0.f, 0.7f, 0.f});
        car.AddComponent<motoway::AI_NPC>();
    });
    carTemplate = &engine().Instantiate(*engine().resources().Load("Traffic/car"));
    carTemplate->setName("car");
    carTemplate->SetActive(false);

    engine().resources().Register("Traffic/fuel", [](engine::GameObject& can) {
        can.AddComponent<engine::SphereCollider>().setIsTrigger(true);
        can.AddComponent<motoway::fuel>();
    });
    canTemplate = &engine().Instantiate(*engine().resources().Load("Traffic/fuel"));
    canTemplate->setName("fuel");
    canTemplate->SetActive(false);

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
    // The copy comes from an inactive template, so it has to be switched on before it drives or is
    // counted.
    car.SetActive(true);
    return car;
}

// The level is looked up on each call, so it follows a change of nowlevel. Callers write through
// the reference to set the spacings.
motoway::LevelData& TrafficFixture::Level() {
    return motoway::DataManager::Instance(engine()).getleverdata(
        motoway::game_data::Single().userdata.nowlevel);
}

int TrafficFixture::CarCount() {
    // The template is inactive, and a car on its way out no longer counts.
    return static_cast<int>(engine().FindObjectsOfType<motoway::AI_NPC>().size());
}

int TrafficFixture::CanCount() {
    return static_cast<int>(engine().FindObjectsOfType<motoway::fuel>().size());
}

motoway::enemyfather& TrafficFixture::Spawner(int points, float z) {
    engine::GameObject& obj = engine().CreateGameObject("spawner");
    obj.transform().setPosition({0.f, 0.f, z});
    for (int i = 0; i < points; ++i) {
        engine::GameObject& point =
            engine().CreateGameObject("point" + std::to_string(i), &obj.transform());
        // Three points get local x of 0, 3 and 6. Their local z is 0, so a point is as far along
        // the road as the spawner itself: a spawner at 195 has its first point at 195.
        point.transform().setLocalPosition({3.f * static_cast<float>(i), 0.5f, 0.f});
    }
    auto& spawner = obj.AddComponent<motoway::enemyfather>();
    spawner.proplist.emplace_back(canTemplate->transform());
    return spawner;
}

motoway::dynamicMap& TrafficFixture::LaneRoad(int pieces, int lanes, int points) {
    race->hasrow = true;
    // The builder registered below captures the number of points, so the number is part of the
    // resource name and roads with different counts don't share one.
    const std::string path = "Road/lane path " + std::to_string(points);
    engine().resources().Register(path, [points](engine::GameObject& root) {
        root.setTag("line_list");
        root.AddComponent<motoway::line_list>();
        // Centres the points on the piece: 5 points start at -20 and end at 20, while a single
        // point sits at 0 and leaves no segment to drive along.
        const float first = -5.f * static_cast<float>(points - 1);
        for (int i = 0; i < points; ++i)
            root.engine()
                .CreateGameObject("point" + std::to_string(i), &root.transform())
                .transform()
                .setLocalPosition({0.f, 0.f, first + 10.f * static_cast<float>(i)});
    });
    engine().resources().Register("Road/marker", [](engine::GameObject&) {});
    engine::GameObject& marker = engine().Instantiate(*engine().resources().Load("Road/marker"));
    marker.SetActive(false);

    auto& builder = engine().CreateGameObject("map").AddComponent<motoway::dynamicMap>();
    builder.openDynamicMap = false;
    for (int i = 0; i < pieces; ++i) {
        engine::GameObject& piece = engine().CreateGameObject("piece" + std::to_string(i));
        engine::GameObject& made =
            engine().Instantiate(*engine().resources().Load(path), &piece.transform());
        auto& lanePath = *made.GetComponent<motoway::line_list>();
        // The lane settings are in place before the next frame, when the builder lays the road.
        lanePath.road_number = lanes;
        lanePath.road_width = 6.f;
        lanePath.cube = marker;
        builder.mapObjList.emplace_back(piece);
    }
    return builder;
}

} // namespace testing_support
