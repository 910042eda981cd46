#pragma once
// Traffic: hatchbacks, saloons, vans, lorries, buses and pick-ups in several paints, at the
// paths in paths::kTraffic. A car faces +z with its origin on the ground at its middle; its root
// holds "Body", "Glass", "Lights", the wheels ("Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR",
// more for long vehicles) and a blob "Shadow".
#include <memory>
#include <string_view>

#include "content/models/model_kit.h"

namespace engine {
class Engine;
}

namespace content::models {

enum class VehicleKind { Hatchback, Sedan, Van, Lorry, Bus, Pickup };

/// Outer size of a kind (x width, y height, z length), for spacing traffic and sizing colliders.
engine::Vector3 VehicleSize(VehicleKind kind);

/// The kind a traffic path names ("Prefabs/Traffic/Van_White" is a van).
VehicleKind VehicleKindOf(std::string_view path);

void RegisterTraffic(engine::Engine& engine, const std::shared_ptr<const Surfaces>& surfaces);

} // namespace content::models
