#include "engine/physics/pair_index.h"

#include <utility>

namespace engine::detail {

namespace {
constexpr std::size_t kFirstCapacity = 64; // a power of two, room for a busy scene's pairs
} // namespace

void PairIndex::Clear() {
    m_count = 0;
    if (++m_stamp != 0) return;
    // The stamp came round: old slots could read as held again.
    for (Slot& s : m_slots)
        s.stamp = 0;
    m_stamp = 1;
}

void PairIndex::Grow() {
    std::vector<Slot> old(m_slots.empty() ? kFirstCapacity : 2 * m_slots.size());
    std::swap(old, m_slots);
    const std::uint32_t stamp = m_stamp;
    m_count = 0;
    m_stamp = 1;
    for (const Slot& s : old)
        if (s.stamp == stamp) FindOrAdd(s.a, s.b, s.value);
}

} // namespace engine::detail
