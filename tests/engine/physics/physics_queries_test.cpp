// Ray casts: layer masks, triggers, what a hit reports, and colliders moved by hand.
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/param_names.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

using physics_testing::PhysicsFixture;

// Builds small scenes, casts rays into them with Physics::Raycast and checks whether something is
// hit, which collider it is, and where. The engine and physics world come from the fixture, and
// each test puts its own objects in. Many of the casts run without a step before them, so a query
// has to see objects created or moved since the last step by itself. RaycastMasks and MovedByHand
// run one test body over a table of cases, whose Name() and PrintTo() overloads supply the test
// names and the failure messages.
class RaycastTest : public PhysicsFixture {
protected:
    // The box is 1 m thick and centred on `z`, so a ray from the origin along +z meets it at z -
    // 0.5: a wall at 5 is hit at 4.5. It has no Rigidbody, which makes it static.
    GameObject& Wall(const std::string& name, float z, int layer, bool trigger = false) {
        GameObject& go = engine().CreateGameObject(name);
        go.transform().setPosition({0.f, 0.f, z});
        go.setLayer(layer);
        BoxCollider& box = go.AddComponent<BoxCollider>();
        box.setSize({4.f, 4.f, 1.f});
        box.setIsTrigger(trigger);
        return go;
    }
};

// One layer mask and the hit it should give; `distance` goes unread when `expected` is empty.
struct MaskCase {
    int mask;
    const char* expected; ///< name of the object hit, or "" for none
    float distance;
};

// The mask goes in as hex, so {1 << 8, "Far"} becomes mask_0x100_hits_Far. Names must be unique
// within the suite, which holds as long as no two cases share both mask and expected object.
std::string Name(const MaskCase& c) {
    char mask[16];
    std::snprintf(mask, sizeof mask, "%x", static_cast<unsigned>(c.mask));
    return std::string("mask_0x") + mask + "_hits_" + (*c.expected ? c.expected : "nothing");
}
// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. std::hex
// sticks to the stream, so std::dec puts it back before anything else is printed.
void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << "mask 0x" << std::hex << static_cast<unsigned>(c.mask) << std::dec << " hits "
        << (*c.expected ? c.expected : "nothing");
    if (*c.expected) *os << " at " << c.distance;
}

class RaycastMasks : public RaycastTest, public testing::WithParamInterface<MaskCase> {};

TEST_P(RaycastMasks, HitTheNearestColliderInTheMaskAndSkipTriggers) {
    // The trigger stands in front of both walls on layer 0, so mask 1 covers it: hitting Near with
    // that mask shows it was skipped for being a trigger, not for its layer.
    Wall("Pickup", 2.f, 0, true);
    Wall("Near", 5.f, 0);
    Wall("Far", 10.f, 8);
    RaycastHit hit;
    // The direction has length 3. The expected 4.5 holds only if distance is measured in metres;
    // counted in multiples of the direction it would be 1.5.
    const bool any = Physics::Raycast(engine(), {0.f, 0.f, 0.f}, {0.f, 0.f, 3.f}, hit, 50.f, GetParam().mask);
    if (std::string(GetParam().expected).empty()) {
        EXPECT_FALSE(any);
        return;
    }
    ASSERT_TRUE(any);
    ASSERT_NE(hit.collider(), nullptr);
    EXPECT_EQ(hit.collider()->gameObject().name(), GetParam().expected);
    EXPECT_NEAR(hit.distance, GetParam().distance, 1e-4f);
    EXPECT_NEAR(hit.point.z, GetParam().distance, 1e-4f);
    // The normal points back towards the ray, out of the wall's near face.
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);
    // With no body above the collider, rigidbody() is null and transform() falls back to the
    // collider's own.
    EXPECT_EQ(hit.rigidbody(), nullptr);
    EXPECT_EQ(hit.transform(), &hit.collider()->transform());
}

// Bit n of the mask selects layer n. 1 << 8 sees through Near to the front of Far at 10 - 0.5,
// both bits together give the nearer wall, and 1 << 3 matches no wall at all.
INSTANTIATE_TEST_SUITE_P(RaycastTest, RaycastMasks,
                         testing::Values(MaskCase{1, "Near", 4.5f}, MaskCase{1 << 8, "Far", 9.5f},
                                         MaskCase{1 | (1 << 8), "Near", 4.5f},
                                         MaskCase{Physics::kDefaultRaycastLayers, "Near", 4.5f},
                                         MaskCase{1 << 3, "", 0.f}),
                         physics_testing::CaseName());

TEST_F(RaycastTest, StopsAtMaxDistanceAndRefusesADirectionOfZero) {
    // The front face is at 4.5, between the two limits of 4.4 and 4.6 tried below.
    Wall("Near", 5.f, 0);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(engine(), {0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit, 4.4f, 1));
    EXPECT_TRUE(Physics::Raycast(engine(), {0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit, 4.6f, 1));
    EXPECT_FALSE(Physics::Raycast(engine(), {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, hit));
    // No limit: still metre-exact far away.
    EXPECT_TRUE(Physics::Raycast(engine(), {0.f, 0.f, -5000.f}, {0.f, 0.f, 1.f}, hit));
    // Floats near 5000 are about 0.0005 apart, so the tolerance is wider here than the 1e-4 used
    // close to the origin.
    EXPECT_NEAR(hit.distance, 5004.5f, 1e-2f);
}

TEST_F(RaycastTest, AChildColliderReportsItsOwnLayerAndTheRigidBodyAbove) {
    GameObject& car = DynamicBox("Car", {0.f, 0.f, 5.f});
    Rigidbody& rb = *car.GetComponent<Rigidbody>();
    rb.setUseGravity(false);
    GameObject& bumper = engine().CreateGameObject("Bumper", &car.transform());
    // The bumper's centre is at world z = 5 - 1 = 4 and it is 0.2 thick, so its front is at 3.9,
    // ahead of the car's own front at 4.5.
    bumper.transform().setLocalPosition({0.f, 0.f, -1.f});
    bumper.setLayer(8);
    bumper.AddComponent<BoxCollider>().setSize({1.f, 1.f, 0.2f});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(engine(), {0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit, 20.f, Physics::kAllLayers));
    EXPECT_EQ(&hit.collider()->gameObject(), &bumper);
    EXPECT_EQ(hit.rigidbody(), &rb);
    // For a collider that belongs to a body, transform() is the body's, not that of the child that
    // was hit.
    EXPECT_EQ(hit.transform(), &car.transform());
    EXPECT_NEAR(hit.distance, 3.9f, 1e-4f);
    // Mask 1 leaves out layer 8, so the ray passes the bumper and reaches the car's own box: the
    // filter goes by each collider's layer, even within one compound.
    ASSERT_TRUE(Physics::Raycast(engine(), {0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit, 20.f, 1));
    EXPECT_EQ(&hit.collider()->gameObject(), &car);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

TEST_F(RaycastTest, HitsAMeshAndReportsTheTriangle) {
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{-5.f, 0.f, -5.f}, {5.f, 0.f, -5.f}, {5.f, 0.f, 5.f}, {-5.f, 0.f, 5.f}};
    // The square is split along the diagonal x = z: triangle 0 is the half where x > z, triangle 1
    // the other. Both are wound so that their normals point up. The ray at (2, -1) therefore
    // reports 0 and the one at (-2, 1) reports 1.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    GameObject& road = engine().CreateGameObject("Road");
    road.transform().setPosition({0.f, -1.f, 0.f});
    road.AddComponent<MeshCollider>().setMesh(mesh);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(engine(), {2.f, 5.f, -1.f}, {0.f, -1.f, 0.f}, hit));
    EXPECT_NEAR(hit.point.y, -1.f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);
    EXPECT_EQ(hit.triangleIndex, 0);
    ASSERT_TRUE(Physics::Raycast(engine(), {-2.f, 5.f, 1.f}, {0.f, -1.f, 0.f}, hit));
    EXPECT_EQ(hit.triangleIndex, 1);
}

TEST_F(RaycastTest, AStaticColliderMovedByItsTransformIsFoundWhereItIsAndBodiesOnItWake) {
    GameObject& piece = Ground();
    GameObject& crate = DynamicBox("Crate", {0.f, 0.5f, 0.f});
    // Three seconds at rest let the crate fall asleep; awake, it would fall anyway and the last
    // check would prove nothing about waking.
    Steps(150);
    ASSERT_TRUE(crate.GetComponent<Rigidbody>()->IsSleeping());
    // The road builder moves a whole piece forward; the crate is left without ground.
    piece.transform().setPosition({0.f, -0.5f, 200.f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(engine(), {0.f, 5.f, 200.f}, {0.f, -1.f, 0.f}, hit, 10.f));
    EXPECT_EQ(&hit.collider()->gameObject(), &piece);
    EXPECT_NEAR(hit.point.y, 0.f, 1e-4f);
    // The ground used to reach x = 50, so this ray would hit it at its old place; x = 10 keeps
    // clear of the crate.
    EXPECT_FALSE(Physics::Raycast(engine(), {10.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, hit, 10.f));
    // Half a second of free fall is about 1.2 m, from 0.5 to about -0.7. A crate still asleep
    // would stay at 0.5.
    Steps(25);
    EXPECT_LT(crate.transform().position().y, -0.5f);
}

// A way to build the box and a way to move it, so that one test body covers every route by which a
// collider can change place.
struct MoveCase {
    const char* name;
    /// Builds a unit box at the origin; returns the transform to move.
    std::function<Transform&(Engine&)> build;
    /// Puts the box at (x, 0, 0) through that transform.
    std::function<void(Transform&, float x)> moveTo;
};

std::string Name(const MoveCase& c) {
    return c.name;
}
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

// Sets no size, so the unit box relies on BoxCollider's default.
GameObject& UnitBox(Engine& e, const char* name, Transform* parent = nullptr) {
    GameObject& go = e.CreateGameObject(name, parent);
    go.AddComponent<BoxCollider>();
    return go;
}
void MoveInTheWorld(Transform& t, float x) {
    t.setPosition({x, 0.f, 0.f});
}

class MovedByHand : public RaycastTest, public testing::WithParamInterface<MoveCase> {
protected:
    // Casts straight down from y = 10 to y = -10 and accepts any collider, so the scene must hold
    // nothing but the box.
    bool BoxAt(float x) {
        RaycastHit hit;
        return Physics::Raycast(engine(), {x, 10.f, 0.f}, {0.f, -1.f, 0.f}, hit, 20.f);
    }
};

// No step runs in between: the query itself catches up with what moved, every time it moves.
TEST_P(MovedByHand, AQueryRightAfterAMoveFindsTheColliderWhereItIs) {
    Transform& mover = GetParam().build(engine());
    ASSERT_TRUE(BoxAt(0.f));
    // Two moves, because catching up once is not enough: the first checks that 0 is left empty,
    // the second that 5 is.
    for (float x : {5.f, -5.f}) {
        GetParam().moveTo(mover, x);
        EXPECT_TRUE(BoxAt(x)) << "at " << x;
        EXPECT_FALSE(BoxAt(x == 5.f ? 0.f : 5.f)) << "left behind on the way to " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    RaycastTest, MovedByHand,
    testing::Values(MoveCase{"static_collider",
                             [](Engine& e) -> Transform& { return UnitBox(e, "Box").transform(); },
                             MoveInTheWorld},
                    MoveCase{"rigid_body",
                             [](Engine& e) -> Transform& {
                                 GameObject& box = UnitBox(e, "Box");
                                 box.AddComponent<Rigidbody>().setUseGravity(false);
                                 return box.transform();
                             },
                             MoveInTheWorld},
                    MoveCase{"static_collider_under_a_moved_parent",
                             [](Engine& e) -> Transform& {
                                 // Holder has no collider of its own; its move has to reach the
                                 // one on its child.
                                 GameObject& holder = e.CreateGameObject("Holder");
                                 UnitBox(e, "Box", &holder.transform());
                                 return holder.transform();
                             },
                             MoveInTheWorld},
                    MoveCase{"child_collider_within_its_body",
                             [](Engine& e) -> Transform& {
                                 GameObject& body = e.CreateGameObject("Body");
                                 body.AddComponent<Rigidbody>().setUseGravity(false);
                                 return UnitBox(e, "Box", &body.transform()).transform();
                             },
                             [](Transform& t, float x) {
                                 // The body stays at the origin, so the local x is also the world
                                 // x.
                                 t.setLocalPosition({x, 0.f, 0.f});
                             }},
                    MoveCase{"reparented",
                             [](Engine& e) -> Transform& {
                                 GameObject& here = e.CreateGameObject("Here");
                                 return UnitBox(e, "Box", &here.transform()).transform();
                             },
                             [](Transform& t, float x) {
                                 // The box's own local position stays at zero; only its parent
                                 // changes. Passing false to SetParent keeps that local position,
                                 // so the box jumps to the new parent's place.
                                 GameObject& there =
                                     t.gameObject().engine().CreateGameObject("There");
                                 there.transform().setPosition({x, 0.f, 0.f});
                                 t.SetParent(&there.transform(), false);
                             }}),
    physics_testing::CaseName());

// A body the solver pushes out of the ground ends the step beyond the bounds the step started
// with; a ray cast right after finds it where it is.
TEST_F(RaycastTest, ARayRightAfterAStepFindsABodyWhereTheStepLeftIt) {
    Ground();
    GameObject& box = DynamicBox("Box", {0.f, 0.f, 0.f}); // half sunk
    box.GetComponent<Rigidbody>()->setUseGravity(false);
    Steps(1);
    // The old bounds reach 0.5 m, plus Bullet's contact threshold and broadphase margin (7 cm).
    const float top = box.transform().position().y + 0.5f;
    // Above 0.59, the ray cast 0.015 below the top still runs higher than 0.575, clear of the old
    // bounds at about 0.57. It can only hit if the bounds were refreshed after the step.
    ASSERT_GT(top, 0.59f) << "the push out is too small to leave the old bounds";
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast(engine(), {-10.f, top - 0.015f, 0.f}, Vector3::right(), hit, 20.f));
    EXPECT_EQ(hit.collider()->gameObject().name(), "Box");
    EXPECT_FALSE(
        Physics::Raycast(engine(), {-10.f, top + 0.015f, 0.f}, Vector3::right(), hit, 20.f));
}

// The step writes a body's pose to its transform without catching up with that write; moves made
// by hand afterwards, of the body or of a collider below it, still reach the world.
TEST_F(RaycastTest, HandMovesAfterTheStepMovedABodyStillReachTheWorld) {
    GameObject& body = engine().CreateGameObject("Body");
    body.AddComponent<Rigidbody>().setUseGravity(false);
    body.GetComponent<Rigidbody>()->setVelocity({0.f, 0.f, 1.f});
    GameObject& part = UnitBox(engine(), "Part", &body.transform());
    auto hitsAt = [this](float x, float z) {
        RaycastHit hit;
        return Physics::Raycast(engine(), {x, 10.f, z}, Vector3::down(), hit, 20.f);
    };
    // At 1 m/s, three steps of 0.02 s carry the body to about z = 0.06.
    Steps(3);
    const float z = body.transform().position().z;
    ASSERT_GT(z, 0.05f);
    part.transform().setLocalPosition({5.f, 0.f, 0.f});
    EXPECT_TRUE(hitsAt(5.f, z));
    EXPECT_FALSE(hitsAt(0.f, z));
    // Another step writes the body's pose again, so the hand move below also follows such a write.
    Steps(1);
    body.transform().setPosition({-20.f, 0.f, 0.f});
    // The part keeps its local x of 5, so it is now at -20 + 5 = -15.
    EXPECT_TRUE(hitsAt(-15.f, 0.f));
    EXPECT_FALSE(hitsAt(5.f, 0.f));
    Steps(1);
    // The hand move set z to 0 and left the velocity alone, so one step adds 1 m/s × 0.02 s.
    EXPECT_NEAR(body.transform().position().z, 0.02f, 1e-4f);
    EXPECT_TRUE(hitsAt(-15.f, 0.02f));
}

// Static pieces laid out in a line, as a road is, settle into the broadphase's tree of resting
// objects, which the world rebuilds; pieces added and removed later are found or missed alike.
TEST_F(RaycastTest, StaticPiecesInALineAreFoundAfterTheyHaveSettledAndAfterChanges) {
    std::vector<GameObject*> pieces;
    auto addPiece = [&](int i) {
        GameObject& go = engine().CreateGameObject("Piece" + std::to_string(i));
        go.transform().setPosition({0.f, 0.f, 3.f * static_cast<float>(i)});
        go.AddComponent<BoxCollider>().setSize({2.f, 1.f, 2.f});
        pieces.push_back(&go);
    };
    // Checks the name as well, so a hit on a neighbour or on the crate does not count as finding
    // the piece.
    auto hitsPiece = [this](int i) {
        RaycastHit hit;
        return Physics::Raycast(engine(), {0.f, 10.f, 3.f * static_cast<float>(i)}, Vector3::down(),
                                hit, 20.f) &&
               hit.collider() && hit.collider()->gameObject().name() == "Piece" + std::to_string(i);
    };
    for (int i = 0; i < 40; ++i)
        addPiece(i);
    Steps(5);
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(hitsPiece(i)) << i;

    for (int i = 40; i < 50; ++i)
        addPiece(i);
    // The even pieces among the first 40 go. Their pointers stay in `pieces` and must not be used
    // again; the checks below look pieces up by ray and name.
    for (int i = 0; i < 40; i += 2)
        engine().Destroy(*pieces[static_cast<std::size_t>(i)]);
    // A box dropped on the last piece lands on it once the pieces have settled again.
    GameObject& crate = DynamicBox("Crate", {0.f, 2.f, 3.f * 49.f});
    Steps(60);
    for (int i = 0; i < 49; ++i)
        EXPECT_EQ(hitsPiece(i), i >= 40 || i % 2 == 1) << i; // 49 is under the crate
    // The piece's top is at 0.5 and the crate's half height is 0.5, so it rests at 1.
    EXPECT_NEAR(crate.transform().position().y, 1.f, 0.05f);
}

// The ray is cast in `bare`, which has no PhysicsWorld, although the fixture's own engine has one:
// the query depends on the engine it is given.
TEST_F(RaycastTest, WithoutAPhysicsWorldARayHitsNothing) {
    Engine bare;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(bare, {0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit));
}

} // namespace
} // namespace engine
