/*
 * Puts tips from the event bus on the toast and hides it once the time left, counted down in
 * Update, runs out.
 */
#include "game/ui/ui_tips.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/services/event_center.h"

namespace motoway {

void UI_tips::Awake() {
    if (tipsobj) tipsobj->SetActive(false);
    // A game without the event bus (a test of something else) has no tips to show.
    if (!EventCenter::Bound()) return;
    EventCenter::AddListener(EventTypeEnum::ShowTips,
                             CallBack<std::string>(*this, &UI_tips::showtips));
    // Lets OnDestroy remove the listener only if Awake really added it.
    m_listening = true;
}

void UI_tips::OnDestroy() {
    if (m_listening && EventCenter::Bound())
        EventCenter::RemoveListener(EventTypeEnum::ShowTips,
                                    CallBack<std::string>(*this, &UI_tips::showtips));
    m_listening = false;
}

void UI_tips::showtips(std::string tip) {
    if (tipstex) tipstex->setText(tip);
    if (tipsobj) tipsobj->SetActive(true);
    lasttime = showtime;
    m_shownInFrame = time().frameCount();
    tiplist.push_back(std::move(tip));
}

void UI_tips::Update() {
    // The arrival frame is not counted. With showtime 2 and later frames of 0.5 seconds, the toast
    // hides on the fourth of them.
    if (lasttime <= 0.f || time().frameCount() == m_shownInFrame) return;
    lasttime -= time().unscaledDeltaTime();
    if (lasttime <= 0.f && tipsobj) tipsobj->SetActive(false);
}

} // namespace motoway
