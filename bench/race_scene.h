#pragma once
// The race-like scene of the physics benchmarks, as plain numbers: ten road pieces of triangle
// mesh, 60 traffic boxes driving along the lanes, one two-wheel bike under motor torque with two
// probe rays a frame, and 40 trigger pick-ups. Both the engine's scene and the bare Bullet world
// are built from here, so the two cannot drift apart.
#include <cstdint>
#include <memory>

#include "engine/core/math.h"
#include "engine/physics/collision_mesh.h"

namespace race {

using engine::Vector3;

inline constexpr double kStep = 0.02; ///< s: one frame is exactly one fixed step
inline constexpr int kWarmupFrames = 100; ///< traffic settled on the road, bike under way

inline constexpr int kPieces = 10;
inline constexpr float kPieceLength = 58.f;
inline constexpr float kRoadWidth = 14.f;

inline constexpr int kCars = 60;
inline const Vector3 kCarSize{2.f, 1.5f, 4.5f};
inline constexpr float kCarMass = 1000.f;
inline constexpr float kTrafficSpeed = 6.f; ///< m/s along +z, vertical speed left to gravity

inline constexpr int kPickups = 40;
inline const Vector3 kPickupSize{1.f, 1.f, 1.f};

inline const Vector3 kBikeStart{0.f, 0.6f, 0.f};
inline constexpr float kBikeMass = 150.f;
inline constexpr float kBikeDrag = 0.5f;
inline const Vector3 kShellOffset{0.f, 0.6f, 0.f}; ///< from the bike's origin
inline const Vector3 kShellSize{0.4f, 0.6f, 1.8f};
inline constexpr float kWheelZ[2] = {0.7f, -0.7f}; ///< front, rear; mounts on the bike's origin plane
inline constexpr float kWheelRadius = 0.3f;
inline constexpr float kSuspensionDistance = 0.3f;
inline constexpr float kRearMotorTorque = 80.f; ///< N·m

/// The engine's defaults, set on every body explicitly so the bare world reads the same values.
inline constexpr float kAngularDrag = 0.05f;
inline constexpr float kSleepThreshold = 0.005f;

/// A ray the bike casts each frame, from its origin plus `offset`.
struct Probe {
    Vector3 offset, direction;
    float length;
    bool allLayers; ///< else the default layer only (everything here lives on it)
};
/// The shadow ray far down and ahead, then the short ground probe.
inline const Probe kProbes[2] = {
    {{0.f, 0.2f, 0.f}, {-1.f, -0.87f, -0.28f}, 200.f, false},
    {{0.f, 0.5f, 0.f}, {0.f, -1.f, 0.f}, 0.7f, true},
};

inline Vector3 PiecePosition(int i) { return {0.f, 0.f, kPieceLength * static_cast<float>(i)}; }
inline Vector3 CarPosition(int i) {
    return {-4.5f + 3.f * static_cast<float>(i % 4), 0.76f, 20.f + 9.f * static_cast<float>(i)};
}
inline Vector3 PickupPosition(int i) {
    return {-3.f + 2.f * static_cast<float>(i % 4), 1.f, 15.f + 13.f * static_cast<float>(i)};
}

/// Puts an object that has run off the far end of the road back near its start; false (and `p`
/// untouched) while it is still on the road.
inline bool Wrap(Vector3& p) {
    if (p.z <= static_cast<float>(kPieces) * kPieceLength - 30.f) return false;
    p.z -= static_cast<float>(kPieces - 1) * kPieceLength;
    return true;
}

/// A flat road piece: a grid of `nx` × 4·`nx` quads centred on its origin (10 gives 800
/// triangles).
inline std::shared_ptr<const engine::CollisionMesh> RoadMesh(int nx) {
    auto mesh = std::make_shared<engine::CollisionMesh>();
    const int nz = 4 * nx;
    for (int z = 0; z <= nz; ++z)
        for (int x = 0; x <= nx; ++x)
            mesh->vertices.push_back({kRoadWidth * (static_cast<float>(x) / static_cast<float>(nx) - 0.5f), 0.f,
                                      kPieceLength * (static_cast<float>(z) / static_cast<float>(nz) - 0.5f)});
    for (int z = 0; z < nz; ++z)
        for (int x = 0; x < nx; ++x) {
            const auto i = static_cast<std::uint32_t>(z * (nx + 1) + x);
            const auto up = i + static_cast<std::uint32_t>(nx + 1);
            mesh->indices.insert(mesh->indices.end(), {i, up, i + 1, i + 1, up, up + 1});
        }
    return mesh;
}

} // namespace race
