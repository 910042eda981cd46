// The traffic spawner: once the race is chosen it counts the distance it rides ahead of the bike
// and drops a car and a fuel can at the level's spacings, removes itself at the first car for
// which its first point lies past the finish, and puts lane cars on the lanes of the road
// builder's lane paths, or free cars on its points when there are no lane rows.
#include "game/traffic/enemyfather.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "game/road/line_list.h"
#include "game/traffic/ai_npc.h"
#include "game/traffic/ai_npc_row.h"
#include "tests/game/traffic/traffic_fixture.h"

namespace motoway {
namespace {

class EnemyFatherTest : public testing_support::TrafficFixture {
protected:
    void Densities(int cars, int cans) {
        Level().cardensity = cars;
        Level().propdensity = cans;
    }
    /// Frames with the bike `step` further each; the frames (from 1) in which a car and a can
    /// came.
    struct Spawned {
        std::vector<int> cars, cans;
    };
    Spawned RideFrames(int frames, float step) {
        Spawned out;
        for (int frame = 1; frame <= frames; ++frame) {
            const int cars = CarCount(), cans = CanCount();
            bike->setPosition(bike->position() + engine::Vector3(0.f, 0.f, step));
            Drive();
            if (CarCount() > cars) out.cars.push_back(frame);
            if (CanCount() > cans) out.cans.push_back(frame);
        }
        return out;
    }
};

struct CountCase {
    const char* what;
    int carDensity, canDensity;
    float startZ, step;
    int frames;
    std::vector<int> cars, cans;
};

class SpawnCountTest : public EnemyFatherTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(SpawnCountTest, CountsTheDistanceRiddenAndSpawnsWhenItExceedsTheLevelsSpacing) {
    const CountCase& c = GetParam();
    Densities(c.carDensity, c.canDensity);
    StartRace();
    Spawner(3, c.startZ);
    Drive();
    const Spawned got = RideFrames(c.frames, c.step);
    EXPECT_EQ(got.cars, c.cars) << c.what;
    EXPECT_EQ(got.cans, c.cans) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Spacings, SpawnCountTest,
    ::testing::Values(
        CountCase{"cars 30 apart, 10 a frame", 30, 1000, 125.f, 10.f, 13, {4, 7, 10, 13}, {1}},
        CountCase{"cars 0 apart", 0, 1000, 125.f, 10.f, 4, {1, 2, 3, 4}, {1}},
        CountCase{"cans 50 apart", 1000, 50, 125.f, 10.f, 12, {}, {1, 6, 11}},
        CountCase{"standing still", 0, 0, 125.f, 0.f, 4, {}, {}},
        // The first frame brings it 175 back to the bike: both counts start 175 lower.
        CountCase{"started 175 farther ahead", 30, 50, 300.f, 10.f, 24, {21, 24}, {18, 23}}));

TEST_F(EnemyFatherTest, TheCarOfTheCallThatPassesTheFinishStillComesAndTheSpawnerGoes) {
    Densities(0, 100000);
    StartRace();
    race->maxdistance = 200.f;
    engine::Ref<engine::GameObject> spawner = Spawner(3).gameObject();
    Drive();
    RideFrames(7, 10.f); // its first point reaches 195
    EXPECT_EQ(CarCount(), 7);
    const Spawned last = RideFrames(1, 10.f); // 205: past the finish
    EXPECT_EQ(last.cars, std::vector<int>{1});
    EXPECT_FALSE(spawner);
    EXPECT_EQ(enemyfather::Single(), nullptr);
    // No car comes any more; the last one, past the finish itself, is gone too.
    EXPECT_TRUE(RideFrames(3, 10.f).cars.empty());
    EXPECT_EQ(CarCount(), 7);
}

TEST_F(EnemyFatherTest, RidingBeforeTheRaceIsChosenCountsNothingSoTheRaceStillHasTraffic) {
    Densities(30, 50);
    engine::Ref<engine::GameObject> spawner = Spawner(3).gameObject();
    Drive();
    // The bike moved about 500 before play: the level's distance is still 0 then.
    const Spawned before = RideFrames(50, 10.f);
    EXPECT_TRUE(before.cars.empty());
    EXPECT_TRUE(before.cans.empty());
    ASSERT_TRUE(spawner);
    EXPECT_FLOAT_EQ(spawner->transform().position().z, 625.f);

    StartRace();
    const Spawned after = RideFrames(7, 10.f);
    EXPECT_EQ(after.cars, (std::vector<int>{4, 7}));
    EXPECT_EQ(after.cans, (std::vector<int>{1, 6}));
    EXPECT_TRUE(spawner);
}

TEST_F(EnemyFatherTest, LaneCarsStandOnTheCursorsMarkersAndThreePointsNeverFillTheFourthLane) {
    Densities(100000, 100000);
    dynamicMap& road = LaneRoad(4, 4);
    enemyfather& spawner = Spawner(3);
    StartRace();
    Drive();
    // The road builder put the cursor five centre points before the road's end.
    ASSERT_EQ(spawner.rowid, 3);
    ASSERT_EQ(spawner.id, 0);
    const line_list& path = *road.linelistcount[3];

    std::set<int> lanes;
    for (int i = 0; i < 200; ++i)
        spawner.addenemy();
    const auto cars = engine().FindObjectsOfType<AI_NPC_row>();
    ASSERT_EQ(cars.size(), 200u);
    for (AI_NPC_row* car : cars) {
        lanes.insert(car->row);
        const engine::Vector3 at = path.allline[0][static_cast<std::size_t>(car->row)]->position();
        EXPECT_LT(engine::Vector3::Distance(car->transform().position(), at), 1e-4f);
        // Heading for its lane's marker one segment on.
        EXPECT_EQ(car->nexttrans.get(), path.allline[1][static_cast<std::size_t>(car->row)].get());
        EXPECT_EQ(car->gameObject().GetComponents<AI_NPC>().size(), 1u);
    }
    EXPECT_EQ(lanes, (std::set<int>{0, 1, 2}));
    for (AI_NPC_row* car : cars)
        engine().Destroy(car->gameObject());
    Drive();
}

TEST_F(EnemyFatherTest, TheLaneCursorKeepsLevelWithTheSpawnerOneSegmentAFrame) {
    Densities(100000, 100000);
    dynamicMap& road = LaneRoad(4, 2);
    enemyfather& spawner = Spawner(3);
    StartRace();
    Drive();
    const float start = spawner.rowtransform->position().z;
    ASSERT_GT(start, spawner.transform().position().z);
    // The bike jumps so that the spawner is 45 past the cursor: it steps once a frame while
    // it is behind.
    bike->setPosition({0.f, 0.f, start + 45.f - enemyfather::kLead});
    std::vector<float> cursor;
    for (int i = 0; i < 7; ++i) {
        Drive();
        cursor.push_back(spawner.rowtransform->position().z - start);
    }
    // After the last piece's last segment the cursor goes on in the first piece, which the
    // builder has meanwhile moved past the last one: then it is ahead and waits.
    const float firstPiece = road.mapObjList[0]->transform().position().z - 20.f - start;
    EXPECT_EQ(cursor, (std::vector<float>{10.f, 20.f, 30.f, firstPiece, firstPiece, firstPiece,
                                          firstPiece}));
    EXPECT_EQ(spawner.rowid, 0);
    EXPECT_GT(firstPiece, 45.f);
}

enum class NoRows { NoRoadBuilder, NoLanePaths, LanePathsWithoutSegments };

class NoLaneRowsTest : public testing_support::TrafficFixture,
                       public ::testing::WithParamInterface<NoRows> {};

TEST_P(NoLaneRowsTest, LaneTrafficWithoutLaneRowsDrivesFreely) {
    race->hasrow = true;
    if (GetParam() == NoRows::LanePathsWithoutSegments) LaneRoad(2, 4, 1);
    if (GetParam() == NoRows::NoLanePaths) {
        auto& road = engine().CreateGameObject("map").AddComponent<dynamicMap>();
        road.openDynamicMap = false;
        road.mapObjList.emplace_back(engine().CreateGameObject("piece"));
    }
    Level().cardensity = 100000;
    enemyfather& spawner = Spawner(3);
    StartRace();
    Drive();
    spawner.addenemy();
    const auto cars = engine().FindObjectsOfType<AI_NPC>();
    ASSERT_EQ(cars.size(), 1u);
    EXPECT_EQ(dynamic_cast<AI_NPC_row*>(cars[0]), nullptr);
    const engine::Transform& point = *spawner.RefreshList[static_cast<std::size_t>(spawner.index)];
    EXPECT_EQ(cars[0]->transform().position(), point.position());

    // A lane car with no marker to head for straightens like a free car.
    engine::GameObject& obj = engine().CreateGameObject("lane car");
    obj.transform().setRotation(engine::Quaternion::Euler(0.f, 30.f, 0.f));
    auto& lane = obj.AddComponent<AI_NPC_row>();
    lane.setvalue(0, 0, 1);
    EXPECT_EQ(lane.nexttrans.get(), nullptr);
    Drive();
    const auto expected = engine::Quaternion::Lerp(engine::Quaternion::Euler(0.f, 30.f, 0.f),
                                                   engine::Quaternion::identity(), 10.f * kDt);
    EXPECT_LT(engine::Quaternion::Angle(obj.transform().rotation(), expected), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Roads, NoLaneRowsTest,
                         ::testing::Values(NoRows::NoRoadBuilder, NoRows::NoLanePaths,
                                           NoRows::LanePathsWithoutSegments));

} // namespace
} // namespace motoway
