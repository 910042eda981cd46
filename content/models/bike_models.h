#pragma once
// The garage's bikes as templates. A bike model root holds, in this order, the body (child 0),
// the front wheel (child 1) and the rear wheel (child 2), each wheel turning about its own x
// axis at its axle, then the anchors named in paths::bike.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/models/bike_design.h"
#include "content/models/model_kit.h"

namespace engine {
class Engine;
}

namespace content::models {

struct BikeMeshes {
    std::shared_ptr<engine::Mesh> body;   ///< solid material
    std::shared_ptr<engine::Mesh> lights; ///< glow material
    std::shared_ptr<engine::Mesh> glass;  ///< glass material
    std::shared_ptr<engine::Mesh> frontWheel;
    std::shared_ptr<engine::Mesh> rearWheel;
};

BikeMeshes BuildBikeMeshes(const BikeDesign& design);

/// Fills an empty root with the bike's parts and anchors.
void BuildBikeModel(engine::GameObject& root, const BikeDesign& design, const BikeMeshes& meshes,
                    const Surfaces& surfaces);

/// The Modelurl cell of every row of a bike table (comma-separated, header row first), in row
/// order; empty when the table has no such column.
std::vector<std::string> ModelUrlsOf(std::string_view table);

/// Registers every design at its paths::kBikes path, and the design at each row's position at
/// that row's Modelurl in the table "Datas/CarData" (replacing whatever was registered there).
void RegisterBikes(engine::Engine& engine, const std::shared_ptr<const Surfaces>& surfaces);

} // namespace content::models
