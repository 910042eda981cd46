#include "game/race/ui_running.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/text_number.h"
#include "game/race/game.h"
#include "game/race/ui_core.h"
#include "game/race/ui_ready_timer.h"
#include "game/ui/ui_event_listener.h"

namespace motoway {

namespace {

/// The time label turns towards the warning colour below this many seconds.
constexpr float kWarningSeconds = 5.f;

std::string TwoDigits(std::int32_t n) {
    return (n <= 9 ? "0" : "") + Int32Text(n);
}

/// Whole units toward zero, with the "M" the distance labels carry.
std::string Metres(float units) {
    return Int32Text(engine::Mathf::SaturateToInt(std::trunc(static_cast<double>(units)))) + "M";
}

} // namespace

void UI_running::Awake() {
    if (backbutton) UIEventClick::GET(*backbutton, UIEventProxy(*this, &UI_running::esc));
    lasthide = 0;
    if (progress) rtf = progress->GetComponent<engine::RectTransform>();
    if (bufffather) bufffather->SetActive(false);
}

void UI_running::OnEnable() {
    if (win_show) win_show->setText("");
    if (endlongs) endlongs->setText("");
    if (lasttime) lasttime->setColor(engine::Color::White());
    if (bufffather) bufffather->SetActive(false);
}

void UI_running::OnGUI() {
    const game* race = game::Single();
    if (!race) return; // between race scenes: the HUD keeps what it last showed
    maxspeed = race->maxfuel;
    nowspeed = race->fuel;
    maxdistance = race->maxdistance;
    nowdistance = race->nowdistance;

    if (fule && maxspeed != 0.f) fule->setFillAmount(nowspeed / maxspeed);
    if (rtf) {
        // Not clamped: the controller stops measuring at the finish, so the bar stays just
        // past its end. Before a level is set there is no distance to divide by.
        const float done = maxdistance != 0.f ? nowdistance / maxdistance : 0.f;
        rtf->setAnchorMax(engine::Vector2(done, 1.f));
        rtf->setOffsetMin(engine::Vector2(0.f, 0.f));
        rtf->setOffsetMax(engine::Vector2(0.f, 0.f));
    }

    nowlasttime = race->nowlasttime < 0.f ? 0.f : race->nowlasttime;
    second = engine::Mathf::FloorToInt(nowlasttime);
    millisecond = engine::Mathf::FloorToInt((nowlasttime - std::floor(nowlasttime)) * 100.f);
    if (lasttime) {
        lasttime->setText(TwoDigits(second) + ":" + TwoDigits(millisecond));
        if (nowlasttime < kWarningSeconds)
            lasttime->setColor(engine::Color::Lerp(engine::Color::White(), timeEndColor,
                                                   curve.Evaluate(nowlasttime)));
    }
}

void UI_running::esc(engine::GameObject& /*obj*/) {
    UI_core* core = UI_core::Single();
    if (!core) return;
    core->gameend();
    if (core->readyTimer) core->readyTimer->stopready();
}

void UI_running::updateendlongs() {
    if (endlongs) endlongs->setText(Metres(maxdistance - nowdistance));
}

void UI_running::toend() {
    const game* race = game::Single();
    if (!win_show || !race || !race->player) return;
    win_show->setText(Metres(race->player->position().z - race->maxdistance));
}

void UI_running::setbuff(std::int32_t level) {
    if (level == 0) {
        if (bufffather) bufffather->SetActive(false);
        return;
    }
    if (anm) anm->SetTrigger("setdata");
    if (bufffather) bufffather->SetActive(true);
    if (buffnum) buffnum->setText(Int32Text(level));
}

} // namespace motoway
