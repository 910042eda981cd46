/*
 * Registers the game's content with the engine: templates, scenes, sounds and interface art. The
 * first scene is registered as a function, so its objects are made when that function runs and not
 * during registration. It builds the services and audio first, then the interface root, then what
 * depends on the root's parts.
 */
#include "content/content.h"

#include "content/bike_placeholders.h"
#include "content/boot/game_audio.h"
#include "content/boot/game_services.h"
#include "content/effects/effects.h"
#include "content/interface/interface_root.h"
#include "content/interface/interface_templates.h"
#include "content/interface/interface_wiring.h"
#include "content/models/models.h"
#include "content/race/race_scenes.h"
#include "content/scenes/interface_camera_preview.h"
#include "content/scenes/interface_preview.h"
#include "content/scenes/interface_root_previews.h"
#include "content/scenes/showroom.h"
#include "content/sounds/register_sounds.h"
#include "content/themes/theme_templates.h"
#include "content/ui_art/ui_art.h"
#include "engine/core/engine.h"
#include "engine/ui/interface_setup.h"
#include "engine/ui/ui_system.h"

namespace content {

void RegisterContent(engine::Engine& engine) {
    // Runs ahead of the other registrations, so it skips only bike paths that had a template
    // before this call.
    RegisterBikePlaceholders(engine);
    // The first scene: the services, the audio manager and the interface root, over a race
    // scene.
    engine.sceneManager().Register(std::string(kFirstScene), [](engine::Engine& e) {
        // Must stay ahead of BuildInterfaceRoot, because the telemetry client has to be started
        // when the root reports the launch.
        BuildGameServices(e);
        BuildGameAudio(e);
        if (e.GetSystem<engine::UiSystem>()) engine::CreateEventSystem(e);
        const interface::InterfaceRootParts parts = interface::BuildInterfaceRoot(e);
        interface::AttachInterfaceComponents(e, parts);
        // The music hangs under the menu object, so a root built without one gets no menu music.
        if (parts.menu) AddMenuMusic(e, *parts.menu);
    });
    models::RegisterModels(engine);
    effects::RegisterEffects(engine);
    themes::RegisterThemes(engine);
    race::RegisterRaceContent(engine);
    scenes::RegisterShowroom(engine);
    scenes::RegisterInterfacePreview(engine);
    scenes::RegisterInterfaceCameraPreview(engine);
    scenes::RegisterInterfaceRootPreviews(engine);
    interface::RegisterInterfaceTemplates(engine);
    RegisterSounds(engine);
    ui_art::RegisterUiArt(engine);
}

} // namespace content
