/*
 * Registers a building callback for each template path of each theme. The callbacks of one theme
 * share a single lazy ThemeAssets, so the first one that needs a mesh builds the scenery and both
 * road surfaces, and the others reuse them. Plain scenery templates add the parts of one
 * SceneryPiece. Dressed and run-out pieces add a road surface and then instantiate other templates
 * beside it through Dress, which finds them by path.
 */
#include "content/themes/theme_templates.h"

#include <memory>
#include <string>

#include "content/models/models.h"
#include "content/models/prefab_paths.h"
#include "content/themes/backdrop_follow.h"
#include "content/themes/theme.h"
#include "content/themes/theme_layout.h"
#include "content/themes/theme_scenery.h"
#include "engine/core/engine.h"

namespace content::themes {

namespace role = paths::theme;
using engine::GameObject;
using models::AddPart;
using models::Surfaces;

namespace {

struct ThemeAssets {
    Scenery scenery;
    models::RoadMeshes piece;
    models::RoadMeshes runOut;
};

// Each kind of mesh gets its own shared material; the light pool uses the halo one. Null meshes
// add no part.
void AddPiece(GameObject& root, const SceneryPiece& piece, const Surfaces& s) {
    if (piece.solid) AddPart(root, "Model", piece.solid, s.solid);
    if (piece.glow) AddPart(root, "Glow", piece.glow, s.glow);
    if (piece.glass) AddPart(root, "Glass", piece.glass, s.glass);
    if (piece.pool) AddPart(root, "Pool", piece.pool, s.halo);
}

/// Stands the templates of `slots` on a piece root.
void Dress(GameObject& root, std::string_view theme, std::span<const SceneSlot> slots) {
    engine::Engine& e = root.engine();
    for (const SceneSlot& slot : slots) {
        // Names starting with "Prefabs/" are full paths shared by the themes; other names are
        // roles looked up under this theme.
        const std::string path = slot.what.starts_with("Prefabs/")
                                     ? std::string(slot.what)
                                     : paths::ThemePath(theme, slot.what);
        const engine::Prefab* prefab = e.resources().Load(path);
        // A slot whose template cannot be loaded stays empty and the rest of the piece is still
        // dressed.
        if (!prefab) continue;
        // Parented to the piece root, so the slot's position and yaw are local and move with the
        // piece.
        GameObject& go = e.Instantiate(*prefab, &root.transform());
        go.transform().setLocalPosition({slot.x, 0.f, slot.z});
        go.transform().setLocalEulerAngles({0.f, slot.yaw, 0.f});
        if (slot.scale != 1.f) go.transform().setLocalScale(engine::Vector3::one() * slot.scale);
    }
}

// The callbacks outlive this call and keep a reference to theme and a view of its name, so both
// must stay alive as long as the templates can be used. The static themes behind AllThemes meet
// this.
void RegisterTheme(engine::Engine& engine, const Theme& theme,
                   const std::shared_ptr<const Surfaces>& surfaces) {
    // Built on first use: a race shows one theme, so the other two never build their meshes.
    auto assets = models::MakeLazy<ThemeAssets>([&theme] {
        // The values follow the field order of ThemeAssets: scenery, ordinary piece, run-out. The
        // two road meshes have the same type, so swapping them would still compile.
        return ThemeAssets{BuildScenery(theme),
                           models::BuildRoadMeshes(theme.road, paths::road::kPieceLength, false),
                           models::BuildRoadMeshes(theme.road, paths::road::kRunOutLength, true)};
    });
    engine::Resources& r = engine.resources();
    const std::string_view name = theme.name;

    for (std::string_view roleName : role::kAll) {
        // These three are not single scenery pieces, and each gets its own callback below.
        if (roleName == role::kRoadPiece || roleName == role::kRunOutPiece ||
            roleName == role::kBackdrop)
            continue;
        r.Register(paths::ThemePath(name, roleName),
                   [assets, surfaces, roleName](GameObject& root) {
                       const auto& pieces = assets->get().scenery.pieces;
                       // A role the style did not fill still has a template, but one that adds no
                       // parts.
                       if (auto it = pieces.find(roleName); it != pieces.end())
                           AddPiece(root, it->second, *surfaces);
                   });
    }
    r.Register(paths::ThemePath(name, role::kRoadPiece), [assets, surfaces](GameObject& root) {
        models::AddRoadSurface(root, assets->get().piece, *surfaces);
    });
    for (int v = 0; v < role::kDressedVariants; ++v)
        r.Register(paths::DressedPiecePath(name, v), [assets, surfaces, name, v](GameObject& root) {
            models::AddRoadSurface(root, assets->get().piece, *surfaces);
            // The loop variable v is captured by value, so each template keeps its own layout
            // number.
            Dress(root, name, DressedLayout(v));
        });
    r.Register(
        paths::ThemePath(name, role::kRunOutPiece), [assets, surfaces, name](GameObject& root) {
            models::AddRoadSurface(root, assets->get().runOut, *surfaces);
            GameObject& stand = root.engine().CreateGameObject("Grandstand", &root.transform());
            // The stand's rows climb along +x, so from here on the right the lowest row is nearest
            // the road and the top one is centred at x = 16.9.
            stand.transform().setLocalPosition({10.5f, 0.f, 0.f});
            AddPiece(stand, assets->get().scenery.grandstand, *surfaces);
            Dress(root, name, RunOutLayout());
        });
    r.Register(paths::ThemePath(name, role::kBackdrop), [assets, surfaces](GameObject& root) {
        const Scenery& s = assets->get().scenery;
        // The near part uses the shared solid material and takes fog; the two far parts use the
        // scenery's own materials, which have it switched off.
        if (s.backdropNear) AddPart(root, "Near", s.backdropNear, surfaces->solid);
        if (s.backdropFar) AddPart(root, "Far", s.backdropFar, s.farMaterial);
        if (s.backdropFarGlow) AddPart(root, "FarLights", s.backdropFarGlow, s.farGlowMaterial);
        root.AddComponent<BackdropFollow>();
    });
}

} // namespace

// One set of surfaces serves all the themes, and the callbacks hold shared ownership of it after
// this returns.
void RegisterThemes(engine::Engine& engine) {
    const std::shared_ptr<const Surfaces> surfaces = models::SharedSurfaces();
    for (const Theme* theme : AllThemes())
        RegisterTheme(engine, *theme, surfaces);
}

} // namespace content::themes
