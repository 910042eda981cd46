/*
 * Tests how a rectangle's place and size follow from its anchors, pivot, anchored position and
 * size delta, and how writes to offsets, size or position work back to those values. Many expected
 * numbers start from the 400 x 200 parent of MakeParent, measured from its centre. Layout is
 * worked out when it is read: a write marks it dirty and the next read brings it up to date, so
 * the tests read results without stepping a frame. Equal writes must mark nothing, and screen
 * points must convert to local ones and back.
 */
#include "engine/ui/rect_transform.h"

#include <gmock/gmock.h>

#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/math_matchers.h"

namespace {

using engine::RectTransform;
using engine::UiRect;
using engine::Vector2;
using engine::Vector3;
using testing_support::ExpectRectNear;
using testing_support::RectLayout;
using testing_support::VecNear;

class RectTransformTest : public testing_support::UiFixture {
protected:
    /// A 400 x 200 parent centred on its pivot: its rect runs from (-200, -100) to (200, 100).
    RectTransform& MakeParent() {
        return MakeRect("Parent", nullptr, {.sizeDelta = {400.f, 200.f}});
    }
};

// rect is measured from the child's own pivot, localPosition from the parent's pivot, and the two
// offsets from the lower and upper anchors to the matching corners.
struct LayoutCase {
    const char* name;
    RectLayout layout;
    UiRect rect;
    Vector2 localPosition;
    Vector2 offsetMin;
    Vector2 offsetMax;
};

TEST_F(RectTransformTest, RectAndPlacementFollowAnchorsPivotAndOffsets) {
    // Left half, traced: the anchors span x -200 to 0 and y -100 to 100, so the size is 200 x 200.
    // The pivot lies a quarter across and three quarters up, at (-200 + 50, -100 + 150) = (-150,
    // 50), and the rect starts at (-50, -150) from it.
    const LayoutCase cases[] = {
        {"centred",
         {.anchoredPosition = {10.f, 20.f}, .sizeDelta = {100.f, 50.f}},
         {-50.f, -25.f, 100.f, 50.f},
         {10.f, 20.f},
         {-40.f, -5.f},
         {60.f, 45.f}},
        {"stretched with a margin",
         {.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {-20.f, -10.f}},
         {-190.f, -95.f, 380.f, 190.f},
         {0.f, 0.f},
         {10.f, 5.f},
         {-10.f, -5.f}},
        {"bottom-left corner",
         {.anchorMin = {0.f, 0.f},
          .anchorMax = {0.f, 0.f},
          .pivot = {0.f, 0.f},
          .anchoredPosition = {5.f, 5.f},
          .sizeDelta = {50.f, 50.f}},
         {0.f, 0.f, 50.f, 50.f},
         {-195.f, -95.f},
         {5.f, 5.f},
         {55.f, 55.f}},
        {"top-right corner",
         {.anchorMin = {1.f, 1.f},
          .anchorMax = {1.f, 1.f},
          .pivot = {1.f, 1.f},
          .anchoredPosition = {-10.f, -10.f},
          .sizeDelta = {30.f, 40.f}},
         {-30.f, -40.f, 30.f, 40.f},
         {190.f, 90.f},
         {-40.f, -50.f},
         {-10.f, -10.f}},
        {"top bar stretched across",
         {.anchorMin = {0.f, 1.f},
          .anchorMax = {1.f, 1.f},
          .pivot = {0.5f, 1.f},
          .sizeDelta = {0.f, 60.f}},
         {-200.f, -60.f, 400.f, 60.f},
         {0.f, 100.f},
         {0.f, -60.f},
         {0.f, 0.f}},
        {"left half, off-centre pivot",
         {.anchorMin = {0.f, 0.f},
          .anchorMax = {0.5f, 1.f},
          .pivot = {0.25f, 0.75f},
          .sizeDelta = {0.f, 0.f}},
         {-50.f, -150.f, 200.f, 200.f},
         {-150.f, 50.f},
         {0.f, 0.f},
         {0.f, 0.f}},
    };
    RectTransform& parent = MakeParent();
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& child = MakeRect(c.name, &parent, c.layout);
        ExpectRectNear(child.rect(), c.rect);
        EXPECT_THAT(child.localPosition(),
                    VecNear(Vector3(c.localPosition.x, c.localPosition.y, 0.f)));
        EXPECT_THAT(Vector3(child.offsetMin(), 0.f), VecNear(Vector3(c.offsetMin, 0.f)));
        EXPECT_THAT(Vector3(child.offsetMax(), 0.f), VecNear(Vector3(c.offsetMax, 0.f)));
    }
}

TEST_F(RectTransformTest, SettingAnOffsetMovesOnlyThatEdge) {
    RectTransform& parent = MakeParent();
    RectTransform& box = MakeRect("Box", &parent, {.pivot = {0.25f, 0.5f}});
    // Left edge from -25 to -15, bottom edge from -50 to -70; the top-right corner stays at (75,
    // 50).
    box.setOffsetMin(Vector2(-15.f, -70.f));
    // Holding the top-right corner takes two changes: the size becomes 90 x 120, and the anchored
    // position moves from (0, 0) to (-15 + 0.25 x 90, -70 + 0.5 x 120) = (7.5, -10).
    EXPECT_THAT(Vector3(box.offsetMax(), 0.f), VecNear(Vector3(75.f, 50.f, 0.f)));
    EXPECT_THAT(Vector3(box.sizeDelta(), 0.f), VecNear(Vector3(90.f, 120.f, 0.f)));
    const auto corners = box.GetWorldCorners();
    EXPECT_THAT(corners[0], VecNear(Vector3(-15.f, -70.f, 0.f)));
    EXPECT_THAT(corners[2], VecNear(Vector3(75.f, 50.f, 0.f)));

    RectTransform& fill = MakeRect(
        "Fill", &parent, {.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {}});
    fill.setOffsetMin(Vector2(10.f, 20.f));
    fill.setOffsetMax(Vector2(-30.f, -40.f));
    // Edges at x -190 and 170, y -80 and 60 give 360 x 140 with the centre at (-10, -10). Both
    // offsets are measured from the parent's edges, so an inset at the top or right is negative.
    ExpectRectNear(fill.rect(), {-180.f, -70.f, 360.f, 140.f});
    EXPECT_THAT(fill.localPosition(), VecNear(Vector3(-10.f, -10.f, 0.f)));
    EXPECT_THAT(Vector3(fill.offsetMin(), 0.f), VecNear(Vector3(10.f, 20.f, 0.f)));
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsAccountsForTheAnchorSpan) {
    RectTransform& parent = MakeParent();
    RectTransform& bar =
        MakeRect("Bar", &parent, {.anchorMin = {0.f, 0.f}, .anchorMax = {0.5f, 1.f}});
    bar.SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, 150.f);
    bar.SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, 30.f);
    EXPECT_FLOAT_EQ(bar.rect().width, 150.f);
    EXPECT_FLOAT_EQ(bar.rect().height, 30.f);
    // The anchors already span 200 x 200, so the delta makes up the difference: 150 - 200 and 30 -
    // 200.
    EXPECT_THAT(Vector3(bar.sizeDelta(), 0.f), VecNear(Vector3(-50.f, -170.f, 0.f)));
}

TEST_F(RectTransformTest, LayoutReadRightAfterAParentChangeSeesTheNewParent) {
    RectTransform& parent = MakeParent();
    RectTransform& fill = MakeRect(
        "Fill", &parent, {.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {}});
    RectTransform& corner = MakeRect("Corner", &fill,
                                     {.anchorMin = {1.f, 1.f},
                                      .anchorMax = {1.f, 1.f},
                                      .pivot = {1.f, 1.f},
                                      .sizeDelta = {10.f, 10.f}});
    ExpectRectNear(fill.rect(), {-200.f, -100.f, 400.f, 200.f});

    parent.setSizeDelta(Vector2(600.f, 300.f));
    EXPECT_FLOAT_EQ(fill.rect().width, 600.f);
    // Two levels down, through the Transform the renderer reads.
    EXPECT_THAT(corner.position(), VecNear(Vector3(300.f, 150.f, 0.f)));

    RectTransform& other = MakeRect("Other", nullptr, {.sizeDelta = {50.f, 40.f}});
    // false keeps the layout values and lets the world position change, so the stretched fill
    // takes the size of its new parent.
    fill.SetParent(&other, false);
    ExpectRectNear(fill.rect(), {-25.f, -20.f, 50.f, 40.f});
    EXPECT_THAT(corner.position(), VecNear(Vector3(25.f, 20.f, 0.f)));

    // Keeping the world position moves the anchored position instead.
    other.setLocalPosition(Vector3(100.f, 0.f, 0.f));
    ASSERT_THAT(corner.position(), VecNear(Vector3(125.f, 20.f, 0.f)));
    corner.SetParent(&parent, true); // its top-right anchor is at (300, 150)
    EXPECT_THAT(corner.position(), VecNear(Vector3(125.f, 20.f, 0.f)));
    // The world position less the new anchor: 125 - 300 and 20 - 150.
    EXPECT_THAT(Vector3(corner.anchoredPosition(), 0.f), VecNear(Vector3(-175.f, -130.f, 0.f)));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform& parent = MakeParent();
    RectTransform& child = MakeRect("Child", &parent,
                                    {.anchorMin = {1.f, 0.f},
                                     .anchorMax = {1.f, 0.f},
                                     .pivot = {1.f, 0.f},
                                     .sizeDelta = {20.f, 20.f}});
    child.setLocalPosition(Vector3(150.f, -90.f, 3.f));
    // The anchor is the parent's bottom-right corner, (200, -100), so (150, -90) lies 50 left of
    // it and 10 above. Widening the parent to 600 moves the anchor to x 300 and the child to 250,
    // with z untouched.
    EXPECT_THAT(Vector3(child.anchoredPosition(), 0.f), VecNear(Vector3(-50.f, 10.f, 0.f)));
    parent.setSizeDelta(Vector2(600.f, 200.f));
    EXPECT_THAT(child.localPosition(), VecNear(Vector3(250.f, -90.f, 3.f)))
        << "the move stays relative to the anchor";
    child.setPosition(Vector3(0.f, 0.f, 0.f));
    EXPECT_THAT(child.position(), VecNear(Vector3(0.f, 0.f, 0.f)));
}

TEST_F(RectTransformTest, EqualValuesMarkNothingStale) {
    RectTransform& parent = MakeParent();
    RectTransform& child = MakeRect("Child", &parent, {.anchorMin = {0.f, 0.f}, .sizeDelta = {}});
    // Reading the rect settles the pending layout of child and parent, so the flags start clean
    // for the writes below.
    child.rect();
    const auto revision = child.rectRevision();
    ASSERT_FALSE(child.layoutDirty());
    ASSERT_FALSE(parent.layoutDirty());

    parent.setSizeDelta(Vector2(400.f, 200.f));
    parent.setPivot(Vector2(0.5f, 0.5f));
    child.setAnchorMin(Vector2(0.f, 0.f));
    child.setOffsetMin(child.offsetMin());
    child.setOffsetMax(child.offsetMax());
    EXPECT_FALSE(parent.layoutDirty());
    EXPECT_FALSE(child.layoutDirty());
    EXPECT_EQ(child.rectRevision(), revision);

    child.setAnchoredPosition(Vector2(1.f, 0.f));
    EXPECT_TRUE(child.layoutDirty());
    child.rect();
    // The rect is relative to the pivot, so a move makes the layout dirty but leaves the rect, and
    // with it the revision, as it was.
    EXPECT_EQ(child.rectRevision(), revision) << "a move keeps the shape";
}

TEST_F(RectTransformTest, ScreenPointsConvertThroughTheRectsPose) {
    // A root rect standing at the screen's centre at twice the size, as an overlay canvas would.
    RectTransform& root = MakeRect("Root", nullptr, {.sizeDelta = {960.f, 540.f}});
    root.setLocalPosition(Vector3(960.f, 540.f, 0.f));
    root.setLocalScale(Vector3(2.f, 2.f, 2.f));
    RectTransform& box = MakeRect("Box", &root, {.anchoredPosition = {100.f, 0.f}});

    // The box's centre is at 960 + 2 x 100 = 1160. The point (1180, 530) is 20 right and 10 below
    // it in pixels, which the scale of 2 halves to (10, -5).
    const auto local = box.ScreenPointToLocalPoint(Vector2(960.f + 220.f, 540.f - 10.f), nullptr);
    ASSERT_TRUE(local.has_value());
    EXPECT_THAT(Vector3(*local, 0.f), VecNear(Vector3(10.f, -5.f, 0.f)));
    const Vector2 back = box.LocalPointToScreenPoint(*local, nullptr);
    EXPECT_THAT(Vector3(back, 0.f), VecNear(Vector3(1180.f, 530.f, 0.f)));

    // The box is 100 units wide, 200 pixels on screen, so its right edge is at 1260, between 1259
    // and 1261.
    EXPECT_TRUE(box.ContainsScreenPoint(Vector2(1160.f + 99.f, 540.f), nullptr));
    EXPECT_FALSE(box.ContainsScreenPoint(Vector2(1160.f + 101.f, 540.f), nullptr));
}

} // namespace
