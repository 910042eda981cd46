#pragma once
// A slider: a value between a minimum and a maximum, set by pressing or dragging along the
// slider's rect (left to right) or by the left and right arrows while it is selected. A fill rect
// and a handle rect, if given, follow the value through their anchors.
#include "engine/core/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/handler_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IMoveHandler {
public:
    /// Called with the new value each time a player or setValue changes it.
    HandlerList<float> onValueChanged;

    float minValue() const { return m_min; }
    void setMinValue(float v);
    float maxValue() const { return m_max; }
    void setMaxValue(float v);
    /// Rounds the value to whole numbers; the arrows then step by one.
    bool wholeNumbers() const { return m_wholeNumbers; }
    void setWholeNumbers(bool on);

    float value() const { return m_value; }
    /// Clamps (and rounds, with wholeNumbers) `v`, and notifies when the value changed.
    void setValue(float v) { Set(v, true); }
    /// The same without calling onValueChanged: for showing a stored setting.
    void SetValueWithoutNotify(float v) { Set(v, false); }
    /// Where the value sits between min and max, 0 to 1 (0 when they meet).
    float normalizedValue() const;
    void setNormalizedValue(float n);

    /// Stretched from the left edge to the value.
    RectTransform* fillRect() const { return m_fill.get(); }
    void setFillRect(RectTransform* rect);
    /// Spans the height at the value.
    RectTransform* handleRect() const { return m_handle.get(); }
    void setHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    bool OnMove(MoveDirection direction) override;

private:
    void Set(float v, bool notify);
    float Conform(float v) const;
    /// The step an arrow press moves: one with whole numbers, else a tenth of the range.
    float Step() const;
    void SetFromPointer(const PointerEventData& event);
    void UpdateVisuals();

    float m_min = 0.f, m_max = 1.f;
    bool m_wholeNumbers = false;
    float m_value = 0.f;
    Ref<RectTransform> m_fill, m_handle;
};

} // namespace engine
