// The OpenGL backend on a real (offscreen) context: a render texture round trip, back-face
// culling that matches our winding, and a screenshot of a small race-like scene that must show
// the sky, the road and a model where the camera puts them.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/procedural_meshes.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "tests/support/headless_fixture.h"
#include "tests/support/offscreen_gl.h"

namespace engine {
namespace {

constexpr int kW = 320, kH = 240;

/// Holds the context; as the first base it is made before the engine and outlives it, so the
/// backend's GL objects go while their context is still current.
struct GlContext {
    testing_support::OffscreenGl gl{kW, kH};
};

class GlRender : public GlContext, public testing_support::HeadlessFixture {
protected:
    GlRender() {
        if (!gl.ok()) return;
        engine().setScreenSize(kW, kH);
        std::string why;
        auto backend = CreateGlBackend(why);
        if (!backend) {
            backendError = why;
            return;
        }
        renderer = &engine().AddSystem<Renderer>(engine(), std::move(backend));
    }
    void SetUp() override {
        MW_REQUIRE_GL(gl);
        ASSERT_NE(renderer, nullptr) << backendError;
    }
    PixelImage Window() {
        PixelImage img;
        std::string err;
        EXPECT_TRUE(renderer->ReadPixels(nullptr, img, err)) << err;
        return img;
    }
    Camera& MakeCamera(const Vector3& at, ClearFlags clear = ClearFlags::SolidColor) {
        GameObject& go = engine().CreateGameObject("camera");
        go.transform().setPosition(at);
        auto& cam = go.AddComponent<Camera>();
        cam.clearFlags = clear;
        cam.backgroundColor = Color::Black();
        return cam;
    }
    GameObject& Make(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
                     const Vector3& at) {
        GameObject& go = engine().CreateGameObject(name);
        go.transform().setPosition(at);
        go.AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
        return go;
    }
    static std::shared_ptr<Material> Unlit(const Color& c) {
        auto m = Material::Create(c);
        m->lit = false;
        m->fog = false;
        return m;
    }

    Renderer* renderer = nullptr;
    std::string backendError;
};

bool Near(const Color& c, const Color& want, float tol = 0.05f) {
    return std::abs(c.r - want.r) < tol && std::abs(c.g - want.g) < tol &&
           std::abs(c.b - want.b) < tol;
}

TEST_F(GlRender, RenderTextureRoundTripAndShownOnAnotherSurface) {
    // A camera films a green quad on red into a texture...
    auto rt = RenderTexture::Create(64, 32);
    Camera& filmer = MakeCamera({0, 0, -2});
    filmer.backgroundColor = Color::Red();
    filmer.setTargetTexture(rt);
    filmer.cullingMask = 1 << 9;
    GameObject& quad = Make("quad", meshes::Quad(0.5f, 0.5f), Unlit(Color::Green()), {0, 0, 0});
    quad.setLayer(9);
    // ...and the window camera looks at a big quad that wears that texture.
    Camera& window = MakeCamera({0, 0, -2});
    window.cullingMask = 1;
    auto screen = Unlit(Color::White());
    screen->texture = rt;
    Make("screen", meshes::Quad(4.f, 4.f), screen, {0, 0, 0});
    Step();

    PixelImage img;
    std::string err;
    ASSERT_TRUE(renderer->ReadPixels(rt.get(), img, err)) << err;
    ASSERT_EQ(img.width, 64);
    ASSERT_EQ(img.height, 32);
    EXPECT_TRUE(Near(img.At(32, 16), Color::Green()));
    EXPECT_TRUE(Near(img.At(1, 1), Color::Red()));
    EXPECT_TRUE(Near(img.At(62, 30), Color::Red()));

    const PixelImage win = Window();
    EXPECT_TRUE(Near(win.At(kW / 2, kH / 2), Color::Green()));
    EXPECT_TRUE(Near(win.At(kW / 2, 5), Color::Red()));
}

TEST_F(GlRender, FrontFacesShowAndBackFacesAreCulledUnlessDoubleSided) {
    MakeCamera({0, 0, -3});
    auto mat = Unlit(Color::White());
    GameObject& q = Make("quad", meshes::Quad(1.f, 1.f), mat, {0, 0, 0});
    Step();
    EXPECT_TRUE(Near(Window().At(kW / 2, kH / 2), Color::White()));
    q.transform().setRotation(Quaternion::Euler(0, 180, 0)); // now facing away
    Step();
    EXPECT_TRUE(Near(Window().At(kW / 2, kH / 2), Color::Black()));
    mat->doubleSided = true;
    Step();
    EXPECT_TRUE(Near(Window().At(kW / 2, kH / 2), Color::White()));
}

TEST_F(GlRender, ScreenshotShowsSkyRoadAndModelWhereTheCameraPutsThem) {
    renderer->settings().fog = false;
    renderer->settings().sunSize = 0.f;
    Camera& cam = MakeCamera({0, 3, -8}, ClearFlags::Skybox);
    cam.transform().setRotation(Quaternion::Euler(10, 0, 0)); // pitched a little down
    cam.farClipPlane = 500.f;
    GameObject& sun = engine().CreateGameObject("sun");
    sun.transform().setRotation(Quaternion::Euler(50, -30, 0));
    sun.AddComponent<Light>();

    auto asphalt = Material::Create(Color::Hex(0x55585c));
    asphalt->texture = textures::Noise(64, Color::White(), 0.1f);
    Make("road", meshes::Plane(12.f, 400.f, 1, 1, {1.f, 40.f}), asphalt, {0, 0, 150});
    // A model: a red body on the right of the road with a dark wheel.
    GameObject& bike = Make("bike", meshes::Box({1.f, 1.f, 2.f}),
                            Material::Create(Color::Hex(0xd02020)), {2.5f, 0.5f, 2});
    GameObject& wheel = engine().CreateGameObject("wheel", &bike.transform());
    wheel.transform().setLocalPosition({0, -0.2f, 1.2f});
    wheel.AddComponent<MeshRenderer>(meshes::Tyre(0.4f, 0.12f),
                                     Material::Create(Color::Hex(0x202020)));
    // Some exhaust, to see particles reach the picture without breaking anything.
    auto& smoke = bike.AddComponent<ParticleSystem>();
    auto puff = Material::Create(Color(0.8f, 0.8f, 0.8f, 0.5f), BlendMode::Transparent);
    puff->lit = false;
    puff->texture = textures::SoftDot();
    smoke.setMaterial(puff);
    smoke.startSize = 0.3f;
    smoke.startSpeed = 1.f;
    smoke.emission.rateOverTime = 40.f;
    Step(30);

    const auto file = std::filesystem::temp_directory_path() / "motoway_render_test_shot.png";
    std::string err;
    ASSERT_TRUE(SaveScreenshot(*renderer, file, err)) << err;
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    PixelImage png{w, h,
                   std::vector<std::uint8_t>(data, data + static_cast<std::size_t>(w) * h * 4)};
    stbi_image_free(data);
    std::filesystem::remove(file);
    ASSERT_EQ(w, kW);
    ASSERT_EQ(h, kH);

    // Not blank: many distinct colours.
    int changes = 0;
    for (int x = 1; x < w; ++x)
        changes += !Near(png.At(x, h * 3 / 4), png.At(x - 1, h * 3 / 4), 0.01f);
    for (int y = 1; y < h; ++y)
        changes += !Near(png.At(w / 4, y), png.At(w / 4, y - 1), 0.01f);
    EXPECT_GT(changes, 10);

    // Sky on top: bluish and bright.
    const Color sky = png.At(w / 2, 3);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(sky.b, 0.5f);
    // The road at the bottom middle: grey.
    const Color road = png.At(w / 2 - 40, h - 5);
    EXPECT_LT(std::abs(road.r - road.b), 0.08f);
    EXPECT_GT(road.r, 0.1f);
    EXPECT_LT(road.r, 0.6f);
    // The model where the camera projects it (screen y is up; image rows go down), on the
    // right half because it sits at +x.
    const Vector3 s = cam.WorldToScreenPoint({2.5f, 0.7f, 1.5f});
    ASSERT_GT(s.x, w / 2.f);
    const Color body = png.At(static_cast<int>(s.x), h - 1 - static_cast<int>(s.y));
    EXPECT_GT(body.r, 0.4f);
    EXPECT_LT(body.g, 0.25f);
    EXPECT_EQ(renderer->stats().particles > 0, true);
    EXPECT_EQ(std::string(renderer->backend().name()), "opengl");
}

TEST_F(GlRender, ChangedTexturesMeshesAndRenderTextureSizesReachTheGpu) {
    MakeCamera({0, 0, -2});
    auto tex = Texture2D::Create(1, 1, Color::White());
    auto mat = Unlit(Color::White());
    mat->texture = tex;
    mat->vertexColors = true;
    auto quad = meshes::Quad(4.f, 4.f);
    Make("quad", quad, mat, {0, 0, 0});
    Step();
    EXPECT_TRUE(Near(Window().At(kW / 2, kH / 2), Color::White()));

    tex->SetPixel(0, 0, Color(0, 1, 1));
    tex->Apply();
    Step();
    EXPECT_TRUE(Near(Window().At(kW / 2, kH / 2), Color(0, 1, 1)));

    quad->SetAllColors(Color(1, 0, 0));
    Step();
    EXPECT_TRUE(Near(Window().At(kW / 2, kH / 2), Color::Black())) << "cyan texture x red vertices";

    auto rt = RenderTexture::Create(16, 16);
    Camera& filmer = MakeCamera({0, 0, -2});
    filmer.setTargetTexture(rt);
    filmer.backgroundColor = Color::Blue();
    Step();
    rt->Resize(40, 24);
    Step();
    PixelImage img;
    std::string err;
    ASSERT_TRUE(renderer->ReadPixels(rt.get(), img, err)) << err;
    EXPECT_EQ(img.width, 40);
    EXPECT_EQ(img.height, 24);
    EXPECT_EQ(filmer.pixelSize(), glm::ivec2(40, 24));
}

TEST_F(GlRender, OverlayTrianglesLandInWindowPixelsFromTheBottomLeft) {
    MakeCamera({0, 0, -3});
    Step();
    // A yellow quad over the lower-left quarter, a texture's red corner over the top right.
    const std::uint32_t yellow = Color(1, 1, 0).ToRGBA8(), white = Color::White().ToRGBA8();
    const float w = kW / 2.f, h = kH / 2.f;
    const OverlayVertex quad[6] = {{{0, 0}, {0, 0}, yellow}, {{w, 0}, {1, 0}, yellow},
                                   {{w, h}, {1, 1}, yellow}, {{0, 0}, {0, 0}, yellow},
                                   {{w, h}, {1, 1}, yellow}, {{0, h}, {0, 1}, yellow}};
    renderer->DrawOverlay(quad);
    auto tex = Texture2D::Create(2, 2, Color::Blue());
    tex->setFilter(TextureFilter::Nearest);
    tex->SetPixel(1, 1, Color::Red()); // top right: rows count up from the bottom
    tex->Apply();
    OverlayVertex textured[6];
    for (int i = 0; i < 6; ++i) {
        textured[i] = quad[i];
        textured[i].position += glm::vec2(w, h);
        textured[i].color = white;
    }
    renderer->DrawOverlay(textured, tex.get());
    const PixelImage img = Window(); // rows top first
    EXPECT_TRUE(Near(img.At(10, kH - 10), Color(1, 1, 0)));
    EXPECT_TRUE(Near(img.At(10, 10), Color::Black()));
    EXPECT_TRUE(Near(img.At(kW - 10, 10), Color::Red()));
    EXPECT_TRUE(Near(img.At(kW / 2 + 10, kH / 2 - 10), Color::Blue()));
}

TEST(GlBackendWithoutContext, SaysWhyInsteadOfCrashing) {
    std::string why;
    EXPECT_EQ(CreateGlBackend(why), nullptr);
    EXPECT_FALSE(why.empty());
    // The null backend has no pixels and says so.
    Engine e;
    auto& r = e.AddSystem<Renderer>(e, CreateNullBackend());
    std::string err;
    EXPECT_FALSE(
        SaveScreenshot(r, std::filesystem::temp_directory_path() / "motoway_never.png", err));
    EXPECT_NE(err.find("null"), std::string::npos);
}

} // namespace
} // namespace engine
