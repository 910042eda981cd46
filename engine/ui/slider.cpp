/*
 * Keeps a number within two bounds and mirrors it in the anchors of a fill and a handle. Pointer
 * input becomes a fraction of the rect and goes through setNormalizedValue, while arrow input adds
 * a step; both end in Set. Set conforms the value, stores it, updates the visuals and then
 * notifies, so listeners see a slider that is already up to date.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Slider::setMinValue(float v) {
    if (m_min == v) return;
    m_min = v;
    // Raising the minimum to 6 moves a value of 5 up to 6 and notifies. Lowering it leaves the
    // value alone and Set returns early, yet the fraction changes, hence the separate
    // UpdateVisuals.
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::setMaxValue(float v) {
    if (m_max == v) return;
    m_max = v;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::setWholeNumbers(bool on) {
    if (m_wholeNumbers == on) return;
    m_wholeNumbers = on;
    Set(m_value, true);
}

float Slider::normalizedValue() const {
    // Avoids dividing by zero when the bounds meet.
    if (m_max == m_min) return 0.f;
    return std::clamp((m_value - m_min) / (m_max - m_min), 0.f, 1.f);
}

void Slider::setNormalizedValue(float n) {
    setValue(m_min + (m_max - m_min) * std::clamp(n, 0.f, 1.f));
}

void Slider::setFillRect(RectTransform* rect) {
    m_fill = rect;
    UpdateVisuals();
}

void Slider::setHandleRect(RectTransform* rect) {
    m_handle = rect;
    UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    // Checked again because the base handler returns nothing to say whether it accepted the press.
    if (event.pointerId != 0 || !IsInteractable()) return;
    SetFromPointer(event);
}

void Slider::OnDrag(PointerEventData& event) {
    if (event.pointerId != 0 || !IsInteractable()) return;
    SetFromPointer(event);
}

bool Slider::OnMove(MoveDirection direction) {
    // Up and down belong to the menu around it: the selection moves on.
    if (direction != MoveDirection::Left && direction != MoveDirection::Right) return false;
    if (!IsInteractable()) return false;
    setValue(m_value + (direction == MoveDirection::Right ? Step() : -Step()));
    // The move counts as used even when the value was already at its end.
    return true;
}

void Slider::Set(float v, bool notify) {
    const float conformed = Conform(v);
    // This also ends the recursion when a listener sets the same value again.
    if (conformed == m_value) return;
    m_value = conformed;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(m_value);
}

float Slider::Conform(float v) const {
    // std::clamp needs its bounds in order, and the minimum may be set above the maximum.
    const float low = std::min(m_min, m_max), high = std::max(m_min, m_max);
    v = std::clamp(v, low, high);
    return m_wholeNumbers ? std::round(v) : v;
}

float Slider::Step() const {
    return m_wholeNumbers ? 1.f : (m_max - m_min) * 0.1f;
}

void Slider::SetFromPointer(const PointerEventData& event) {
    const auto* rect = dynamic_cast<const RectTransform*>(&transform());
    if (!rect) return;
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    const auto local =
        rect->ScreenPointToLocalPoint(event.position, canvas ? canvas->eventCamera() : nullptr);
    const UiRect& r = rect->rect();
    if (!local || r.width <= 0.f) return;
    // With the rect's left edge at -50 and a width of 200, a local x of 0 gives 0.25. Drags past
    // either end are clamped by setNormalizedValue.
    setNormalizedValue((local->x - r.x) / r.width);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (RectTransform* fill = m_fill.get()) {
        fill->setAnchorMin({0.f, 0.f});
        fill->setAnchorMax({n, 1.f});
    }
    // Both anchors share the same x, so the handle is pinned to a vertical line at the value.
    if (RectTransform* handle = m_handle.get()) {
        handle->setAnchorMin({n, 0.f});
        handle->setAnchorMax({n, 1.f});
    }
}

} // namespace engine
