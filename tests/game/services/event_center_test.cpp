// The event bus: registration order, one signature per event, the five misuse messages with the
// table left as it was, receivers that die subscribed, callbacks that change the table while a
// broadcast runs, and one table per bound engine.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/services/event_center.h"
#include "tests/support/headless_fixture.h"

namespace motoway {
namespace {

using Calls = std::vector<std::string>;

/// Writes every call it receives into a log shared by the test.
class Receiver : public engine::Component {
public:
    // Must be set before any handler runs, since they all write through it; MakeReceiver points it
    // at the fixture's list.
    Calls* log = nullptr;
    std::string name;
    std::function<void()> onPing; ///< extra work done inside Ping

    // The call is logged before the hook runs, so whatever the hook causes appears after it in the
    // log.
    void Ping() {
        log->push_back(name + ".Ping");
        if (onPing) onPing();
    }
    void Pong() { log->push_back(name + ".Pong"); }
    void Tip(std::string text) { log->push_back(name + ".Tip(" + text + ")"); }
    void Count(int n) { log->push_back(name + ".Count(" + std::to_string(n) + ")"); }
    // std::to_string prints a float with six decimals, so 0.5 is expected as "0.500000" in the
    // table.
    void Pair(int n, float f) {
        log->push_back(name + ".Pair(" + std::to_string(n) + "," + std::to_string(f) + ")");
    }
    void Five(int a, int b, std::string c, double d, bool e) {
        log->push_back(name + ".Five(" + std::to_string(a) + "," + std::to_string(b) + "," + c +
                       "," + std::to_string(d) + "," + (e ? "true" : "false") + ")");
    }
    // Logs first, so a test can tell that the handler was reached before the exception left it.
    void Throw() {
        log->push_back(name + ".Throw");
        throw std::runtime_error("handler failed");
    }
};

/// The message of the EventCenterError that `action` throws, or nothing.
std::optional<std::string> Error(const std::function<void()>& action) {
    // Only EventCenterError is turned into text; an exception of an unrelated type passes through
    // and fails the test.
    try {
        action();
    } catch (const EventCenterError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

class EventCenterTest : public testing_support::HeadlessFixture {
protected:
    // Receivers share one call list, which is what lets a test check the order of calls across
    // different receivers.
    Receiver& MakeReceiver(const std::string& name) {
        Receiver& r = engine().CreateGameObject(name).AddComponent<Receiver>();
        r.log = &calls;
        r.name = name;
        return r;
    }

    // Keeps the bus bound to this engine for the test. As a member of the derived class it is
    // released before the base fixture is torn down.
    EventCenter::Binding bus = EventCenter::Bind(engine());
    Calls calls;
};

using E = EventTypeEnum;

// One row of the table test: a scenario, the error it should end with, and the calls both
// receivers should have logged by then.
struct BusCase {
    const char* name;
    /// Acts on the bus with two receivers; returns the error message the last step raised.
    std::function<std::optional<std::string>(Receiver& a, Receiver& b)> act;
    // Compared as a whole, so the wording of the message is part of the test; no value means that
    // the step must not fail.
    std::optional<std::string> error;
    Calls calls;
};

// The lambdas capture nothing and reach the bus through its static functions, so the table can be
// built before any engine or binding exists.
const BusCase kCases[] = {
    {"BroadcastNobodyListensToIsSilent",
     [](Receiver&, Receiver&) { return Error([] { EventCenter::Broadcast(E::AdFreeWeapon); }); },
     std::nullopt,
     {}},
    {"BroadcastTextNobodyListensToIsSilent",
     [](Receiver&, Receiver&) {
         return Error([] { EventCenter::Broadcast(E::ShowTips, std::string("no video")); });
     },
     std::nullopt,
     {}},
    {"RunsEveryCallbackInRegistrationOrder",
     [](Receiver& a, Receiver& b) {
         // b is registered before a although it is created after it, so the expected order can
         // only come from registration. The AdFreeMoney callback must stay silent, as another
         // event is broadcast.
         EventCenter::AddListener(E::AdRespawn, CallBack<>(b, &Receiver::Ping));
         EventCenter::AddListener(E::AdRespawn, CallBack<>(a, &Receiver::Ping));
         EventCenter::AddListener(E::AdRespawn, CallBack<>(a, &Receiver::Pong));
         EventCenter::AddListener(E::AdFreeMoney, CallBack<>(b, &Receiver::Pong));
         return Error([] { EventCenter::Broadcast(E::AdRespawn); });
     },
     std::nullopt,
     {"b.Ping", "a.Ping", "a.Pong"}},
    {"DeliversTheArgumentsOfEachArity",
     [](Receiver& a, Receiver&) {
         // Covers one, two and five arguments. Each broadcast below passes exactly the types its
         // callback was registered with.
         EventCenter::AddListener(E::ShowTips, CallBack<std::string>(a, &Receiver::Tip));
         EventCenter::AddListener(E::AddScore, CallBack<int, float>(a, &Receiver::Pair));
         EventCenter::AddListener(
             E::AdLuckyWheel, CallBack<int, int, std::string, double, bool>(a, &Receiver::Five));
         return Error([] {
             EventCenter::Broadcast(E::ShowTips, std::string("watch later"));
             EventCenter::Broadcast(E::AddScore, 3, 0.5f);
             EventCenter::Broadcast(E::AdLuckyWheel, 1, 2, std::string("x"), 4.0, true);
         });
     },
     std::nullopt,
     {"a.Tip(watch later)", "a.Pair(3,0.500000)", "a.Five(1,2,x,4.000000,true)"}},
    {"RemovingFromAnEventNeverAddedToFailsWithNoEventCode",
     [](Receiver& a, Receiver&) {
         // An event without any registration has no entry in the table, and removing from it is an
         // error rather than a no-op.
         return Error(
             [&] { EventCenter::RemoveListener(E::AdRespawn, CallBack<>(a, &Receiver::Ping)); });
     },
     "移除监听错误：没有事件码AdRespawn",
     {}},
    {"AddingAnotherSignatureFailsAndKeepsTheRegisteredCallback",
     [](Receiver& a, Receiver& b) {
         // The first registration fixes the event's signature. The broadcast after the failed add
         // shows that a's callback is still there and that b's was not added.
         EventCenter::AddListener(E::AdRespawn, CallBack<>(a, &Receiver::Ping));
         auto error = Error([&] {
             EventCenter::AddListener(E::AdRespawn, CallBack<std::string>(b, &Receiver::Tip));
         });
         EventCenter::Broadcast(E::AdRespawn);
         return error;
     },
     "尝试为事件AdRespawn添加不同类型的委托，当前事件所对应的委托是CallBack，要添加的委托类型为"
     "CallBack<std::string>",
     {"a.Ping"}},
    {"AddingFewerArgumentsNamesBothSignatures",
     [](Receiver& a, Receiver&) {
         // The message lists the argument types of both sides, while a signature without
         // arguments, as in the case above, is printed as a bare CallBack.
         EventCenter::AddListener(E::AddScore, CallBack<int, float>(a, &Receiver::Pair));
         return Error(
             [&] { EventCenter::AddListener(E::AddScore, CallBack<int>(a, &Receiver::Count)); });
     },
     "尝试为事件AddScore添加不同类型的委托，当前事件所对应的委托是CallBack<int, float>，要添加的委"
     "托类型为CallBack<int>",
     {}},
    {"RemovingAnotherSignatureFailsAndKeepsTheRegisteredCallback",
     [](Receiver& a, Receiver&) {
         // The event exists here, so the removal fails on the signature and gives a different
         // message from the missing-entry one.
         EventCenter::AddListener(E::ShowTips, CallBack<std::string>(a, &Receiver::Tip));
         auto error = Error(
             [&] { EventCenter::RemoveListener(E::ShowTips, CallBack<int>(a, &Receiver::Count)); });
         EventCenter::Broadcast(E::ShowTips, std::string("still here"));
         return error;
     },
     "移除监听错误：尝试为事件ShowTips移除不同类型的委托，当前委托类型为CallBack<std::string>，要移"
     "除的委托类型为CallBack<int>",
     {"a.Tip(still here)"}},
    {"BroadcastingWithAnArgumentToNoArgumentCallbacksFails",
     [](Receiver& a, Receiver&) {
         // A broadcast must match the registered signature too: the extra argument is not dropped,
         // and Ping does not run.
         EventCenter::AddListener(E::AdRespawn, CallBack<>(a, &Receiver::Ping));
         return Error([] { EventCenter::Broadcast(E::AdRespawn, std::string("tip")); });
     },
     "广播事件错误：事件AdRespawn对应委托具有不同的类型",
     {}},
    {"BroadcastingANumberToTextCallbacksFails",
     [](Receiver& a, Receiver&) {
         EventCenter::AddListener(E::ShowTips, CallBack<std::string>(a, &Receiver::Tip));
         // The int is not converted to text; the mismatch is an error even though both sides have
         // one argument.
         return Error([] { EventCenter::Broadcast(E::ShowTips, 5); });
     },
     "广播事件错误：事件ShowTips对应委托具有不同的类型",
     {}},
    {"ADuplicateRunsTwiceAndOneRemovalLeavesOne",
     [](Receiver& a, Receiver&) {
         // Equal callbacks are not merged. The first broadcast runs Ping twice and the second once
         // after the removal, which makes three calls.
         EventCenter::AddListener(E::AdFreeMoney, CallBack<>(a, &Receiver::Ping));
         EventCenter::AddListener(E::AdFreeMoney, CallBack<>(a, &Receiver::Ping));
         EventCenter::Broadcast(E::AdFreeMoney);
         EventCenter::RemoveListener(E::AdFreeMoney, CallBack<>(a, &Receiver::Ping));
         return Error([] { EventCenter::Broadcast(E::AdFreeMoney); });
     },
     std::nullopt,
     {"a.Ping", "a.Ping", "a.Ping"}},
    {"RemovalTakesTheLastEqualRegistration",
     [](Receiver& a, Receiver& b) {
         // The list is a, b, a. Taking the last a leaves a, b; taking the first would leave b, a
         // and reverse the expected calls.
         EventCenter::AddListener(E::AdFreeMoney, CallBack<>(a, &Receiver::Ping));
         EventCenter::AddListener(E::AdFreeMoney, CallBack<>(b, &Receiver::Ping));
         EventCenter::AddListener(E::AdFreeMoney, CallBack<>(a, &Receiver::Ping));
         EventCenter::RemoveListener(E::AdFreeMoney, CallBack<>(a, &Receiver::Ping));
         return Error([] { EventCenter::Broadcast(E::AdFreeMoney); });
     },
     std::nullopt,
     {"a.Ping", "b.Ping"}},
    {"RemovingAHandlerNeverAddedChangesNothing",
     [](Receiver& a, Receiver& b) {
         // A callback matches only if both receiver and method are equal: the first removal
         // differs in the method, the second in the receiver. Neither is an error, because the
         // event and its signature do exist.
         EventCenter::AddListener(E::AdRefreshTrophy, CallBack<>(a, &Receiver::Ping));
         auto error = Error([&] {
             EventCenter::RemoveListener(E::AdRefreshTrophy, CallBack<>(a, &Receiver::Pong));
             EventCenter::RemoveListener(E::AdRefreshTrophy, CallBack<>(b, &Receiver::Ping));
         });
         EventCenter::Broadcast(E::AdRefreshTrophy);
         return error;
     },
     std::nullopt,
     {"a.Ping"}},
    {"AFreshCallbackValueUnsubscribes",
     [](Receiver& a, Receiver&) {
         EventCenter::AddListener(E::AdDoubleLevelReward, CallBack<>(a, &Receiver::Ping));
         // Callbacks compare by value, so one built separately, here from an explicit Ref, removes
         // the registration made with another object. Callers need not keep the one they
         // registered.
         const CallBack<> fresh(engine::Ref<Receiver>(a), &Receiver::Ping);
         EventCenter::RemoveListener(E::AdDoubleLevelReward, fresh);
         return Error([] { EventCenter::Broadcast(E::AdDoubleLevelReward); });
     },
     std::nullopt,
     {}},
    {"RemovingTheLastCallbackDeletesTheEntry",
     [](Receiver& a, Receiver&) {
         EventCenter::AddListener(E::AdRespawn, CallBack<>(a, &Receiver::Ping));
         EventCenter::RemoveListener(E::AdRespawn, CallBack<>(a, &Receiver::Ping));
         // The second removal fails as if the event had never been used, which shows that the
         // entry itself went with its last callback and was not left empty.
         return Error(
             [&] { EventCenter::RemoveListener(E::AdRespawn, CallBack<>(a, &Receiver::Ping)); });
     },
     "移除监听错误：没有事件码AdRespawn",
     {}},
    {"AfterTheLastRemovalAnotherSignatureMayBeAdded",
     [](Receiver& a, Receiver&) {
         EventCenter::AddListener(E::AdRespawn, CallBack<>(a, &Receiver::Ping));
         EventCenter::RemoveListener(E::AdRespawn, CallBack<>(a, &Receiver::Ping));
         // The signature lasts only as long as the entry, so once that is gone the event can take
         // int callbacks.
         EventCenter::AddListener(E::AdRespawn, CallBack<int>(a, &Receiver::Count));
         return Error([] { EventCenter::Broadcast(E::AdRespawn, 7); });
     },
     std::nullopt,
     {"a.Count(7)"}},
};

// Gives each table row its own fixture, and so its own engine, binding and call list; rows cannot
// affect one another.
class EventCenterCaseTest : public EventCenterTest,
                            public ::testing::WithParamInterface<BusCase> {};

TEST_P(EventCenterCaseTest, Behaves) {
    const BusCase& c = GetParam();
    // The names must be "a" and "b", since the expected calls in the table are spelled with them.
    Receiver& a = MakeReceiver("a");
    Receiver& b = MakeReceiver("b");
    EXPECT_EQ(c.act(a, b), c.error);
    EXPECT_EQ(calls, c.calls);
}

// Row names become part of the test names, so googletest needs them unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, EventCenterCaseTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventCenterTest, AReceiverDestroyedWhileSubscribedIsSkippedAndForgotten) {
    Receiver& a = MakeReceiver("a");
    Receiver& b = MakeReceiver("b");
    // Kept in a variable so that the removals at the end can still name a's registration after a
    // itself is gone.
    const CallBack<> aPing(a, &Receiver::Ping);
    EventCenter::AddListener(E::AdRespawn, aPing);
    EventCenter::AddListener(E::AdRespawn, CallBack<>(b, &Receiver::Ping));
    EventCenter::AddListener(E::AdFreeMoney, aPing);
    engine().Destroy(a.gameObject());
    // Lets the destruction take effect before the broadcasts.
    Step();

    EventCenter::Broadcast(E::AdRespawn);
    EventCenter::Broadcast(E::AdFreeMoney);
    EXPECT_EQ(calls, Calls{"b.Ping"});
    // The dead registration is gone: b's removal empties AdRespawn, and AdFreeMoney, whose only
    // callback died, has no entry left.
    EventCenter::RemoveListener(E::AdRespawn, CallBack<>(b, &Receiver::Ping));
    EXPECT_EQ(Error([&] { EventCenter::RemoveListener(E::AdRespawn, aPing); }),
              "移除监听错误：没有事件码AdRespawn");
    EXPECT_EQ(Error([&] { EventCenter::RemoveListener(E::AdFreeMoney, aPing); }),
              "移除监听错误：没有事件码AdFreeMoney");
}

TEST_F(EventCenterTest, ChangesMadeDuringABroadcastDoNotDisturbIt) {
    Receiver& a = MakeReceiver("a");
    Receiver& b = MakeReceiver("b");
    Receiver& c = MakeReceiver("c");
    // Runs in the middle of the broadcast, from the first of three callbacks: it removes itself
    // and one still to come, and adds a new one.
    a.onPing = [&] {
        EventCenter::RemoveListener(E::AdRespawn, CallBack<>(a, &Receiver::Ping));
        EventCenter::RemoveListener(E::AdRespawn, CallBack<>(b, &Receiver::Ping));
        EventCenter::AddListener(E::AdRespawn, CallBack<>(c, &Receiver::Ping));
    };
    EventCenter::AddListener(E::AdRespawn, CallBack<>(a, &Receiver::Ping));
    EventCenter::AddListener(E::AdRespawn, CallBack<>(b, &Receiver::Ping));
    EventCenter::AddListener(E::AdRespawn, CallBack<>(b, &Receiver::Pong));

    // A removal takes effect at once for callbacks not yet reached, while an addition waits for
    // the next broadcast, so c is silent here.
    EventCenter::Broadcast(E::AdRespawn);
    EXPECT_EQ(calls, (Calls{"a.Ping", "b.Pong"})) << "b.Ping was removed before its turn";
    calls.clear();
    // a is no longer registered, so its hook does not run again and c is not added a second time.
    EventCenter::Broadcast(E::AdRespawn);
    EXPECT_EQ(calls, (Calls{"b.Pong", "c.Ping"})) << "c.Ping, added by a, runs from now on";
}

TEST_F(EventCenterTest, ACallbackThatEmptiesAndRefillsTheEventDuringABroadcast) {
    Receiver& a = MakeReceiver("a");
    Receiver& b = MakeReceiver("b");
    // Empties the event while its broadcast is still running, which deletes the entry that the
    // broadcast started from.
    a.onPing = [&] {
        EventCenter::RemoveListener(E::AdRespawn, CallBack<>(a, &Receiver::Ping));
        EventCenter::RemoveListener(E::AdRespawn, CallBack<>(b, &Receiver::Ping));
        // The entry is gone, so another signature may take the event over.
        EventCenter::AddListener(E::AdRespawn, CallBack<int>(b, &Receiver::Count));
    };
    EventCenter::AddListener(E::AdRespawn, CallBack<>(a, &Receiver::Ping));
    EventCenter::AddListener(E::AdRespawn, CallBack<>(b, &Receiver::Ping));
    // This broadcast carries no argument, so it must end after a.Ping without touching the new int
    // callback. The next one, with 4, reaches only that callback.
    EventCenter::Broadcast(E::AdRespawn);
    EventCenter::Broadcast(E::AdRespawn, 4);
    EXPECT_EQ(calls, (Calls{"a.Ping", "b.Count(4)"}));
}

TEST_F(EventCenterTest, AnExceptionFromACallbackPropagatesAndLeavesTheTableWhole) {
    Receiver& a = MakeReceiver("a");
    Receiver& b = MakeReceiver("b");
    EventCenter::AddListener(E::AdFreeMoney, CallBack<>(a, &Receiver::Throw));
    EventCenter::AddListener(E::AdFreeMoney, CallBack<>(b, &Receiver::Ping));
    // The exception ends the broadcast, so b, registered after a, gets no turn this time.
    EXPECT_THROW(EventCenter::Broadcast(E::AdFreeMoney), std::runtime_error);
    EXPECT_EQ(calls, Calls{"a.Throw"});

    // The table still accepts a removal and a broadcast after the exception, and b now runs.
    EventCenter::RemoveListener(E::AdFreeMoney, CallBack<>(a, &Receiver::Throw));
    EventCenter::Broadcast(E::AdFreeMoney);
    EXPECT_EQ(calls, (Calls{"a.Throw", "b.Ping"}));
}

TEST_F(EventCenterTest, TextGivenAsALiteralReachesTextCallbacks) {
    Receiver& a = MakeReceiver("a");
    EventCenter::AddListener(E::ShowTips, CallBack<std::string>(a, &Receiver::Tip));
    // Text arrives as an array literal here and as a const char pointer below; both must count as
    // std::string, or the signature check would refuse them.
    EventCenter::Broadcast(E::ShowTips, "no video");
    const char* tip = "try later";
    EventCenter::Broadcast(E::ShowTips, tip);
    EXPECT_EQ(calls, (Calls{"a.Tip(no video)", "a.Tip(try later)"}));
}

TEST_F(EventCenterTest, EachBoundEngineHasItsOwnTable) {
    Receiver& a = MakeReceiver("a");
    EventCenter::AddListener(E::AdRespawn, CallBack<>(a, &Receiver::Ping));
    {
        engine::Engine other;
        // Declared after its engine, so it is released first when the block ends.
        auto otherBus = EventCenter::Bind(other);
        EventCenter::Broadcast(E::AdRespawn);
        EXPECT_TRUE(calls.empty()) << "the second engine's table starts empty";
        EXPECT_EQ(Error([&] {
                      EventCenter::RemoveListener(E::AdRespawn, CallBack<>(a, &Receiver::Ping));
                  }),
                  "移除监听错误：没有事件码AdRespawn");
        // Accepted with another signature because this table has no AdRespawn entry; the first
        // engine's table holds one without arguments.
        EventCenter::AddListener(E::AdRespawn, CallBack<int>(a, &Receiver::Count));
    }
    EXPECT_FALSE(EventCenter::Bound()) << "the end of the newer binding unbinds the bus";
    EXPECT_THROW(EventCenter::Broadcast(E::AdRespawn), std::logic_error);

    // The engine is the same as at the start, yet a's registration does not come back: a table
    // belongs to a binding and is not kept for the engine.
    auto again = EventCenter::Bind(engine());
    EventCenter::Broadcast(E::AdRespawn);
    EXPECT_TRUE(calls.empty()) << "a new binding starts empty as well";
}

TEST_F(EventCenterTest, AnOlderBindingEndingLeavesTheNewerOneAlone) {
    Receiver& a = MakeReceiver("a");
    engine::Engine other;
    // Binds a second engine while the fixture's binding is alive, so the newer one becomes current
    // and receives the listener added below.
    auto otherBus = EventCenter::Bind(other);
    EventCenter::AddListener(E::AdRespawn, CallBack<>(a, &Receiver::Ping));
    { EventCenter::Binding ended = std::move(bus); }
    // Moving the fixture's binding into the inner block ended it there. An older binding must not
    // unbind the newer one, or clear its table, when it goes.
    EXPECT_TRUE(EventCenter::Bound());
    EventCenter::Broadcast(E::AdRespawn);
    EXPECT_EQ(calls, Calls{"a.Ping"});
}

// Uses a plain TEST, without the fixture, because the fixture would bind the bus. It relies on
// other tests having released their bindings.
TEST(EventCenterUnbound, UsingTheBusWithoutABindingIsALogicError) {
    EXPECT_THROW(EventCenter::Broadcast(E::AdFreeWeapon), std::logic_error);
    EXPECT_THROW(EventCenter::Broadcast(E::ShowTips, std::string("x")), std::logic_error);
}

} // namespace
} // namespace motoway
