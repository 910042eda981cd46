#pragma once
// The meshes of a theme's scenery: trees, lamps, buildings, hills, signs and the far backdrop,
// built once per theme when its templates are registered.
#include <map>
#include <memory>
#include <string_view>

#include "content/themes/theme.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace content::themes {

/// One scenery template's meshes; any may be empty.
struct SceneryPiece {
    std::shared_ptr<engine::Mesh> solid; ///< the shared solid material
    std::shared_ptr<engine::Mesh> glow;  ///< lamps, lit windows, signs
    std::shared_ptr<engine::Mesh> glass;
    std::shared_ptr<engine::Mesh> pool; ///< additive light on the ground under a lamp
};

struct Scenery {
    /// By role (paths::theme::kTree, ...).
    std::map<std::string_view, SceneryPiece, std::less<>> pieces;
    std::shared_ptr<engine::Mesh> backdropNear;    ///< solid, fogged: sea, far ground
    std::shared_ptr<engine::Mesh> backdropFar;     ///< silhouettes, drawn without fog
    std::shared_ptr<engine::Mesh> backdropFarGlow; ///< lights in the silhouettes, without fog
    std::shared_ptr<engine::Material> farMaterial;
    std::shared_ptr<engine::Material> farGlowMaterial;
    SceneryPiece grandstand; ///< beside the finish run-out
};

Scenery BuildScenery(const Theme& theme);

} // namespace content::themes
