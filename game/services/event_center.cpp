/*
 * Holds the listener table behind the header's templates. Adding, removing and broadcasting each
 * pass through a check here that finds the event's entry and compares signatures, which is what
 * makes the templates' downcasts to a typed callback valid. A broadcast works on a copy of the
 * list and asks TakeTurn before each call, so a removal counts at once and an addition from the
 * next broadcast on.
 */
#include "game/services/event_center.h"

#include <algorithm>

#include <spdlog/fmt/fmt.h>

namespace motoway {

using event_center_detail::Entry;
using event_center_detail::Registration;
using event_center_detail::Signature;

EngineBound<EventCenter::EventTable> EventCenter::m_EventTable;

EventCenter::Binding EventCenter::Bind(engine::Engine& engine) {
    return m_EventTable.Bind(engine, std::make_unique<EventTable>());
}

bool EventCenter::Bound() {
    return m_EventTable.engine() != nullptr;
}

EventCenter::EventTable& EventCenter::Table() {
    if (!m_EventTable.get())
        throw std::logic_error("EventCenter used before EventCenter::Bind(engine)");
    return *m_EventTable.get();
}

std::uint64_t EventCenter::NextId() {
    // The counter is shared by successive tables and is not reset by Bind, so a broadcast still
    // running cannot take a registration in a new table for one of its own.
    static std::uint64_t next = 0;
    return ++next;
}

Entry& EventCenter::OnListenerAdding(EventTypeEnum eventType, const Signature& offered) {
    EventTable& table = Table();
    // Creates the entry for a first listener. The check below throws only for a non-empty list, so
    // a refused callback leaves no empty entry behind.
    Entry& entry = table[eventType];
    if (!entry.callBacks.empty() && entry.signature->type != offered.type)
        throw EventCenterError(fmt::format(
            "尝试为事件{0}添加不同类型的委托，当前事件所对应的委托是{1}，要添加的委托类型为{2}",
            EventTypeName(eventType), entry.signature->name, offered.name));
    if (entry.callBacks.empty()) entry.signature = offered;
    return entry;
}

Entry& EventCenter::OnListenerRemoving(EventTypeEnum eventType, const Signature& offered) {
    EventTable& table = Table();
    auto found = table.find(eventType);
    if (found == table.end())
        throw EventCenterError(
            fmt::format("移除监听错误：没有事件码{0}", EventTypeName(eventType)));
    Entry& entry = found->second;
    if (entry.callBacks.empty())
        throw EventCenterError(
            fmt::format("移除监听错误：事件{0}没有对应的委托", EventTypeName(eventType)));
    if (entry.signature->type != offered.type)
        throw EventCenterError(
            fmt::format("移除监听错误：尝试为事件{0}移除不同类型的委托，当前委托类型为{1}"
                        "，要移除的委托类型为{2}",
                        EventTypeName(eventType), entry.signature->name, offered.name));
    return entry;
}

// Erasing the entry ends every reference to it, so RemoveListener calls this last, after it has
// finished with the list.
void EventCenter::OnListenerRemoved(EventTypeEnum eventType) {
    EventTable& table = Table();
    auto found = table.find(eventType);
    if (found != table.end() && found->second.callBacks.empty()) table.erase(found);
}

std::vector<Registration> EventCenter::OnBroadcasting(EventTypeEnum eventType,
                                                      const Signature& offered) {
    EventTable& table = Table();
    auto found = table.find(eventType);
    if (found == table.end()) return {};
    const Entry& entry = found->second;
    if (entry.callBacks.empty()) return {};
    if (entry.signature->type != offered.type)
        throw EventCenterError(
            fmt::format("广播事件错误：事件{0}对应委托具有不同的类型", EventTypeName(eventType)));
    // A copy: the callbacks may add and remove registrations while the broadcast walks it.
    return entry.callBacks;
}

bool EventCenter::TakeTurn(EventTypeEnum eventType, std::uint64_t id) {
    // A callback may even have ended the binding; the rest of the broadcast then has no table.
    EventTable* table = m_EventTable.get();
    if (!table) return false;
    auto found = table->find(eventType);
    if (found == table->end()) return false;
    std::vector<Registration>& list = found->second.callBacks;
    auto it =
        std::find_if(list.begin(), list.end(), [id](const Registration& r) { return r.id == id; });
    if (it == list.end()) return false;
    if (it->callBack->alive()) return true;
    // The receiver went without unsubscribing: forget it as its own removal would have.
    list.erase(it);
    // This may erase the entry that `list` refers to, so neither is used afterwards.
    OnListenerRemoved(eventType);
    return false;
}

} // namespace motoway
