// The lane-following car: it turns towards its lane's next marker at 2 × frame time, heads for
// the one after once closer than 3 units, and goes past the finish and below the road as the
// free car does.
#include "game/traffic/ai_npc_row.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "game/road/line_list.h"
#include "tests/game/traffic/traffic_fixture.h"

namespace motoway {
namespace {

class AINPCRowTest : public testing_support::TrafficFixture {
protected:
    void SetUp() override {
        TrafficFixture::SetUp();
        road = &LaneRoad(2, 2);
        StartRace();
        Drive();
    }
    /// Marker `lane` of segment `id` of the first piece.
    engine::Transform* Marker(int id, int lane) {
        return road->linelistcount[0]
            ->allline[static_cast<std::size_t>(id)][static_cast<std::size_t>(lane)]
            .get();
    }
    /// A lane car without a body (it stays where it is put) following lane 0 from segment 0.
    AI_NPC_row& LaneCar(const engine::Vector3& at, float yaw = 0.f) {
        engine::GameObject& obj = engine().CreateGameObject("lane car");
        obj.transform().SetPositionAndRotation(at, engine::Quaternion::Euler(0.f, yaw, 0.f));
        auto& car = obj.AddComponent<AI_NPC_row>();
        car.setvalue(0, 0, 0);
        return car;
    }

    dynamicMap* road = nullptr;
};

TEST_F(AINPCRowTest, TurnsTowardsItsMarkerAtTwiceTheFrameTime) {
    AI_NPC_row& car = LaneCar({-3.f, 0.f, -30.f}, 40.f);
    ASSERT_EQ(car.nexttrans.get(), Marker(1, 0));
    Drive();
    const engine::Vector3 to = Marker(1, 0)->position() - car.transform().position();
    const auto expected = engine::Quaternion::Lerp(engine::Quaternion::Euler(0.f, 40.f, 0.f),
                                                   engine::Quaternion::LookRotation(to),
                                                   2.f * static_cast<float>(kDt));
    // A float angle between near-equal rotations reads up to about 0.06 degrees.
    EXPECT_LT(engine::Quaternion::Angle(car.transform().rotation(), expected), 0.1f);
}

TEST_F(AINPCRowTest, HeadsForTheNextMarkerOnceCloserThanThreeUnits) {
    for (const auto& [gap, switches] : {std::pair{2.9f, true}, std::pair{3.f, false}}) {
        const engine::Vector3 marker = Marker(1, 0)->position();
        AI_NPC_row& car = LaneCar(marker - engine::Vector3(0.f, 0.f, gap));
        Drive();
        EXPECT_EQ(car.nexttrans.get(), switches ? Marker(2, 0) : Marker(1, 0)) << gap;
        EXPECT_EQ(car.id, switches ? 2 : 1) << gap;
        engine().Destroy(car.gameObject());
    }
}

TEST_F(AINPCRowTest, ALaneCarPastTheFinishOrBelowTheRoadIsRemoved) {
    const float finish = race->maxdistance;
    struct Case {
        engine::Vector3 at;
        bool gone;
    };
    for (const Case& c :
         {Case{{0.f, 0.f, finish - 5.f}, false}, Case{{0.f, 0.f, finish + 1.f}, true},
          Case{{0.f, -9.8f, 0.f}, false}, Case{{0.f, -10.2f, 0.f}, true}}) {
        engine::Ref<engine::GameObject> car = LaneCar(c.at).gameObject();
        Drive();
        EXPECT_EQ(car.get() == nullptr, c.gone) << c.at.y << " " << c.at.z;
        if (car) engine().Destroy(*car);
        Drive();
    }
}

} // namespace
} // namespace motoway
