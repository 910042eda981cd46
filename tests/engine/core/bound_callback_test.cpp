// Bound callbacks: a receiver held by Ref and a method, called with typed arguments, equal by
// receiver and method, harmless once the receiver is gone.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/bound_callback.h"
#include "engine/core/engine.h"
#include "tests/support/headless_fixture.h"

namespace engine {
namespace {

// Exercises BoundCallback on a component that records its calls and on a plain function that
// counts into a global. The tests bind through a reference or a Ref, call, compare, then destroy
// the receiver and look again. A call returns whether it reached its target, so the returned
// boolean and the recorded state are checked together.
class Listener : public Component {
public:
    int pings = 0, total = 0;
    std::string text;
    void Ping() { ++pings; }
    // Same signature as Ping, so that two callbacks of one type can differ in the method alone.
    void Pong() { pings += 100; }
    int Sum(int a, int b, int c, int d, int e) { return total = a + b + c + d + e; }
    void Text(const std::string& s) { text = s; }
};

int g_freeCalls = 0;
void FreePing(int by) {
    g_freeCalls += by;
}

using BoundCallbackTest = testing_support::HeadlessFixture;

TEST_F(BoundCallbackTest, CallsTheMethodOfItsReceiverWithTheArguments) {
    Listener& l = engine().CreateGameObject("l").AddComponent<Listener>();
    BoundCallback<> ping(l, &Listener::Ping);
    BoundCallback<int, int, int, int, int> sum(Ref<Listener>(l), &Listener::Sum);
    BoundCallback<const std::string&> text(l, &Listener::Text);
    EXPECT_TRUE(ping());
    EXPECT_TRUE(sum(1, 2, 3, 4, 5));
    EXPECT_TRUE(text("hello"));
    EXPECT_EQ(l.pings, 1);
    EXPECT_EQ(l.total, 15);
    EXPECT_EQ(l.text, "hello");
    EXPECT_EQ(ping.receiver(), &l);
}

TEST_F(BoundCallbackTest, EqualWhenTheyNameTheSameReceiverAndMethod) {
    Listener& a = engine().CreateGameObject("a").AddComponent<Listener>();
    Listener& b = engine().CreateGameObject("b").AddComponent<Listener>();
    const BoundCallback<> ping(a, &Listener::Ping);
    EXPECT_EQ(ping, BoundCallback<>(a, &Listener::Ping));
    EXPECT_EQ(ping, BoundCallback<>(Ref<Listener>(a), &Listener::Ping));
    EXPECT_NE(ping, BoundCallback<>(a, &Listener::Pong));
    EXPECT_NE(ping, BoundCallback<>(b, &Listener::Ping));
    EXPECT_NE(ping, BoundCallback<>());
    EXPECT_EQ(BoundCallback<>(), BoundCallback<>());
}

TEST_F(BoundCallbackTest, ReadsDeadAndCallsNothingOnceTheReceiverIsGone) {
    GameObject& go = engine().CreateGameObject("l");
    Listener& l = go.AddComponent<Listener>();
    BoundCallback<> ping(l, &Listener::Ping);
    const BoundCallback<> before = ping;
    engine().Destroy(go);
    // Destroy only marks the object; it goes at the end of a frame, so the receiver is gone only
    // after this step.
    Step();
    EXPECT_FALSE(ping.alive());
    EXPECT_FALSE(ping());
    EXPECT_EQ(ping.receiver(), nullptr);
    EXPECT_EQ(ping, before) << "still names the same method of the same (gone) object";
    EXPECT_FALSE(BoundCallback<>()()) << "an empty callback is dead too";
    EXPECT_FALSE(BoundCallback<>(Ref<Listener>(), &Listener::Ping).alive());
}

TEST_F(BoundCallbackTest, PlainFunctionsNeverDie) {
    // The counter is a global and outlives the test, so a repeated run in one process would start
    // from 3 without this.
    g_freeCalls = 0;
    BoundCallback<int> f(&FreePing);
    EXPECT_TRUE(f.alive());
    EXPECT_TRUE(f(3));
    EXPECT_EQ(g_freeCalls, 3);
    EXPECT_EQ(f, BoundCallback<int>(&FreePing));
    // Null although the callback is alive: liveness has to be asked of alive(), not read from
    // receiver().
    EXPECT_EQ(f.receiver(), nullptr);
}

} // namespace
} // namespace engine
