#pragma once
// A vertical list of fixed-height rows inside a viewport rect, for lists far longer than the
// screen (the leaderboard has over a hundred thousand places). Only the rows in view, plus one
// for the row sliding in, exist as objects; a row that leaves the view goes back to its
// template's pool and is filled again for the next index that comes into view.
//
// The list sits on the viewport's object, which the renderer clips to. Its content is a child
// rect hung from the viewport's top edge; the scroll offset is how far the list has moved up, so
// offset 0 shows row 0 at the top. Offsets are kept in double and the content is rebased on the
// first row in view: a hundred thousand rows down, a float position would step by whole units.
// The object needs a raycast target (an Image) to hear drags.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/resources.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class RectTransform;

class ListView final : public Component,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
    /// The row object for an index, or null when the list ends before it. Rows come from
    /// NewListItem; the callback fills them.
    using ItemProvider = std::function<GameObject*(ListView& list, int index)>;
    /// An item count for lists whose end is found by the provider returning null.
    static constexpr int kOpenEnded = -1;

    /// Height of every row, in canvas units; a change lays the rows out again.
    float rowHeight() const { return m_rowHeight; }
    void setRowHeight(float height);
    /// Where a glide rests its row: the distance from the viewport's top to that row's top.
    float snapPoint = 0.f;
    /// Speed profile of the glide over seconds since it began, a factor on its top speed.
    AnimationCurve glideCurve = AnimationCurve::Constant(0.f, 1.f, 1.f);
    /// Hand scrolling with a pointer drag.
    bool dragEnabled = true;

    /// A template rows can be made from, found by its name (the last segment of its path). The
    /// prefab must outlive the list; its root must be made with a RectTransform.
    void AddRowTemplate(const Prefab& prefab);
    /// A template built by `builder` on a fresh rect named `name`.
    void AddRowTemplate(std::string name, Prefab::Builder builder);

    /// Sets the count and the provider, drops every row and shows the list from its start.
    void InitListView(int itemCount, ItemProvider provider);
    /// Changes the count, keeping the scroll offset where it still fits; rows are filled again.
    void SetListItemCount(int itemCount);
    int itemCount() const { return m_itemCount; }

    /// A row from the named template: a recycled one when the pool has it, else a new one. Null
    /// (with an error log) for an unknown template.
    GameObject* NewListItem(std::string_view templateName);

    /// Puts row `index` `offset` units below the viewport's top at once (clamped to the list's
    /// ends; a negative index goes to the start) and stops a glide.
    void MovePanelToItemIndex(int index, float offset = 0.f);
    /// Rolls the list until row `index` rests at the snap point (clamped as for the move), moving
    /// each frame at `topSpeed` units per second times the glide curve at the glide's age.
    void GlideTo(int index, float topSpeed);
    bool gliding() const { return m_gliding; }
    void StopGlide() { m_gliding = false; }

    /// How far the list has moved up from showing row 0 at the top, in canvas units.
    double scrollOffset() const { return m_scrollOffset; }
    /// Sets the offset (clamped to the list's ends) and brings the rows in view up to date.
    void setScrollOffset(double offset);

    /// Holds the rows; sits above the viewport's top by the scroll within the first row in view.
    RectTransform& content();
    RectTransform& viewport() const;
    /// The row object showing `index`, or null when that row is not in view.
    GameObject* ShownItem(int index) const;
    /// Row objects made so far, in view or pooled.
    int createdItemCount() const { return m_createdCount; }

    /// Runs the glide, and follows a viewport that changed height.
    void Update() override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

private:
    struct RowTemplate {
        const Prefab* prefab = nullptr;
        std::vector<GameObject*> pool;
    };

    double MaxScrollOffset() const;
    double ClampOffset(double offset) const;
    double OffsetShowingIndexAt(int index, float fromTop) const;
    float ViewportHeight() const;
    void Refresh();
    void RecycleOutside(int first, int last);
    void Recycle(GameObject& row);
    void RecycleAll();
    void Place(GameObject& row, int index, int baseIndex);
    int FindEnd(int missing);

    float m_rowHeight = 100.f;
    /// The viewport height the shown rows were chosen for.
    float m_laidHeight = 0.f;
    ItemProvider m_provider;
    int m_itemCount = 0;
    /// Where an open-ended list turned out to end (the provider's first null), or -1.
    int m_knownEnd = -1;
    /// Rows below this index are known to exist (an open-ended list's provider gave them).
    int m_knownRows = 0;
    double m_scrollOffset = 0.0;

    bool m_gliding = false;
    double m_glideTarget = 0.0;
    float m_glideTopSpeed = 0.f;
    float m_glideElapsed = 0.f;

    bool m_dragging = false;
    bool m_refreshing = false;

    RectTransform* m_content = nullptr;
    std::map<std::string, RowTemplate, std::less<>> m_templates;
    std::vector<std::unique_ptr<Prefab>> m_ownedPrefabs;
    std::map<int, GameObject*> m_shown;
    std::map<const GameObject*, std::string> m_templateOf;
    int m_createdCount = 0;
};

} // namespace engine
