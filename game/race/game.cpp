#include "game/race/game.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/input.h"
#include "engine/render/color.h"
#include "engine/ui/text.h"
#include "game/audio/music.h"
#include "game/bike/bike_animation.h"
#include "game/bike/forworld_drive.h"
#include "game/bike/player_controller.h"
#include "game/data/data_manager.h"
#include "game/data/game_data.h"
#include "game/data/text_number.h"
#include "game/race/ui_core.h"
#include "game/race/ui_running.h"
#include "game/race/ui_timeout.h"
#include "game/services/log_server_manager.h"

namespace motoway {

namespace {

/// The bike whose ownership decides which time-out screen a player sees.
constexpr const char* kRevivalBike = "2";

bool Owns(const std::string& id) {
    const auto& owned = game_data::Single().userdata.hascarid;
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

/// A time-out screen of the interface root is up.
bool TimeOutScreenUp() {
    const UI_core* core = UI_core::Single();
    if (!core) return false;
    for (const UI_timeout* screen : {core->timeout.get(), core->timeout_nodieed.get()})
        if (screen && screen->gameObject().activeSelf()) return true;
    return false;
}

} // namespace

game* game::game_ = nullptr;

void game::Awake() {
    game_ = this;
    if (player) {
        player_forworld = player->gameObject().GetComponent<forworld_drive>();
        player_controller = player->gameObject().GetComponent<motoway::player_controller>();
        if (player_controller) player_bikeanimation = player_controller->bikeanimation;
    }
    maxfuel = 300.f;
}

void game::Start() {
    changecar();
    timeouttime = 0.f;
}

void game::OnDestroy() {
    if (game_ == this) game_ = nullptr;
}

void game::changecar() {
    if (car) engine().Destroy(*car);
    car.reset();
    if (!player_forworld || !player_forworld->mainbody) return;
    auto& bikes = DataManager::Instance(engine()).list_CarData;
    const std::int32_t usecar = game_data::Single().userdata.usecar;
    if (usecar < 0 || static_cast<std::size_t>(usecar) >= bikes.size()) {
        engine::Log::Error("game: the selected bike {} is not in the bike table ({} rows)", usecar,
                           bikes.size());
        return;
    }
    const std::string& url = bikes[static_cast<std::size_t>(usecar)].Modelurl;
    const engine::Prefab* model = engine().resources().Load(url);
    if (!model) {
        engine::Log::Error("game: no bike model template at '{}'", url);
        return;
    }
    engine::GameObject& made = engine().Instantiate(*model, player_forworld->mainbody.get());
    car = made;
    engine::Transform& root = made.transform();
    player_forworld->wheel1 = root.childCount() > 1 ? &root.GetChild(1)->gameObject() : nullptr;
    player_forworld->wheel2 = root.childCount() > 2 ? &root.GetChild(2)->gameObject() : nullptr;
}

void game::gamestart() {
    // The play button can be pressed again while the intro runs; a second start would place a
    // second finish line and restart the clock.
    if (state_ != gamestate::wait) return;
    state_ = gamestate::ready;
    game_core = player;

    DataManager& tables = DataManager::Instance(engine());
    userdata& record = game_data::Single().userdata;
    if (record.usecar >= 0 &&
        static_cast<std::size_t>(record.usecar) < tables.list_CarData.size()) {
        const CarData& bike = tables.list_CarData[static_cast<std::size_t>(record.usecar)];
        const auto top = ParseInt32(bike.Maxsspeed);
        const auto power = ParseInt32(bike.Addspeed);
        if (player_forworld && top && power) {
            player_forworld->maxspeed = static_cast<float>(*top);
            player_forworld->addspeed = static_cast<float>(*power) * 5.f;
        } else if (!top || !power) {
            engine::Log::Error("game: bike '{}' has no whole-number Maxsspeed/Addspeed", bike.Id);
        }
    } else {
        engine::Log::Error("game: the selected bike {} is not in the bike table", record.usecar);
    }

    const LevelData& level = tables.getleverdata(record.nowlevel);
    if (const auto distance = ParseInt32(level.Distance))
        maxdistance = static_cast<float>(*distance);
    else
        engine::Log::Error("game: level '{}' has no whole-number Distance ('{}')", level.Id,
                           level.Distance);
    if (End && !End->gameObject().prefab()) {
        engine::Log::Error("game: the finish line '{}' was not built from a template",
                           End->gameObject().name());
    } else if (End) {
        engine::GameObject& line =
            engine().Instantiate(End->gameObject(), engine::Vector3(0.f, 0.f, maxdistance),
                                 engine::Quaternion::identity());
        End = line.transform();
    }
    if (const auto limit = ParseDecimal(level.Time))
        maxlasttime = nowlasttime = static_cast<float>(*limit);
    else
        engine::Log::Error("game: level '{}' has no time limit ('{}')", level.Id, level.Time);

    if (auto* telemetry = LogServerManager::Instance()) telemetry->LogStartBattle();
}

void game::start() {
    state_ = gamestate::start;
    if (music* sounds = music::Single()) sounds->playBGM();
    if (player_bikeanimation) player_bikeanimation->statyend();
}

void game::ready() {
    state_ = gamestate::ready;
}

void game::toend() {
    music::PlayIfAny(musicclass::shengli, false);
    music::PlayIfAny(musicclass::jiasu, false);
    state_ = gamestate::toend;
    if (player_forworld) player_forworld->afterEnd();
}

void game::notfuel() {
    music::PlayIfAny(musicclass::shache, false);
    music::StopIfAny(musicclass::shengLiChongCi);
    state_ = gamestate::notfuel;
    if (player_forworld) player_forworld->notfuel();
}

void game::timeout() {
    if (UI_running* hud = UI_core::Hud(); hud && hud->lasttime)
        hud->lasttime->setColor(engine::Color::Red());
    if (player_forworld && player_forworld->rb) {
        engine::Rigidbody& body = *player_forworld->rb;
        body.setVelocity(body.velocity() * 0.95f);
        if (body.velocity().magnitude() < 3.f) gamestop();
    }
    timeouttime -= time().deltaTime();
    if (timeouttime < -1.f) gamestop();
}

void game::gamestop() {
    state_ = gamestate::gamestop;
    time().setTimeScale(0.f);
    UI_core* core = UI_core::Single();
    if (!core) return;
    UI_timeout* screen = Owns(kRevivalBike) ? core->timeout.get() : core->timeout_nodieed.get();
    if (screen) screen->show();
}

void game::continue_() {
    state_ = gamestate::start;
    time().setTimeScale(1.f);
}

void game::addtime(float seconds) {
    nowlasttime += seconds;
}

void game::stop() {
    state_ = gamestate::stop;
}

engine::GameObject* game::getenemy() {
    if (enemylist.empty()) {
        engine::Log::Error("game: enemylist is empty; the race scene needs a traffic template");
        return nullptr;
    }
    const int i = random().Range(0, static_cast<int>(enemylist.size()));
    return enemylist[static_cast<std::size_t>(i)].get();
}

void game::Update() {
    const float dt = time().deltaTime();
    engine::Rigidbody* body = player_forworld ? player_forworld->rb.get() : nullptr;
    switch (state_) {
    case gamestate::wait:
        if (player_forworld) {
            if (engine::Physics::Raycast(engine(), engine::Vector3(0.f, 10.f, 0.f),
                                         engine::Vector3::down(), hit, 30.f, 1)) {
                v3 = hit.point + engine::Vector3(0.f, 0.1f, 0.f);
                player_forworld->transform().setPosition(v3);
            }
        }
        if (body) body->setVelocity(engine::Vector3());
        if (input().pointerDownThisFrame()) music::PlayIfAny(musicclass::touch, true);
        break;
    case gamestate::start:
        if (player_forworld) nowdistance = player_forworld->transform().position().z;
        if (nowdistance > maxdistance) toend();
        if (nowlasttime <= 0.f) {
            nowlasttime = 0.f;
            timeout();
        } else {
            nowlasttime -= dt;
        }
        if (UI_running* hud = UI_core::Hud()) hud->updateendlongs();
        if (nowlasttime < 5.f) music::PlayIfAny(musicclass::daojishi, false);
        break;
    case gamestate::gamestop:
        // An advert closing puts the time scale back to 1 while the time-out screen is still
        // up; the race stays frozen, with the bike held where it stopped, until a button on
        // the screen leads on. Once the screen is gone (the race left from the HUD, its scene
        // about to be reloaded) time must run for the menus.
        if (TimeOutScreenUp()) time().setTimeScale(0.f);
        if (body) {
            body->setVelocity(engine::Vector3());
            body->setAngularVelocity(engine::Vector3());
        }
        break;
    case gamestate::toend:
        if (UI_running* hud = UI_core::Hud(); hud && hud->endlongs) hud->endlongs->setText("0M");
        music::StopIfAny(musicclass::daojishi);
        music::PlayIfAny(musicclass::kaichesheng, false);
        music::PlayIfAny(musicclass::shengLiChongCi, false);
        fuel -= 30.f * dt;
        if (fuel <= 0.f) notfuel();
        if (UI_running* hud = UI_core::Hud()) hud->toend();
        break;
    case gamestate::notfuel:
        music::StopIfAny(musicclass::jiasu);
        if (player_forworld) player_forworld->notfuel_update();
        if (UI_running* hud = UI_core::Hud()) hud->toend();
        break;
    case gamestate::ready:
    case gamestate::stop:
    case gamestate::play:
        break;
    }
}

} // namespace motoway
