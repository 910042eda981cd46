/*
 * Installs physics before a test can build its race scene, then keeps that scene's parts.
 */
#include "tests/content/race/race_fixture.h"

#include <string>

#include "engine/physics/physics_world.h"

namespace content_testing {

RaceFixture::RaceFixture() {
    engine().AddSystem<engine::PhysicsWorld>();
}

void RaceFixture::Build(const content::race::RaceSceneSettings& settings) {
    // `settings` is captured by reference, so it must outlive the builder.
    BuildScene(std::string(settings.sceneName), [this, &settings](engine::Engine& e) {
        parts = content::race::BuildThemedRace(e, settings);
    });
}

} // namespace content_testing
