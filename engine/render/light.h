#pragma once
// The scene's sun: one directional light. Light travels along the object's forward axis
// (transform.forward); rotate the object to aim it. The first active Light is used; without
// one the renderer falls back to RenderSettings' default light.
#include "engine/core/component.h"
#include "engine/render/color.h"

namespace engine {

class Light final : public Component {
public:
    Color color = Color(1.f, 0.96f, 0.88f);
    float intensity = 1.f;

    /// Unit vector the light travels along, in world space.
    Vector3 direction() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
