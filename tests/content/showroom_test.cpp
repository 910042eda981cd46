// The showroom and the theme previews: they build and run without complaint, the showroom
// holds every template the game loads, its effects run and its camera tours the bays.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/models/prefab_paths.h"
#include "content/scenes/showroom_effect_loop.h"
#include "content/scenes/showroom_sheets.h"
#include "content/scenes/showroom_tour.h"
#include "content/themes/theme.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"
#include "tests/content/content_fixture.h"

namespace {

using content_testing::ContentFixture;
using engine::GameObject;

// Runs the showroom scenes with a renderer on the null backend, so no graphics context is needed,
// and gathers every log line that is not at debug level. The tests then treat any such line as a
// failure.
class Showroom : public ContentFixture {
protected:
    Showroom() {
        engine().AddSystem<engine::Renderer>(engine(), engine::CreateNullBackend());
        m_sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Debug) complaints.emplace_back(line);
        });
    }
    // The sink's lambda holds this fixture's pointer, so it must be removed before the fixture
    // goes; a later log line would otherwise write into a destroyed object.
    ~Showroom() override { engine::Log::RemoveSink(m_sink); }

    /// The names of every template instance in the scene.
    std::set<std::string> TemplatesInScene() const {
        // A set, because one template may be placed many times and the caller only asks whether it
        // is there at all. The const_cast is there to reach engine(); the walk itself changes
        // nothing.
        std::set<std::string> out;
        for (GameObject* root : const_cast<Showroom*>(this)->engine().rootObjects())
            Collect(*root, out);
        return out;
    }
    static void Collect(const GameObject& go, std::set<std::string>& out) {
        // The walk goes on below an object that came from a template, so templates nested inside
        // others are found too.
        if (go.prefab()) out.insert(go.prefab()->path());
        for (engine::Transform* c : go.transform().children())
            Collect(c->gameObject(), out);
    }

    std::vector<std::string> complaints;

private:
    int m_sink = 0;
};

TEST_F(Showroom, HoldsEveryTemplateTheGameLoads) {
    engine().LoadSceneNow("showroom");
    Step(3);
    const std::set<std::string> shown = TemplatesInScene();
    std::vector<std::string> wanted(content::paths::kBikes.begin(), content::paths::kBikes.end());
    wanted.insert(wanted.end(), content::paths::kTraffic.begin(), content::paths::kTraffic.end());
    wanted.insert(wanted.end(), content::paths::effect::kAll.begin(),
                  content::paths::effect::kAll.end());
    for (std::string_view p :
         {content::paths::kRider, content::paths::kRamp, content::paths::kFinishArch,
          content::paths::kDistanceBoard, content::paths::kCone, content::paths::kBarrier,
          content::paths::kWaterBarrier, content::paths::kFuelCan, content::paths::kBikeShadow})
        wanted.emplace_back(p);
    for (int i = 0; i < content::paths::kTrophyCount; ++i)
        wanted.push_back(content::paths::TrophyPath(i));
    // Every theme is paired with every role except the run-out piece and the backdrop, which this
    // test does not require in the showroom.
    for (std::string_view theme : content::paths::kThemes)
        for (std::string_view role : content::paths::theme::kAll)
            if (role != content::paths::theme::kRunOutPiece &&
                role != content::paths::theme::kBackdrop)
                wanted.push_back(content::paths::ThemePath(theme, role));
    for (const std::string& w : wanted)
        EXPECT_TRUE(shown.count(w)) << w << " is missing from the showroom";
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(complaints.empty()) << complaints.front();
}

TEST_F(Showroom, EffectsRunAndTheCameraToursTheBays) {
    engine().LoadSceneNow("showroom");
    Step(30);
    // Everything under an effect loop plays (the bursts are replayed); the fuel cans' pick-up
    // bursts wait to be collected.
    int looped = 0;
    for (content::scenes::ShowroomEffectLoop* loop :
         engine().FindObjectsOfType<content::scenes::ShowroomEffectLoop>())
        for (engine::ParticleSystem* ps :
             loop->gameObject().GetComponentsInChildren<engine::ParticleSystem>()) {
            ++looped;
            EXPECT_TRUE(ps->isPlaying()) << ps->gameObject().name();
            EXPECT_GT(ps->particleCount(), 0) << ps->gameObject().name();
        }
    // Without this count the loops above would pass when no effect loop was found. It asks for at
    // least as many particle systems as there are listed effects.
    EXPECT_GE(looped, static_cast<int>(content::paths::effect::kAll.size()));
    for (engine::ParticleSystem* ps : engine().FindObjectsOfType<engine::ParticleSystem>())
        if (ps->gameObject().name() == content::paths::kFuelCanBurst) {
            EXPECT_FALSE(ps->isPlaying());
        }

    auto* tour = engine().FindObjectOfType<content::scenes::ShowroomTour>();
    ASSERT_NE(tour, nullptr);
    ASSERT_GE(tour->stops.size(), 8u);
    const engine::Vector3 first = tour->transform().position();
    // One full dwell should carry the tour on by one stop, wherever within the current stop it was
    // standing.
    StepSeconds(tour->dwell);
    const engine::Vector3 second = tour->transform().position();
    EXPECT_GT(engine::Vector3::Distance(first, second), 50.f)
        << "the camera moved on to the next bay";
    // The extra 0.1 lands just inside the second round. With 8 stops of 5 seconds, for instance,
    // time 40.1 must give stop 0 again rather than an index of 8.
    EXPECT_EQ(tour->StopAt(tour->dwell * static_cast<float>(tour->stops.size()) + 0.1f), 0)
        << "and comes round again";
}

TEST_F(Showroom, EveryBayAndSheetBuildsWithoutComplaint) {
    std::vector<std::string> scenes = {"showroom_bikes",   "showroom_world",    "showroom_traffic",
                                       "showroom_effects", "showroom_trophies", "showroom_coast",
                                       "showroom_city",    "showroom_desert"};
    for (const std::string& sheet : content::scenes::ShowroomSheetNames())
        scenes.push_back(sheet);
    for (const std::string& scene : scenes) {
        // This assertion ends the whole test, so the scenes listed after an unregistered one are
        // not tried.
        ASSERT_TRUE(engine().sceneManager().Has(scene)) << scene;
        engine().LoadSceneNow(scene);
        Step(2);
        EXPECT_NE(engine().FindObjectOfType<engine::Camera>(), nullptr) << scene;
    }
    // The list is not cleared between scenes, so it covers all the loads above, and the message
    // shows the earliest complaint.
    EXPECT_TRUE(complaints.empty()) << complaints.front();
}

TEST_F(Showroom, PreviewsRideUpTheRoadWithTheCameraBehind) {
    for (const content::themes::Theme* theme : content::themes::AllThemes())
        for (std::string_view weather : {"", "_rain", "_snow"}) {
            // For a theme named coast this gives preview_coast, preview_coast_rain and
            // preview_coast_snow.
            const std::string scene = "preview_" + std::string(theme->name) + std::string(weather);
            engine().LoadSceneNow(scene);
            GameObject* player = engine().Find("Player");
            ASSERT_NE(player, nullptr) << scene;
            const float z0 = player->transform().position().z;
            StepSeconds(1.0);
            const float z1 = player->transform().position().z;
            // The distance is covered in one second, so 25 here means an average above 25 units
            // per second towards positive z.
            EXPECT_GT(z1 - z0, 25.f) << scene << " rides at race speed";
            engine::Camera* cam = engine().FindObjectOfType<engine::Camera>();
            ASSERT_NE(cam, nullptr);
            // The bike rides towards positive z, so a smaller z puts the camera behind it; both
            // positions are read after the same step.
            EXPECT_LT(cam->transform().position().z, z1) << "behind the bike";
            EXPECT_GT(cam->transform().position().y, 1.f);
        }
    EXPECT_TRUE(complaints.empty()) << complaints.front();
}

} // namespace
