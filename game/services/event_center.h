#pragma once
// The game's event bus: screens subscribe a CallBack to an EventTypeEnum member and the ad flow
// broadcasts it, so neither holds a reference to the other. All callbacks of one event share
// one signature; every misuse throws EventCenterError with a fixed message and changes nothing.
//
// The table is class-wide but belongs to the engine the game is bound to (EventCenter::Bind),
// so a second engine, or the next test, starts with an empty one.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "game/data/engine_bound.h"
#include "game/services/call_back.h"
#include "game/services/event_type_enum.h"

namespace engine {
class Engine;
}

namespace motoway {

/// Misuse of the event bus; what() is the bus's message for it.
class EventCenterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace event_center_detail {

/// The arity and argument types of a callback, with a name for messages.
struct Signature {
    std::type_index type;
    std::string name;
};

template <class... Args> Signature SignatureOf() {
    return {std::type_index(typeid(CallBack<Args...>)), CallBackSignatureName<Args...>()};
}

/// A registered callback with its argument types erased; the entry's signature says which.
struct StoredCallBack {
    virtual ~StoredCallBack() = default;
    virtual bool alive() const = 0;
};

template <class... Args> struct TypedCallBack final : StoredCallBack {
    explicit TypedCallBack(CallBack<Args...> c) : callBack(std::move(c)) {}
    bool alive() const override { return callBack.alive(); }
    CallBack<Args...> callBack;
};

struct Registration {
    /// Tells this registration from an equal one, so a broadcast can see whether it is still
    /// there after the callbacks before it ran.
    std::uint64_t id;
    /// Shared so that a broadcast's snapshot keeps the callback while it runs, even if the
    /// callback removes itself.
    std::shared_ptr<const StoredCallBack> callBack;
};

/// What a broadcast argument of type T is delivered as: C strings become std::string.
template <class T>
using BroadcastType =
    std::conditional_t<std::is_same_v<T, const char*> || std::is_same_v<T, char*>, std::string, T>;

struct Entry {
    std::optional<Signature> signature;  ///< fixed by the first callback of a non-empty list
    std::vector<Registration> callBacks; ///< registration order; duplicates allowed
};

} // namespace event_center_detail

class EventCenter : public engine::Component {
public:
    using EventTable = std::map<EventTypeEnum, event_center_detail::Entry>;
    /// Keeps the bus tied to one engine for as long as it lives; its end drops the table.
    using Binding = EngineBound<EventTable>::Binding;

    /// Gives the bus an empty table for `engine`, dropping any table of an engine bound before.
    /// Keep the result alive while the engine runs: `auto bus = EventCenter::Bind(engine);`.
    [[nodiscard]] static Binding Bind(engine::Engine& engine);
    /// True while some engine is bound.
    static bool Bound();

    /// Appends `callBack` to the event's list. Throws EventCenterError when the event's
    /// callbacks have another signature.
    template <class... Args>
    requires(sizeof...(Args) <= 5) static void AddListener(EventTypeEnum eventType,
                                                           CallBack<Args...> callBack) {
        using namespace event_center_detail;
        Entry& entry = OnListenerAdding(eventType, SignatureOf<Args...>());
        entry.callBacks.push_back(
            {NextId(), std::make_shared<const TypedCallBack<Args...>>(std::move(callBack))});
    }

    /// Removes the last registration equal to `callBack` (same receiver and handler); none
    /// equal is no error. Throws EventCenterError when the event has no entry, no callbacks or
    /// callbacks of another signature.
    template <class... Args>
    requires(sizeof...(Args) <= 5) static void RemoveListener(EventTypeEnum eventType,
                                                              const CallBack<Args...>& callBack) {
        using namespace event_center_detail;
        Entry& entry = OnListenerRemoving(eventType, SignatureOf<Args...>());
        for (auto it = entry.callBacks.rbegin(); it != entry.callBacks.rend(); ++it) {
            if (static_cast<const TypedCallBack<Args...>&>(*it->callBack).callBack == callBack) {
                entry.callBacks.erase(std::next(it).base());
                break;
            }
        }
        OnListenerRemoved(eventType);
    }

    /// Calls every callback of the event with `args`, in registration order. An event nobody
    /// listens to is silent; callbacks of another signature throw EventCenterError. Callbacks
    /// added during the broadcast wait for the next one; removed ones that have not run yet do
    /// not run. A callback whose receiver is gone is skipped and its registration dropped.
    /// Text given as a literal is broadcast as std::string, the type text callbacks take.
    template <class... Args>
    requires(sizeof...(Args) <= 5) static void Broadcast(EventTypeEnum eventType, Args... args) {
        BroadcastAs<event_center_detail::BroadcastType<Args>...>(
            eventType, event_center_detail::BroadcastType<Args>(std::move(args))...);
    }

private:
    template <class... Args> static void BroadcastAs(EventTypeEnum eventType, Args... args) {
        using namespace event_center_detail;
        const std::vector<Registration> due = OnBroadcasting(eventType, SignatureOf<Args...>());
        for (const Registration& r : due) {
            if (!TakeTurn(eventType, r.id)) continue;
            static_cast<const TypedCallBack<Args...>&>(*r.callBack).callBack(args...);
        }
    }

    /// The bound engine's table; throws std::logic_error when no engine is bound.
    static EventTable& Table();

    static event_center_detail::Entry&
    OnListenerAdding(EventTypeEnum eventType, const event_center_detail::Signature& offered);
    static event_center_detail::Entry&
    OnListenerRemoving(EventTypeEnum eventType, const event_center_detail::Signature& offered);
    /// Deletes the event's entry once its list is empty.
    static void OnListenerRemoved(EventTypeEnum eventType);

    /// The registrations a broadcast will run (none when nobody listens).
    static std::vector<event_center_detail::Registration>
    OnBroadcasting(EventTypeEnum eventType, const event_center_detail::Signature& offered);
    /// True when registration `id` is still there and its receiver lives; a dead one is
    /// dropped as a removal would.
    static bool TakeTurn(EventTypeEnum eventType, std::uint64_t id);
    static std::uint64_t NextId();

    /// The table, class-wide, held for the bound engine.
    static EngineBound<EventTable> m_EventTable;
};

} // namespace motoway
