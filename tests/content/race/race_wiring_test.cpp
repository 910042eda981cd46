// The race scenes as the game plays them: built and wired, loaded through the interface root
// and started. One table over the three scenes.
#include "content/race/race_wiring.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/models/prefab_paths.h"
#include "content/race/race_scenes.h"
#include "content/riding/riding_layers.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/bike/forworld_drive.h"
#include "game/race/game.h"
#include "game/race/ui_core.h"
#include "game/race/ui_timeout.h"
#include "game/race/ui_win.h"
#include "game/road/dynamic_map.h"
#include "game/road/end.h"
#include "game/road/fuel.h"
#include "game/road/impactor.h"
#include "game/road/line_list.h"
#include "game/road/toendscene.h"
#include "game/road/weather.h"
#include "game/traffic/ai_npc.h"
#include "game/traffic/enemyfather.h"
#include "tests/content/first_scene_fixture.h"

namespace {

namespace race = content::race;
namespace road = content::paths::road;
namespace tag = content::riding::tag;
using engine::GameObject;
using motoway::gamestate;

// The first scene loaded on a 1280 x 720 screen, its interface root sending the race to the
// scene under test, built here so its parts are at hand.
class RaceWiringTest : public content_testing::FirstSceneFixture,
                       public ::testing::WithParamInterface<const race::RaceSceneSettings*> {
protected:
    RaceWiringTest() {
        const std::string name = "wired " + std::string(GetParam()->sceneName);
        engine().sceneManager().Register(
            name, [this](engine::Engine& e) { parts = race::BuildWiredRace(e, *GetParam()); });
        engine().setScreenSize(1280, 720);
        engine().LoadSceneNow(content::kFirstScene);
        Step(2);
        core = motoway::UI_core::Single();
        if (!core) return;
        core->scenelist = {name};
        core->loadscene(0);
        Step(2);
        race = motoway::game::Single();
    }

    /// Plays the level `level` (1-based) from the next scene load on.
    void PlayLevel(int level) {
        motoway::game_data::Single().userdata.nowlevel = level - 1;
        core->loadscene(0);
        Step(2);
        race = motoway::game::Single();
    }

    race::ThemedRaceParts parts;
    motoway::UI_core* core = nullptr;
    motoway::game* race = nullptr;
};

bool HasTaggedCollider(const GameObject& go, bool trigger) {
    for (const engine::Collider* c : go.GetComponents<engine::Collider>())
        if (c->isTrigger() == trigger && go.CompareTag(tag::kEnemy)) return true;
    return false;
}

// The road builder holds every piece in road order with its knockables, each an impactor of
// the kind recorded for it and made as that kind (a lamp post heavy from the start); one lane
// path per piece, with four lanes of markers on the scenes whose traffic follows the lanes; the
// blocker and the run-out, hidden until the finish.
TEST_P(RaceWiringTest, TheRoadBuilderHoldsThePiecesWithTheirImpactorsAndLanes) {
    ASSERT_NE(race, nullptr);
    ASSERT_TRUE(race->map);
    const motoway::dynamicMap& map = *race->map;
    EXPECT_EQ(race->hasrow, GetParam()->hasrow);
    ASSERT_EQ(map.mapObjList.size(), parts.pieces.size());
    ASSERT_EQ(map.implists.size(), parts.pieces.size());
    ASSERT_EQ(map.linelistcount.size(), parts.pieces.size());
    std::set<motoway::Impactor::imptype> kinds;
    for (std::size_t i = 0; i < parts.pieces.size(); ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        const race::RoadPieceParts& piece = parts.pieces[i];
        EXPECT_EQ(map.mapObjList[i].get(), piece.piece);
        ASSERT_EQ(map.implists[i].size(), piece.knockables.size());
        for (const race::Knockable& k : piece.knockables) {
            const auto* imp = k.object->GetComponent<motoway::Impactor>();
            ASSERT_NE(imp, nullptr) << k.object->name();
            EXPECT_NE(std::find(map.implists[i].begin(), map.implists[i].end(), imp),
                      map.implists[i].end());
            EXPECT_EQ(imp->imp, k.kind);
            EXPECT_EQ(imp->nowimptype, k.kind) << "made as its own kind";
            ASSERT_TRUE(imp->rig);
            EXPECT_EQ(imp->rig->mass() == 10000.f, k.kind == motoway::Impactor::imptype::ludeng);
            kinds.insert(k.kind);
        }
        const motoway::line_list& lanes = *map.linelistcount[i];
        EXPECT_EQ(&lanes.gameObject(), piece.lanePath);
        if (!GetParam()->hasrow) {
            EXPECT_TRUE(lanes.allline.empty()) << "free traffic needs no lane markers";
            continue;
        }
        ASSERT_EQ(lanes.allline.size(), std::size_t(race::kLanePoints - 1));
        for (const auto& segment : lanes.allline) {
            ASSERT_EQ(segment.size(), std::size_t(race::kLaneCount));
            EXPECT_NEAR(segment.front()->position().x - segment.back()->position().x, 9.f, 1e-3f)
                << "lanes 0 to 3 from x = +4.5 to -4.5";
        }
    }
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_EQ(map.wall.get(), parts.wall);
    EXPECT_TRUE(map.changeEndScene);
    EXPECT_TRUE(map.openDynamicMap);
    ASSERT_TRUE(map.toend);
    EXPECT_EQ(&map.toend->gameObject(), parts.runOut.object);
    EXPECT_FALSE(parts.runOut.object->activeSelf()) << "hidden until the finish";
    EXPECT_EQ(map.toend->objlist.size(), std::size_t(race::kRunOutPieces));
    EXPECT_FLOAT_EQ(map.toend->longs, road::kRunOutLength);

    // The spawner drops the can template on no more points than there are lanes; on the
    // lane-following scenes the road builder has handed it a lane cursor far down the road.
    const motoway::enemyfather* spawner = motoway::enemyfather::Single();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(&spawner->gameObject(), parts.spawner.object);
    EXPECT_GE(spawner->RefreshList.size(), 1u);
    EXPECT_LE(spawner->RefreshList.size(), std::size_t(race::kLaneCount));
    ASSERT_EQ(spawner->proplist.size(), 1u);
    EXPECT_EQ(&spawner->proplist[0]->gameObject(), parts.fuelCan);
    if (GetParam()->hasrow) {
        ASSERT_TRUE(spawner->rowtransform);
        EXPECT_EQ(spawner->rowid, static_cast<int>(parts.pieces.size()) - 1);
        EXPECT_EQ(spawner->rowtransform->parent(), &parts.pieces.back().lanePath->transform())
            << "a centre point of the last piece's lane path";
    }
}

// The race's car templates drive themselves and sound a horn (all three horns among them),
// crash through their hull and count passes through their zone; the fuel can and the finish
// line carry their components on the template, so the copies the game makes have them, each
// referring to its own parts; the weather is the race's.
TEST_P(RaceWiringTest, TemplatesCarryTheirComponentsIntoTheirCopies) {
    ASSERT_NE(race, nullptr);
    ASSERT_EQ(race->enemylist.size(), parts.traffic.size());
    ASSERT_FALSE(parts.traffic.empty());
    std::set<motoway::musicclass> horns;
    for (std::size_t i = 0; i < parts.traffic.size(); ++i) {
        GameObject& car = *race->enemylist[i];
        SCOPED_TRACE(car.name());
        EXPECT_EQ(&car, parts.traffic[i]);
        const auto* driver = car.GetComponent<motoway::AI_NPC>();
        ASSERT_NE(driver, nullptr);
        horns.insert(driver->afterhorn_music);
        EXPECT_TRUE(HasTaggedCollider(car, true)) << "the pass zone";
        engine::Transform* hull = car.transform().Find(race::kCarHull);
        ASSERT_NE(hull, nullptr);
        EXPECT_TRUE(HasTaggedCollider(hull->gameObject(), false)) << "the hull";
    }
    EXPECT_EQ(horns, (std::set<motoway::musicclass>{motoway::musicclass::after1,
                                                    motoway::musicclass::after2,
                                                    motoway::musicclass::after3}));

    GameObject& can = engine().Instantiate(*parts.fuelCan, {0.f, 3.f, 20.f}, {});
    const auto* pickup = can.GetComponent<motoway::fuel>();
    ASSERT_NE(pickup, nullptr);
    ASSERT_TRUE(pickup->par);
    EXPECT_TRUE(pickup->par->transform().IsChildOf(can.transform()));

    if (parts.weather.object && race->wether) {
        EXPECT_EQ(race->wether.get(), parts.weather.object);
        const auto* w = parts.weather.object->GetComponent<motoway::weather>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->rain.get(), parts.weather.rain);
        EXPECT_EQ(w->snow.get(), parts.weather.snow);
    }

    core->gamestart();
    race->gamestart();
    Step(2);
    ASSERT_TRUE(race->End);
    GameObject& finish = race->End->gameObject();
    EXPECT_NE(&finish, parts.finish.root) << "a copy at the finish";
    EXPECT_FLOAT_EQ(finish.transform().position().z, race->maxdistance);
    const auto* markers = finish.GetComponent<motoway::end>();
    ASSERT_NE(markers, nullptr);
    ASSERT_TRUE(markers->plane && markers->start1 && markers->start2);
    for (const GameObject* part :
         {markers->plane.get(), markers->start1.get(), markers->start2.get()})
        EXPECT_TRUE(part->transform().IsChildOf(finish.transform())) << part->name();
    EXPECT_EQ(markers->planelist.size(), 7u) << "the copy has started its markers";
    // Each board shows its distance on a canvas standing in the world, so the chase camera sees it.
    ASSERT_TRUE(markers->planelist.front());
    const GameObject& label = markers->planelist.front()->transform().GetChild(0)->gameObject();
    const auto* number = label.GetComponent<engine::Text>();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text(), "20");
    const auto* canvas = label.GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode(), engine::RenderMode::WorldSpace);
}

/// How far the road runs on unbroken from `z`: the far end of the shown pieces that touch end
/// to end from the one under `z`.
float RoadEndFrom(const motoway::dynamicMap& map, float z) {
    std::vector<std::pair<float, float>> spans;
    for (std::size_t i = 0; i < map.mapObjList.size(); ++i) {
        const GameObject* piece = map.mapObjList[i].get();
        if (!piece || !piece->activeSelf()) continue;
        const float c = piece->transform().position().z, half = map.mapintervallist[i] * 0.5f;
        spans.emplace_back(c - half, c + half);
    }
    std::sort(spans.begin(), spans.end());
    float reach = z;
    for (const auto& [from, to] : spans)
        if (from <= reach + 1e-3f && to > reach) reach = to;
    return reach;
}

// A minute of riding a long level: at every frame the road runs on unbroken at least as far
// as the traffic spawner, 125 ahead of the bike, while the pieces are recycled behind it.
TEST_P(RaceWiringTest, TheRoadRunsAheadOfTheBikeForAMinuteOfRiding) {
    ASSERT_NE(core, nullptr);
    PlayLevel(10);
    ASSERT_NE(race, nullptr);
    ASSERT_TRUE(race->map && race->player);
    core->gamestart();
    race->gamestart();
    for (int frame = 0; frame < 60 * 20 && race->state() != gamestate::start; ++frame)
        Step(1);
    ASSERT_EQ(race->state(), gamestate::start);
    const float startZ = race->player->position().z;
    for (int frame = 0; frame < 60 * 60 && !race->map->toendmap; ++frame) {
        Step(1);
        const float z = race->player->position().z;
        ASSERT_GE(RoadEndFrom(*race->map, z), z + 125.f) << "frame " << frame << " at z " << z;
    }
    EXPECT_GT(race->map->index, static_cast<int>(parts.pieces.size()))
        << "every piece was recycled at least once; the bike rode from " << startZ << " to "
        << race->player->position().z;
}

// From the main menu to the end of the race: play is clicked, the camera's intro and the
// countdown run, a drag held on the screen steers; the bike crosses the finish, coasts the
// run-out and stops with the results up, unless crashes in the traffic cost so much time that
// the time-out screen comes up instead.
TEST_P(RaceWiringTest, ARaceRunsFromThePlayButtonToItsEnd) {
    ASSERT_NE(race, nullptr);
    Play("f4 click Interface/UI_core/menu/index/play\n"
         "f30 pointer down 640 300\n"
         "f430 pointer move 600 300\n"
         "f560 pointer move 640 300\n");
    std::vector<gamestate> seen{race->state()};
    std::size_t mostCars = 0;
    constexpr int kMaxFrames = 60 * 180;
    for (int frame = 0; frame < kMaxFrames && race->state() != gamestate::stop &&
                        race->state() != gamestate::gamestop;
         ++frame) {
        Step(1);
        ASSERT_EQ(motoway::game::Single(), race) << "the race scene was reloaded";
        if (race->state() != seen.back()) seen.push_back(race->state());
        mostCars = std::max(mostCars, engine().FindObjectsOfType<motoway::AI_NPC>().size());
    }
    EXPECT_GT(mostCars, 0u) << "traffic on the road";
    const std::vector<gamestate> finished{gamestate::wait,  gamestate::ready,   gamestate::start,
                                          gamestate::toend, gamestate::notfuel, gamestate::stop};
    const std::vector<gamestate> timedOut{gamestate::wait, gamestate::ready, gamestate::start,
                                          gamestate::gamestop};
    if (seen == timedOut) {
        const bool shown =
            (core->timeout && core->timeout->gameObject().activeSelf()) ||
            (core->timeout_nodieed && core->timeout_nodieed->gameObject().activeSelf());
        EXPECT_TRUE(shown) << "the time-out screen is up";
        return;
    }
    ASSERT_EQ(seen, finished);
    EXPECT_GE(race->nowdistance, race->maxdistance);
    ASSERT_TRUE(core->win);
    EXPECT_TRUE(core->win->gameObject().activeSelf()) << "the results are shown";
}

INSTANTIATE_TEST_SUITE_P(EveryScene, RaceWiringTest, ::testing::ValuesIn(race::AllRaceScenes()),
                         [](const auto& info) { return std::string(info.param->sceneName); });

} // namespace
