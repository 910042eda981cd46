// The race scenes' layer matrix: a fuel can dropped over a car lands on the road, and only the
// bike body collects a can.
#include "content/race/race_layers.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/race/race_scenes.h"
#include "content/riding/riding_layers.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "game/road/fuel.h"
#include "tests/content/race/race_fixture.h"

namespace {

namespace race = content::race;
using engine::GameObject;
using engine::Vector3;

/// Notes who enters its object's trigger, in a list that outlives it: a can collected goes.
class TriggerLog final : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override {
        if (entered) entered->push_back(other.gameObject().layer());
    }
    std::vector<int>* entered = nullptr; ///< the layers of the colliders that came in
};

class RaceLayersTest : public content_testing::RaceFixture {
protected:
    RaceLayersTest() { Build(race::CoastRace()); }

    GameObject& Copy(const GameObject& original, const Vector3& at) {
        return engine().Instantiate(original, at, engine::Quaternion::identity());
    }
};

// The can's drop ray, cast as the can casts it (10 above, 200 down, mask 1), from over a car
// standing on the second piece, stops on that piece's surface, not on the car's roof.
TEST_F(RaceLayersTest, ACansDropRayOverACarLandsOnTheRoad) {
    ASSERT_FALSE(parts.traffic.empty());
    const Vector3 at{1.5f, 0.f, 60.f};
    GameObject& car = Copy(*parts.traffic[0], at);
    ASSERT_TRUE(car.activeInHierarchy());
    Step(10);
    engine::RaycastHit hit;
    const Vector3 from = glm::vec3(car.transform().position()) + glm::vec3(0.f, 10.f, 0.f);
    ASSERT_TRUE(engine::Physics::Raycast(engine(), from, {0.f, -1.f, 0.f}, hit, 200.f, 1));
    ASSERT_NE(hit.collider(), nullptr);
    EXPECT_EQ(&hit.collider()->gameObject(), parts.pieces[1].surface);
    EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);
    // The car is really there to be missed: every layer stops on its roof.
    ASSERT_TRUE(engine::Physics::Raycast(engine(), from, {0.f, -1.f, 0.f}, hit, 200.f,
                                         engine::Physics::kAllLayers));
    EXPECT_GT(hit.point.y, 1.f);
}

// A can over the parked bike is entered by the bike body; a can inside a car's hull and pass
// zone hears nothing.
TEST_F(RaceLayersTest, TheBikeReachesACanAndACarDoesNot) {
    ASSERT_NE(parts.fuelCan, nullptr);
    ASSERT_NE(parts.riding.bike.body, nullptr);
    GameObject& car = Copy(*parts.traffic[0], {1.5f, 0.f, 60.f});
    Step(5);
    const Vector3 bike = parts.riding.bike.body->transform().position();
    GameObject& bikeCan = Copy(*parts.fuelCan, glm::vec3(bike) + glm::vec3(0.f, 0.6f, 0.f));
    GameObject& carCan =
        Copy(*parts.fuelCan, glm::vec3(car.transform().position()) + glm::vec3(0.f, 1.f, 0.f));
    // Only who reaches the cans is under test: a can collecting itself would take its log along.
    for (GameObject* can : {&bikeCan, &carCan})
        engine().Destroy(*can->GetComponent<motoway::fuel>());
    std::vector<int> bikeLog, carLog;
    bikeCan.AddComponent<TriggerLog>().entered = &bikeLog;
    carCan.AddComponent<TriggerLog>().entered = &carLog;
    Step(5);
    EXPECT_FALSE(bikeLog.empty()) << "the bike rides through a can";
    for (int layer : bikeLog)
        EXPECT_EQ(layer, content::riding::kBikeLayer);
    EXPECT_TRUE(carLog.empty()) << "layer " << carLog.front();
}

} // namespace
