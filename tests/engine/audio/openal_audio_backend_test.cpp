/*
 * Runs the OpenAL backend against the real library with no sound card. The fixture opens a fresh
 * backend for each test, and its log capture lets tests assert that no OpenAL error was reported.
 * Play states, shared sample buffers and voices beyond the device's limit are covered there. The
 * final test works in a child process, because it needs OpenAL to start with a different driver
 * setting.
 */
#include "engine/audio/openal_audio_backend.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// These run against OpenAL Soft's output-less "null" driver: the real mixer and source state,
// no sound card. Only states that do not depend on the mixer's own clock are checked.
class OpenAlBackendTest : public ::testing::Test {
protected:
    // Has to run before the first OpenAL call in the process, since the driver list is read only
    // then; that is why it is done once for the suite and not in SetUp.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }

    void SetUp() override {
        Log::SetConsoleEnabled(false);
        std::string why;
        backend = OpenAlAudioBackend::Open(&why);
        ASSERT_TRUE(backend) << why;
        // Ten seconds of stereo silence, long enough for the seeks below to land inside it.
        clip = std::make_shared<const AudioClip>("tone", 2, 44100,
                                                 std::vector<std::int16_t>(44100 * 2 * 10));
    }
    void TearDown() override {
        // Closed before console logging returns, so that anything logged on the way out stays off
        // the console.
        backend.reset();
        Log::SetConsoleEnabled(true);
    }

    std::unique_ptr<OpenAlAudioBackend> backend;
    std::shared_ptr<const AudioClip> clip;
    LogCapture log;
};

TEST_F(OpenAlBackendTest, PlayPauseResumeStopAndSeek) {
    const VoiceId v = backend->CreateVoice();
    backend->Play(v); // no clip yet
    EXPECT_FALSE(backend->IsPlaying(v));
    backend->SetClip(v, clip);
    backend->SetPitch(v, 0.f); // the play head holds, so times below are exact
    backend->Play(v);
    EXPECT_TRUE(backend->IsPlaying(v));
    backend->Seek(v, 4.0);
    EXPECT_NEAR(backend->Time(v), 4.0, 1e-3);
    backend->Pause(v);
    EXPECT_TRUE(backend->IsPaused(v));
    EXPECT_FALSE(backend->IsPlaying(v));
    backend->Resume(v);
    EXPECT_TRUE(backend->IsPlaying(v));
    EXPECT_NEAR(backend->Time(v), 4.0, 1e-3);
    backend->Pause(v);
    backend->Play(v); // from the top even when paused
    EXPECT_TRUE(backend->IsPlaying(v));
    // Only has to tell a restart from a resume, which would still be at 4.0.
    EXPECT_LT(backend->Time(v), 0.5);
    backend->Seek(v, 99.0);
    // A seek past the end is clamped to the clip. The tolerance of 1 ms is far wider than one
    // frame, about 0.023 ms at 44100.
    EXPECT_NEAR(backend->Time(v), 10.0, 1e-3);
    backend->Stop(v);
    EXPECT_FALSE(backend->IsPlaying(v));
    EXPECT_EQ(backend->Time(v), 0.0);
    backend->Resume(v);
    EXPECT_FALSE(backend->IsPlaying(v));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "OpenAL error"));
}

TEST_F(OpenAlBackendTest, BuffersAreSharedAndFreedWithTheirLastVoice) {
    const VoiceId a = backend->CreateVoice(), b = backend->CreateVoice();
    backend->SetClip(a, clip);
    backend->SetClip(b, clip);
    EXPECT_EQ(backend->bufferCount(), 1u);
    // The other voice still holds the clip, so the buffer must stay; it goes when that voice is
    // destroyed.
    backend->SetClip(a, nullptr);
    EXPECT_EQ(backend->bufferCount(), 1u);
    backend->DestroyVoice(b);
    EXPECT_EQ(backend->bufferCount(), 0u);
    backend->SetClip(a, std::make_shared<const AudioClip>("empty", 1, 44100, std::vector<std::int16_t>{}));
    backend->Play(a);
    EXPECT_FALSE(backend->IsPlaying(a));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "OpenAL error"));
}

TEST_F(OpenAlBackendTest, VoicesBeyondTheDeviceLimitAreKeptSilently) {
    std::vector<VoiceId> voices;
    // The number must exceed the device's source limit, or the warning checked next never appears.
    for (int i = 0; i < 300; ++i) voices.push_back(backend->CreateVoice());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no more sources"));
    const VoiceId last = voices.back();
    backend->SetClip(last, clip);
    backend->Play(last);
    EXPECT_TRUE(backend->IsPlaying(last));
    // A voice without an OpenAL source is timed by Advance rather than by the mixer, hence the
    // exact 2.5.
    backend->Advance(2.5);
    EXPECT_NEAR(backend->Time(last), 2.5, 1e-9);
    for (VoiceId v : voices) backend->DestroyVoice(v);
    EXPECT_EQ(backend->bufferCount(), 0u);
}

TEST(OpenAlDevice, NoDeviceMeansOneWarningAndTheNullBackend) {
    // A fresh process: OpenAL reads its driver list once, at its first call.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code: 0 only for the null backend with exactly one
    // warning. The changed environment ends with the child and cannot disturb other tests.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            Log::SetConsoleEnabled(false);
            LogCapture log;
            auto backend = AudioSystem::OpenDevice();
            int warnings = 0;
            for (auto& line : log.lines()) warnings += line.level == LogLevel::Warning;
            std::exit(backend->name() == "null" && warnings == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace engine
