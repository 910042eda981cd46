/*
 * Drives audio source components through a headless engine, with the null backend standing in for
 * a sound device. Sources are built from prefabs, the engine is stepped at 60 frames a second, and
 * play state and time are read back from the component, the audio system or the backend. Because
 * the null backend's clock moves only with the steps, expected times are simply steps / 60 times
 * the pitch. The last test leaves the fixture out to see a source with no audio system.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "tests/support/headless_fixture.h"

namespace engine {
namespace {

// Silent mono at 1000 frames a second, so one frame is a millisecond. Adding 0.5 before the cast
// rounds to the nearest frame: 0.5 s gives 500.
std::shared_ptr<const AudioClip> Clip(std::string name, double seconds) {
    const auto frames = static_cast<std::size_t>(seconds * 1000 + 0.5);
    return std::make_shared<const AudioClip>(std::move(name), 1, 1000,
                                             std::vector<std::int16_t>(frames));
}

class AudioSourceTest : public testing_support::HeadlessFixture {
protected:
    // The base fixture is constructed first, so its engine exists when the audio system is
    // installed. The "engine" clip has 2000 frames at 1000 a second, which makes it 2 s long.
    AudioSourceTest() : audio(InstallAudio(engine())) {
        // As a headless game has them: the long loop is only its length (its samples stay in a
        // file that is never opened), the one-shot is in memory.
        audio.AddClip(
            std::make_shared<const AudioClip>("engine", 1, 1000, 2000, "never/opened.wav", 44));
        audio.AddClip(Clip("horn", 0.5));
    }

    /// A root object with a source of `clip`, settings applied before it wakes.
    AudioSource& Make(const std::string& clip, bool playOnAwake, bool loop = false) {
        // The settings go into the prefab's builder because play-on-awake has to be set before the
        // object wakes; setting it on a finished object would be too late to start the sound.
        const Prefab& p = engine().resources().Register("test/" + clip, [=, this](GameObject& go) {
            auto& s = go.AddComponent<AudioSource>();
            s.setClip(audio.clip(clip));
            s.setPlayOnAwake(playOnAwake);
            s.setLoop(loop);
        });
        return *engine().Instantiate(p).GetComponent<AudioSource>();
    }

    // The unchecked cast holds only while a headless engine gets the null backend, which the first
    // test confirms by name.
    NullAudioBackend& null() { return static_cast<NullAudioBackend&>(audio.backend()); }

    AudioSystem& audio;
};

TEST_F(AudioSourceTest, HeadlessInstallsTheNullBackendOnce) {
    EXPECT_EQ(audio.backendName(), "null");
    EXPECT_EQ(&InstallAudio(engine()), &audio);
    EXPECT_EQ(audio.clip("horn")->name(), "horn");
    EXPECT_EQ(audio.clip("missing"), nullptr);
    EXPECT_EQ(audio.clipNames(), (std::vector<std::string>{"engine", "horn"}));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenBuiltAndTheSystemReportsIt) {
    AudioSource& horn = Make("horn", true);
    AudioSource& engineSound = Make("engine", false, true);
    EXPECT_TRUE(horn.isPlaying());
    EXPECT_FALSE(engineSound.isPlaying());
    engineSound.Play();
    // The horn was both made and started first, so the names are not in alphabetical order here.
    EXPECT_EQ(audio.playingClipNames(), (std::vector<std::string>{"horn", "engine"}));
    Step(40); // 0.67 s: the one-shot horn is over, the looping engine goes on
    EXPECT_FALSE(audio.IsClipPlaying("horn"));
    EXPECT_TRUE(audio.IsClipPlaying("engine"));
    EXPECT_NEAR(engineSound.time(), 40.0 / 60.0, 1e-5);
}

TEST_F(AudioSourceTest, SoundFollowsUnscaledTimeSoAFrozenGameKeepsItsMusic) {
    AudioSource& music = Make("engine", true, true);
    engine().time().setTimeScale(0.f);
    // 30 steps are 0.5 s of unscaled time. After that, 15 steps at pitch 2 add 0.25 * 2 = 0.5 s,
    // for 1.0 in all.
    Step(30);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.time(), 0.5, 1e-5);
    music.setPitch(2.f);
    Step(15);
    EXPECT_NEAR(music.time(), 1.0, 1e-5);
}

TEST_F(AudioSourceTest, DeactivationStopsAndReactivationReplaysOnlyPlayOnAwake) {
    AudioSource& auto_ = Make("engine", true, true);
    AudioSource& manual = Make("horn", false);
    manual.Play();
    // After 0.1 s neither clip has run out, so the silence below comes from deactivation, and a
    // time of 0 later on means a restart rather than a continuation.
    Step(6);
    auto_.gameObject().SetActive(false);
    manual.gameObject().SetActive(false);
    EXPECT_FALSE(auto_.isPlaying());
    EXPECT_FALSE(manual.isPlaying());
    manual.Play(); // an inactive source cannot play
    EXPECT_FALSE(manual.isPlaying());
    Step(6);
    auto_.gameObject().SetActive(true);
    manual.gameObject().SetActive(true);
    EXPECT_TRUE(auto_.isPlaying());
    EXPECT_EQ(auto_.time(), 0.f);
    EXPECT_FALSE(manual.isPlaying());

    auto_.setEnabled(false); // disabling the component alone silences it too
    EXPECT_FALSE(auto_.isPlaying());
}

TEST_F(AudioSourceTest, PauseAndUnPauseThroughTheComponent) {
    AudioSource& s = Make("engine", true);
    // 12 steps reach 0.2 s. The 30 paused steps add nothing, and 6 more after UnPause give 0.3.
    Step(12);
    s.Pause();
    Step(30);
    EXPECT_TRUE(s.isPaused());
    EXPECT_FALSE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.2, 1e-5);
    s.UnPause();
    Step(6);
    EXPECT_NEAR(s.time(), 0.3, 1e-5);
    s.setTime(1.5f);
    EXPECT_NEAR(s.time(), 1.5, 1e-6);
    s.Stop();
    EXPECT_EQ(s.time(), 0.f);
}

TEST_F(AudioSourceTest, SettingsReachTheBackendAndAreClamped) {
    AudioSource& s = Make("engine", false);
    s.setVolume(3.f);
    s.setPitch(-1.f);
    EXPECT_EQ(s.volume(), 1.f);
    EXPECT_EQ(s.pitch(), 0.f);
    s.setVolume(0.1f);
    s.setPitch(1.3f);
    // The source is the only voice: it was given id 1.
    EXPECT_FLOAT_EQ(null().Volume(1), 0.1f);
    EXPECT_FLOAT_EQ(null().Pitch(1), 1.3f);
    // Started only so that the clip change has something to stop.
    s.Play();
    s.setClip(audio.clip("horn"));
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheObjectFreesItsVoice) {
    AudioSource& s = Make("horn", true);
    Make("engine", true);
    EXPECT_EQ(null().voiceCount(), 2u);
    engine().Destroy(s.gameObject());
    // The counts are read after a step, so the test does not demand that the voice be gone as soon
    // as Destroy returns. The reference s must not be used from here on.
    Step();
    EXPECT_EQ(null().voiceCount(), 1u);
    EXPECT_EQ(audio.sources().size(), 1u);
    EXPECT_EQ(audio.playingClipNames(), std::vector<std::string>{"engine"});
}

TEST(AudioSourceWithoutSystem, WarnsAndStaysSilent) {
    Log::SetConsoleEnabled(false);
    {
        // A bare engine on which InstallAudio was never called. The inner scope destroys it and
        // the capture before console logging is switched back on.
        Engine e;
        LogCapture log;
        auto& s = e.CreateGameObject("radio").AddComponent<AudioSource>();
        s.setClip(std::make_shared<const AudioClip>("c", 1, 1000, std::vector<std::int16_t>(100)));
        s.Play();
        e.Step(0.01);
        EXPECT_FALSE(s.isPlaying());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "no AudioSystem"));
    }
    Log::SetConsoleEnabled(true);
}

} // namespace
} // namespace engine
