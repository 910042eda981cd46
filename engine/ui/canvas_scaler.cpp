/*
 * Computes the blended screen scale and marks the rect's layout dirty when a setting changes.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

void CanvasScaler::setReferenceResolution(const Vector2& r) {
    if (r == m_reference) return;
    m_reference = r;
    CanvasChanged();
}

void CanvasScaler::setMatchWidthOrHeight(float match) {
    match = Mathf::Clamp01(match);
    if (match == m_match) return;
    m_match = match;
    CanvasChanged();
}

float CanvasScaler::ScaleFactor(float screenWidth, float screenHeight) const {
    const float logWidth = std::log2(screenWidth / m_reference.x);
    const float logHeight = std::log2(screenHeight / m_reference.y);
    // For 960x1080 against 1920x1080 the logs are -1 and 0; a match of 0.5 gives 2^-0.5, about
    // 0.71.
    return std::exp2(logWidth + (logHeight - logWidth) * m_match);
}

void CanvasScaler::CanvasChanged() {
    // An object with a plain transform has no layout to mark.
    if (auto* rt = dynamic_cast<RectTransform*>(&transform())) rt->MarkLayoutDirty();
}

} // namespace engine
