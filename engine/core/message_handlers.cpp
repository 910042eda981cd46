/*
 * Keeps a table of named handlers per game object, keyed by instance ID. Add files a handler and
 * gives the object a new generation; senders compare generations and call Resolve again when
 * theirs is out of date. Send resolves and calls in one go.
 */
#include "engine/core/message_handlers.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

void MessageHandlers::Add(Component& component, std::string_view name, BoundCallback<> plain,
                          BoundCallback<const std::string&> text) {
    GameObject& object = component.gameObject();
    // Must come before the lookup below: a fresh entry has no object yet and the sweep would drop
    // it.
    if (m_byObject.size() >= m_sweepAt) DropGoneObjects();
    ObjectHandlers& entry = m_byObject[object.GetInstanceID()];
    entry.object = Ref<GameObject>(object);
    // Also renewed when a handler is replaced, because senders hold copies of the old receiver.
    entry.generation = m_nextGeneration++;
    MessageReceiver receiver(std::move(plain), std::move(text));
    for (Handler& h : entry.handlers) {
        if (h.name == name && h.component == &component) {
            h.receiver = std::move(receiver);
            return;
        }
    }
    entry.handlers.push_back({std::string(name), Ref<Component>(component), std::move(receiver)});
}

void MessageHandlers::DropGoneObjects() {
    std::erase_if(m_byObject, [](const auto& kv) { return !kv.second.object; });
    // Doubling spreads the cost of sweeps: with 100 objects left, the next one waits for 200
    // entries.
    m_sweepAt = std::max<std::size_t>(64, m_byObject.size() * 2);
}

std::vector<MessageReceiver> MessageHandlers::Resolve(const GameObject& object,
                                                      std::string_view name) {
    std::vector<MessageReceiver> out;
    auto it = m_byObject.find(object.GetInstanceID());
    if (it == m_byObject.end()) return out;
    auto& handlers = it->second.handlers;
    std::erase_if(handlers, [](const Handler& h) { return !h.component; });
    for (const Handler& h : handlers)
        if (h.name == name && !h.component->gameObject().destroying()) out.push_back(h.receiver);
    return out;
}

std::uint64_t MessageHandlers::Generation(const GameObject& object) const {
    auto it = m_byObject.find(object.GetInstanceID());
    return it == m_byObject.end() ? 0 : it->second.generation;
}

int MessageHandlers::Send(const GameObject& object, std::string_view name,
                          const std::string& text) {
    // Counts receivers that returned true, so one whose component went during the loop is left
    // out.
    int received = 0;
    // Resolved first: a handler may register others while it runs.
    for (const MessageReceiver& r : Resolve(object, name))
        if (r(text)) ++received;
    return received;
}

MessageHandlers& MessageHandlersOf(const Component& component) {
    return component.engine().messageHandlers();
}

} // namespace engine
