/*
 * Turns the graphics of the root canvases into textured triangle batches and sends them to a
 * camera's pass or to the overlay. BeginInterfaceFrame resets the draw counts and gathers the
 * canvases, AppendInterface draws the ones a given camera shows, and Render finishes with the
 * overlays, gathering for itself when no frame was begun. Both routes share DrawCanvas, DrawTree
 * and Flush; m_pass decides which vertex buffer fills and where it goes.
 */
#include "engine/ui/ui_renderer.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

/// Camera canvases without a camera act as overlays.
bool IsOverlay(const Canvas& canvas) {
    // World canvases are ruled out first: one without a camera must not land on the screen.
    return canvas.renderMode() != RenderMode::WorldSpace && !canvas.eventCamera();
}

} // namespace

UiRenderer::UiRenderer(Engine& engine) : m_engine(engine) {
    // Systems live as long as the engine, so the renderer never holds a stale pointer to us.
    if (auto* renderer = engine.GetSystem<Renderer>()) renderer->setInterfaceSource(this);
}

void UiRenderer::CollectCanvases() {
    m_canvases.clear();
    m_engine.componentRegistry<Canvas>().ForEach([&](Canvas& c) {
        if (c.isRootCanvas() && c.isActiveAndEnabled()) m_canvases.push_back(&c);
    });
    // Stable, so canvases of equal sortingOrder keep registration order, the tie rule
    // UiSystem::Raycast also follows when it picks the topmost.
    std::stable_sort(m_canvases.begin(), m_canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
}

void UiRenderer::BeginInterfaceFrame() {
    m_drawCalls.clear();
    // Tells Render that the list and counts are already this frame's, so it does not wipe what the
    // camera passes counted.
    m_frameBegun = true;
    // The UI system settled the layout earlier in the frame; a graphic still stale (made since)
    // rebuilds as its mesh is read below.
    CollectCanvases();
}

bool UiRenderer::DrawnBy(const Canvas& canvas, const Camera& camera) {
    switch (canvas.renderMode()) {
    case RenderMode::ScreenSpaceOverlay:
        return false;
    case RenderMode::ScreenSpaceCamera:
        return canvas.worldCamera() == &camera;
    case RenderMode::WorldSpace:
        return camera.DrawsLayer(canvas.gameObject().layer());
    }
    return false;
}

void UiRenderer::AppendInterface(const Camera& camera, InterfaceGeometry& out) {
    m_pass = &out;
    for (const Canvas* canvas : m_canvases)
        if (DrawnBy(*canvas, camera)) DrawCanvas(*canvas);
    // Null selects the overlay route; left set, the next Render would write into this camera's
    // geometry.
    m_pass = nullptr;
}

void UiRenderer::Render() {
    auto* renderer = m_engine.GetSystem<Renderer>();
    if (!renderer || !renderer->backend().wantsDraws()) {
        m_drawCalls.clear();
        m_frameBegun = false;
        return;
    }
    renderer->setInterfaceSource(this); // in case we were made before the renderer
    if (!m_frameBegun) {
        m_drawCalls.clear();
        CollectCanvases();
    }
    m_frameBegun = false;
    for (const Canvas* canvas : m_canvases)
        if (IsOverlay(*canvas)) DrawCanvas(*canvas);
}

void UiRenderer::DrawCanvas(const Canvas& canvas) {
    m_batchTexture = nullptr;
    // Flush increments the last entry, so a canvas that draws nothing keeps its 0.
    m_drawCalls.push_back(0);
    // The walk applies the canvas's own node itself, so the starting alpha comes from the parent.
    const Transform* above = canvas.transform().parent();
    DrawTree(canvas.transform(), canvas, above ? CanvasGroup::EffectiveAlpha(*above) : 1.f);
    Flush();
}

void UiRenderer::DrawTree(const Transform& node, const Canvas& canvas, float inherited) {
    const GameObject& object = node.gameObject();
    if (!object.activeInHierarchy()) return;
    const float alpha = CanvasGroup::AlphaBelow(node, inherited);
    if (alpha > 0.f) {
        for (const auto& component : object.components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (!graphic || !graphic->isActiveAndEnabled()) continue;
            const UiMesh& mesh = graphic->mesh();
            // Tested before the texture, so an empty graphic never splits a batch.
            if (mesh.indices.empty()) continue;
            const Texture* texture = graphic->mainTexture();
            if (texture != m_batchTexture) {
                // The gathered vertices belong to the old texture and must go out before it is
                // replaced. Textures A, A, B, A make three draws, since order is kept.
                Flush();
                m_batchTexture = texture;
            }
            const RectTransform& rect = graphic->rectTransform();
            // Overlay canvases are laid out in screen pixels, so world x, y are the pixel.
            rect.ResolveLayout();
            const glm::mat4& toWorld = rect.localToWorldMatrix();
            // Batches carry no indices, so shared vertices are written out again: a quad's four
            // become six.
            for (std::uint32_t index : mesh.indices) {
                const UiVertex& v = mesh.vertices[index];
                const glm::vec3 world(toWorld * glm::vec4(v.position.x, v.position.y, 0.f, 1.f));
                Color c = v.color;
                c.a *= alpha;
                if (m_pass)
                    m_worldBatch.push_back({world, v.uv, c.ToRGBA8()});
                else
                    m_batch.push_back({{world.x, world.y}, v.uv, c.ToRGBA8()});
            }
        }
    }
    for (const Transform* child : node.children())
        DrawTree(*child, canvas, alpha);
}

void UiRenderer::Flush() {
    if (m_pass) {
        // An empty batch is neither sent nor counted, so a canvas's first texture change costs no
        // draw.
        if (m_worldBatch.empty()) return;
        m_pass->Add(m_worldBatch, m_batchTexture);
        m_worldBatch.clear();
    } else {
        if (m_batch.empty()) return;
        if (auto* renderer = m_engine.GetSystem<Renderer>())
            renderer->DrawOverlay(m_batch, m_batchTexture);
        m_batch.clear();
    }
    if (!m_drawCalls.empty()) ++m_drawCalls.back();
}

} // namespace engine
