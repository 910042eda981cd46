#pragma once
// The game's riding components put onto a race scene built by BuildRaceScene: the bike drive,
// the steering and the boost effect on the bike body, the rider animation and the ragdoll's
// joints on the rider, the chase camera on its rig, the pass-zone behaviour on the traffic car,
// the sound registrations on the sound objects, and the race controller's references to them.
#include "content/riding/race_scene.h"
#include "engine/core/game_object.h"

namespace engine {
class Engine;
}

namespace content::riding {

/// Volume factors of the scene's sounds: the engine drones under everything, the background
/// tracks sit below the effects.
inline constexpr float kEngineVolume = 0.6f;
inline constexpr float kBackgroundVolume = 0.5f;

/// Runs `attach` with `object` put to sleep and wakes it after, if it was awake before: the
/// components `attach` adds get their creation step once their fields are set.
template <typename Attach> void WhileAsleep(engine::GameObject& object, Attach&& attach) {
    const bool wasActive = object.activeSelf();
    object.SetActive(false);
    attach();
    object.SetActive(wasActive);
}

/// Attaches the components. The bike body (with the rider below it) and the camera rig are put
/// to sleep while their references are set and woken after, so each component's creation step
/// finds what it reads.
void AttachRaceComponents(engine::Engine& engine, const RaceSceneParts& parts);

} // namespace content::riding
