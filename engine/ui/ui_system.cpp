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
    for (const auto& component : node.gameObject().components()) {
        auto* g = dynamic_cast<Graphic*>(component.get());
        // The point test first: it rules out nearly every graphic, the group walk is dearer.
        if (g && g->isActiveAndEnabled() && g->raycastTarget && g->Raycast(point, camera) &&
            CanvasGroup::BlocksRaycasts(node))
            out.push_back(g);
    }
    for (const Transform* c : node.children())
        CollectHits(*c, point, camera, out);
}

/// The canvases with no canvas above them, in registration order. One pass over the canvases
/// and their ancestors, instead of a component search on every ancestor of each.
std::vector<Canvas*> RootCanvases(Engine& engine) {
    std::vector<Canvas*> all;
    engine.componentRegistry<Canvas>().ForEach([&](Canvas& c) { all.push_back(&c); });
    std::vector<const GameObject*> holders;
    holders.reserve(all.size());
    for (const Canvas* c : all)
        holders.push_back(&c->gameObject());
    std::sort(holders.begin(), holders.end());
    const auto holdsCanvas = [&](const GameObject& go) {
        return std::binary_search(holders.begin(), holders.end(), &go);
    };
    std::vector<Canvas*> roots;
    for (Canvas* c : all) {
        bool nested = false;
        for (const Transform* t = c->transform().parent(); t && !nested; t = t->parent())
            nested = holdsCanvas(t->gameObject());
        if (!nested) roots.push_back(c);
    }
    return roots;
}

} // namespace

void UiSystem::UpdateLayout() {
    std::uint64_t layoutsBefore = 0, layoutsAfter = 0;
    auto& groups = m_engine.componentRegistry<LayoutGroup>();
    groups.ForEach([&](LayoutGroup& g) { layoutsBefore += g.layoutCount(); });

    const std::vector<Canvas*> roots = RootCanvases(m_engine);
    for (Canvas* c : roots)
        c->Refresh();
    // Groups see children switched on or off here; the rest of their changes arrive as notices.
    groups.ForEach([](LayoutGroup& g) { g.LayOutIfNeeded(); });
    for (const Canvas* c : roots)
        ResolveTree(c->transform());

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
    std::vector<Canvas*> canvases = RootCanvases(m_engine);
    std::erase_if(canvases, [](const Canvas* c) { return !c->gameObject().activeInHierarchy(); });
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
