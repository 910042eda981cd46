#include "engine/platform/window.h"

#include <epoxy/gl.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <vector>
#endif

#include <spdlog/fmt/fmt.h>

#include "engine/core/log.h"
#include "engine/platform/sdl_library.h"

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds only: keep the leak report about our own allocations.
//
// SDL talks to D-Bus on X11 and rightly leaves libdbus's process-wide state for the process to
// drop; the leak checker reads that state as lost.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {
// Mesa's drivers keep a static buffer that reads as lost once EGL or GLX unloads the driver at
// shutdown, when the checker can no longer even name the module. Drivers stay mapped until exit.
void KeepGlDriversLoaded() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
                static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            return 0;
        },
        &drivers);
    for (const std::string& path : drivers)
        dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
} // namespace
#endif

namespace engine {

namespace {

std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

} // namespace

bool Window::Init(const WindowSettings& settings, std::string& error) {
    Shutdown();
    std::string why;
    if (!LoadSdl(&why)) {
        error = OneLine("cannot start video: " + why);
        return false;
    }
    // The game turns Ctrl-C into its own clean stop; SDL's handler would swallow it into a
    // quit event only while a window exists.
    Sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (Sdl().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = OneLine(fmt::format("cannot start video: {}", Sdl().SDL_GetError()));
        return false;
    }
    m_videoUp = true;
    // With no display SDL quietly falls back to its offscreen driver: a game nobody can see,
    // running until killed. Offscreen is for when it is asked for by name.
    const char* asked = Sdl().SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (Sdl().SDL_strcmp(Sdl().SDL_GetCurrentVideoDriver(), "offscreen") == 0 &&
        !(asked && Sdl().SDL_strcasestr(asked, "offscreen"))) {
        error = "cannot open a window: no display found (SDL_VIDEODRIVER=offscreen renders without "
                "one)";
        Shutdown();
        return false;
    }

    Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    Sdl().SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Sdl().SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Sdl().SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    m_window = Sdl().SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!m_window) {
        error = OneLine(fmt::format("cannot open a {}x{} window: {}", settings.width,
                                    settings.height, Sdl().SDL_GetError()));
        Shutdown();
        return false;
    }
    m_context = Sdl().SDL_GL_CreateContext(m_window);
    if (!m_context) {
        error = OneLine(
            fmt::format("cannot create an OpenGL 3.3 core context: {}", Sdl().SDL_GetError()));
        Shutdown();
        return false;
    }
    Sdl().SDL_GL_MakeCurrent(m_window, static_cast<SDL_GLContext>(m_context));
#if defined(__SANITIZE_ADDRESS__)
    KeepGlDriversLoaded();
#endif
    if (epoxy_gl_version() < 33) {
        error = fmt::format("OpenGL 3.3 is needed, the driver offers {}.{}",
                            epoxy_gl_version() / 10, epoxy_gl_version() % 10);
        Shutdown();
        return false;
    }

    // Adaptive vsync first (a late frame tears rather than waiting a whole refresh), then plain.
    m_vsync = settings.vsync &&
              (Sdl().SDL_GL_SetSwapInterval(-1) == 0 || Sdl().SDL_GL_SetSwapInterval(1) == 0);
    if (!settings.vsync) Sdl().SDL_GL_SetSwapInterval(0);

    Log::Debug("window {}x{} on '{}', OpenGL {} ({}), vsync {}", settings.width, settings.height,
               Sdl().SDL_GetCurrentVideoDriver(),
               reinterpret_cast<const char*>(glGetString(GL_VERSION)),
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)), m_vsync ? "on" : "off");
    return true;
}

void Window::Shutdown() {
    if (m_context) {
        Sdl().SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
        m_context = nullptr;
    }
    if (m_window) {
        Sdl().SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (m_videoUp) {
        Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_videoUp = false;
        if (Sdl().SDL_WasInit(SDL_INIT_EVERYTHING) == 0) Sdl().SDL_Quit();
    }
}

void Window::BeginFrame(const glm::vec4& clearColour) {
    if (!m_window) return;
    const glm::ivec2 px = drawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, px.x, px.y);
    // Whatever the renderer left switched off last frame must not stop the clear.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(clearColour.r, clearColour.g, clearColour.b, clearColour.a);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Window::Present() {
    if (m_window) Sdl().SDL_GL_SwapWindow(m_window);
}

glm::ivec2 Window::size() const {
    glm::ivec2 s{0};
    if (m_window) Sdl().SDL_GetWindowSize(m_window, &s.x, &s.y);
    return s;
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 s{0};
    if (m_window) Sdl().SDL_GL_GetDrawableSize(m_window, &s.x, &s.y);
    return s;
}

} // namespace engine
