// Pairs of colliders told to ignore each other: they pass through each other and report nothing,
// whatever their layers and through being disabled, while every other pair still collides; a
// body's compound is let through only once all of its colliders are ignored.
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

class IgnoredPairsTest : public physics_testing::PhysicsFixture {};

TEST_F(IgnoredPairsTest, IgnoredPairsNeverTouchWhileOthersStillDo) {
    Ground();
    // A bike-like body of two colliders resting on the ground, and two rider boxes dropped on it.
    GameObject& bike = DynamicBox("Bike", {0.f, 0.5f, 0.f}, {1.f, 1.f, 2.f}, 150.f);
    GameObject& seat = engine().CreateGameObject("Seat");
    seat.transform().SetParent(&bike.transform(), false);
    seat.transform().setLocalPosition({0.f, 0.6f, 0.f});
    auto& seatBox = seat.AddComponent<BoxCollider>();
    seatBox.setSize({0.5f, 0.2f, 0.5f});
    GameObject& rider = DynamicBox("Rider", {0.f, 2.f, 0.5f}, {0.3f, 0.3f, 0.3f});
    GameObject& other = DynamicBox("Other", {0.f, 2.f, -0.5f}, {0.3f, 0.3f, 0.3f});
    Log(rider, "Rider");
    Log(other, "Other");
    auto& riderBox = *rider.GetComponent<BoxCollider>();
    // Only one of the bike's colliders: the compound still collides as a whole.
    Physics::IgnoreCollision(riderBox, *bike.GetComponent<BoxCollider>());
    Steps(60);
    EXPECT_EQ(Count("Rider.CollisionEnter(Bike)"), 1);
    journal->clear();

    Physics::IgnoreCollision(riderBox, seatBox);
    EXPECT_TRUE(world.GetIgnoreCollision(seatBox, riderBox));
    Steps(1);
    EXPECT_EQ(Count("Rider.CollisionExit(Bike)"), 1); // let go of the pair it was touching
    Steps(100);
    EXPECT_EQ(Count("Rider.CollisionEnter(Bike)"), 0);
    // It fell through the bike onto the ground; the other box still sits on the bike.
    EXPECT_EQ(Count("Rider.CollisionEnter(Ground)"), 1);
    EXPECT_NEAR(rider.transform().position().y, 0.15f, 0.02f);
    EXPECT_GT(other.transform().position().y, 1.f);

    // Whatever the layers say.
    rider.setLayer(8);
    bike.setLayer(8);
    Steps(20);
    EXPECT_EQ(Count("Rider.CollisionEnter(Bike)"), 0);
    // And through the collider being switched off and on.
    riderBox.setEnabled(false);
    Steps(1);
    riderBox.setEnabled(true);
    Steps(20);
    EXPECT_EQ(Count("Rider.CollisionEnter(Bike)"), 0);
    EXPECT_NEAR(rider.transform().position().y, 0.15f, 0.02f);

    Physics::IgnoreCollision(riderBox, seatBox, false);
    EXPECT_FALSE(world.GetIgnoreCollision(seatBox, riderBox));
    Steps(2);
    EXPECT_EQ(Count("Rider.CollisionEnter(Bike)"), 1); // inside the bike again: they touch
}

} // namespace
} // namespace engine
