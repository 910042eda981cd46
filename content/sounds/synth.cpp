/*
 * Generates and shapes sample buffers, then turns them into 16-bit clips. Oscillators, filters and
 * the envelope work one sample at a time; Mix places results on a time line, and Echo and Reverb
 * then run over a whole buffer without lengthening it. A loop is closed by FoldTail, which adds
 * the ringing tail to the start, or by CrossfadeLoop, which blends the start with what follows the
 * loop end. ToClip scales to the wanted peak, so levels before it are only relative.
 */
#include "content/sounds/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace content::sounds {

namespace {

constexpr int kSineSize = 4096;

// The extra last entry lets Sine interpolate from index 4095 without wrapping.
const std::array<float, kSineSize + 1>& SineTable() {
    static const std::array<float, kSineSize + 1> table = [] {
        std::array<float, kSineSize + 1> t{};
        for (int i = 0; i <= kSineSize; ++i)
            t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(2.0 * kPi * i / kSineSize));
        return t;
    }();
    return table;
}

double Frac(double x) { return x - std::floor(x); }

// Removes the step of a naive waveform edge at phase 0 (polyBLEP).
double Blep(double t, double dt) {
    // `t` is the phase from 0 to 1 and `dt` the phase step per sample, so only samples within one
    // step of the edge change. At t = 0 the result is -1, which turns a saw's -1 into -1 - (-1) =
    // 0, halfway up its jump. With dt = 0 neither branch runs, so nothing is divided by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

std::int16_t ToPcm(float x, float scale) {
    const long v = std::lrint(static_cast<double>(x) * scale * 32767.0);
    return static_cast<std::int16_t>(std::clamp(v, -32767L, 32767L));
}

float Peak(const Signal& s) {
    float p = 0.f;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

} // namespace

std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kRate));
}

double NoteHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

float Sine(double phase) {
    // Phase counts cycles, so 0.25 gives p = 1024, the entry at the top of the wave.
    const double p = Frac(phase) * kSineSize;
    const auto i = static_cast<std::size_t>(p);
    const auto f = static_cast<float>(p - static_cast<double>(i));
    const auto& t = SineTable();
    return t[i] + (t[i + 1] - t[i]) * f;
}

float Osc::Next(double hz, float width) {
    // Above half a cycle per sample, the two correction ranges in Blep would overlap.
    const double dt = std::min(0.5, std::fabs(hz) / kRate);
    const double t = m_phase;
    double out = 0;
    switch (m_shape) {
    case Shape::Sine:
        out = Sine(t);
        break;
    case Shape::Saw:
        out = 2.0 * t - 1.0 - Blep(t, dt);
        break;
    case Shape::Square:
        out = (t < width ? 1.0 : -1.0) + Blep(t, dt) - Blep(Frac(t - width), dt);
        break;
    case Shape::Triangle:
        out = 4.0 * std::fabs(t - 0.5) - 1.0;
        break;
    }
    // The phase carries over between calls, so `hz` may change from sample to sample without a
    // jump in phase.
    m_phase = Frac(m_phase + hz / kRate);
    return static_cast<float>(out);
}

void Svf::Set(double hz, double q) {
    // The tangent grows without bound towards half the sample rate, so the cutoff stops at 0.45 of
    // it. Only coefficients change here; the filter's state is kept, so it can be retuned while
    // running.
    hz = std::clamp(hz, 10.0, kRate * 0.45);
    m_g = std::tan(kPi * hz / kRate);
    m_k = 1.0 / std::max(0.05, q);
    m_a1 = 1.0 / (1.0 + m_g * (m_g + m_k));
    m_a2 = m_g * m_a1;
    m_a3 = m_g * m_a2;
}

void Svf::Process(float x) {
    const double v3 = x - m_ic2;
    const double v1 = m_a1 * m_ic1 + m_a2 * v3;
    const double v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
    m_ic1 = 2.0 * v1 - m_ic1;
    m_ic2 = 2.0 * v2 - m_ic2;
    m_low = static_cast<float>(v2);
    m_band = static_cast<float>(v1);
    m_high = static_cast<float>(x - m_k * v1 - v2);
}

void OnePole::Set(double hz) {
    m_a = static_cast<float>(1.0 - std::exp(-2.0 * kPi * std::clamp(hz, 1.0, kRate * 0.45) / kRate));
}

float Adsr(double t, double attack, double decay, float sustain, double release, double hold) {
    if (t < 0) return 0.f;
    auto held = [&](double u) -> double {
        // The strict comparisons skip an attack or decay of zero length before anything is divided
        // by it.
        if (u < attack) return u / attack;
        u -= attack;
        if (u < decay) return 1.0 - (1.0 - sustain) * (u / decay);
        return sustain;
    };
    if (t < hold) return static_cast<float>(held(t));
    // The release falls from the level reached at `hold`, so a note let go halfway through its
    // attack fades from 0.5 without a jump.
    const double r = release > 0 ? 1.0 - (t - hold) / release : 0.0;
    return r > 0 ? static_cast<float>(held(hold) * r) : 0.f;
}

void Mix(Signal& dst, const Signal& src, std::size_t at, float gain) {
    // Returning here also keeps the unsigned subtraction below from wrapping. A source that runs
    // past the end is cut, not grown into.
    if (at >= dst.size()) return;
    const std::size_t n = std::min(src.size(), dst.size() - at);
    for (std::size_t i = 0; i < n; ++i) dst[at + i] += src[i] * gain;
}

void Mix(Stereo& dst, const Signal& src, std::size_t at, float gain, float pan) {
    // Pan becomes an angle from 0 to 90 degrees. At the centre cos(45) * 1.414 = 1, so both sides
    // get `gain` unchanged; at pan 1 the left is silent and the right gets 1.414 times `gain`.
    const double angle = (std::clamp(pan, -1.f, 1.f) + 1.0) * kPi / 4.0;
    Mix(dst.left, src, at, gain * static_cast<float>(std::cos(angle)) * 1.41421356f);
    Mix(dst.right, src, at, gain * static_cast<float>(std::sin(angle)) * 1.41421356f);
}

void Echo(Signal& s, double seconds, float feedback, float wet) {
    // A delay of at least one frame makes echo[i - d] a value that is already computed.
    const std::size_t d = std::max<std::size_t>(1, Frames(seconds));
    Signal echo(s.size(), 0.f);
    for (std::size_t i = d; i < s.size(); ++i) echo[i] = s[i - d] + feedback * echo[i - d];
    for (std::size_t i = 0; i < s.size(); ++i) s[i] += wet * echo[i];
}

namespace {

class Comb {
public:
    explicit Comb(std::size_t n) : m_buf(n, 0.f) {}
    float Process(float x, float feedback, float damp) {
        const float y = m_buf[m_i];
        // This running average dulls the sound on each trip round the buffer, more so with a
        // higher `damp`.
        m_store = y * (1.f - damp) + m_store * damp;
        m_buf[m_i] = x + m_store * feedback;
        m_i = (m_i + 1) % m_buf.size();
        return y;
    }

private:
    std::vector<float> m_buf;
    std::size_t m_i = 0;
    float m_store = 0.f;
};

class Allpass {
public:
    explicit Allpass(std::size_t n) : m_buf(n, 0.f) {}
    float Process(float x) {
        const float b = m_buf[m_i];
        m_buf[m_i] = x + b * 0.5f;
        m_i = (m_i + 1) % m_buf.size();
        return b - x;
    }

private:
    std::vector<float> m_buf;
    std::size_t m_i = 0;
};

void ReverbChannel(const Signal& in, Signal& out, std::size_t spread, float size, float damp) {
    const std::size_t combs[] = {1116, 1188, 1277, 1356, 1422, 1491};
    std::vector<Comb> c;
    // The differing delays spread the repeats out in time, and `spread` lengthens them for the
    // right channel so that the two sides differ.
    for (std::size_t n : combs) c.emplace_back(n + spread);
    Allpass a1(556 + spread), a2(441 + spread);
    for (std::size_t i = 0; i < in.size(); ++i) {
        const float x = in[i] * 0.05f;
        float y = 0.f;
        for (Comb& comb : c) y += comb.Process(x, size, damp);
        out[i] = a2.Process(a1.Process(y));
    }
}

} // namespace

void Reverb(Stereo& s, float size, float damp, float wet) {
    Signal mono(s.frames());
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (s.left[i] + s.right[i]);
    Signal l(mono.size()), r(mono.size());
    ReverbChannel(mono, l, 0, size, damp);
    ReverbChannel(mono, r, 23, size, damp);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        s.left[i] += wet * l[i];
        s.right[i] += wet * r[i];
    }
}

void FoldTail(Signal& s, std::size_t loopFrames) {
    if (loopFrames == 0) return;
    // The remainder also covers a tail longer than the loop: with 100 loop frames, sample 250 is
    // added to sample 50.
    for (std::size_t i = loopFrames; i < s.size(); ++i) s[i % loopFrames] += s[i];
    s.resize(loopFrames);
}

void FoldTail(Stereo& s, std::size_t loopFrames) {
    FoldTail(s.left, loopFrames);
    FoldTail(s.right, loopFrames);
}

void CrossfadeLoop(Signal& s, std::size_t loopFrames, std::size_t fade, bool constantPower) {
    // The full fade needs loopFrames + fade samples of input. With fewer it shortens, down to 0,
    // where only the resize is left.
    fade = std::min(fade, s.size() > loopFrames ? s.size() - loopFrames : 0);
    fade = std::min(fade, loopFrames);
    for (std::size_t i = 0; i < fade; ++i) {
        const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
        const double in = constantPower ? std::sin(x * kPi / 2.0) : x;
        const double out = constantPower ? std::cos(x * kPi / 2.0) : 1.0 - x;
        // The start now begins almost entirely as s[loopFrames], the sample that would have
        // followed the last kept one, so the jump back continues the sound.
        s[i] = static_cast<float>(s[i] * in + s[loopFrames + i] * out);
    }
    s.resize(loopFrames);
}

void FadeEdges(Signal& s, double inSeconds, double outSeconds) {
    const std::size_t in = std::min(Frames(inSeconds), s.size());
    const std::size_t out = std::min(Frames(outSeconds), s.size());
    for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

std::shared_ptr<const engine::AudioClip> ToClip(std::string name, const Signal& s, float peak) {
    const float p = Peak(s);
    // Silence has a peak of 0 and gets scale 0 instead of a division by zero.
    const float scale = p > 0.f ? peak / p : 0.f;
    std::vector<std::int16_t> pcm(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) pcm[i] = ToPcm(s[i], scale);
    return std::make_shared<const engine::AudioClip>(std::move(name), 1, kRate, std::move(pcm));
}

std::shared_ptr<const engine::AudioClip> ToClip(std::string name, const Stereo& s, float peak) {
    // One scale for both sides keeps the stereo balance.
    const float p = std::max(Peak(s.left), Peak(s.right));
    const float scale = p > 0.f ? peak / p : 0.f;
    std::vector<std::int16_t> pcm(s.frames() * 2);
    for (std::size_t i = 0; i < s.frames(); ++i) {
        pcm[2 * i] = ToPcm(s.left[i], scale);
        pcm[2 * i + 1] = ToPcm(s.right[i], scale);
    }
    return std::make_shared<const engine::AudioClip>(std::move(name), 2, kRate, std::move(pcm));
}

} // namespace content::sounds
