#include "game/road/weather.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "game/data/game_data.h"
#include "game/race/game.h"

namespace motoway {

namespace {

constexpr int kLastClearDraw = 33;
constexpr int kLastRainDraw = 66;

/// The player's weather switch; a game without a save keeps the weather on.
bool WeatherSwitchedOn() {
    return !game_data::Bound() || game_data::Single().userdata.isopenweather;
}

} // namespace

void weather::Start() {
    // Drawn whether or not the player wants weather, so the switch never changes what the rest
    // of a seeded race draws.
    choose(random().Range(0, 100));
}

void weather::choose(int r) {
    engine::Log::Debug("weather: drew {}", r);
    if (r <= kLastClearDraw || !WeatherSwitchedOn()) {
        engine().Destroy(gameObject());
    } else if (r <= kLastRainDraw) {
        wheClas_ = weatherClass::rain;
        if (rain) rain->Play();
    } else {
        wheClas_ = weatherClass::snow;
        if (snow) snow->Play();
    }
    v3 = engine::Vector3();
}

void weather::setweatcher(weatherClass weaclas) {
    wheClas_ = weaclas;
    const engine::Ref<engine::ParticleSystem>& effect = weaclas == weatherClass::snow ? snow : rain;
    if (effect) effect->Play();
}

void weather::Update() {
    const game* race = game::Single();
    if (race && race->player) v3.z = race->player->position().z;
    transform().setPosition(v3);
}

} // namespace motoway
