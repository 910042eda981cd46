/*
 * Advance adds a frame's time, passes Apply the fraction of the duration that has run, and calls
 * Complete when the duration is used up. Writing the value is left to the subclass's Apply.
 * Completion, Kill and the loss of a bound object all end in m_finished, which makes later calls
 * to Advance and Complete return at once.
 */
#include "engine/ui/tween.h"

#include "engine/core/assert.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

// Frame times are summed in floating point: twelve frames of 1/60 s must finish a 0.2 s tween.
constexpr double kTimeSlack = 1e-6;

} // namespace

Tween::Tween(std::uint64_t id, float duration, long bornFrame)
    : m_id(id), m_duration(duration), m_bornFrame(bornFrame) {
    MW_ASSERT(duration >= 0.f, "a tween needs a duration of 0 seconds or more");
}

void Tween::setDelay(float seconds) {
    MW_ASSERT(seconds >= 0.f, "a tween's delay must be 0 seconds or more");
    m_delay = seconds;
}

bool Tween::BoundTo(const Object& object) const {
    if (TargetIs(object)) return true;
    for (const Ref<Object>& owner : m_owners)
        if (IsOrBelongsTo(owner.get(), object)) return true;
    return false;
}

bool Tween::IsOrBelongsTo(const Object* candidate, const Object& object) {
    if (candidate == &object) return true;
    auto* c = dynamic_cast<const Component*>(candidate);
    return c && &c->gameObject() == &object;
}

bool Tween::Gone(const Object* object) {
    if (!object) return true;
    if (auto* go = dynamic_cast<const GameObject*>(object)) return go->destroying();
    if (auto* c = dynamic_cast<const Component*>(object)) return c->gameObject().destroying();
    return false;
}

bool Tween::AnythingGone() const {
    if (TargetGone()) return true;
    for (const Ref<Object>& owner : m_owners)
        if (Gone(owner.get())) return true;
    return false;
}

void Tween::Advance(float dt, float unscaledDt) {
    if (m_finished) return;
    if (AnythingGone()) {
        m_finished = true;
        return;
    }
    const float step = m_unscaled ? unscaledDt : dt;
    // Written as a negation so that a NaN step is turned away as well.
    if (!(step > 0.f)) return;
    m_elapsed += step;
    // Time left over from the delay counts: with a delay of 0.5 and 0.6 elapsed, 0.1 s has run.
    const double running = m_elapsed - m_delay;
    if (running < 0.0) return;
    // A duration of 0 fails this test and goes to Complete, so the division below cannot be by
    // zero.
    if (running + kTimeSlack < m_duration) {
        Apply(static_cast<float>(running / m_duration));
        return;
    }
    Complete();
}

void Tween::Complete() {
    if (m_finished) return;
    // Finished first: a callback that completes or kills this tween again finds it done.
    m_finished = true;
    // Checked here too, because a handle can call Complete without going through Advance.
    if (AnythingGone()) return;
    Apply(1.f);
    m_onComplete();
}

} // namespace engine
