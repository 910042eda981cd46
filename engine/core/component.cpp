/*
 * Passes a component's requests on to its game object and the engine, so it must be attached and
 * registered before these methods are used.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

Transform& Component::transform() const { return m_gameObject->transform(); }

void Component::setEnabled(bool on) {
    if (m_enabled == on) return;
    // Set before the call, since the engine reads the flag to choose between enabling and
    // disabling.
    m_enabled = on;
    engine().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && !m_destroying && m_gameObject->activeInHierarchy();
}

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
    // The component's own switch is not checked: a disabled component on an active object can
    // still start routines.
    if (m_destroying || !m_gameObject->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '{}' is inactive",
                   m_gameObject->name());
        return {};
    }
    return engine().coroutines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(CoroutineHandle h) { engine().coroutines().Stop(h); }
void Component::StopAllCoroutines() { engine().coroutines().StopAll(*this); }

Time& Component::time() const { return engine().time(); }
Input& Component::input() const { return engine().input(); }
Random& Component::random() const { return engine().random(); }

} // namespace engine
