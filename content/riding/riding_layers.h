#pragma once
// The layers and tags the riding objects and the race scene stand on. The road alone stays on
// layer 0, so the race controller's parking ray and the drive's shadow ray (mask 1) never stop
// on the bike or the rider.
#include <array>
#include <string_view>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace content::riding {

inline constexpr int kBikeLayer = 8;  ///< the player's bike body and its colliders
inline constexpr int kRiderLayer = 9; ///< the rider and the ragdoll's colliders
inline constexpr std::string_view kBikeLayerName = "Bike";
inline constexpr std::string_view kRiderLayerName = "Rider";

/// Tags the game code compares against (the engine already knows "Player").
namespace tag {
inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kEnemy = "enemy";
inline constexpr std::string_view kWall = "wall";
inline constexpr std::string_view kJump = "jump";
inline constexpr std::string_view kHardScenery = "scene1";
inline constexpr std::string_view kKnockable = "scene2";
inline constexpr std::string_view kLaneList = "line_list";
inline constexpr std::array<std::string_view, 7> kAll = {kPlayer,      kEnemy,     kWall,    kJump,
                                                         kHardScenery, kKnockable, kLaneList};
} // namespace tag

/// Adds the riding tags and names the two riding layers.
void RegisterRidingTagsAndLayers(engine::Engine& engine);

/// Puts `root` and everything below it on `layer`.
void SetLayerRecursively(engine::GameObject& root, int layer);

} // namespace content::riding
