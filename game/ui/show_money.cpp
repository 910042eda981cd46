#include "game/ui/show_money.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/ui/rect_transform.h"
#include "game/race/ui_core.h"

namespace motoway {

namespace {

// Phase speeds: the coin rises for 0.2 s, holds for 0.25 s and flies for 0.4 s.
constexpr float kRiseSpeed = 5.f;
constexpr float kHoldSpeed = 4.f;
constexpr float kFlySpeed = 2.5f;
/// The money counter's place on the interface, as fractions of its size from the bottom left.
constexpr float kCounterX = 0.85f;
constexpr float kCounterY = 0.96f;

} // namespace

void showMoney::setvalue(const engine::Vector2& from) {
    lerpval = 0.f;
    state = 0;
    rect = gameObject().GetComponent<engine::RectTransform>();
    gameObject().SetActive(true);
    startv2 = from;
    const float a = static_cast<float>(random().Range(-250, 250));
    const float b = static_cast<float>(random().Range(-250, 250));
    jumpv2 = from + engine::Vector2(a, b);
    engine::Vector2 size;
    if (const UI_core* core = UI_core::Single(); core && core->thistrans)
        size = core->thistrans->rect().size();
    endv2 = engine::Vector2(kCounterX * size.x, kCounterY * size.y) -
            engine::Vector2(0.5f * size.x, 0.5f * size.y);
    Place(from);
}

void showMoney::change(std::int32_t next) {
    state = next;
    lerpval = 0.f;
}

void showMoney::remove() {
    engine().Destroy(gameObject());
}

void showMoney::Place(const engine::Vector2& at) {
    if (rect) rect->setAnchoredPosition(at);
}

void showMoney::Update() {
    const float dt = time().deltaTime();
    switch (state) {
    case 0:
        lerpval += dt * kRiseSpeed;
        if (lerpval >= 1.f)
            change(1);
        else
            Place(startv2 + (jumpv2 - startv2) * lerpval);
        break;
    case 1:
        lerpval += dt * kHoldSpeed;
        if (lerpval >= 1.f)
            change(2);
        else
            Place(jumpv2);
        break;
    case 2:
        lerpval += dt * kFlySpeed;
        if (lerpval >= 1.f)
            remove();
        else
            Place(jumpv2 + (endv2 - jumpv2) * lerpval);
        break;
    default:
        break;
    }
    // A developer's key: the coin starts again from the pointer.
    if (input().GetKeyDown(engine::Key::D)) setvalue(input().pointerPosition());
}

} // namespace motoway
