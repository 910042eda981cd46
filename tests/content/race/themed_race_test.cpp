// Every race scene meets what the road builder, the lane paths, the run-out, the spawner and the
// traffic take for granted of it. One table over the three scenes.
#include "content/race/themed_race.h"

#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/models/prefab_paths.h"
#include "content/race/race_layers.h"
#include "content/race/race_scenes.h"
#include "content/riding/riding_layers.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "tests/content/race/race_fixture.h"

namespace {

namespace race = content::race;
namespace road = content::paths::road;
namespace tag = content::riding::tag;
using engine::Collider;
using engine::GameObject;
using engine::Transform;

class ThemedRaceTest : public content_testing::RaceFixture,
                       public ::testing::WithParamInterface<const race::RaceSceneSettings*> {
protected:
    ThemedRaceTest() { Build(*GetParam()); }
};

bool IsDecoration(const GameObject& child) {
    return child.name() != road::kSurface && !child.CompareTag(tag::kKnockable) &&
           !child.CompareTag(tag::kLaneList);
}

std::vector<GameObject*> Children(const GameObject& go) {
    std::vector<GameObject*> out;
    for (Transform* t : go.transform().children())
        out.push_back(&t->gameObject());
    return out;
}

// The pieces touch end to end from the start line; every collider of a piece sits on its
// surface "s12" or on a knockable, never on a decoration the road builder may hide.
TEST_P(ThemedRaceTest, RoadPiecesHoldTheirCollidersOnTheSurface) {
    ASSERT_GE(parts.pieces.size(), 5u);
    for (std::size_t i = 0; i < parts.pieces.size(); ++i) {
        const race::RoadPieceParts& p = parts.pieces[i];
        SCOPED_TRACE("piece " + std::to_string(i));
        ASSERT_NE(p.piece, nullptr);
        ASSERT_NE(p.surface, nullptr);
        EXPECT_EQ(p.surface->transform().parent(), &p.piece->transform());
        EXPECT_EQ(p.piece->transform().position(),
                  engine::Vector3(0.f, 0.f, road::kPieceLength * static_cast<float>(i)));
        const auto* slab = p.surface->GetComponent<engine::BoxCollider>();
        ASSERT_NE(slab, nullptr);
        EXPECT_FLOAT_EQ(slab->size().z, road::kPieceLength);
        EXPECT_GE(slab->size().x * 0.5f, road::kWallX);
        ASSERT_EQ(p.walls.size(), 2u);
        for (GameObject* wall : p.walls) {
            EXPECT_EQ(wall->name(), tag::kWall);
            EXPECT_TRUE(wall->CompareTag(tag::kWall));
            EXPECT_TRUE(wall->transform().IsChildOf(p.surface->transform()));
            EXPECT_NE(wall->GetComponent<Collider>(), nullptr);
        }
        int decorations = 0;
        for (GameObject* child : Children(*p.piece)) {
            if (!IsDecoration(*child)) continue;
            ++decorations;
            EXPECT_TRUE(child->GetComponentsInChildren<Collider>(true).empty()) << child->name();
        }
        EXPECT_GE(decorations, 1);
        for (Collider* c : p.piece->GetComponentsInChildren<Collider>(true))
            EXPECT_EQ(c->gameObject().layer(), 0) << c->gameObject().name();
    }
}

// Cones, lamp posts and barriers stand on the verge, between the asphalt and the wall, each
// recorded with its kind; together the pieces hold all three kinds.
TEST_P(ThemedRaceTest, KnockablesOfEveryKindStandOnTheVerge) {
    std::set<race::KnockableKind> kinds;
    for (const race::RoadPieceParts& p : parts.pieces) {
        std::set<GameObject*> tagged;
        for (GameObject* child : Children(*p.piece))
            if (child->CompareTag(tag::kKnockable)) tagged.insert(child);
        std::set<GameObject*> recorded;
        for (const race::Knockable& k : p.knockables) {
            recorded.insert(k.object);
            kinds.insert(k.kind);
            const float x = std::abs(k.object->transform().position().x);
            EXPECT_GT(x, road::kHalfWidth) << k.object->name() << " stands on a lane";
            EXPECT_LT(x, road::kWallX) << k.object->name() << " stands beyond the wall";
            EXPECT_NE(k.object->GetComponent<Collider>(), nullptr) << k.object->name();
        }
        EXPECT_EQ(recorded, tagged);
    }
    EXPECT_EQ(kinds, (std::set<race::KnockableKind>{race::KnockableKind::putong,
                                                    race::KnockableKind::ludeng,
                                                    race::KnockableKind::bansheng}));
}

// One lane path per piece, its centre points along the piece at an even spacing that carries
// on into the next piece, so lane cursors step smoothly from one piece's path to the next.
TEST_P(ThemedRaceTest, EveryPieceHasOneLanePathAlongIt) {
    const float spacing = road::kPieceLength / static_cast<float>(race::kLanePoints);
    float last = -road::kPieceLength * 0.5f - spacing * 0.5f;
    for (const race::RoadPieceParts& p : parts.pieces) {
        int paths = 0;
        for (GameObject* child : Children(*p.piece))
            paths += child->CompareTag(tag::kLaneList) ? 1 : 0;
        EXPECT_EQ(paths, 1);
        ASSERT_NE(p.lanePath, nullptr);
        EXPECT_NE(p.lanePath->prefab(), nullptr) << "the road builder copies lane paths";
        ASSERT_EQ(p.lanePath->transform().childCount(), race::kLanePoints);
        for (Transform* point : p.lanePath->transform().children()) {
            EXPECT_NEAR(point->position().z - last, spacing, 1e-3f);
            EXPECT_EQ(point->position().x, 0.f);
            last = point->position().z;
        }
    }
}

// The tags the bike and the traffic compare: ramps "jump" with the slab the wheels land on,
// hard blocks "scene1", and the blocker "wall" across the road behind the start.
TEST_P(ThemedRaceTest, RampsBlocksAndTheBlockerCarryTheirTags) {
    int ramps = 0, blocks = 0;
    for (const race::RoadPieceParts& p : parts.pieces) {
        for (GameObject* ramp : p.ramps) {
            ++ramps;
            EXPECT_TRUE(ramp->CompareTag(tag::kJump));
            EXPECT_TRUE(ramp->transform().IsChildOf(p.surface->transform()));
            Transform* slope = ramp->transform().Find("Slope");
            ASSERT_NE(slope, nullptr);
            EXPECT_TRUE(slope->gameObject().CompareTag(tag::kJump));
            EXPECT_LT(std::abs(ramp->transform().position().x), road::kHalfWidth);
        }
        for (GameObject* block : p.blocks) {
            ++blocks;
            EXPECT_TRUE(block->CompareTag(tag::kHardScenery));
            EXPECT_NE(block->GetComponent<Collider>(), nullptr);
            EXPECT_TRUE(block->transform().IsChildOf(p.surface->transform()));
        }
    }
    EXPECT_GE(ramps, 1);
    EXPECT_GE(blocks, 1);
    ASSERT_NE(parts.wall, nullptr);
    EXPECT_EQ(parts.wall->name(), tag::kWall);
    EXPECT_TRUE(parts.wall->CompareTag(tag::kWall));
    const auto* box = parts.wall->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_GE(box->size().x * 0.5f, road::kWallX);
    EXPECT_LE(parts.wall->transform().position().z + box->center().z, -road::kPieceLength * 0.5f);
}

// The templates the game copies: each built from a registered template and kept active under
// an inactive holder, so a copy comes out active while the template itself never runs.
TEST_P(ThemedRaceTest, TemplatesAreActiveCopiesUnderAnInactiveHolder) {
    ASSERT_NE(parts.templates, nullptr);
    EXPECT_FALSE(parts.templates->activeSelf());
    ASSERT_GE(parts.traffic.size(), 2u);
    std::vector<GameObject*> all = {parts.finish.root, parts.fuelCan, parts.laneMarker};
    all.insert(all.end(), parts.traffic.begin(), parts.traffic.end());
    for (GameObject* t : all) {
        ASSERT_NE(t, nullptr);
        EXPECT_NE(t->prefab(), nullptr) << t->name();
        EXPECT_TRUE(t->activeSelf()) << t->name();
        EXPECT_FALSE(t->activeInHierarchy()) << t->name();
    }
    // The distance board is copied by the run-out from under the finish line's own holder.
    ASSERT_NE(parts.finish.plane, nullptr);
    EXPECT_NE(parts.finish.plane->prefab(), nullptr);
    EXPECT_TRUE(parts.finish.plane->activeSelf());
    EXPECT_FALSE(parts.finish.plane->transform().parent()->gameObject().activeSelf());
    ASSERT_GE(parts.finish.plane->transform().childCount(), 1);
    EXPECT_EQ(parts.finish.plane->transform().GetChild(0)->gameObject().name(),
              content::paths::kDistanceBoardText);
    EXPECT_NE(parts.finish.start1, nullptr);
    EXPECT_NE(parts.finish.start2, nullptr);
    EXPECT_EQ(parts.riding.finishTemplate, parts.finish.root);
}

// Each car: a rigid body on the traffic layer, a solid hull and the pass-zone trigger on the
// root, both "enemy"; the can: a trigger on the pickup layer and its stopped burst "par".
TEST_P(ThemedRaceTest, CarAndCanTemplatesCollideAsTheGameExpects) {
    std::set<std::string> models;
    for (GameObject* car : parts.traffic) {
        SCOPED_TRACE(car->name());
        models.insert(car->name());
        EXPECT_TRUE(car->CompareTag(tag::kEnemy));
        EXPECT_EQ(car->layer(), race::kTrafficLayer);
        auto* body = car->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->isKinematic());
        const auto* zone = car->GetComponent<engine::BoxCollider>();
        ASSERT_NE(zone, nullptr);
        EXPECT_TRUE(zone->isTrigger());
        EXPECT_GT(zone->center().y - zone->size().y * 0.5f, 0.f) << "clear of the road";
        Transform* hull = car->transform().Find(race::kCarHull);
        ASSERT_NE(hull, nullptr);
        EXPECT_TRUE(hull->gameObject().CompareTag(tag::kEnemy));
        EXPECT_EQ(hull->gameObject().layer(), race::kTrafficLayer);
        const auto* solid = hull->gameObject().GetComponent<engine::BoxCollider>();
        ASSERT_NE(solid, nullptr);
        EXPECT_FALSE(solid->isTrigger());
    }
    EXPECT_EQ(models.size(), parts.traffic.size()) << "several models";
    ASSERT_NE(parts.fuelCan, nullptr);
    EXPECT_EQ(parts.fuelCan->layer(), race::kPickupLayer);
    const auto* trigger = parts.fuelCan->GetComponent<engine::BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    ASSERT_NE(parts.fuelBurst, nullptr);
    EXPECT_TRUE(parts.fuelBurst->transform().IsChildOf(parts.fuelCan->transform()));
    EXPECT_FALSE(parts.fuelBurst->isPlaying());
}

// The run-out, active for its component to gather three 50-long pieces that collide like the
// road; the spawner ahead with at most one point per lane, across the lanes; the weather's rain
// and snow; the model list's object.
TEST_P(ThemedRaceTest, RunOutSpawnerAndWeatherAreInPlace) {
    ASSERT_NE(parts.runOut.object, nullptr);
    EXPECT_TRUE(parts.runOut.object->activeSelf());
    EXPECT_EQ(parts.runOut.longs, road::kRunOutLength);
    ASSERT_EQ(parts.runOut.pieces.size(), 3u);
    EXPECT_EQ(parts.runOut.object->transform().childCount(), 3);
    for (GameObject* piece : parts.runOut.pieces) {
        Transform* surface = piece->transform().Find(road::kSurface);
        ASSERT_NE(surface, nullptr);
        const auto* slab = surface->gameObject().GetComponent<engine::BoxCollider>();
        ASSERT_NE(slab, nullptr);
        EXPECT_FLOAT_EQ(slab->size().z, road::kRunOutLength);
        EXPECT_NE(surface->Find(tag::kWall), nullptr);
    }
    ASSERT_NE(parts.spawner.object, nullptr);
    EXPECT_EQ(parts.spawner.object->transform().position().z, race::kSpawnerAhead);
    ASSERT_GE(parts.spawner.points.size(), 1u);
    EXPECT_LE(parts.spawner.points.size(), static_cast<std::size_t>(race::kLaneCount));
    EXPECT_EQ(parts.spawner.object->transform().childCount(),
              static_cast<int>(parts.spawner.points.size()));
    for (Transform* point : parts.spawner.points)
        EXPECT_LT(std::abs(point->position().x), road::kHalfWidth);
    ASSERT_NE(parts.weather.object, nullptr);
    EXPECT_NE(parts.weather.rain, nullptr);
    EXPECT_NE(parts.weather.snow, nullptr);
    EXPECT_NE(parts.weather.rain, parts.weather.snow);
    EXPECT_EQ(parts.riding.weather, parts.weather.object);
    EXPECT_NE(parts.modelList, nullptr);
    EXPECT_NE(parts.roadBuilder, nullptr);
    EXPECT_NE(parts.riding.bike.body, nullptr);
    EXPECT_NE(parts.riding.camera.rig, nullptr);
    EXPECT_NE(parts.riding.garageCameras, nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryScene, ThemedRaceTest, ::testing::ValuesIn(race::AllRaceScenes()),
                         [](const auto& info) { return std::string(info.param->sceneName); });

TEST(RaceScenesTest, OneFollowsTheLanesAndOneDrivesFree) {
    std::set<bool> kinds;
    for (const race::RaceSceneSettings* s : race::AllRaceScenes())
        kinds.insert(s->hasrow);
    EXPECT_EQ(kinds, (std::set<bool>{false, true}));
}

} // namespace
