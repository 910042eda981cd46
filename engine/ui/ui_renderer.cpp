#include "engine/ui/ui_renderer.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

void UiRenderer::Render() {
    m_drawCalls.clear();
    m_batchTexture = nullptr;
    auto* renderer = m_engine.GetSystem<Renderer>();
    if (!renderer || !renderer->backend().wantsDraws()) return;
    // The UI system settled the layout earlier in the frame; a graphic still stale (made since)
    // rebuilds as its mesh is read below.

    std::vector<Canvas*> canvases;
    m_engine.componentRegistry<Canvas>().ForEach([&](Canvas& c) {
        if (c.isRootCanvas() && c.isActiveAndEnabled()) canvases.push_back(&c);
    });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (const Canvas* canvas : canvases) {
        if (canvas->renderMode() == RenderMode::WorldSpace && !canvas->eventCamera()) continue;
        m_drawCalls.push_back(0);
        DrawTree(canvas->transform(), *canvas);
        Flush();
    }
}

void UiRenderer::DrawTree(const Transform& node, const Canvas& canvas) {
    const GameObject& object = node.gameObject();
    if (!object.activeInHierarchy()) return;
    const float alpha = CanvasGroup::EffectiveAlpha(node);
    if (alpha > 0.f) {
        for (const auto& component : object.components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (!graphic || !graphic->isActiveAndEnabled()) continue;
            const UiMesh& mesh = graphic->mesh();
            if (mesh.indices.empty()) continue;
            const Texture* texture = graphic->mainTexture();
            if (texture != m_batchTexture) {
                Flush();
                m_batchTexture = texture;
            }
            const RectTransform& rect = graphic->rectTransform();
            const Camera* camera = canvas.eventCamera();
            for (std::uint32_t index : mesh.indices) {
                const UiVertex& v = mesh.vertices[index];
                const Vector2 screen =
                    rect.LocalPointToScreenPoint({v.position.x, v.position.y}, camera);
                Color c = v.color;
                c.a *= alpha;
                m_batch.push_back({{screen.x, screen.y}, v.uv, c.ToRGBA8()});
            }
        }
    }
    for (const Transform* child : node.children())
        DrawTree(*child, canvas);
}

void UiRenderer::Flush() {
    if (m_batch.empty()) return;
    if (auto* renderer = m_engine.GetSystem<Renderer>())
        renderer->DrawOverlay(m_batch, m_batchTexture);
    if (!m_drawCalls.empty()) ++m_drawCalls.back();
    m_batch.clear();
}

} // namespace engine
