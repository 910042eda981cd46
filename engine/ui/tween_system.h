#pragma once
// TweenSystem: makes, owns and advances every tween of an engine, after LateUpdate (install it
// once: engine.AddSystem<TweenSystem>(engine.time())). A tween counts its time from the end of the
// frame it was made in, as a timed wait does: made at any point of frame N, it first moves in
// frame N + 1. Tweens advance in the order they were made. Scaled tweens stand still while the
// time scale is 0; unscaled ones run on.
//
//     tweens.Scale(content, Vector3::one(), 0.2f).SetEase(Ease::BackOut);
//     tweens.Int(from, to, 1.5f).OnStep({panel, &RankPanel::ShowRank}).OnComplete(...);
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/bound_callback.h"
#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/ui/tween.h"
#include "engine/ui/tween_ease.h"

namespace engine {

class Object;
class Time;
class Transform;
class TweenSystem;

/// A weak handle to a tween: every call does nothing once the tween has finished (completed,
/// killed or stopped with its target), so a handle may be kept as long as the engine lives.
template <class T> class TweenHandle {
public:
    TweenHandle() = default;

    /// Still running: waiting for its first frame or its delay, or moving.
    bool active() const { return get() != nullptr; }

    TweenHandle& SetEase(Ease ease) {
        return With([&](TypedTween<T>& t) { t.setEase(ease); });
    }
    TweenHandle& SetDelay(float seconds) {
        return With([&](TypedTween<T>& t) { t.setDelay(seconds); });
    }
    TweenHandle& SetUnscaled(bool unscaled = true) {
        return With([&](TypedTween<T>& t) { t.setUnscaled(unscaled); });
    }
    TweenHandle& OnStep(const BoundCallback<T>& callback) {
        return With([&](TypedTween<T>& t) { t.setOnStep(callback); });
    }
    TweenHandle& OnComplete(const BoundCallback<>& callback) {
        return With([&](TypedTween<T>& t) { t.setOnComplete(callback); });
    }
    TweenHandle& BindTo(Object& owner) {
        return With([&](TypedTween<T>& t) { t.BindTo(owner); });
    }

    void Complete() {
        if (auto* t = get()) t->Complete();
    }
    void Kill() {
        if (auto* t = get()) t->Kill();
    }

private:
    friend class TweenSystem;
    TweenHandle(TweenSystem* system, std::uint64_t id) : m_system(system), m_id(id) {}

    TypedTween<T>* get() const;
    template <class F> TweenHandle& With(F&& change) {
        if (auto* t = get()) change(*t);
        return *this;
    }

    TweenSystem* m_system = nullptr;
    std::uint64_t m_id = 0;
};

class TweenSystem final : public EngineSystem {
public:
    explicit TweenSystem(const Time& time);
    ~TweenSystem() override;

    /// A float from `from` to `to` over `duration` seconds, written through `setter` if given.
    TweenHandle<float> Float(float from, float to, float duration,
                             const BoundCallback<float>& setter = {});
    /// A whole number; see EaseValue for how each curve steps it.
    TweenHandle<int> Int(int from, int to, float duration, const BoundCallback<int>& setter = {});
    /// An alpha for any target with a setter; values stay in [0, 1] even on a back curve.
    TweenHandle<float> Alpha(float from, float to, float duration,
                             const BoundCallback<float>& setter);
    /// `target`'s localScale to `to`, from the scale it has when the tween begins to move.
    TweenHandle<Vector3> Scale(Transform& target, const Vector3& to, float duration);

    /// Kills every running tween whose target, or an object it is bound to, is `object` or a
    /// component of it. Returns how many.
    int KillTweensOf(const Object& object);
    /// Tweens not yet finished.
    std::size_t runningCount() const;

    void AfterLateUpdate(float dt, float unscaledDt) override;

private:
    template <class T> friend class TweenHandle;

    /// The running tween `id`, or nullptr once it has finished.
    Tween* Find(std::uint64_t id) const;
    template <class K, class T, class... A> TweenHandle<T> Add(float duration, A&&... args);

    const Time& m_time;
    std::vector<std::unique_ptr<Tween>> m_tweens; ///< in the order made, so sorted by id
    std::uint64_t m_nextId = 1;
};

template <class T> TypedTween<T>* TweenHandle<T>::get() const {
    // A handle is only ever made for a tween of its own value type.
    return m_system ? static_cast<TypedTween<T>*>(m_system->Find(m_id)) : nullptr;
}

} // namespace engine
