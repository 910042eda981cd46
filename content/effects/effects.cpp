/*
 * Sets up particle looks in code and hands them to the engine's resources as builders keyed by
 * path. RegisterEffects makes one pair of soft-dot materials, then registers a lambda per path
 * that holds on to that pair; when the lambda runs, its builder function turns or places the
 * template root where needed, adds one or two particle systems through Add and fills in their
 * numbers. The builders keep no state of their own, so the materials are all they share. Emission
 * rate times the longest lifetime tells how many particles can be alive at once, so a change to
 * either has to be weighed against maxParticles.
 */
#include "content/effects/effects.h"

#include <memory>
#include <string>

#include "content/models/prefab_paths.h"
#include "engine/core/engine.h"
#include "engine/render/particle_system.h"
#include "engine/render/procedural_textures.h"

namespace content::effects {

namespace effect = paths::effect;
using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MinMax;
using engine::ParticleRenderMode;
using engine::ParticleShape;
using engine::ParticleSystem;
using engine::SimulationSpace;
using engine::Vector3;

namespace {

// A builder picks one of the two by how it should blend: additive only brightens what lies behind
// it, while alpha blending can also cover or darken it.
struct Looks {
    std::shared_ptr<Material> glow;  ///< additive soft dot: fire, sparks, light
    std::shared_ptr<Material> smoke; ///< alpha-blended soft dot: smoke, rain, snow
};

// Both materials carry the same dot texture and are unlit, so scene lights do not change a
// particle's colour. The const in the return type fixes the two pointers, not the materials behind
// them: a builder could still alter a material that other effects use.
std::shared_ptr<const Looks> MakeLooks() {
    auto l = std::make_shared<Looks>();
    auto dot = engine::textures::SoftDot(64);
    l->glow = Material::Create(Color::White(), engine::BlendMode::Additive);
    l->glow->texture = dot;
    l->glow->lit = false;
    l->smoke = Material::Create(Color::White(), engine::BlendMode::Transparent);
    l->smoke->texture = dot;
    l->smoke->lit = false;
    return l;
}

// Automatic play goes off here for every system, so a builder whose effect should start by itself
// has to turn it on again after this call, as FuelGlow does.
ParticleSystem& Add(GameObject& go, const std::shared_ptr<Material>& material) {
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.setMaterial(material);
    ps.playOnAwake = false;
    return ps;
}

/// Emits along the bike's -z: the template root turned half round.
void FaceBackwards(GameObject& root) {
    // This sets the root's whole local rotation, so a turn and a tilt have to be given in one
    // call, as WallSparks does.
    root.transform().setLocalEulerAngles({0.f, 180.f, 0.f});
}

void BoostFlame(GameObject& root, const Looks& l) {
    FaceBackwards(root);
    ParticleSystem& ps = Add(root, l.glow);
    ps.startLifetime = {0.1f, 0.2f};
    ps.startSpeed = {7.f, 11.f};
    ps.startSize = {0.3f, 0.45f};
    ps.startColor = Color(0.55f, 0.8f, 1.f);
    ps.colorStart = Color(1.4f, 1.4f, 1.4f, 1.f);
    ps.colorEnd = Color(1.f, 0.35f, 0.12f, 0.f);
    ps.sizeStart = 1.f;
    ps.sizeEnd = 0.25f;
    ps.emission.rateOverTime = 110.f;
    ps.shape.type = ParticleShape::Cone;
    ps.shape.radius = 0.04f;
    ps.shape.angle = 6.f;
    ps.maxParticles = 80;
}

// The root carries only the turn. Both systems sit on children, which inherit it, so they can be
// sized and coloured apart from each other.
void BoostAura(GameObject& root, const Looks& l) {
    FaceBackwards(root);
    engine::Engine& e = root.engine();
    // par1: a soft glow round the tail; the game sets its start size to 2..5 and colour by level.
    GameObject& a = e.CreateGameObject("par1", &root.transform());
    ParticleSystem& glow = Add(a, l.glow);
    glow.startLifetime = {0.25f, 0.4f};
    glow.startSpeed = {0.2f, 0.8f};
    glow.startSize = 2.f;
    // The size curve scales the start size: at 2 a particle grows from 0.5 to 1.1 units, at 5 from
    // 1.25 to 2.75.
    glow.sizeStart = 0.25f;
    glow.sizeEnd = 0.55f;
    glow.startColor = Color(0.35f, 0.7f, 1.f, 1.f);
    glow.colorStart = Color(1.f, 1.f, 1.f, 0.45f);
    glow.colorEnd = Color(1.f, 1.f, 1.f, 0.f);
    glow.emission.rateOverTime = 28.f;
    glow.shape.type = ParticleShape::Sphere;
    glow.shape.radius = 0.25f;
    glow.maxParticles = 30;
    // par2: bright streaks thrown back; its start size goes 1..2 (the size curve thins them).
    GameObject& b = e.CreateGameObject("par2", &root.transform());
    ParticleSystem& streaks = Add(b, l.glow);
    streaks.startLifetime = {0.15f, 0.3f};
    streaks.startSpeed = {6.f, 12.f};
    streaks.startSize = 1.f;
    // At start size 1 a streak narrows from 0.07 to 0.02 units, at 2 from 0.14 to 0.04.
    streaks.sizeStart = 0.07f;
    streaks.sizeEnd = 0.02f;
    streaks.startColor = Color(0.35f, 0.7f, 1.f, 1.f);
    streaks.colorEnd = Color(1.f, 1.f, 1.f, 0.f);
    streaks.renderMode = ParticleRenderMode::Stretched;
    streaks.lengthScale = 6.f;
    streaks.speedScale = 0.03f;
    streaks.emission.rateOverTime = 40.f;
    streaks.shape.type = ParticleShape::Cone;
    streaks.shape.radius = 0.3f;
    streaks.shape.angle = 12.f;
    streaks.maxParticles = 40;
}

// World simulation leaves the puffs hanging where they were emitted while the bike rides on. Each
// swells to 4.5 times its start size, so 0.14 ends at 0.63 and 0.24 at 1.08, while drag slows it
// and the slightly negative gravity lifts it.
void ExhaustSmoke(GameObject& root, const Looks& l) {
    FaceBackwards(root);
    ParticleSystem& ps = Add(root, l.smoke);
    ps.simulationSpace = SimulationSpace::World;
    ps.startLifetime = {0.9f, 1.5f};
    ps.startSpeed = {0.5f, 1.2f};
    ps.startSize = {0.14f, 0.24f};
    ps.sizeEnd = 4.5f;
    ps.startRotation = {0.f, 360.f};
    ps.startColor = Color(0.82f, 0.82f, 0.85f, 1.f);
    ps.colorStart = Color(1.f, 1.f, 1.f, 0.5f);
    ps.colorEnd = Color(0.8f, 0.8f, 0.82f, 0.f);
    ps.gravityModifier = -0.04f;
    ps.drag = 0.8f;
    ps.emission.rateOverTime = 22.f;
    ps.shape.type = ParticleShape::Cone;
    ps.shape.radius = 0.03f;
    ps.shape.angle = 22.f;
    ps.maxParticles = 60;
}

void SpeedTrail(GameObject& root, const Looks& l) {
    ParticleSystem& ps = Add(root, l.glow);
    ps.simulationSpace = SimulationSpace::World;
    // A tail-light streak a few metres long at speed that thins out as it fades, not a ribbon
    // down the road.
    ps.startLifetime = {0.08f, 0.12f};
    ps.startSpeed = 0.f;
    ps.startSize = 0.1f;
    ps.sizeEnd = 0.03f;
    ps.startColor = Color(1.f, 0.3f, 0.25f, 1.f);
    ps.colorStart = Color(1.f, 1.f, 1.f, 0.4f);
    ps.colorEnd = Color(1.f, 0.6f, 0.5f, 0.f);
    ps.emission.rateOverTime = 0.f;
    // Emission goes by distance alone, so an object standing still leaves nothing and the spacing
    // stays at 1 / 5 = 0.2 units at any speed.
    ps.emission.rateOverDistance = 5.f;
    ps.shape.type = ParticleShape::Point;
    ps.shape.angle = 0.f;
    ps.maxParticles = 120;
}

// Streaks start anywhere in a 6 x 3 x 4 box instead of at one point, and cover between 28 x 0.18 =
// 5 and 40 x 0.3 = 12 units before they fade. At most about 70 x 0.3 = 21 are alive at once.
void SprintStreaks(GameObject& root, const Looks& l) {
    FaceBackwards(root);
    ParticleSystem& ps = Add(root, l.glow);
    ps.startLifetime = {0.18f, 0.3f};
    ps.startSpeed = {28.f, 40.f};
    ps.startSize = {0.025f, 0.045f};
    ps.startColor = Color(1.f, 1.f, 1.f, 0.3f);
    ps.colorStart = Color(1.f, 1.f, 1.f, 0.9f);
    ps.colorEnd = Color(0.7f, 0.85f, 1.f, 0.f);
    ps.renderMode = ParticleRenderMode::Stretched;
    ps.lengthScale = 1.f;
    ps.speedScale = 0.07f;
    ps.emission.rateOverTime = 70.f;
    ps.shape.type = ParticleShape::Box;
    ps.shape.boxSize = {6.f, 3.f, 4.f};
    ps.maxParticles = 60;
}

// A one-shot effect: looping is off, so it has to be played again for each use.
void Sparks(GameObject& root, const Looks& l) {
    root.transform().setLocalEulerAngles({-90.f, 0.f, 0.f}); // up
    ParticleSystem& ps = Add(root, l.glow);
    ps.simulationSpace = SimulationSpace::World;
    ps.looping = false;
    ps.duration = 0.6f;
    ps.startLifetime = {0.3f, 0.7f};
    ps.startSpeed = {3.f, 8.f};
    ps.startSize = {0.04f, 0.07f};
    ps.startColor = Color(1.f, 0.8f, 0.35f);
    ps.colorEnd = Color(1.f, 0.35f, 0.05f, 0.f);
    ps.gravityModifier = 1.2f;
    ps.renderMode = ParticleRenderMode::Stretched;
    ps.lengthScale = 2.f;
    ps.speedScale = 0.03f;
    ps.emission.rateOverTime = 0.f;
    // With a steady rate of zero these two bursts are the whole effect: 40 at once and 20 more
    // after 0.12 seconds. The shortest life is 0.3 seconds, so both are in the air together, 60
    // against the cap of 80. A burst time has to stay inside the duration of 0.6.
    ps.emission.bursts = {{0.f, 40}, {0.12f, 20}};
    ps.shape.type = ParticleShape::Cone;
    ps.shape.radius = 0.1f;
    ps.shape.angle = 65.f;
    ps.maxParticles = 80;
}

// Points up like Sparks but emits steadily instead of in bursts. In world space the flames trail
// behind if the object moves. At most about 45 x 0.9 = 40 are alive, under the cap of 60.
void Fire(GameObject& root, const Looks& l) {
    root.transform().setLocalEulerAngles({-90.f, 0.f, 0.f});
    ParticleSystem& ps = Add(root, l.glow);
    ps.simulationSpace = SimulationSpace::World;
    ps.startLifetime = {0.5f, 0.9f};
    ps.startSpeed = {0.8f, 2.f};
    ps.startSize = {0.5f, 0.85f};
    ps.sizeEnd = 0.2f;
    ps.startRotation = {0.f, 360.f};
    ps.startColor = Color(1.f, 0.62f, 0.22f);
    ps.colorStart = Color(1.2f, 1.1f, 0.9f, 0.9f);
    ps.colorEnd = Color(1.f, 0.15f, 0.05f, 0.f);
    ps.gravityModifier = -0.25f;
    ps.emission.rateOverTime = 45.f;
    ps.shape.type = ParticleShape::Cone;
    ps.shape.radius = 0.35f;
    ps.shape.angle = 15.f;
    ps.maxParticles = 60;
}

// A steady stream, not a burst, so it runs for as long as the game leaves it playing. At most
// about 120 x 0.45 = 54 sparks are alive, under the cap of 80.
void WallSparks(GameObject& root, const Looks& l) {
    root.transform().setLocalEulerAngles({-30.f, 180.f, 0.f}); // back and up from the contact
    ParticleSystem& ps = Add(root, l.glow);
    ps.simulationSpace = SimulationSpace::World;
    ps.startLifetime = {0.2f, 0.45f};
    ps.startSpeed = {4.f, 9.f};
    ps.startSize = {0.03f, 0.05f};
    ps.startColor = Color(1.f, 0.88f, 0.45f);
    ps.colorEnd = Color(1.f, 0.4f, 0.1f, 0.f);
    ps.gravityModifier = 1.f;
    ps.renderMode = ParticleRenderMode::Stretched;
    ps.lengthScale = 2.f;
    ps.speedScale = 0.03f;
    ps.emission.rateOverTime = 120.f;
    ps.shape.type = ParticleShape::Cone;
    ps.shape.radius = 0.05f;
    ps.shape.angle = 35.f;
    ps.maxParticles = 80;
}

// Built like BoostFlame but orange, slower and longer lived: a particle travels between 4 x 0.15 =
// 0.6 and 7 x 0.28 = 1.96 units.
void RunOutFlame(GameObject& root, const Looks& l) {
    FaceBackwards(root);
    ParticleSystem& ps = Add(root, l.glow);
    ps.startLifetime = {0.15f, 0.28f};
    ps.startSpeed = {4.f, 7.f};
    ps.startSize = {0.25f, 0.4f};
    ps.sizeEnd = 0.3f;
    ps.startColor = Color(1.f, 0.55f, 0.2f);
    ps.colorStart = Color(1.3f, 1.2f, 1.f, 1.f);
    ps.colorEnd = Color(1.f, 0.2f, 0.05f, 0.f);
    ps.emission.rateOverTime = 70.f;
    ps.shape.type = ParticleShape::Cone;
    ps.shape.radius = 0.05f;
    ps.shape.angle = 10.f;
    ps.maxParticles = 60;
}

// A one-shot burst that leaves the root unturned, since a sphere emits all round. The strong drag
// brakes the dots soon after they start, so they hang in a ball instead of flying off.
void PickupBurst(GameObject& root, const Looks& l) {
    ParticleSystem& ps = Add(root, l.glow);
    ps.looping = false;
    ps.duration = 0.8f;
    ps.startLifetime = {0.45f, 0.9f};
    ps.startSpeed = {3.f, 6.5f};
    ps.startSize = {0.16f, 0.32f};
    ps.sizeEnd = 0.1f;
    // Without this flag startColor2 would go unused; with it the dots vary between gold and green.
    ps.randomBetweenColors = true;
    ps.startColor = Color(1.f, 0.85f, 0.25f);
    ps.startColor2 = Color(0.5f, 1.f, 0.4f);
    ps.colorEnd = Color(1.f, 1.f, 1.f, 0.f);
    ps.drag = 2.5f;
    ps.emission.rateOverTime = 0.f;
    ps.emission.bursts = {{0.f, 45}, {0.1f, 15}};
    ps.shape.type = ParticleShape::Sphere;
    ps.shape.radius = 0.3f;
    ps.maxParticles = 80;
}

/// The new-trophy celebration: gold and white sparks bursting out round the trophy and drifting
/// down, twice a second while the popup shows. Sized for a popup about a metre across, seen from
/// a couple of metres; it simulates in the world, so the popup's canvas scale does not shrink it.
void Celebration(GameObject& root, const Looks& l) {
    ParticleSystem& ps = Add(root, l.glow);
    // The burst at time 0 comes round again with each cycle of half a second. The longest life is
    // 1.5 seconds, so three bursts overlap: 3 x 36 = 108 particles, just under the cap of 120. A
    // shorter cycle or a longer life needs a higher cap.
    ps.duration = 0.5f;
    ps.simulationSpace = SimulationSpace::World;
    ps.startLifetime = {0.9f, 1.5f};
    ps.startSpeed = {0.5f, 1.2f};
    ps.startSize = {0.03f, 0.07f};
    ps.sizeEnd = 0.4f;
    ps.randomBetweenColors = true;
    ps.startColor = Color(1.f, 0.82f, 0.3f);
    ps.startColor2 = Color(1.f, 1.f, 0.9f);
    ps.colorEnd = Color(1.f, 0.6f, 0.2f, 0.f);
    ps.gravityModifier = 0.08f;
    ps.drag = 1.2f;
    ps.emission.rateOverTime = 0.f;
    ps.emission.bursts = {{0.f, 36}};
    ps.shape.type = ParticleShape::Sphere;
    ps.shape.radius = 0.2f;
    ps.maxParticles = 120;
}

void Rain(GameObject& root, const Looks& l) {
    // Falls around its object: drops start anywhere from knee height to 11 units up, from
    // behind the rider to well ahead, so the air is full of them from the first frame.
    root.transform().setLocalPosition({0.f, 6.f, 14.f});
    root.transform().setLocalEulerAngles({90.f, 0.f, 0.f}); // emits down
    ParticleSystem& ps = Add(root, l.smoke);
    ps.simulationSpace = SimulationSpace::World;
    // Even the slowest, shortest-lived drop falls 17 x 0.6 = 10.2 units, more than the 10-unit
    // height of the box it starts in.
    ps.startLifetime = {0.6f, 0.75f};
    ps.startSpeed = {17.f, 21.f};
    ps.startSize = {0.05f, 0.07f};
    ps.startColor = Color(0.5f, 0.58f, 0.72f, 0.7f);
    ps.renderMode = ParticleRenderMode::Stretched;
    ps.lengthScale = 1.f;
    ps.speedScale = 0.035f;
    ps.emission.rateOverTime = 1300.f;
    ps.shape.type = ParticleShape::Box;
    // Around the root at height 6 and 14 ahead, the box reaches from 6 - 5 = 1 to 6 + 5 = 11 units
    // up, and from 9 behind to 14 + 23 = 37 ahead. The quarter turn about x is what stands its z
    // upright, so the sizes and the rotation have to change together.
    ps.shape.boxSize = {22.f, 46.f, 10.f}; // x across, y along the road (turned), z height
    // At most 1300 x 0.75 = 975 drops are alive, so a higher rate or a longer life needs a higher
    // cap too.
    ps.maxParticles = 1000;
}

void Snow(GameObject& root, const Looks& l) {
    root.transform().setLocalPosition({0.f, 5.f, 20.f});
    root.transform().setLocalEulerAngles({90.f, 0.f, 0.f});
    ParticleSystem& ps = Add(root, l.smoke);
    ps.simulationSpace = SimulationSpace::World;
    ps.startLifetime = {3.f, 4.f};
    ps.startSpeed = {1.6f, 2.6f};
    ps.startSize = {0.08f, 0.15f};
    ps.startColor = Color(1.f, 1.f, 1.f, 0.9f);
    ps.colorStart = Color(1.f, 1.f, 1.f, 1.f);
    ps.colorEnd = Color(1.f, 1.f, 1.f, 0.2f);
    ps.drag = 0.1f;
    ps.emission.rateOverTime = 260.f;
    ps.shape.type = ParticleShape::Box;
    ps.shape.boxSize = {36.f, 80.f, 9.f};
    ps.maxParticles = 900;
}

// Two systems: rising sparkles on the root and a still halo on a child. Each turns automatic play
// on for itself after Add has turned it off.
void FuelGlow(GameObject& root, const Looks& l) {
    ParticleSystem& sparkle = Add(root, l.glow);
    sparkle.playOnAwake = true;
    sparkle.startLifetime = {0.8f, 1.3f};
    sparkle.startSpeed = {0.1f, 0.4f};
    sparkle.startSize = {0.08f, 0.16f};
    sparkle.startColor = Color(1.f, 0.85f, 0.3f);
    sparkle.colorEnd = Color(1.f, 0.6f, 0.2f, 0.f);
    sparkle.gravityModifier = -0.12f;
    sparkle.emission.rateOverTime = 12.f;
    sparkle.shape.type = ParticleShape::Sphere;
    sparkle.shape.radius = 0.5f;
    sparkle.maxParticles = 20;
    GameObject& core = root.engine().CreateGameObject("Core", &root.transform());
    ParticleSystem& glow = Add(core, l.glow);
    glow.playOnAwake = true;
    glow.startLifetime = 1.2f;
    glow.startSpeed = 0.f;
    glow.startSize = {1.6f, 1.8f};
    glow.startColor = Color(1.f, 0.62f, 0.2f, 0.3f);
    glow.colorStart = Color(1.f, 1.f, 1.f, 1.f);
    glow.colorEnd = Color(1.f, 1.f, 1.f, 0.2f);
    // A new halo every third of a second, each living 1.2 seconds, keeps three or four overlapping
    // on the same spot (3 x 1.2 = 3.6, cap 4), so the glow looks steady as single ones come and
    // go.
    glow.emission.rateOverTime = 3.f;
    glow.shape.type = ParticleShape::Point;
    glow.maxParticles = 4;
}

} // namespace

void RegisterEffects(engine::Engine& engine) {
    const std::shared_ptr<const Looks> looks = MakeLooks();
    engine::Resources& r = engine.resources();
    using Builder = void (*)(GameObject&, const Looks&);
    // The builders share one signature, so plain function pointers are enough. A new effect needs
    // a function, a path and a row here; without the row its template does not exist.
    const std::pair<std::string_view, Builder> all[] = {
        {effect::kBoostFlame, BoostFlame},
        {effect::kBoostAura, BoostAura},
        {effect::kExhaustSmoke, ExhaustSmoke},
        {effect::kSpeedTrail, SpeedTrail},
        {effect::kSprintStreaks, SprintStreaks},
        {effect::kSparks, Sparks},
        {effect::kFire, Fire},
        {effect::kWallSparks, WallSparks},
        {effect::kRunOutFlame, RunOutFlame},
        {effect::kPickupBurst, PickupBurst},
        {effect::kRain, Rain},
        {effect::kSnow, Snow},
        {effect::kFuelGlow, FuelGlow},
        {effect::kCelebration, Celebration},
    };
    // Each lambda owns what it uses: the shared pointer keeps the materials alive after this
    // function returns, and the function pointer is copied out of the local table. The path is
    // copied into a string for the call.
    for (const auto& [path, build] : all)
        r.Register(std::string(path),
                   [looks, build = build](GameObject& root) { build(root, *looks); });
}

} // namespace content::effects
