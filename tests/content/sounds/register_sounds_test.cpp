/*
 * Checks what RegisterSounds leaves in the engine's audio system in three situations: with no
 * device, with an OpenAL device, and with an assets folder that lacks one file and holds another
 * that is broken. Each test sets up its engine first, then calls RegisterSounds and looks the
 * clips up by name. The clips are compared with the build's baked WAV files, loaded whole beside
 * them. Log lines captured during the call show whether any clip had to be made on the spot.
 */
#include "content/sounds/register_sounds.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "content/sounds/recipes.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/openal_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace content {
namespace {

// The audio manager's identifiers, in the order of their values.
const char* const kIdentifiers[] = {
    "shache",         "kaishi",     "kaishihou1",     "kaishihou2", "kaishideng", "kaichesheng",
    "zhuangche",      "zhujiemian", "shengliyanhua",  "shengli",    "touch",      "getprop",
    "getmoney",       "jiasu",      "sanxing",        "qifei",      "luodi",      "gameend",
    "jiaosheng",      "BGM1",       "BGM2",           "BGM3",       "BGM4",       "touchwall",
    "zhuangjilangan", "mingci",     "shengLiChongCi", "jingGuoChe", "after1",     "after2",
    "after3",         "daojishi",   "null_",
};

class RegisterSoundsTest : public ::testing::Test {
protected:
    // The console switch is global to the process, so the destructor turns it back on for tests
    // that run after this one.
    RegisterSoundsTest() { engine::Log::SetConsoleEnabled(false); }
    ~RegisterSoundsTest() override { engine::Log::SetConsoleEnabled(true); }
};

TEST_F(RegisterSoundsTest, EveryIdentifierHasABakedClip) {
    engine::Engine e;
    // Must exist before RegisterSounds, as the check at the end relies on the lines logged during
    // that call.
    engine::LogCapture log;
    RegisterSounds(e);
    auto* audio = e.GetSystem<engine::AudioSystem>();
    ASSERT_TRUE(audio);
    // The test adds no audio system itself; the one found after RegisterSounds has the silent
    // backend.
    EXPECT_EQ(audio->backendName(), "null");
    // Together with the lookups below, the equal count shows that no clip exists beyond the listed
    // names.
    EXPECT_EQ(audio->clipNames().size(), std::size(kIdentifiers));
    const std::filesystem::path baked = SoundsDir(e);
    for (const char* id : kIdentifiers) {
        auto clip = audio->clip(id);
        ASSERT_TRUE(clip) << id;
        EXPECT_EQ(clip->name(), id);
        // Nothing plays headless, so nothing but the length was read.
        EXPECT_TRUE(clip->inFile()) << id;
        EXPECT_TRUE(clip->samples().empty()) << id;
        auto whole = engine::AudioClip::LoadWav(id, baked / (std::string(id) + ".wav"));
        ASSERT_TRUE(whole) << id;
        EXPECT_EQ(clip->frames(), whole->frames()) << id;
        EXPECT_EQ(clip->channels(), whole->channels()) << id;
    }
    // Every clip came from the build's baked files: nothing had to be made at start-up.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

TEST_F(RegisterSoundsTest, ForADeviceEffectsAreInMemoryAndMusicStreamsFromItsFile) {
    engine::Engine e;
    auto device = engine::OpenAlAudioBackend::Open(); // OpenAL's null driver in the tests
    ASSERT_TRUE(device);
    // Added before RegisterSounds, so that the clips are registered for a real device backend and
    // not the null one.
    auto& audio = e.AddSystem<engine::AudioSystem>(std::move(device));
    RegisterSounds(e);
    const std::filesystem::path baked = SoundsDir(e);
    for (const sounds::SoundRecipe& r : sounds::SoundRecipes()) {
        const std::string id(r.name);
        auto clip = audio.clip(id);
        ASSERT_TRUE(clip) << id;
        // Music keeps pointing at its file; an effect holds its samples, which are compared in
        // full below.
        EXPECT_EQ(clip->inFile(), r.isMusic()) << id;
        auto whole = engine::AudioClip::LoadWav(id, baked / (id + ".wav"));
        ASSERT_TRUE(whole) << id;
        if (r.isMusic()) {
            EXPECT_EQ(clip->file(), baked / (id + ".wav")) << id;
            EXPECT_EQ(clip->frames(), whole->frames()) << id;
        } else {
            EXPECT_EQ(clip->samples(), whole->samples()) << id;
        }
    }
    // Pins the number of music recipes; if isMusic were false for all, the streaming branch above
    // would never run and the loop could still pass.
    EXPECT_EQ(std::count_if(sounds::SoundRecipes().begin(), sounds::SoundRecipes().end(),
                            [](const sounds::SoundRecipe& r) { return r.isMusic(); }),
              5);
}

TEST_F(RegisterSoundsTest, MissingOrBrokenFilesAreMadeNowWithTheSameBytes) {
    engine::Engine probe;
    const std::filesystem::path baked = SoundsDir(probe);
    const auto assets = std::filesystem::temp_directory_path() /
                        ("motoway_sounds_test_" +
                         std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(assets / "sounds");
    for (const auto& r : sounds::SoundRecipes()) {
        const std::string file = std::string(r.name) + ".wav";
        // Every file is copied but this one, which makes the missing case.
        if (r.name != "touch") std::filesystem::copy_file(baked / file, assets / "sounds" / file);
    }
    {
        // Replaces the copied file with text that is no WAV. The block closes the stream, so the
        // text is on disk before RegisterSounds reads it.
        std::ofstream broken(assets / "sounds" / "mingci.wav", std::ios::trunc);
        broken << "not a sound";
    }

    engine::EngineConfig config;
    // The engine under test takes its assets from the prepared folder, while `probe` still gives
    // the build's own.
    config.assetsDir = assets;
    engine::Engine e(config);
    engine::LogCapture log;
    RegisterSounds(e);
    auto* audio = e.GetSystem<engine::AudioSystem>();
    // The two are the missing 'touch' and the broken 'mingci'. The broken file must also be named
    // in an error.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "2 of 33 clips"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'mingci'"));
    for (const char* id : {"touch", "mingci"}) {
        auto fromBuild = engine::AudioClip::LoadWav(id, baked / (std::string(id) + ".wav"));
        ASSERT_TRUE(fromBuild);
        // The clips made at start-up must match the build's sample for sample, so a player could
        // not hear which way they came.
        EXPECT_EQ(audio->clip(id)->samples(), fromBuild->samples()) << id;
    }
    std::filesystem::remove_all(assets);
}

} // namespace
} // namespace content
