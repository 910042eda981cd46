#pragma once
// Base of what the interface draws on a rect: a colour, whether pointer raycasts hit it, and the
// triangles it is made of. The geometry is rebuilt only when an input it depends on changed (a
// setter of the graphic with a new value, or its rect's size or pivot); rebuildCount shows how
// often, so an idle frame can be seen to rebuild nothing. Graphics have no material: the renderer
// draws them with the interface shader, tinted by their CanvasGroup alpha.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_vertex.h"

namespace engine {

class Canvas;
class Texture;

class Graphic : public Component {
public:
    const Color& color() const { return m_color; }
    void setColor(const Color& c);
    /// Whether pointer raycasts can hit this graphic.
    bool raycastTarget = true;

    RectTransform& rectTransform() const;
    /// The canvas this graphic draws on: the nearest one above (or on) its object.
    Canvas* canvas() const;

    /// Up-to-date geometry, rebuilding it first if it is stale.
    const UiMesh& mesh();
    /// Rebuilds the geometry if it is stale; true when it did.
    bool UpdateGeometry();
    /// Marks the geometry stale.
    void SetVerticesDirty() { m_verticesDirty = true; }
    bool verticesDirty() const;
    std::uint64_t rebuildCount() const { return m_rebuildCount; }

    /// The texture the geometry is drawn from; null for plain colour.
    virtual const Texture* mainTexture() const { return nullptr; }

    /// Whether a pointer at `screenPoint` hits this graphic, given the canvas's event camera
    /// (null for an overlay). The whole rect counts: fills and aspect fitting do not narrow it.
    bool Raycast(const Vector2& screenPoint, const Camera* eventCamera) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Writes the graphic's triangles into `mesh` (already cleared) for rect `r`.
    virtual void PopulateMesh(UiMesh& mesh, const UiRect& r) const;

    /// For setters of derived graphics: marks the geometry stale when `field` really changes.
    template <class T> void SetField(T& field, const T& value) {
        if (field == value) return;
        field = value;
        m_verticesDirty = true;
    }

private:
    Color m_color = Color::White();
    UiMesh m_mesh;
    bool m_verticesDirty = true;
    std::uint64_t m_seenRectRevision = 0;
    std::uint64_t m_rebuildCount = 0;
};

} // namespace engine
