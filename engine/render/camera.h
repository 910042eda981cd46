#pragma once
// A perspective camera at its object's transform, looking along +z (forward) with +y up.
//     auto& cam = rig.AddComponent<Camera>();
//     cam.fieldOfView = 60; cam.farClipPlane = 600;
//     cam.cullingMask = ~(1 << uiLayer);    // which object layers it draws
//     cam.depth = 0;                        // lower depth draws first
// A camera with a target texture films into it instead of the window (see render_texture.h).
// Cameras render in depth order: the ones with a target first, then those that draw to the
// window; a later window camera with ClearFlags::Depth draws over the earlier one.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/render/render_texture.h"

namespace engine {

enum class ClearFlags {
    Skybox,     ///< the scene's sky gradient (RenderSettings), and depth
    SolidColor, ///< backgroundColor, and depth
    Depth,      ///< depth only: draws over what earlier cameras left
    Nothing,
};

/// A ray in world space.
struct Ray {
    Vector3 origin;
    Vector3 direction; ///< unit length
    Vector3 GetPoint(float distance) const {
        return glm::vec3(origin) + glm::vec3(direction) * distance;
    }
};

/// A rectangle in normalised viewport units (0..1, origin bottom-left).
struct ViewportRect {
    float x = 0.f, y = 0.f, width = 1.f, height = 1.f;
};

class Camera final : public Component {
public:
    float fieldOfView = 60.f;    ///< vertical, degrees
    float nearClipPlane = 0.3f;  ///< world units
    float farClipPlane = 1000.f; ///< world units
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor = Color(0.19f, 0.3f, 0.47f, 1.f);
    int cullingMask = -1; ///< bit n set: objects on layer n are drawn
    float depth = 0.f;    ///< render order, lower first
    ViewportRect rect;    ///< part of the target (window or texture) drawn into

    const std::shared_ptr<RenderTexture>& targetTexture() const { return m_target; }
    void setTargetTexture(std::shared_ptr<RenderTexture> rt) { m_target = std::move(rt); }

    /// Whether objects on `layer` (0..31) are drawn by this camera.
    bool DrawsLayer(int layer) const { return ((cullingMask >> layer) & 1) != 0; }

    /// Size in pixels of what this camera draws into (its texture or the window), rect applied.
    glm::ivec2 pixelSize() const;
    float aspect() const;

    /// World to OpenGL eye space; the only place the engine's axes meet OpenGL's (z flipped).
    glm::mat4 viewMatrix() const;
    /// OpenGL clip space, depth -1..1.
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

    /// x, y in pixels from the bottom-left of the camera's area; z = distance along forward.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// x, y in 0..1 from the bottom-left; z = distance along forward.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    /// Ray from the camera through the pixel (x, y from the bottom-left).
    Ray ScreenPointToRay(const Vector2& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<RenderTexture> m_target;
};

} // namespace engine
