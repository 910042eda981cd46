#include "game/race/ui_win.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/audio/music.h"
#include "game/data/game_data.h"
#include "game/data/text_number.h"
#include "game/race/game.h"
#include "game/race/ui_core.h"
#include "game/race/win_star.h"
#include "game/road/jiangbei.h"
#include "game/services/event_center.h"
#include "game/ui/ui_event_listener.h"

namespace motoway {

namespace {

constexpr std::int32_t kDoubleRewardAd = 1;
/// Past the finish by more than these distances earns two and three stars.
constexpr float kTwoStars = 100.f;
constexpr float kThreeStars = 200.f;
/// The count-up runs 1 / 0.3 seconds; the money sound plays every half second of it.
constexpr float kCountUpSpeed = 0.3f;
constexpr float kMoneySoundEvery = 0.5f;

std::int32_t StarsFor(float pastFinish) {
    if (pastFinish > kThreeStars) return 3;
    if (pastFinish > kTwoStars) return 2;
    return 1;
}

std::string MoneyText(std::int32_t amount) {
    return "X" + Int32Text(amount);
}

} // namespace

void UI_win::Awake() {
    starlist.clear();
    if (starobj) {
        for (engine::Transform* star : starobj->children()) {
            starlist.emplace_back(*star);
            star->gameObject().SetActive(false);
            star->gameObject().AddComponent<win_star>();
        }
    }
    if (get) UIEventClick::GET(*get, UIEventProxy(*this, &UI_win::getmoney));
    if (double_) UIEventClick::GET(*double_, UIEventProxy(*this, &UI_win::doublemoney));
    EventCenter::AddListener(EventTypeEnum::AdDoubleLevelReward,
                             CallBack<>(*this, &UI_win::Ad1CallBack));
    m_listening = true;
}

void UI_win::OnDestroy() {
    // The bus may already be gone when the whole game shuts down.
    if (!m_listening || !EventCenter::Bound()) return;
    EventCenter::RemoveListener(EventTypeEnum::AdDoubleLevelReward,
                                CallBack<>(*this, &UI_win::Ad1CallBack));
    m_listening = false;
}

void UI_win::wakeup() {
    ischange = true;
    lerpdata = 0.f;
    const game* race = game::Single();
    longs = transform().position().z - (race ? race->maxdistance : 0.f);
    const std::int32_t stars = StarsFor(longs);
    game_data& data = game_data::Single();
    // Before the reward: a first clear moves nowlevel on, so the reward is read from the next
    // level's row, as the game has always paid it.
    data.clearance(stars);
    starnum = stars;
    gameObject().SetActive(true);
    data.countmoney(longs);
    if (money) money->setText(MoneyText(data.moneynum));
    next();
}

void UI_win::Update() {
    if (!ischange) return;
    const float dt = time().deltaTime();
    addmoneymusic += dt;
    if (addmoneymusic > kMoneySoundEvery) {
        addmoneymusic = 0.f;
        music::PlayIfAny(musicclass::getmoney, true);
    }
    const game_data& data = game_data::Single();
    const auto shownDistance = static_cast<std::int32_t>(engine::Mathf::Lerp(longs, 0.f, lerpdata));
    if (showdistance) showdistance->setText(Int32Text(shownDistance) + "M");
    const auto shownBonus = static_cast<std::int32_t>(
        engine::Mathf::Lerp(0.f, static_cast<float>(data.addmoney), lerpdata));
    if (money) money->setText(MoneyText(data.moneynum) + "+" + Int32Text(shownBonus));
    lerpdata += dt * kCountUpSpeed;
    if (lerpdata > 1.f) {
        ischange = false;
        lerpdata = 1.f;
        if (showdistance) showdistance->setText("");
        if (money) money->setText(MoneyText(data.reaulemoney));
    }
}

void UI_win::next() {
    if (starnum < showkey + 1) return;
    if (static_cast<std::size_t>(showkey) < starlist.size())
        if (engine::Transform* star = starlist[static_cast<std::size_t>(showkey)].get())
            star->gameObject().SetActive(true);
    ++showkey;
}

void UI_win::getmoney(engine::GameObject& /*clicked*/) {
    active();
    game_data::Single().getmoney();
    if (UI_core* core = UI_core::Single()) core->gameend();
}

void UI_win::doublemoney(engine::GameObject& /*clicked*/) {
    game_data::Single().ShowRewardAD(kDoubleRewardAd);
}

void UI_win::Ad1CallBack() {
    game_data::Single().doublemoney();
    getmoney(gameObject());
}

void UI_win::active() {
    for (const engine::Ref<engine::Transform>& star : starlist)
        if (star) star->gameObject().SetActive(false);
    gameObject().SetActive(false);
    showkey = 0;
}

void UI_win::addjiangbei(std::int32_t number) {
    if (!jiangbei_) {
        engine::Log::Warning("UI_win: no trophy popup (jiangbei_) to show trophy {}", number);
        return;
    }
    jiangbei_->id = number;
    jiangbei_->gameObject().SetActive(true);
    // The footer's red dot on the achievements tab follows isOpenSucccessModelRad, which the
    // grant has set; the footer shows it when the menus come back.
}

} // namespace motoway
