// The boost effect's colour and sizes across its strength.
#include "game/road/jiasu_controller.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "tests/support/headless_fixture.h"

namespace motoway {
namespace {

class JiasuControllerTest : public testing_support::HeadlessFixture {};

// The fields are filled by hand and no frame is run, so everything checked here comes from the
// setpar() call itself.
TEST_F(JiasuControllerTest, StrengthBlendsTheColourAndGrowsBothSizes) {
    engine::GameObject& bike = engine().CreateGameObject("bike");
    auto& effect = bike.AddComponent<jiasu_controller>();
    effect.par1 = engine().CreateGameObject("a").AddComponent<engine::ParticleSystem>();
    effect.par2 = engine().CreateGameObject("b").AddComponent<engine::ParticleSystem>();
    effect.startcolor = engine::Color(1.f, 0.f, 0.f, 0.2f);
    effect.endcolor = engine::Color(0.f, 0.f, 1.f, 1.f);
    // The sizes grow linearly, the first as 2 + 3 * strength and the second as 1 + strength, so
    // 0.5 gives 3.5 and 1.5. The colour is blended in the same way, alpha included: halfway
    // between 0.2 and 1 is 0.6.
    const struct {
        float strength, size1, size2;
        engine::Color colour;
    } cases[] = {{0.f, 2.f, 1.f, engine::Color(1.f, 0.f, 0.f, 0.2f)},
                 {0.5f, 3.5f, 1.5f, engine::Color(0.5f, 0.f, 0.5f, 0.6f)},
                 {1.f, 5.f, 2.f, engine::Color(0.f, 0.f, 1.f, 1.f)}};
    for (const auto& c : cases) {
        effect.setpar(c.strength);
        EXPECT_FLOAT_EQ(effect.par1->startSize.min, c.size1);
        EXPECT_FLOAT_EQ(effect.par2->startSize.max, c.size2);
        // Both systems get the same colour. Green is 0 at both ends of the blend, so it is not
        // compared.
        for (const engine::ParticleSystem* par : {effect.par1.get(), effect.par2.get()}) {
            EXPECT_FLOAT_EQ(par->startColor.r, c.colour.r);
            EXPECT_FLOAT_EQ(par->startColor.b, c.colour.b);
            EXPECT_FLOAT_EQ(par->startColor.a, c.colour.a);
        }
    }
}

} // namespace
} // namespace motoway
