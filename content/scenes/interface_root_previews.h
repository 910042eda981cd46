#pragma once
// The first scene's interface in states a player reaches only through later screens, for
// checking from a screenshot:
//   "interface_popup_preview"  the menus with the bike-bought message open over them;
//   "interface_hud_preview"    the race HUD mid-race, with the boost badge and the countdown;
//   "interface_timeout_preview" the regular time-out screen half a second into a race.
// Each builds the first scene's interface; a component kept with it acts once the root's race
// scene is in.
namespace engine {
class Engine;
}

namespace content::scenes {

void RegisterInterfaceRootPreviews(engine::Engine& engine);

} // namespace content::scenes
