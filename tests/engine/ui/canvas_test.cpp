/*
 * Checks the size, scale and position a canvas takes from the screen or from a camera. Each test
 * changes the screen, the scaler or the camera, runs a frame, and then reads the layout, because
 * the new values are expected only after that frame. Child rects anchored to the canvas show where
 * its edges land in world space.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/math_matchers.h"

namespace {

using engine::Canvas;
using engine::CanvasScaler;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using testing_support::RectLayout;
using testing_support::VecNear;

class CanvasTest : public testing_support::UiFixture {};

// A screen in pixels, the scaler's match value, and what should follow. The scale is pixels per
// canvas unit, so each canvas side is the screen side divided by it: 1080 / (4/3) = 810.
struct ScreenCase {
    int width, height;
    float match;
    float scale;
    float canvasWidth, canvasHeight;
};

// The scale is a blend of width / 1920 and height / 1080, where match 0 takes the width's ratio
// and 1 the height's. For 1280 x 720 both are 2/3, so the canvas keeps its 1920 x 1080 units. One
// canvas serves all the cases, so each change has to replace the last.
TEST_F(CanvasTest, ScreenCanvasScalesToTheScreenAndSpansItInCanvasUnits) {
    const ScreenCase cases[] = {
        {1280, 720, 1.f, 2.f / 3.f, 1920.f, 1080.f},
        {1920, 1080, 1.f, 1.f, 1920.f, 1080.f},
        {2560, 1080, 1.f, 1.f, 2560.f, 1080.f},
        {2560, 1080, 0.f, 4.f / 3.f, 1920.f, 810.f},
        // Halfway in log space: sqrt(4/3 * 1).
        {2560, 1080, 0.5f, 1.1547005f, 2217.0275f, 935.3074f},
    };
    Canvas& canvas = MakeScreenCanvas();
    // Anchors and pivot at (1, 1) pin this rect's top-right corner to the canvas's, whatever its
    // own size.
    RectTransform& corner = MakeRect("Corner", &canvas.transform(),
                                     {.anchorMin = {1.f, 1.f},
                                      .anchorMax = {1.f, 1.f},
                                      .pivot = {1.f, 1.f},
                                      .sizeDelta = {10.f, 10.f}});
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        engine().setScreenSize(c.width, c.height);
        canvas.GetComponent<CanvasScaler>()->setMatchWidthOrHeight(c.match);
        Step();
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(canvas.rectTransform().rect().width, c.canvasWidth, 1e-2f);
        EXPECT_NEAR(canvas.rectTransform().rect().height, c.canvasHeight, 1e-2f);
        // An overlay's world units are pixels: the top-right corner is the screen's.
        EXPECT_THAT(corner.GetWorldCorners()[2],
                    VecNear(Vector3(static_cast<float>(c.width), static_cast<float>(c.height), 0.f),
                            1e-2f));
    }
}

TEST_F(CanvasTest, WithoutAScalerTheCanvasIsTheScreenInPixels) {
    // Built by hand, because the helper's canvas comes with a scaler.
    auto& go = engine().CreateGameObject<RectTransform>("Plain");
    Canvas& canvas = go.AddComponent<Canvas>();
    engine().setScreenSize(800, 600);
    Step();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.f);
    EXPECT_FLOAT_EQ(canvas.rectTransform().rect().width, 800.f);
    EXPECT_FLOAT_EQ(canvas.rectTransform().rect().height, 600.f);
}

TEST_F(CanvasTest, CameraCanvasFillsTheViewAtThePlaneDistance) {
    auto& camObject = engine().CreateGameObject("UiCamera");
    auto& camera = camObject.AddComponent<engine::Camera>();
    camObject.transform().setPosition(Vector3(1.f, 2.f, 3.f));
    Canvas& canvas = MakeScreenCanvas();
    canvas.setRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas.setWorldCamera(&camera);
    canvas.setPlaneDistance(10.f);
    RectTransform& full =
        MakeRect("Full", &canvas.transform(),
                 {.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {}});
    Step();

    // Half of a 60 degree vertical view: 10 * tan(30°) is about 5.77, and the 16:9 screen makes
    // the half width about 10.26.
    const float halfHeight = 10.f * std::tan(engine::Mathf::Deg2Rad * 30.f);
    const float halfWidth = halfHeight * 1920.f / 1080.f;
    const auto corners = full.GetWorldCorners();
    // Corner 0 is the bottom left and corner 2 the top right. The camera stands at z 3 and looks
    // along +z, so a plane distance of 10 puts the canvas at z 13.
    EXPECT_THAT(corners[0], VecNear(Vector3(1.f - halfWidth, 2.f - halfHeight, 13.f), 1e-3f));
    EXPECT_THAT(corners[2], VecNear(Vector3(1.f + halfWidth, 2.f + halfHeight, 13.f), 1e-3f));
    // And the camera sees those corners at the screen's corners.
    EXPECT_THAT(camera.WorldToScreenPoint(corners[2]),
                VecNear(Vector3(1920.f, 1080.f, 10.f), 0.05f));

    // The canvas follows its camera.
    camObject.transform().setPosition(Vector3(0.f, 0.f, 0.f));
    // The canvas takes up the camera's new position during a frame, so one must run before the
    // check.
    Step();
    EXPECT_THAT(full.position(), VecNear(Vector3(0.f, 0.f, 10.f), 1e-4f));
}

} // namespace
