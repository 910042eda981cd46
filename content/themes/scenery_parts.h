#pragma once
// Shared pieces of the three sceneries (scenery_*.cpp) and one builder per style. Scenery
// templates face the road along their local -x (a template on the right of the road stands
// unturned; one on the left is turned half round), and stand on the ground at their origin.
#include <cstdint>

#include "content/themes/theme_scenery.h"
#include "engine/render/mesh_builder.h"

namespace content::themes {

/// Builders for one piece: the three meshes a template may draw.
struct PieceBuilders {
    engine::MeshBuilder solid, glow, glass, pool;
    SceneryPiece Build() const;
};

/// A small deterministic hash in [0, 1) for scattering windows and rocks.
float Hash01(std::uint32_t a, std::uint32_t b = 0);

/// A lumpy low-poly mound `size` across (x, y, z), its base at y = 0.
void AddMound(engine::MeshBuilder& b, const engine::Vector3& centre, const engine::Vector3& size,
              int seed);

/// A box building with a grid of windows on every wall: `lit` is the share of windows that glow
/// (the rest are dark glass).
void AddWindowedBlock(PieceBuilders& p, const engine::Vector3& size, const engine::Color& wall,
                      const engine::Color& frame, float lit, int seed, float floorHeight = 3.f);

/// A street lamp whose arm reaches over the road along -x; lit lamps glow and pool light.
void AddStreetLamp(PieceBuilders& p, const engine::Color& pole, bool lit, bool doubleArm);

void BuildCoast(const Theme& theme, Scenery& out);
void BuildCity(const Theme& theme, Scenery& out);
void BuildDesert(const Theme& theme, Scenery& out);

} // namespace content::themes
