#pragma once
// The kinds of tween the TweenSystem makes: a value handed to a setter (a float, a whole number,
// an alpha kept in [0, 1]) and a Transform's local scale.
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/ui/tween.h"

namespace engine {

/// From `from` to `to`, each value written through `setter`. With a setter that has a receiver
/// the tween is bound to that receiver; without a setter it only reports to its step callback.
template <class T> class ValueTween final : public TypedTween<T> {
public:
    /// `shape`, if given, is applied to every value before it is written (alpha clamps).
    ValueTween(std::uint64_t id, float duration, long bornFrame, T from, T to,
               const BoundCallback<T>& setter, T (*shape)(T) = nullptr)
        : TypedTween<T>(id, duration, bornFrame), m_from(from), m_to(to), m_setter(setter),
          m_hasSetter(!(setter == BoundCallback<T>())), m_shape(shape) {}

private:
    void Apply(float t) override {
        T value = t >= 1.f ? m_to : EaseValue(this->ease(), t, m_from, m_to);
        if (m_shape) value = m_shape(value);
        m_setter(value);
        this->Report(value);
    }
    bool TargetGone() const override {
        return m_hasSetter &&
               (!m_setter.alive() || (m_setter.receiver() && Tween::Gone(m_setter.receiver())));
    }
    bool TargetIs(const Object& object) const override {
        return Tween::IsOrBelongsTo(m_setter.receiver(), object);
    }

    T m_from, m_to;
    BoundCallback<T> m_setter;
    bool m_hasSetter;
    T (*m_shape)(T);
};

/// A Transform's localScale towards `to`, from the scale it has when the tween begins to move
/// (after its delay), so a tween started while another still runs picks up from where that one is.
class ScaleTween final : public TypedTween<Vector3> {
public:
    ScaleTween(std::uint64_t id, float duration, long bornFrame, Transform& target,
               const Vector3& to)
        : TypedTween<Vector3>(id, duration, bornFrame), m_target(target), m_to(to) {}

private:
    void Apply(float t) override;
    bool TargetGone() const override { return Tween::Gone(m_target.get()); }
    bool TargetIs(const Object& object) const override {
        return Tween::IsOrBelongsTo(m_target.get(), object);
    }

    Ref<Transform> m_target;
    Vector3 m_from, m_to;
    bool m_began = false;
};

} // namespace engine
