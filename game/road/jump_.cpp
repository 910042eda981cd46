/*
 * Trades a rewarded video for a cleared trophy cooldown. yes_func requests the video, and its
 * reward arrives as an event at newjiangbei, which clears the entry and closes through no_func.
 * Closing takes two steps: the trigger starts the animation, then end deactivates the object,
 * which in turn runs OnDisable and stops the listening.
 */
#include "game/road/jump_.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/message_handlers.h"
#include "engine/ui/button.h"
#include "game/data/game_data.h"
#include "game/services/event_center.h"

namespace motoway {

namespace {

constexpr std::int32_t kRefreshAd = 3;

} // namespace

void jump_::Awake() {
    // The closing animation reaches the method by this string, so the two must match.
    engine::RegisterHandler(*this, "end", &jump_::end);
}

void jump_::Start() {
    if (yes) yes->onClick.Add({*this, &jump_::yes_func});
    if (no) no->onClick.Add({*this, &jump_::no_func});
}

void jump_::OnEnable() {
    EventCenter::AddListener(EventTypeEnum::AdRefreshTrophy,
                             CallBack<>(*this, &jump_::newjiangbei));
    m_listening = true;
}

void jump_::OnDisable() {
    // The bus may already be gone when the whole game shuts down.
    if (!m_listening || !EventCenter::Bound()) return;
    EventCenter::RemoveListener(EventTypeEnum::AdRefreshTrophy,
                                CallBack<>(*this, &jump_::newjiangbei));
    m_listening = false;
}

void jump_::yes_func() {
    game_data::Single().ShowRewardAD(kRefreshAd);
}

void jump_::no_func() {
    if (clip) clip->SetTrigger("out");
}

void jump_::newjiangbei() {
    auto& cooldowns = game_data::Single().userdata.List_TrophyTime;
    // With five cooldowns, ids 0 to 4 are cleared, while -1 or 5 is only logged; the dialog closes
    // either way.
    if (id >= 0 && static_cast<std::size_t>(id) < cooldowns.size())
        cooldowns[static_cast<std::size_t>(id)] = 0.f;
    else
        engine::Log::Warning("jump_: trophy {} has no cooldown to clear", id);
    no_func();
}

void jump_::end() {
    gameObject().SetActive(false);
}

} // namespace motoway
