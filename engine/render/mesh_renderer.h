#pragma once
// Draws a Mesh with a Material at its object's transform. A model is a GameObject hierarchy
// with one MeshRenderer per part, each part a child with its own local pose:
//     auto& tank = engine.CreateGameObject("tank", &bike.transform());
//     tank.transform().setLocalPosition({0, 0.9f, 0.2f});
//     tank.AddComponent<MeshRenderer>(meshes::Capsule(0.18f, 0.6f), paint);
// Parts that share a mesh and a material are drawn in one instanced call.
#include <memory>

#include "engine/render/mesh.h"
#include "engine/render/render_component.h"

namespace engine {

class MeshRenderer final : public RenderComponent {
public:
    MeshRenderer() : RenderComponent(Kind::Mesh) {}
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : RenderComponent(Kind::Mesh), m_mesh(std::move(mesh)) {
        setMaterial(std::move(material));
    }

    const std::shared_ptr<Mesh>& mesh() const { return m_mesh; }
    void setMesh(std::shared_ptr<Mesh> m) { m_mesh = std::move(m); }

    Bounds worldBounds() const override;

private:
    std::shared_ptr<Mesh> m_mesh;
};

} // namespace engine
