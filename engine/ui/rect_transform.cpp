/*
 * Works out a rect's size and local position on demand from its anchors, pivot and offsets.
 * Setters store a value and mark the subtree stale; getters and conversions go through
 * ResolveLayout, which settles the parent first, lets the parent's layout group or the rect's own
 * canvas write inputs, and then computes the rectangle and the Transform's x and y. Screen
 * conversions build on that resolved pose, casting a ray onto the rect's plane in one direction
 * and projecting a world point in the other.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"

namespace engine {

namespace {

/// Where a camera's area starts on the screen, in pixels: its points are counted from there.
Vector2 ViewportOrigin(const Camera& camera) {
    if (camera.targetTexture()) return Vector2(0.f, 0.f);
    return Vector2(camera.rect.x * static_cast<float>(camera.engine().screenWidth()),
                   camera.rect.y * static_cast<float>(camera.engine().screenHeight()));
}

/// A ray in world space through a screen pixel: the camera's, or for an overlay (world units are
/// pixels) one looking straight along +z.
Ray ScreenRay(const Vector2& screenPoint, const Camera* camera) {
    if (camera) return camera->ScreenPointToRay(screenPoint - ViewportOrigin(*camera));
    Ray r;
    // Starting a million units behind z = 0 keeps overlay rects ahead of the origin, so the test
    // for a negative distance in ScreenPointToLocalPoint does not reject them.
    r.origin = Vector3(screenPoint.x, screenPoint.y, -1e6f);
    r.direction = Vector3(0.f, 0.f, 1.f);
    return r;
}

} // namespace

RectTransform::RectTransform() {
    // The rect listens to its own Transform, so OnTransformChanged also hears parent and child
    // changes made through a plain Transform reference.
    Watch(*this);
}

const Vector2& RectTransform::anchorMin() const {
    ResolveLayout();
    return m_anchorMin;
}
const Vector2& RectTransform::anchorMax() const {
    ResolveLayout();
    return m_anchorMax;
}
const Vector2& RectTransform::pivot() const {
    ResolveLayout();
    return m_pivot;
}
const Vector2& RectTransform::anchoredPosition() const {
    ResolveLayout();
    return m_anchoredPosition;
}
const Vector2& RectTransform::sizeDelta() const {
    ResolveLayout();
    return m_sizeDelta;
}

void RectTransform::setAnchorMin(const Vector2& v) {
    if (v == m_anchorMin) return;
    m_anchorMin = v;
    InputsChanged();
}
void RectTransform::setAnchorMax(const Vector2& v) {
    if (v == m_anchorMax) return;
    m_anchorMax = v;
    InputsChanged();
}
void RectTransform::setPivot(const Vector2& v) {
    if (v == m_pivot) return;
    m_pivot = v;
    InputsChanged();
}
void RectTransform::setAnchoredPosition(const Vector2& v) {
    if (v == m_anchoredPosition) return;
    m_anchoredPosition = v;
    InputsChanged();
}
void RectTransform::setSizeDelta(const Vector2& v) {
    if (v == m_sizeDelta) return;
    m_sizeDelta = v;
    InputsChanged();
}

Vector2 RectTransform::offsetMin() const {
    ResolveLayout();
    return glm::vec2(m_anchoredPosition) - glm::vec2(m_sizeDelta) * glm::vec2(m_pivot);
}

Vector2 RectTransform::offsetMax() const {
    ResolveLayout();
    return glm::vec2(m_anchoredPosition) +
           glm::vec2(m_sizeDelta) * (glm::vec2(1.f) - glm::vec2(m_pivot));
}

void RectTransform::setOffsetMin(const Vector2& v) {
    const glm::vec2 d = glm::vec2(v) - glm::vec2(offsetMin());
    if (d == glm::vec2(0.f)) return;
    // Size and position change together so the upper-right corner holds still. With size 100,
    // pivot 0.5 and position 0, moving the lower edge from -50 to -30 gives d = 20, size 80 and
    // position 10, and the upper edge stays at 10 + 40 = 50.
    m_sizeDelta = glm::vec2(m_sizeDelta) - d;
    m_anchoredPosition = glm::vec2(m_anchoredPosition) + d * (glm::vec2(1.f) - glm::vec2(m_pivot));
    InputsChanged();
}

void RectTransform::setOffsetMax(const Vector2& v) {
    const glm::vec2 d = glm::vec2(v) - glm::vec2(offsetMax());
    if (d == glm::vec2(0.f)) return;
    m_sizeDelta = glm::vec2(m_sizeDelta) + d;
    // The growth below the pivot is made up by moving the pivot, which keeps the lower-left corner
    // fixed; with pivot 0 the position does not change at all.
    m_anchoredPosition = glm::vec2(m_anchoredPosition) + d * glm::vec2(m_pivot);
    InputsChanged();
}

void RectTransform::setLocalPosition(const Vector3& p) {
    if (!parentRect()) {
        Transform::setLocalPosition(p);
        return;
    }
    const Vector3& now = localPosition();
    // Local x and y are the anchor point plus anchoredPosition, so adding the difference is
    // enough: from local x 10 with anchored x 4, a move to 25 gives anchored x 19.
    setAnchoredPosition(glm::vec2(m_anchoredPosition) + glm::vec2(p.x - now.x, p.y - now.y));
    // Layout preserves z, so z needs its own write; resolving first makes the x and y written back
    // with it the new ones.
    ResolveLayout();
    if (p.z != Transform::localPosition().z)
        Transform::setLocalPosition(
            Vector3(Transform::localPosition().x, Transform::localPosition().y, p.z));
}

void RectTransform::setPosition(const Vector3& p) {
    const Transform* up = parent();
    setLocalPosition(up ? up->InverseTransformPoint(p) : p);
}

void RectTransform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (!worldPositionStays) {
        Transform::SetParent(newParent, false);
        return;
    }
    // The world position must be read before the parent changes, because afterwards the same
    // anchoredPosition is measured from the new parent's anchors.
    const Vector3 world = position();
    Transform::SetParent(newParent, true);
    setPosition(world);
}

const UiRect& RectTransform::rect() const {
    ResolveLayout();
    return m_rect;
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = static_cast<int>(axis);
    float parentSize = 0.f;
    if (const RectTransform* p = parentRect()) parentSize = p->rect().size()[i];
    Vector2 d = sizeDelta();
    // Takes off what the anchors already span: for size 500 in an 800 wide parent with anchors
    // 0.25 and 0.75, the delta is 500 - 400 = 100. The sizeDelta() call above has resolved the
    // layout, so the anchor fields read directly here are current.
    d[i] = size - parentSize * (m_anchorMax[i] - m_anchorMin[i]);
    setSizeDelta(d);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const UiRect& r = rect();
    return {TransformPoint(Vector3(r.x, r.y, 0.f)),
            TransformPoint(Vector3(r.x, r.y + r.height, 0.f)),
            TransformPoint(Vector3(r.x + r.width, r.y + r.height, 0.f)),
            TransformPoint(Vector3(r.x + r.width, r.y, 0.f))};
}

std::optional<Vector2> RectTransform::ScreenPointToLocalPoint(const Vector2& screenPoint,
                                                              const Camera* camera) const {
    ResolveLayout();
    const Ray ray = ScreenRay(screenPoint, camera);
    // Work in local space, where the rect's plane is z = 0.
    const glm::mat4 toLocal = worldToLocalMatrix();
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(glm::vec3(ray.origin), 1.f));
    // The w of 0 keeps translation out of the direction, while the origin's w of 1 includes it.
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(glm::vec3(ray.direction), 0.f));
    if (std::abs(d.z) < 1e-9f) return std::nullopt;
    // Solves o.z + t * d.z = 0; for example, o.z = -5 and d.z = 2 meet the plane at t = 2.5. The
    // direction need not be unit length, since t only scales it.
    const float t = -o.z / d.z;
    if (t < 0.f) return std::nullopt;
    const glm::vec3 hit = o + d * t;
    return Vector2(hit.x, hit.y);
}

Vector2 RectTransform::LocalPointToScreenPoint(const Vector2& localPoint,
                                               const Camera* camera) const {
    ResolveLayout();
    const Vector3 world = TransformPoint(Vector3(localPoint.x, localPoint.y, 0.f));
    if (!camera) return {world.x, world.y};
    const Vector3 s = camera->WorldToScreenPoint(world);
    return Vector2(s.x, s.y) + ViewportOrigin(*camera);
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint, const Camera* camera) const {
    const std::optional<Vector2> local = ScreenPointToLocalPoint(screenPoint, camera);
    // A ray that misses the plane counts as outside. The hit point and rect() are both measured
    // from the pivot, so they compare directly.
    return local && rect().Contains(*local);
}

RectTransform* RectTransform::parentRect() const {
    // Looks at the direct parent only; a plain Transform in between makes this rect lay itself out
    // as one without a parent rect.
    return dynamic_cast<RectTransform*>(parent());
}

void RectTransform::MarkLayoutDirty() {
    // A stale rect's subtree is stale already: it was marked with it, and rects joining later
    // start stale or are marked as they join.
    if (m_layoutDirty) return;
    // Set before the recursion; the early return above relies on a stale rect having no fresh
    // rects directly below it.
    m_layoutDirty = true;
    for (Transform* c : children())
        if (auto* r = dynamic_cast<RectTransform*>(c)) r->MarkLayoutDirty();
}

void RectTransform::InputsChanged() {
    MarkLayoutDirty();
    // The group must hear of it because a change to one child can move its siblings, which marking
    // this subtree does not reach.
    if (RectTransform* p = parentRect())
        if (p->m_layoutGroup) p->m_layoutGroup->ChildInputsChanged();
}

void RectTransform::OnTransformChanged(Transform&, TransformChange changes) {
    if (Any(changes & TransformChange::Parent)) MarkLayoutDirty();
    if (Any(changes & (TransformChange::Children | TransformChange::SiblingOrder)))
        if (m_layoutGroup) m_layoutGroup->SetDirty();
}

void RectTransform::ResolveLayout() const {
    // While a resolve is running, a nested call returns at once, so a group or canvas that reads
    // this rect gets the values held so far instead of recursing without end.
    if (!m_layoutDirty || m_resolving) return;
    m_resolving = true;
    // Layout writes the derived state (and, through a group or canvas, this rect's inputs); the
    // values the caller sees are the same ones it would see had the layout run eagerly.
    auto& self = const_cast<RectTransform&>(*this);
    RectTransform* p = parentRect();
    Vector2 parentSize(0.f, 0.f);
    Vector2 parentMin(0.f, 0.f);
    if (p) {
        p->ResolveLayout();
        // Runs after the parent's own size is settled, which the group may depend on, and before
        // this rect's inputs are read below, which the group may set.
        if (p->m_layoutGroup) p->m_layoutGroup->LayOutIfNeeded();
        parentSize = p->m_rect.size();
        parentMin = p->m_rect.min();
    } else if (m_canvas) {
        m_canvas->ApplyScreenPlacement();
    }
    const glm::vec2 anchorSpan = glm::vec2(m_anchorMax) - glm::vec2(m_anchorMin);
    const glm::vec2 size = glm::vec2(parentSize) * anchorSpan + glm::vec2(m_sizeDelta);
    const UiRect r{-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
    // A rect that only moves keeps its revision, since m_rect is relative to the pivot and holds
    // no position.
    if (!(r == m_rect)) {
        m_rect = r;
        ++m_rectRevision;
    }
    if (p) {
        const glm::vec2 anchorLow =
            glm::vec2(parentMin) + glm::vec2(parentSize) * glm::vec2(m_anchorMin);
        const glm::vec2 anchorHigh =
            glm::vec2(parentMin) + glm::vec2(parentSize) * glm::vec2(m_anchorMax);
        // The pivot picks the point between the two anchors. In a parent running from -400 to 400,
        // anchors 0.25 and 0.75 lie at -200 and 200, so pivot 0.5 gives 0 and pivot 0 gives -200.
        const glm::vec2 anchorPoint = glm::mix(anchorLow, anchorHigh, glm::vec2(m_pivot));
        const glm::vec2 xy = anchorPoint + glm::vec2(m_anchoredPosition);
        const Vector3& was = Transform::localPosition();
        const Vector3 local(xy.x, xy.y, was.z);
        // Calls the base setter by name, because this class's own would feed the result back into
        // anchoredPosition. Nothing is written when the pose is unchanged.
        if (local != was) self.Transform::setLocalPosition(local);
    }
    // Cleared last: while the flag is still set, input changes made by a group or canvas during
    // the resolve do not mark the subtree again, and the calculation above has already taken them
    // in.
    m_layoutDirty = false;
    m_resolving = false;
}

} // namespace engine
