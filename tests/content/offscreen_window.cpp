/*
 * Hosts one engine at a time on an offscreen GL context and reads its frames back as pixels or a
 * PNG file. NewEngine has to run first, since stepping and capturing dereference the engine and
 * renderer it sets. Without a context or a GL backend the engine is still built, on a null
 * backend, and m_error holds the reason.
 */
#include "tests/content/offscreen_window.h"

#include "content/content.h"
#include "engine/render/render_backend.h"
#include "engine/render/screenshot.h"
#include "engine/ui/interface_setup.h"
#include "engine/ui/ui_renderer.h"

namespace content_testing {

OffscreenWindow::OffscreenWindow(int width, int height)
    : m_gl(width, height), m_error(m_gl.error()) {}

OffscreenWindow::~OffscreenWindow() {
    m_engine.reset(); // the renderer's GL objects go while the context is current
}

engine::Engine& OffscreenWindow::NewEngine(std::uint64_t seed) {
    m_engine.reset();
    // It pointed into the engine just destroyed.
    m_renderer = nullptr;
    engine::EngineConfig config;
    config.headless = false;
    config.screenWidth = width();
    config.screenHeight = height();
    config.seed = seed;
    m_engine = std::make_unique<engine::Engine>(config);
    // The systems in the game's order: the interface's layout before the renderer, which the
    // interface's drawing follows.
    engine::InstallInterface(*m_engine);
    std::string why;
    auto backend = ok() ? engine::CreateGlBackend(why) : nullptr;
    if (!backend) {
        // The first reason is kept: after a failed context `why` is still empty and would hide it.
        if (m_error.empty()) m_error = "no GL backend: " + why;
        backend = engine::CreateNullBackend();
    }
    m_renderer = &m_engine->AddSystem<engine::Renderer>(*m_engine, std::move(backend));
    m_engine->AddSystem<engine::UiRenderer>(*m_engine);
    m_renderer->setDrawableSize(width(), height());
    content::RegisterContent(*m_engine);
    return *m_engine;
}

void OffscreenWindow::Step(int frames, double dt) {
    for (int i = 0; i < frames; ++i)
        m_engine->Step(dt);
    m_gl.Finish();
}

engine::PixelImage OffscreenWindow::Capture(std::string& error) {
    engine::PixelImage image;
    // A failed read returns a fresh empty image, whatever ReadPixels left in `image`.
    if (!m_renderer->ReadPixels(nullptr, image, error)) return {};
    return image;
}

bool OffscreenWindow::SavePng(const std::filesystem::path& file, std::string& error) {
    return engine::SaveScreenshot(*m_renderer, file, error);
}

} // namespace content_testing
