#pragma once
// The game's one window and its OpenGL 3.3 core context (functions loaded through libepoxy).
// The renderer draws between BeginFrame and Present; nothing here knows what is drawn.
// Also runs under SDL_VIDEODRIVER=offscreen, where the context comes from EGL.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

struct SDL_Window;

namespace engine {

struct WindowSettings {
    std::string title = "Motoway";
    int width = 1920; ///< screen pixels
    int height = 1080;
    bool vsync = true; ///< asked for; see Window::vsync() for what the driver gave
};

class Window {
public:
    Window() = default;
    ~Window() { Shutdown(); }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens the window with a current GL context. On failure returns false, leaves nothing
    /// open and puts a one-line reason in `error`.
    bool Init(const WindowSettings& settings, std::string& error);
    /// Closes the window and the context; safe to call twice.
    void Shutdown();
    bool isOpen() const { return m_window != nullptr; }

    /// Binds the default framebuffer over the whole window and clears it (colour and depth).
    void BeginFrame(const glm::vec4& clearColour);
    /// Shows the frame (waits for the display's refresh when vsync is on).
    void Present();

    /// Window size in screen pixels, the unit input positions use.
    glm::ivec2 size() const;
    /// Framebuffer size in pixels (differs from size() on high-density displays).
    glm::ivec2 drawableSize() const;
    bool vsync() const { return m_vsync; }

    SDL_Window* sdlWindow() const { return m_window; }
    /// The SDL_GLContext, current on the thread that called Init.
    void* glContext() const { return m_context; }

private:
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_videoUp = false;
    bool m_vsync = false;
};

} // namespace engine
