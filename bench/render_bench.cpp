// Frame cost of a race-like scene (one theme, about 400 drawn objects, about 300 particles):
// the renderer's own CPU work (culling, sorting, batching, particle geometry) on a backend that
// takes every pass and throws it away, the same frame headless (the null backend wants no
// draws, so only the particles are simulated), and whole frames on the OpenGL backend offscreen
// at 1280x720 and 1920x1080, with our share measured apart from the time spent inside the driver.
//   SDL_VIDEODRIVER=offscreen motoway_bench --benchmark_filter=Render
#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/procedural_meshes.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/renderer.h"
#include "tests/support/offscreen_gl.h"

namespace {

using namespace engine;

// Particles advance by this fixed amount each frame, however long the frame really took, so the
// particle load does not depend on the speed of the machine.
constexpr float kDt = 1.f / 60.f;

// Each call asks for a material of its own, even for a colour already used. Parts meant to share
// one must keep the pointer, as `white` and `rubber` do below.
std::shared_ptr<Material> Lit(std::uint32_t hex) {
    return Material::Create(Color::Hex(hex));
}

// Adds one unlit emitter under `parent`, or at a world position when `parent` is null. The steady
// population is about rate × life: the three calls below give 80 × 1.5 = 120, 120 × 0.5 = 60 and
// 100 × 1.2 = 120, which together make the 300 particles of the scene.
ParticleSystem& Effect(Engine& e, Transform* parent, const Vector3& at, float rate, float life,
                       BlendMode blend, const Color& color) {
    GameObject& go = e.CreateGameObject("fx", parent);
    go.transform().setLocalPosition(at);
    auto& ps = go.AddComponent<ParticleSystem>();
    auto mat = Material::Create(color, blend);
    mat->lit = false;
    mat->texture = textures::SoftDot();
    ps.setMaterial(mat);
    ps.emission.rateOverTime = rate;
    ps.startLifetime = life;
    ps.startSpeed = {1.f, 3.f};
    ps.startSize = {0.2f, 0.5f};
    ps.simulationSpace = SimulationSpace::World;
    // The cap has to stay above rate × life, or it would set the population instead of the rate;
    // the largest effects here settle near 120.
    ps.maxParticles = 200;
    return ps;
}

/// Builds the scene and returns the number of objects that carry something to draw.
int BuildRaceScene(Engine& e) {
    int drawn = 0;
    // Mesh objects are made only through `add`, so the count follows the scene: 6 pieces × 49, 16
    // cars × 6 and 12 bike parts make 402. Effects, camera and sun are made outside it and not
    // counted. The explicit return type matters, since a deduced one would drop the reference that
    // callers use as a parent.
    auto add = [&](const char* name, const std::shared_ptr<Mesh>& mesh,
                   const std::shared_ptr<Material>& mat, const Vector3& at,
                   Transform* parent = nullptr) -> GameObject& {
        GameObject& go = e.CreateGameObject(name, parent);
        go.transform().setLocalPosition(at);
        go.AddComponent<MeshRenderer>(mesh, mat);
        ++drawn;
        return go;
    };
    auto asphalt = Lit(0x55585c);
    asphalt->texture = textures::Noise(128, Color::White(), 0.12f);
    asphalt->textureScale = {2.f, 10.f};
    // Meshes and materials made before the loop are reused by all six pieces, which gives the
    // renderer repeated pairs to batch, such as 108 lane marks with one box and one white.
    const auto road = meshes::Plane(14.f, 58.f, 1, 4);
    const auto mark = meshes::Box({0.15f, 0.02f, 3.f});
    const auto kerb = meshes::Box({0.5f, 0.25f, 58.f});
    const auto wall = meshes::Box({0.4f, 1.2f, 58.f});
    const auto white = Lit(0xeeeeee), red = Lit(0xc03030), concrete = Lit(0x9a9a96);
    const auto trunk = meshes::Cylinder(0.15f, 2.f, 6), crown = meshes::Cone(1.2f, 0.f, 3.f, 7);
    const auto bark = Lit(0x6b4a2f), leaves = Lit(0x3f8a3a);
    const auto building = meshes::Box({8.f, 12.f, 10.f});
    const Color wallColors[] = {Color::Hex(0xd8c8a8), Color::Hex(0xa8b8c8), Color::Hex(0xc89878)};
    std::shared_ptr<Material> buildingMats[3];
    for (int i = 0; i < 3; ++i)
        buildingMats[i] = Material::Create(wallColors[i]);

    const auto lampPole = meshes::Cylinder(0.08f, 6.f, 6),
               lampHead = meshes::Box({0.4f, 0.15f, 0.8f});
    const auto steel = Lit(0x8090a0);
    auto glow = Material::Create(Color::Hex(0xfff2c0));
    glow->emission = 1.f;
    for (int piece = 0; piece < 6; ++piece) {
        // Pieces are 58 long and set 58 apart, so they join end to end. Children of `p` take
        // positions local to the piece; trees, lamps and buildings have no such parent and must
        // add `z` themselves.
        const float z = piece * 58.f;
        GameObject& p = add("piece", road, asphalt, {0, 0, z});
        for (int lane = -1; lane <= 1; ++lane)
            for (int k = 0; k < 6; ++k)
                add("mark", mark, white, {lane * 3.f, 0.01f, -26.f + k * 10.f}, &p.transform());
        add("kerbL", kerb, red, {-7.25f, 0.12f, 0}, &p.transform());
        add("kerbR", kerb, red, {7.25f, 0.12f, 0}, &p.transform());
        add("wallL", wall, concrete, {-7.8f, 0.6f, 0}, &p.transform());
        add("wallR", wall, concrete, {7.8f, 0.6f, 0}, &p.transform());
        // Trees alternate sides and `t % 3` staggers their distance from the road: t = 4 gives
        // side -1, x = -12 and z + 3.
        for (int t = 0; t < 8; ++t) {
            const float side = (t % 2) ? 1.f : -1.f;
            GameObject& tree =
                add("trunk", trunk, bark, {side * (11.f + t % 3), 1.f, z - 25.f + t * 7.f});
            add("crown", crown, leaves, {0, 2.3f, 0}, &tree.transform());
        }
        for (int l = 0; l < 3; ++l) {
            GameObject& pole = add("lamp", lampPole, steel,
                                   {(l % 2 ? 1.f : -1.f) * 8.5f, 3.f, z - 20.f + l * 20.f});
            add("lampHead", lampHead, glow, {0, 3.f, 0}, &pole.transform());
        }
        // Adding `piece` shifts the colours along the road: piece 0 uses materials 0, 1, 2, 0 and
        // piece 1 uses 1, 2, 0, 1.
        for (int b = 0; b < 4; ++b)
            add("building", building, buildingMats[(piece + b) % 3],
                {(b % 2 ? 1.f : -1.f) * 24.f, 6.f, z - 20.f + b * 12.f});
    }
    // Traffic: hatchbacks made of a few shared parts in several colours.
    const auto body = meshes::Box({1.8f, 0.8f, 4.f}), cabin = meshes::Box({1.6f, 0.6f, 2.f});
    const auto tyre = meshes::Tyre(0.35f, 0.12f, 12, 6);
    const auto glass = Lit(0x203040), rubber = Lit(0x1a1a1a);
    const std::uint32_t paints[] = {0xd03030, 0x3060c0, 0xe0c020, 0xf0f0f0, 0x30a050};
    // Lanes repeat every four cars and paints every five, so car 5 sits at x = -1.5, z = 100 in
    // the same red as car 0, though through a separate `Lit` call. Glass and rubber are shared by
    // all the cars.
    for (int c = 0; c < 16; ++c) {
        auto paint = Lit(paints[c % 5]);
        GameObject& car = add("car", body, paint, {-4.5f + (c % 4) * 3.f, 0.7f, 30.f + c * 14.f});
        add("cabin", cabin, glass, {0, 0.7f, -0.3f}, &car.transform());
        // `w % 2` picks the side and `w < 2` the axle, so each corner gets one wheel. The car's
        // height of 0.7 less 0.35 puts the wheel centre one tyre radius above the road.
        for (int w = 0; w < 4; ++w)
            add("wheel", tyre, rubber, {(w % 2 ? 0.9f : -0.9f), -0.35f, (w < 2 ? 1.3f : -1.3f)},
                &car.transform());
    }
    // The player's bike: a handful of parts, and its effects.
    GameObject& bike = add("bike", meshes::Box({0.4f, 0.5f, 1.4f}), Lit(0xe04020), {0, 0.7f, 10.f});
    MeshBuilder frame;
    frame.AddCylinder(0.04f, 0.04f, 1.2f, 8, Placement::At({0, 0.2f, 0}, {60, 0, 0}));
    frame.AddCapsule(0.18f, 0.7f, 10, Placement::At({0, 0.35f, 0.2f}, {90, 0, 0}));
    add("frame", frame.Build(), Lit(0x303030), {0, 0, 0}, &bike.transform());
    add("front", meshes::Tyre(), rubber, {0, -0.35f, 0.8f}, &bike.transform());
    add("rear", meshes::Tyre(), rubber, {0, -0.35f, -0.8f}, &bike.transform());
    // Mesh and material are created inside the loop, so the eight parts do not share them the way
    // the trees and lamps do.
    for (int i = 0; i < 8; ++i)
        add("rider", meshes::Capsule(0.1f, 0.5f, 8), Lit(0x2040a0), {0, 0.6f + i * 0.05f, -0.2f},
            &bike.transform());
    Effect(e, &bike.transform(), {0, 0, -0.9f}, 80.f, 1.5f, BlendMode::Transparent,
           Color(0.7f, 0.7f, 0.7f, 0.4f));
    Effect(e, &bike.transform(), {0, 0.1f, -0.8f}, 120.f, 0.5f, BlendMode::Additive,
           Color(1.f, 0.5f, 0.1f));
    // Without a parent this position is in the world, 30 further along the road than the bike.
    Effect(e, nullptr, {0, 12.f, 40.f}, 100.f, 1.2f, BlendMode::Transparent,
           Color(0.8f, 0.85f, 1.f, 0.6f));

    GameObject& camGo = e.CreateGameObject("camera");
    camGo.transform().setPosition({0, 3.f, 4.f});
    camGo.transform().setRotation(Quaternion::Euler(12, 0, 0));
    auto& cam = camGo.AddComponent<Camera>();
    // The last piece's origin is at z = 290 and the camera at z = 4, so the whole road lies within
    // the far plane.
    cam.farClipPlane = 400.f;
    camGo.setTag("MainCamera");
    GameObject& sun = e.CreateGameObject("sun");
    sun.transform().setRotation(Quaternion::Euler(45, -30, 0));
    sun.AddComponent<Light>();
    return drawn;
}

/// Steps the particles to a steady state so the measured frames hold about 300 of them.
void WarmUp(Engine& e, Renderer& r) {
    // 120 steps of 1/60 s make 2 s, longer than the longest lifetime of 1.5 s, so births and
    // deaths balance before measuring starts. Rendering as well keeps any first-use work out of
    // the measured frames.
    for (int i = 0; i < 120; ++i) {
        for (auto* ps : e.FindObjectsOfType<ParticleSystem>())
            ps->Simulate(kDt);
        r.Render();
        r.EndFrame();
    }
}

/// Takes every pass the renderer prepares and drops it: the renderer's own work without a GPU.
class DiscardingBackend final : public RenderBackend {
public:
    const char* name() const override { return "discarding"; }
    void BeginFrame(int, int) override {}
    // Marking the commands as used keeps the compiler from treating the work of preparing them as
    // dead.
    void DrawPass(const RenderPass& pass) override { benchmark::DoNotOptimize(pass.commands); }
    void DrawOverlay(std::span<const OverlayVertex>, const Texture*, const glm::ivec4*) override {}
    void EndFrame() override {}
    bool ReadPixels(const RenderTexture*, PixelImage&, std::string& error) override {
        error = "discarded";
        return false;
    }
};

/// Particle simulation and Render per frame; `backend` decides how much of it is draw work.
void RenderCpuFrames(benchmark::State& state, std::unique_ptr<RenderBackend> backend) {
    Log::SetConsoleEnabled(false);
    Engine e;
    e.setScreenSize(1280, 720);
    auto& r = e.AddSystem<Renderer>(e, std::move(backend));
    const int objects = BuildRaceScene(e);
    // Looked up once so that the search is not timed. The pointers stay valid because nothing
    // destroys an object during the run.
    const auto systems = e.FindObjectsOfType<ParticleSystem>();
    WarmUp(e, r);
    double sim = 0, ours = 0;
    for (auto _ : state) {
        // The engine itself is not stepped: simulation and rendering are called directly, so no
        // other system's work enters the figures. Simulation comes first so that Render sees this
        // frame's particles, and t1 divides the two costs.
        const auto t0 = std::chrono::steady_clock::now();
        for (auto* ps : systems)
            ps->Simulate(kDt);
        const auto t1 = std::chrono::steady_clock::now();
        r.Render();
        r.EndFrame();
        sim += std::chrono::duration<double, std::milli>(t1 - t0).count();
        ours += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t1)
                    .count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["objects"] = objects;
    // These three describe the last frame alone, while the two _ms counters are averages over all
    // iterations.
    state.counters["drawn"] = r.stats().visible;
    state.counters["drawCalls"] = r.stats().drawCalls;
    state.counters["particles"] = r.stats().particles;
    state.counters["render_ms"] = ours / n;
    state.counters["particleSim_ms"] = sim / n;
    state.counters["particlesAlive"] = 0;
    // Summed from the emitters rather than the renderer's stats, so the headless run also shows
    // the particle load it simulated.
    for (auto* ps : systems)
        state.counters["particlesAlive"] += ps->particleCount();
}

void BM_RenderCpuDiscardingBackend(benchmark::State& state) {
    RenderCpuFrames(state, std::make_unique<DiscardingBackend>());
}
BENCHMARK(BM_RenderCpuDiscardingBackend)->Unit(benchmark::kMillisecond);

// Scene and loop are the same as in the discarding run, so the gap between their render_ms is the
// cost of preparing draws.
void BM_RenderCpuHeadless(benchmark::State& state) {
    RenderCpuFrames(state, CreateNullBackend());
}
BENCHMARK(BM_RenderCpuHeadless)->Unit(benchmark::kMillisecond);

void BM_RenderGlOffscreen(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    // Declared ahead of the engine and so destroyed after it: the renderer and its backend go away
    // while the GL context still exists.
    testing_support::OffscreenGl gl(w, h);
    if (!gl.ok()) {
        state.SkipWithError(gl.error().c_str());
        return;
    }
    {
        Log::SetConsoleEnabled(false);
        Engine e;
        e.setScreenSize(w, h);
        std::string why;
        auto backend = CreateGlBackend(why);
        if (!backend) {
            state.SkipWithError(why.c_str());
        } else {
            auto& r = e.AddSystem<Renderer>(e, std::move(backend));
            const int objects = BuildRaceScene(e);
            const auto systems = e.FindObjectsOfType<ParticleSystem>();
            WarmUp(e, r);
            // Waits for the drawing left over from the warm-up, which would otherwise be charged
            // to the first measured frame.
            gl.Finish();
            double ours = 0, submit = 0, finish = 0, sim = 0;
            for (auto _ : state) {
                const auto t0 = std::chrono::steady_clock::now();
                for (auto* ps : systems)
                    ps->Simulate(kDt);
                const auto t1 = std::chrono::steady_clock::now();
                r.Render();
                r.EndFrame();
                const auto t2 = std::chrono::steady_clock::now();
                // Without this wait, queued drawing could run on into the next frame and blur its
                // timings. The swap falls in the same interval, so driverFinish_ms includes it.
                gl.Finish(); // the rasteriser's work for this frame
                gl.Swap();
                const auto t3 = std::chrono::steady_clock::now();
                sim += std::chrono::duration<double, std::milli>(t1 - t0).count();
                // The renderer's stats are read after each EndFrame and added up here, because the
                // t1 to t2 interval alone could not tell our work from the time inside the driver.
                ours += r.stats().cpuMs;
                submit += r.stats().backendMs;
                finish += std::chrono::duration<double, std::milli>(t3 - t2).count();
            }
            const double n = static_cast<double>(state.iterations());
            state.counters["objects"] = objects;
            state.counters["drawCalls"] = r.stats().drawCalls;
            state.counters["particles"] = r.stats().particles;
            state.counters["ours_ms"] = (ours + sim) / n; // culling, batching, geometry, particles
            state.counters["driverSubmit_ms"] = submit / n; // inside GL calls
            state.counters["driverFinish_ms"] = finish / n; // rasterising until glFinish
        }
    }
}
// Each pair arrives as range(0) and range(1), width then height. Wall time is used because CPU
// time of the main thread would miss work the driver does on other threads.
BENCHMARK(BM_RenderGlOffscreen)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
