#pragma once
// The services object of the first scene: the telemetry client, the ad flow and the deep-link
// intake, kept across scene loads.
#include <string_view>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace content {

/// The object's name; the deep-link plug-in reports to it by this name.
inline constexpr std::string_view kGameServicesName = "GameServices";

/// Builds the services object in the scene being built.
engine::GameObject& BuildGameServices(engine::Engine& engine);

} // namespace content
