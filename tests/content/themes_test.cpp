// The three themes: one layout, three looks. Their skies, fog and sun differ; applying one sets
// the renderer; every role is there in each; the dressed pieces stand the same slots.
#include <string>

#include <gtest/gtest.h>

#include "content/models/prefab_paths.h"
#include "content/themes/backdrop_follow.h"
#include "content/themes/theme.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"
#include "tests/content/content_fixture.h"

namespace {

using content::themes::Theme;
using content_testing::ColorDistance;
using content_testing::ContentFixture;
using engine::GameObject;

TEST(Themes, LookClearlyDifferent) {
    const auto& all = content::themes::AllThemes();
    // Starting j at i + 1 takes each pair once: 0-1, 0-2 and 1-2 for three themes.
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const Theme &a = *all[i], &b = *all[j];
            // The two distances are added, so themes may be alike at the zenith if their horizons
            // differ enough: 0.05 + 0.3 passes.
            EXPECT_GT(ColorDistance(a.skyZenith, b.skyZenith) +
                          ColorDistance(a.skyHorizon, b.skyHorizon),
                      0.3f)
                << a.name << " / " << b.name;
            EXPECT_GT(ColorDistance(a.fogColor, b.fogColor), 0.15f) << a.name << " / " << b.name;
            EXPECT_GT(ColorDistance(a.road.verge, b.road.verge) +
                          ColorDistance(a.road.wall, b.road.wall),
                      0.1f);
            // The angles are turned into directions before comparing, because different Euler
            // angles can mean the same direction: a roll about the forward axis moves no sunlight,
            // and 370 degrees is 10.
            const engine::Vector3 da =
                engine::Quaternion::Euler(a.sunEuler) * engine::Vector3::forward();
            const engine::Vector3 db =
                engine::Quaternion::Euler(b.sunEuler) * engine::Vector3::forward();
            EXPECT_GT(engine::Vector3::Angle(da, db), 10.f) << "the sun stands elsewhere";
        }
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The themes must come in the same order as kThemes, and a lookup by name must return the
        // very same object, not a copy.
        EXPECT_EQ(all[i]->name, content::paths::kThemes[i]);
        EXPECT_EQ(content::themes::FindTheme(all[i]->name), all[i]);
    }
    // An unknown name gives nullptr, not a default theme.
    EXPECT_EQ(content::themes::FindTheme("moon"), nullptr);
}

TEST_F(ContentFixture, ApplyingAThemeSetsSkyFogAndSun) {
    // The renderer must exist before ApplyTheme, whose effect is read back from its settings. The
    // null backend spares the test a window.
    auto& renderer = engine().AddSystem<engine::Renderer>(engine(), engine::CreateNullBackend());
    for (const Theme* theme : content::themes::AllThemes()) {
        // The returned object carries the sun's light and is the test's to destroy.
        GameObject& sun = content::themes::ApplyTheme(engine(), *theme);
        EXPECT_EQ(renderer.settings().skyHorizon, theme->skyHorizon);
        EXPECT_EQ(renderer.settings().fogColor, theme->fogColor);
        EXPECT_FLOAT_EQ(renderer.settings().fogEnd, theme->fogEnd);
        auto* light = sun.GetComponent<engine::Light>();
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(light->color, theme->sunColor);
        // Negative y points down. For a unit direction, -0.1 is a sun about 6 degrees above the
        // horizon, so light that is level or comes from below fails.
        EXPECT_LT(light->direction().y, -0.1f) << theme->name << ": the sun shines down";
        // Taken away, with a frame run, before the next theme puts up its own sun.
        engine().Destroy(sun);
        Step(1);
    }
}

TEST_F(ContentFixture, EveryThemeHasEveryRoleAndTheDressedPiecesShareOneLayout) {
    for (const Theme* theme : content::themes::AllThemes()) {
        for (std::string_view role : content::paths::theme::kAll) {
            GameObject& go = Spawn(content::paths::ThemePath(theme->name, role));
            EXPECT_GT(go.transform().childCount(), 0)
                << theme->name << "/" << role << " draws something";
        }
    }
    for (int v = 0; v < content::paths::theme::kDressedVariants; ++v) {
        // One entry per theme, each a list of child names and positions in child order, so the
        // order of the slots is compared too.
        std::vector<std::vector<std::pair<std::string, engine::Vector3>>> layouts;
        for (const Theme* theme : content::themes::AllThemes()) {
            GameObject& piece = Spawn(content::paths::DressedPiecePath(theme->name, v));
            auto& slots = layouts.emplace_back();
            // Local positions do not depend on where the piece itself stands.
            for (engine::Transform* c : piece.transform().children())
                slots.emplace_back(c->gameObject().name(), c->localPosition());
        }
        // Theme 0 is the reference: if the others equal it, they equal each other.
        for (std::size_t t = 1; t < layouts.size(); ++t) {
            // ASSERT, because the loop below indexes both lists by the size of the first.
            ASSERT_EQ(layouts[t].size(), layouts[0].size()) << "variant " << v;
            for (std::size_t k = 0; k < layouts[0].size(); ++k) {
                // Only name and place must agree. Meshes and colours are left out, as they are
                // what may differ between themes.
                EXPECT_EQ(layouts[t][k].first, layouts[0][k].first);
                EXPECT_EQ(layouts[t][k].second, layouts[0][k].second);
            }
        }
    }
}

TEST_F(ContentFixture, BackdropKeepsLevelWithItsTargetAlongTheRoadOnly) {
    GameObject& backdrop =
        Spawn(content::paths::ThemePath("desert", content::paths::theme::kBackdrop));
    auto* follow = backdrop.GetComponent<content::themes::BackdropFollow>();
    ASSERT_NE(follow, nullptr);
    // A frame with no target must leave the backdrop where it was spawned.
    Step(1);
    EXPECT_EQ(backdrop.transform().position(), engine::Vector3::zero()) << "no target: it stays";
    GameObject& rider = engine().CreateGameObject("rider");
    // x and y are not zero, so a backdrop that copied them would fail below: only z, the way along
    // the road, may be taken over.
    rider.transform().setPosition({3.f, 1.f, 250.f});
    follow->target = rider.transform();
    Step(1);
    EXPECT_EQ(backdrop.transform().position(), engine::Vector3(0.f, 0.f, 250.f));
}

} // namespace
