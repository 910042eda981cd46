#pragma once
// Base of the components the renderer draws (MeshRenderer, ParticleSystem, LineRenderer). While
// the component is enabled and its object active it is registered with the engine's Renderer
// (when there is one); the object's layer decides which cameras see it.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"

namespace engine {

class Renderer;

class RenderComponent : public Component {
public:
    ~RenderComponent() override;

    const std::shared_ptr<Material>& material() const { return m_material; }
    void setMaterial(std::shared_ptr<Material> m) { m_material = std::move(m); }

    /// World-space box used for culling; empty when there is nothing to draw.
    virtual Bounds worldBounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    enum class Kind { Mesh, Particles, Line };
    Kind kind() const { return m_kind; }

protected:
    explicit RenderComponent(Kind kind) : m_kind(kind) {}
    /// The engine's renderer, or nullptr in runs without one.
    Renderer* renderer() const;

private:
    friend class Renderer;
    std::shared_ptr<Material> m_material;
    Kind m_kind;
    Renderer* m_registeredWith = nullptr;
    std::size_t m_registryIndex = 0;  ///< slot in the renderer's list while registered
    std::uint64_t m_registration = 0; ///< when it last registered: the renderer's tie-break
};

} // namespace engine
