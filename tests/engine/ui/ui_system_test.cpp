/*
 * Checks which graphics a point on the screen hits, in what order, and how much work a frame does
 * for the UI. The raycast tests place overlapping images, let a frame run so that the layout is
 * settled, and compare the hit objects' names with an ordered list. The frame tests read two kinds
 * of counter: those of the UI system cover the last frame alone, while a graphic's own rebuild
 * count adds up over its life.
 */
#include "engine/ui/ui_system.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Canvas;
using engine::CanvasGroup;
using engine::Graphic;
using engine::Image;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::RectLayout;

// Anchors on the parent's opposite corners with no extra size make a rectangle exactly as large as
// its parent, and it follows when the parent is resized.
const RectLayout kStretch{
    .anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {0.f, 0.f}};

class UiSystemTest : public testing_support::UiFixture {
protected:
    Image& MakeImage(const std::string& name, engine::Transform& parent, const RectLayout& layout) {
        return MakeRect(name, &parent, layout).gameObject().AddComponent<Image>();
    }
    // Keeps the order in which the raycast returned its hits, so ElementsAre checks who lies on
    // top as well as who was hit.
    std::vector<std::string> HitNames(Vector2 point) {
        std::vector<std::string> names;
        for (Graphic* g : ui.Raycast(point))
            names.push_back(g->gameObject().name());
        return names;
    }
};

class UiRaycastTest : public UiSystemTest {
protected:
    UiRaycastTest() {
        // Made first but sorted above: order is by sortingOrder, not by creation.
        Canvas& top = MakeScreenCanvas("Top");
        top.sortingOrder = 5;
        popup = &MakeImage("Popup", top.transform(), {.sizeDelta = {100.f, 100.f}});
        Canvas& base = MakeScreenCanvas("Base");
        // Back comes before Badge under the same canvas, so Badge is drawn over Back and also over
        // Panel, which is Back's child.
        back = &MakeImage("Back", base.transform(), kStretch);
        panel = &MakeImage("Panel", back->transform(), {.sizeDelta = {400.f, 400.f}});
        badge = &MakeImage("Badge", base.transform(), {.sizeDelta = {50.f, 50.f}});
        engine().setScreenSize(1280, 720); // two thirds of the reference: a 400 box is 266 px
        // The new screen size reaches the rectangles only through a frame, and the tests raycast
        // straight away.
        Step();
    }
    // Half of 1280 x 720, so it depends on the size set in the constructor.
    const Vector2 centre{640.f, 360.f};
    Image* popup;
    Image* back;
    Image* panel;
    Image* badge;
};

TEST_F(UiRaycastTest, TopmostFirstByCanvasOrderThenDrawingOrder) {
    // At two thirds scale the boxes reach about 33 px (Popup), 17 px (Badge) and 133 px (Panel)
    // from the centre. A point 100 px to the right therefore leaves Popup and Badge, and one at
    // 200 px leaves Panel too.
    EXPECT_THAT(HitNames(centre), ElementsAre("Popup", "Badge", "Panel", "Back"));
    EXPECT_THAT(HitNames(centre + Vector2(100.f, 0.f)), ElementsAre("Panel", "Back"));
    EXPECT_THAT(HitNames(centre + Vector2(200.f, 0.f)), ElementsAre("Back"));
    EXPECT_THAT(HitNames(Vector2(-1.f, 10.f)), IsEmpty());

    badge->transform().SetAsFirstSibling(); // now drawn under Back and its child
    // No frame has run since the reordering, so the raycast has to go by the current sibling order
    // and not by one kept from the last frame.
    EXPECT_THAT(HitNames(centre), ElementsAre("Popup", "Panel", "Back", "Badge"));
}

TEST_F(UiRaycastTest, TargetsGroupsAndActiveStateDecideWhatIsHit) {
    // Two ways out of the raycast: a flag on the graphic itself, and switching off its whole
    // object.
    badge->raycastTarget = false;
    popup->gameObject().SetActive(false);
    EXPECT_THAT(HitNames(centre), ElementsAre("Panel", "Back"));

    panel->setType(engine::ImageType::Filled);
    panel->setFillAmount(0.f);
    EXPECT_THAT(HitNames(centre), ElementsAre("Panel", "Back")) << "raycasts ignore the fill";

    // The group sits on Back but also covers its child Panel. With Badge and Popup already out,
    // nothing is left to hit.
    auto& group = back->gameObject().AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    EXPECT_THAT(HitNames(centre), IsEmpty());
    auto& inner = panel->gameObject().AddComponent<CanvasGroup>();
    // Cuts Panel off from the group on Back, so Panel can be hit again while Back stays blocked.
    inner.ignoreParentGroups = true;
    EXPECT_THAT(HitNames(centre), ElementsAre("Panel"));

    // Here only the graphic is disabled; its object stays active.
    panel->setEnabled(false);
    EXPECT_THAT(HitNames(centre), IsEmpty());
}

TEST_F(UiSystemTest, WorldCanvasIsHitThroughItsCamera) {
    auto& camObject = engine().CreateGameObject("Camera");
    auto& camera = camObject.AddComponent<engine::Camera>();
    camObject.transform().setPosition(Vector3(0.f, 0.f, -10.f));

    // A 4 x 2 sign in the world, turned 30 degrees about the vertical.
    auto& signObject = engine().CreateGameObject<RectTransform>("Sign");
    Canvas& sign = signObject.AddComponent<Canvas>();
    sign.setRenderMode(engine::RenderMode::WorldSpace);
    RectTransform& rt = sign.rectTransform();
    // 400 x 200 canvas units at a scale of 0.01 give the 4 x 2 sign. Local points keep canvas
    // units, so the edges lie at x = ±200 and y = ±100.
    rt.setSizeDelta({400.f, 200.f});
    rt.setLocalScale(Vector3(0.01f, 0.01f, 0.01f));
    rt.setLocalEulerAngles(Vector3(0.f, 30.f, 0.f));
    MakeImage("Face", sign.transform(), kStretch);
    Step();

    // Takes a point on the sign through the world to the screen, so the expected pixels include
    // the turn and the perspective. A hit test that treated the sign as flat to the screen would
    // miss near the corners.
    auto pixelOf = [&](Vector3 local) {
        const Vector3 s = camera.WorldToScreenPoint(rt.TransformPoint(local));
        return Vector2(s.x, s.y);
    };
    EXPECT_THAT(HitNames(pixelOf({0.f, 0.f, 0.f})), IsEmpty()) << "nobody looks at it yet";
    sign.setWorldCamera(&camera);
    EXPECT_THAT(HitNames(pixelOf({0.f, 0.f, 0.f})), ElementsAre("Face"));
    // 5 units inside the corner at (200, 100); the next point lies 5 units beyond the right edge.
    EXPECT_THAT(HitNames(pixelOf({195.f, 95.f, 0.f})), ElementsAre("Face"));
    EXPECT_THAT(HitNames(pixelOf({205.f, 0.f, 0.f})), IsEmpty());
    EXPECT_THAT(HitNames(pixelOf({-195.f, -95.f, 0.f})), ElementsAre("Face"));

    camObject.transform().setEulerAngles(Vector3(0.f, 180.f, 0.f)); // looking away
    // A fixed pixel in the middle of the screen. The line through it, extended backwards, still
    // meets the sign, so a hit behind the camera must be refused.
    EXPECT_THAT(HitNames(Vector2(960.f, 540.f)), IsEmpty());
}

TEST_F(UiSystemTest, AnIdleFrameRebuildsAndLaysOutNothing) {
    Canvas& canvas = MakeScreenCanvas();
    Image& background = MakeImage("Background", canvas.transform(), kStretch);
    RectTransform& gridRect = MakeRect("Grid", &canvas.transform(), kStretch);
    gridRect.gameObject().AddComponent<engine::GridLayoutGroup>();
    std::vector<Image*> cells;
    for (int i = 0; i < 6; ++i)
        cells.push_back(&MakeImage("Cell", gridRect, {}));
    Step();
    // The background and six cells. The grid object has a layout component but no graphic, so it
    // does not count.
    EXPECT_EQ(ui.lastRebuildCount(), 7u);

    Step(2);
    EXPECT_EQ(ui.lastRebuildCount(), 0u);
    EXPECT_EQ(ui.lastLayoutCount(), 0u);
    // Still the one build of the first frame, since this count is never reset between frames.
    EXPECT_EQ(background.rebuildCount(), 1u);

    // A colour change touches one cell's mesh and must not drag its neighbours or the grid along.
    cells[2]->setColor(engine::Color::Green());
    Step();
    EXPECT_EQ(ui.lastRebuildCount(), 1u);

    // A wider screen widens the stretched background; the grid's cells keep their size.
    engine().setScreenSize(2560, 1080);
    Step();
    EXPECT_EQ(ui.lastRebuildCount(), 1u);
    EXPECT_EQ(background.rebuildCount(), 2u);
    // One more frame shows that the resize was dealt with in a single pass.
    Step();
    EXPECT_EQ(ui.lastRebuildCount(), 0u);
}

// Nothing is drawn headless, so the pass builds no triangles; the layout and the hits are the
// window's, and whoever asks for the geometry still gets it.
TEST_F(UiSystemTest, UnderARendererThatDrawsNothingGeometryWaitsUntilAsked) {
    // The idle-frame test adds no renderer and sees seven builds; this system with its null
    // backend is what makes the pass leave the meshes alone.
    engine().AddSystem<engine::Renderer>(engine(), engine::CreateNullBackend());
    Canvas& canvas = MakeScreenCanvas();
    Image& button = MakeImage("Button", canvas.transform(),
                              {.anchoredPosition = {100.f, 0.f}, .sizeDelta = {200.f, 80.f}});
    Step(2);
    EXPECT_EQ(ui.lastRebuildCount(), 0u);
    EXPECT_EQ(button.rebuildCount(), 0u);
    // The rectangle is given relative to its pivot in the middle, hence -100 and -40 for a size of
    // 200 x 80.
    testing_support::ExpectRectNear(button.rectTransform().rect(), {-100.f, -40.f, 200.f, 80.f});
    // The button's middle is 100 right of the screen's middle, 960 + 100 = 1060. It spans 960 to
    // 1160, so 940 is 20 px outside.
    EXPECT_THAT(HitNames(Vector2(1060.f, 540.f)), ElementsAre("Button"));
    EXPECT_THAT(HitNames(Vector2(940.f, 540.f)), IsEmpty());

    // Asking for the mesh is what builds it, so the checks for zero rebuilds have to come before
    // this line.
    EXPECT_EQ(button.mesh().vertices.size(), 4u);
    EXPECT_EQ(button.rebuildCount(), 1u);
}

} // namespace
