// The renderer's own work, seen through a backend that records what it is handed: which
// cameras draw in which order, what each one culls by layer and frustum, how draws are batched
// and ordered, and how the camera maps our axes to the screen.
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/procedural_meshes.h"
#include "engine/render/renderer.h"
#include "tests/support/headless_fixture.h"

namespace engine {
namespace {

// One DrawPass call, kept so that a test can look at it after the frame is over. The commands are
// copied out of the pass, while the pointers inside them are used for identity. A null target
// means the window. For mesh commands, first and count select a range of instanceOrigins.
struct RecordedPass {
    const RenderTexture* target;
    std::vector<DrawCommand> commands;
    std::vector<glm::vec3> instanceOrigins; ///< where each instance's model matrix puts it
    std::size_t dynamicVertices;
    Vector3 lightDirection;
};

// Writes into a vector owned by the test, because the backend itself is moved into the renderer
// and is out of the test's direct reach. The vector is borrowed, so it has to be alive for every
// frame that is drawn.
class RecordingBackend final : public RenderBackend {
public:
    explicit RecordingBackend(std::vector<RecordedPass>& out) : m_out(out) {}
    const char* name() const override { return "recording"; }
    // Clearing here means the vector holds the latest frame alone. A frame without cameras
    // therefore leaves it empty, which the camera test relies on.
    void BeginFrame(int, int) override { m_out.clear(); }
    void DrawPass(const RenderPass& p) override {
        std::vector<glm::vec3> origins;
        // glm matrices are stored by column, so model[3] is the translation column; building a
        // vec3 from it drops the w.
        for (const InstanceData& d : p.instances)
            origins.emplace_back(d.model[3]);
        m_out.push_back({p.target,
                         {p.commands.begin(), p.commands.end()},
                         std::move(origins),
                         p.dynamicVertices.size(),
                         p.lightDirection});
    }
    void DrawOverlay(std::span<const OverlayVertex>, const Texture*, const glm::ivec4*) override {}
    void EndFrame() override {}
    bool ReadPixels(const RenderTexture*, PixelImage&, std::string& error) override {
        error = "none";
        return false;
    }

private:
    std::vector<RecordedPass>& m_out;
};

class RendererTest : public testing_support::HeadlessFixture {
protected:
    // The 800 x 600 size is part of the expected values below: the screen centre is (400, 300) and
    // the top edge is y = 600. The renderer pointer refers to the system held by the engine and
    // does not own it.
    RendererTest() {
        engine().setScreenSize(800, 600);
        renderer =
            &engine().AddSystem<Renderer>(engine(), std::make_unique<RecordingBackend>(passes));
    }
    // A mask of -1 has all its bits set, so by default the camera sees every layer.
    Camera& MakeCamera(const Vector3& at, int mask = -1, float depth = 0.f) {
        GameObject& go = engine().CreateGameObject("camera");
        go.transform().setPosition(at);
        auto& cam = go.AddComponent<Camera>();
        cam.cullingMask = mask;
        cam.depth = depth;
        return cam;
    }
    // Boxes made without a material share both the fixture's mesh and its opaque material, which
    // is what lets them fall into one batch.
    MeshRenderer& MakeBox(const Vector3& at, int layer = 0,
                          std::shared_ptr<Material> mat = nullptr) {
        GameObject& go = engine().CreateGameObject("box");
        go.setLayer(layer);
        go.transform().setPosition(at);
        return go.AddComponent<MeshRenderer>(box, mat ? mat : opaque);
    }
    // Keeps the order of the list, so comparing names also checks the order in which the renderer
    // returned the objects.
    static std::vector<std::string> Names(const std::vector<RenderComponent*>& list) {
        std::vector<std::string> out;
        for (auto* c : list)
            out.push_back(c->gameObject().name());
        return out;
    }

    std::vector<RecordedPass> passes;
    Renderer* renderer = nullptr;
    std::shared_ptr<Mesh> box = meshes::Box();
    std::shared_ptr<Material> opaque = Material::Create(Color::Red());
};

TEST_F(RendererTest, CamerasDrawOnlyTheLayersInTheirMaskAndWhatIsInFront) {
    const int ui = 5, fx = 8;
    // Clears bit 5 alone, so this camera still sees layer 0 and layer 8, while the second camera
    // sees nothing but layer 5.
    Camera& world = MakeCamera({0, 0, -10}, ~(1 << ui));
    Camera& hud = MakeCamera({0, 0, -10}, 1 << ui, 1.f);
    MakeBox({0, 0, 0}).gameObject().setName("road");
    MakeBox({1, 0, 0}, fx).gameObject().setName("flame");
    MakeBox({0, 1, 0}, ui).gameObject().setName("badge");
    MakeBox({0, 0, -20}).gameObject().setName("behind");      // behind the cameras
    MakeBox({0, 0, 2000}).gameObject().setName("beyond far"); // past the far plane
    MakeBox({500, 0, 10}).gameObject().setName("off to the side");

    EXPECT_EQ(Names(renderer->VisibleFor(world)), (std::vector<std::string>{"road", "flame"}));
    EXPECT_EQ(Names(renderer->VisibleFor(hud)), (std::vector<std::string>{"badge"}));
    world.cullingMask = 0;
    EXPECT_TRUE(renderer->VisibleFor(world).empty());
    // The mask must be put back before the frame, or the counts below would lose the road and the
    // flame.
    world.cullingMask = ~(1 << ui);

    Step();
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(renderer->stats().cameras, 2);
    EXPECT_EQ(renderer->stats().visible, 3);
    // Each camera tests all six boxes, so 2 x 6 = 12 tests. The first camera keeps two and the
    // second one, which leaves 9 culled; an object rejected by both cameras counts twice.
    EXPECT_EQ(renderer->stats().culled, 12 - 3);
}

TEST_F(RendererTest, SharedMeshAndMaterialBecomeOneInstancedDrawSortedByState) {
    MakeCamera({0, 0, -10});
    auto blue = Material::Create(Color::Blue());
    // A 10 x 10 grid: i % 10 gives the column and the integer division i / 10 the row, so x and y
    // run from -5 to 4. It lies 30 units ahead of the camera, far enough for the whole grid to be
    // in view; a culled box would spoil the exact counts.
    for (int i = 0; i < 100; ++i)
        MakeBox({static_cast<float>(i % 10) - 5.f, static_cast<float>(i / 10) - 5.f, 20.f});
    for (int i = 0; i < 7; ++i)
        MakeBox({0, 0, static_cast<float>(5 + i)}, 0, blue);
    MakeBox({2, 0, 5}, 0, opaque); // made last, still joins the red batch
    Step();
    ASSERT_EQ(passes.size(), 1u);
    const auto& cmds = passes[0].commands;
    ASSERT_EQ(cmds.size(), 2u);
    int total = 0;
    // The commands are told apart by material, so this loop does not fix which of the two comes
    // first. Red has 100 + 1 instances and blue 7, together 108.
    for (const DrawCommand& c : cmds) {
        EXPECT_EQ(c.kind, DrawKind::Mesh);
        EXPECT_EQ(c.count, c.material == opaque.get() ? 101u : 7u);
        total += static_cast<int>(c.count);
    }
    EXPECT_EQ(total, 108);
    EXPECT_EQ(renderer->stats().drawCalls, 2);
    EXPECT_EQ(renderer->stats().instances, 108);
}

// Materials and meshes placed in memory by the test, so that their addresses run against the
// order they were made in (or with it) whatever the allocator does.
struct PlacedLooks {
    static constexpr int kCount = 4;
    // Array elements lie at rising addresses, so the slot number decides the address order. The
    // optionals start empty, which lets the slots be filled in either direction.
    std::array<std::optional<Material>, kCount> materialSlots;
    std::array<std::optional<Mesh>, kCount> meshSlots;
};

/// The draw sequence of one frame of a small scene (the camera at the origin; pairs of boxes at
/// equal distances, so ties must be broken too), as "material/mesh:instance x" labels. The
/// looks are made in label order; `addressesReversed` lays them out from the top of memory down.
std::vector<std::string> DrawSequence(bool addressesReversed) {
    // Declared before the engine, so it is destroyed after it; the backend inside the engine holds
    // a reference to this vector.
    std::vector<RecordedPass> passes;
    Engine e;
    e.setScreenSize(800, 600);
    e.AddSystem<Renderer>(e, std::make_unique<RecordingBackend>(passes));
    auto looks = std::make_shared<PlacedLooks>();
    // The four shapes are copies of this one box. They differ in identity but not in geometry, so
    // their bounds cannot influence the order.
    const std::shared_ptr<Mesh> box = meshes::Box();
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<std::shared_ptr<Mesh>> shapes;
    for (int i = 0; i < PlacedLooks::kCount; ++i) {
        // Reversed, look 0 goes to slot 3 and look 3 to slot 0, so the look made first has the
        // highest address.
        const int slot = addressesReversed ? PlacedLooks::kCount - 1 - i : i;
        // This shared_ptr shares ownership of the whole PlacedLooks block but points at one slot
        // inside it. The slot is never deleted on its own; the block lives until the last such
        // pointer is gone.
        materials.emplace_back(looks, &looks->materialSlots[slot].emplace());
        Mesh& mesh = looks->meshSlots[slot].emplace();
        mesh.SetData(box->vertices(), box->indices());
        shapes.emplace_back(looks, &mesh);
    }
    e.CreateGameObject("camera").AddComponent<Camera>();
    // Every look on every other shape, later looks nearer, each pair left and right of the view
    // axis at the same distance.
    for (int m = PlacedLooks::kCount - 1; m >= 0; --m)
        for (int k = 0; k < PlacedLooks::kCount; k += 2)
            for (float side : {-1.f, 1.f}) {
                GameObject& go = e.CreateGameObject("box");
                // Material 3 is at z = 18, material 2 at 22, material 1 at 26 and material 0 at
                // 30. Objects are thus created in the reverse of the expected material order, and
                // a nearest-first sort would give that reverse order too, so neither can pass for
                // the right one. Here k is also the height, so shapes 0 and 2 do not overlap.
                go.transform().setPosition({side * 2.f, static_cast<float>(k), 30.f - 4.f * m});
                go.AddComponent<MeshRenderer>(shapes[k], materials[m]);
            }
    e.Step(1.0 / 60.0);

    // Turns an address back into the position at which the look was made. An unknown pointer gives
    // -1, which shows up in the label and fails the comparison.
    auto index = [](const auto& list, const void* p) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == p) return static_cast<int>(i);
        return -1;
    };
    std::vector<std::string> out;
    // Batches are unrolled into single instances, so the order inside a batch is checked as well.
    // The label "0/2:x-2" means material 0 on shape 2, the box left of the axis.
    for (const DrawCommand& c : passes.at(0).commands)
        for (std::uint32_t i = c.first; i < c.first + c.count; ++i)
            out.push_back(std::to_string(index(materials, c.material)) + "/" +
                          std::to_string(index(shapes, c.mesh)) + ":x" +
                          std::to_string(static_cast<int>(passes[0].instanceOrigins[i].x)));
    return out;
}

TEST(RendererDrawOrder, FollowsCreationAndRegistrationOrderNotAddresses) {
    // Sixteen labels: 4 materials x 2 shapes x 2 sides, with material as the outermost key, then
    // shape. The two sides are equally far away, so -2 comes before 2 because it was created
    // first. Both address layouts must give this same list, which rules out a tie broken by
    // comparing pointers.
    std::vector<std::string> expected;
    for (int m = 0; m < PlacedLooks::kCount; ++m)
        for (int k = 0; k < PlacedLooks::kCount; k += 2)
            for (const char* x : {"-2", "2"})
                expected.push_back(std::to_string(m) + "/" + std::to_string(k) + ":x" + x);
    EXPECT_EQ(DrawSequence(false), expected);
    EXPECT_EQ(DrawSequence(true), expected);
}

TEST_F(RendererTest, ABackendThatWantsNoDrawsGetsNoneWhileParticlesLiveOn) {
    // A separate engine is needed, as the fixture's own already has a renderer with the recording
    // backend.
    Engine e;
    auto& r = e.AddSystem<Renderer>(e, CreateNullBackend());
    ASSERT_FALSE(r.backend().wantsDraws());
    e.CreateGameObject("camera").AddComponent<Camera>();
    GameObject& boxGo = e.CreateGameObject("box");
    boxGo.transform().setPosition({0, 0, 5});
    boxGo.AddComponent<MeshRenderer>(box, opaque);
    GameObject& fx = e.CreateGameObject("rain");
    fx.transform().setPosition({0, 0, 5});
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.setMaterial(Material::Create(Color::White(), BlendMode::Additive));
    // 60 a second over 30 frames of 1/60 s is half a second, so about 30 particles. The 10 s
    // lifetime keeps any from expiring, and the tolerance of 1 allows for rounding at a frame's
    // edge.
    ps.emission.rateOverTime = 60.f;
    ps.startLifetime = 10.f;
    for (int i = 0; i < 30; ++i)
        e.Step(1.0 / 60.0);
    EXPECT_NEAR(ps.particleCount(), 30, 1);
    // The frame statistics stay at zero although a box and a particle system stand in view: with
    // this backend the frame does no drawing work, while the simulation goes on.
    EXPECT_EQ(r.stats().visible, 0);
    EXPECT_EQ(r.stats().particles, 0);
    EXPECT_EQ(r.stats().drawCalls, 0);
    // A direct call still culls and finds both the box and the particle system, whatever the
    // backend wants.
    EXPECT_EQ(r.VisibleFor(*e.FindObjectOfType<Camera>()).size(), 2u) << "culling on request";
}

TEST_F(RendererTest, BlendedThingsDrawAfterOpaqueOnesFromBackToFront) {
    MakeCamera({0, 0, 0});
    // The two glass materials have the same settings but are separate objects, so that the pointer
    // in a command tells which box was drawn.
    auto glassNear = Material::Create(Color(1, 1, 1, 0.5f), BlendMode::Transparent);
    auto glassFar = Material::Create(Color(1, 1, 1, 0.5f), BlendMode::Transparent);
    auto sky = Material::Create(Color::White());
    sky->renderQueue = RenderQueue::Background;
    MakeBox({0, 0, 10}, 0, glassNear);
    MakeBox({0, 0, 40}, 0, glassFar);
    MakeBox({0, 0, 20});
    MakeBox({0, 0, 30}, 0, sky);

    GameObject& fx = engine().CreateGameObject("sparks");
    fx.transform().setPosition({0, 0, 25});
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.setMaterial(Material::Create(Color::White(), BlendMode::Additive));
    // No steady emission and no speed: exactly the 12 particles from Emit() exist, and they stay
    // at z = 25 between the two panes.
    ps.emission.rateOverTime = 0;
    ps.startSpeed = 0;
    ps.Emit(12);

    Step();
    ASSERT_EQ(passes.size(), 1u);
    std::vector<const Material*> order;
    for (const DrawCommand& c : passes[0].commands)
        order.push_back(c.material);
    // The queue decides before distance does: the sky at 30 is drawn ahead of the opaque box at
    // 20. The blended things then go from far to near, 40, 25, 10, with the whole particle system
    // taking one place among them. Drawn the other way round, a near pane would be blended before
    // what lies behind it.
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[0], sky.get());
    EXPECT_EQ(order[1], opaque.get());
    EXPECT_EQ(order[2], glassFar.get());
    EXPECT_EQ(order[3], ps.material().get());
    EXPECT_EQ(order[4], glassNear.get());
    EXPECT_EQ(passes[0].commands[3].kind, DrawKind::Dynamic);
    // A particle is a quad of two triangles without shared vertices, so 12 x 6 = 72.
    EXPECT_EQ(passes[0].dynamicVertices, 12u * 6u);
    EXPECT_EQ(renderer->stats().particles, 12);
}

TEST_F(RendererTest, TextureCamerasGoFirstThenWindowCamerasByDepth) {
    Camera& overlay = MakeCamera({0, 0, 0}, -1, 5.f);
    Camera& main = MakeCamera({0, 0, 0}, -1, -1.f);
    // This camera has the highest depth and is created last, so only its texture target can bring
    // it to the front. A texture has to be filled before a window camera can show it in the same
    // frame.
    Camera& trophy = MakeCamera({0, 0, 0}, -1, 10.f);
    auto rt = RenderTexture::Create(64, 64);
    trophy.setTargetTexture(rt);
    main.gameObject().setTag("MainCamera");
    MakeBox({0, 0, 5});
    Step();
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_EQ(passes[0].target, rt.get());
    EXPECT_EQ(passes[1].target, nullptr);
    EXPECT_EQ(passes[2].target, nullptr);
    // The tag picks the main camera; it was neither the first one made nor the one with the
    // highest depth.
    EXPECT_EQ(renderer->mainCamera(), &main);
    // A camera measures itself by its target texture when it has one and by the window otherwise.
    EXPECT_EQ(trophy.pixelSize(), glm::ivec2(64, 64));
    EXPECT_EQ(overlay.pixelSize(), glm::ivec2(800, 600));

    // Disabling a camera or an object takes it out at once; the renderer holds nothing stale.
    overlay.setEnabled(false);
    trophy.gameObject().SetActive(false);
    Step();
    EXPECT_EQ(passes.size(), 1u);
    // The recorder keeps one frame, so after the second Step() the check looks at a frame that
    // began when the destruction had already had a full frame to take effect.
    engine().Destroy(main.gameObject());
    Step();
    Step();
    EXPECT_TRUE(passes.empty());
    EXPECT_EQ(renderer->mainCamera(), nullptr);
}

TEST_F(RendererTest, LightComesFromTheSunObjectElseTheSettings) {
    MakeCamera({0, 0, 0});
    MakeBox({0, 0, 5});
    Step();
    // With no Light in the scene the direction comes from the settings. They need not hold a unit
    // vector, hence the normalized() on the expected side.
    EXPECT_NEAR(passes[0].lightDirection.y,
                renderer->settings().defaultLightDirection.normalized().y, 1e-5f);
    GameObject& sun = engine().CreateGameObject("sun");
    sun.transform().setRotation(Quaternion::Euler(90, 0, 0)); // pitched to look straight down
    sun.AddComponent<Light>();
    Step();
    // A light shines along its object's forward axis. Forward is +z, and a pitch of 90 degrees
    // turns it to (0, -1, 0).
    EXPECT_NEAR(passes[0].lightDirection.y, -1.f, 1e-5f);
}

TEST_F(RendererTest, ComponentsMadeBeforeTheRendererAreFoundAndDestroyedOnesDropOut) {
    Engine other;
    GameObject& camGo = other.CreateGameObject("cam");
    auto& cam = camGo.AddComponent<Camera>();
    GameObject& a = other.CreateGameObject("a");
    a.transform().setPosition({0, 0, 5});
    a.AddComponent<MeshRenderer>(box, opaque);
    GameObject& b = other.CreateGameObject("b");
    b.transform().setPosition({0, 0, 6});
    b.AddComponent<MeshRenderer>(box, opaque);
    std::vector<RecordedPass> rec;
    // Added after the camera and the boxes on purpose: the renderer has to pick up components that
    // already exist, not just those created later.
    auto& r = other.AddSystem<Renderer>(other, std::make_unique<RecordingBackend>(rec));
    EXPECT_EQ(r.VisibleFor(cam).size(), 2u);
    // The destroyed object is checked after a Step(), whereas setEnabled(false) below must work
    // without one.
    other.Destroy(a);
    other.Step(1.0 / 60.0);
    EXPECT_EQ(Names(r.VisibleFor(cam)), (std::vector<std::string>{"b"}));
    b.GetComponent<MeshRenderer>()->setEnabled(false);
    EXPECT_TRUE(r.VisibleFor(cam).empty());
}

TEST_F(RendererTest, CameraMapsRightUpAndForwardToTheScreenAndBack) {
    Camera& cam = MakeCamera({0, 2, -10});
    cam.fieldOfView = 60.f;
    // The point is level with the camera and 20 units ahead of it, so it lands on the screen
    // centre. The z of the result is the distance along the view axis, not a 0 to 1 depth.
    const Vector3 ahead = cam.WorldToScreenPoint({0, 2, 10});
    EXPECT_NEAR(ahead.x, 400.f, 1e-2f);
    EXPECT_NEAR(ahead.y, 300.f, 1e-2f);
    EXPECT_NEAR(ahead.z, 20.f, 1e-4f);
    const Vector3 right = cam.WorldToScreenPoint({3, 2, 10});
    const Vector3 up = cam.WorldToScreenPoint({0, 5, 10});
    EXPECT_GT(right.x, 400.f);
    EXPECT_NEAR(right.y, 300.f, 1e-2f);
    EXPECT_GT(up.y, 300.f);
    // The top edge of the picture is fieldOfView / 2 above the view axis.
    const float half = 20.f * std::tan(glm::radians(30.f));
    EXPECT_NEAR(cam.WorldToScreenPoint({0, 2 + half, 10}).y, 600.f, 0.05f);

    // Turned to look along +x, +z is on its left.
    cam.transform().setRotation(Quaternion::Euler(0, 90, 0));
    // The camera is still at z = -10, so this point is 10 units ahead and 13 towards +z, which is
    // now the left half of the screen.
    EXPECT_LT(cam.WorldToScreenPoint({10, 2, 3}).x, 400.f);

    // The way back: the screen centre must give the turned view axis, +x. The camera looks level,
    // so the origin's height is 2 wherever along the axis the ray starts.
    const Ray ray = cam.ScreenPointToRay({400.f, 300.f});
    EXPECT_NEAR(ray.direction.x, 1.f, 1e-4f);
    EXPECT_NEAR(ray.origin.y, 2.f, 1e-3f);
}

TEST_F(RendererTest, LinesBecomeCameraFacingRibbonsAndNeedTwoPoints) {
    MakeCamera({0, 0, 0});
    GameObject& go = engine().CreateGameObject("trail");
    auto& line = go.AddComponent<LineRenderer>();
    line.setMaterial(Material::Create(Color::White(), BlendMode::Transparent));
    // One point has no segment, so the line must produce no command at all, not an empty one.
    line.positions = {{0, 0, 5}};
    Step();
    EXPECT_TRUE(passes[0].commands.empty());
    // Three points make two segments of 6 vertices each. The first segment runs straight along the
    // view axis, where the direction to the camera gives no sideways direction for the ribbon, and
    // it must still yield its vertices.
    line.positions = {{0, 0, 5}, {0, 0, 10}, {1, 0, 15}};
    Step();
    ASSERT_EQ(passes[0].commands.size(), 1u);
    EXPECT_EQ(passes[0].dynamicVertices, 2u * 6u);
}

} // namespace
} // namespace engine
