/*
 * Shows a long list with just the rows that overlap the viewport, reusing row objects through a
 * pool per template. Dragging, gliding and resizing change the offset through setScrollOffset,
 * which clamps it and calls Refresh. Refresh recycles rows that left the view, asks the provider
 * for the missing ones and places them; the provider can get its rows from NewListItem. A negative
 * item count means the end is unknown until the provider returns null for a row.
 */
#include "engine/ui/list_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void ListView::AddRowTemplate(const Prefab& prefab) {
    // Stores just the address, so the prefab must outlive its use here. Adding the same name again
    // replaces the prefab but keeps the pool.
    m_templates[prefab.name()].prefab = &prefab;
}

void ListView::AddRowTemplate(std::string name, Prefab::Builder builder) {
    // Held by unique_ptr so the address given to m_templates stays valid when the vector grows.
    m_ownedPrefabs.push_back(std::make_unique<Prefab>(std::move(name), std::move(builder),
                                                      &MakeTransform<RectTransform>));
    AddRowTemplate(*m_ownedPrefabs.back());
}

void ListView::setRowHeight(float height) {
    if (height == m_rowHeight) return;
    m_rowHeight = height;
    RecycleAll();
    setScrollOffset(m_scrollOffset);
}

void ListView::InitListView(int itemCount, ItemProvider provider) {
    m_provider = std::move(provider);
    m_itemCount = itemCount;
    m_knownEnd = -1;
    m_knownRows = 0;
    m_gliding = false;
    m_scrollOffset = 0.0;
    RecycleAll();
    Refresh();
}

void ListView::SetListItemCount(int itemCount) {
    m_itemCount = itemCount;
    m_knownEnd = -1;
    m_knownRows = 0;
    RecycleAll();
    // Unlike InitListView, this keeps the scroll position as far as the new length allows.
    m_scrollOffset = ClampOffset(m_scrollOffset);
    Refresh();
}

GameObject* ListView::NewListItem(std::string_view templateName) {
    auto it = m_templates.find(templateName);
    if (it == m_templates.end()) {
        Log::Error("ListView '{}': no row template named '{}'", gameObject().name(), templateName);
        return nullptr;
    }
    RowTemplate& row = it->second;
    // A pooled row may still show its former item, so the provider has to fill it again.
    if (!row.pool.empty()) {
        GameObject* reused = row.pool.back();
        row.pool.pop_back();
        reused->SetActive(true);
        return reused;
    }
    GameObject& made = engine().Instantiate(*row.prefab, &content());
    if (!dynamic_cast<RectTransform*>(&made.transform())) {
        Log::Error("ListView '{}': row template '{}' has no RectTransform root",
                   gameObject().name(), templateName);
        engine().Destroy(made);
        return nullptr;
    }
    m_templateOf[&made] = it->first;
    ++m_createdCount;
    return &made;
}

void ListView::MovePanelToItemIndex(int index, float offset) {
    m_gliding = false;
    setScrollOffset(OffsetShowingIndexAt(index, offset));
}

void ListView::GlideTo(int index, float topSpeed) {
    m_glideTarget = OffsetShowingIndexAt(index, snapPoint);
    m_glideTopSpeed = topSpeed;
    m_glideElapsed = 0.f;
    m_gliding = true;
}

void ListView::setScrollOffset(double offset) {
    m_scrollOffset = ClampOffset(offset);
    Refresh();
}

RectTransform& ListView::viewport() const {
    return static_cast<RectTransform&>(transform());
}

RectTransform& ListView::content() {
    if (!m_content) {
        GameObject& go = engine().CreateGameObject<RectTransform>("Content", &viewport());
        m_content = static_cast<RectTransform*>(&go.transform());
        m_content->setAnchorMin({0.f, 1.f});
        m_content->setAnchorMax({1.f, 1.f});
        m_content->setPivot({0.5f, 1.f});
        m_content->setSizeDelta({0.f, 0.f});
        m_content->setAnchoredPosition({0.f, 0.f});
    }
    return *m_content;
}

GameObject* ListView::ShownItem(int index) const {
    auto it = m_shown.find(index);
    return it == m_shown.end() ? nullptr : it->second;
}

void ListView::Update() {
    if (ViewportHeight() != m_laidHeight) setScrollOffset(m_scrollOffset);
    if (!m_gliding) return;
    const float dt = time().deltaTime();
    m_glideElapsed += dt;
    const double step =
        static_cast<double>(m_glideTopSpeed) * glideCurve.Evaluate(m_glideElapsed) * dt;
    const double remaining = m_glideTarget - m_scrollOffset;
    // A step that would reach or pass the target lands on it exactly, so the glide does not swing
    // around it. At speed 600, curve value 1 and 0.02 s the step is 12 units.
    if (std::abs(remaining) <= step) {
        m_gliding = false;
        setScrollOffset(m_glideTarget);
        return;
    }
    // A curve value below zero would turn the glide back, so the step is held at zero or more.
    setScrollOffset(m_scrollOffset + std::copysign(std::max(step, 0.0), remaining));
}

void ListView::OnBeginDrag(PointerEventData&) {
    if (!dragEnabled) return;
    m_dragging = true;
    m_gliding = false;
}

void ListView::OnDrag(PointerEventData& event) {
    if (!m_dragging || !dragEnabled) return;
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    const Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    // Both ends of the pointer's move are converted to viewport units, so the rows keep up with it
    // at different canvas scales.
    const auto now = viewport().ScreenPointToLocalPoint(event.position, camera);
    const auto before = viewport().ScreenPointToLocalPoint(event.position - event.delta, camera);
    if (!now || !before) return;
    // The rows follow the finger: moving it up pulls later rows into view.
    setScrollOffset(m_scrollOffset + static_cast<double>(now->y - before->y));
}

void ListView::OnEndDrag(PointerEventData&) {
    m_dragging = false;
}

float ListView::ViewportHeight() const {
    return viewport().rect().height;
}

double ListView::MaxScrollOffset() const {
    int end = m_itemCount;
    if (end < 0) end = m_knownEnd;
    // With an open end there is no upper limit yet; Refresh clamps again once the end is found.
    if (end < 0) return std::numeric_limits<double>::infinity();
    return std::max(0.0, static_cast<double>(end) * m_rowHeight - ViewportHeight());
}

double ListView::ClampOffset(double offset) const {
    return std::clamp(offset, 0.0, MaxScrollOffset());
}

double ListView::OffsetShowingIndexAt(int index, float fromTop) const {
    if (index < 0) return 0.0;
    // With rows 50 high, index 4 and fromTop 30 the offset is 170, which puts the row's top 30
    // below the viewport's top.
    return ClampOffset(static_cast<double>(index) * m_rowHeight - fromTop);
}

void ListView::Refresh() {
    // A provider that moves the list from inside a fill would re-enter; its move is kept and the
    // outer pass finishes the rows.
    if (m_refreshing || !m_provider || m_rowHeight <= 0.f) return;
    m_refreshing = true;
    m_laidHeight = ViewportHeight();
    const double viewHeight = m_laidHeight;
    // With an offset of 120, rows 50 high and a view of 200, first is 2 and last is 6, so rows
    // partly in view count.
    int first = static_cast<int>(std::floor(m_scrollOffset / m_rowHeight));
    int last = static_cast<int>(std::floor((m_scrollOffset + viewHeight) / m_rowHeight));
    first = std::max(first, 0);
    if (m_itemCount >= 0) last = std::min(last, m_itemCount - 1);
    if (m_knownEnd >= 0) last = std::min(last, m_knownEnd - 1);

    // Done before the fill, so rows that left the view are in their pools when the provider asks
    // for some.
    RecycleOutside(first, last);
    bool endFound = false;
    for (int i = first; i <= last; ++i) {
        if (m_shown.contains(i)) continue;
        GameObject* row = m_provider(*this, i);
        if (!row) {
            // Null from an open list means its end lies at or before i; with a fixed count it just
            // stops this pass.
            if (m_itemCount < 0) {
                m_knownEnd = FindEnd(i);
                endFound = true;
            }
            break;
        }
        m_knownRows = std::max(m_knownRows, i + 1);
        m_shown[i] = row;
    }
    for (auto& [index, row] : m_shown)
        Place(*row, index, first);
    // Rows hang from the first visible one and the content moves by the remainder: at offset 120
    // with rows of 50, row 2 sits at 0 and the content at 20. Positions stay small, so float
    // precision holds deep in a long list.
    content().setAnchoredPosition(
        {0.f, static_cast<float>(m_scrollOffset - static_cast<double>(first) * m_rowHeight)});
    // Must be cleared before the nested Refresh below, which would otherwise return at once.
    m_refreshing = false;

    if (endFound) {
        // The list is shorter than the offset assumed: settle at its real end, which is known
        // now, so the second pass finds every row it asks for.
        RecycleAll();
        m_scrollOffset = ClampOffset(m_scrollOffset);
        Refresh();
    }
}

int ListView::FindEnd(int missing) {
    // A jump far past an open end: bisect between the last row seen and the first one missing,
    // handing each probed row straight back to its pool.
    int low = m_knownRows, high = missing;
    // Rows below low exist and high is missing, provided the provider leaves no gaps. With 10 seen
    // and 1000 missing the first probe is 505; if it exists low becomes 506, otherwise high
    // becomes 505.
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (GameObject* row = m_provider(*this, mid)) {
            Recycle(*row);
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    m_knownRows = low;
    return low;
}

void ListView::RecycleOutside(int first, int last) {
    for (auto it = m_shown.begin(); it != m_shown.end();) {
        if (it->first < first || it->first > last) {
            Recycle(*it->second);
            it = m_shown.erase(it);
        } else {
            ++it;
        }
    }
}

void ListView::RecycleAll() {
    for (auto& [index, row] : m_shown)
        Recycle(*row);
    m_shown.clear();
}

void ListView::Recycle(GameObject& row) {
    auto it = m_templateOf.find(&row);
    if (it == m_templateOf.end()) {
        // Not made by this list: it has no pool to go back to.
        engine().Destroy(row);
        return;
    }
    // The row stays under its parent, inactive, until NewListItem hands it out again.
    row.SetActive(false);
    m_templates.find(it->second)->second.pool.push_back(&row);
}

void ListView::Place(GameObject& row, int index, int baseIndex) {
    // Any row the provider returns must have a RectTransform; NewListItem checks this for those it
    // makes.
    auto& rect = static_cast<RectTransform&>(row.transform());
    rect.setAnchorMin({0.f, 1.f});
    rect.setAnchorMax({1.f, 1.f});
    rect.setPivot({0.5f, 1.f});
    rect.setSizeDelta({0.f, m_rowHeight});
    rect.setAnchoredPosition({0.f, -static_cast<float>(index - baseIndex) * m_rowHeight});
}

} // namespace engine
