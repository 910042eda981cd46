#pragma once
// The transform of an interface element: a rectangle placed inside its parent's rectangle by
// anchors (fractions of the parent), a pivot (a fraction of its own rectangle) and offsets in
// canvas units. The rectangle drives the Transform's local x and y (z is kept), so code that reads
// Transform poses sees the laid-out element once its layout has been resolved.
//
// Layout is lazy: setters mark this rect and everything below it stale, and the first read (rect,
// corners, a point conversion) or the UI system's pass before drawing brings it up to date. A
// setter given the value already held marks nothing. A rect with no rect above it (a canvas root,
// a world canvas) keeps its Transform's pose; only its size comes from sizeDelta.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/core/transform_listener.h"

namespace engine {

class Camera;
class Canvas;
class LayoutGroup;

/// An axis-aligned rectangle: x, y of the bottom-left corner, width, height.
struct UiRect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Edges included.
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    bool operator==(const UiRect&) const = default;
};

enum class RectAxis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Transform, private TransformListener {
public:
    RectTransform();

    // Getters resolve first: a layout group above may be the one that sets these values.
    const Vector2& anchorMin() const;
    void setAnchorMin(const Vector2& v);
    const Vector2& anchorMax() const;
    void setAnchorMax(const Vector2& v);
    /// Fraction of the own rectangle the element is placed and turned by (0.5, 0.5: centre).
    const Vector2& pivot() const;
    void setPivot(const Vector2& v);
    /// The pivot's offset from the anchor point, in canvas units.
    const Vector2& anchoredPosition() const;
    void setAnchoredPosition(const Vector2& v);
    /// Size beyond what the anchors span (the whole size when both anchors meet).
    const Vector2& sizeDelta() const;
    void setSizeDelta(const Vector2& v);

    /// Lower-left corner relative to the lower-left anchor.
    Vector2 offsetMin() const;
    /// Moves the lower-left edges only; the upper-right ones stay.
    void setOffsetMin(const Vector2& v);
    /// Upper-right corner relative to the upper-right anchor.
    Vector2 offsetMax() const;
    /// Moves the upper-right edges only; the lower-left ones stay.
    void setOffsetMax(const Vector2& v);

    /// The rectangle in local units, relative to the pivot (x = -pivot.x * width).
    const UiRect& rect() const;
    /// Makes the size along `axis` equal `size` given the present anchors and parent.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    /// World positions of the corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    /// Where the ray through `screenPoint` (pixels, origin bottom-left) meets this rect's plane,
    /// in local units. `camera` null: a screen overlay, where world units are pixels. Empty when
    /// the ray runs parallel to the plane or points away from it.
    std::optional<Vector2> ScreenPointToLocalPoint(const Vector2& screenPoint,
                                                   const Camera* camera) const;
    /// The screen pixel (origin bottom-left) a local point shows at.
    Vector2 LocalPointToScreenPoint(const Vector2& localPoint, const Camera* camera) const;
    /// Whether `screenPoint` falls inside rect().
    bool ContainsScreenPoint(const Vector2& screenPoint, const Camera* camera) const;

    // The Transform reads, resolving the layout first. Through a plain Transform reference the
    // pose is the one of the last resolve (the UI system resolves every rect before drawing).
    const Vector3& localPosition() const {
        ResolveLayout();
        return Transform::localPosition();
    }
    Vector3 position() const {
        ResolveLayout();
        return Transform::position();
    }
    /// Under a rect, moving the transform moves anchoredPosition with it, so the next layout keeps
    /// the move; elsewhere it is the Transform's own setter.
    void setLocalPosition(const Vector3& p);
    void setPosition(const Vector3& p);
    /// With `worldPositionStays` the anchored position changes so the rect stays where it was in
    /// the world; without, the anchored position stays and the rect takes its place in the new
    /// parent (also what a move through a plain Transform reference does).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const glm::mat4& localToWorldMatrix() const {
        ResolveLayout();
        return Transform::localToWorldMatrix();
    }
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    Vector3 TransformPoint(const Vector3& p) const {
        ResolveLayout();
        return Transform::TransformPoint(p);
    }
    Vector3 InverseTransformPoint(const Vector3& p) const {
        ResolveLayout();
        return Transform::InverseTransformPoint(p);
    }

    /// Brings this rect's layout (and what it depends on above) up to date.
    void ResolveLayout() const;
    void ResolveDerived() const override { ResolveLayout(); }
    /// Whether the layout must be worked out again before it is read.
    bool layoutDirty() const { return m_layoutDirty; }
    /// Goes up each time the computed rect() changes, so drawing can tell a changed shape.
    std::uint64_t rectRevision() const { return m_rectRevision; }
    /// The nearest rect above, or nullptr when a plain transform or nothing is above.
    RectTransform* parentRect() const;

    /// Marks this rect and the rects below it stale.
    void MarkLayoutDirty();

private:
    friend class Canvas;
    friend class LayoutGroup;
    void OnTransformChanged(Transform& t, TransformChange changes) override;
    /// A layout input of this rect changed: it and its subtree go stale, and so does the layout
    /// group placing it, unless that group is the one setting it.
    void InputsChanged();

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition{0.f, 0.f};
    Vector2 m_sizeDelta{100.f, 100.f};

    Canvas* m_canvas = nullptr;           ///< the enabled canvas on this object, if any
    LayoutGroup* m_layoutGroup = nullptr; ///< the enabled layout group placing the children

    mutable UiRect m_rect;
    mutable bool m_layoutDirty = true;
    mutable bool m_resolving = false;
    mutable std::uint64_t m_rectRevision = 0;
};

} // namespace engine
