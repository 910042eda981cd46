#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

void ResolveTree(const Transform& t) {
    t.ResolveDerived();
    for (const Transform* c : t.children())
        ResolveTree(*c);
}

/// Graphics under the point in `node`'s active subtree, in drawing order.
void CollectHits(const Transform& node, const Vector2& point, const Camera* camera,
                 std::vector<Graphic*>& out) {
    if (!node.gameObject().activeInHierarchy()) return;
    for (Graphic* g : node.gameObject().GetComponents<Graphic>())
        if (g->isActiveAndEnabled() && g->raycastTarget && CanvasGroup::BlocksRaycasts(node) &&
            g->Raycast(point, camera))
            out.push_back(g);
    for (const Transform* c : node.children())
        CollectHits(*c, point, camera, out);
}

} // namespace

void UiSystem::UpdateLayout() {
    std::uint64_t layoutsBefore = 0, layoutsAfter = 0;
    auto& groups = m_engine.componentRegistry<LayoutGroup>();
    groups.ForEach([&](LayoutGroup& g) { layoutsBefore += g.layoutCount(); });

    m_engine.componentRegistry<Canvas>().ForEach([](Canvas& c) {
        if (c.isRootCanvas()) c.Refresh();
    });
    // Groups see children switched on or off here; the rest of their changes arrive as notices.
    groups.ForEach([](LayoutGroup& g) { g.LayOutIfNeeded(); });
    m_engine.componentRegistry<Canvas>().ForEach([](Canvas& c) {
        if (c.isRootCanvas()) ResolveTree(c.transform());
    });

    std::uint64_t rebuilds = 0;
    if (GeometryIsDrawn())
        m_engine.componentRegistry<Graphic>().ForEach([&](Graphic& g) {
            if (g.UpdateGeometry()) ++rebuilds;
        });
    groups.ForEach([&](LayoutGroup& g) { layoutsAfter += g.layoutCount(); });
    m_lastRebuilds = rebuilds;
    m_lastLayouts = layoutsAfter - layoutsBefore;
}

bool UiSystem::GeometryIsDrawn() const {
    auto* renderer = m_engine.GetSystem<Renderer>();
    return !renderer || renderer->backend().wantsDraws();
}

std::vector<Graphic*> UiSystem::Raycast(const Vector2& screenPoint) {
    std::vector<Canvas*> canvases;
    m_engine.componentRegistry<Canvas>().ForEach([&](Canvas& c) {
        if (c.isRootCanvas() && c.gameObject().activeInHierarchy()) canvases.push_back(&c);
    });
    // Of two canvases with the same order, the one drawn later (registered later) is on top.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<Graphic*> hits;
    std::vector<Graphic*> inCanvas;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas& c = **it;
        const Camera* cam = c.eventCamera();
        if (c.renderMode() == RenderMode::WorldSpace && !cam) continue; // nobody looks at it
        inCanvas.clear();
        CollectHits(c.transform(), screenPoint, cam, inCanvas);
        hits.insert(hits.end(), inCanvas.rbegin(), inCanvas.rend());
    }
    return hits;
}

} // namespace engine
