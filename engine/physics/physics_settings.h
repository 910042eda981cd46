#pragma once
// World-wide physics settings: gravity, solver effort, debug output and the layer collision
// matrix. Plain data: PhysicsWorld builds its world from a copy and keeps it in step when one of
// its own setters changes a value at run time.
#include <array>
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

struct PhysicsSettings {
    static constexpr int kLayerCount = 32;

    Vector3 gravity{0.f, -9.81f, 0.f}; ///< m/s²
    int solverIterations = 10;
    /// Collect contact normals and wheel rays as debug lines each step (costs a little).
    bool debugLines = false;

    /// Symmetric: layers a and b stop (or start again) colliding and touching.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    /// Bit set of the layers that `layer` meets.
    std::uint32_t CollisionMask(int layer) const;

private:
    std::array<std::uint32_t, kLayerCount> m_masks = AllLayers();

    static constexpr std::array<std::uint32_t, kLayerCount> AllLayers() {
        std::array<std::uint32_t, kLayerCount> a{};
        for (auto& m : a) m = 0xffffffffu;
        return a;
    }
};

} // namespace engine
