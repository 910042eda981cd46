#pragma once
// Class-wide game state that belongs to the one engine the game is bound to. The game's
// process-wide objects (the data object, the event bus's table) live here rather than in bare
// statics, so a second engine, or the next test, starts without the last one's state.
//
//     static EngineBound<Table> s_table;
//     auto binding = s_table.Bind(engine, std::make_unique<Table>());
#include <memory>
#include <utility>

namespace engine {
class Engine;
}

namespace motoway {

template <class State> class EngineBound {
public:
    /// Keeps the state tied to its engine for as long as it lives; its end drops the state,
    /// unless a later Bind for another engine has taken over.
    class Binding {
    public:
        Binding(Binding&& other) noexcept
            : m_owner(std::exchange(other.m_owner, nullptr)), m_engine(other.m_engine) {}
        Binding(const Binding&) = delete;
        Binding& operator=(const Binding&) = delete;
        Binding& operator=(Binding&&) = delete;
        ~Binding() {
            if (m_owner && m_owner->m_engine == m_engine) m_owner->Drop();
        }

    private:
        friend class EngineBound;
        Binding(EngineBound& owner, engine::Engine& engine) : m_owner(&owner), m_engine(&engine) {}
        EngineBound* m_owner;
        engine::Engine* m_engine;
    };

    /// Ties the state to `engine`, replacing whatever an engine bound before left.
    [[nodiscard]] Binding Bind(engine::Engine& engine, std::unique_ptr<State> state = nullptr) {
        m_state = std::move(state);
        m_engine = &engine;
        return Binding(*this, engine);
    }

    /// The bound engine, or null.
    engine::Engine* engine() const { return m_engine; }
    State* get() const { return m_state.get(); }
    void reset(std::unique_ptr<State> state) { m_state = std::move(state); }

private:
    void Drop() {
        m_state.reset();
        m_engine = nullptr;
    }

    engine::Engine* m_engine = nullptr;
    std::unique_ptr<State> m_state;
};

} // namespace motoway
