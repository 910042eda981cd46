/*
 * Hands out and recycles object slots, reusing the most recently freed one first.
 */
#include "engine/core/object.h"

namespace engine {

ObjectRegistry::Handle ObjectRegistry::Add(Object* obj) {
    std::uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    m_slots[index].object = obj;
    return {index, m_slots[index].generation};
}

void ObjectRegistry::Remove(Handle h) {
    // A second Remove with the same handle stops here, so a slot is not put on the free list
    // twice.
    if (h.index >= m_slots.size() || m_slots[h.index].generation != h.generation) return;
    Slot& s = m_slots[h.index];
    s.object = nullptr;
    ++s.generation;
    m_free.push_back(h.index);
}

} // namespace engine
