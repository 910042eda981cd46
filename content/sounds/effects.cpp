// The one-shot sounds: riding, crashes, traffic, pick-ups and the interface. Each recipe
// builds a mono signal from the synthesizer's parts and ends on silence.
#include <algorithm>
#include <cmath>

#include "content/sounds/instruments.h"
#include "content/sounds/recipes.h"
#include "content/sounds/song.h"

namespace content::sounds {

namespace {

// Sample index to seconds; the cast keeps the division in floating point.
double T(std::size_t i) { return static_cast<double>(i) / kRate; }
float Ex(double rate, double t) { return static_cast<float>(std::exp(-rate * t)); }

// Last step of the recipes here except MakeSilence. The short fades bring both ends to zero, so a
// recipe may stop while something still sounds without a click; recipes that need a longer fade
// apply it before calling this.
std::shared_ptr<const engine::AudioClip> Finish(std::string name, Signal s, float peak = 0.85f) {
    FadeEdges(s, 0.002, 0.01);
    return ToClip(std::move(name), s, peak);
}

/// A struck metal part: inharmonic partials of `hz` with their own decays.
void Metal(Signal& s, std::size_t at, double hz, float gain, double decay) {
    // Ratios must stay in ascending order, because the loop below stops at the first partial that
    // is too high instead of skipping it.
    static constexpr double kRatios[] = {1.0, 2.76, 5.40, 8.93, 13.34};
    for (std::size_t k = 0; k < std::size(kRatios); ++k) {
        const double f = hz * kRatios[k];
        // Keeps partials clear of half the sample rate, above which they would fold back as wrong
        // pitches.
        if (f > kRate * 0.45) break;
        // Higher partials start weaker and die sooner, so the ring grows duller: the fifth has a
        // fifth of the gain and decays 4.2 times as fast as the first.
        const double rate = decay * (1.0 + 0.8 * static_cast<double>(k));
        const float g = gain / static_cast<float>(k + 1);
        for (std::size_t i = at; i < s.size(); ++i) {
            const double t = T(i - at);
            const float e = Ex(rate, t);
            // At 1e-4 the partial is 80 dB down, so the rest is skipped. With a rate of 9 that
            // comes after about 1.02 s.
            if (e < 1e-4f) break;
            s[i] += g * e * Sine(t * f);
        }
    }
}

/// A low thump: a sine falling from `fromHz` to `toHz`.
void Thump(Signal& s, std::size_t at, double fromHz, double toHz, float gain, double decay) {
    double phase = 0;
    for (std::size_t i = at; i < s.size(); ++i) {
        const double t = T(i - at);
        // The phase is summed sample by sample because the frequency moves; multiplying time by
        // the current frequency would bend the pitch wrongly. From 140 to 45 Hz, the pitch after
        // 0.04 s is about 80 Hz.
        phase += (toHz + (fromHz - toHz) * std::exp(-t * 25.0)) / kRate;
        const float e = Ex(decay, t);
        if (e < 1e-4f) break;
        s[i] += gain * e * Sine(phase);
    }
}

/// Noise through a band pass whose centre moves from `fromHz` to `toHz` (exponentially).
Signal SweptNoise(Rng& rng, double seconds, double fromHz, double toHz, double q) {
    Signal s(Frames(seconds));
    Svf bp;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The centre moves by equal ratios in equal times, so both frequencies must be above zero:
        // halfway from 300 to 2200 Hz it is about 812 Hz. Refreshing every 16 samples saves work,
        // and index 0 sets the filter before its first use.
        if (i % 16 == 0) bp.Set(fromHz * std::pow(toHz / fromHz, T(i) / seconds), q);
        bp.Process(rng.Bipolar());
        s[i] = bp.band();
    }
    return s;
}

void Beep(Signal& s, std::size_t at, double hz, double seconds, float gain) {
    const std::size_t n = Frames(seconds);
    // The second test cuts off a beep that would run past the end of the signal.
    for (std::size_t i = 0; i < n && at + i < s.size(); ++i) {
        const double t = T(i);
        // The smallest of the three wins: a 5 ms rise, a flat top and a 10 ms fall to zero.
        const float env = std::min({1.f, static_cast<float>(t * 200.0), static_cast<float>((seconds - t) * 100.0)});
        s[at + i] += gain * env * (Sine(t * hz) + 0.2f * Sine(t * hz * 3.0));
    }
}

/// A horn: a buzzy tone per note through the resonances of a horn's bell.
Signal Horn(std::initializer_list<double> hz, double seconds, double sag) {
    // The oscillators are kept in the order of the notes, and k walks both together below, so a
    // note keeps its own oscillator and its phase runs on from sample to sample.
    Signal s(Frames(seconds));
    std::vector<Osc> oscs;
    for (std::size_t k = 0; k < hz.size(); ++k) oscs.emplace_back(Osc::Shape::Square, 0.17 * static_cast<double>(k));
    Svf body, bell;
    body.Set(900, 1.5);
    bell.Set(2300, 2.5);
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A sag of 0.05 starts the horn about 5% flat, so 185 Hz begins near 176 Hz, comes up to
        // pitch and drops again at the end. A sag of 0 holds the pitch steady.
        const double t = T(i);
        // Air horns sag as the pressure builds and again as it goes.
        const double bend = 1.0 - sag * (std::exp(-t * 18.0) + std::exp(-(seconds - t) * 14.0));
        float x = 0.f;
        std::size_t k = 0;
        for (double f : hz) x += oscs[k++].Next(f * bend, 0.45f);
        body.Process(x);
        bell.Process(x);
        // Opens in about 17 ms and closes over the last 25 ms.
        const float env = std::min({1.f, static_cast<float>(t * 60.0), static_cast<float>((seconds - t) * 40.0)});
        s[i] = (body.band() + 0.6f * bell.band() + 0.1f * x) * env;
    }
    return s;
}

} // namespace

// --- riding ---------------------------------------------------------------------------------

std::shared_ptr<const engine::AudioClip> MakeBrakeSqueal() {
    Rng rng(0x5AC4);
    const double len = 1.4;
    Signal s(Frames(len));
    Svf tyre;
    tyre.Set(1600, 0.9);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        // Two wobbles of 2.5% and 1% keep the squeal from sounding like a test tone, while the
        // last factor lets it sink by 6% of the base per second, to about 2656 Hz at 1.4 s before
        // the wobbles.
        const double hz = 2900.0 * (1.0 + 0.025 * Sine(t * 6.5) + 0.01 * Sine(t * 17.0)) * (1.0 - 0.06 * t);
        phase += hz / kRate;
        // Rises in 40 ms, holds, then falls to zero over the last half second.
        const float env = std::min(1.f, static_cast<float>(t * 25.0)) * std::clamp(static_cast<float>((len - t) / 0.5), 0.f, 1.f);
        tyre.Process(rng.Bipolar());
        // Swings between 0.4 and 1 eleven times a second. It makes the tone stutter but leaves the
        // tyre noise steady.
        const float grip = 0.7f + 0.3f * Sine(t * 11.0);
        s[i] = env * (grip * (Sine(phase) * 0.6f + Sine(phase * 2.0) * 0.15f) + tyre.band() * 0.5f);
    }
    return Finish("shache", std::move(s), 0.7f);
}

std::shared_ptr<const engine::AudioClip> MakeStartRev() {
    const double len = 1.8;
    Signal s = EngineTone(
        [](double t) {
            const double up = 1.0 - std::exp(-t * 6.0);
            // The fall starts from zero at 0.9 s, so the rate has no jump there: it climbs from 35
            // to about 184 firings a second, then sinks to about 97 by the end.
            const double down = t > 0.9 ? 1.0 - std::exp(-(t - 0.9) * 4.0) : 0.0;
            return 35.0 + 150.0 * up - 90.0 * down;
        },
        len, 0x4A15);
    // The engine is still running when the signal stops, so it needs this long fade; the 10 ms one
    // in Finish would sound cut off.
    FadeEdges(s, 0.05, 0.35);
    return Finish("kaishi", std::move(s), 0.8f);
}

std::shared_ptr<const engine::AudioClip> MakeDoubleRev() {
    const double len = 1.5;
    Signal s = EngineTone(
        [](double t) {
            // The test on u matters: before a blip starts the formula would give large negative
            // values and drive the firing rate below zero. A blip peaks at about 0.62 some 65 ms
            // after it starts, so the first one reaches roughly 106 Hz.
            auto blip = [](double u) { return u > 0 ? std::exp(-u * 5.0) * (1.0 - std::exp(-u * 30.0)) : 0.0; };
            return 32.0 + 120.0 * blip(t - 0.05) + 150.0 * blip(t - 0.6);
        },
        len, 0x4A16);
    FadeEdges(s, 0.03, 0.3);
    return Finish("kaishihou1", std::move(s), 0.8f);
}

std::shared_ptr<const engine::AudioClip> MakeLaunch() {
    Rng rng(0x1A0C);
    const double len = 1.2;
    Signal s = EngineTone([](double t) { return 60.0 + 120.0 * (1.0 - std::exp(-t * 3.0)); }, len, 0x4A17);
    Signal screech = SweptNoise(rng, len, 1300, 1900, 6.0);
    // Both signals are rendered for the same length, so one index serves both. The screech rises
    // in 25 ms and dies away while the engine goes on climbing.
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = s[i] * 0.7f + screech[i] * 2.5f * Ex(2.5, T(i)) * std::min(1.f, static_cast<float>(T(i) * 40));
    FadeEdges(s, 0.01, 0.3);
    return Finish("kaishihou2", std::move(s), 0.8f);
}

std::shared_ptr<const engine::AudioClip> MakeStartLights() {
    Signal s(Frames(3.7));
    // Three short beeps one second apart, at 0, 1 and 2 s.
    for (int k = 0; k < 3; ++k) Beep(s, Frames(k * 1.0), 880.0, 0.22, 0.8f);
    // The go signal is an octave higher and longer. It ends at 3.6 s, inside the 3.7 s buffer.
    Beep(s, Frames(3.0), 1760.0, 0.6, 0.9f);
    return Finish("kaishideng", std::move(s));
}

std::shared_ptr<const engine::AudioClip> MakeCrash() {
    Rng rng(0xC4A5);
    Signal s(Frames(1.8));
    Thump(s, 0, 140, 45, 1.0f, 7.0);
    Svf body;
    body.Set(900, 0.5);
    // The high part of the noise decays faster than the low part, so the impact starts bright and
    // leaves a dull rumble.
    for (std::size_t i = 0; i < s.size(); ++i) {
        body.Process(rng.Bipolar());
        const double t = T(i);
        s[i] += body.low() * 1.2f * Ex(9.0, t) + body.high() * 0.5f * Ex(16.0, t);
    }
    // Parts of the bike landing one after another.
    for (int k = 0; k < 9; ++k) {
        // Multiplying two random numbers crowds the hits towards the start: they fall between 0.03
        // and 0.93 s, on average near 0.26 s. Later hits are quieter, and the gain stays positive
        // because the time stays below 1.
        const double at = 0.03 + 0.9 * rng.Uniform() * rng.Uniform();
        Metal(s, Frames(at), 380.0 + 900.0 * rng.Uniform(), 0.35f * (1.f - static_cast<float>(at)), 9.0);
    }
    // Sliding on the tarmac.
    Signal scrape = SweptNoise(rng, 1.8, 2500, 900, 1.2);
    // The scrape is as long as the crash, so the index is valid in both.
    for (std::size_t i = 0; i < s.size(); ++i) s[i] += scrape[i] * 0.6f * Ex(2.2, T(i));
    return Finish("zhuangche", std::move(s), 0.9f);
}

std::shared_ptr<const engine::AudioClip> MakeTakeOff() {
    Rng rng(0x7A4E);
    const double len = 0.9;
    Signal s = EngineTone([](double t) { return 120.0 + 90.0 * (1.0 - std::exp(-t * 5.0)); }, len, 0x4A18);
    Signal air = SweptNoise(rng, len, 300, 2200, 1.5);
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Half a sine wave: zero at both ends and full at 0.45 s, so the rush of air swells while
        // the engine fades in a straight line.
        const float swell = std::sin(static_cast<float>(kPi * T(i) / len));
        s[i] = s[i] * 0.5f * (1.f - static_cast<float>(T(i) / len)) + air[i] * 1.6f * swell;
    }
    return Finish("qifei", std::move(s), 0.75f);
}

std::shared_ptr<const engine::AudioClip> MakeLanding() {
    Rng rng(0x1A4D);
    Signal s(Frames(0.6));
    Thump(s, 0, 110, 40, 1.0f, 10.0);
    // Comes 12 ms after the thump, so the rattle is heard as a result of the impact.
    Metal(s, Frames(0.012), 290, 0.25f, 25.0);
    Svf chirp;
    chirp.Set(1800, 3.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        chirp.Process(rng.Bipolar());
        // Down to about 5% after 0.1 s, which leaves a short tyre chirp over the longer thump.
        s[i] += chirp.band() * 0.8f * Ex(30.0, T(i));
    }
    return Finish("luodi", std::move(s), 0.85f);
}

std::shared_ptr<const engine::AudioClip> MakeBoost() {
    Rng rng(0xB005);
    const double len = 1.5;
    Signal s = SweptNoise(rng, len, 350, 4200, 2.2);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        const float env = std::min(1.f, static_cast<float>(t * 12.0)) * Ex(1.8, t);
        // The phase climbs from 220 towards 720 Hz, and the turbo whine plays at four times that,
        // from 880 to about 2830 Hz at the end.
        phase += (220.0 + 500.0 * (1.0 - std::exp(-t * 2.5))) / kRate;
        const float turbo = Sine(phase * 4.0) * 0.12f * std::min(1.f, static_cast<float>(t * 3.0));
        s[i] = (s[i] * 2.0f + turbo) * env;
    }
    // Added after the loop on purpose: the envelope there starts at zero and would swallow the
    // onset of the thump.
    Thump(s, 0, 120, 50, 0.5f, 9.0);
    return Finish("jiasu", std::move(s), 0.8f);
}

std::shared_ptr<const engine::AudioClip> MakeWallScrape() {
    Rng rng(0x3A11);
    Signal s(Frames(0.75));
    Thump(s, 0, 160, 60, 0.6f, 18.0);
    Svf grind;
    grind.Set(3100, 3.0);
    float crackle = 0.f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        grind.Process(rng.Bipolar());
        // A spark resets the level to 1 and the next line lets it halve about every 173 samples. A
        // spark comes once in 250 samples on average and lifts the grinding gain from 0.9 to about
        // 2.4.
        if (rng.Uniform() < 0.004f) crackle = 1.f; // a spark
        crackle *= 0.996f;
        const double t = T(i);
        s[i] += grind.band() * (0.9f + 1.5f * crackle) * Ex(3.5, t) * std::min(1.f, static_cast<float>(t * 80.0));
    }
    return Finish("touchwall", std::move(s), 0.8f);
}

std::shared_ptr<const engine::AudioClip> MakeRailingHit() {
    Rng rng(0x4A11);
    Signal s(Frames(1.4));
    Thump(s, 0, 130, 55, 0.6f, 14.0);
    // The two struck parts have unrelated pitches and start 4 ms apart, so they clang together
    // instead of merging into one note.
    Metal(s, 0, 310, 0.9f, 3.2);
    Metal(s, Frames(0.004), 447, 0.5f, 4.5);
    // A burst of noise for the contact itself, down to about 3% when it stops after 30 ms.
    for (std::size_t i = 0; i < Frames(0.03); ++i) s[i] += rng.Bipolar() * 0.6f * Ex(120.0, T(i));
    return Finish("zhuangjilangan", std::move(s), 0.85f);
}

// --- people and traffic ---------------------------------------------------------------------

std::shared_ptr<const engine::AudioClip> MakeShout() {
    // "Whoa!": a voice whose pitch jumps up and falls, through vowel formants moving from
    // "oo" through "oh" to "ah".
    Rng rng(0x5407);
    const double len = 0.95;
    Signal s(Frames(len));
    struct Formant {
        double from, to, gain, q;
    };
    // Start and end frequency, gain and resonance of the three vowel peaks; the filters below are
    // matched to these rows by index.
    const Formant formants[] = {{330, 720, 1.0, 5.0}, {800, 1150, 0.6, 7.0}, {2300, 2500, 0.25, 9.0}};
    Svf f[3];
    Osc glottis(Osc::Shape::Saw);
    OnePole tilt;
    tilt.Set(1800);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        const double rise = 1.0 - std::exp(-t * 25.0);
        // The pitch leaps from 190 towards 340 Hz, then from 0.2 s loses 130 Hz per second, ending
        // near 242 Hz, with a 2% vibrato on top.
        const double hz = (190.0 + 150.0 * rise - 130.0 * std::max(0.0, t - 0.2)) * (1.0 + 0.02 * Sine(t * 6.0));
        // The vowel is complete at 0.45 s and then holds. Halfway there, at 0.225 s, the first
        // peak is at 525 Hz.
        const double vowel = std::min(1.0, t / 0.45);
        const float source = tilt.Low(glottis.Next(hz)) + rng.Bipolar() * 0.08f;
        float y = 0.f;
        for (int k = 0; k < 3; ++k) {
            // All three filters are set at sample 0, before they first process anything.
            if (i % 16 == 0) f[k].Set(formants[k].from + (formants[k].to - formants[k].from) * vowel, formants[k].q);
            f[k].Process(source);
            y += f[k].band() * static_cast<float>(formants[k].gain);
        }
        const float env = std::min(1.f, static_cast<float>(t * 20.0)) * std::clamp(static_cast<float>((len - t) / 0.35), 0.f, 1.f);
        s[i] = y * env;
    }
    return Finish("jiaosheng", std::move(s), 0.8f);
}

std::shared_ptr<const engine::AudioClip> MakeCarPassing() {
    // A car going by: its engine note drops as it passes (Doppler) while it swells and fades.
    Rng rng(0x9A55);
    const double len = 1.3, pass = 0.55;
    Signal s(Frames(len));
    Osc engineNote(Osc::Shape::Saw);
    Svf lp, tyres;
    lp.Set(700, 1.0);
    tyres.Set(900, 0.6);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        // Goes smoothly from about 1.11 to 0.89 around the moment of passing, so the 95 Hz note
        // drops from about 105 to 85 Hz.
        const double doppler = 1.0 - 0.11 * std::tanh((t - pass) * 9.0);
        lp.Process(engineNote.Next(95.0 * doppler));
        tyres.Process(rng.Bipolar());
        const double d = (t - pass) / 0.17;
        // Loudness is 1 at the pass and half at 0.17 s to either side. It is still about 0.09 at
        // the start and 0.05 at the end, so the edge fades in Finish are needed.
        const float near = static_cast<float>(1.0 / (1.0 + d * d));
        s[i] = (lp.low() * 0.8f + tyres.band() * 1.4f) * near;
    }
    return Finish("jingGuoChe", std::move(s), 0.75f);
}

std::shared_ptr<const engine::AudioClip> MakeHornCar() {
    // The two notes lie a major third apart, and no sag is applied.
    return Finish("after1", Horn({415.0, 523.0}, 0.6, 0.0), 0.7f);
}

std::shared_ptr<const engine::AudioClip> MakeHornSmall() {
    Signal s(Frames(0.42));
    // Rendered once and mixed in twice. The second honk starts at 0.24 s and ends at 0.38 s,
    // inside the buffer.
    Signal honk = Horn({494.0}, 0.14, 0.0);
    Mix(s, honk, 0);
    Mix(s, honk, Frames(0.24));
    return Finish("after2", std::move(s), 0.65f);
}

std::shared_ptr<const engine::AudioClip> MakeHornTruck() {
    // Three lower notes, held twice as long as the car's, with the sag of an air horn.
    return Finish("after3", Horn({185.0, 233.1, 277.2}, 1.2, 0.05), 0.75f);
}

// --- rewards and interface ------------------------------------------------------------------

std::shared_ptr<const engine::AudioClip> MakePickup() {
    Signal s(Frames(0.8));
    // The bells overlap and climb by a fifth and then to the octave; the latest to finish ends at
    // 0.78 s, just inside the buffer.
    Mix(s, Bell(Midi("E6"), 0.7, 3.5, 2.0), 0, 0.6f);
    Mix(s, Bell(Midi("B6"), 0.7, 3.5, 2.0), Frames(0.08), 0.6f);
    Mix(s, Bell(Midi("E7"), 0.5, 2.0, 1.0), Frames(0.16), 0.3f);
    return Finish("getprop", std::move(s), 0.75f);
}

std::shared_ptr<const engine::AudioClip> MakeCoin() {
    Signal s(Frames(0.45));
    Osc sq(Osc::Shape::Square);
    const std::size_t jump = Frames(0.07);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        // One oscillator plays both notes, so the wave carries on across the jump. The envelope is
        // continuous there too, since the decay starts from 1.
        const double hz = i < jump ? NoteHz(Midi("B5")) : NoteHz(Midi("E6"));
        const float env = i < jump ? 1.f : Ex(7.0, t - 0.07);
        s[i] = sq.Next(hz, 0.5f) * env * 0.6f;
    }
    return Finish("getmoney", std::move(s), 0.6f);
}

std::shared_ptr<const engine::AudioClip> MakeStar() {
    Signal s(Frames(1.2));
    const char* notes[] = {"C6", "E6", "G6", "C7"};
    // The last bell starts at 0.18 s and rings for 1 s, so the 1.2 s buffer only just holds it.
    for (int k = 0; k < 4; ++k) Mix(s, Bell(Midi(notes[k]), 1.0, 2.0, 1.5), Frames(0.06 * k), 0.45f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        // A shimmer an octave above the top bell, pulsing between silence and full 23 times a
        // second.
        s[i] += Sine(t * 4186.0) * (0.5f + 0.5f * Sine(t * 23.0)) * 0.12f * Ex(4.0, t);
    }
    return Finish("sanxing", std::move(s), 0.75f);
}

std::shared_ptr<const engine::AudioClip> MakeCountdownTick() {
    // One second long: played again whenever it ends, it beeps once a second.
    Signal s(Frames(1.0));
    Beep(s, 0, 988.0, 0.14, 0.8f);
    return Finish("daojishi", std::move(s), 0.7f);
}

std::shared_ptr<const engine::AudioClip> MakeRankingTick() {
    Rng rng(0x7101);
    Signal s(Frames(0.05));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        // The noise is nearly gone after 10 ms and gives the tick its edge, while the tone carries
        // the rest.
        s[i] = Sine(t * 1850.0) * Ex(90.0, t) + rng.Bipolar() * 0.3f * Ex(400.0, t);
    }
    return Finish("mingci", std::move(s), 0.6f);
}

std::shared_ptr<const engine::AudioClip> MakeTouch() {
    Signal s(Frames(0.06));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        // No attack ramp is needed because both sines start at zero.
        s[i] = (Sine(t * 1250.0) + 0.3f * Sine(t * 2500.0)) * Ex(70.0, t);
    }
    return Finish("touch", std::move(s), 0.55f);
}

std::shared_ptr<const engine::AudioClip> MakeFanfare() {
    // G G G — C, then the full chord held, brass over a timpani roll.
    Signal s(Frames(3.0));
    for (int k = 0; k < 3; ++k) Mix(s, Brass(Midi("G4"), 0.1), Frames(0.13 * k), 0.5f);
    for (const char* n : {"C4", "E4", "G4", "C5"}) Mix(s, Brass(Midi(n), 1.9), Frames(0.39), 0.35f);
    // Joins the chord late, at 0.65 s, and ends with it.
    Mix(s, Brass(Midi("E5"), 1.6), Frames(0.65), 0.25f);
    // The roll grows from 0.25 to 0.58 between 0.39 and 1.16 s and leads into the big hit at 1.25
    // s.
    for (int k = 0; k < 12; ++k) Thump(s, Frames(0.39 + 0.07 * k), 110, 65, 0.25f + 0.03f * static_cast<float>(k), 12.0);
    Thump(s, Frames(1.25), 120, 60, 0.9f, 3.0);
    return Finish("shengli", std::move(s), 0.85f);
}

std::shared_ptr<const engine::AudioClip> MakeFireworks() {
    Rng rng(0xF14E);
    Signal s(Frames(3.6));
    auto rocket = [&](double at, double scale) {
        double phase = 0;
        const std::size_t a = Frames(at);
        // The whistle climbs from 900 to 2600 Hz and gets louder as it goes. The bang follows 50
        // ms after it stops.
        for (std::size_t i = 0; i < Frames(0.8) && a + i < s.size(); ++i) {
            const double t = T(i);
            phase += (900.0 + 1700.0 * t / 0.8) / kRate;
            s[a + i] += (Sine(phase) * 0.3f + rng.Bipolar() * 0.05f) * static_cast<float>(scale * t / 0.8);
        }
        const std::size_t bang = a + Frames(0.85);
        Thump(s, bang, 120, 40, static_cast<float>(scale), 6.0);
        for (std::size_t i = bang; i < s.size(); ++i) {
            const double t = T(i - bang);
            float x = rng.Bipolar() * Ex(10.0, t) * 0.8f;
            // Crackles thin out with time: the chance per sample starts at 0.3% and is about 0.09%
            // one second after the bang.
            if (rng.Uniform() < 0.003f * Ex(1.2, t)) x += (rng.Uniform() > 0.5f ? 1.f : -1.f) * 0.7f; // crackle
            s[i] += x * static_cast<float>(scale);
        }
    };
    // The second rocket is added over the tail of the first. Both draw from the same generator, so
    // swapping or adding calls changes the noise of those that follow.
    rocket(0.0, 1.0);
    rocket(1.1, 0.6);
    return Finish("shengliyanhua", std::move(s), 0.85f);
}

std::shared_ptr<const engine::AudioClip> MakeVictorySprint() {
    // Played again as soon as it ends during the run-out: air rushing past with a slow swell,
    // quiet at both ends so the restarts do not click.
    Rng rng(0x5B41);
    const double len = 3.0;
    Signal s(Frames(len));
    Svf bp;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        // One full sine over the clip: the centre rises to 1200 Hz, dips to 200 Hz and is back at
        // 700 Hz at the end, so a restart does not jump in tone.
        if (i % 16 == 0) bp.Set(700.0 + 500.0 * Sine(t / len), 0.8);
        bp.Process(rng.Bipolar());
        s[i] = bp.band() + bp.low() * 0.3f;
    }
    FadeEdges(s, 0.15, 0.15);
    return Finish("shengLiChongCi", std::move(s), 0.6f);
}

std::shared_ptr<const engine::AudioClip> MakeGameEnd() {
    // Time is up: four falling brass notes.
    Signal s(Frames(2.4));
    const char* notes[] = {"G4", "F#4", "F4", "E4"};
    // The first three notes are short and the last is held. It starts at 1.08 s and its tail ends
    // at 2.38 s, just inside the buffer.
    for (int k = 0; k < 4; ++k) Mix(s, Brass(Midi(notes[k]), k == 3 ? 1.1 : 0.3), Frames(0.36 * k), 0.5f);
    // Enters together with the last brass note to weigh it down.
    Mix(s, Bass(Midi("C3"), 1.1), Frames(1.08), 0.5f);
    return Finish("gameend", std::move(s), 0.8f);
}

std::shared_ptr<const engine::AudioClip> MakeSilence() {
    // Goes round Finish, as there is nothing to fade and no level to reach.
    return ToClip("null_", Signal(Frames(0.05), 0.f), 0.f);
}

} // namespace content::sounds
