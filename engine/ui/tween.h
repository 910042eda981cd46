#pragma once
// Tween: one animation of a value over time, owned and advanced by the TweenSystem (code elsewhere
// holds a TweenHandle). It waits out its delay, then writes an eased value each frame it advances
// and lands exactly on its end value. A tween is bound to its target and to any object it is tied
// to with BindTo; once one of them is destroyed the tween ends quietly, touching nothing and
// calling nothing. Callbacks are BoundCallbacks: one whose receiver has died is skipped.
#include <cstdint>
#include <vector>

#include "engine/core/bound_callback.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/tween_ease.h"

namespace engine {

class Tween {
public:
    /// `duration` in seconds, 0 or more; `bornFrame` is the frame it was made in.
    Tween(std::uint64_t id, float duration, long bornFrame);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    std::uint64_t id() const { return m_id; }
    long bornFrame() const { return m_bornFrame; }
    /// Completed, killed, or stopped because something it is bound to went away.
    bool finished() const { return m_finished; }

    void setEase(Ease ease) { m_ease = ease; }
    /// Seconds to wait before the value starts to move; the target is not touched meanwhile.
    void setDelay(float seconds);
    /// Runs on unscaled time, so it keeps moving while the time scale is 0.
    void setUnscaled(bool unscaled) { m_unscaled = unscaled; }
    /// Called once, after the end value has been written and reported.
    void setOnComplete(const BoundCallback<>& callback) { m_onComplete = callback; }
    /// Ends the tween (quietly) when `owner` is destroyed, besides its target.
    void BindTo(Object& owner) { m_owners.emplace_back(&owner); }
    /// `object` is this tween's target or one it was bound to, or the game object of one.
    bool BoundTo(const Object& object) const;

    /// One frame: `dt` is scaled time, `unscaledDt` real time. A frame that brings it no time
    /// (a scaled tween at time scale 0) writes nothing and calls nothing.
    void Advance(float dt, float unscaledDt);
    /// Jumps to the end: writes and reports the end value, then calls the completion callback.
    void Complete();
    /// Stops where it is, without writing anything or calling the completion callback.
    void Kill() { m_finished = true; }

protected:
    Ease ease() const { return m_ease; }
    /// Writes the value for fraction `t` of the time (exactly 1 at the end) and reports it.
    virtual void Apply(float t) = 0;
    /// The target has been destroyed (or is being destroyed this frame).
    virtual bool TargetGone() const = 0;
    virtual bool TargetIs(const Object& object) const = 0;

    /// `object` is gone, or its game object is being destroyed.
    static bool Gone(const Object* object);
    /// `candidate` is `object`, or a component of the game object `object`.
    static bool IsOrBelongsTo(const Object* candidate, const Object& object);

private:
    bool AnythingGone() const;

    std::uint64_t m_id;
    float m_duration;
    float m_delay = 0.f;
    double m_elapsed = 0.0; ///< time advanced, delay included; double so frames sum exactly enough
    long m_bornFrame;
    Ease m_ease = Ease::Linear;
    bool m_unscaled = false;
    bool m_finished = false;
    BoundCallback<> m_onComplete;
    std::vector<Ref<Object>> m_owners;
};

/// A tween of a value of type T, with a step callback that hears every value written.
template <class T> class TypedTween : public Tween {
public:
    using Tween::Tween;
    /// Called each frame the tween writes a value (the end value included), after writing it.
    void setOnStep(const BoundCallback<T>& callback) { m_onStep = callback; }

protected:
    void Report(const T& value) { m_onStep(value); }

private:
    BoundCallback<T> m_onStep;
};

} // namespace engine
