/*
 * Drives the whole program in process: each test builds a command line, hands it to Main through
 * the fixture, and judges the run by its exit code, its error text and the JSON state it dumps.
 * Run hooks let a test look into the live engine after boot or after each frame, or change the
 * game there, and copy out what it needs before Main returns. Runs within one test share the data
 * folder and the dump path, so a later run finds the earlier one's save unless it brings a folder
 * of its own. The error text is cleared by the fixture's next run and has to be checked before it.
 */
#include "app/run.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/boot/game_services.h"
#include "content/race/race_scenes.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/message_handlers.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/single_instance.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_component.h"
#include "engine/render/texture.h"
#include "engine/sdk/deep_link_plugin.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"
#include "game/race/game.h"
#include "game/road/prop_basic.h"
#include "tests/support/message_inbox.h"

namespace app {
namespace {

using testing::HasSubstr;

/// Headless runs of the whole program in a temporary folder of their own.
class AppRun : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string
        // ending in them. `dir` is set only once the folder exists.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "motoway-run-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // A runtime folder of its own, so the hand-over socket of a run is never the user's.
        if (const char* before = std::getenv("XDG_RUNTIME_DIR")) runtimeBefore = before;
        std::filesystem::create_directory(RuntimeDir());
        // create_directory follows the umask; replacing the permissions gives exactly 0700, which
        // the XDG specification demands of a runtime folder.
        std::filesystem::permissions(RuntimeDir(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        setenv("XDG_RUNTIME_DIR", RuntimeDir().c_str(), 1);
    }
    void TearDown() override {
        // An unset variable and an empty one are different things, so the old state is kept as an
        // optional: no value means it was unset and has to be unset again.
        if (runtimeBefore)
            setenv("XDG_RUNTIME_DIR", runtimeBefore->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        std::filesystem::remove_all(dir);
        engine::Log::SetConsoleEnabled(true);
    }
    std::filesystem::path DataDir() const { return dir / "data"; }
    std::filesystem::path RuntimeDir() const { return dir / "run"; }

    // Completes the command line and runs it. The defaults go in at the front, so {"--frames",
    // "2"} becomes motoway --headless --data-dir D --assets A --frames 2, with the program's name
    // first as Main expects. A default is left out when the test names its own --assets or asks
    // for a --level. Both streams are emptied first, so `err` holds the text of the latest run
    // only.
    int Run(std::vector<std::string> args, const RunHooks& hooks = {}) {
        if (std::find(args.begin(), args.end(), "--assets") == args.end())
            args.insert(args.begin(), {"--assets", MOTOWAY_TEST_ASSETS_DIR});
        // A level run brings its own data folder.
        if (std::find(args.begin(), args.end(), "--level") == args.end())
            args.insert(args.begin(), {"--data-dir", DataDir().string()});
        args.insert(args.begin(), {"motoway", "--headless"});
        out.str({});
        err.str({});
        return Main(args, out, err, hooks);
    }
    // Writes a file into the test's folder, replacing one of the same name, and returns its full
    // path. The unnamed stream is closed at the end of its statement, so the text is on disk
    // before a run reads it.
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    // Reads the dump anew on each call; parsing throws when the file is missing or empty. Nothing
    // deletes it between two runs of a test, so the exit code has to be asserted first, or an
    // earlier run's dump could be read as the new one's.
    nlohmann::json Dump() {
        std::ifstream in(dir / "out.json");
        return nlohmann::json::parse(in);
    }
    std::string DumpPath() const { return (dir / "out.json").string(); }

    std::filesystem::path dir;
    // Holds no value when XDG_RUNTIME_DIR was not set before the test.
    std::optional<std::string> runtimeBefore;
    std::ostringstream out, err;
};

TEST_F(AppRun, HeadlessRunDumpsItsState) {
    // 120 frames of 0.02 s make the 2.4 s expected of both clocks; with a time scale of 1 they
    // must agree.
    ASSERT_EQ(Run({"--frames", "120", "--dt", "0.02", "--dump", DumpPath()}), 0) << err.str();
    const nlohmann::json d = Dump();
    EXPECT_EQ(d["frameCount"], 120);
    EXPECT_EQ(d["time"].get<double>(), 2.4); // exactly: the dump rounds away float noise
    EXPECT_EQ(d["unscaledTime"].get<double>(), 2.4);
    EXPECT_EQ(d["timeScale"].get<double>(), 1.0);
    // The first scene puts the first race scene beneath the interface.
    EXPECT_EQ(d["scene"], content::race::kRaceSceneNames[0]);
    EXPECT_EQ(d["race"]["state"], -100) << "its race waits for play";
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data")) << "the data folder is created";
    // No half-written neighbour of the dump may be left behind after a successful run.
    EXPECT_FALSE(std::filesystem::exists(DumpPath() + ".tmp"));
    EXPECT_TRUE(err.str().empty()) << err.str();
}

// The repository's ride script plays a whole race: the dump shows it stopped past the finish.
TEST_F(AppRun, TheRideScriptRidesARaceToItsEnd) {
    // The script's drag is laid out for the traffic of one seed.
    ASSERT_EQ(Run({"--script", MOTOWAY_RIDE_SCRIPT, "--seed", "4", "--dump", DumpPath()}), 0)
        << err.str();
    // Copied by value: Dump() returns a temporary, and a reference to one of its elements would
    // dangle after this statement.
    const nlohmann::json race = Dump()["race"];
    ASSERT_TRUE(race.is_object());
    EXPECT_EQ(race["state"], 500);
    EXPECT_GT(race["maxdistance"].get<double>(), 0.0);
    EXPECT_GE(race["nowdistance"].get<double>(), race["maxdistance"].get<double>());
    EXPECT_GT(race["nowlasttime"].get<double>(), 0.0) << "in time";
    EXPECT_EQ(race["speed"].get<double>(), 0.0);
    EXPECT_FALSE(race["isdrive"].get<bool>());
    // The third entry of the position is z, the direction of travel. This checks that the bike
    // itself is past the finish, where the line on nowdistance checks the race's own count.
    EXPECT_GE(race["position"][2].get<double>(), race["maxdistance"].get<double>());
    EXPECT_EQ(race["timeScale"].get<double>(), 1.0);
}

// Play pressed once the interstitial is in: the race waits for it and starts at its close.
TEST_F(AppRun, PlayAfterTheInterstitialIsInShowsItAndTheRaceStartsAtItsClose) {
    // Frames last a sixtieth of a second by default, so frame 120 is two seconds in. The dump one
    // frame after the click catches the race still waiting, and the quit at frame 130 leaves nine
    // more frames for the advert to close and the race to start.
    const std::string script =
        Write("ad.txt", "f120 click Interface/UI_core/menu/index/play\n"
                        "f121 dump " +
                            (dir / "during.json").string() + "\nf130 quit\n");
    ASSERT_EQ(Run({"--script", script, "--dump", DumpPath()}), 0) << err.str();
    std::ifstream during(dir / "during.json");
    EXPECT_EQ(nlohmann::json::parse(during)["race"]["state"], -100) << "waiting for the advert";
    const nlohmann::json d = Dump();
    EXPECT_EQ(d["race"]["state"], 100);
    EXPECT_EQ(d["adverts"], nlohmann::json::parse(
                                R"([{"asked": 0, "kind": "interstitial", "outcome": "watched"}])"));
    EXPECT_EQ(d["tips"], nlohmann::json::array());

    // The same script again on the same data folder, now with no adverts to be had. It also writes
    // during.json anew, which is not read a second time.
    ASSERT_EQ(Run({"--ads", "none", "--script", script, "--dump", DumpPath()}), 0) << err.str();
    EXPECT_EQ(Dump()["race"]["state"], 100) << "no interstitial: the race starts at once";
    EXPECT_EQ(Dump()["adverts"], nlohmann::json::array());
}

/// Points the system's temporary folder into the test's own for a level run's data folder.
class TemporaryFolderIn {
public:
    // std::filesystem::temp_directory_path() reads TMPDIR, so the object has to be built before
    // the run and live until after it. In a test body it is destroyed before TearDown removes the
    // folder it points to.
    explicit TemporaryFolderIn(const std::filesystem::path& folder) {
        if (const char* before = std::getenv("TMPDIR")) m_before = before;
        std::filesystem::create_directories(folder);
        setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolderIn() {
        if (m_before)
            setenv("TMPDIR", m_before->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

private:
    std::optional<std::string> m_before;
};

/// A solid box tagged `tag` in the race scene, as a car's body (on a kinematic body) or a
/// piece of hard scenery.
void PutObstacle(engine::Engine& e, const char* tag, engine::Vector3 at, bool car) {
    engine::GameObject& box = e.CreateGameObject(tag);
    box.setTag(tag);
    // The kinematic body lets the box count as a car without being pushed about by forces; scenery
    // gets a collider alone.
    if (car) box.AddComponent<engine::Rigidbody>().setIsKinematic(true);
    auto& shape = box.AddComponent<engine::BoxCollider>();
    shape.setSize({1.8f, 1.5f, 4.4f});
    // Raised by half the height of 1.5, so the box reaches from 0 to 1.5 above `at` and stands on
    // the road instead of sinking into it.
    shape.setCenter({0.f, 0.75f, 0.f});
    box.transform().setPosition(at);
}

// The bot plays the first level of the test scene, with a car of ours in the middle of the road
// and a block where the bot would pass it, and a pick-up in a free lane: it passes the cars and
// the blocks without a crash, rides through the pick-up, stops after the finish and presses the
// results' button; the run ends with the race scene reloaded.
TEST_F(AppRun, TheBotPlaysALevelToItsEndAndTheRunStopsThere) {
    TemporaryFolderIn temporary(dir / "tmp");
    constexpr float kPickUpX = 1.5f, kPickUpZ = 600.f;
    bool placed = false;
    // Stays empty if the bike never reaches the pick-up's z, which the test then reports instead
    // of comparing a made-up position.
    std::optional<float> xAtPickUp;
    RunHooks hooks;
    // Runs after each frame. The game is looked up anew every time, since the race scene is
    // reloaded at the end of a level and a kept pointer could outlive it.
    hooks.afterFrame = [&](engine::Engine& e) {
        const motoway::game* race = motoway::game::Single();
        if (!race || !race->player) return;
        // The obstacles go in once, while the race still waits, so they stand before the bike
        // moves. `placed` stays true, so the fresh scene after the reload gets none.
        if (!placed && race->state() == motoway::gamestate::wait) {
            placed = true;
            // The car's box covers x from -0.9 to 0.9 and z from 247.8 to 252.2. The block behind
            // it covers x from -3.9 to -2.1 and z from 259.8 to 264.2, so a bike swerving left
            // round the car meets it soon after.
            PutObstacle(e, "enemy", {0.f, 0.f, 250.f}, true);
            PutObstacle(e, "scene1", {-3.f, 0.f, 262.f}, false);
            e.CreateGameObject("pick-up")
                .AddComponent<motoway::prop_basic>()
                .transform()
                .setPosition({kPickUpX, 0.5f, kPickUpZ});
        }
        // Takes x on the first frame at or past the pick-up, because a frame seldom ends exactly
        // at z 600. Later frames must not overwrite it, as the bike may have changed lanes by
        // then.
        if (!xAtPickUp && race->player->position().z >= kPickUpZ)
            xAtPickUp = race->player->position().x;
    };
    ASSERT_EQ(Run({"--autoplay", "--level", "1", "--seed", "1", "--dump", DumpPath()}, hooks), 0)
        << err.str();
    const nlohmann::json d = Dump();
    // A reference into `d`, which has to stay alive as long as `last` is used.
    const nlohmann::json& last = d["lastRace"];
    ASSERT_TRUE(last.is_object()) << d.dump(2);
    EXPECT_EQ(last["state"], 500);
    EXPECT_EQ(last["crashes"], 0);
    EXPECT_EQ(last["level"], 1);
    EXPECT_GT(last["nowlasttime"].get<double>(), 0.0) << "in time";
    EXPECT_GE(last["pastFinish"].get<double>(), 0.0);
    EXPECT_GT(last["seconds"].get<double>(), 10.0);
    ASSERT_TRUE(xAtPickUp);
    EXPECT_NEAR(*xAtPickUp, kPickUpX, 0.6f) << "through the pick-up";
    EXPECT_EQ(d["race"]["state"], -100) << "a fresh race scene waits";
    EXPECT_TRUE(std::filesystem::is_empty(dir / "tmp")) << "the level's data folder is gone";
    EXPECT_FALSE(std::filesystem::exists(DataDir())) << "no folder of the player's was used";
}

// On level 4, seed 3 the bot takes a ramp with sideways speed and lands against the right-hand
// wall. A bike free to pitch was knocked onto its tail there and stood still until the time ran
// out; riding, its rotation stays frozen, as after every restart, and it rides on to the finish.
TEST_F(AppRun, ABikeLandingFromARampAgainstTheWallRidesOn) {
    TemporaryFolderIn temporary(dir / "tmp");
    ASSERT_EQ(Run({"--autoplay", "--level", "4", "--seed", "3", "--dump", DumpPath()}), 0)
        << err.str();
    // The race that was ridden is found under lastRace; the entry "race" describes the scene now
    // loaded, which after a level run is a fresh one still waiting.
    const nlohmann::json last = Dump()["lastRace"];
    EXPECT_EQ(last["state"], 500) << last.dump();
    EXPECT_GT(last["nowlasttime"].get<double>(), 0.0) << "in time, without a revive";
    EXPECT_TRUE(last["adverts"].empty());
}

// The bot ends a level as a player would. Level 5 is a trophy level: cleared, the trophy earned
// and the reward paid. Asked to double, it watches the video and is paid twice the reward; with
// no video to be had, the player's tip shows and the single reward is taken instead.
TEST_F(AppRun, TheBotTakesTheResultsRewardOrDoublesItByAVideo) {
    TemporaryFolderIn temporary(dir / "tmp");
    // `doubled` is what has to come out, not what was asked for: the third case asks to double as
    // the second does, but without adverts it has to end with the single reward and one tip.
    const struct {
        std::vector<std::string> args;
        int level;
        bool doubled;
        std::vector<std::string> tips;
    } cases[] = {
        {{"--level", "5"}, 5, false, {}},
        {{"--level", "1", "--autoplay-double"}, 1, true, {}},
        {{"--level", "1", "--autoplay-double", "--ads", "none"},
         1,
         false,
         {"No video is available right now. Please try again later."}},
    };
    // Each level run has a data folder of its own, so no case inherits money, stars or trophies
    // from the one before.
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--autoplay", "--seed", "1", "--dump", DumpPath()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ASSERT_EQ(Run(args), 0) << err.str();
        const nlohmann::json d = Dump();
        const nlohmann::json& last = d["lastRace"];
        const nlohmann::json& save = d["save"];
        SCOPED_TRACE(last.dump());
        ASSERT_EQ(last["state"], 500);
        EXPECT_GE(last["stars"].get<int>(), 1);
        // The single reward is the sum of two parts. With a moneynum of 100 and an addmoney of 20,
        // reaulemoney would have to be 120, or 240 when doubled.
        const int single = last["moneynum"].get<int>() + last["addmoney"].get<int>();
        EXPECT_GT(last["moneynum"].get<int>(), 0);
        EXPECT_EQ(last["reaulemoney"], c.doubled ? 2 * single : single);
        EXPECT_EQ(save["money_"], last["reaulemoney"]) << "a level run's save starts with none";
        // nowlevel counts the levels cleared. A run at level 5 starts with 4, and clearing it
        // makes 5; leverStar likewise grows by one entry for the level just ridden.
        EXPECT_EQ(save["nowlevel"], c.level);
        EXPECT_EQ(save["leverStar"].size(), static_cast<std::size_t>(c.level));
        if (c.level == 5) {
            // Asserted before the element is read, since indexing a constant JSON array past its
            // end is undefined.
            ASSERT_FALSE(save["getachievement"].empty());
            EXPECT_EQ(save["getachievement"][0], 1) << "the level-5 trophy";
        }
        // An empty list of tips becomes the empty JSON array, so the first two cases also prove
        // that no tip was shown.
        EXPECT_EQ(d["tips"], nlohmann::json(c.tips));
        const nlohmann::json& adverts = last["adverts"];
        if (c.doubled) {
            ASSERT_EQ(adverts.size(), 1u);
            EXPECT_EQ(adverts[0]["asked"], 1);
            EXPECT_EQ(adverts[0]["outcome"], "watched");
        } else {
            EXPECT_TRUE(adverts.empty());
        }
    }
}

// On its first time-out a new player is given more time and bike "2" for nothing; the bot takes
// it and rides on. Timed out again, it gives up: the race ends from the regular time-out screen
// and the menus are back.
TEST_F(AppRun, TheBotTakesMoreTimeOnceAndGivesUpTheNextTime) {
    TemporaryFolderIn temporary(dir / "tmp");
    int cuts = 0;
    // Set when the race is seen stopped, cleared by each cut. It ties the second cut to a time-out
    // that really happened after the first.
    bool stoppedSinceCut = false;
    RunHooks hooks;
    hooks.afterFrame = [&](engine::Engine&) {
        motoway::game* race = motoway::game::Single();
        if (!race) return;
        if (race->state() == motoway::gamestate::gamestop) stoppedSinceCut = true;
        // Run the clock down in the open road, then again once the race has gone on after it.
        const bool riding = race->state() == motoway::gamestate::start && race->nowdistance > 120.f;
        // The first cut comes once the bike is past 120. The second waits until the race has
        // stopped, is running again and has more than 5 s on its clock, which shows that the extra
        // time was granted. After two cuts neither condition holds, so the clock is left alone.
        if (riding && (cuts == 0 || (cuts == 1 && stoppedSinceCut && race->nowlasttime > 5.f))) {
            // A small rest and not zero, so the game's own countdown reaches the end and takes its
            // regular way into the time-out.
            race->nowlasttime = 0.2f;
            ++cuts;
            stoppedSinceCut = false;
        }
    };
    ASSERT_EQ(Run({"--autoplay", "--level", "1", "--seed", "1", "--dump", DumpPath()}, hooks), 0)
        << err.str();
    const nlohmann::json d = Dump();
    EXPECT_EQ(cuts, 2);
    EXPECT_EQ(d["lastRace"]["state"], 250) << "given up at the time-out";
    // Bike "1" belongs to a new player from the start, so "2" is what the first time-out added.
    EXPECT_EQ(d["save"]["hascarid"], nlohmann::json::array({"1", "2"})) << "the free bike";
    EXPECT_EQ(d["save"]["nowlevel"], 0) << "not cleared";
    EXPECT_EQ(d["race"]["state"], -100) << "a fresh race scene waits";
}

TEST_F(AppRun, ALevelRunStartsAtThatLevelOnTheBikeItNames) {
    TemporaryFolderIn temporary(dir / "tmp");
    const struct {
        std::vector<std::string> bike;
        std::vector<std::string> owned;
        int usecar;
    } cases[] = {{{}, {"1"}, 0}, {{"--bike", "3"}, {"1", "3"}, 2}};
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--level", "3", "--frames", "3", "--dump", DumpPath()};
        args.insert(args.end(), c.bike.begin(), c.bike.end());
        ASSERT_EQ(Run(args), 0) << err.str();
        const nlohmann::json save = Dump()["save"];
        // Starting at level 3 means that two levels count as cleared, each entered with one star.
        EXPECT_EQ(save["nowlevel"], 2);
        EXPECT_EQ(save["leverStar"], nlohmann::json::array({1, 1}));
        EXPECT_EQ(save["hascarid"], nlohmann::json(c.owned));
        EXPECT_EQ(save["usecar"], c.usecar);
        EXPECT_TRUE(Dump()["lastRace"].is_null()) << "no race has ended";
        EXPECT_TRUE(std::filesystem::is_empty(dir / "tmp"));
    }
    // A bike that does not exist is a mistake in the command line, hence exit code 2. The message
    // lists the valid Ids, and no temporary data folder may stay behind.
    EXPECT_EQ(Run({"--level", "3", "--bike", "99", "--frames", "1"}), 2);
    EXPECT_THAT(err.str(), HasSubstr("--bike: no bike with the Id '99' (bikes: 1, 2"));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "tmp"));
}

// A script's autoplay line hands the game to the bot, which takes the race the script started
// and rides it.
TEST_F(AppRun, AnAutoplayLineLetsTheBotPlay) {
    // The quit on frame 11 is held back while the bot plays, so --frames ends the run: 900 frames
    // of a sixtieth of a second are 15 s of play.
    ASSERT_EQ(Run({"--script",
                   Write("bot.txt", "f4 click Interface/UI_core/menu/index/play\n"
                                    "f10 autoplay\n"
                                    "f11 quit\n"),
                   "--seed", "1", "--frames", "900", "--dump", DumpPath()}),
              0)
        << err.str();
    const nlohmann::json race = Dump()["race"];
    EXPECT_EQ(race["state"], 200) << "the race is on";
    EXPECT_GT(race["nowdistance"].get<double>(), 160.0);
    EXPECT_GT(std::abs(race["position"][0].get<double>()), 0.3)
        << "moved over from the start line's middle, round the traffic of that seed";
    EXPECT_EQ(Dump()["frameCount"], 900) << "the quit waits for the bot";
}

// A headless run shows nothing, so the first scene's interface art, the race scene's textures and
// every sprite it could load have their sizes but no pixels, after a frame as after the boot.
TEST_F(AppRun, HeadlessRunDrawsNoTexturePixels) {
    struct Seen {
        int interface = 0, materials = 0, sprites = 0;
        std::vector<std::string> drawn;
    } seen;
    // Counts a texture and notes its owner if it has pixels. A null texture, or one that is not a
    // Texture2D, fails the cast and is skipped without being counted.
    auto look = [&seen](const engine::Texture* texture, int& count, const std::string& owner) {
        const auto* t2 = dynamic_cast<const engine::Texture2D*>(texture);
        if (!t2) return;
        ++count;
        EXPECT_GT(t2->width() * t2->height(), 0) << owner;
        if (t2->hasPixels()) seen.drawn.push_back(owner);
    };
    RunHooks hooks;
    hooks.afterFrame = [&](engine::Engine& e) {
        for (const engine::Graphic* g : e.FindObjectsOfType<engine::Graphic>(true))
            look(g->mainTexture(), seen.interface, g->gameObject().name());
        for (const engine::RenderComponent* r : e.FindObjectsOfType<engine::RenderComponent>(true))
            if (r->material())
                look(r->material()->texture.get(), seen.materials, r->gameObject().name());
        // Loads each sprite the resources list, in use or not, so loading alone must not draw
        // pixels either.
        for (const std::string& path : e.resources().assetPaths<engine::Sprite>())
            look(e.resources().Load<engine::Sprite>(path)->texture.get(), seen.sprites, path);
    };
    // One frame only: the hook adds to the counts after each frame, so a longer run would count
    // the same objects again.
    ASSERT_EQ(Run({"--frames", "1"}, hooks), 0) << err.str();
    // The lower bounds keep the test from passing on an empty scene, where no texture could have
    // pixels.
    EXPECT_GT(seen.interface, 20) << "the interface shows its art";
    EXPECT_GT(seen.materials, 0) << "the race scene has textured surfaces";
    EXPECT_GT(seen.sprites, 20) << "the whole art set";
    EXPECT_TRUE(seen.drawn.empty())
        << seen.drawn.size() << " drawn, the first " << (seen.drawn.empty() ? "" : seen.drawn[0]);
}

// Likewise the race scene's meshes (scenery, road, bikes, rider) are recipes until something
// reads them; read afterwards, as a window's renderer would, they are all there.
TEST_F(AppRun, HeadlessRunGeneratesNoMeshVertices) {
    int meshes = 0, triangles = 0;
    std::vector<std::string> made;
    RunHooks hooks;
    hooks.afterFrame = [&](engine::Engine& e) {
        const auto renderers = e.FindObjectsOfType<engine::MeshRenderer>(true);
        for (const engine::MeshRenderer* r : renderers)
            if (r->mesh()) {
                ++meshes;
                if (r->mesh()->hasData()) made.push_back(r->gameObject().name());
            }
        // A second loop on purpose. Counting triangles reads a mesh and so makes its data; in a
        // single loop, a mesh shared by two renderers would be found made at the second one.
        for (const engine::MeshRenderer* r : renderers)
            if (r->mesh()) triangles += r->mesh()->triangleCount();
    };
    ASSERT_EQ(Run({"--frames", "1"}, hooks), 0) << err.str();
    EXPECT_GT(meshes, 50) << "the race scene stands";
    EXPECT_TRUE(made.empty()) << made.size() << " made, the first "
                              << (made.empty() ? "" : made[0]);
    EXPECT_GT(triangles, 10000);
}

TEST_F(AppRun, FirstRunMakesANewPlayerAndDumpsTheSave) {
    ASSERT_EQ(Run({"--frames", "2", "--dump", DumpPath()}), 0) << err.str();
    // The data folder did not exist before this run, so the save can only come from it.
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "data" / "userdata"));
    const nlohmann::json d = Dump();
    ASSERT_TRUE(d.contains("save"));
    EXPECT_EQ(d["save"]["nowlevel"], 0);
    EXPECT_EQ(d["save"]["hascarid"], nlohmann::json::array({"1"}));
    EXPECT_FALSE(d["save"].contains("money")) << "only money_ is stored";
}

TEST_F(AppRun, BrokenDesignTableStopsTheGameWithItsCause) {
    const std::filesystem::path assets = dir / "assets";
    // Works on a copy, as the table is about to be damaged and the other tests read the original
    // assets.
    std::filesystem::copy(MOTOWAY_TEST_ASSETS_DIR, assets,
                          std::filesystem::copy_options::recursive);
    {
        std::ifstream in(assets / "Datas" / "CarData.csv");
        std::string header, firstRow;
        std::getline(in, header);
        std::getline(in, firstRow);
        in.close();
        // Appends the first data row once more, so its key appears twice. The table has to end in
        // a line break, or the row would be joined to the last one. The reading stream is closed
        // before the file is opened for appending.
        std::ofstream(assets / "Datas" / "CarData.csv", std::ios::app) << firstRow << "\n";
    }
    EXPECT_EQ(Run({"--frames", "2", "--assets", assets.string(), "--dump", DumpPath()}), 1);
    EXPECT_THAT(err.str(), HasSubstr("Datas/CarData line"));
    EXPECT_THAT(err.str(), HasSubstr("already used"));
    EXPECT_FALSE(std::filesystem::exists(DumpPath())) << "nothing ran on the broken table";
}

TEST_F(AppRun, ScreenshotWithoutAWindowIsReportedAsAFailure) {
    // Exit code 1 and not 2: the switch itself is well formed, but the run could not deliver what
    // it asked for.
    EXPECT_EQ(Run({"--frames", "3", "--screenshot", (dir / "shot.png").string()}), 1);
    EXPECT_THAT(err.str(), HasSubstr("--screenshot"));
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));
}

TEST_F(AppRun, SeedAndScreenSizeReachTheEngine) {
    std::uint64_t seed = 0;
    int w = 0, h = 0;
    RunHooks hooks;
    // The engine can be reached only from inside a hook, so the values are copied out here and
    // checked after the run.
    hooks.afterBoot = [&](engine::Engine& e) {
        seed = e.config().seed;
        w = e.screenWidth();
        h = e.screenHeight();
    };
    ASSERT_EQ(
        Run({"--frames", "1", "--seed", "42", "--size", "640x360", "--dump", DumpPath()}, hooks),
        0);
    EXPECT_EQ(seed, 42u);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
    EXPECT_EQ(Dump()["seed"], 42u);
}

TEST_F(AppRun, PlatformSwitchesReachTheEnginesServicesAndClock) {
    std::filesystem::path folder;
    std::string version;
    engine::NetworkReachability reachability{};
    bool fixed = false;
    std::int64_t startNanos = 0, endNanos = 0;
    RunHooks hooks;
    hooks.afterBoot = [&](engine::Engine& e) {
        folder = e.platform().dataFolder();
        version = e.platform().version();
        reachability = e.platform().internetReachability();
        fixed = e.clock().isFixed();
        startNanos = e.clock().Now().unixNanoseconds;
    };
    // Overwritten after each frame, so the last frame's time is what remains.
    hooks.afterFrame = [&](engine::Engine& e) { endNanos = e.clock().Now().unixNanoseconds; };
    ASSERT_EQ(
        Run({"--frames", "50", "--dt", "0.02", "--offline", "--clock", "2026-12-24T10:00:00+02:00"},
            hooks),
        0)
        << err.str();
    EXPECT_EQ(folder, dir / "data");
    EXPECT_EQ(version, Version());
    EXPECT_EQ(reachability, engine::NetworkReachability::NotReachable);
    EXPECT_TRUE(fixed);
    // 10:00 at two hours ahead of UTC is 08:00 UTC; the offset on the command line must not be
    // dropped.
    EXPECT_EQ(startNanos,
              engine::ToUnixNanoseconds(*engine::ParseIsoDateTime("2026-12-24T08:00:00Z")));
    // 50 frames of 0.02 s move the fixed clock on by one second. The tolerance of ten microseconds
    // leaves room for the rounding of a summed float frame time.
    EXPECT_NEAR(static_cast<double>(endNanos - startNanos) / 1e9, 1.0, 1e-5);
}

struct StopCase {
    // Becomes the test's name, so it has to be unique in the table and made of letters, digits and
    // underscores.
    const char* name;
    std::vector<std::string> args;
    const char* script; ///< written to a file and passed with --script when set
    long frames;        ///< the frame the run must end on
};

class AppRunStops : public AppRun, public testing::WithParamInterface<StopCase> {};

// Runs one row of the table and compares the frame count in the dump with the row's. The dump is
// written for each of them, even the run of zero frames.
TEST_P(AppRunStops, OnTheRightFrame) {
    std::vector<std::string> args = GetParam().args;
    if (GetParam().script) args.insert(args.end(), {"--script", Write("s.txt", GetParam().script)});
    args.insert(args.end(), {"--dump", DumpPath()});
    ASSERT_EQ(Run(args), 0) << err.str();
    EXPECT_EQ(Dump()["frameCount"], GetParam().frames);
}

// 2.4 s at 0.02 s is exactly 120 frames, and rounding in the summed time must not add one. 1.01 s
// is 50.5 frames, so the run ends on the 51st. Zero seconds still take one frame to be reached,
// while zero frames run none. In scripts f5 means frame 5 and a bare number means seconds, so "1
// quit" at 0.1 s a frame ends on frame 10.
INSTANTIATE_TEST_SUITE_P(
    Table, AppRunStops,
    testing::Values(
        StopCase{"SecondsReachedExactly", {"--seconds", "2.4", "--dt", "0.02"}, nullptr, 120},
        StopCase{"SecondsBetweenFrames", {"--seconds", "1.01", "--dt", "0.02"}, nullptr, 51},
        StopCase{"SecondsZeroRunsOneFrame", {"--seconds", "0"}, nullptr, 1},
        StopCase{"FramesBeforeSeconds", {"--frames", "10", "--seconds", "100"}, nullptr, 10},
        StopCase{"ZeroFrames", {"--frames", "0"}, nullptr, 0},
        StopCase{"DefaultFrameTimeIsASixtieth", {"--seconds", "1"}, nullptr, 60},
        StopCase{"ScriptQuit", {}, "# leave early\nf5 quit\n", 5},
        StopCase{"ScriptQuitBeforeFrames",
                 {"--frames", "100", "--dt", "0.1"},
                 "0.5 key down space\n1 quit",
                 10}),
    [](const testing::TestParamInfo<StopCase>& info) { return info.param.name; });

/// Notes the application callbacks a headless run hands the game, with their frame.
class AppStateRecorder : public engine::Component {
public:
    // Not owned. It has to be set right after the component is added, because Note writes through
    // it without a check.
    std::vector<std::string>* seen = nullptr;
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "focus" : "blur"); }

private:
    // Writes entries such as "3: pause", so one comparison checks the callbacks, their order and
    // their frames together.
    void Note(const char* what) {
        seen->push_back(std::to_string(time().frameCount()) + ": " + what);
    }
};

TEST_F(AppRun, ScriptedPauseAndFocusReachTheGameInThePhonesOrder) {
    std::vector<std::string> seen;
    RunHooks hooks;
    hooks.afterBoot = [&](engine::Engine& e) {
        engine::GameObject& keeper = e.CreateGameObject("AppStateRecorder");
        // Keeps the recorder alive through scene loads, which would otherwise destroy it before
        // the script's lines are due.
        e.DontDestroyOnLoad(keeper);
        keeper.AddComponent<AppStateRecorder>().seen = &seen;
    };
    const std::string script =
        Write("s.txt", "f3 app pause\nf5 app focus\nf6 app resume\nf8 quit\n");
    ASSERT_EQ(Run({"--script", script}, hooks), 0) << err.str();
    // One pause line gives blur and then pause. Focus on frame 5 first resumes the paused game and
    // then focuses it, so the resume line on frame 6 finds nothing left to do and adds no entry.
    EXPECT_EQ(seen, (std::vector<std::string>{"3: blur", "3: pause", "5: resume", "5: focus"}));
}

class ClickCounter : public engine::Component {
public:
    int clicks = 0;
    void Clicked() { ++clicks; }
};

TEST_F(AppRun, ScriptClicksPressInterfaceButtonsByTheirPath) {
    ClickCounter* counter = nullptr;
    RunHooks hooks;
    hooks.afterBoot = [&](engine::Engine& e) {
        engine::GameObject* play = e.Find("Canvas/Menu/Button Play");
        // In a lambda this leaves only the hook, not the test. `counter` then stays null, which
        // the frame hook below allows for.
        ASSERT_NE(play, nullptr);
        counter = &e.CreateGameObject("Counter").AddComponent<ClickCounter>();
        play->GetComponent<engine::Button>()->onClick.Add(
            engine::BoundCallback<>(*counter, &ClickCounter::Clicked));
    };
    int clicks = 0;
    // Copies the count out after each frame, since the counter belongs to the engine's scene and
    // must not be read once the run is over.
    hooks.afterFrame = [&](engine::Engine&) { clicks = counter ? counter->clicks : clicks; };
    engine::LogCapture log;
    const std::string script = Write("c.txt", "f2 click Canvas/Menu/Button Play\n"
                                              "f5 click Canvas/Menu/Nowhere\nf8 quit\n");
    // A click on a path that does not exist is logged as an error, but the script goes on and the
    // run still ends with 0.
    ASSERT_EQ(Run({"--scene", "interface_preview", "--script", script}, hooks), 0) << err.str();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "click 'Canvas/Menu/Nowhere' skipped"));
}

TEST_F(AppRun, AScriptCanDumpTheStateInTheMiddleOfARun) {
    const std::string mid = (dir / "mid.json").string();
    // The second dump goes into a folder that does not exist. Its failure decides the exit code
    // but must not spoil the dump already written on frame 3.
    const std::string script =
        Write("d.txt", "f3 dump " + mid + "\nf4 dump " + (dir / "no" / "such.json").string() +
                           "\nf6 quit\n");
    EXPECT_EQ(Run({"--script", script}), 1) << "a dump that cannot be written fails the run";
    EXPECT_THAT(err.str(), HasSubstr("script dump"));
    std::ifstream in(mid);
    EXPECT_EQ(nlohmann::json::parse(in)["frameCount"], 3);
}

TEST_F(AppRun, InterruptEndsTheRunCleanlyAndStillDumps) {
    struct sigaction before {};
    // With a null new action sigaction changes nothing and only reports the handler in place.
    sigaction(SIGINT, nullptr, &before);
    RunHooks hooks;
    hooks.afterFrame = [](engine::Engine& e) {
        // raise returns only after the handler has run, so the request is in before frame 8 could
        // start and the dump shows 7.
        if (e.time().frameCount() == 7) std::raise(SIGINT);
    };
    ASSERT_EQ(Run({"--dump", DumpPath()}, hooks), 0) << err.str();
    EXPECT_EQ(Dump()["frameCount"], 7);

    // The handler belongs to the run: afterwards SIGINT is back to what it was.
    struct sigaction after {};
    sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST_F(AppRun, BadInputStopsBeforeTheGameStarts) {
    bool booted = false;
    RunHooks hooks;
    hooks.afterBoot = [&](engine::Engine&) { booted = true; };

    // The fault is in the third line; the comment line counts too, so the message has to say 3.
    const std::string script = Write("bad.txt", "# fine\n1 key down space\n2 key down warp\n");
    EXPECT_EQ(Run({"--script", script}, hooks), 2);
    // Compared as a whole, so nothing else may be printed. The valid second line does not save the
    // script: one bad line rejects it all.
    EXPECT_EQ(err.str(), script + ":3: unknown key 'warp'\n");

    EXPECT_EQ(Run({"--script", (dir / "missing.txt").string()}, hooks), 2);
    EXPECT_THAT(err.str(), HasSubstr("cannot read the script"));

    EXPECT_EQ(Run({"--scene", "nowhere"}, hooks), 2);
    EXPECT_THAT(err.str(),
                testing::StartsWith("motoway: --scene: no scene named 'nowhere' (scenes: boot"));
    // The first line break has to be the last character, which rules out a longer usage text after
    // the message.
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << "one line";

    EXPECT_EQ(Run({"--frames", "x"}, hooks), 2);
    // Checked once for all the runs above, as they share the hook: none of them may have got as
    // far as booting.
    EXPECT_FALSE(booted);
}

TEST_F(AppRun, AScriptThatIsNotARegularFileIsBadInput) {
    bool booted = false;
    RunHooks hooks;
    hooks.afterBoot = [&](engine::Engine&) { booted = true; };
    std::filesystem::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    Write("huge.txt", "");
    // One byte over the limit: 16,777,217. Resizing sets the length without writing the contents,
    // so the test stays quick; the file has to exist beforehand.
    std::filesystem::resize_file(dir / "huge.txt", 16u * 1024u * 1024u + 1u);
    const std::pair<std::string, const char*> cases[] = {
        {"/dev/zero", "not a regular file"},               // would read until memory runs out
        {(dir / "fifo").string(), "not a regular file"},   // would wait for a writer for ever
        {(dir / "folder").string(), "not a regular file"}, // would run with no script
        {(dir / "huge.txt").string(), "larger than 16 MB"},
    };
    for (const auto& [script, fault] : cases) {
        EXPECT_EQ(Run({"--script", script}, hooks), 2) << script;
        EXPECT_THAT(err.str(), HasSubstr(script));
        EXPECT_THAT(err.str(), HasSubstr(fault));
    }
    EXPECT_FALSE(booted);
}

TEST_F(AppRun, ASaveThatCannotBeOpenedStopsTheGameAndStaysAsItIs) {
    std::filesystem::create_directories(dir / "data");
    const std::filesystem::path save = dir / "data" / "userdata";
    // A pipe in the save's place is there but cannot be loaded. Treating it as a missing save
    // would start a new player and put a new file over it.
    ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0);
    EXPECT_EQ(Run({"--frames", "1", "--dump", DumpPath()}), 1);
    EXPECT_THAT(err.str(), HasSubstr(save.string()));
    EXPECT_THAT(err.str(), HasSubstr("nothing was changed"));
    EXPECT_TRUE(std::filesystem::is_fifo(save));
    // Not even the first step of a new save may have been taken: no temporary file lies beside it,
    // and no dump tells of a game that ran.
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "userdata.tmp"));
    EXPECT_FALSE(std::filesystem::exists(DumpPath()));
}

TEST_F(AppRun, TheDumpGoesThroughALinkAndIntoADeviceWithoutReplacingThem) {
    std::filesystem::create_directory(dir / "dumps");
    // The link's target does not exist yet, so the run has to create latest.json through it.
    std::filesystem::create_symlink(dir / "dumps" / "latest.json", dir / "out.json");
    ASSERT_EQ(Run({"--frames", "3", "--dump", DumpPath()}), 0) << err.str();
    // Renaming a finished file onto the path itself would have put a plain file in the link's
    // place.
    EXPECT_TRUE(std::filesystem::is_symlink(DumpPath()));
    EXPECT_EQ(Dump()["frameCount"], 3);

    const std::filesystem::path node = dir / "null";
    // On Linux these are the numbers of the null device. Making a device node needs privileges
    // that many test machines do not give, so the rest is skipped there.
    if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "mknod is not permitted here: " << std::strerror(errno);
    const int code = Run({"--frames", "1", "--dump", node.string()});
    // A folder mounted without device support lets the node be made but not opened, which says
    // nothing about the program.
    if (code != 0 && err.str().find("Permission denied") != std::string::npos)
        GTEST_SKIP() << "the test folder is mounted without devices: " << err.str();
    EXPECT_EQ(code, 0) << err.str();
    EXPECT_TRUE(std::filesystem::is_character_file(node)) << "a plain file took the node's place";
}

TEST_F(AppRun, UnwritableDumpIsAFailure) {
    EXPECT_EQ(Run({"--frames", "1", "--dump", (dir / "no-such-folder" / "out.json").string()}), 1);
    EXPECT_THAT(err.str(), HasSubstr("cannot write the dump"));

    Write("plain-file", "");
    // Calls Main directly, because Run would add a --data-dir of its own. The folder asked for
    // lies beneath a plain file, so it cannot be created. `err` is not cleared here and still
    // holds the text of the run before.
    EXPECT_EQ(Main({"motoway", "--headless", "--frames", "1", "--data-dir",
                    (dir / "plain-file" / "data").string()},
                   out, err),
              1);
    EXPECT_THAT(err.str(), HasSubstr("cannot create the data folder"));
}

/// Stands in for the game's own receiver of deep links.
class LinkProbe : public engine::Component {
public:
    // Not owned, and set only after AddComponent has returned, so Awake must not use it.
    std::vector<std::string>* heard = nullptr;
    // Registers under the message name ReceiveURI, the name by which a link is delivered to the
    // object.
    void Awake() override { engine::RegisterHandler(*this, "ReceiveURI", &LinkProbe::ReceiveURI); }
    void ReceiveURI(const std::string& uri) { heard->push_back(uri); }
};

// Listens beside the game's own deep-link intake, on the object the game names to the plug-in.
RunHooks ProbeForLinks(std::vector<std::string>& heard) {
    RunHooks hooks;
    hooks.afterBoot = [&heard](engine::Engine& e) {
        ASSERT_NE(e.GetSystem<engine::DeepLinkPlugin>(), nullptr) << "the app installs the plug-in";
        engine::GameObject* services = e.Find(content::kGameServicesName);
        ASSERT_NE(services, nullptr) << "the first scene has its services object";
        services->AddComponent<LinkProbe>().heard = &heard;
    };
    return hooks;
}

TEST_F(AppRun, LinkOnTheCommandLineReachesTheGameAfterStartUp) {
    std::vector<std::string> heard;
    engine::LogCapture log;
    ASSERT_EQ(Run({"--frames", "3", "motoway://x"}, ProbeForLinks(heard)), 0) << err.str();
    EXPECT_THAT(heard, testing::ElementsAre("motoway://x"));

    heard.clear();
    // A foreign link is dropped with a warning and the game runs on, so the exit code stays 0 and
    // the probe hears nothing.
    EXPECT_EQ(Run({"--frames", "3", "https://elsewhere/x"}, ProbeForLinks(heard)), 0)
        << "whatever the desktop hands us is no bad command line";
    EXPECT_THAT(heard, testing::IsEmpty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "deep link dropped: not a motoway: link: https://elsewhere/x"));
}

TEST_F(AppRun, LinkFromASecondLaunchReachesTheRunningGame) {
    std::vector<std::string> heard;
    RunHooks hooks = ProbeForLinks(heard);
    hooks.afterFrame = [&](engine::Engine& e) {
        // Launches the second program once, from inside the running one, when its frame 2 is done.
        if (e.time().frameCount() != 2) return;
        // Streams of its own: going through Run would empty those the first run is still writing
        // to.
        std::ostringstream secondOut, secondErr;
        EXPECT_EQ(
            Main({"motoway", "--headless", "--data-dir", DataDir().string(), "motoway://level/2"},
                 secondOut, secondErr),
            0)
            << secondErr.str();
    };
    // The hand-over crosses a thread and the main-thread queue: give it frames to arrive in.
    hooks.afterFrame = [inner = hooks.afterFrame, &heard](engine::Engine& e) {
        inner(e);
        if (heard.size() >= 2) e.RequestQuit();
    };
    // 20000 frames are only an upper limit. The run quits as soon as both links are in, and if the
    // second never comes it still ends and the next check fails.
    ASSERT_EQ(Run({"--frames", "20000", "motoway://first"}, hooks), 0) << err.str();
    EXPECT_THAT(heard, testing::ElementsAre("motoway://first", "motoway://level/2"));
}

TEST_F(AppRun, SecondLaunchLeavesTheSaveAloneAndHandsOverOnlyALink) {
    std::filesystem::create_directories(DataDir());
    // The test itself plays the game already running: it holds the claim on the data folder until
    // it ends, so each run below is a second launch.
    engine::SingleInstance::Claim first = engine::SingleInstance::Acquire(DataDir(), RuntimeDir());
    ASSERT_EQ(first.outcome, engine::SingleInstance::Outcome::First);
    // Declared before the listener, so it is destroyed after it and the handler never outlives the
    // inbox it writes to.
    testing_support::MessageInbox inbox;
    const engine::SingleInstance::Listener listener =
        first.instance->Listen(engine::kMaxLinkBytes, inbox.Handler());

    // Without a link there is nothing to hand over, so a second launch is a failure.
    EXPECT_EQ(Run({"--frames", "1", "--dump", DumpPath()}), 1);
    EXPECT_EQ(err.str(), "motoway: the game is already running on this data folder\n");

    engine::LogCapture log;
    EXPECT_EQ(Run({"--frames", "1", "motoway://bad\x1B[2J"}), 0)
        << "a bad link is dropped where it was clicked";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "deep link dropped: control character at byte 13: "
                             "motoway://bad\\x1B[2J"));
    EXPECT_EQ(Run({"--frames", "1", "--dump", DumpPath(), "motoway://level/2"}), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_THAT(inbox.WaitFor(1), testing::ElementsAre("motoway://level/2"))
        << "only the good link, sent after the bad one, arrives";

    // A second launch has to stop before it creates anything in the folder that belongs to the
    // running game.
    EXPECT_FALSE(std::filesystem::exists(DataDir() / "userdata")) << "no save was made";
    EXPECT_FALSE(std::filesystem::exists(DataDir() / "device_id"));
    EXPECT_FALSE(std::filesystem::exists(DumpPath())) << "the second launch ran no game";
}

TEST_F(AppRun, LinkThatCannotBeHandedOverIsAFailure) {
    std::filesystem::create_directories(DataDir());
    // A game that could not listen: it started without a runtime folder.
    engine::SingleInstance::Claim first = engine::SingleInstance::Acquire(DataDir(), "");
    ASSERT_EQ(first.outcome, engine::SingleInstance::Outcome::First);
    EXPECT_EQ(Run({"motoway://level/2"}), 1);
    EXPECT_THAT(err.str(), HasSubstr("the link could not be handed to it: nothing listens on"));

    // Now the second launch has no runtime folder either, so it cannot even tell where to look,
    // and the message names that cause instead. TearDown puts the variable back.
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(Run({"motoway://level/2"}), 1);
    EXPECT_THAT(err.str(), HasSubstr("could not be handed to it: XDG_RUNTIME_DIR is not set"));
}

TEST_F(AppRun, WithoutARuntimeFolderTheGameStillRunsAndHoldsItsFolder) {
    unsetenv("XDG_RUNTIME_DIR");
    engine::LogCapture log;
    bool locked = false;
    RunHooks hooks;
    hooks.afterBoot = [&](engine::Engine&) {
        // Tries to claim the folder while the game is up. AlreadyRunning shows that the lock works
        // without a runtime folder, and also between two claims within one process.
        locked = engine::SingleInstance::Acquire(DataDir(), "").outcome ==
                 engine::SingleInstance::Outcome::AlreadyRunning;
    };
    ASSERT_EQ(Run({"--frames", "2"}, hooks), 0) << err.str();
    EXPECT_TRUE(locked);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "XDG_RUNTIME_DIR is not set"));
}

} // namespace
} // namespace app
