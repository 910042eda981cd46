/*
 * Keeps a mesh for one rect and rebuilds it on request. Setters only mark it stale;
 * UpdateGeometry, also called by mesh(), checks that mark and compares the rect's revision with
 * the one it last built from. Enabling and disabling move the graphic in and out of the engine's
 * registry.
 */
#include "engine/ui/graphic.h"

#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Graphic::setColor(const Color& c) {
    SetField(m_color, c);
}

RectTransform& Graphic::rectTransform() const {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    MW_ASSERT(
        rt,
        "a Graphic needs an object made with a RectTransform (CreateGameObject<RectTransform>)");
    return *rt;
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

bool Graphic::verticesDirty() const {
    const RectTransform& rt = rectTransform();
    // A pending layout counts as stale too, even before the revision has moved.
    return m_verticesDirty || rt.layoutDirty() || rt.rectRevision() != m_seenRectRevision;
}

bool Graphic::UpdateGeometry() {
    const RectTransform& rt = rectTransform();
    const UiRect& r = rt.rect();
    // The flag starts true, so the first call builds. With revision 7 seen and the rect still at 7
    // nothing happens; at 8 the mesh is refilled and 8 is remembered.
    if (!m_verticesDirty && rt.rectRevision() == m_seenRectRevision) return false;
    m_mesh.Clear();
    PopulateMesh(m_mesh, r);
    m_verticesDirty = false;
    m_seenRectRevision = rt.rectRevision();
    ++m_rebuildCount;
    return true;
}

const UiMesh& Graphic::mesh() {
    UpdateGeometry();
    return m_mesh;
}

void Graphic::PopulateMesh(UiMesh& mesh, const UiRect& r) const {
    mesh.AddQuad(r.min(), r.max(), {0.f, 0.f}, {1.f, 1.f}, m_color);
}

bool Graphic::Raycast(const Vector2& screenPoint, const Camera* eventCamera) const {
    return rectTransform().ContainsScreenPoint(screenPoint, eventCamera);
}

void Graphic::Awake() {
    rectTransform(); // fails early on a plain transform
}

void Graphic::OnEnable() {
    engine().componentRegistry<Graphic>().Add(*this);
}

void Graphic::OnDisable() {
    engine().componentRegistry<Graphic>().Remove(*this);
}

} // namespace engine
