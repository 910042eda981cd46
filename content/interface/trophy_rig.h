#pragma once
// The trophy rig: one small camera per trophy, each filming its trophy model into a texture of
// its own, so the interface can show the trophies as live models (the new-trophy popup, the
// achievements page). The rig stands far below the road on a layer only its cameras draw, kept
// across scene loads; it and every camera start hidden and are shown by whoever shows a trophy.
#include <array>

#include "content/models/prefab_paths.h"

namespace engine {
class Camera;
class Engine;
class GameObject;
} // namespace engine

namespace content::interface {

/// The layer of the trophy models: drawn by the rig's cameras and by no other camera.
inline constexpr int kTrophyLayer = 12;
/// Pixels on each side of a trophy's render texture.
inline constexpr int kTrophyTextureSize = 256;

struct TrophyRigParts {
    engine::GameObject* rig = nullptr; ///< the trophy component goes here; a root object
    /// Child k of the rig: the camera of trophy k, rendering into its own texture.
    std::array<engine::Camera*, paths::kTrophyCount> cameras{};
    /// Child 0 of camera k: the trophy's display, which the swing turns; the model stands in it.
    std::array<engine::GameObject*, paths::kTrophyCount> displays{};
};

/// Builds the rig in the scene being built and keeps it across scene loads. The rig object is
/// left active so its component's creation step runs; the cameras are hidden.
TrophyRigParts BuildTrophyRig(engine::Engine& engine);

} // namespace content::interface
