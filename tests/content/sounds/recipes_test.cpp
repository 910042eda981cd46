/*
 * Judges the baked WAV of each sound recipe by measurement. The suite loads one clip per recipe
 * into a shared map before its first test, and the tests fetch clips from it by name. Free
 * functions turn a clip into numbers: peak and RMS level, autocorrelation, loop seam, onset period
 * and share of pitched windows. The tests hold those numbers against the recipe's own bpm and kind
 * or against fixed limits. The last test also runs some recipes anew and compares their samples
 * with the baked ones.
 */
#include "content/sounds/recipes.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/sounds/register_sounds.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

namespace content::sounds {
namespace {

using Clip = std::shared_ptr<const engine::AudioClip>;

// Nobody listens in a test: the clips are judged by numbers taken from the baked files the
// game reads (whole, samples and all; a headless game reads only their lengths).
class RecipesTest : public ::testing::Test {
protected:
    // Runs once for the suite, so the files are read a single time. The engine serves only to give
    // SoundsDir its folder. The first test asserts that each clip is there; the others dereference
    // Get's result at once, so the names they use must be recipe names whose files load.
    static void SetUpTestSuite() {
        const engine::Engine probe;
        const std::filesystem::path dir = SoundsDir(probe);
        for (const SoundRecipe& r : SoundRecipes()) {
            const std::string name(r.name);
            s_clips.emplace(name, engine::AudioClip::LoadWav(name, dir / (name + ".wav")));
        }
    }
    static void TearDownTestSuite() { s_clips.clear(); }
    // Gives nullptr for a name no recipe has.
    static Clip Get(std::string_view name) {
        auto it = s_clips.find(name);
        return it == s_clips.end() ? nullptr : it->second;
    }

    // Static because gtest builds a new fixture object for each test. The transparent comparator
    // std::less<> lets Get search by string_view without making a string.
    static std::map<std::string, Clip, std::less<>> s_clips;
};
std::map<std::string, Clip, std::less<>> RecipesTest::s_clips;

float Sample(const engine::AudioClip& c, std::size_t frame, int channel) {
    // Samples are interleaved by frame: frame 10, channel 1 of a stereo clip is index 10 * 2 + 1 =
    // 21.
    return c.samples()[frame * static_cast<std::size_t>(c.channels()) +
                       static_cast<std::size_t>(channel)] /
           32767.f;
}

// Averages the channels instead of adding them, so a stereo clip stays within the range of a mono
// one. Parts in opposite phase cancel here.
std::vector<float> Mono(const engine::AudioClip& c) {
    std::vector<float> m(c.frames());
    for (std::size_t i = 0; i < m.size(); ++i)
        for (int ch = 0; ch < c.channels(); ++ch)
            m[i] += Sample(c, i, ch) / static_cast<float>(c.channels());
    return m;
}

float Peak(const engine::AudioClip& c) {
    // Works on the raw samples of all channels, as a mono mix could hide one loud channel. In int
    // the magnitude of -32768 fits, which it would not in 16 bits.
    int p = 0;
    for (std::int16_t s : c.samples())
        p = std::max(p, std::abs(static_cast<int>(s)));
    return static_cast<float>(p) / 32767.f;
}

double Rms(const std::vector<float>& x) {
    double sum = 0;
    for (float v : x)
        sum += double(v) * v;
    return x.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(x.size()));
}

/// Normalised autocorrelation of x[from, from + n) at `lag`.
double Correlation(const std::vector<float>& x, std::size_t from, std::size_t n, std::size_t lag) {
    // The three sums run over the same pairs, so loudness divides out and the result lies between
    // -1 and 1: a copy at half volume still scores 1.
    double xy = 0, xx = 0, yy = 0;
    // Pairs whose later sample would lie past the end are dropped, so a window near the end uses
    // fewer of them.
    for (std::size_t i = from; i < from + n && i + lag < x.size(); ++i) {
        xy += double(x[i]) * x[i + lag];
        xx += double(x[i]) * x[i];
        yy += double(x[i + lag]) * x[i + lag];
    }
    // A silent window gives 0 instead of dividing by zero.
    return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0.0;
}

/// The jump across the loop seam against the largest sample-to-sample step near it.
void ExpectSeamless(const engine::AudioClip& c) {
    // The clip needs at least 2000 frames, or n - i - 1 would wrap below zero.
    const std::size_t n = c.frames(), near = 2000;
    for (int ch = 0; ch < c.channels(); ++ch) {
        float step = 0.f;
        for (std::size_t i = 1; i < near; ++i) {
            step = std::max(step, std::fabs(Sample(c, i, ch) - Sample(c, i - 1, ch)));
            step = std::max(step, std::fabs(Sample(c, n - i, ch) - Sample(c, n - i - 1, ch)));
        }
        // When a loop restarts, frame 0 follows the last frame, so this must look like any
        // ordinary step. With a largest step of 0.05 the seam may reach 0.061; the constant part
        // keeps nearly flat ends from failing on rounding.
        const float seam = std::fabs(Sample(c, 0, ch) - Sample(c, n - 1, ch));
        EXPECT_LE(seam, step * 1.2f + 1e-3f) << c.name() << " channel " << ch;
    }
}

/// Seconds after which the onsets of `x` repeat best: the strongest lag, between 0.25 s and
/// 2 s, of the autocorrelation of its 10 ms energy rises.
double OnsetPeriodSeconds(const std::vector<float>& x, int rate) {
    // One hop is 10 ms, so indices into `rise` count hundredths of a second.
    const std::size_t hop = static_cast<std::size_t>(rate) / 100;
    std::vector<double> rise;
    double last = 0;
    for (std::size_t at = 0; at + hop <= x.size(); at += hop) {
        // The small floor keeps the logarithm finite in a silent hop.
        double e = 1e-9;
        for (std::size_t i = at; i < at + hop; ++i)
            e += double(x[i]) * x[i];
        const double l = std::log(e);
        // Only growth counts, so decaying notes add nothing. The first hop has no predecessor and
        // scores 0.
        rise.push_back(at ? std::max(0.0, l - last) : 0.0);
        last = l;
    }
    const double mean = [&] {
        double s = 0;
        for (double v : rise)
            s += v;
        return s / static_cast<double>(rise.size());
    }();
    // Without this the rises, none of them negative, would give unrelated lags a positive score
    // too.
    for (double& v : rise)
        v -= mean;
    std::size_t best = 0;
    double bestValue = -1e300;
    // Lags 25 to 200 hops are 0.25 s to 2 s. The clip must last longer than 2 s, or the pair count
    // below reaches zero or wraps.
    for (std::size_t lag = 25; lag <= 200; ++lag) {
        double s = 0;
        for (std::size_t i = 0; i + lag < rise.size(); ++i)
            s += rise[i] * rise[i + lag];
        // Longer lags have fewer pairs, so the mean is compared, not the sum.
        s /= static_cast<double>(rise.size() - lag);
        // The strict comparison keeps the shortest lag on a tie.
        if (s > bestValue) bestValue = s, best = lag;
    }
    return static_cast<double>(best) / 100.0;
}

/// Share of the audible 23 ms windows (spread over the clip) that hold a clear pitch: a
/// normalised autocorrelation above 0.5 at some lag for 45 Hz to 2.2 kHz. Noise holds almost
/// none.
double PitchedShare(const std::vector<float>& x, int rate) {
    // Averaging neighbours halves the rate, which halves both the samples per window and the lags
    // to try.
    std::vector<float> half(x.size() / 2);
    for (std::size_t i = 0; i < half.size(); ++i)
        half[i] = 0.5f * (x[2 * i] + x[2 * i + 1]);
    const std::size_t window = 512, windows = 40;
    // Lags are counted at the halved rate: for 44100 Hz they run from 22050 / 2200 = 10 to 22050 /
    // 45 = 490.
    const auto lo = static_cast<std::size_t>(rate / 2 / 2200),
               hi = static_cast<std::size_t>(rate / 2 / 45);
    int pitched = 0, audible = 0;
    for (std::size_t w = 0; w < windows; ++w) {
        // Leaving out `window + hi` at the end lets the longest lag of the last window stay inside
        // the clip. The halved clip must be longer than that sum, as the subtraction is unsigned.
        const std::size_t from = (half.size() - window - hi) * w / windows;
        // Quiet windows leave both counts alone, so a faded tail does not lower the share.
        if (Rms({half.begin() + static_cast<std::ptrdiff_t>(from),
                 half.begin() + static_cast<std::ptrdiff_t>(from + window)}) < 0.01)
            continue;
        ++audible;
        double best = 0;
        for (std::size_t lag = lo; lag <= hi; ++lag)
            best = std::max(best, Correlation(half, from, window, lag));
        pitched += best > 0.5;
    }
    return audible ? static_cast<double>(pitched) / audible : 0.0;
}

TEST_F(RecipesTest, EveryClipIsLevelledWithoutClippingAndSized) {
    for (const SoundRecipe& r : SoundRecipes()) {
        SCOPED_TRACE(std::string(r.name));
        const Clip c = Get(r.name);
        // ASSERT ends the whole test here, since the lines below dereference the clip.
        ASSERT_TRUE(c);
        EXPECT_EQ(c->sampleRate(), kRate);
        EXPECT_EQ(c->channels(), r.bpm > 0 ? 2 : 1); // music is stereo, effects are mono
        const std::vector<float> mono = Mono(*c);
        // This clip must be pure silence, so the level and length limits below cannot apply to it.
        if (r.name == "null_") {
            EXPECT_EQ(Peak(*c), 0.f);
            continue;
        }
        EXPECT_GE(Peak(*c), 0.5f);
        EXPECT_LE(Peak(*c), 0.9f); // headroom: no sample reaches full scale
        EXPECT_GT(Rms(mono), 0.01);
        double mean = 0;
        for (float v : mono)
            mean += v;
        // The mean of a wave that swings evenly about zero is near 0; a constant shift would use
        // up headroom on one side.
        EXPECT_LT(std::fabs(mean / static_cast<double>(mono.size())), 0.005) << "no offset";
        if (r.bpm > 0) {
            EXPECT_GE(c->length(), r.name == "zhujiemian" ? 15.0 : 30.0);
            EXPECT_LE(c->length(), 40.0);
        } else {
            EXPECT_GE(c->length(), 0.03);
            EXPECT_LE(c->length(), 4.0);
        }
        if (r.kind == SoundRecipe::Kind::Effect) {
            // One-shots start and stop on silence, so playing them never clicks.
            EXPECT_LE(std::fabs(mono.front()), 0.01f);
            EXPECT_LE(std::fabs(mono.back()), 0.01f);
        } else {
            ExpectSeamless(*c);
        }
    }
}

TEST_F(RecipesTest, ClipsThatAreReplayedBackToBackHaveTheirRhythmBuiltIn) {
    // The race restarts the countdown each time it ends and ticks the ranking every 0.1 s.
    EXPECT_DOUBLE_EQ(Get("daojishi")->length(), 1.0);
    // Shorter than the 0.1 s between ticks, so one has ended before the next begins.
    EXPECT_LT(Get("mingci")->length(), 0.1);
    const std::vector<float> tick = Mono(*Get("daojishi"));
    // The first 0.1 s must sound, and everything from 0.25 s to the end must be all but silent.
    EXPECT_GT(Rms({tick.begin(), tick.begin() + kRate / 10}), 0.1); // a beep first,
    EXPECT_LT(Rms({tick.begin() + kRate / 4, tick.end()}), 1e-4);   // then quiet
}

TEST_F(RecipesTest, TheEngineLoopFiresAtItsDesignedRateSoPitchMapsToRevs) {
    const Clip c = Get("kaichesheng");
    EXPECT_DOUBLE_EQ(c->length(), 2.0);
    const std::vector<float> x = Mono(*c);
    // A lag is a whole number of samples, so the period is rounded.
    const auto period = static_cast<std::size_t>(std::lround(kRate / kEngineFiringHz));
    // Three places along the loop, so the rate must hold throughout and not just at the start.
    for (std::size_t from : {std::size_t{0}, x.size() / 3, x.size() * 2 / 3}) {
        const double atPeriod = Correlation(x, from, 8000, period);
        EXPECT_GT(atPeriod, 0.7) << from;
        // A sound repeating twice as fast would match equally well at half the period; the margin
        // of 0.3 rules that out.
        EXPECT_GT(atPeriod, Correlation(x, from, 8000, period / 2) + 0.3) << from;
    }
}

TEST_F(RecipesTest, MusicKeepsItsTempoAndCarriesPitchedParts) {
    std::vector<double> tempos;
    for (const SoundRecipe& r : SoundRecipes()) {
        if (r.bpm == 0) continue;
        SCOPED_TRACE(std::string(r.name));
        const Clip c = Get(r.name);
        const std::vector<float> x = Mono(*c);
        const double beat = 60.0 / r.bpm;
        const double period = OnsetPeriodSeconds(x, c->sampleRate());
        // At 120 bpm a beat is 0.5 s, so a period of 1.01 s is 2.02 beats: nearest 2, tolerance
        // 0.08. Periods under 0.75 beats are held against half a beat, because rounding could give
        // only 0 or 1.
        const double beats = period / beat;
        const double nearest = beats < 0.75 ? 0.5 : std::round(beats);
        EXPECT_NEAR(beats, nearest, 0.04 * nearest) << "onsets repeat every " << period << " s";
        EXPECT_GT(PitchedShare(x, c->sampleRate()), 0.6);
        // Stereo, not two copies of one channel.
        double diff = 0;
        // Every seventh frame is sampled, hence the division by frames / 7 for the mean
        // difference.
        for (std::size_t i = 0; i < c->frames(); i += 7)
            diff += std::fabs(Sample(*c, i, 0) - Sample(*c, i, 1));
        EXPECT_GT(diff / (static_cast<double>(c->frames()) / 7), 0.005);
        if (r.name != "zhujiemian") tempos.push_back(r.bpm);
        EXPECT_EQ(r.kind, SoundRecipe::Kind::Loop);
    }
    ASSERT_EQ(tempos.size(), 4u);
    // std::unique drops only adjacent equals, so the tempos are sorted first; it returns the end
    // only if none repeat.
    std::sort(tempos.begin(), tempos.end());
    EXPECT_EQ(std::unique(tempos.begin(), tempos.end()), tempos.end())
        << "four distinct race tracks";
}

TEST_F(RecipesTest, TonalEffectsArePitchedAndNoisyOnesAreNot) {
    for (const char* name : {"after1", "after2", "after3", "getmoney", "sanxing", "daojishi"})
        EXPECT_GT(PitchedShare(Mono(*Get(name)), kRate), 0.2) << name;
    for (const char* name : {"shengLiChongCi", "touchwall"})
        EXPECT_LT(PitchedShare(Mono(*Get(name)), kRate), 0.2) << name;
}

TEST_F(RecipesTest, RecipesGiveTheSameBytesInEveryRun) {
    // The baked files were made by another process at build time.
    for (const char* name :
         {"kaichesheng", "after1", "after3", "getmoney", "jiaosheng", "zhuangche"}) {
        const SoundRecipe* r = FindSoundRecipe(name);
        ASSERT_TRUE(r) << name;
        // Runs the recipe now and wants each sample equal, so a recipe may not depend on the
        // clock, addresses or an unseeded random source.
        EXPECT_EQ(r->make()->samples(), Get(name)->samples()) << name;
    }
    EXPECT_EQ(FindSoundRecipe("nonexistent"), nullptr);
}

} // namespace
} // namespace content::sounds
