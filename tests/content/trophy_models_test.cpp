// The 36 trophies: six shapes, six finishes, every one its own template.
#include <set>

#include <gtest/gtest.h>

#include "content/models/prefab_paths.h"
#include "content/models/trophy_models.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "tests/content/content_fixture.h"

namespace {

using content_testing::ContentFixture;

TEST_F(ContentFixture, ThirtySixTrophiesInSixShapesAndSixFinishes) {
    // Both lists are indexed by trophy number and compared pair by pair at the end.
    std::vector<int> triangles;
    std::vector<std::uint32_t> colours;
    for (int i = 0; i < content::paths::kTrophyCount; ++i) {
        engine::GameObject& t = Spawn(content::paths::TrophyPath(i));
        const auto* model =
            t.transform().Find("Model")->gameObject().GetComponent<engine::MeshRenderer>();
        ASSERT_NE(model, nullptr) << i;
        // The triangle count stands for the shape, so each shape needs a count of its own and a
        // finish must not change it.
        triangles.push_back(model->mesh()->triangleCount());
        // The plinth's plate (its third box, 36 flat vertices each) is the trophy's metal.
        colours.push_back(model->mesh()->vertices()[36 * 2].color);
        const content_testing::Box box = content_testing::WorldBox(t);
        EXPECT_NEAR(box.min.y, 0.f, 1e-4f) << "stands on its plinth's foot";
        EXPECT_GT(box.max.y, 0.8f);
        EXPECT_LT(box.max.y, 1.2f);
    }
    // The number in the path is padded to two digits.
    EXPECT_EQ(content::paths::TrophyPath(7), "Prefabs/Trophies/Trophy07");
    for (int i = 0; i < content::paths::kTrophyCount; ++i) {
        // The shape changes fastest. With six shapes, trophy 8 has shape 8 % 6 = 2 and finish 8 /
        // 6 = 1.
        const int shape = i % content::models::kTrophyShapes,
                  finish = i / content::models::kTrophyShapes;
        for (int j = i + 1; j < content::paths::kTrophyCount; ++j) {
            const bool sameShape = j % content::models::kTrophyShapes == shape;
            const bool sameFinish = j / content::models::kTrophyShapes == finish;
            // Checked both ways: like must match and unlike must differ. Trophies 1 and 7 share a
            // shape, so their triangle counts are equal, but their colours must not be.
            EXPECT_EQ(triangles[i] == triangles[j], sameShape) << i << " vs " << j;
            EXPECT_EQ(colours[i] == colours[j], sameFinish) << i << " vs " << j;
        }
    }
}

} // namespace
