#pragma once
// Internal: a flat table from a contact pair's two collider ids to a small number (a position in
// one of the contact tracker's lists). Open addressing with linear probing in one array, so a
// look-up reads one or two cache lines; emptying it only moves a stamp on, so a table filled and
// emptied every step costs nothing to empty.
#include <cstdint>
#include <vector>

namespace engine::detail {

class PairIndex {
public:
    static constexpr std::uint32_t kNone = 0xffffffffu;

    /// Forgets every pair.
    void Clear();
    /// The number stored for the pair `a`, `b` (ordered as given), or kNone.
    std::uint32_t Find(std::int64_t a, std::int64_t b) const {
        if (m_count == 0) return kNone;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = Hash(a, b) & mask;; i = (i + 1) & mask) {
            const Slot& s = m_slots[i];
            if (s.stamp != m_stamp) return kNone;
            if (s.a == a && s.b == b) return s.value;
        }
    }
    /// The number stored for the pair; when it has none, stores `value` and returns kNone.
    std::uint32_t FindOrAdd(std::int64_t a, std::int64_t b, std::uint32_t value) {
        // At most half full, so a probe always meets a free slot.
        if (2 * (m_count + 1) > m_slots.size()) Grow();
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = Hash(a, b) & mask;; i = (i + 1) & mask) {
            Slot& s = m_slots[i];
            if (s.stamp != m_stamp) {
                s = {a, b, m_stamp, value};
                ++m_count;
                return kNone;
            }
            if (s.a == a && s.b == b) return s.value;
        }
    }
    std::size_t size() const { return m_count; }

private:
    struct Slot {
        std::int64_t a = 0, b = 0;
        std::uint32_t stamp = 0; ///< holds a pair while it equals the table's stamp
        std::uint32_t value = 0;
    };
    static std::size_t Hash(std::int64_t a, std::int64_t b) {
        // Instance ids are small and close together: spread both over the word before folding.
        std::uint64_t h = static_cast<std::uint64_t>(a) * 0x9e3779b97f4a7c15ull;
        h ^= static_cast<std::uint64_t>(b) * 0xc2b2ae3d27d4eb4full;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
    void Grow();

    std::vector<Slot> m_slots;
    std::uint32_t m_stamp = 1;
    std::size_t m_count = 0;
};

} // namespace engine::detail
