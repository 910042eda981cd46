/*
 * Turns a camera's fields and its object's transform into matrices, and moves points between world
 * and screen with them. The pixel size gives the aspect ratio, which shapes the projection, so the
 * picture follows the target texture or window. Nothing is cached: every call recomputes from the
 * current fields. Enabling and disabling the component adds it to and takes it from the Renderer,
 * when there is one.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace engine {

glm::ivec2 Camera::pixelSize() const {
    glm::ivec2 full;
    if (m_target) {
        full = {m_target->width(), m_target->height()};
    } else if (const auto* r = engine().GetSystem<Renderer>()) {
        full = r->drawableSize();
    } else {
        full = {engine().screenWidth(), engine().screenHeight()};
    }
    // Rounds to the nearest pixel (1281 * 0.5 + 0.5 gives 641) and never goes below 1, so aspect()
    // cannot divide by zero.
    return {std::max(1, static_cast<int>(full.x * rect.width + 0.5f)),
            std::max(1, static_cast<int>(full.y * rect.height + 0.5f))};
}

float Camera::aspect() const {
    const glm::ivec2 s = pixelSize();
    return static_cast<float>(s.x) / static_cast<float>(s.y);
}

glm::mat4 Camera::viewMatrix() const {
    // Our axes: +x right, +y up, +z forward. OpenGL's eye space looks down -z, so the one
    // conversion is a z flip after the inverse of the camera's world pose (scale ignored).
    // The flip mirrors the picture's handedness; the GL backend's front-face rule matches it.
    const Transform& t = transform();
    const glm::mat4 pose = glm::translate(glm::mat4(1.f), glm::vec3(t.position())) *
                           glm::mat4_cast(glm::quat(t.rotation()));
    return glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const glm::vec4 clip = viewProjectionMatrix() * glm::vec4(glm::vec3(world), 1.f);
    const glm::vec3 local = transform().InverseTransformPoint(world);
    // Keeps a point in the camera's own plane, where w is 0, from dividing by zero.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const glm::ivec2 s = pixelSize();
    return {v.x * s.x, v.y * s.y, v.z};
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const glm::ivec2 s = pixelSize();
    const glm::vec2 ndc(screen.x / s.x * 2.f - 1.f, screen.y / s.y * 2.f - 1.f);
    const glm::mat4 inv = glm::inverse(viewProjectionMatrix());
    // Unprojects the pixel at both ends of the depth range; the ray therefore starts on the near
    // plane, not at the camera's position.
    glm::vec4 nearP = inv * glm::vec4(ndc, -1.f, 1.f);
    glm::vec4 farP = inv * glm::vec4(ndc, 1.f, 1.f);
    nearP /= nearP.w;
    farP /= farP.w;
    Ray r;
    r.origin = glm::vec3(nearP);
    r.direction = glm::normalize(glm::vec3(farP) - glm::vec3(nearP));
    return r;
}

void Camera::OnEnable() {
    if (auto* r = engine().GetSystem<Renderer>()) r->Register(*this);
}

void Camera::OnDisable() {
    if (auto* r = engine().GetSystem<Renderer>()) r->Unregister(*this);
}

} // namespace engine
