/*
 * Add numbers a new tween, appends it to m_tweens and returns a handle holding the number; handle
 * calls look the tween up again through Find. AfterLateUpdate advances the tweens and then erases
 * the finished ones. Until that sweep a finished tween stays in the vector, so killing or
 * completing one from a callback does not shift the others under the loop.
 */
#include "engine/ui/tween_system.h"

#include <algorithm>
#include <utility>

#include "engine/core/time.h"
#include "engine/ui/tween_kinds.h"

namespace engine {
namespace {

float ClampAlpha(float a) {
    return Mathf::Clamp01(a);
}

} // namespace

TweenSystem::TweenSystem(const Time& time) : m_time(time) {}

TweenSystem::~TweenSystem() = default;

template <class K, class T, class... A>
TweenHandle<T> TweenSystem::Add(float duration, A&&... args) {
    // Ids rise with each append, which keeps m_tweens sorted for Find, and start at 1, so a
    // default handle's 0 matches no tween.
    const std::uint64_t id = m_nextId++;
    m_tweens.push_back(
        std::make_unique<K>(id, duration, m_time.frameCount(), std::forward<A>(args)...));
    return TweenHandle<T>(this, id);
}

TweenHandle<float> TweenSystem::Float(float from, float to, float duration,
                                      const BoundCallback<float>& setter) {
    return Add<ValueTween<float>, float>(duration, from, to, setter);
}

TweenHandle<int> TweenSystem::Int(int from, int to, float duration,
                                  const BoundCallback<int>& setter) {
    return Add<ValueTween<int>, int>(duration, from, to, setter);
}

TweenHandle<float> TweenSystem::Alpha(float from, float to, float duration,
                                      const BoundCallback<float>& setter) {
    return Add<ValueTween<float>, float>(duration, from, to, setter, &ClampAlpha);
}

TweenHandle<Vector3> TweenSystem::Scale(Transform& target, const Vector3& to, float duration) {
    return Add<ScaleTween, Vector3>(duration, target, to);
}

int TweenSystem::KillTweensOf(const Object& object) {
    int killed = 0;
    // Kill just marks the tween, so the vector does not change during this walk; tweens already
    // finished are not counted.
    for (const auto& t : m_tweens) {
        if (t->finished() || !t->BoundTo(object)) continue;
        t->Kill();
        ++killed;
    }
    return killed;
}

std::size_t TweenSystem::runningCount() const {
    return static_cast<std::size_t>(std::count_if(m_tweens.begin(), m_tweens.end(),
                                                  [](const auto& t) { return !t->finished(); }));
}

Tween* TweenSystem::Find(std::uint64_t id) const {
    auto it =
        std::lower_bound(m_tweens.begin(), m_tweens.end(), id,
                         [](const auto& t, std::uint64_t wanted) { return t->id() < wanted; });
    // Erased tweens leave gaps: with ids 3, 5 and 9, a search for 6 stops at 9, and the id test
    // turns that into nullptr.
    if (it == m_tweens.end() || (*it)->id() != id || (*it)->finished()) return nullptr;
    return it->get();
}

void TweenSystem::AfterLateUpdate(float dt, float unscaledDt) {
    const long frame = m_time.frameCount();
    // By index, and only those there at the start: a callback may make tweens, which wait for
    // the next frame, and the vector may move meanwhile (the tweens themselves do not).
    const std::size_t count = m_tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = *m_tweens[i];
        // Without this test a tween made earlier in the frame would be given the whole frame's
        // time at once.
        if (t.bornFrame() < frame) t.Advance(dt, unscaledDt);
    }
    // Those killed since are swept too; until then Find already treats them as gone.
    std::erase_if(m_tweens, [](const auto& t) { return t->finished(); });
}

} // namespace engine
