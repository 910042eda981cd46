#pragma once
// A headless engine with a UI system, and short ways to build rect trees for the interface tests.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/support/headless_fixture.h"

namespace testing_support {

struct RectLayout {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 anchoredPosition{0.f, 0.f};
    engine::Vector2 sizeDelta{100.f, 100.f};
};

class UiFixture : public HeadlessFixture {
protected:
    UiFixture() : ui(engine().AddSystem<engine::UiSystem>(engine())) {}

    engine::RectTransform& MakeRect(const std::string& name, engine::Transform* parent,
                                    const RectLayout& layout = {}) {
        auto& go = engine().CreateGameObject<engine::RectTransform>(name, parent);
        auto& rt = *go.GetComponent<engine::RectTransform>();
        rt.setAnchorMin(layout.anchorMin);
        rt.setAnchorMax(layout.anchorMax);
        rt.setPivot(layout.pivot);
        rt.setAnchoredPosition(layout.anchoredPosition);
        rt.setSizeDelta(layout.sizeDelta);
        return rt;
    }

    /// A screen overlay canvas scaled for 1920x1080, matching the height.
    engine::Canvas& MakeScreenCanvas(const std::string& name = "Canvas") {
        auto& go = engine().CreateGameObject<engine::RectTransform>(name);
        go.AddComponent<engine::CanvasScaler>();
        return go.AddComponent<engine::Canvas>();
    }

    engine::UiSystem& ui;
};

inline void ExpectRectNear(const engine::UiRect& actual, const engine::UiRect& expected,
                           float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

} // namespace testing_support

namespace testing_support {

/// Where `child`'s top-left corner sits right of and below `parent`'s top-left corner, and its
/// size: x, y down, width, height (unrotated, unscaled trees).
inline engine::UiRect PlacedFromTopLeft(const engine::RectTransform& parent,
                                        const engine::RectTransform& child) {
    const engine::Vector3 p = parent.GetWorldCorners()[1];
    const auto c = child.GetWorldCorners();
    return {c[1].x - p.x, p.y - c[1].y, c[2].x - c[1].x, c[1].y - c[0].y};
}

} // namespace testing_support
