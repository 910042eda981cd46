/*
 * Keeps the root rect of a canvas matched to its screen or camera and has the layout below it
 * resolved. Refresh drives this: it writes the rect's size and pose first, then resolves the
 * layout from them. The setters do no placing themselves; they mark the layout dirty when a value
 * really changes. Enabling links the canvas to its rect and enters it in the engine's registry,
 * and disabling undoes both.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Canvas::setRenderMode(RenderMode mode) {
    if (mode == m_renderMode) return;
    m_renderMode = mode;
    rectTransform().MarkLayoutDirty();
}

void Canvas::setWorldCamera(Camera* camera) {
    if (camera == m_camera.get()) return;
    m_camera = camera;
    rectTransform().MarkLayoutDirty();
}

void Canvas::setPlaneDistance(float d) {
    if (d == m_planeDistance) return;
    m_planeDistance = d;
    rectTransform().MarkLayoutDirty();
}

RectTransform& Canvas::rectTransform() const {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    MW_ASSERT(
        rt, "a Canvas needs an object made with a RectTransform (CreateGameObject<RectTransform>)");
    return *rt;
}

// A disabled scaler counts as none, and a world canvas ignores its scaler altogether.
float Canvas::scaleFactor() const {
    if (m_renderMode == RenderMode::WorldSpace) return 1.f;
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->isActiveAndEnabled()) return 1.f;
    const Camera* cam = eventCamera();
    const glm::ivec2 px =
        cam ? cam->pixelSize() : glm::ivec2(engine().screenWidth(), engine().screenHeight());
    return scaler->ScaleFactor(static_cast<float>(px.x), static_cast<float>(px.y));
}

const Camera* Canvas::eventCamera() const {
    if (m_renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    return m_camera.get();
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, since a search from this object would find this very canvas.
    const Transform* p = transform().parent();
    return !p || !p->gameObject().GetComponentInParent<Canvas>();
}

void Canvas::Refresh() {
    ApplyScreenPlacement();
    rectTransform().ResolveLayout();
}

void Canvas::ApplyScreenPlacement() {
    if (m_renderMode == RenderMode::WorldSpace) return;
    RectTransform& rt = rectTransform();
    const Camera* cam = eventCamera();
    const glm::ivec2 px =
        cam ? cam->pixelSize() : glm::ivec2(engine().screenWidth(), engine().screenHeight());
    const float scale = scaleFactor();
    // A 1280x720 screen at scale 2/3 gives a canvas of 1920x1080 units.
    const Vector2 size(static_cast<float>(px.x) / scale, static_cast<float>(px.y) / scale);
    rt.setPivot(Vector2(0.5f, 0.5f));
    rt.setSizeDelta(size);

    Vector3 position(static_cast<float>(px.x) * 0.5f, static_cast<float>(px.y) * 0.5f, 0.f);
    Quaternion rotation;
    // Without a camera, world units are pixels, so the scale takes canvas units back to them: 1080
    // units * 2/3 = 720 pixels.
    float unitsPerCanvasUnit = scale;
    if (cam) {
        // Fill the camera's view at the plane: its height there over the canvas height.
        const float viewHeight =
            2.f * m_planeDistance * std::tan(Mathf::Deg2Rad * cam->fieldOfView * 0.5f);
        // With a 60 degree field of view and a plane distance of 100, the view is about 115.5
        // high; over 1080 canvas units that makes about 0.107 world units each.
        unitsPerCanvasUnit = viewHeight / size.y;
        const Transform& ct = cam->transform();
        position = glm::vec3(ct.position()) + glm::vec3(ct.forward()) * m_planeDistance;
        rotation = ct.rotation();
    }
    const Vector3 scale3(unitsPerCanvasUnit, unitsPerCanvasUnit, unitsPerCanvasUnit);
    // Refresh runs every frame, so the pose is written only where it differs.
    if (rt.localPosition() != position) rt.setLocalPosition(position);
    if (rt.localRotation() != rotation) rt.setLocalRotation(rotation);
    if (rt.localScale() != scale3) rt.setLocalScale(scale3);
}

void Canvas::Awake() {
    rectTransform(); // fails early on a plain transform
}

void Canvas::OnEnable() {
    rectTransform().m_canvas = this;
    rectTransform().MarkLayoutDirty();
    engine().componentRegistry<Canvas>().Add(*this);
}

void Canvas::OnDisable() {
    engine().componentRegistry<Canvas>().Remove(*this);
    // Another canvas enabled later may have taken the link; it is cleared only while it still
    // points here.
    if (rectTransform().m_canvas == this) rectTransform().m_canvas = nullptr;
}

} // namespace engine
