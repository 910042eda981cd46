/*
 * Checks how canvas groups on a chain of three nested rects combine for the object at the bottom.
 * The static queries take a rect and count groups on it and on its ancestors: alphas multiply,
 * while one false flag is enough to make the answer false.
 */
#include "engine/ui/canvas_group.h"

#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::CanvasGroup;
using engine::RectTransform;

class CanvasGroupTest : public testing_support::UiFixture {
protected:
    CanvasGroupTest()
        : outer(MakeRect("Outer", nullptr)), middle(MakeRect("Middle", &outer)),
          leaf(MakeRect("Leaf", &middle)) {}
    // Declaration order matters: each rect is created under the one before it, so its parent must
    // already be initialised.
    RectTransform& outer;
    RectTransform& middle;
    RectTransform& leaf;
};

TEST_F(CanvasGroupTest, AlphasMultiplyDownTheTreeUntilAGroupIgnoresItsParents) {
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 1.f);
    auto& top = outer.gameObject().AddComponent<CanvasGroup>();
    auto& mid = middle.gameObject().AddComponent<CanvasGroup>();
    top.alpha = 0.5f;
    mid.alpha = 0.4f;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(outer), 0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.2f);

    // The group that ignores its parents still counts itself, so 0.4 remains and only the 0.5
    // above drops out.
    mid.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.4f);

    mid.ignoreParentGroups = false;
    mid.setEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.5f)
        << "a disabled group counts for nothing";
}

TEST_F(CanvasGroupTest, AFalseFlagAboveWinsUnlessParentsAreIgnored) {
    auto& top = outer.gameObject().AddComponent<CanvasGroup>();
    auto& mid = middle.gameObject().AddComponent<CanvasGroup>();
    top.interactable = false;
    top.blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::IsInteractable(leaf));
    EXPECT_FALSE(CanvasGroup::BlocksRaycasts(leaf));

    // The middle group's own flags are still at their default of true, so cutting off the parent's
    // is enough to turn both answers.
    mid.ignoreParentGroups = true;
    EXPECT_TRUE(CanvasGroup::IsInteractable(leaf));
    EXPECT_TRUE(CanvasGroup::BlocksRaycasts(leaf));

    mid.interactable = false;
    EXPECT_FALSE(CanvasGroup::IsInteractable(leaf));
    EXPECT_TRUE(CanvasGroup::BlocksRaycasts(leaf)) << "the flags are separate";
}

} // namespace
