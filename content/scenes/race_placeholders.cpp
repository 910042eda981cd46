/*
 * Registers the shared race content first, then one scene for each listed name.
 */
#include "content/scenes/race_placeholders.h"

#include <string>

#include "content/riding/race_scene.h"
#include "content/riding/race_wiring.h"
#include "content/themes/theme.h"
#include "engine/core/engine.h"

namespace content::scenes {

void RegisterRacePlaceholders(engine::Engine& engine) {
    riding::RegisterRaceSceneContent(engine);
    for (std::string_view name : kRaceSceneNames) {
        // The theme is what follows the underscore: "race_coast" gives "coast". The scene
        // dereferences the result, so each name must end in a known theme.
        const themes::Theme* theme = themes::FindTheme(name.substr(name.find('_') + 1));
        engine.sceneManager().Register(std::string(name), [theme](engine::Engine& e) {
            riding::AttachRaceComponents(e, riding::BuildRaceScene(e, *theme));
        });
    }
}

} // namespace content::scenes
