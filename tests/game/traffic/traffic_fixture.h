#pragma once
// A stretch of traffic on the interface fixture's game: a long flat road, a race controller whose
// bike is a bare transform the test moves by hand, a traffic car template (a box body tagged
// "enemy" with the free-driving controller) in the race's traffic list, and a fuel can template.
// On request a spawner and a road builder with lane paths. Frames are 1/32 s, so sums of frame
// times are exact.
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/data/level_data.h"
#include "game/race/game.h"
#include "game/road/dynamic_map.h"
#include "game/traffic/enemyfather.h"
#include "tests/game/race/interface_fixture.h"

namespace testing_support {

class TrafficFixture : public InterfaceFixture {
public:
    static constexpr double kDt = 1.0 / 32.0;
    static constexpr float kRoadLength = 4000.f;

protected:
    void SetUp() override;

    /// The race is chosen (state ready, the level's distance set), as the play button does.
    void StartRace() { race->gamestart(); }
    /// Runs frames of kDt.
    void Drive(int frames = 1) { Frame(frames, kDt); }
    /// A copy of the car template at `at`, turned `yaw` degrees about +y; it starts with the
    /// next frame.
    engine::GameObject& Car(const engine::Vector3& at, float yaw = 0.f);
    /// The level row the race reads (the save's current level).
    motoway::LevelData& Level();
    /// The traffic cars driving (the template aside).
    int CarCount();
    /// The fuel cans in the world (the template aside).
    int CanCount();
    /// A spawner at (0, 0, z) with `points` child points 3 apart across the road and the fuel
    /// can template as its pick-up. It starts with the next frame.
    motoway::enemyfather& Spawner(int points, float z = motoway::enemyfather::kLead);
    /// A road builder over `pieces` pieces of 58, each with a lane path of `points` centre points
    /// 10 apart about its centre and `lanes` lanes over a half width of 6; the race uses lane
    /// traffic. It lays the road with the next frame.
    motoway::dynamicMap& LaneRoad(int pieces, int lanes, int points = 5);

    motoway::game* race = nullptr;
    engine::Transform* bike = nullptr; ///< the race's player and, once chosen, its game_core
    engine::GameObject* carTemplate = nullptr;
    engine::GameObject* canTemplate = nullptr;
};

} // namespace testing_support
