// The fuel can: collected once however many of the bike's colliders reach it, run-out fuel
// topped up to the cap, a boost, the burst handed to the bike, and the drop onto the road.
#include "game/road/fuel.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/particle_system.h"
#include "tests/game/bike/ride_fixture.h"

namespace motoway {
namespace {

class FuelTest : public testing_support::RideFixture {
protected:
    /// A can as the template builds it: a trigger and a burst child that is not playing.
    fuel& Can(const engine::Vector3& at) {
        engine::GameObject& obj = engine().CreateGameObject("fuel can");
        obj.transform().setPosition(at);
        auto& trigger = obj.AddComponent<engine::SphereCollider>();
        trigger.setIsTrigger(true);
        trigger.setRadius(1.5f);
        engine::GameObject& burst = engine().CreateGameObject("par", &obj.transform());
        auto& par = burst.AddComponent<engine::ParticleSystem>();
        par.playOnAwake = false;
        auto& can = obj.AddComponent<fuel>();
        can.par = par;
        return can;
    }
    engine::Collider& BikeCollider() {
        return *drive->gameObject().GetComponent<engine::SphereCollider>();
    }
};

TEST_F(FuelTest, RidingThroughTheCanCollectsItOnceAndHandsTheBurstToTheBike) {
    StartRace();
    Place(50.f, 0.f);
    fuel& can = Can({0.f, 1.2f, 50.f});
    engine::Ref<engine::GameObject> canObject = can.gameObject();
    engine::Ref<engine::ParticleSystem> burst = can.par;

    Ride();
    EXPECT_FLOAT_EQ(race->fuel, 10.f);
    EXPECT_EQ(drive->bufflever, 1);
    EXPECT_GT(drive->accelerateTime, 0.f);
    EXPECT_TRUE(Playing(musicclass::getprop));
    EXPECT_FALSE(canObject);
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->transform().parent(), race->player.get());
    EXPECT_EQ(burst->transform().position(), engine::Vector3(0.f, 1.2f, 50.f));
    EXPECT_TRUE(burst->isPlaying());

    Ride(156); // 4.875 s
    EXPECT_TRUE(burst);
    Ride(8);
    EXPECT_FALSE(burst);
}

// Several colliders of the bike (body, rider) can reach one can in a step; the engine may hand
// each of them over before the can is gone.
TEST_F(FuelTest, EachCanAddsTenUpToTheCapAndBoostsOnceHoweverOftenItIsTouched) {
    StartRace();
    const struct {
        float before;
        int contacts;
        float after;
    } cases[] = {{0.f, 1, 10.f},    {0.f, 2, 10.f},    {100.f, 1, 110.f},
                 {295.f, 1, 300.f}, {295.f, 3, 300.f}, {300.f, 1, 300.f}};
    for (const auto& c : cases) {
        race->fuel = c.before;
        const int boosts = drive->bufflever;
        fuel& can = Can({0.f, 1.f, 900.f});
        for (int i = 0; i < c.contacts; ++i)
            can.OnTriggerEnter(BikeCollider());
        EXPECT_FLOAT_EQ(race->fuel, c.after) << c.before << ", " << c.contacts << " contacts";
        EXPECT_EQ(drive->bufflever, boosts + 1) << c.contacts << " contacts";
        Ride();
    }
}

TEST_F(FuelTest, TheCanDropsOntoTheDefaultLayerWithinReachOrStays) {
    const struct {
        float spawnY;
        int shelfLayer; ///< a box whose top is at y = 3 under the can, on this layer; -1: none
        float expectedY;
    } cases[] = {
        {5.f, -1, 1.f}, {189.f, -1, 1.f}, {191.f, -1, 191.f}, {5.f, 0, 4.f}, {5.f, kBikeLayer, 1.f},
    };
    std::vector<fuel*> cans;
    float z = 300.f;
    for (const auto& c : cases) {
        if (c.shelfLayer >= 0) {
            engine::GameObject& shelf = engine().CreateGameObject("shelf");
            shelf.setLayer(c.shelfLayer);
            shelf.transform().setPosition({0.f, 2.5f, z});
            shelf.AddComponent<engine::BoxCollider>().setSize({2.f, 1.f, 2.f});
        }
        cans.push_back(&Can({0.f, c.spawnY, z}));
        z += 20.f;
    }
    Ride(); // the shelves into the physics world
    for (std::size_t i = 0; i < cans.size(); ++i) {
        const float canZ = cans[i]->transform().position().z;
        cans[i]->setposition();
        EXPECT_EQ(cans[i]->transform().position(), engine::Vector3(0.f, cases[i].expectedY, canZ))
            << "case " << i;
    }
}

TEST_F(FuelTest, AnUntouchedCanGoesAfterAMinute) {
    engine::Ref<engine::GameObject> can = Can({0.f, 1.f, 900.f}).gameObject();
    Ride(); // its start
    Frame(236, 0.25);
    EXPECT_TRUE(can);
    Frame(8, 0.25);
    EXPECT_FALSE(can);
}

TEST_F(FuelTest, WithoutARaceTheCanIsStillCollectedAndItsBurstLetGo) {
    engine().Destroy(race->gameObject());
    Ride();
    ASSERT_EQ(game::Single(), nullptr);
    fuel& can = Can({0.f, 1.f, 900.f});
    engine::Ref<engine::GameObject> canObject = can.gameObject();
    engine::Ref<engine::ParticleSystem> burst = can.par;
    can.OnTriggerEnter(BikeCollider());
    Ride();
    EXPECT_FALSE(canObject);
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->transform().parent(), nullptr);
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_TRUE(Playing(musicclass::getprop));
}

} // namespace
} // namespace motoway
