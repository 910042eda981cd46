// Object identity: Ref<T> handles and the slot table behind them.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/support/headless_fixture.h"
#include "tests/support/recorder.h"

namespace engine {
namespace {

using testing_support::Journal;
using testing_support::Recorder;

// Checks that Ref<T> handles follow an object's lifetime and identity, not merely its place in the
// slot table. Objects are created and destroyed through the engine, and Step() ends the frame so
// that destruction takes effect. Handles are then tested for emptiness, equality and conversion
// between component types.
class ObjectTest : public testing_support::HeadlessFixture {
protected:
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(ObjectTest, RefNeverReachesAnObjectThatReusedItsSlot) {
    GameObject& first = engine().CreateGameObject("First");
    const Ref<GameObject> stale(first);
    // Copied as a value, because first must not be used once the step has destroyed the object.
    const std::int64_t firstId = first.GetInstanceID();
    engine().Destroy(first);
    Step();
    EXPECT_FALSE(stale);
    EXPECT_EQ(stale.get(), nullptr);

    // New objects take the freed slots; the old handle must not see them.
    GameObject& second = engine().CreateGameObject("Second");
    engine().CreateGameObject("Third");
    EXPECT_FALSE(stale);
    EXPECT_NE(second.GetInstanceID(), firstId);
    EXPECT_TRUE(Ref<GameObject>(second));
}

TEST_F(ObjectTest, RefsCompareByTargetAndConvertBetweenTypes) {
    GameObject& go = engine().CreateGameObject("A");
    Recorder& rec = go.AddComponent<Recorder>(journal, "A");
    const Ref<Recorder> r(rec);
    const Ref<Component> base = r;
    EXPECT_EQ(base.get(), &rec);
    EXPECT_TRUE(base == &rec);
    EXPECT_EQ(base.As<Recorder>().get(), &rec);
    // A transform is a Component but not a Recorder, so the checked conversion gives an empty
    // handle.
    EXPECT_FALSE(Ref<Component>(go.transform()).As<Recorder>());
    EXPECT_TRUE(Ref<Recorder>() == nullptr);
    EXPECT_TRUE(Ref<Recorder>() == Ref<Recorder>(nullptr));
    EXPECT_FALSE(r == Ref<Recorder>());

    Ref<Recorder> copy = r;
    // Resetting one handle empties that handle alone; the object and the other handles to it are
    // unaffected.
    copy.reset();
    EXPECT_FALSE(copy);
    EXPECT_TRUE(r);

    engine().Destroy(go);
    EXPECT_TRUE(base); // until the end of the frame
    Step();
    EXPECT_FALSE(base);
    EXPECT_FALSE(r);
    EXPECT_TRUE(base == r); // both empty
}

} // namespace
} // namespace engine
