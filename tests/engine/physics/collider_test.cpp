// Which body a collider belongs to, the shapes' sizes in the world, and what rested on a
// collider that goes.
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/param_names.h"
#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/math_matchers.h"

namespace engine {
namespace {

using physics_testing::NameOf;
using physics_testing::PhysicsFixture;

class ColliderTest : public PhysicsFixture {
protected:
    /// Distance along +z from the origin to the first thing hit, or -1.
    float RayZ(float x = 0.f, float y = 0.f) {
        // A hit distance is not negative, so -1 cannot be mistaken for one.
        RaycastHit hit;
        return Physics::Raycast(engine(), {x, y, 0.f}, {0.f, 0.f, 1.f}, hit, 100.f, Physics::kAllLayers) ? hit.distance
                                                                                                           : -1.f;
    }
};

struct ShapeCase {
    const char* shape;
    Vector3 scale;
    float distance; ///< to the surface, object at z = 10
};

std::string Name(const ShapeCase& c) {
    return std::string(c.shape) + "_" + NameOf(c.scale.x) + "x" + NameOf(c.scale.y) + "x" + NameOf(c.scale.z);
}
// gtest finds this by argument-dependent lookup when it prints a failing parameter, so it has to
// stay in the namespace of ShapeCase.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.shape << " scaled " << testing::PrintToString(c.scale) << ", surface at " << c.distance;
}

class ScaledShapes : public ColliderTest, public testing::WithParamInterface<ShapeCase> {};

// The parent doubles z, so a shape that looked only at its own object's scale would put its
// surface in the wrong place. The box scaled by 3 is 1 × 3 × 2 = 6 deep: its near face is at 10 -
// 3 = 7. The sphere takes the largest axis, 0.5 × 2 = 1, giving 9. The capsule lies along z, 4 × 2
// = 8 long, giving 10 - 4 = 6.
TEST_P(ScaledShapes, TakeTheirObjectsWorldScale) {
    GameObject& parent = engine().CreateGameObject("Parent");
    parent.transform().setLocalScale({1.f, 1.f, 2.f});
    GameObject& go = engine().CreateGameObject("Shape", &parent.transform());
    // Set in world space, so the parent's scale does not move the object away from z = 10.
    go.transform().setPosition({0.f, 0.f, 10.f});
    go.transform().setLocalScale(GetParam().scale);
    const std::string kind = GetParam().shape;
    if (kind == "box") go.AddComponent<BoxCollider>().setSize({1.f, 1.f, 1.f});
    if (kind == "sphere") go.AddComponent<SphereCollider>().setRadius(0.5f);
    if (kind == "capsule") {
        CapsuleCollider& c = go.AddComponent<CapsuleCollider>();
        c.setDirection(2);
        c.setHeight(4.f);
        c.setRadius(0.5f);
    }
    EXPECT_NEAR(RayZ(), GetParam().distance, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(ColliderTest, ScaledShapes,
                         testing::Values(ShapeCase{"box", {1.f, 1.f, 1.f}, 9.f},      // 1 × parent's 2
                                         ShapeCase{"box", {1.f, 1.f, 3.f}, 7.f},      // 3 × 2
                                         ShapeCase{"sphere", {1.f, 1.f, 1.f}, 9.f},   // radius × largest axis
                                         ShapeCase{"capsule", {1.f, 1.f, 1.f}, 6.f}), // 4 × 2 long
                         physics_testing::CaseName());

// The post has no body of its own and belongs to the cart's; the rider has one, which wins over
// the cart's further up. The cart is 0.2 high and settles at 0.1, and the post rides 1 above it at
// 1.1. The rays at y = 1.1 therefore pass over the cart's top at 0.2 and under the rider's box,
// whose bottom is at 2.1.
TEST_F(ColliderTest, ChildCollidersRideWithTheNearestBodyAboveAndLeaveItWhenDisabled) {
    Ground();
    GameObject& cart = DynamicBox("Cart", {0.f, 1.f, 0.f}, {2.f, 0.2f, 2.f});
    GameObject& post = engine().CreateGameObject("Post", &cart.transform());
    post.transform().setLocalPosition({0.f, 1.f, 0.f});
    Collider& postBox = post.AddComponent<BoxCollider>();
    GameObject& rider = engine().CreateGameObject("Rider", &post.transform());
    rider.transform().setLocalPosition({0.f, 1.5f, 0.f});
    Rigidbody& riderBody = rider.AddComponent<Rigidbody>();
    riderBody.setIsKinematic(true);
    Collider& riderBox = rider.AddComponent<BoxCollider>();
    EXPECT_EQ(postBox.attachedRigidbody(), cart.GetComponent<Rigidbody>());
    EXPECT_EQ(riderBox.attachedRigidbody(), &riderBody);

    Steps(60);
    EXPECT_NEAR(cart.transform().position().y, 0.1f, 0.01f);
    EXPECT_NEAR(post.transform().position().y, 1.1f, 0.01f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(engine(), {0.f, 1.1f, -5.f}, {0.f, 0.f, 1.f}, hit, 10.f));
    EXPECT_EQ(hit.collider(), &postBox);
    EXPECT_EQ(hit.rigidbody(), cart.GetComponent<Rigidbody>());

    // Moving a child by hand moves its shape within the body.
    post.transform().setLocalPosition({0.8f, 1.f, 0.f});
    // The post's box is 1 wide, so at x = 0.8 it covers 0.3 to 1.3. The ray at x = 1 can hit only
    // after the move, and the one at -0.3 would have hit before it. No step runs in between: the
    // query itself has to see the new place.
    ASSERT_TRUE(Physics::Raycast(engine(), {1.f, 1.1f, -5.f}, {0.f, 0.f, 1.f}, hit, 10.f));
    EXPECT_EQ(hit.collider(), &postBox);
    EXPECT_FALSE(Physics::Raycast(engine(), {-0.3f, 1.1f, -5.f}, {0.f, 0.f, 1.f}, hit, 10.f));
    post.transform().setLocalPosition({0.f, 1.f, 0.f});

    postBox.setEnabled(false);
    EXPECT_FALSE(Physics::Raycast(engine(), {0.f, 1.1f, -5.f}, {0.f, 0.f, 1.f}, hit, 10.f));
    postBox.setEnabled(true);
    EXPECT_TRUE(Physics::Raycast(engine(), {0.f, 1.1f, -5.f}, {0.f, 0.f, 1.f}, hit, 10.f));

    // Taken off the cart, the post's collider goes static where it now stands.
    post.transform().SetParent(nullptr);
    post.transform().setPosition({5.f, 3.f, 0.f});
    // Twenty steps of falling would show clearly in y if the collider still belonged to a moving
    // body.
    Steps(20);
    EXPECT_EQ(postBox.attachedRigidbody(), nullptr);
    EXPECT_NEAR(post.transform().position().y, 3.f, 1e-6f);
}

// Without a body the box is static and hangs at y = 2. With one it falls and rests with its centre
// at 0.5. Once the body is gone the box must still be solid where it lies: its top is at 1, so the
// crate dropped on it comes to rest at 1.5 and not at 0.5 on the ground.
TEST_F(ColliderTest, ARigidBodyAddedLaterTakesOverTheObjectsColliders) {
    Ground();
    GameObject& barrier = engine().CreateGameObject("Barrier");
    barrier.transform().setPosition({0.f, 2.f, 0.f});
    Collider& box = barrier.AddComponent<BoxCollider>();
    Steps(10);
    EXPECT_EQ(barrier.transform().position().y, 2.f);
    Rigidbody& rb = barrier.AddComponent<Rigidbody>();
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    Steps(60);
    EXPECT_NEAR(barrier.transform().position().y, 0.5f, 0.01f);
    // And gives them back when it goes.
    engine().Destroy(rb);
    Steps(1);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    GameObject& crate = DynamicBox("Crate", {0.f, 3.f, 0.f});
    Steps(60);
    EXPECT_NEAR(crate.transform().position().y, 1.5f, 0.01f);
}

// No step runs between a change and its ray, so each query must bring the shape up to date first.
// The wall is at z = 10: a depth of 1 puts its face at 9.5, a depth of 4 at 8, and a centre moved
// by -1 at 7. As a trigger it is passed over by the ray, which then finds nothing.
TEST_F(ColliderTest, ChangingAShapeOrTheTriggerFlagTakesEffectBeforeTheNextQuery) {
    GameObject& wall = engine().CreateGameObject("Wall");
    wall.transform().setPosition({0.f, 0.f, 10.f});
    BoxCollider& box = wall.AddComponent<BoxCollider>();
    EXPECT_NEAR(RayZ(), 9.5f, 1e-4f);
    box.setSize({1.f, 1.f, 4.f});
    EXPECT_NEAR(RayZ(), 8.f, 1e-4f);
    box.setCenter({0.f, 0.f, -1.f});
    EXPECT_NEAR(RayZ(), 7.f, 1e-4f);
    box.setIsTrigger(true);
    EXPECT_EQ(RayZ(), -1.f);
}

/// A 4 × 1 × 4 slab with its top at 0, over nothing; when `onBody` it is the shape of a body
/// held in place (frozen, no gravity), which falls asleep with what rests on it.
GameObject& Slab(Engine& e, bool onBody) {
    GameObject& slab = e.CreateGameObject("Slab");
    slab.transform().setPosition({0.f, -0.5f, 0.f});
    slab.AddComponent<BoxCollider>().setSize({4.f, 1.f, 4.f});
    if (onBody) {
        Rigidbody& rb = slab.AddComponent<Rigidbody>();
        rb.setUseGravity(false);
        rb.setConstraints(RigidbodyConstraints::FreezeAll);
    }
    return slab;
}

// One way of taking the slab away from under the crate; `onBody` picks whether the slab starts as
// a static collider or as part of a body.
struct SupportCase {
    const char* name;
    bool onBody;
    std::function<void(Engine&, GameObject& slab)> takeAway;
};

std::string Name(const SupportCase& c) {
    return c.name;
}
void PrintTo(const SupportCase& c, std::ostream* os) {
    *os << c.name;
}

class SupportGoes : public ColliderTest, public testing::WithParamInterface<SupportCase> {};

// Bullet leaves a sleeping body where it is when what held it up leaves the world.
TEST_P(SupportGoes, ACrateAsleepOnItFalls) {
    GameObject& slab = Slab(engine(), GetParam().onBody);
    GameObject& crate = DynamicBox("Crate", {0.f, 0.5f, 0.f});
    Steps(150);
    // An assertion, because a crate still awake would fall anyway and the rest of the test would
    // show nothing.
    ASSERT_TRUE(crate.GetComponent<Rigidbody>()->IsSleeping());
    ASSERT_NEAR(crate.transform().position().y, 0.5f, 0.01f);

    GetParam().takeAway(engine(), slab);
    Steps(25); // half a second: 1.2 m of free fall
    // From 0.5 a fall of 1.2 ends near -0.7, while a crate left asleep would still be at 0.5.
    EXPECT_LT(crate.transform().position().y, -0.5f);
}

void DisableCollider(Engine&, GameObject& slab) {
    slab.GetComponent<Collider>()->setEnabled(false);
}

INSTANTIATE_TEST_SUITE_P(
    ColliderTest, SupportGoes,
    testing::Values(SupportCase{"disabled", false, DisableCollider},
                    SupportCase{"destroyed", false,
                                [](Engine& e, GameObject& slab) { e.Destroy(slab); }},
                    SupportCase{"rebuilt_elsewhere", false,
                                [](Engine&, GameObject& slab) {
                                    // The slab is 4 wide, so it now covers x from 8 to 12 and
                                    // nothing is left under the crate at 0. The object itself does
                                    // not move; only its shape does.
                                    slab.GetComponent<BoxCollider>()->setCenter({10.f, 0.f, 0.f});
                                }},
                    // The body stays; its compound is rebuilt without the slab.
                    SupportCase{"taken_off_its_body", true, DisableCollider}),
    physics_testing::CaseName());

} // namespace
} // namespace engine
