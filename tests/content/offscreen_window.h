#pragma once
// A hidden SDL window with an OpenGL 3.3 core context and an engine that renders into it, for
// the content's picture tests and the snapshot tool. It asks for SDL's offscreen driver (EGL,
// no display) unless the environment chose a driver already.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/pixel_image.h"
#include "engine/render/renderer.h"
#include "tests/support/offscreen_gl.h"

namespace content_testing {

class OffscreenWindow {
public:
    OffscreenWindow(int width, int height);
    ~OffscreenWindow();
    OffscreenWindow(const OffscreenWindow&) = delete;
    OffscreenWindow& operator=(const OffscreenWindow&) = delete;

    /// A context is current; otherwise error() says why.
    bool ok() const { return m_gl.ok(); }
    const std::string& error() const { return m_error; }
    int width() const { return m_gl.width(); }
    int height() const { return m_gl.height(); }

    /// A fresh engine drawing into this window, 3D and interface, with every content template
    /// registered. Only one engine at a time: the previous one is destroyed first (its GL
    /// objects with it).
    engine::Engine& NewEngine(std::uint64_t seed = 7);
    engine::Engine& engine() { return *m_engine; }
    engine::Renderer& renderer() { return *m_renderer; }

    /// Runs `frames` frames of `dt` seconds.
    void Step(int frames, double dt);
    /// The last frame's pixels (rows top first); empty with `error` on failure.
    engine::PixelImage Capture(std::string& error);
    bool SavePng(const std::filesystem::path& file, std::string& error);

private:
    testing_support::OffscreenGl m_gl;
    std::string m_error;
    std::unique_ptr<engine::Engine> m_engine; ///< after m_gl: its GL objects go first
    engine::Renderer* m_renderer = nullptr;
};

} // namespace content_testing
