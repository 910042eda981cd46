// The race's weather: the draw's three bands, the player's switch, and the object riding along
// with the bike at road level.
#include "game/road/weather.h"

#include <cstdint>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "game/data/game_data.h"
#include "tests/game/bike/ride_fixture.h"

namespace motoway {
namespace {

/// A seed whose first draw in [0, 100) is `r`.
std::uint64_t SeedDrawing(int r) {
    for (std::uint64_t seed = 1;; ++seed) {
        engine::Random generator(seed);
        if (generator.Range(0, 100) == r) return seed;
    }
}

class WeatherTest : public testing_support::RideFixture {
protected:
    /// A weather object with both effects idle, its start still to come.
    weather& Weather() {
        engine::GameObject& obj = engine().CreateGameObject("weather");
        obj.SetActive(false); // so the effects wake up idle, as the scene's do
        obj.transform().setPosition({5.f, 5.f, 5.f});
        auto& sky = obj.AddComponent<weather>();
        sky.rain = Effect(obj, "rain");
        sky.snow = Effect(obj, "snow");
        obj.SetActive(true);
        return sky;
    }
    /// Starts `sky` in the next frame with the game's random numbers seeded to draw `r` first.
    void StartWith(int r) {
        engine().random().InitState(SeedDrawing(r));
        Ride();
    }

private:
    engine::ParticleSystem& Effect(engine::GameObject& parent, const char* name) {
        auto& par = engine()
                        .CreateGameObject(name, &parent.transform())
                        .AddComponent<engine::ParticleSystem>();
        par.playOnAwake = false;
        return par;
    }
};

TEST_F(WeatherTest, TheDrawPicksClearRainOrSnow) {
    enum Outcome { clear, rain, snow };
    const struct {
        int r;
        Outcome outcome;
    } cases[] = {{0, clear}, {33, clear}, {34, rain}, {66, rain}, {67, snow}, {99, snow}};
    for (const auto& c : cases) {
        weather& sky = Weather();
        engine::Ref<engine::GameObject> object = sky.gameObject();
        engine::Ref<engine::ParticleSystem> rainEffect = sky.rain, snowEffect = sky.snow;
        engine::LogCapture log;
        StartWith(c.r);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "weather: drew " + std::to_string(c.r)))
            << c.r;
        if (c.outcome == clear) {
            EXPECT_FALSE(object) << c.r;
            continue;
        }
        ASSERT_TRUE(object) << c.r;
        EXPECT_EQ(sky.wheClas(), c.outcome == rain ? weatherClass::rain : weatherClass::snow);
        EXPECT_EQ(rainEffect->isPlaying(), c.outcome == rain) << c.r;
        EXPECT_EQ(snowEffect->isPlaying(), c.outcome == snow) << c.r;
        engine().Destroy(*object);
    }
}

TEST_F(WeatherTest, WeatherSwitchedOffRemovesTheObjectYetStillDraws) {
    game_data::Single().userdata.isopenweather = false;
    for (int r : {34, 67}) {
        engine::Ref<engine::GameObject> object = Weather().gameObject();
        StartWith(r);
        EXPECT_FALSE(object) << r;
        engine::Random same(SeedDrawing(r));
        same.Range(0, 100);
        EXPECT_EQ(engine().random().Range(0, 1 << 30), same.Range(0, 1 << 30))
            << "the weather's draw was skipped for " << r;
    }
}

TEST_F(WeatherTest, TheObjectFollowsTheRiderAlongTheRoadOnly) {
    StartRace(); // a parked bike is held in the middle of the road
    weather& sky = Weather();
    engine::Transform& bike = *race->player;
    bike.setPosition({3.f, 2.f, 80.f});
    StartWith(50);
    for (float z : {80.f, 140.f}) {
        bike.setPosition({3.f, 2.f, z});
        Ride();
        ASSERT_FLOAT_EQ(bike.position().x, 3.f);
        EXPECT_EQ(sky.transform().position(), engine::Vector3(0.f, 0.f, bike.position().z));
    }
}

TEST_F(WeatherTest, SettingTheWeatherPlaysItsEffectAndLeavesTheOther) {
    weather& sky = Weather();
    StartWith(40);
    ASSERT_TRUE(sky.rain->isPlaying());
    sky.setwheClas(weatherClass::snow);
    EXPECT_EQ(sky.wheClas(), weatherClass::snow);
    EXPECT_TRUE(sky.snow->isPlaying());
    EXPECT_TRUE(sky.rain->isPlaying());
}

} // namespace
} // namespace motoway
