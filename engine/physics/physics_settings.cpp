/*
 * Keeps the layer collision matrix as one 32-bit mask per layer, where a set bit b in layer a's
 * mask means the two meet; writes go to both layers' masks, so a reader needs just one of them.
 */
#include "engine/physics/physics_settings.h"

#include "engine/core/assert.h"

namespace engine {

namespace {
void CheckLayer(int layer) {
    MW_ASSERT(layer >= 0 && layer < PhysicsSettings::kLayerCount, "physics layer outside 0..31");
}
} // namespace

void PhysicsSettings::IgnoreLayerCollision(int a, int b, bool ignore) {
    CheckLayer(a);
    CheckLayer(b);
    const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
    if (ignore) {
        // Ignoring layers 3 and 5 clears bit 5 of mask 3 and bit 3 of mask 5; with a equal to b,
        // both lines touch the same bit.
        m_masks[ua] &= ~(1u << b);
        m_masks[ub] &= ~(1u << a);
    } else {
        m_masks[ua] |= 1u << b;
        m_masks[ub] |= 1u << a;
    }
}

bool PhysicsSettings::GetIgnoreLayerCollision(int a, int b) const {
    CheckLayer(a);
    CheckLayer(b);
    return (m_masks[static_cast<std::size_t>(a)] & (1u << b)) == 0;
}

std::uint32_t PhysicsSettings::CollisionMask(int layer) const {
    CheckLayer(layer);
    return m_masks[static_cast<std::size_t>(layer)];
}

} // namespace engine
