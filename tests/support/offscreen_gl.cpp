#include "tests/support/offscreen_gl.h"

#include <cstdlib>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/platform/sdl_library.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define MW_LSAN_DISABLE() __lsan_disable()
#define MW_LSAN_ENABLE() __lsan_enable()
#else
#define MW_LSAN_DISABLE() ((void)0)
#define MW_LSAN_ENABLE() ((void)0)
#endif

namespace testing_support {

OffscreenGl::OffscreenGl(int width, int height) : m_width(width), m_height(height) {
    // Mesa (its LLVM shader compiler above all) keeps allocations it never frees, with stacks the
    // leak checker cannot read. The checker looks away on this thread while a context lives;
    // the renderer's own code is leak-checked in the null-backend tests.
    MW_LSAN_DISABLE();
    // SDL through the engine's table first, as the game's window does: opened again once the GL
    // driver is in, the leak checker's exit scan of the driver's thread storage crashes.
    (void)engine::LoadSdl();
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
    m_window = SDL_CreateWindow("motoway-test", 0, 0, width, height,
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

OffscreenGl::~OffscreenGl() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    // SDL's video stays up for the rest of the process: quitting it would unload the driver
    // and load it again for the next test.
    MW_LSAN_ENABLE();
}

void OffscreenGl::Finish() {
    if (m_context) glFinish();
}

void OffscreenGl::Swap() {
    if (m_window) SDL_GL_SwapWindow(m_window);
}

} // namespace testing_support
