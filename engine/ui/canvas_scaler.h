#pragma once
// Scales a screen canvas so a layout made for the reference resolution fits any screen: the
// scale blends, in log space, between the width ratio (match 0) and the height ratio (match 1),
// and the canvas then spans screen size / scale units.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class CanvasScaler final : public Component {
public:
    const Vector2& referenceResolution() const { return m_reference; }
    void setReferenceResolution(const Vector2& r);
    /// 0: follow the width, 1: follow the height; values between blend.
    float matchWidthOrHeight() const { return m_match; }
    void setMatchWidthOrHeight(float match);

    /// 2^lerp(log2(width / reference.x), log2(height / reference.y), match).
    float ScaleFactor(float screenWidth, float screenHeight) const;

    void OnEnable() override { CanvasChanged(); }
    void OnDisable() override { CanvasChanged(); }

private:
    void CanvasChanged();

    Vector2 m_reference{1920.f, 1080.f};
    float m_match = 1.f;
};

} // namespace engine
