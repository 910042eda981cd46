/*
 * Turns bike designs into meshes, assembles these into game objects with rider and exhaust
 * anchors, and registers a builder for each resource path. RegisterBikes wraps mesh building in
 * one lazy object per design, and every path bound to that design shares it. It first binds the
 * built-in paths, then reads the bike table so that other paths named there also get a model.
 */
#include "content/models/bike_models.h"

#include <algorithm>

#include "content/models/bike_parts.h"
#include "content/models/prefab_paths.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"

namespace content::models {

using engine::GameObject;
using engine::Vector3;

// The Add calls all work on the same bb, so its builders are turned into meshes only after the
// last call. Wheels are built apart from the body so they can be separate objects placed at the
// axles.
BikeMeshes BuildBikeMeshes(const BikeDesign& design) {
    BikeBuild bb{design, ComputeFrame(design), {}, {}, {}};
    AddFrame(bb);
    AddSwingArm(bb);
    AddEngine(bb);
    AddExhaust(bb);
    AddFork(bb);
    AddBars(bb);
    AddPegs(bb);
    AddTank(bb);
    AddSeatAndTail(bb);
    AddFenders(bb);
    AddHeadlight(bb);
    AddFairing(bb);
    AddLuggage(bb);
    BikeMeshes m;
    m.body = bb.solid.Build(true);
    m.lights = bb.lights.Build(true);
    // Null marks a design without glass; BuildBikeModel checks for it before adding the part.
    m.glass = bb.glass.empty() ? nullptr : bb.glass.Build(true);
    m.frontWheel = BuildWheel(design, true);
    m.rearWheel = BuildWheel(design, false);
    return m;
}

// The meshes must come from the same design, since the anchors are recomputed from it and would
// otherwise miss the geometry.
void BuildBikeModel(GameObject& root, const BikeDesign& design, const BikeMeshes& meshes,
                    const Surfaces& surfaces) {
    namespace bike = paths::bike;
    const BikeFrame f = ComputeFrame(design);
    GameObject& body = AddPart(root, std::string(bike::kBody), meshes.body, surfaces.solid);
    AddPart(body, "Lights", meshes.lights, surfaces.glow);
    if (meshes.glass) AddPart(body, "Glass", meshes.glass, surfaces.glass);
    AddPart(root, std::string(bike::kFrontWheel), meshes.frontWheel, surfaces.solid, f.frontAxle);
    AddPart(root, std::string(bike::kRearWheel), meshes.rearWheel, surfaces.solid, f.rearAxle);

    const Vector3 mirror(-1.f, 1.f, 1.f);
    const engine::Quaternion out = engine::Quaternion::LookRotation(f.exhaustDir);
    // The flame starts 0.06 beyond the mouth along the exhaust direction; both anchors share one
    // rotation.
    AddAnchor(root, std::string(bike::kBoostFlame),
              glm::vec3(f.exhaustMouth) + glm::vec3(f.exhaustDir) * 0.06f)
        .setLocalRotation(out);
    AddAnchor(root, std::string(bike::kExhaust), f.exhaustMouth).setLocalRotation(out);
    AddAnchor(root, std::string(bike::kSeat), f.seat);
    AddAnchor(root, std::string(bike::kRightGrip), f.rightGrip);
    AddAnchor(root, std::string(bike::kLeftGrip), Vector3::Scale(f.rightGrip, mirror));
    AddAnchor(root, std::string(bike::kRightPeg), f.rightPeg);
    AddAnchor(root, std::string(bike::kLeftPeg), Vector3::Scale(f.rightPeg, mirror));
    // Ground height, 0.1 ahead of the pegs and further out than them: x is -0.38 against -0.21.
    AddAnchor(root, std::string(bike::kLeftFootGround), {-0.38f, 0.f, f.rightPeg.z + 0.1f});
}

namespace {

/// Cells of one CSV line; double quotes group commas and "" is a quote.
std::vector<std::string> SplitCsvLine(std::string_view line) {
    // Starting with one cell means "a,,b" yields three cells and an empty line yields one empty
    // cell.
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cells.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cells.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            cells.emplace_back();
        } else if (c != '\r') {
            cells.back() += c;
        }
    }
    return cells;
}

} // namespace

// Returns one entry per non-blank data row, in order, because the caller uses the position to pick
// a design.
std::vector<std::string> ModelUrlsOf(std::string_view table) {
    std::vector<std::string> urls;
    std::size_t column = std::string::npos;
    bool header = true;
    while (!table.empty()) {
        const std::size_t end = table.find('\n');
        std::string_view line = table.substr(0, end);
        // Without the npos check, end + 1 would wrap to 0 and the loop would never finish.
        table = end == std::string_view::npos ? std::string_view{} : table.substr(end + 1);
        // A UTF-8 byte order mark would otherwise stick to the first heading and spoil the exact
        // match below.
        if (header && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        const std::vector<std::string> cells = SplitCsvLine(line);
        if (header) {
            header = false;
            const auto it = std::find(cells.begin(), cells.end(), "Modelurl");
            if (it == cells.end()) return {};
            column = static_cast<std::size_t>(it - cells.begin());
            continue;
        }
        // A short row still adds an empty string, so later rows keep their positions.
        urls.push_back(column < cells.size() ? cells[column] : std::string());
    }
    return urls;
}

void RegisterBikes(engine::Engine& engine, const std::shared_ptr<const Surfaces>& surfaces) {
    const std::vector<BikeDesign>& designs = BikeDesigns();
    std::vector<std::shared_ptr<Lazy<BikeMeshes>>> meshes;
    meshes.reserve(designs.size());
    for (const BikeDesign& d : designs)
        meshes.push_back(MakeLazy<BikeMeshes>([&d] { return BuildBikeMeshes(d); }));

    auto registerAt = [&](std::string path, std::size_t index) {
        // The registered callback outlives this function, so it captures a pointer into the static
        // design list and shared pointers by value.
        const BikeDesign* design = &designs[index];
        engine.resources().Register(std::move(path),
                                    [design, lazy = meshes[index], surfaces](GameObject& root) {
                                        BuildBikeModel(root, *design, lazy->get(), *surfaces);
                                    });
    };
    for (std::size_t i = 0; i < paths::kBikes.size() && i < designs.size(); ++i)
        registerAt(std::string(paths::kBikes[i]), i);

    // The bike table decides which path each garage slot loads; a row that names one of our
    // own paths already has its model, any other path gets the design at the row's position.
    const std::optional<std::string> table = engine.resources().LoadText("Datas/CarData");
    if (!table) return;
    const std::vector<std::string> urls = ModelUrlsOf(*table);
    for (std::size_t row = 0; row < urls.size(); ++row) {
        const std::string& url = urls[row];
        if (url.empty()) {
            engine::Log::Warning("Datas/CarData row {} has no Modelurl; no bike model bound",
                                 row + 1);
            continue;
        }
        // Registering it again could replace the right design with the one at this row's position.
        if (std::find(paths::kBikes.begin(), paths::kBikes.end(), url) != paths::kBikes.end())
            continue;
        // Rows beyond the list wrap round: with ten designs, row index 12 gets design 2.
        registerAt(url, row % designs.size());
    }
}

} // namespace content::models
