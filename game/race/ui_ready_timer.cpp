/*
 * Steps through the child images as the remaining share of the time falls, then starts the race
 * and deactivates itself, which ends the updates.
 */
#include "game/race/ui_ready_timer.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/race/game.h"

namespace motoway {

void UI_readyTimer::Awake() {
    imglist.clear();
    for (engine::Transform* child : transform().children())
        imglist.emplace_back(child);
}

void UI_readyTimer::ShowImage(std::int32_t index, bool on) {
    if (index < 0 || static_cast<std::size_t>(index) >= imglist.size()) return;
    if (engine::Transform* image = imglist[static_cast<std::size_t>(index)].get())
        image->gameObject().SetActive(on);
}

void UI_readyTimer::readyStart() {
    // Must come first: the first activation runs Awake, which fills imglist, and key is taken from
    // its size.
    gameObject().SetActive(true);
    nowtime = maxtime = 3.f;
    key = static_cast<std::int32_t>(imglist.size()) - 1;
    ShowImage(key, true);
}

void UI_readyTimer::nextimg() {
    ShowImage(key, false);
    key -= 1;
    if (key >= 0)
        ShowImage(key, true);
    else
        key = 0;
}

void UI_readyTimer::stopready() {
    ShowImage(key, false);
    gameObject().SetActive(false);
}

void UI_readyTimer::Update() {
    nowtime -= time().deltaTime();
    const float images = static_cast<float>(imglist.size());
    // With three images key starts at 2, so the picture changes once nowtime drops below 2 s, then
    // 1 s; below 0 the last is hidden.
    if (images > 0.f && nowtime / maxtime < static_cast<float>(key) / images) nextimg();
    if (nowtime <= 0.f) {
        if (game* race = game::Single()) race->start();
        gameObject().SetActive(false);
    }
}

} // namespace motoway
