#include "game/race/ui_core.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/bike/bike_animation.h"
#include "game/data/data_manager.h"
#include "game/data/game_data.h"
#include "game/data/text_number.h"
#include "game/race/game.h"
#include "game/race/game_controller.h"
#include "game/race/ui_running.h"
#include "game/race/ui_timeout.h"
#include "game/services/log_server_manager.h"
#include "game/ui/ui_bullerframe.h"
#include "game/ui/ui_head.h"
#include "game/ui/ui_index.h"

namespace motoway {

namespace {

/// The telemetry reason of a bike purchase ("vehicle purchase").
constexpr const char* kBuyReason = "购买车辆";

bool Owns(const userdata& record, const std::string& id) {
    for (const std::string& owned : record.hascarid)
        if (owned == id) return true;
    return false;
}

void ShowMoneyInHeader(std::int32_t money) {
    UI_core* core = UI_core::Single();
    if (!core || !core->head || !core->head->money) return;
    core->head->money->setText(Int32Text(money));
}

} // namespace

UI_core* UI_core::UI_core_ = nullptr;

void UI_core::Awake() {
    // The root sits under its canvas; keeping the canvas keeps the whole interface.
    engine::Transform* parent = transform().parent();
    engine().DontDestroyOnLoad(parent ? parent->root().gameObject() : gameObject());
    loadscene(-1);
    UI_core_ = this;
    texlist.clear();
    thistrans = gameObject().GetComponent<engine::RectTransform>();
    userdata::SetMoneyHook(&ShowMoneyInHeader);
}

void UI_core::Start() {
    game_controller::newcontroller();
    StartCoroutine(game_data::CountTime());
    // Without a telemetry client (reports off, or a scene without one) the launch goes unsaid.
    if (auto* telemetry = LogServerManager::Instance()) telemetry->LogEnterFirst();
}

void UI_core::Update() {
    if (input().pointerDownThisFrame()) lastv2 = input().pointerPosition();
}

void UI_core::LateUpdate() {
    // After every Update and routine of the frame, so the start is seen in the frame it came.
    game* race = game::Single();
    if (!race) return;
    if (m_race.get() != race) {
        m_race = *race;
        m_raceStartedAt.reset();
    }
    if (!m_raceStartedAt && race->state() >= gamestate::start)
        m_raceStartedAt = time().timeAsDouble();
}

void UI_core::KeepLastRace() {
    const game* race = game::Single();
    if (!race || race->state() == gamestate::wait) return;
    LastRace last;
    last.state = race->state();
    last.nowlasttime = race->nowlasttime;
    // nowdistance stops at the line once the race is won; the bike's z is where it coasted to,
    // as the HUD's past-the-finish label has it.
    if (race->state() >= gamestate::toend)
        last.pastFinish =
            (race->player ? race->player->position().z : race->nowdistance) - race->maxdistance;
    if (const BikeAnimation* rider = race->player_bikeanimation.get())
        last.crashes = rider->crashes;
    last.level = m_raceLevel > 0 ? m_raceLevel : game_data::Single().userdata.nowlevel + 1;
    if (m_race.get() == race && m_raceStartedAt)
        last.seconds = time().timeAsDouble() - *m_raceStartedAt;
    lastRace = last;
}

void UI_core::OnDestroy() {
    if (UI_core_ != this) return;
    userdata::SetMoneyHook(nullptr);
    game_controller::Release();
    UI_core_ = nullptr;
}

UI_running* UI_core::Hud() {
    return UI_core_ ? UI_core_->run.get() : nullptr;
}

void UI_core::loadscene(int index) {
    if (scenelist.empty()) {
        engine::Log::Error("UI_core: scenelist is empty; the interface root needs the name of "
                           "at least one race scene");
        return;
    }
    const int count = static_cast<int>(scenelist.size());
    if (index == -1) {
        const int level = game_data::Single().userdata.nowlevel;
        index = ((level % count) + count) % count;
    }
    if (index < 0 || index >= count) {
        engine::Log::Error("UI_core: no race scene at index {} of {}", index, count);
        return;
    }
    engine().sceneManager().LoadScene(scenelist[static_cast<std::size_t>(index)]);
}

void UI_core::gamestart() {
    // The results screen may clear the level before the race ends; the level raced is this one.
    m_raceLevel = game_data::Single().userdata.nowlevel + 1;
    if (engine::Transform* menus = transform().GetChild(0)) menus->gameObject().SetActive(false);
    if (run) run->gameObject().SetActive(true);
}

void UI_core::gameend() {
    KeepLastRace();
    // A race left from the HUD while a time-out screen is up must not leave the menus frozen.
    for (UI_timeout* screen : {timeout.get(), timeout_nodieed.get()})
        if (screen) screen->gameObject().SetActive(false);
    time().setTimeScale(1.f);
    loadscene(-1);
    if (engine::Transform* menus = transform().GetChild(0)) menus->gameObject().SetActive(true);
    if (run) run->gameObject().SetActive(false);
}

bool UI_core::buycar(const std::string& id, bool Free) {
    game_data& data = game_data::Single();
    userdata& record = data.userdata;
    if (Owns(record, id)) return false;
    auto& bikes = DataManager::Instance(engine()).list_CarData;
    LogServerManager* telemetry = LogServerManager::Instance();
    for (std::size_t row = 0; row < bikes.size(); ++row) {
        if (bikes[row].Id != id) continue;
        const int i = static_cast<int>(row);
        if (Free) {
            record.hascarid.push_back(id);
            if (index) index->addcar(i);
            // Saved at once: the free bike is given on a time-out screen, and a player who quits
            // there would otherwise lose it.
            data.savedata();
            return true;
        }
        const std::optional<std::int32_t> price = ParseInt32(bikes[row].Money);
        if (!price) {
            engine::Log::Error("bike '{}' has no whole-number price ('{}')", id, bikes[row].Money);
            continue;
        }
        if (record.money() >= *price) {
            if (telemetry) {
                telemetry->LogMoneyChange(*price, kBuyReason + Int32Text(i));
                telemetry->LogItemChange(Int32Text(i), kBuyReason);
            }
            record.set_money(record.money() - *price);
            record.hascarid.push_back(id);
            if (index) index->addcar(i);
            if (UI_bullerframe* popup = addbullerform()) popup->successBuy(i);
            data.savedata();
            return true;
        }
        if (UI_bullerframe* popup = addbullerform()) popup->notmoney();
    }
    return false;
}

UI_bullerframe* UI_core::addbullerform() {
    if (!bullerframe) {
        engine::Log::Error("UI_core: no message pop-up template (bullerframe) is set");
        return nullptr;
    }
    engine::GameObject& made = engine().Instantiate(*bullerframe, &transform());
    UI_bullerframe* popup = made.GetComponent<UI_bullerframe>();
    if (!popup)
        engine::Log::Error("UI_core: the pop-up template '{}' has no UI_bullerframe",
                           bullerframe->path());
    return popup;
}

void UI_core::addtex(UI_text& label, const std::string& id) {
    texlist.emplace_back(label, id);
}

} // namespace motoway
