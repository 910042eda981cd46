// The riding test scene: the tags, layers and references the race code relies on, a road long
// enough for the first level, and a bike that stands on its wheels at the start.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "content/riding/riding_layers.h"
#include "content/sounds/recipes.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/wheel_collider.h"
#include "engine/ui/canvas.h"
#include "game/race/game.h"
#include "tests/content/riding/riding_fixture.h"

namespace {

namespace riding = content::riding;
namespace tag = riding::tag;
using content_testing::RidingFixture;
using engine::GameObject;
using engine::Vector3;

/// Level 1's Distance from the shipped level table.
float FirstLevelDistance() {
    // Skips the header line and reads the first data row. Each pass of the loop overwrites the
    // cell, so the third one remains: a row "1,a,900" gives 900. If the file can't be opened, the
    // cell stays empty and stof throws, which fails the calling test.
    std::ifstream in(std::string(CONTENT_TEST_ASSETS_DIR) + "/Datas/LevelData.csv");
    std::string header, row;
    std::getline(in, header);
    std::getline(in, row);
    std::stringstream cells(row);
    std::string cell;
    for (int i = 0; i < 3; ++i)
        std::getline(cells, cell, ',');
    return std::stof(cell);
}

TEST_F(RidingFixture, ObjectsTheRaceComparesCarryTheirTags) {
    struct Case {
        GameObject* object;
        std::string_view tag;
    };
    // The traffic car and its pass zone carry the same tag, so the tag alone can't tell them
    // apart.
    const Case cases[] = {
        {parts.bike.body, tag::kPlayer},
        {parts.walls[0], tag::kWall},
        {parts.walls[1], tag::kWall},
        {parts.ramp, tag::kJump},
        {parts.trafficCar, tag::kEnemy},
        {parts.passZone, tag::kEnemy},
        {parts.roadsideBlock, tag::kHardScenery},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.object, nullptr) << c.tag;
        EXPECT_TRUE(c.object->CompareTag(c.tag)) << c.object->name();
    }
    // A tag belongs to a single object, so the one on the body doesn't cover colliders that sit on
    // child objects.
    for (engine::Collider* c : parts.bike.colliders)
        EXPECT_TRUE(c->gameObject().CompareTag(tag::kPlayer));
    // The ground probe lands on the slope's own collider.
    ASSERT_NE(parts.ramp->transform().Find("Slope"), nullptr);
    EXPECT_TRUE(parts.ramp->transform().Find("Slope")->gameObject().CompareTag(tag::kJump));
    // Being a trigger, the zone reports the bike riding through it without blocking it as the car
    // would.
    EXPECT_TRUE(parts.passZone->GetComponent<engine::BoxCollider>()->isTrigger());
}

TEST_F(RidingFixture, BikeAndRiderCollideOnLayersOfTheirOwn) {
    // Empty lists would let the loops below pass without checking a single collider.
    ASSERT_FALSE(parts.bike.colliders.empty());
    ASSERT_FALSE(parts.rider.ragdollColliders.empty());
    for (engine::Collider* c : parts.bike.colliders)
        EXPECT_EQ(c->gameObject().layer(), riding::kBikeLayer);
    for (engine::Collider* c : parts.rider.ragdollColliders)
        EXPECT_EQ(c->gameObject().layer(), riding::kRiderLayer) << c->gameObject().name();
    // Both layers must differ from layer 0, which holds the road, and from the interface layer,
    // which the chase camera leaves out.
    for (int layer : {riding::kBikeLayer, riding::kRiderLayer}) {
        EXPECT_NE(layer, 0);
        EXPECT_NE(layer, engine::kUiLayer);
    }
    EXPECT_EQ(parts.road->layer(), 0);
}

TEST_F(RidingFixture, ParkingRayFromAboveTheStartHitsTheRoad) {
    // Let the ragdoll and the bike settle the way the race controller finds them.
    StepSeconds(0.5);
    engine::RaycastHit hit;
    // The ray starts 10 above the start point and reaches 30 down, well past the surface. The
    // final mask of 1 selects layer 0 alone, so the bike and the ragdoll standing in its way are
    // ignored and the road is hit.
    ASSERT_TRUE(
        engine::Physics::Raycast(engine(), {0.f, 10.f, 0.f}, Vector3::down(), hit, 30.f, 1));
    ASSERT_NE(hit.collider(), nullptr);
    EXPECT_EQ(&hit.collider()->gameObject(), parts.road);
    EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);
}

TEST_F(RidingFixture, RoadRunsPastTheFirstLevelsFinishAndItsRunOut) {
    const float distance = FirstLevelDistance();
    // The scene is built for a fixed race distance, so lengthening the first level in the table
    // beyond it fails here.
    EXPECT_LE(distance, riding::kTestRaceDistance);
    // The road has to go on 550 past the finish: a distance of 1000 needs a road end of at least
    // 1550.
    EXPECT_GE(parts.roadEnd, distance + 550.f);
    EXPECT_LT(parts.roadStart, -10.f) << "road behind the parked bike";
    // The colliders span what is drawn.
    for (GameObject* solid : {parts.road, parts.walls[0], parts.walls[1]}) {
        // The ends are worked out as the centre plus and minus half the length: a box of length
        // 1200 at z 500 spans -100 to 1100. This holds only while the objects are unscaled along z
        // and their boxes are centred on them.
        const float length = solid->GetComponent<engine::BoxCollider>()->size().z;
        const float z = solid->transform().position().z;
        EXPECT_NEAR(z - length * 0.5f, parts.roadStart, 1e-2f) << solid->name();
        EXPECT_NEAR(z + length * 0.5f, parts.roadEnd, 1e-2f) << solid->name();
    }
}

TEST_F(RidingFixture, RaceControllerAndSoundsHoldTheSceneObjects) {
    ASSERT_NE(parts.race, nullptr);
    EXPECT_EQ(parts.race->gameObject().name(), "game");
    // The player and game_core references must both point at the transform of the rigid body's
    // object, not at the animated mainbody below it.
    EXPECT_EQ(parts.race->player.get(), &parts.bike.body->transform());
    EXPECT_EQ(parts.race->game_core.get(), &parts.bike.body->transform());
    EXPECT_EQ(parts.race->End.get(), &parts.finishTemplate->transform());
    EXPECT_FALSE(parts.finishTemplate->activeSelf()) << "a template waits inactive";
    EXPECT_NE(parts.race->cameras.get(), nullptr);
    EXPECT_EQ(parts.race->wether.get(), parts.weather);
    EXPECT_EQ(parts.race->car.get(), parts.bikeModel);
    // The model hangs under mainbody, so it leans and lifts with the animation while the physics
    // body above it is left alone.
    EXPECT_EQ(parts.bikeModel->transform().parent(), parts.bike.mainbody);
    for (const riding::SoundObject* s : parts.sounds.all()) {
        ASSERT_NE(s->object, nullptr) << s->clip;
        // Recipes are looked up by clip name, so a misspelt name shows up here as a null result.
        EXPECT_NE(content::sounds::FindSoundRecipe(s->clip), nullptr) << s->clip;
    }
}

TEST_F(RidingFixture, ParkedBikeStandsUprightOnBothWheels) {
    // Two seconds let the suspension settle, so the checks below see the bike at rest and not
    // while it drops onto its wheels.
    StepSeconds(2.0);
    engine::Transform& body = parts.bike.body->transform();
    EXPECT_TRUE(parts.bike.wheelcol1->isGrounded());
    EXPECT_TRUE(parts.bike.wheelcol2->isGrounded());
    // The body's origin stays by the road surface, the model's tyres on it.
    EXPECT_NEAR(body.position().y, 0.f, 0.06f);
    // A single angle against the identity rotation catches tipping, pitching and turning away from
    // the road alike.
    EXPECT_LT(engine::Quaternion::Angle(body.rotation(), engine::Quaternion::identity()), 1.f);
    // A bike that stands upright but creeps along the road would pass the other checks and fail
    // this one.
    EXPECT_LT(parts.bike.rigidbody->velocity().magnitude(), 0.05f);
}

} // namespace
