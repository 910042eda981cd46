#pragma once
// A hidden SDL window with an OpenGL 3.3 core context for the GL tests, the picture tests and
// the benchmark. It asks for SDL's offscreen driver (EGL, no display) unless the environment chose
// a driver already. Tests skip when no context can be had.
#include <memory>
#include <string>

#include "engine/render/render_backend.h"

struct SDL_Window;

namespace testing_support {

class OffscreenGl {
public:
    /// Opens the window and makes its context current; check ok() and error().
    OffscreenGl(int width, int height);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    bool ok() const { return m_context != nullptr; }
    const std::string& error() const { return m_error; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    /// Waits until the GPU (or the software rasteriser) has finished every command so far.
    void Finish();
    /// Shows the frame drawn so far (the benchmark counts it as part of a frame).
    void Swap();

private:
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    std::string m_error;
    int m_width = 0, m_height = 0;
};

} // namespace testing_support

/// Opens `gl` (an OffscreenGl member or local) or skips the current test, saying why.
#define MW_REQUIRE_GL(gl)                                                                          \
    do {                                                                                           \
        if (!(gl).ok()) GTEST_SKIP() << "no OpenGL 3.3 context: " << (gl).error();                 \
    } while (0)
