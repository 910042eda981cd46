/*
 * Keeps the children of a rect placed by a derived group's LayOut, and skips the work while
 * nothing has changed. Changed settings set a dirty flag and mark the child rects stale;
 * LayOutIfNeeded checks that flag and compares the active children and the rect's revision with
 * the last pass. Enabling links the group to its RectTransform and the engine's registry, and
 * disabling undoes both.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Reads the anchor as a cell of a three-column grid numbered row by row: value 5 is column 2, so
// 1.0 here, and row 1, so 0.5 in AnchorFractionFromTop.
float AnchorFractionX(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}

float AnchorFractionFromTop(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

void LayoutGroup::setPadding(const RectOffset& p) {
    SetField(m_padding, p);
}

void LayoutGroup::setChildAlignment(TextAnchor a) {
    SetField(m_childAlignment, a);
}

RectTransform& LayoutGroup::rectTransform() const {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    MW_ASSERT(rt, "a layout group needs an object made with a RectTransform");
    return *rt;
}

void LayoutGroup::SetDirty() {
    // Placing children changes their inputs; without this check a pass could mark its own children
    // stale again.
    if (m_layingOut) return;
    m_dirty = true;
    for (Transform* c : transform().children())
        if (auto* r = dynamic_cast<RectTransform*>(c)) r->MarkLayoutDirty();
}

std::vector<RectTransform*> LayoutGroup::ActiveChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* c : transform().children())
        if (auto* r = dynamic_cast<RectTransform*>(c); r && r->gameObject().activeSelf())
            out.push_back(r);
    return out;
}

void LayoutGroup::LayOutIfNeeded() {
    if (m_layingOut || !isActiveAndEnabled()) return;
    RectTransform& own = rectTransform();
    // The group's own rect must be settled first, since its revision is compared below.
    own.ResolveLayout();
    std::vector<RectTransform*> children = ActiveChildren();
    if (!m_dirty && children == m_lastChildren && own.rectRevision() == m_seenRectRevision) return;
    m_layingOut = true;
    LayOut(own, children);
    m_layingOut = false;
    m_lastChildren = std::move(children);
    m_seenRectRevision = own.rectRevision();
    m_dirty = false;
    ++m_layoutCount;
}

void LayoutGroup::PlaceChild(RectTransform& child, const Vector2& fromTopLeft,
                             const Vector2& size) const {
    const Vector2 topLeft(0.f, 1.f);
    child.setAnchorMin(topLeft);
    child.setAnchorMax(topLeft);
    child.setSizeDelta(size);
    // Anchored positions refer to the pivot, with y up. Left padding 10, offset 20, pivot 0.5 and
    // width 100 give x = 80; top padding 10, offset 0 and height 40 give y = -30.
    const Vector2 pivot = child.m_pivot;
    const float x = m_padding.left + fromTopLeft.x + pivot.x * size.x;
    const float y = -(m_padding.top + fromTopLeft.y + (1.f - pivot.y) * size.y);
    child.setAnchoredPosition(Vector2(x, y));
}

Vector2 LayoutGroup::ChildSize(const RectTransform& child) {
    // Read the inputs directly: a child's getters would resolve it, and with it this group.
    return child.m_sizeDelta;
}

void LayoutGroup::OnEnable() {
    rectTransform().m_layoutGroup = this;
    engine().componentRegistry<LayoutGroup>().Add(*this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    engine().componentRegistry<LayoutGroup>().Remove(*this);
    // Another group may have taken the link since, and its pointer must stay.
    if (rectTransform().m_layoutGroup == this) rectTransform().m_layoutGroup = nullptr;
}

} // namespace engine
