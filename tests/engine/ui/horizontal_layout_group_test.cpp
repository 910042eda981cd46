#include "engine/ui/horizontal_layout_group.h"

#include <vector>

#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::HorizontalLayoutGroup;
using engine::RectTransform;
using engine::TextAnchor;
using engine::UiRect;
using testing_support::ExpectRectNear;
using testing_support::PlacedFromTopLeft;

class HorizontalLayoutGroupTest : public testing_support::UiFixture {
protected:
    HorizontalLayoutGroupTest()
        : row(MakeRect("Row", nullptr, {.sizeDelta = {400.f, 100.f}})),
          group(row.gameObject().AddComponent<HorizontalLayoutGroup>()) {
        group.setPadding({.left = 10.f, .right = 10.f, .top = 5.f, .bottom = 5.f});
        group.setSpacing(10.f);
        const float widths[] = {50.f, 60.f, 70.f};
        for (float w : widths)
            children.push_back(&MakeRect("Child", &row, {.sizeDelta = {w, 20.f}}));
    }

    RectTransform& row;
    HorizontalLayoutGroup& group;
    std::vector<RectTransform*> children;
};

TEST_F(HorizontalLayoutGroupTest, ChildrenLineUpBySizeControlExpansionAndAlignment) {
    struct Case {
        const char* name;
        bool control;
        bool expand;
        TextAnchor alignment;
        UiRect expected[3];
    };
    const Case cases[] = {
        // 380 x 90 inside the padding, 20 of it spacing: 120 each, full height.
        {"controlled and expanded",
         true,
         true,
         TextAnchor::UpperLeft,
         {{10.f, 5.f, 120.f, 90.f}, {140.f, 5.f, 120.f, 90.f}, {270.f, 5.f, 120.f, 90.f}}},
        // 180 left over widens each slot by 60; the children sit centred in their slots.
        {"expanded slots, own sizes",
         false,
         true,
         TextAnchor::MiddleCenter,
         {{40.f, 40.f, 50.f, 20.f}, {160.f, 40.f, 60.f, 20.f}, {290.f, 40.f, 70.f, 20.f}}},
        // The row as a whole goes to the right.
        {"own sizes, upper right",
         false,
         false,
         TextAnchor::UpperRight,
         {{190.f, 5.f, 50.f, 20.f}, {250.f, 5.f, 60.f, 20.f}, {320.f, 5.f, 70.f, 20.f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sizes the group does not control are the children's own: put them back each time.
        for (int i = 0; i < 3; ++i)
            children[i]->setSizeDelta({50.f + 10.f * i, 20.f});
        group.setChildControlWidth(c.control);
        group.setChildControlHeight(c.control);
        group.setChildForceExpandWidth(c.expand);
        group.setChildForceExpandHeight(c.expand);
        group.setChildAlignment(c.alignment);
        for (int i = 0; i < 3; ++i)
            ExpectRectNear(PlacedFromTopLeft(row, *children[i]), c.expected[i]);
    }
}

TEST_F(HorizontalLayoutGroupTest, ASiblingJoiningOrLeavingResizesTheOthersAtOnce) {
    // Controlled and expanded: four children share 380 - 30 spacing.
    RectTransform& fourth = MakeRect("Fourth", &row);
    EXPECT_FLOAT_EQ(children[0]->rect().width, 87.5f);
    EXPECT_FLOAT_EQ(PlacedFromTopLeft(row, fourth).x, 10.f + 3.f * 97.5f);

    fourth.gameObject().SetActive(false);
    Step();
    EXPECT_FLOAT_EQ(children[0]->rect().width, 120.f);
}

} // namespace
