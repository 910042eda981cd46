/*
 * Opens a 64x48 window on SDL's offscreen driver, clears it, reads one pixel back and closes it.
 */
#include "engine/platform/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// The offscreen driver renders through EGL without any display.
TEST(Window, OpensAnOffscreenContextAndClearsToTheColour) {
    Log::SetConsoleEnabled(false);
    // Comes before Init because SDL picks its video driver when the video subsystem starts.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    Window window;
    std::string error;
    ASSERT_TRUE(window.Init({"test", 64, 48, false}, error)) << error;
    EXPECT_EQ(window.size(), glm::ivec2(64, 48));
    EXPECT_GE(epoxy_gl_version(), 33);

    window.BeginFrame({1.f, 0.5f, 0.f, 1.f});
    unsigned char pixel[4] = {};
    glReadPixels(32, 24, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    // 0.5 * 255 is 127.5, which may be stored as 127 or 128, so one step of tolerance is allowed.
    EXPECT_NEAR(pixel[1], 128, 1);
    EXPECT_EQ(pixel[2], 0);
    window.Present();

    window.Shutdown();
    EXPECT_FALSE(window.isOpen());
    window.Shutdown(); // twice is harmless
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    Log::SetConsoleEnabled(true);
}

} // namespace
} // namespace engine
