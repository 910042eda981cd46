/*
 * Freezes the race while the player chooses, then either puts time back on the clock or ends the
 * run. Enabling the object stops game time and the kaichesheng sound and disabling it brings both
 * back, so every way out only has to deactivate the object. The free offer and the rewarded video
 * both end in Revive.
 */
#include "game/race/ui_timeout.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "game/audio/music.h"
#include "game/data/game_data.h"
#include "game/race/game.h"
#include "game/race/ui_core.h"
#include "game/services/event_center.h"
#include "game/services/log_server_manager.h"

namespace motoway {

namespace {

constexpr float kReviveSeconds = 20.f;
constexpr std::int32_t kReviveAd = 2;
/// The bike the first time-out screen gives away.
constexpr const char* kReviveBike = "2";

} // namespace

void UI_timeout::Awake() {
    // The first screen must not hear the video's reward, or one AdRespawn could revive the race
    // through both screens.
    if (farst) return;
    EventCenter::AddListener(EventTypeEnum::AdRespawn, CallBack<>(*this, &UI_timeout::Ad2CallBack));
    m_listening = true;
}

void UI_timeout::OnDestroy() {
    // The bus may already be gone when the whole game shuts down.
    if (!m_listening || !EventCenter::Bound()) return;
    EventCenter::RemoveListener(EventTypeEnum::AdRespawn,
                                CallBack<>(*this, &UI_timeout::Ad2CallBack));
    m_listening = false;
}

void UI_timeout::Start() {
    if (bike) bike->onClick.Add({*this, &UI_timeout::bike_function});
    if (addtime) addtime->onClick.Add({*this, &UI_timeout::addtime_function});
}

void UI_timeout::OnEnable() {
    time().setTimeScale(0.f);
    music::StopIfAny(musicclass::kaichesheng);
}

void UI_timeout::OnDisable() {
    // The scale returns to 1 whatever it was before the screen came up.
    time().setTimeScale(1.f);
    music::PlayIfAny(musicclass::kaichesheng, false);
}

void UI_timeout::show() {
    gameObject().SetActive(true);
}

void UI_timeout::addtime_function() {
    if (farst)
        firstdie();
    else
        game_data::Single().ShowRewardAD(kReviveAd);
}

void UI_timeout::firstdie() {
    if (UI_core* core = UI_core::Single()) core->buycar(kReviveBike, true);
    Revive();
}

void UI_timeout::Ad2CallBack() {
    Revive();
}

void UI_timeout::Revive() {
    if (game* race = game::Single()) {
        // Time is added before the race resumes, so it continues with time on its clock. With no
        // race loaded the screen still hides.
        race->addtime(kReviveSeconds);
        race->continue_();
    }
    gameObject().SetActive(false);
}

void UI_timeout::bike_function() {
    // The report goes first, so nowlevel is read before gameend runs.
    if (LogServerManager* telemetry = LogServerManager::Instance())
        telemetry->LogMissionPassEvent(game_data::Single().userdata.nowlevel, 0);
    if (UI_core* core = UI_core::Single()) core->gameend();
    gameObject().SetActive(false);
}

} // namespace motoway
