#include "tests/content/offscreen_window.h"

#include <cstdlib>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "content/content.h"
#include "engine/render/render_backend.h"
#include "engine/render/screenshot.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define CONTENT_LSAN_DISABLE() __lsan_disable()
#define CONTENT_LSAN_ENABLE() __lsan_enable()
#else
#define CONTENT_LSAN_DISABLE() ((void)0)
#define CONTENT_LSAN_ENABLE() ((void)0)
#endif

namespace content_testing {

OffscreenWindow::OffscreenWindow(int width, int height) : m_width(width), m_height(height) {
    // Mesa keeps allocations it never frees, with stacks the leak checker cannot read: the
    // checker looks away on this thread while the window lives. The content itself is
    // leak-checked by the headless tests.
    CONTENT_LSAN_DISABLE();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        m_error = std::string("SDL video: ") + SDL_GetError();
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    m_window = SDL_CreateWindow("motoway-content", 0, 0, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!m_window) {
        m_error = std::string("window: ") + SDL_GetError();
        return;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        m_error = std::string("context: ") + SDL_GetError();
        return;
    }
    SDL_GL_MakeCurrent(m_window, m_context);
    SDL_GL_SetSwapInterval(0);
}

OffscreenWindow::~OffscreenWindow() {
    m_engine.reset(); // the renderer's GL objects go while the context is current
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    // SDL's video stays up for the rest of the process: quitting it would unload the driver
    // only to load it again for the next picture.
    CONTENT_LSAN_ENABLE();
}

engine::Engine& OffscreenWindow::NewEngine(std::uint64_t seed) {
    m_engine.reset();
    m_renderer = nullptr;
    engine::EngineConfig config;
    config.headless = false;
    config.screenWidth = m_width;
    config.screenHeight = m_height;
    config.seed = seed;
    m_engine = std::make_unique<engine::Engine>(config);
    std::string why;
    auto backend = ok() ? engine::CreateGlBackend(why) : nullptr;
    if (!backend) {
        if (m_error.empty()) m_error = "no GL backend: " + why;
        backend = engine::CreateNullBackend();
    }
    m_renderer = &m_engine->AddSystem<engine::Renderer>(*m_engine, std::move(backend));
    m_renderer->setDrawableSize(m_width, m_height);
    content::RegisterContent(*m_engine);
    return *m_engine;
}

void OffscreenWindow::Step(int frames, double dt) {
    for (int i = 0; i < frames; ++i)
        m_engine->Step(dt);
    glFinish();
}

engine::Image OffscreenWindow::Capture(std::string& error) {
    engine::Image image;
    if (!m_renderer->ReadPixels(nullptr, image, error)) return {};
    return image;
}

bool OffscreenWindow::SavePng(const std::filesystem::path& file, std::string& error) {
    return engine::SaveScreenshot(*m_renderer, file, error);
}

} // namespace content_testing
