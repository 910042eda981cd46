// The free-driving traffic car: it turns back to face +z while driving along its own forward at
// 6 units a second, keeps the vertical speed gravity gives it, and goes past the level's
// distance, below the road, on touching a wall and after a minute. Passing it plays the passing
// sound every time and the car's own horn in about six passes out of ten.
#include "game/traffic/ai_npc.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "tests/game/bike/ride_fixture.h"
#include "tests/game/traffic/traffic_fixture.h"

namespace motoway {
namespace {

class AINPCTest : public testing_support::RideFixture {};

TEST_F(AINPCTest, RidingIntoThePassZoneSoundsThePassAndTheCarsOwnHorn) {
    StartRace();
    engine::GameObject& car = engine().CreateGameObject("car");
    car.transform().setPosition({6.f, 1.f, 40.f});
    car.AddComponent<engine::Rigidbody>().setIsKinematic(true);
    engine::GameObject& zone = engine().CreateGameObject("pass zone", &car.transform());
    zone.setTag("enemy");
    auto& trigger = zone.AddComponent<engine::BoxCollider>();
    trigger.setIsTrigger(true);
    trigger.setSize({14.f, 4.f, 2.f});
    auto& npc = zone.AddComponent<AI_NPC>();
    npc.afterhorn_music = musicclass::after2;
    Place(35.f, 20.f);
    Ride(16);
    EXPECT_TRUE(Playing(musicclass::jingGuoChe));

    // The horn's share over many passes, with the sounds stopped between them.
    int horns = 0;
    for (int i = 0; i < 400; ++i) {
        sounds->stop(musicclass::after2);
        npc.after();
        horns += Playing(musicclass::after2);
    }
    EXPECT_GT(horns, 200);
    EXPECT_LT(horns, 280);
}

TEST_F(AINPCTest, AHornStillSoundingIsNotStartedAgainButThePassingSoundIs) {
    auto& npc = engine().CreateGameObject("car").AddComponent<AI_NPC>();
    npc.afterhorn_music = musicclass::after3;
    sounds->play(musicclass::after3, false);
    sounds->play(musicclass::jingGuoChe, false);
    Ride(8);
    const float hornAt = sounds->getmusic(musicclass::after3)->time();
    ASSERT_GT(hornAt, 0.2f);

    // Thirty or so of these passes draw the horn; none may take it back to its start.
    for (int i = 0; i < 50; ++i)
        npc.after();
    EXPECT_FLOAT_EQ(sounds->getmusic(musicclass::after3)->time(), hornAt);
    EXPECT_EQ(sounds->getmusic(musicclass::jingGuoChe)->time(), 0.f);
    EXPECT_TRUE(Playing(musicclass::jingGuoChe));
}

class FreeCarTest : public testing_support::TrafficFixture {
protected:
    void SetUp() override {
        TrafficFixture::SetUp();
        StartRace();
    }
    static float Yaw(const engine::Transform& t) {
        const float y = t.eulerAngles().y;
        return y > 180.f ? y - 360.f : y;
    }
};

TEST_F(FreeCarTest, ACarSpawnedTurnedAsideStraightensTowardsPlusZWhileDrivingAlongItsForward) {
    engine::GameObject& car = Car({0.f, 0.f, 50.f}, 30.f);
    Drive();
    const engine::Transform& t = car.transform();
    const auto expected = engine::Quaternion::Lerp(engine::Quaternion::Euler(0.f, 30.f, 0.f),
                                                   engine::Quaternion::identity(), 10.f * kDt);
    EXPECT_LT(engine::Quaternion::Angle(t.rotation(), expected), 0.1f);

    engine::Rigidbody& body = *car.GetComponent<AI_NPC>()->rb;
    float lastYaw = Yaw(t);
    float lastTurn = 30.f - lastYaw;
    for (int frame = 0; frame < 6; ++frame) {
        // Still turned aside, so it drives off to +x, at 6 along its forward.
        const engine::Vector3 v = body.velocity();
        const engine::Vector3 along = t.forward() * 6.f;
        EXPECT_NEAR(v.x, along.x, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(v.z, along.z, 1e-3f) << "frame " << frame;
        EXPECT_GT(v.x, 0.f);
        Drive();
        const float turn = lastYaw - Yaw(t);
        EXPECT_GT(turn, 0.f) << "frame " << frame;
        EXPECT_LT(turn, lastTurn) << "quick at first, slower as it nears +z; frame " << frame;
        lastYaw = Yaw(t);
        lastTurn = turn;
    }
    Drive(30);
    EXPECT_NEAR(Yaw(t), 0.f, 0.01f);
}

TEST_F(FreeCarTest, HorizontalSpeedIsForcedToSixWhileGravityKeepsItsVerticalSpeed) {
    engine::GameObject& car = Car({0.f, 20.f, 50.f});
    Drive();
    engine::Rigidbody& body = *car.GetComponent<AI_NPC>()->rb;
    body.setVelocity({3.f, 0.f, 20.f});
    const float fallFrom = engine().time().fixedTime();
    Drive(16);
    const engine::Vector3 v = body.velocity();
    EXPECT_NEAR(v.x, 0.f, 1e-4f);
    EXPECT_NEAR(v.z, 6.f, 1e-4f);
    // Free fall from rest over the physics steps run since: only gravity acts on the vertical.
    EXPECT_NEAR(v.y, -9.81f * (engine().time().fixedTime() - fallFrom), 0.01f);
}

struct RemovalCase {
    const char* what;
    engine::Vector3 at;
    bool gone;
};

TEST_F(FreeCarTest, ACarPastTheLevelsDistanceOrBelowTheRoadIsRemoved) {
    const float finish = race->maxdistance;
    ASSERT_GT(finish, 0.f);
    const RemovalCase cases[] = {
        {"short of the finish", {0.f, 0.f, finish - 5.f}, false},
        {"past the finish", {0.f, 0.f, finish + 1.f}, true},
        {"falling, above -10", {100.f, -9.8f, 50.f}, false},
        {"falling, below -10", {100.f, -10.2f, 50.f}, true},
    };
    for (const RemovalCase& c : cases) {
        engine::Ref<engine::GameObject> car = Car(c.at);
        Drive();
        EXPECT_EQ(car.get() == nullptr, c.gone) << c.what;
        if (car) engine().Destroy(*car);
        Drive();
    }
}

class WaitingCarTest : public testing_support::TrafficFixture {};

TEST_F(WaitingCarTest, ACarInTheSceneBeforeTheRaceIsChosenIsNotPastTheFinish) {
    // The level's distance reads 0 until then.
    engine::Ref<engine::GameObject> car = Car({0.f, 0.f, 50.f});
    Drive(4);
    EXPECT_TRUE(car);
    StartRace();
    car->transform().setPosition({0.f, 0.f, race->maxdistance + 1.f});
    Drive();
    EXPECT_FALSE(car);
}

TEST_F(FreeCarTest, ACarTouchingTheWallIsRemovedAndOtherObstaclesOnlyStopIt) {
    for (const char* name : {"wall", "fence"}) {
        engine::GameObject& block = engine().CreateGameObject(name);
        block.setTag("wall");
        block.AddComponent<engine::BoxCollider>().setSize({40.f, 4.f, 1.f});
        block.transform().setPosition({0.f, 2.f, 56.f});
        engine::Ref<engine::GameObject> car = Car({0.f, 0.f, 50.f});
        Drive(64); // two seconds: it meets the block after about one
        EXPECT_EQ(car.get() == nullptr, std::string(name) == "wall") << name;
        if (car) {
            EXPECT_LT(car->transform().position().z, 56.f);
            engine().Destroy(*car);
        }
        engine().Destroy(block);
        Drive();
    }
}

TEST_F(FreeCarTest, ACarLastsOneMinuteOfGameTime) {
    engine::Ref<engine::GameObject> car = Car({0.f, 0.f, 0.f});
    Frame(1, 0.25);
    Frame(238, 0.25);
    ASSERT_TRUE(car) << "59.75 seconds after its start";
    Frame(2, 0.25);
    EXPECT_FALSE(car) << "60.25 seconds after its start";
}

} // namespace
} // namespace motoway
