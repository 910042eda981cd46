/*
 * Puts a slider through pointer events, key presses and its own setters, and after each one
 * compares the held value with the anchors of the fill and handle and with the list of notified
 * values. The fixture builds a new slider for each test and binds ValueLog to its change event, so
 * a test sees what the value became and also how often listeners were called. Limits are set
 * before the input under test, because changing them can move the value too.
 */
#include "engine/ui/slider.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "tests/engine/ui/widget_fixture.h"

namespace engine {
namespace {

// Keeps the notified values in order of arrival, so a test can catch a doubled or missing call as
// well as a wrong value.
class ValueLog : public Component {
public:
    std::vector<float> values;
    void Changed(float v) { values.push_back(v); }
};

/// A 400 x 40 slider at the centre of a 1920 x 1080 screen canvas, spanning x 760 to 1160, with a
/// fill and a handle.
class SliderTest : public testing_support::WidgetFixture {
protected:
    SliderTest() {
        RectTransform& rect =
            MakeRect("Volume", &canvas->transform(), {.sizeDelta = {400.f, 40.f}});
        rect.gameObject().AddComponent<Image>();
        slider = &rect.gameObject().AddComponent<Slider>();
        fill = &MakeRect("Fill", &rect, {.sizeDelta = {0.f, 0.f}});
        handle = &MakeRect("Handle", &rect, {.sizeDelta = {20.f, 0.f}});
        slider->setFillRect(fill);
        slider->setHandleRect(handle);
        log = &engine().CreateGameObject("Log").AddComponent<ValueLog>();
        slider->onValueChanged.Add(BoundCallback<float>(*log, &ValueLog::Changed));
        Step();
    }
    // Turns a share of the slider's width into a screen point on its centre line: 0.25 gives x =
    // 760 + 100 = 860. Shares below 0 or above 1 land beyond the ends, which the drag test relies
    // on.
    static glm::vec2 At(float fraction) { return {760.f + 400.f * fraction, 540.f}; }

    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    ValueLog* log = nullptr;
};

TEST_F(SliderTest, APressSetsTheValueFromWhereItFallsAlongTheSlider) {
    struct Case {
        float min, max;
        bool whole;
        float fraction, expected;
    };
    // The value is min + fraction * (max - min), rounded when whole: -10 + 0.75 * 20 = 5, and 0.27
    // * 10 = 2.7 becomes 3.
    const Case cases[] = {
        {0.f, 1.f, false, 0.25f, 0.25f},  {0.f, 1.f, false, 0.75f, 0.75f},
        {-10.f, 10.f, false, 0.75f, 5.f}, {0.f, 10.f, true, 0.27f, 3.f},
        {0.f, 1.f, false, 1.f, 1.f}, // the right edge itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " at " << c.fraction);
        slider->setMinValue(c.min);
        slider->setMaxValue(c.max);
        slider->setWholeNumbers(c.whole);
        // Start from an end that is not the expected value, so the click has to change something.
        // A case that began at its own answer would send no notification.
        slider->SetValueWithoutNotify(c.expected == c.min ? c.max : c.min);
        // The setters above can pull in the value left by the previous case: the last one lowers
        // the maximum to 1 while the slider holds 3. Clearing here leaves just the click to be
        // counted.
        log->values.clear();
        Click(At(c.fraction));
        EXPECT_NEAR(slider->value(), c.expected, 1e-4f);
        ASSERT_EQ(log->values.size(), 1u);
        EXPECT_NEAR(log->values[0], c.expected, 1e-4f);
        // The anchors follow the normalized value, not the raw one: 5 in -10..10 puts them at
        // 0.75.
        const float n = slider->normalizedValue();
        EXPECT_FLOAT_EQ(fill->anchorMax().x, n);
        EXPECT_FLOAT_EQ(handle->anchorMin().x, n);
        EXPECT_FLOAT_EQ(handle->anchorMax().x, n);
    }
    EXPECT_EQ(events->currentSelectedGameObject(), &slider->gameObject());
}

TEST_F(SliderTest, DraggingFollowsThePointerAndStopsAtTheEnds) {
    Pointer(InputEvent::Kind::PointerDown, At(0.5f));
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
    Pointer(InputEvent::Kind::PointerMove, At(0.8f));
    EXPECT_NEAR(slider->value(), 0.8f, 1e-4f);
    Pointer(InputEvent::Kind::PointerMove, At(1.5f)); // past the right end
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
    // x = 560, left of the slider's edge at 760. The drag stays with the slider although the
    // pointer has left it.
    Pointer(InputEvent::Kind::PointerMove, At(-0.5f));
    EXPECT_FLOAT_EQ(slider->value(), 0.f);
    Pointer(InputEvent::Kind::PointerUp, At(-0.5f));
    // One call for the press and one for each of the three moves; the release repeats the value 0
    // and adds none.
    EXPECT_EQ(log->values.size(), 4u);
}

TEST_F(SliderTest, ValuesAreClampedAndRoundedAndOnlyChangesNotify) {
    slider->setMaxValue(100.f);
    slider->setValue(150.f);
    EXPECT_FLOAT_EQ(slider->value(), 100.f);
    slider->setValue(-3.f);
    EXPECT_FLOAT_EQ(slider->value(), 0.f);
    slider->setWholeNumbers(true);
    slider->setValue(41.6f);
    EXPECT_FLOAT_EQ(slider->value(), 42.f);
    slider->setValue(42.2f); // rounds to what it holds
    EXPECT_EQ(log->values, (std::vector<float>{100.f, 0.f, 42.f}));

    slider->setMinValue(50.f); // the held value falls outside and is pulled in
    EXPECT_FLOAT_EQ(slider->value(), 50.f);
    EXPECT_EQ(log->values.back(), 50.f);
    // The new minimum equals the value, so the fill is empty: (50 - 50) / (100 - 50) = 0.
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.f);
}

TEST_F(SliderTest, SettingWithoutNotifyMovesTheValueAndTheRectsButCallsNothing) {
    slider->SetValueWithoutNotify(0.6f);
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.6f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.6f);
    // The silent path clamps as well: 7 becomes the maximum, 1.
    slider->SetValueWithoutNotify(7.f);
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
    EXPECT_TRUE(log->values.empty());
}

TEST_F(SliderTest, ArrowsStepItWhileSelectedAndUpDownLeaveIt) {
    slider->setMaxValue(10.f);
    slider->setWholeNumbers(true);
    events->SetSelectedGameObject(&slider->gameObject());
    Key(Key::Right);
    Key(Key::Right);
    Key(Key::Left);
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
    EXPECT_EQ(log->values, (std::vector<float>{1.f, 2.f, 1.f}));
    // False tells the caller that the slider made no use of the move.
    EXPECT_FALSE(slider->OnMove(MoveDirection::Up));
    EXPECT_FALSE(slider->OnMove(MoveDirection::Down));

    // The range is 0..10, so a tenth is 1 and the value goes from 1 to 2.
    slider->setWholeNumbers(false); // a tenth of the range per press
    Key(Key::Right);
    EXPECT_FLOAT_EQ(slider->value(), 2.f);

    slider->setInteractable(false);
    Key(Key::Right);
    EXPECT_FLOAT_EQ(slider->value(), 2.f);
}

} // namespace
} // namespace engine
