#pragma once
// The particle effects, as templates at the paths in paths::effect. Each template's root carries
// its ParticleSystem (the boost aura holds two, in "par1" and "par2"). Effects that belong to the
// bike emit backwards along its -z as registered; the game plays and stops them, so none plays
// on its own except the fuel can's glow.
namespace engine {
class Engine;
}

namespace content::effects {

void RegisterEffects(engine::Engine& engine);

} // namespace content::effects
