#pragma once
// Named message handlers. A component exposes the methods others may call by name (animation
// events, Engine::SendMessage, deep links), usually from its Awake:
//     RegisterHandler(*this, "ReceiveURI", &DeepLinkReceiver::ReceiveURI);
// A handler takes no argument or one text argument (std::string, const std::string& or
// std::string_view). Names are looked up when a sender binds to an object, never per call: the
// sender keeps the resolved receivers and asks for them again only when the object's
// generation says its handlers changed.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/bound_callback.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

/// One resolved handler: calls its method with the text, or without it if the method takes
/// none. Dead (a no-op returning false) once its component is gone.
class MessageReceiver {
public:
    MessageReceiver(BoundCallback<> plain, BoundCallback<const std::string&> text)
        : m_plain(std::move(plain)), m_text(std::move(text)) {}
    bool operator()(const std::string& text) const { return m_text ? m_text(text) : m_plain(); }
    bool alive() const { return m_plain.alive() || m_text.alive(); }

private:
    BoundCallback<> m_plain;
    BoundCallback<const std::string&> m_text;
};

class MessageHandlers {
public:
    /// Exposes `method` of `component` under `name`. Registering the same name again on the
    /// same component replaces the method.
    template <class T, class M> void Register(T& component, std::string_view name, M method) {
        static_assert(std::is_base_of_v<Component, T>, "handlers live on components");
        if constexpr (std::is_invocable_v<M, T&, const std::string&>)
            Add(component, name, {}, BoundCallback<const std::string&>(component, method));
        else if constexpr (std::is_invocable_v<M, T&>)
            Add(component, name, BoundCallback<>(component, method), {});
        else
            static_assert(std::is_invocable_v<M, T&>,
                          "a handler takes no argument or one text argument");
    }

    /// The live handlers called `name` on the components of `object`, in registration order.
    std::vector<MessageReceiver> Resolve(const GameObject& object, std::string_view name);
    /// Changes whenever a handler is registered on `object`; 0 while it has none.
    std::uint64_t Generation(const GameObject& object) const;
    /// Calls every handler `name` of `object` with `text`; returns how many there were.
    int Send(const GameObject& object, std::string_view name, const std::string& text);

private:
    struct Handler {
        std::string name;
        Ref<Component> component;
        MessageReceiver receiver;
    };
    struct ObjectHandlers {
        Ref<GameObject> object;
        std::uint64_t generation = 0;
        std::vector<Handler> handlers;
    };

    void Add(Component& component, std::string_view name, BoundCallback<> plain,
             BoundCallback<const std::string&> text);
    void DropGoneObjects();

    std::unordered_map<std::int64_t, ObjectHandlers> m_byObject; ///< by GetInstanceID
    std::uint64_t m_nextGeneration = 1;
    std::size_t m_sweepAt = 64;
};

/// The handler table of the engine `component` lives in.
MessageHandlers& MessageHandlersOf(const Component& component);

/// Exposes `method` of `component` under `name` (see MessageHandlers::Register).
template <class T, class M> void RegisterHandler(T& component, std::string_view name, M method) {
    MessageHandlersOf(component).Register(component, name, method);
}

} // namespace engine
