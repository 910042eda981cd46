#pragma once
// The road and what stands on it. The road surface is built per theme from a RoadLook (the
// layout is the same everywhere: four 3-unit lanes, kerbs, concrete side walls with a guard rail
// on top, a verge out to the scenery); ramps, the finish arch, distance boards, cones, barriers
// and the fuel can are the same in every theme.
//
// These templates are visual only: the scene that uses them adds colliders and tags (road
// surface, side walls "wall", ramps "jump", knockables "scene2") from the sizes in
// prefab_paths.h::road and the constants below.
#include <memory>

#include "content/models/model_kit.h"
#include "engine/render/color.h"

namespace engine {
class Engine;
}

namespace content::models {

/// What a theme's road looks like.
struct RoadLook {
    engine::Color asphalt;
    engine::Color laneMark;
    engine::Color edgeLine;
    engine::Color kerbA, kerbB; ///< alternating kerb blocks
    engine::Color wall;         ///< concrete side walls
    engine::Color wallStripe;   ///< painted band along the walls
    engine::Color rail;         ///< guard rail
    engine::Color verge;        ///< ground beside the road
    engine::Color vergeFar;     ///< ground far out (blended towards it)
    float asphaltNoise = 0.07f; ///< brightness variation of the asphalt texture
};

/// Ramp: `kRampLength` along z rising to `kRampHeight`, `kRampWidth` across, origin on the
/// ground at its middle.
inline constexpr float kRampLength = 5.f;
inline constexpr float kRampHeight = 0.9f;
inline constexpr float kRampWidth = 3.2f;

/// A road piece's surface, built once per theme and shared by every piece.
struct RoadMeshes {
    std::shared_ptr<engine::Mesh> asphalt; ///< drawn with `asphaltMaterial`
    std::shared_ptr<engine::Material> asphaltMaterial;
    std::shared_ptr<engine::Mesh> details; ///< marks, kerbs, walls, rails, verge: solid
    std::shared_ptr<engine::Mesh> lights;  ///< reflectors on the walls: glow
};

/// `length` along z, centred on the origin. `runOut` paints the finish run-out's chevrons
/// instead of lane dashes.
RoadMeshes BuildRoadMeshes(const RoadLook& look, float length, bool runOut);

/// Adds the surface child (paths::road::kSurface) to a road piece root.
engine::GameObject& AddRoadSurface(engine::GameObject& root, const RoadMeshes& meshes,
                                   const Surfaces& surfaces);

/// Registers the ramp, finish arch, distance board, cone, barriers, fuel can and bike shadow.
void RegisterRoadProps(engine::Engine& engine, const std::shared_ptr<const Surfaces>& surfaces);

} // namespace content::models
