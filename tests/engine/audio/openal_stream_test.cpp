#include "engine/audio/openal_stream.h"

#include <AL/alc.h>
#include <AL/alext.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/openal_audio_backend.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr int kFrameSamples = kRate / 60; ///< one game frame of 1/60 s
constexpr int kRampPeriod = 1000;
constexpr std::size_t kClipFrames = 57 * kRampPeriod; ///< 1.29 s, a whole number of ramps
constexpr double kClipSeconds = static_cast<double>(kClipFrames) / kRate;

/// A sawtooth whose period divides the clip, so a seamless loop continues it unbroken and any
/// gap, repeat or skip in what is played shows as a break in its slope.
std::vector<std::int16_t> Sawtooth(std::size_t frames) {
    std::vector<std::int16_t> s(frames);
    for (std::size_t i = 0; i < frames; ++i)
        s[i] = static_cast<std::int16_t>((static_cast<int>(i % kRampPeriod) - 500) * 20);
    return s;
}

/// Samples (from `from` on) where the played sawtooth does not go on with its slope.
int Breaks(const std::vector<float>& played, std::size_t from) {
    std::vector<float> steps;
    for (std::size_t i = from + 1; i < played.size(); ++i)
        steps.push_back(played[i] - played[i - 1]);
    if (steps.empty()) return 0;
    std::vector<float> sorted = steps;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const float step = sorted[sorted.size() / 2];
    int breaks = 0;
    for (float d : steps) {
        const bool onSlope = std::fabs(d - step) < 0.05f * step;
        const bool wrap = std::fabs(d - (1 - kRampPeriod) * step) < 0.05f * kRampPeriod * step;
        breaks += !(onSlope || wrap);
    }
    return step > 0 ? breaks : -1;
}

// Streams played through a loopback device: OpenAL's real mixer, run only when the test asks
// it to mix, so every figure below is exact and no clock is involved.
class OpenAlStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        const auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        m_render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
            alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        ASSERT_TRUE(open && m_render) << "OpenAL without the loopback device";
        ALCdevice* device = open(nullptr);
        ASSERT_TRUE(device);
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY,
                                     kRate,
                                     0};
        ALCcontext* context = alcCreateContext(device, attributes);
        ASSERT_TRUE(context);
        m_device = device;
        backend = std::make_unique<OpenAlAudioBackend>(OpenAlAudioBackend::Opened{device, context});

        // A folder of this test's own: the tests run side by side in processes of their own,
        // and one of them takes its file away.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "motoway_stream_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        ASSERT_TRUE(AudioClip("saw", 1, kRate, Sawtooth(kClipFrames)).SaveWav(dir / "saw.wav"));
        clip = AudioClip::OpenWav("saw", dir / "saw.wav");
        ASSERT_TRUE(clip && clip->inFile());
        voice = backend->CreateVoice();
        backend->SetClip(voice, clip);
    }
    void TearDown() override {
        backend.reset();
        std::filesystem::remove_all(dir);
        Log::SetConsoleEnabled(true);
    }

    /// Lets the device mix `samples` frames; returns the left channel.
    std::vector<float> Mix(int samples) {
        std::vector<float> out(static_cast<std::size_t>(samples) * 2);
        m_render(m_device, out.data(), samples);
        std::vector<float> left(static_cast<std::size_t>(samples));
        for (std::size_t i = 0; i < left.size(); ++i)
            left[i] = out[2 * i];
        return left;
    }
    /// `n` game frames: the device mixes each frame's sound, then the backend's frame update.
    std::vector<float> Frames(int n) {
        std::vector<float> all;
        for (int i = 0; i < n; ++i) {
            const std::vector<float> f = Mix(kFrameSamples);
            all.insert(all.end(), f.begin(), f.end());
            backend->Advance(1.0 / 60.0);
        }
        return all;
    }
    static double Seconds(int frames) {
        return frames * static_cast<double>(kFrameSamples) / kRate;
    }
    static bool Silent(const std::vector<float>& s, std::size_t from) {
        return std::all_of(s.begin() + static_cast<std::ptrdiff_t>(from), s.end(),
                           [](float x) { return x == 0.f; });
    }

    std::unique_ptr<OpenAlAudioBackend> backend;
    std::filesystem::path dir;
    std::shared_ptr<const AudioClip> clip;
    VoiceId voice = 0;
    LogCapture log;

private:
    ALCdevice* m_device = nullptr;
    LPALCRENDERSAMPLESSOFT m_render = nullptr;
};

TEST_F(OpenAlStreamTest, ALoopStreamsFromItsFileAcrossRefillsAndSeamsWithoutAGap) {
    backend->SetLoop(voice, true);
    backend->Play(voice);
    EXPECT_EQ(backend->streamCount(), 1u);
    EXPECT_EQ(backend->bufferCount(), 0u) << "nothing uploaded whole";
    std::vector<float> played;
    for (int f = 1; f <= 200; ++f) { // 3.3 s: two seams, a dozen refills
        const std::vector<float> frame = Frames(1);
        played.insert(played.end(), frame.begin(), frame.end());
        ASSERT_TRUE(backend->IsPlaying(voice)) << f;
        ASSERT_NEAR(backend->Time(voice), std::fmod(Seconds(f), kClipSeconds), 1.0 / kRate) << f;
    }
    // The first samples fade in as the source starts.
    EXPECT_EQ(Breaks(played, 256), 0);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "OpenAL error"));
}

TEST_F(OpenAlStreamTest, AOnePassEndsAtItsLengthAndALoopTurnedOffPlaysItsPassOut) {
    const int pass = static_cast<int>(kClipSeconds * 60); // whole frames inside one pass
    for (bool loopFirst : {false, true}) {
        SCOPED_TRACE(loopFirst ? "loop turned off at 1 s" : "one pass");
        backend->SetLoop(voice, loopFirst);
        backend->Play(voice);
        Frames(60);
        // A second ahead is queued by now: past the seam when looping.
        backend->SetLoop(voice, false);
        Frames(pass - 60);
        EXPECT_TRUE(backend->IsPlaying(voice));
        EXPECT_NEAR(backend->Time(voice), Seconds(pass), 1.0 / kRate);
        const std::vector<float> tail = Frames(30);
        EXPECT_FALSE(backend->IsPlaying(voice));
        EXPECT_EQ(backend->Time(voice), 0.0);
        const auto end = static_cast<std::size_t>(kClipFrames - pass * kFrameSamples);
        EXPECT_TRUE(Silent(tail, end + 64)) << "nothing of a next pass";
        EXPECT_FALSE(Silent(tail, end - 64));
    }
}

TEST_F(OpenAlStreamTest, PitchPauseSeekAndStopActOnAStreamAsOnAnyVoice) {
    backend->SetPitch(voice, 2.f);
    backend->Play(voice);
    Frames(30);
    EXPECT_NEAR(backend->Time(voice), 1.0, 1.0 / kRate);
    backend->Pause(voice);
    Frames(30);
    EXPECT_TRUE(backend->IsPaused(voice));
    EXPECT_FALSE(backend->IsPlaying(voice));
    EXPECT_NEAR(backend->Time(voice), 1.0, 1.0 / kRate);

    backend->Seek(voice, 0.25); // while paused: it stays paused there
    EXPECT_TRUE(backend->IsPaused(voice));
    EXPECT_NEAR(backend->Time(voice), 0.25, 1.0 / kRate);
    backend->SetPitch(voice, 1.f);
    backend->Resume(voice);
    Frames(6);
    EXPECT_TRUE(backend->IsPlaying(voice));
    EXPECT_NEAR(backend->Time(voice), 0.35, 1.0 / kRate);

    backend->Seek(voice, 99.0);
    EXPECT_NEAR(backend->Time(voice), kClipSeconds - 1.0 / kRate, 1e-9);
    backend->Pause(voice);
    backend->Play(voice); // from the top, also when paused
    EXPECT_TRUE(backend->IsPlaying(voice));
    EXPECT_EQ(backend->Time(voice), 0.0);
    backend->Stop(voice);
    EXPECT_FALSE(backend->IsPlaying(voice));
    EXPECT_EQ(backend->Time(voice), 0.0);
    backend->Resume(voice);
    EXPECT_FALSE(backend->IsPlaying(voice));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "OpenAL error"));
}

TEST_F(OpenAlStreamTest, AFrameLongerThanTheQueueOnlyDelaysTheRest) {
    backend->SetLoop(voice, true);
    backend->Play(voice);
    const int queued =
        static_cast<int>(OpenAlStream::kBufferCount * OpenAlStream::kBufferSeconds * kRate);
    const std::vector<float> stall = Mix(queued + 4000); // a long load: no frame update
    EXPECT_TRUE(Silent(stall, static_cast<std::size_t>(queued))) << "the queue ran dry";
    EXPECT_TRUE(backend->IsPlaying(voice));
    EXPECT_NEAR(backend->Time(voice), static_cast<double>(queued) / kRate, 1.0 / kRate);
    backend->Advance(0.1);
    const std::vector<float> after = Frames(60);
    EXPECT_EQ(Breaks(after, 256), 0) << "it goes on where the data ran out";
    EXPECT_TRUE(backend->IsPlaying(voice));
}

TEST_F(OpenAlStreamTest, AFileThatGoesAwayOrShrinksIsReportedAndEndsTheSound) {
    // Gone before the clip is given to a voice: nothing to play.
    auto gone = AudioClip::OpenWav("gone", dir / "saw.wav");
    std::filesystem::copy_file(dir / "saw.wav", dir / "short.wav");
    auto shrunk = AudioClip::OpenWav("short", dir / "short.wav");
    std::filesystem::remove(dir / "saw.wav");
    const VoiceId a = backend->CreateVoice();
    backend->SetClip(a, gone);
    backend->Play(a);
    Frames(2);
    EXPECT_FALSE(backend->IsPlaying(a));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot open"));

    // Cut to half a second while it plays: it ends once what was queued before the cut is out.
    const VoiceId b = backend->CreateVoice();
    backend->SetClip(b, shrunk);
    backend->Play(b);
    std::filesystem::resize_file(dir / "short.wav", 44 + kRate); // 0.5 s of mono samples
    Frames(75);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot read its samples"));
    EXPECT_FALSE(backend->IsPlaying(b));
    backend->DestroyVoice(a);
    backend->DestroyVoice(b);
}

} // namespace
} // namespace engine
