/*
 * Builds contact sheets: one scene per sheet, with each model in its own tile of the window.
 * Sheets() makes the table of models, grid widths and camera offsets; RegisterShowroomSheets turns
 * its entries into scenes and ShowroomSheetNames lists the same names. BuildSheet spreads the
 * models along x and gives each a floor and a camera of its own, while one sun, one floor mesh and
 * one floor material serve the whole sheet.
 */
#include "content/scenes/showroom_sheets.h"

#include <algorithm>
#include <string_view>

#include "content/models/prefab_paths.h"
#include "content/scenes/showroom.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_meshes.h"

namespace content::scenes {

using engine::Engine;
using engine::GameObject;
using engine::Vector3;

namespace {

// The length of `prefabs` sets the number of tiles, and `columns` must be above zero because the
// layout divides by it.
struct Sheet {
    std::string name;
    std::vector<std::string> prefabs;
    int columns;
    Vector3 eye;      ///< camera offset from each model
    float lookHeight; ///< camera target above each model's origin
    float fov;
    std::vector<Vector3> eyes = {}; ///< per tile, instead of `eye` (one model seen from around)
};

/// Each model stands alone on its own floor, far from the others, filmed by its own camera
/// into one tile of the window.
void BuildSheet(Engine& e, const Sheet& sheet) {
    GameObject& sun = e.CreateGameObject("Sun");
    sun.AddComponent<engine::Light>();
    sun.transform().setEulerAngles({40.f, 150.f, 0.f});
    auto floor = engine::Material::Create(engine::Color::Hex(0x5a606b));
    auto plane = engine::meshes::Plane(60.f, 60.f, 4, 4);
    const int n = static_cast<int>(sheet.prefabs.size());
    // Rounds up so that a part-filled last row still counts: 9 models in 3 columns give (9 + 2) /
    // 3 = 3 rows, and 10 would give 4.
    const int rows = (n + sheet.columns - 1) / sheet.columns;
    for (int i = 0; i < n; ++i) {
        // The spacing works together with the far plane of 150 below. The side camera of the
        // bikes, at x 4.6, looks straight along the row, and the next model is about 205 units
        // off, too far to be drawn.
        const Vector3 at{static_cast<float>(i) * 200.f, 0.f, 0.f};
        // A prefab that does not load still gets its floor and camera, so the tiles after it keep
        // their places.
        if (const engine::Prefab* prefab =
                e.resources().Load(sheet.prefabs[static_cast<std::size_t>(i)]))
            e.Instantiate(*prefab).transform().setPosition(at);
        GameObject& ground = e.CreateGameObject("Floor");
        ground.AddComponent<engine::MeshRenderer>(plane, floor);
        ground.transform().setPosition(at);
        GameObject& cam = e.CreateGameObject("Camera");
        auto& c = cam.AddComponent<engine::Camera>();
        c.fieldOfView = sheet.fov;
        c.farClipPlane = 150.f;
        // Rows are counted from the top but rect's y from the bottom, hence the subtraction from
        // 1. Tile 4 of 6 in 3 columns is in column 1, row 1: x is 1/3, y is 1 - 2/2 = 0, and the
        // size is 1/3 by 1/2.
        c.rect = {static_cast<float>(i % sheet.columns) / static_cast<float>(sheet.columns),
                  1.f - static_cast<float>(i / sheet.columns + 1) / static_cast<float>(rows),
                  1.f / static_cast<float>(sheet.columns), 1.f / static_cast<float>(rows)};
        // Tiles past the end of `eyes` fall back to `eye`, so an empty list gives every tile the
        // same offset.
        const Vector3 eye = i < static_cast<int>(sheet.eyes.size())
                                ? sheet.eyes[static_cast<std::size_t>(i)]
                                : sheet.eye;
        cam.transform().setPosition(glm::vec3(at) + glm::vec3(eye));
        cam.transform().LookAt(glm::vec3(at) + glm::vec3(0.f, sheet.lookHeight, 0.f));
    }
}

std::vector<Sheet> Sheets() {
    std::vector<Sheet> out;
    std::vector<std::string> bikes(paths::kBikes.begin(), paths::kBikes.end());
    out.push_back({"bikes_side", bikes, 5, {4.6f, 1.2f, 0.f}, 0.6f, 32.f});
    out.push_back({"bikes_front", bikes, 5, {-3.f, 1.7f, 3.6f}, 0.6f, 32.f});
    out.push_back({"bikes_back", bikes, 5, {2.f, 2.f, -4.2f}, 0.6f, 32.f});
    // The hero bike with its rider posed, from six sides.
    const std::vector<Vector3> around = {{0.f, 1.3f, 3.2f},   {3.2f, 1.3f, 0.f},
                                         {0.f, 1.6f, -3.2f},  {-2.3f, 1.5f, 2.3f},
                                         {2.3f, 2.4f, -2.3f}, {-3.f, 0.6f, -0.6f}};
    // The prefab is repeated six times because tiles are counted from `prefabs`, one for each
    // entry in `around`.
    out.push_back({"rider",
                   std::vector<std::string>(6, std::string(kRiddenBike)),
                   3,
                   {},
                   0.9f,
                   38.f,
                   around});
    out.push_back({"rider_standing",
                   std::vector<std::string>(6, std::string(paths::kRider)),
                   3,
                   {},
                   0.9f,
                   40.f,
                   {{0.f, 1.1f, 3.f},
                    {3.f, 1.1f, 0.f},
                    {0.f, 1.1f, -3.f},
                    {-2.1f, 1.6f, 2.1f},
                    {2.1f, 2.4f, -2.1f},
                    {0.f, 3.2f, 0.4f}}});
    std::vector<std::string> traffic(paths::kTraffic.begin(), paths::kTraffic.end());
    out.push_back({"traffic", traffic, 6, {-11.f, 5.f, 11.f}, 1.3f, 38.f});
    out.push_back({"props",
                   {std::string(paths::kRamp), std::string(paths::kFinishArch),
                    std::string(paths::kDistanceBoard), std::string(paths::kCone),
                    std::string(paths::kBarrier), std::string(paths::kWaterBarrier),
                    std::string(paths::kFuelCan), std::string(paths::kRider),
                    std::string(paths::kBikeShadow)},
                   3,
                   {-5.f, 3.f, 7.f},
                   1.f,
                   40.f});
    std::vector<std::string> trophies;
    for (int i = 0; i < paths::kTrophyCount; ++i)
        trophies.push_back(paths::TrophyPath(i));
    out.push_back({"trophies", trophies, 6, {0.f, 0.9f, 2.4f}, 0.55f, 30.f});
    for (std::string_view theme : paths::kThemes) {
        // The road piece, the run-out piece and the backdrop get no tile; the other roles of the
        // theme do.
        std::vector<std::string> scenery;
        for (std::string_view role : paths::theme::kAll)
            if (role != paths::theme::kRoadPiece && role != paths::theme::kRunOutPiece &&
                role != paths::theme::kBackdrop)
                scenery.push_back(paths::ThemePath(theme, role));
        out.push_back(
            {"scenery_" + std::string(theme), scenery, 5, {-22.f, 10.f, 22.f}, 4.f, 45.f});
    }
    return out;
}

} // namespace

void RegisterShowroomSheets(Engine& engine) {
    // The lambda copies the sheet, because the table lives only as long as this loop and the scene
    // is built later.
    for (Sheet& sheet : Sheets())
        engine.sceneManager().Register("showroom_sheet_" + sheet.name,
                                       [sheet](Engine& e) { BuildSheet(e, sheet); });
}

// Builds the table afresh, so the names come in the order of registration. The prefix has to match
// the one used there for a name to find its scene.
std::vector<std::string> ShowroomSheetNames() {
    std::vector<std::string> names;
    for (const Sheet& s : Sheets())
        names.push_back("showroom_sheet_" + s.name);
    return names;
}

} // namespace content::scenes
