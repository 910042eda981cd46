// Handler lists: registration order, removal of the last equal registration, receivers that die,
// and lists changed by their own handlers while they run.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/handler_list.h"
#include "tests/support/headless_fixture.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Writes its name to a shared log on each call, so the log shows both which handlers ran and in
// what order. The argument is ignored.
class Receiver : public Component {
public:
    std::string name;
    Log* log = nullptr;
    /// Runs once, inside the next call of Handle, after it has logged.
    std::function<void()> once;

    void Handle(int) {
        log->push_back(name);
        // The exchange empties the member before the call. A nested invoke that reaches this
        // receiver again therefore only logs, instead of running the change a second time and
        // recursing.
        if (once) std::exchange(once, nullptr)();
    }
    // The added quote mark tells this method from Handle in the log, for the same receiver.
    void Other(int) { log->push_back(name + "'"); }
};

class HandlerListTest : public testing_support::HeadlessFixture {
public:
    // Makes a new object on every call, so two receivers with the same name are still different
    // receivers to the list.
    Receiver& Make(const std::string& name) {
        auto& r = engine().CreateGameObject(name).AddComponent<Receiver>();
        r.name = name;
        r.log = &log;
        return r;
    }
    // Clears the log first, so each result covers one outer invoke. A handler that invokes again
    // must call list.Invoke directly, or the entries logged so far would be lost.
    Log Invoke() {
        log.clear();
        list.Invoke(7);
        return log;
    }

    Log log;
    HandlerList<int> list;
};

using Handler = HandlerList<int>::Handler;

TEST_F(HandlerListTest, CallsInRegistrationOrderAndRemovesTheLastEqualRegistration) {
    Receiver& a = Make("a");
    Receiver& b = Make("b");
    EXPECT_TRUE(Invoke().empty()) << "an empty list does nothing";
    list.Add({a, &Receiver::Handle});
    list.Add({b, &Receiver::Handle});
    list.Add({a, &Receiver::Handle});
    list.Add({a, &Receiver::Other});
    EXPECT_EQ(Invoke(), (Log{"a", "b", "a", "a'"}));
    EXPECT_EQ(list.size(), 4u);

    EXPECT_TRUE(list.Remove({a, &Receiver::Handle}));
    EXPECT_EQ(Invoke(), (Log{"a", "b", "a'"})) << "the later of the two equal ones goes";
    EXPECT_FALSE(list.Remove({b, &Receiver::Other})) << "same receiver, other method";
    EXPECT_FALSE(list.Remove({Make("c"), &Receiver::Handle})) << "same method, other receiver";
    EXPECT_EQ(Invoke(), (Log{"a", "b", "a'"}));

    list.RemoveAll();
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(Invoke().empty());
}

TEST_F(HandlerListTest, SkipsAndDropsAHandlerWhoseReceiverDied) {
    Receiver& a = Make("a");
    Receiver& b = Make("b");
    Receiver& c = Make("c");
    // Kept as a value, because after b is destroyed no new equal handler could be built from it to
    // pass to Remove.
    const Handler ofB(b, &Receiver::Handle);
    list.Add({a, &Receiver::Handle});
    list.Add(ofB);
    list.Add({c, &Receiver::Handle});
    list.Add(ofB);
    engine().Destroy(b.gameObject());
    Step();
    EXPECT_EQ(list.size(), 2u) << "a dead receiver is not counted";
    // Both registrations of b are dead but still stored. This takes out the later one; the earlier
    // one is left for the next invoke to drop.
    EXPECT_TRUE(list.Remove(ofB)) << "still there (and still equal) until an invoke drops it";
    EXPECT_EQ(Invoke(), (Log{"a", "c"}));
    EXPECT_FALSE(list.Remove(ofB)) << "the invoke dropped the other registration";

    Receiver& d = Make("d");
    // Built while d is alive, since a handler is made from a reference to its receiver; only the
    // Add comes after the death.
    Handler late(d, &Receiver::Handle);
    engine().Destroy(d.gameObject());
    Step();
    list.Add(late);
    EXPECT_EQ(Invoke(), (Log{"a", "c"})) << "a dead handler is never added";
}

TEST_F(HandlerListTest, ChangesMadeByAHandlerDoNotDisturbTheInvokeUnderWay) {
    struct Case {
        const char* what;
        // The change to make while b runs; empty for the case that changes nothing.
        std::function<void(HandlerListTest&, Receiver& a, Receiver& b, Receiver& c)> duringB;
        // What the invoke containing the change logs, and what the one after it logs.
        Log first, second;
    };
    // Registered before each case: a, b, c, d; the change happens while b runs.
    const std::vector<Case> cases = {
        {"nothing", {}, {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
        {"remove one not yet run",
         [](auto& t, auto&, auto&, auto& c) {
             t.list.Remove({c, &Receiver::Handle});
         },
         {"a", "b", "d"},
         {"a", "b", "d"}},
        {"remove one that already ran",
         [](auto& t, auto& a, auto&, auto&) {
             t.list.Remove({a, &Receiver::Handle});
         },
         {"a", "b", "c", "d"},
         {"b", "c", "d"}},
        {"remove itself",
         [](auto& t, auto&, auto& b, auto&) {
             t.list.Remove({b, &Receiver::Handle});
         },
         {"a", "b", "c", "d"},
         {"a", "c", "d"}},
        {"add one",
         [](auto& t, auto&, auto&, auto&) {
             t.list.Add({t.Make("e"), &Receiver::Handle});
         },
         {"a", "b", "c", "d"},
         {"a", "b", "c", "d", "e"}},
        {"add many (the entries move)",
         [](auto& t, auto&, auto&, auto&) {
             // Adding 64 and removing 63 leaves one registration of e, hence the single e' in the
             // second log. The running invoke must neither lose its place as the list grows nor
             // call the newcomers.
             Receiver& e = t.Make("e");
             for (int i = 0; i < 64; ++i)
                 t.list.Add({e, &Receiver::Other});
             for (int i = 0; i < 63; ++i)
                 t.list.Remove({e, &Receiver::Other});
         },
         {"a", "b", "c", "d"},
         {"a", "b", "c", "d", "e'"}},
        {"remove all", [](auto& t, auto&, auto&, auto&) { t.list.RemoveAll(); }, {"a", "b"}, {}},
        {"remove one that ran, then invoke again inside",
         [](auto& t, auto& a, auto&, auto&) {
             // With a gone, the inner invoke logs b, c, d while the outer one is still inside b;
             // the outer then goes on with c, d. Together: a, b, then b, c, d, then c, d.
             t.list.Remove({a, &Receiver::Handle});
             t.list.Invoke(7);
         },
         {"a", "b", "b", "c", "d", "c", "d"},
         {"b", "c", "d"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Receivers of earlier cases stay alive in the engine, so their registrations have to be
        // cleared here or they would show up in this case's logs.
        list.RemoveAll();
        Receiver& a = Make("a");
        Receiver& b = Make("b");
        Receiver& c = Make("c");
        list.Add({a, &Receiver::Handle});
        list.Add({b, &Receiver::Handle});
        list.Add({c, &Receiver::Handle});
        list.Add({Make("d"), &Receiver::Handle});
        // Capturing by reference is enough, because both invokes happen within this loop pass. The
        // test on duringB keeps an empty function from being called.
        if (k.duringB) b.once = [&] { k.duringB(*this, a, b, c); };
        EXPECT_EQ(Invoke(), k.first);
        EXPECT_EQ(Invoke(), k.second);
    }
}

} // namespace
} // namespace engine
