// Roadside objects hit by the bike: each kind's push, the bike slowed by a tenth, the rider
// thrown off by a barrier or a lamp post's second hit, and the reset of a recycled piece.
#include "game/road/impactor.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "tests/game/bike/ride_fixture.h"

namespace motoway {
namespace {

class ImpactorTest : public testing_support::RideFixture {
protected:
    Impactor& Prop(Impactor::imptype kind) {
        engine::GameObject& obj = engine().CreateGameObject("prop");
        obj.SetActive(false); // its kind is set before its creation step runs
        obj.transform().setPosition({3.f, 0.5f, 60.f});
        obj.AddComponent<engine::BoxCollider>();
        auto& prop = obj.AddComponent<Impactor>();
        prop.imp = kind;
        obj.SetActive(true);
        prop.rig->setUseGravity(false);
        return prop;
    }
    void Hit(Impactor& prop) { prop.touch(*rider, engine::Collision()); }
};

TEST_F(ImpactorTest, APlainObjectIsFlungEachTimeAndNeverThrowsTheRider) {
    StartRace();
    Impactor& prop = Prop(Impactor::imptype::putong);
    body->setVelocity({0.f, 0.f, 10.f});
    for (int i = 1; i <= 3; ++i) {
        Hit(prop);
        EXPECT_EQ(prop.rig->velocity(), engine::Vector3(0.f, 4.f * i, 3.f * i));
        EXPECT_NEAR(body->velocity().z, 10.f * std::pow(0.9f, float(i)), 1e-4f);
    }
    EXPECT_TRUE(drive->isdrive);
    EXPECT_EQ(rider->timer, 0.f);
    EXPECT_TRUE(Playing(musicclass::zhuangjilangan));
}

TEST_F(ImpactorTest, ALampPostThrowsTheRiderOnItsSecondHitUntilItsPieceIsRecycled) {
    StartRace();
    Impactor& post = Prop(Impactor::imptype::ludeng);
    EXPECT_FLOAT_EQ(post.rig->mass(), 10000.f);
    Hit(post);
    EXPECT_EQ(post.rig->velocity(), engine::Vector3(0.f, 0.f, 10.f));
    EXPECT_EQ(post.nowimptype, Impactor::imptype::bansheng);
    EXPECT_TRUE(drive->isdrive);
    Hit(post);
    EXPECT_FALSE(drive->isdrive);
    EXPECT_FLOAT_EQ(rider->timer, 3.f);
    EXPECT_EQ(rider->player->parent(), nullptr);

    post.transform().setPosition({9.f, 2.f, 70.f});
    post.remake();
    EXPECT_EQ(post.nowimptype, Impactor::imptype::ludeng);
    EXPECT_EQ(post.transform().position(), engine::Vector3(3.f, 0.5f, 60.f));
    EXPECT_EQ(post.worldv3, engine::Vector3(3.f, 0.5f, 60.f));
    EXPECT_EQ(post.rig->velocity(), engine::Vector3());
    EXPECT_EQ(post.rig->constraints(), engine::RigidbodyConstraints::FreezeRotation);
    post.addbody();
    EXPECT_EQ(post.rig->constraints(), engine::RigidbodyConstraints::None);
}

TEST_F(ImpactorTest, ABarrierThrowsTheRiderForwardAtOnce) {
    StartRace();
    Impactor& barrier = Prop(Impactor::imptype::bansheng);
    body->setVelocity({0.f, 0.f, 10.f});
    Hit(barrier);
    EXPECT_FALSE(drive->isdrive);
    EXPECT_EQ(rider->player->parent(), nullptr);
    // Tripped: tipped forward with the speed it had, then slowed by the hit.
    EXPECT_NEAR(body->velocity().z, 9.f, 1e-4f);
    EXPECT_NEAR(body->velocity().y, 4.5f, 1e-4f);
}

// Free at creation so the first knock tumbles it; held upright from a reset until it is hit, so a
// recycled piece's objects do not topple on their own.
TEST_F(ImpactorTest, EveryKindIsHeldUprightOnlyFromAResetToItsNextHit) {
    StartRace();
    for (auto kind :
         {Impactor::imptype::putong, Impactor::imptype::ludeng, Impactor::imptype::bansheng}) {
        Impactor& prop = Prop(kind);
        EXPECT_EQ(prop.rig->constraints(), engine::RigidbodyConstraints::None);
        prop.remake();
        EXPECT_EQ(prop.rig->constraints(), engine::RigidbodyConstraints::FreezeRotation);
        Hit(prop);
        EXPECT_EQ(prop.rig->constraints(), engine::RigidbodyConstraints::None);
    }
}

} // namespace
} // namespace motoway
