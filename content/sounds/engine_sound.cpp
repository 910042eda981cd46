// The bike's engine: a two-second loop that is resampled by the source's pitch as the speed
// changes, so everything in it (firing note, exhaust resonance, rasp) moves together, as a
// real engine's sound does with its revs.
#include <cmath>

#include "content/sounds/recipes.h"

namespace content::sounds {

namespace {

// One firing pulse as the exhaust shapes it, `phase` cycles after the cylinder fired.
float Pulse(double phase) {
    return static_cast<float>(std::exp(-phase * 5.0)) * (Sine(phase * 2.3) + 0.4f * Sine(phase * 5.1));
}

} // namespace

Signal EngineTone(const std::function<double(double)>& hz, double seconds, std::uint32_t seed) {
    Rng rng(seed);
    const std::size_t n = Frames(seconds);
    Signal s(n);
    Svf exhaust, rasp;
    exhaust.Set(1100, 1.6);
    OnePole dc;
    dc.Set(20);
    rasp.Set(2400, 1.2);
    double phase = 0;
    long cycle = 0;
    float amp = 1.f, nextAmp = 1.f;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += hz(t) / kRate;
        while (phase >= 1.0) {
            phase -= 1.0;
            ++cycle;
            amp = nextAmp;
            // A twin: every other firing a little weaker, and no two quite alike.
            nextAmp = (cycle % 2 ? 0.78f : 1.f) * (0.9f + 0.2f * rng.Uniform());
        }
        const float p = Pulse(phase) * amp;
        rasp.Process(rng.Bipolar());
        exhaust.Process(p);
        // The pulses all push one way; the high pass keeps that from becoming an offset.
        s[i] = dc.High(exhaust.low() * 0.9f + p * 0.25f + rasp.band() * (0.05f + 0.5f * std::fabs(p)) * 0.5f);
    }
    return s;
}

std::shared_ptr<const engine::AudioClip> MakeEngineLoop() {
    // 2 s hold exactly 220 firings at 110 Hz, so the firing note is in phase across the seam;
    // the unevenness and the rasp are not, and a linear cross-fade joins them.
    constexpr double kLoop = 2.0;
    constexpr double kPreroll = 0.25; // lets the filters settle before the loop starts
    constexpr double kFade = 0.25;
    Signal tone = EngineTone([](double) { return kEngineFiringHz; }, kPreroll + kLoop + kFade, 0xE61E);
    Signal loop(tone.begin() + static_cast<std::ptrdiff_t>(Frames(kPreroll)), tone.end());
    CrossfadeLoop(loop, Frames(kLoop), Frames(kFade), false);
    return ToClip("kaichesheng", loop, 0.8f);
}

} // namespace content::sounds
