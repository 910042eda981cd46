/*
 * Prepares the engine for the riding tests: physics and animator systems go in first, then the
 * race content is registered, and the coast scene's build fills `parts`.
 */
#include "tests/content/riding/riding_fixture.h"

#include "content/themes/theme.h"
#include "engine/anim/animator_system.h"
#include "engine/physics/physics_world.h"

namespace content_testing {

RidingFixture::RidingFixture() {
    engine().AddSystem<engine::PhysicsWorld>();
    engine().AddSystem<engine::AnimatorSystem>(engine());
    content::riding::RegisterRaceSceneContent(engine());
    BuildScene("riding test", [this](engine::Engine& e) {
        parts = content::riding::BuildRaceScene(e, content::themes::Coast());
    });
}

} // namespace content_testing
