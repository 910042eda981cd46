/*
 * Pins down the playback rules of the backend that makes no sound and only keeps time. Time moves
 * solely through Advance, so each test sets up a voice, advances by chosen amounts and compares
 * the play head with plain arithmetic. Position grows by seconds times pitch, wraps when looping,
 * and returns to 0 when a voice ends or is stopped. Other audio tests compute their expected times
 * from the same rules, so a change here shows there as well.
 */
#include "engine/audio/null_audio_backend.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"

namespace engine {
namespace {

/// A silent clip of `seconds` at 1000 frames a second.
std::shared_ptr<const AudioClip> Clip(double seconds, int channels = 1) {
    // Rounds to the nearest frame instead of cutting down. The buffer then holds frames * channels
    // samples, so a stereo clip lasts as long as a mono one.
    const auto frames = static_cast<std::size_t>(seconds * 1000 + 0.5);
    return std::make_shared<const AudioClip>("clip", channels, 1000,
                                             std::vector<std::int16_t>(frames * channels));
}

// One voice with a clip already set but not yet playing; a test calls Play itself.
struct Fixture {
    NullAudioBackend backend;
    // Must stay declared after backend, because members are initialised in declaration order and
    // this initialiser calls into it.
    VoiceId voice = backend.CreateVoice();
    explicit Fixture(double seconds = 1.0) { backend.SetClip(voice, Clip(seconds)); }
    // Splits the time into several advances, as frames would, so ends and wraps are met part-way
    // through a run.
    void Run(double seconds, int steps = 10) {
        for (int i = 0; i < steps; ++i)
            backend.Advance(seconds / steps);
    }
};

TEST(NullAudioBackend, AOneShotPlaysForItsLengthOverPitch) {
    struct Case {
        float pitch;
        double run;
        bool playing;
        double time;
    };
    // For the 1 s clip the expected time is run * pitch while it plays and 0 once it is over: 0.4
    // * 2 = 0.8, but 0.51 * 2 = 1.02 is past the end. Pitch 0 keeps a voice playing without
    // moving. The last row needs kMaxPitch to be 8, as 0.12 * 8 = 0.96.
    const Case cases[] = {
        {1.f, 0.5, true, 0.5},   {1.f, 1.01, false, 0.0},  {2.f, 0.4, true, 0.8},
        {2.f, 0.51, false, 0.0}, {0.5f, 1.9, true, 0.95},  {0.f, 5.0, true, 0.0},
        {-3.f, 5.0, true, 0.0},  {20.f, 0.12, true, 0.96}, // clamped to 0 and to kMaxPitch
    };
    for (const Case& c : cases) {
        Fixture f;
        f.backend.SetPitch(f.voice, c.pitch);
        f.backend.Play(f.voice);
        f.Run(c.run);
        EXPECT_EQ(f.backend.IsPlaying(f.voice), c.playing) << c.pitch << " " << c.run;
        EXPECT_NEAR(f.backend.Time(f.voice), c.time, 1e-9) << c.pitch << " " << c.run;
    }
}

TEST(NullAudioBackend, ALoopWrapsAndStoppingTheLoopPlaysThePassOut) {
    Fixture f;
    f.backend.SetLoop(f.voice, true);
    f.backend.Play(f.voice);
    // 2.25 s is two full passes plus 0.25. Turning the loop off keeps that position, so 0.7 more
    // gives 0.95, and the next 0.1 crosses the end.
    f.Run(2.25);
    EXPECT_TRUE(f.backend.IsPlaying(f.voice));
    EXPECT_NEAR(f.backend.Time(f.voice), 0.25, 1e-9);
    f.backend.SetLoop(f.voice, false);
    f.Run(0.7);
    EXPECT_TRUE(f.backend.IsPlaying(f.voice));
    EXPECT_NEAR(f.backend.Time(f.voice), 0.95, 1e-9);
    f.Run(0.1);
    EXPECT_FALSE(f.backend.IsPlaying(f.voice));
}

TEST(NullAudioBackend, PauseHoldsResumeContinuesAndPlayAlwaysStartsOver) {
    Fixture f;
    f.backend.Play(f.voice);
    f.Run(0.3);
    f.backend.Pause(f.voice);
    f.Run(5.0);
    EXPECT_FALSE(f.backend.IsPlaying(f.voice));
    EXPECT_TRUE(f.backend.IsPaused(f.voice));
    EXPECT_NEAR(f.backend.Time(f.voice), 0.3, 1e-9);
    f.backend.Resume(f.voice);
    f.Run(0.2);
    EXPECT_TRUE(f.backend.IsPlaying(f.voice));
    EXPECT_NEAR(f.backend.Time(f.voice), 0.5, 1e-9);

    f.backend.Pause(f.voice);
    f.backend.Play(f.voice); // from the top, not a resume
    EXPECT_TRUE(f.backend.IsPlaying(f.voice));
    // An exact comparison is right here: the position is reset, not reached by adding up steps.
    EXPECT_EQ(f.backend.Time(f.voice), 0.0);
    f.Run(0.4);
    // This time the voice is playing, not paused, and Play still restarts it.
    f.backend.Play(f.voice);
    EXPECT_EQ(f.backend.Time(f.voice), 0.0);

    f.backend.Stop(f.voice);
    f.backend.Resume(f.voice); // a stopped voice is not revived by Resume
    f.backend.Pause(f.voice);
    EXPECT_FALSE(f.backend.IsPlaying(f.voice));
    EXPECT_FALSE(f.backend.IsPaused(f.voice));
    EXPECT_EQ(f.backend.Time(f.voice), 0.0);
}

TEST(NullAudioBackend, SeekIsClampedToTheClipAndIgnoredWhenStopped) {
    Fixture f;
    // Ignored because the voice is stopped, so the Play that follows begins at 0 and not at 0.5.
    f.backend.Seek(f.voice, 0.5);
    f.backend.Play(f.voice);
    EXPECT_EQ(f.backend.Time(f.voice), 0.0);
    f.backend.Seek(f.voice, 0.75);
    EXPECT_DOUBLE_EQ(f.backend.Time(f.voice), 0.75);
    f.backend.Seek(f.voice, -1.0);
    EXPECT_DOUBLE_EQ(f.backend.Time(f.voice), 0.0);
    f.backend.Seek(f.voice, 9.0);
    // The clip has 1000 frames, so the last one starts at 999 / 1000. Clamping there and not to
    // the full length leaves the voice still playing.
    EXPECT_DOUBLE_EQ(f.backend.Time(f.voice), 0.999); // the last frame
    EXPECT_TRUE(f.backend.IsPlaying(f.voice));
}

TEST(NullAudioBackend, ANewClipStopsTheVoiceAndNoClipOrAnEmptyOneNeverPlays) {
    Fixture f;
    f.backend.Play(f.voice);
    f.backend.SetClip(f.voice, Clip(2.0));
    EXPECT_FALSE(f.backend.IsPlaying(f.voice));
    f.backend.SetClip(f.voice, nullptr);
    f.backend.Play(f.voice);
    EXPECT_FALSE(f.backend.IsPlaying(f.voice));
    f.backend.SetClip(f.voice, Clip(0.0));
    // Looping is the hard case for an empty clip, as there is no length to wrap by; the voice must
    // not start at all.
    f.backend.SetLoop(f.voice, true);
    f.backend.Play(f.voice);
    f.Run(1.0);
    EXPECT_FALSE(f.backend.IsPlaying(f.voice));
}

TEST(NullAudioBackend, AClipOfOnlyALengthPlaysAsIfItHadItsSamples) {
    // A headless run reads the clips' headers only; their files are never opened again.
    NullAudioBackend b;
    EXPECT_FALSE(b.wantsSamples());
    const VoiceId once = b.CreateVoice(), looped = b.CreateVoice();
    b.SetClip(once,
              std::make_shared<const AudioClip>("music", 2, 1000, 1500, "no/such/file.wav", 44));
    b.SetClip(looped,
              std::make_shared<const AudioClip>("engine", 1, 1000, 400, "no/such/file.wav", 44));
    b.SetPitch(once, 0.5f);
    b.SetLoop(looped, true);
    b.Play(once);
    b.Play(looped);
    // A single long advance has to wrap several times: 2.9 s is seven passes of 0.4 plus 0.1. The
    // other voice runs at half speed, so its 1.5 s clip lasts 3 s and ends only with the next 0.2.
    b.Advance(2.9);
    EXPECT_TRUE(b.IsPlaying(once));
    EXPECT_NEAR(b.Time(once), 1.45, 1e-9);
    EXPECT_NEAR(b.Time(looped), 0.1, 1e-9);
    b.Advance(0.2);
    EXPECT_FALSE(b.IsPlaying(once));
    EXPECT_TRUE(b.IsPlaying(looped));
}

TEST(NullAudioBackend, VoicesAreIndependentAndKeepTheirSettings) {
    NullAudioBackend b;
    const VoiceId a = b.CreateVoice(), c = b.CreateVoice();
    // Zero is never handed out as an id, which leaves it free to mean no voice.
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, c);
    b.SetClip(a, Clip(1.0));
    b.SetClip(c, Clip(3.0, 2));
    b.SetVolume(a, 1.5f);
    b.SetVolume(c, 0.25f);
    b.Play(a);
    b.Play(c);
    b.Advance(1.5);
    EXPECT_FALSE(b.IsPlaying(a));
    EXPECT_TRUE(b.IsPlaying(c));
    EXPECT_FLOAT_EQ(b.Volume(a), 1.f);
    EXPECT_FLOAT_EQ(b.Volume(c), 0.25f);
    b.DestroyVoice(a);
    EXPECT_EQ(b.voiceCount(), 1u);
    // A stale id of the destroyed voice therefore cannot reach a newer one.
    EXPECT_EQ(b.CreateVoice(), c + 1); // ids are not reused
}

} // namespace
} // namespace engine
