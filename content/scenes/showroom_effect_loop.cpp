/*
 * Starts the particle systems under one object, then on a timer stops and replays those that do
 * not loop. Each replay searches the children afresh, so a one-shot system added later joins in.
 */
#include "content/scenes/showroom_effect_loop.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"

namespace content::scenes {

void ShowroomEffectLoop::Start() {
    for (engine::ParticleSystem* ps :
         gameObject().GetComponentsInChildren<engine::ParticleSystem>())
        ps->Play();
}

void ShowroomEffectLoop::Update() {
    m_sinceReplay += time().deltaTime();
    if (m_sinceReplay < period) return;
    m_sinceReplay = 0.f;
    for (engine::ParticleSystem* ps :
         gameObject().GetComponentsInChildren<engine::ParticleSystem>())
        if (!ps->looping) {
            ps->Stop();
            ps->Play();
        }
}

} // namespace content::scenes
