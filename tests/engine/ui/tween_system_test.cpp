// The tween system in a running engine: when a tween first moves, scaled and unscaled time, a
// panel opening and closing on back curves, alpha, killing by object, and handles.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/tween_system.h"
#include "tests/support/headless_fixture.h"

namespace engine {
namespace {

// A tween of 0.25 s takes 16 of these frames and moves 1/16 = 0.0625 in each, which is why the
// tests can compare floats with plain equality.
constexpr double kFrame = 1.0 / 64.0; // exact in binary, so fractions of the way are too

// Receives what tweens write. Each write is kept in order, so the length of the list also tells in
// how many frames a tween wrote.
class Values : public Component {
public:
    std::vector<float> seen;
    int completions = 0;
    void Take(float v) { seen.push_back(v); }
    void Done() { ++completions; }
};

/// Starts a tween from its first Update, and another when that one completes.
class Starter : public Component {
public:
    // Must be set before the first Update, which dereferences it without a check.
    Values* values = nullptr;
    void Update() override {
        // Update runs again in later frames; without this guard each of them would start another
        // tween.
        if (m_started) return;
        m_started = true;
        Tweens()
            .Float(0.f, 1.f, 0.25f, {*values, &Values::Take})
            .OnComplete({*this, &Starter::StartNext});
    }
    // Starts from 10 so that its values cannot be mistaken for those of the first tween, which
    // stay between 0 and 1.
    void StartNext() { Tweens().Float(10.f, 11.f, 0.25f, {*values, &Values::Take}); }

private:
    TweenSystem& Tweens() { return *engine().GetSystem<TweenSystem>(); }
    bool m_started = false;
};

/// The shape of a pop-up panel: the panel, a frame, and the content that grows and shrinks.
class Panel : public Component {
public:
    // Filled in by Awake and read by the test straight after AddComponent.
    Transform* content = nullptr;
    void Awake() override {
        Transform& frame = engine().CreateGameObject("frame", &transform()).transform();
        content = &engine().CreateGameObject("content", &frame).transform();
    }
    // Hide leaves the panel itself at zero scale, so opening has to restore it before the content
    // can show. The content is put at zero because a scale tween is given no start value and
    // begins from the scale it finds.
    void Open() {
        transform().setLocalScale(Vector3::one());
        content->setLocalScale(Vector3::zero());
        Tweens().Scale(*content, Vector3::one(), 0.2f).SetEase(Ease::BackOut);
    }
    // Shrinks the content alone and hides the panel from the completion callback. The panel keeps
    // its full scale until the last frame, so the closing curve stays visible.
    void Close() {
        Tweens()
            .Scale(*content, Vector3::zero(), 0.2f)
            .SetEase(Ease::BackIn)
            .OnComplete({*this, &Panel::Hide});
    }
    void Hide() { transform().setLocalScale(Vector3::zero()); }

private:
    TweenSystem& Tweens() { return *engine().GetSystem<TweenSystem>(); }
};

class TweenSystemTest : public testing_support::HeadlessFixture {
protected:
    // The system is added before a test body runs, because Starter and Panel look it up in the
    // engine and dereference the result.
    TweenSystemTest() : tweens(engine().AddSystem<TweenSystem>(engine().time())) {}
    Values& MakeValues(const char* name = "values") {
        return engine().CreateGameObject(name).AddComponent<Values>();
    }
    void Frames(int n) { Step(n, kFrame); }

    TweenSystem& tweens;
};

TEST_F(TweenSystemTest, ATweenFirstMovesInTheFrameAfterTheOneItWasMadeIn) {
    Values& early = MakeValues("early");
    // No frame has run yet, so this tween already moves in the first one, unlike the one Starter
    // makes during that frame.
    tweens.Float(0.f, 1.f, 0.25f, {early, &Values::Take}); // before the first frame
    Values& v = MakeValues();
    engine().CreateGameObject("starter").AddComponent<Starter>().values = &v;

    Frames(1);
    EXPECT_EQ(early.seen, (std::vector<float>{0.0625f}));
    EXPECT_TRUE(v.seen.empty()) << "made in this frame's Update";
    Frames(1);
    EXPECT_EQ(v.seen, (std::vector<float>{0.0625f}));
    // The first tween wrote once in frame 2 and writes 15 more times up to frame 17, where it ends
    // and StartNext runs. A 17th entry would mean that the new tween had moved in the frame it was
    // made in.
    Frames(15);
    ASSERT_EQ(v.seen.size(), 16u) << "the next one, made as the first completed, waits a frame";
    EXPECT_EQ(v.seen.back(), 1.f) << "the first ends after 16 frames of its own";
    Frames(1);
    EXPECT_EQ(v.seen.back(), 10.0625f);
}

TEST_F(TweenSystemTest, TimeScaleZeroFreezesScaledTweensAndUnscaledOnesRunOn) {
    Values& scaled = MakeValues("scaled");
    Values& unscaled = MakeValues("unscaled");
    tweens.Float(0.f, 1.f, 0.25f, {scaled, &Values::Take}).OnComplete({scaled, &Values::Done});
    tweens.Float(0.f, 1.f, 0.25f, {unscaled, &Values::Take})
        .SetUnscaled()
        .OnComplete({unscaled, &Values::Done});
    // Four frames bring both tweens to 4/16 = 0.25.
    Frames(4);
    engine().time().setTimeScale(0.f);
    Frames(16);
    EXPECT_EQ(scaled.seen.size(), 4u) << "a frozen tween writes nothing at all";
    EXPECT_EQ(scaled.seen.back(), 0.25f);
    // Four writes before the freeze and twelve during it; the last four frozen frames come after
    // its end and add none.
    EXPECT_EQ(unscaled.seen.size(), 16u);
    EXPECT_EQ(unscaled.completions, 1);
    // The frozen tween still counts as running.
    EXPECT_EQ(tweens.runningCount(), 1u);

    engine().time().setTimeScale(2.f);
    // At double speed a frame covers 0.125 of the way, so the missing 0.75 takes exactly six
    // frames.
    Frames(6);
    EXPECT_EQ(scaled.seen, (std::vector<float>{0.0625f, 0.125f, 0.1875f, 0.25f, 0.375f, 0.5f,
                                               0.625f, 0.75f, 0.875f, 1.f}))
        << "picks up where it stopped, at twice the speed";
    EXPECT_EQ(scaled.completions, 1);
}

TEST_F(TweenSystemTest, APanelGrowsPastFullSizeAsItOpensAndDipsBeforeItCloses) {
    Panel& panel = engine().CreateGameObject("panel").AddComponent<Panel>();
    Transform& content = *panel.content;
    panel.Open();
    float largest = 0.f;
    int frames = 0;
    // The limit of 100 frames keeps a tween that never ends from hanging the test.
    while (tweens.runningCount() > 0 && frames < 100) {
        Step(1, 1.0 / 60.0);
        largest = std::max(largest, content.localScale().x);
        ++frames;
    }
    EXPECT_EQ(frames, 12) << "0.2 s at 60 frames a second";
    EXPECT_GT(largest, 1.05f) << "back-out overshoots";
    EXPECT_EQ(content.localScale(), Vector3::one()) << "and settles exactly";

    panel.Close();
    float closing = 0.f;
    // One frame short of the twelve that closing takes, so the completion callback has not run yet
    // when the panel's scale is checked.
    for (int i = 0; i < 11; ++i) {
        Step(1, 1.0 / 60.0);
        closing = std::max(closing, content.localScale().x);
    }
    EXPECT_GT(closing, 1.f) << "back-in first grows away from zero";
    EXPECT_EQ(panel.transform().localScale(), Vector3::one()) << "still closing";
    Step(1, 1.0 / 60.0);
    EXPECT_EQ(content.localScale(), Vector3::zero());
    EXPECT_EQ(panel.transform().localScale(), Vector3::zero()) << "hidden once closed";
    EXPECT_TRUE(panel.gameObject().activeSelf()) << "only scales change";
}

TEST_F(TweenSystemTest, AlphaStaysBetweenZeroAndOneOnABackCurve) {
    Values& group = MakeValues();
    tweens.Alpha(0.f, 1.f, 0.25f, {group, &Values::Take}).SetEase(Ease::BackOut);
    // Both tweens write to the same receiver but do not overlap: the first fills frames 1 to 16,
    // and the second starts writing in frame 32, when its delay of 0.5 s runs out.
    tweens.Alpha(1.f, 0.f, 0.25f, {group, &Values::Take}).SetEase(Ease::BackIn).SetDelay(0.5f);
    Frames(48);
    ASSERT_EQ(group.seen.size(), 33u) << "16 frames, then 17 from the end of the delay";
    EXPECT_EQ(*std::max_element(group.seen.begin(), group.seen.end()), 1.f);
    EXPECT_EQ(*std::min_element(group.seen.begin(), group.seen.end()), 0.f);
    EXPECT_EQ(group.seen.back(), 0.f);
    // Back-out is at or above 1 from its 6th to its 16th frame, which makes 11 writes. Back-in has
    // not yet gone below 1 in its start write and the ten after it, which makes 11 more.
    EXPECT_EQ(std::count(group.seen.begin(), group.seen.end(), 1.f), 22)
        << "held at 1 while back-out overshoots and while back-in moves away from 0";
}

TEST_F(TweenSystemTest, KillTweensOfStopsThoseOfAnObjectAndItsComponentsOnly) {
    GameObject& panel = engine().CreateGameObject("panel");
    Values& onPanel = panel.AddComponent<Values>();
    Values& other = MakeValues("other");
    // Three ways to belong to the panel follow: its transform is scaled, one of its components
    // receives the values, or the tween is bound to it while writing to another object.
    tweens.Scale(panel.transform(), Vector3::zero(), 1.f);
    tweens.Float(0.f, 1.f, 1.f, {onPanel, &Values::Take});
    tweens.Float(0.f, 1.f, 1.f, {other, &Values::Take}).BindTo(panel);
    // Same receiver as the tween above but without the binding, so the panel's kill must leave it
    // alone.
    TweenHandle<float> untouched = tweens.Float(0.f, 1.f, 1.f, {other, &Values::Take});
    Frames(1);
    EXPECT_EQ(tweens.KillTweensOf(panel), 3);
    EXPECT_EQ(tweens.KillTweensOf(panel), 0);
    Frames(1);
    EXPECT_EQ(onPanel.seen.size(), 1u);
    EXPECT_EQ(other.seen.size(), 3u) << "two the first frame, then only the untouched one";
    EXPECT_TRUE(untouched.active());
    // A component can be named as well as an object. The tween killed earlier through the panel is
    // not counted again.
    EXPECT_EQ(tweens.KillTweensOf(other), 1);
    EXPECT_FALSE(untouched.active());
}

TEST_F(TweenSystemTest, AHandleOutlivesItsTweenHarmlessly) {
    Values& v = MakeValues();
    // Even with no duration the tween waits for a frame before it writes its end value.
    TweenHandle<float> handle = tweens.Float(0.f, 1.f, 0.f, {v, &Values::Take});
    EXPECT_TRUE(handle.active()) << "waiting for its first frame";
    Frames(1);
    EXPECT_FALSE(handle.active());
    // The tween has ended, so none of these calls may revive it or run the new callback, as the
    // unchanged list and the zero completions show.
    handle.SetEase(Ease::BackOut).SetDelay(1.f).OnComplete({v, &Values::Done});
    handle.Complete();
    handle.Kill();
    EXPECT_EQ(v.seen, (std::vector<float>{1.f}));
    EXPECT_EQ(v.completions, 0);

    // A handle that never had a tween must accept the same calls.
    TweenHandle<float> none;
    EXPECT_FALSE(none.active());
    none.Complete();

    TweenHandle<float> later = tweens.Float(0.f, 1.f, 1.f, {v, &Values::Take});
    // Complete writes the end value at once, without waiting for a frame.
    later.Complete();
    EXPECT_FALSE(later.active());
    EXPECT_EQ(v.seen.back(), 1.f) << "completed before it ever moved";
    Frames(1);
    // One value from each tween: the frame after Complete adds nothing.
    EXPECT_EQ(v.seen.size(), 2u);
}

} // namespace
} // namespace engine
