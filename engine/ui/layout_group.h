#pragma once
// Base of the components that place the children of their rect (grid, horizontal row). A group
// lays out again only when something it depends on changed: its settings, its own rect, the set
// or order of its active children, or an input of a child it does not drive. Children that are
// inactive, or not rects, are skipped.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class RectTransform;

/// Inner margins in canvas units.
struct RectOffset {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
    bool operator==(const RectOffset&) const = default;
};

/// 0 left .. 1 right.
float AnchorFractionX(TextAnchor a);
/// 0 top .. 1 bottom.
float AnchorFractionFromTop(TextAnchor a);

class LayoutGroup : public Component {
public:
    const RectOffset& padding() const { return m_padding; }
    void setPadding(const RectOffset& p);
    TextAnchor childAlignment() const { return m_childAlignment; }
    void setChildAlignment(TextAnchor a);

    /// The next read of a child's layout (or the UI system's pass) places the children again.
    void SetDirty();
    /// Places the children if anything they depend on changed since the last time.
    void LayOutIfNeeded();
    /// How many times the children were placed, for tests and benchmarks.
    std::uint64_t layoutCount() const { return m_layoutCount; }

    RectTransform& rectTransform() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Places `children` (the active child rects in order) within `own`, the group's rect.
    virtual void LayOut(RectTransform& own, const std::vector<RectTransform*>& children) = 0;

    /// Sets a child's anchors and pivot to the group's frame (top-left of the parent) and places
    /// the child's top-left corner `fromTopLeft` units right of and below the padding box's
    /// corner, sized `size`.
    void PlaceChild(RectTransform& child, const Vector2& fromTopLeft, const Vector2& size) const;
    /// A child's present size as its own inputs give it (the group's frame has no stretch).
    static Vector2 ChildSize(const RectTransform& child);

    /// For setters of derived groups: marks the layout stale when `field` really changes.
    template <class T> void SetField(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

private:
    friend class RectTransform;
    /// A child's input changed: the layout is stale unless this group is setting it.
    void ChildInputsChanged() {
        if (!m_layingOut) SetDirty();
    }
    std::vector<RectTransform*> ActiveChildren() const;

    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    bool m_dirty = true;
    bool m_layingOut = false;
    std::vector<RectTransform*> m_lastChildren;
    std::uint64_t m_seenRectRevision = 0;
    std::uint64_t m_layoutCount = 0;
};

} // namespace engine
