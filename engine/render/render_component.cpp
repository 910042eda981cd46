/*
 * Keeps a component's place in the renderer's list in step with its enabled state;
 * m_registeredWith makes a second removal harmless, so destruction after OnDisable does nothing
 * more.
 */
#include "engine/render/render_component.h"

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace engine {

RenderComponent::~RenderComponent() {
    if (m_registeredWith) m_registeredWith->Unregister(*this);
}

Renderer* RenderComponent::renderer() const {
    return engine().GetSystem<Renderer>();
}

void RenderComponent::OnEnable() {
    if (Renderer* r = renderer()) r->Register(*this);
}

void RenderComponent::OnDisable() {
    if (m_registeredWith) m_registeredWith->Unregister(*this);
}

} // namespace engine
