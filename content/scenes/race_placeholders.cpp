#include "content/scenes/race_placeholders.h"

#include <string>

#include "content/models/prefab_paths.h"
#include "content/themes/theme.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/race/game.h"

namespace content::scenes {

namespace {

// Enough road to run into the fog from where the camera stands.
constexpr int kPieces = 7;

void BuildRace(engine::Engine& e, const themes::Theme& theme) {
    themes::ApplyTheme(e, theme);
    for (int i = 0; i < kPieces; ++i) {
        const engine::Prefab* piece = e.resources().Load(
            paths::DressedPiecePath(theme.name, i % paths::theme::kDressedVariants));
        if (!piece) continue;
        engine::GameObject& go = e.Instantiate(*piece);
        go.transform().setPosition(
            {0.f, 0.f, paths::road::kPieceLength * static_cast<float>(i - 1)});
    }
    // The race controller holds the parked bike; the state and goal stay as it starts them.
    auto& race = e.CreateGameObject("game").AddComponent<motoway::game>();
    if (const engine::Prefab* bike = e.resources().Load(paths::kBikes[0])) {
        race.player = e.Instantiate(*bike).transform();
        race.game_core = race.player;
    }

    engine::GameObject& cameraObject = e.CreateGameObject("Main Camera");
    cameraObject.transform().setPosition({0.f, 2.2f, -4.8f});
    cameraObject.transform().setEulerAngles({11.f, 0.f, 0.f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.farClipPlane = 600.f;
    // The interface camera alone draws the interface layer.
    camera.cullingMask = ~(1 << engine::kUiLayer);
}

} // namespace

void RegisterRacePlaceholders(engine::Engine& engine) {
    for (std::string_view name : kRaceSceneNames) {
        const themes::Theme* theme = themes::FindTheme(name.substr(name.find('_') + 1));
        engine.sceneManager().Register(std::string(name),
                                       [theme](engine::Engine& e) { BuildRace(e, *theme); });
    }
}

} // namespace content::scenes
