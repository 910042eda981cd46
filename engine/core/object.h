#pragma once
// Base of everything that lives in an engine's world (game objects and components), and the
// generation-counted slot table that lets Ref<T> tell a live object from a destroyed one.
#include <cstdint>
#include <vector>

namespace engine {

class Engine;
class Object;
template <class T> class Ref;

/// Slot table owned by the engine. A slot's generation changes when its object goes, so a
/// stale handle never reaches a new object that reuses the slot.
class ObjectRegistry {
public:
    struct Handle {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
    };

    Handle Add(Object* obj);
    void Remove(Handle h);
    Object* Get(Handle h) const {
        if (h.index >= m_slots.size()) return nullptr;
        const Slot& s = m_slots[h.index];
        return s.generation == h.generation ? s.object : nullptr;
    }
    std::size_t liveCount() const { return m_slots.size() - m_free.size(); }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_free;
};

class Object {
public:
    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique while the object lives; 0 before it joins an engine.
    std::int64_t GetInstanceID() const {
        return m_registry ? (static_cast<std::int64_t>(m_handle.generation) << 32) | m_handle.index
                          : 0;
    }
    /// The engine this object lives in.
    Engine& engine() const { return *m_engine; }

private:
    friend class Engine;
    template <class T> friend class Ref;

    Engine* m_engine = nullptr;
    ObjectRegistry* m_registry = nullptr;
    ObjectRegistry::Handle m_handle;
};

} // namespace engine
