#pragma once
// The pieces a bike model is assembled from (bike_model.cpp). Each adds its geometry to one of
// three meshes: the solid body, the lights (glow material) and the glass.
#include <memory>

#include "content/models/bike_design.h"
#include "engine/render/mesh_builder.h"

namespace content::models {

struct BikeBuild {
    const BikeDesign& d;
    BikeFrame f;
    engine::MeshBuilder solid;
    engine::MeshBuilder lights;
    engine::MeshBuilder glass;

    /// Engine centre; frames, exhausts and fairings are laid out around it.
    engine::Vector3 engineCentre() const;
};

// Mechanical parts (bike_parts.cpp).
void AddFrame(BikeBuild& b);
void AddEngine(BikeBuild& b);
void AddFork(BikeBuild& b);
void AddSwingArm(BikeBuild& b);
void AddBars(BikeBuild& b);
void AddPegs(BikeBuild& b);
void AddExhaust(BikeBuild& b);

// Bodywork (bike_bodywork.cpp).
void AddTank(BikeBuild& b);
void AddSeatAndTail(BikeBuild& b);
void AddFenders(BikeBuild& b);
void AddFairing(BikeBuild& b);
void AddHeadlight(BikeBuild& b);
void AddLuggage(BikeBuild& b);

/// A wheel turning about its local x axis, centred on its axle.
std::shared_ptr<engine::Mesh> BuildWheel(const BikeDesign& d, bool front);

/// Boxes along an arc in the (z, y) plane around `centre`: fenders and guards. Angles in
/// degrees from +z towards +y.
void AddArc(engine::MeshBuilder& b, const engine::Vector3& centre, float radius, float fromDeg,
            float toDeg, float width, float thickness, int segments = 8);

} // namespace content::models
