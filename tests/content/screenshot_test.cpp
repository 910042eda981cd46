// One offscreen picture of the game's own art: the coast theme's sky, a road piece and a bike,
// drawn by the GL renderer. The picture must not be blank, and the sky, the road and the bike
// must be where the camera puts them. Skips when no OpenGL context can be had.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "content/models/palette.h"
#include "content/models/prefab_paths.h"
#include "content/themes/theme.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "tests/content/offscreen_window.h"

namespace {

constexpr int kW = 480, kH = 270;

engine::Color Pixel(const engine::PixelImage& img, const engine::Vector3& screen) {
    const int x = std::clamp(static_cast<int>(screen.x), 0, img.width - 1);
    const int y = std::clamp(img.height - 1 - static_cast<int>(screen.y), 0, img.height - 1);
    return img.At(x, y);
}

/// The reddest pixel of a small window around `screen`.
float Redness(const engine::PixelImage& img, const engine::Vector3& screen) {
    float best = -1.f;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            const engine::Color c = Pixel(img, {screen.x + dx, screen.y + dy, 0.f});
            best = std::max(best, c.r - std::max(c.g, c.b));
        }
    return best;
}

TEST(ContentScreenshot, SkyRoadAndBikeAreWhereTheCameraPutsThem) {
    engine::Log::SetConsoleEnabled(false);
    content_testing::OffscreenWindow window(kW, kH);
    if (!window.ok()) GTEST_SKIP() << "no OpenGL 3.3 context: " << window.error();
    engine::Engine& e = window.NewEngine();
    e.sceneManager().Register("shot", [](engine::Engine& eng) {
        content::themes::ApplyTheme(eng, content::themes::Coast());
        const engine::Prefab* road = eng.resources().Load(
            content::paths::ThemePath("coast", content::paths::theme::kRoadPiece));
        for (int k = 0; k < 3; ++k)
            eng.Instantiate(*road).transform().setPosition({0.f, 0.f, 58.f * k});
        // The red sports bike, side-on, in the middle of the road.
        eng.Instantiate(*eng.resources().Load(content::paths::kBikes[6]))
            .transform()
            .SetPositionAndRotation({0.f, 0.f, 9.f}, engine::Quaternion::Euler(0.f, 90.f, 0.f));
        engine::GameObject& cam = eng.CreateGameObject("Main Camera");
        cam.setTag("MainCamera");
        cam.AddComponent<engine::Camera>().fieldOfView = 50.f;
        cam.transform().setPosition({0.f, 1.6f, 0.f});
        cam.transform().LookAt(engine::Vector3{0.f, 1.2f, 20.f});
    });
    e.LoadSceneNow("shot");
    window.Step(2, 1.0 / 30.0);
    std::string error;
    const engine::PixelImage img = window.Capture(error);
    ASSERT_FALSE(img.empty()) << error;
    ASSERT_EQ(img.width, kW);
    engine::Camera* cam = e.FindObjectOfType<engine::Camera>();
    ASSERT_NE(cam, nullptr);

    // Not blank: the picture has real contrast.
    float lo = 1.f, hi = 0.f;
    for (int y = 0; y < img.height; y += 7)
        for (int x = 0; x < img.width; x += 7) {
            const engine::Color c = img.At(x, y);
            const float l = (c.r + c.g + c.b) / 3.f;
            lo = std::min(lo, l);
            hi = std::max(hi, l);
        }
    EXPECT_GT(hi - lo, 0.4f);

    // Sky: straight up ahead, high in the frame, blue.
    const engine::Color sky = Pixel(img, cam->WorldToScreenPoint({0.f, 60.f, 200.f}));
    EXPECT_GT(sky.b, sky.r + 0.15f) << "sky " << sky.r << "," << sky.g << "," << sky.b;
    EXPECT_GT(sky.b, 0.55f);
    // Road: the asphalt in the middle of the lanes ahead, grey and darker than the sky.
    const engine::Color asphalt = Pixel(img, cam->WorldToScreenPoint({-3.f * 0.5f, 0.f, 30.f}));
    EXPECT_LT(std::max({asphalt.r, asphalt.g, asphalt.b}) -
                  std::min({asphalt.r, asphalt.g, asphalt.b}),
              0.08f);
    EXPECT_LT(asphalt.r + asphalt.g + asphalt.b, sky.r + sky.g + sky.b - 0.6f);
    // The bike: its red fairing where the bike stands, and nothing red out on the empty road.
    EXPECT_GT(Redness(img, cam->WorldToScreenPoint({0.f, 0.7f, 9.f})), 0.3f) << "the bike's paint";
    EXPECT_LT(Redness(img, cam->WorldToScreenPoint({-1.5f, 0.f, 40.f})), 0.05f) << "empty road";
    engine::Log::SetConsoleEnabled(true);
}

} // namespace
