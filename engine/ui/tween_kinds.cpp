/*
 * Reads the starting scale on the first Apply, then writes and reports the eased scale.
 */
#include "engine/ui/tween_kinds.h"

namespace engine {

void ScaleTween::Apply(float t) {
    Transform& target = *m_target;
    if (!m_began) {
        m_from = target.localScale();
        m_began = true;
    }
    const Vector3 scale = t >= 1.f ? m_to : EaseValue(ease(), t, m_from, m_to);
    target.setLocalScale(scale);
    Report(scale);
}

} // namespace engine
