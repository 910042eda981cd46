/*
 * Keeps the light registered with the engine's Renderer while it is enabled; without a Renderer,
 * both enabling and disabling do nothing.
 */
#include "engine/render/light.h"

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace engine {

Vector3 Light::direction() const {
    return transform().forward().normalized();
}

void Light::OnEnable() {
    if (auto* r = engine().GetSystem<Renderer>()) r->Register(*this);
}

void Light::OnDisable() {
    if (auto* r = engine().GetSystem<Renderer>()) r->Unregister(*this);
}

} // namespace engine
