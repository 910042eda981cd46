/*
 * Holds the fixed tables of what stands beside a road piece and hands them out as spans.
 * DressedLayout picks one of four tables by variant number, and RunOutLayout returns the fifth.
 * Dress in theme_templates.cpp walks the span and stands one template per row. The rows name roles
 * rather than meshes, so moving a row moves that object in all three themes.
 */
#include "content/themes/theme_layout.h"

#include <array>

#include "content/models/prefab_paths.h"

namespace content::themes {

namespace role = paths::theme;

namespace {

// Scenery on the right faces the road unturned; on the left it is turned half round. Lamps
// stand just outside the walls with their arms over the road; signs always face the rider.
constexpr float kLampX = 9.4f;

// Lamps stand in facing pairs at z = -14.5 and 14.5. A row with four values keeps the default
// scale of 1. The array size must match the row count: a larger size would add blank slots with an
// empty name, which Dress would still try to load.
constexpr std::array<SceneSlot, 16> kAvenue = {{
    {role::kLamp, kLampX, -14.5f, 0.f},
    {role::kLamp, -kLampX, -14.5f, 180.f},
    {role::kLamp, kLampX, 14.5f, 0.f},
    {role::kLamp, -kLampX, 14.5f, 180.f},
    {role::kTree, 12.5f, -22.f, 0.f},
    {role::kTree, -12.5f, -4.f, 180.f, 1.1f},
    {role::kTree, 13.f, 7.f, 40.f, 0.9f},
    {role::kTree, -12.f, 23.f, 200.f},
    {role::kBush, 10.8f, -3.f, 0.f},
    {role::kBush, -10.9f, 11.f, 120.f},
    {role::kBuildingB, 26.f, -8.f, 0.f},
    {role::kHill, -62.f, 4.f, 0.f, 1.2f},
    {role::kSign, 10.6f, 25.f, 0.f},
    {role::kBush, 18.f, 18.f, 60.f, 1.3f},
    {paths::kCone, 6.95f, -26.f, 0.f},
    {paths::kCone, 6.95f, -23.5f, 30.f},
}};

constexpr std::array<SceneSlot, 16> kTown = {{
    {role::kLamp, kLampX, 0.f, 0.f},
    {role::kLamp, -kLampX, 0.f, 180.f},
    {role::kBuilding, 24.f, -16.f, 0.f},
    {role::kBuildingC, 27.f, 13.f, 0.f},
    {role::kBuildingB, -25.f, -12.f, 180.f},
    {role::kBuilding, -27.f, 15.f, 180.f},
    {role::kTallBuilding, 46.f, 0.f, 0.f},
    {role::kTree, 11.8f, -24.f, 0.f},
    {role::kTree, -11.8f, 24.f, 180.f},
    {role::kBush, 11.f, 22.f, 0.f},
    {role::kBush, -11.f, -22.f, 180.f},
    {role::kTallTree, 16.f, 1.f, 0.f, 0.9f},
    {role::kTallTree, -16.f, -1.f, 180.f},
    {paths::kWaterBarrier, -7.05f, -20.f, 90.f},
    {paths::kWaterBarrier, -7.05f, -18.f, 90.f},
    {role::kHill, 62.f, 10.f, 0.f},
}};

// Just two lamps here, one per side and at opposite ends, where kAvenue has two facing pairs.
constexpr std::array<SceneSlot, 16> kOpen = {{
    {role::kHill, 60.f, -10.f, 0.f, 1.5f},
    {role::kHill, -64.f, 16.f, 180.f, 1.3f},
    {role::kTallTree, 14.f, -15.f, 0.f},
    {role::kTallTree, -15.f, 10.f, 180.f},
    {role::kTree, 12.f, 20.f, 0.f},
    {role::kTree, -12.f, -22.f, 180.f},
    {role::kBush, 10.8f, 4.f, 0.f},
    {role::kBush, -10.8f, -8.f, 180.f},
    {role::kBush, 21.f, -2.f, 0.f, 1.4f},
    {role::kBush, -20.f, 24.f, 180.f, 1.2f},
    {role::kLamp, kLampX, -14.5f, 0.f},
    {role::kLamp, -kLampX, 14.5f, 180.f},
    {role::kSign, -10.6f, -25.f, 0.f},
    {paths::kBarrier, 6.9f, 5.f, 90.f},
    {role::kTree, 30.f, 12.f, 0.f, 1.2f},
    {role::kTree, -32.f, -14.f, 180.f, 1.2f},
}};

constexpr std::array<SceneSlot, 14> kLandmark = {{
    {role::kTallBuilding, -42.f, -4.f, 180.f},
    {role::kBuilding, 26.f, 0.f, 0.f},
    {role::kLamp, kLampX, -14.5f, 0.f},
    {role::kLamp, -kLampX, -14.5f, 180.f},
    {role::kLamp, kLampX, 14.5f, 0.f},
    {role::kLamp, -kLampX, 14.5f, 180.f},
    {role::kTree, 12.5f, -20.f, 0.f},
    {role::kTree, -12.5f, 18.f, 180.f},
    {role::kTallTree, 14.f, 22.f, 0.f},
    {role::kBush, -11.f, -20.f, 180.f},
    {role::kBush, 11.f, 12.f, 0.f},
    {paths::kCone, 6.95f, 24.f, 0.f},
    {paths::kCone, 6.95f, 26.5f, 45.f},
    {role::kHill, 64.f, -6.f, 0.f, 1.1f},
}};

// The right side stays free between the lamp at 9.4 and the tall tree at 40, because the run-out
// template puts the grandstand there, at x = 10.5.
constexpr std::array<SceneSlot, 6> kRunOut = {{
    {role::kLamp, kLampX, 0.f, 0.f},
    {role::kLamp, -kLampX, 0.f, 180.f},
    {role::kBush, -11.f, -15.f, 180.f},
    {role::kBush, -11.f, 15.f, 180.f},
    {role::kTree, -13.f, 0.f, 180.f},
    {role::kTallTree, 40.f, 10.f, 0.f},
}};

} // namespace

// The remainder brings large variants back into range. Any remainder other than 0, 1 or 2, a
// negative one included, gets kLandmark. The tables are static, so the span stays valid after the
// return.
std::span<const SceneSlot> DressedLayout(int variant) {
    switch (variant % role::kDressedVariants) {
    case 0:
        return kAvenue;
    case 1:
        return kTown;
    case 2:
        return kOpen;
    default:
        return kLandmark;
    }
}

std::span<const SceneSlot> RunOutLayout() {
    return kRunOut;
}

} // namespace content::themes
