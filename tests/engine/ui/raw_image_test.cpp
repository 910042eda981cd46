/*
 * Checks that a raw image sizes itself and maps its corners to the chosen part of a texture.
 */
#include "engine/ui/raw_image.h"

#include <gmock/gmock.h>

#include "engine/render/texture.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::RawImage;

class RawImageTest : public testing_support::UiFixture {};

TEST_F(RawImageTest, ShowsThePartOfTheTextureUvRectPicks) {
    auto& go = MakeRect("Raw", nullptr, {.pivot = {0.f, 0.f}}).gameObject();
    RawImage& raw = go.AddComponent<RawImage>();
    raw.setTexture(engine::Texture2D::Create(256, 128));
    raw.setUvRect({0.5f, 0.f, 0.5f, 1.f});
    // The rectangle is in fractions of the texture: 256 x 0.5 by 128 x 1 gives 128 x 128. The zero
    // pivot puts vertex 0 at the origin.
    raw.SetNativeSize();
    EXPECT_FLOAT_EQ(raw.rectTransform().rect().width, 128.f);
    EXPECT_FLOAT_EQ(raw.rectTransform().rect().height, 128.f);

    const auto& v = raw.mesh().vertices;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].position, glm::vec2(0.f, 0.f));
    EXPECT_EQ(v[0].uv, glm::vec2(0.5f, 0.f));
    EXPECT_EQ(v[2].position, glm::vec2(128.f, 128.f));
    EXPECT_EQ(v[2].uv, glm::vec2(1.f, 1.f));
}

} // namespace
