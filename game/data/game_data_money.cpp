/*
 * Works out level rewards, pays money and records level clears and trophies. countmoney prepares
 * the reward, doublemoney may raise it, and the getmoney overloads narrow down to the one that
 * changes the balance, starts the coins and saves. clearance stores the stars and passes every
 * fifth level on to setachievement. The interface and telemetry objects are optional: where one is
 * absent, its effect is skipped and the record still changes.
 */
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/music.h"
#include "game/data/data_manager.h"
#include "game/data/game_data.h"
#include "game/data/text_number.h"
#include "game/race/ui_core.h"
#include "game/race/ui_win.h"
#include "game/services/log_server_manager.h"
#include "game/ui/show_money.h"

namespace motoway {

namespace {

constexpr std::int32_t kLevelRewardCoins = 10;
/// Trophy states: a grant stores kTrophyEarned but never replaces kTrophyKept.
constexpr std::int32_t kTrophyNotEarned = 0;
constexpr std::int32_t kTrophyEarned = 1;
constexpr std::int32_t kTrophyKept = 2;

/// The interface root's own size in interface units; zero while there is no root.
engine::Vector2 InterfaceSize() {
    UI_core* core = UI_core::Single();
    if (!core || !core->thistrans) return {};
    return core->thistrans->rect().size();
}

} // namespace

std::int32_t game_data::countmoney(float distance) {
    // Reads the row of nowlevel, which clearance advances on a first clear; called after that,
    // this would price the next level.
    const std::string& base = DataManager::Instance(m_engine).getleverdata(userdata.nowlevel).Money;
    if (const std::optional<std::int32_t> parsed = ParseInt32(base)) {
        moneynum = *parsed;
    } else {
        engine::Log::Error("level {} has no whole-number Money ('{}'); its reward is 0",
                           userdata.nowlevel + 1, base);
        moneynum = 0;
    }
    // The bonus is cut to whole money: distance 255 with base 50 gives 12.75, so 12, and a total
    // of 62.
    addmoney = static_cast<std::int32_t>(
        std::trunc(static_cast<double>(distance) * 0.001 * static_cast<double>(moneynum)));
    reaulemoney = moneynum + addmoney;
    return reaulemoney;
}

void game_data::doublemoney() {
    // moneynum and addmoney keep their values, so the total is no longer their sum, and a second
    // call doubles it again.
    reaulemoney *= 2;
}

void game_data::getmoney() {
    // "Level-clear reward": 通关 <level> 奖励.
    if (LogServerManager* telemetry = LogServerManager::Instance())
        telemetry->LogMoneyChange(reaulemoney, "通关" + Int32Text(userdata.nowlevel) + "奖励");
    // reaulemoney is not cleared by paying, so each call pays the reward again.
    getmoney(reaulemoney, kLevelRewardCoins);
}

void game_data::getmoney(std::int32_t amount, std::int32_t coins) {
    getmoney(amount, engine::Vector2(0.f, 0.f), coins);
}

void game_data::getmoney(std::int32_t amount, const engine::Vector2& from, std::int32_t coins) {
    // The balance changes here in one step; the coins are display only, so their number does not
    // affect the amount paid.
    userdata.set_money(userdata.money() + amount);
    music::PlayIfAny(musicclass::getmoney, true);
    for (std::int32_t i = 0; i < coins; ++i)
        showmoney(from);
    savedata();
}

void game_data::getmoney_mouse(std::int32_t amount, std::int32_t coins) {
    engine::Vector2 from;
    if (const UI_core* core = UI_core::Single()) {
        const engine::Vector2 size = InterfaceSize();
        // Scales the touch from screen pixels to interface units, then moves the origin to the
        // centre: x 750 on a 1000-pixel screen with an interface 800 wide gives 600 - 400 = 200. A
        // zero interface size gives the centre.
        from.x =
            core->lastv2.x / static_cast<float>(m_engine.screenWidth()) * size.x - size.x * 0.5f;
        from.y =
            core->lastv2.y / static_cast<float>(m_engine.screenHeight()) * size.y - size.y * 0.5f;
    }
    getmoney(amount, from, coins);
}

void game_data::showmoney(const engine::Vector2& from) {
    UI_core* core = UI_core::Single();
    if (!core || !core->showmoney) return;
    engine::GameObject& coinTemplate = core->showmoney->gameObject();
    // The copy gets the template's parent, so it lives in the same coordinate space as the
    // template.
    engine::GameObject& coin =
        m_engine.Instantiate(coinTemplate, coinTemplate.transform().parent());
    if (showMoney* flying = coin.GetComponent<showMoney>()) flying->setvalue(from);
}

void game_data::clearance(std::int32_t stars) {
    const std::int32_t level = userdata.nowlevel;
    if (LogServerManager* telemetry = LogServerManager::Instance())
        telemetry->LogMissionPassEvent(level, stars);
    // nowlevel counts from 0 and the level number from 1. Level 9 is number 10, which grants
    // trophy 10 / 5 - 1 = 1.
    const std::int32_t levelNumber = level + 1;
    if (levelNumber % achievementnumber == 0)
        setachievement(levelNumber / achievementnumber - 1, kTrophyEarned);
    auto& starsByLevel = userdata.leverStar;
    // leverStar has one entry per cleared level, so an index inside it means a replay, which can
    // raise the stars but does not advance nowlevel.
    if (static_cast<std::size_t>(level) < starsByLevel.size()) {
        std::int32_t& best = starsByLevel[static_cast<std::size_t>(level)];
        if (best < stars) best = stars;
    } else {
        if (levelNumber % 3 == 0) userdata.rankshow = true;
        if (!userdata.isscenelist && levelNumber % achievementnumber == 0)
            userdata.isshowscene = true;
        // Appending puts the stars at index level as long as the list holds exactly one entry for
        // each earlier level.
        starsByLevel.push_back(stars);
        userdata.nowlevel = levelNumber;
    }
    // Needed even after a trophy grant: setachievement saved before the stars and nowlevel
    // changed.
    savedata();
}

void game_data::setachievement(std::int32_t number, std::int32_t state) {
    auto& states = userdata.getachievement;
    // Fills the gap with unearned trophies: number 3 on an empty list makes four entries. number
    // must not be negative, since the cast would turn it into a huge size.
    while (states.size() <= static_cast<std::size_t>(number))
        states.push_back(kTrophyNotEarned);
    std::int32_t& entry = states[static_cast<std::size_t>(number)];
    if (state == kTrophyEarned && entry == kTrophyKept) return;
    // Tests the old state, so it must come before the assignment below; a repeated grant finds 1
    // here and shows no second popup.
    if (entry == kTrophyNotEarned) {
        if (UI_core* core = UI_core::Single(); core && core->win) core->win->addjiangbei(number);
        userdata.isOpenSucccessModelRad = true;
    }
    entry = state;
    savedata();
}

} // namespace motoway
