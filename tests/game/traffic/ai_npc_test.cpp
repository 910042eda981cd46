// Passing a traffic car: riding into its pass zone plays the passing sound every time and the
// car's horn in about six passes out of ten.
#include "game/traffic/ai_npc.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "tests/game/bike/ride_fixture.h"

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

} // namespace
} // namespace motoway
