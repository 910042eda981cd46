#pragma once
// The small, deterministic synthesizer the game's sounds are made with: oscillators, seeded
// noise, filters, envelopes and a mixer on float buffers, and the step that turns a buffer into
// a 16-bit clip. Nothing here reads a clock or a global random source, so a recipe gives the
// same bytes every run.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace content::sounds {

/// Frames per second of every clip the game makes.
inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

/// One channel of float samples, nominally -1..1 (clip making normalises).
using Signal = std::vector<float>;

struct Stereo {
    Signal left, right;
    explicit Stereo(std::size_t frames = 0) : left(frames), right(frames) {}
    std::size_t frames() const { return left.size(); }
};

std::size_t Frames(double seconds);
/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(double note);

/// xorshift32: the only noise source; each recipe seeds its own.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : m_state(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    /// 0..1.
    float Uniform() { return static_cast<float>(Next() >> 8) * (1.f / 16777216.f); }
    /// -1..1.
    float Bipolar() { return Uniform() * 2.f - 1.f; }

private:
    std::uint32_t m_state;
};

/// sin(2π·phase) from a table; phase in cycles, any value.
float Sine(double phase);

/// A band-limited (polyBLEP) sawtooth or pulse oscillator; phase in cycles.
class Osc {
public:
    enum class Shape { Sine, Saw, Square, Triangle };
    explicit Osc(Shape shape, double phase = 0) : m_shape(shape), m_phase(phase) {}
    /// One sample at `hz`, then advance; `width` is the pulse width of Square.
    float Next(double hz, float width = 0.5f);

private:
    Shape m_shape;
    double m_phase;
    float m_tri = 0.f;
};

/// Zero-delay-feedback state-variable filter (low, band and high pass at once).
class Svf {
public:
    void Set(double hz, double q);
    /// Filters one sample; read low(), band(), high() afterwards.
    void Process(float x);
    float low() const { return m_low; }
    float band() const { return m_band; }
    float high() const { return m_high; }

private:
    double m_g = 0, m_k = 1, m_a1 = 1, m_a2 = 0, m_a3 = 0;
    double m_ic1 = 0, m_ic2 = 0;
    float m_low = 0, m_band = 0, m_high = 0;
};

/// One-pole low pass (and high pass as the remainder).
class OnePole {
public:
    void Set(double hz);
    float Low(float x) { return m_y += m_a * (x - m_y); }
    float High(float x) { return x - Low(x); }

private:
    float m_a = 1.f, m_y = 0.f;
};

/// Attack-decay-sustain-release level at `t` seconds of a note held for `hold` seconds.
float Adsr(double t, double attack, double decay, float sustain, double release, double hold);

/// dst[at + i] += src[i] × gain, cut at dst's end.
void Mix(Signal& dst, const Signal& src, std::size_t at, float gain = 1.f);
/// Mixes a mono signal into both channels with a constant-power pan (-1 left .. 1 right).
void Mix(Stereo& dst, const Signal& src, std::size_t at, float gain, float pan);

/// Feedback echo: `seconds` apart, `feedback` per repeat, `wet` level of the echoes.
void Echo(Signal& s, double seconds, float feedback, float wet);
/// A small room: parallel comb filters then all-passes; `wet` level of the reverb.
void Reverb(Stereo& s, float size, float damp, float wet);

/// Folds everything past `loopFrames` back onto the start, so ringing notes carry over the
/// seam of a loop, then cuts the signal to `loopFrames`.
void FoldTail(Signal& s, std::size_t loopFrames);
void FoldTail(Stereo& s, std::size_t loopFrames);
/// Makes `loopFrames` of a signal rendered `fade` frames longer loop without a click: its
/// overhang is cross-faded into the start. Constant power suits unrelated material (noise);
/// a linear fade suits material that is in phase across the seam.
void CrossfadeLoop(Signal& s, std::size_t loopFrames, std::size_t fade, bool constantPower);
/// Short linear fades at both ends so a one-shot starts and stops on silence.
void FadeEdges(Signal& s, double inSeconds, double outSeconds);

/// Scales to `peak` (of full scale) and converts to a 16-bit clip.
std::shared_ptr<const engine::AudioClip> ToClip(std::string name, const Signal& s, float peak);
std::shared_ptr<const engine::AudioClip> ToClip(std::string name, const Stereo& s, float peak);

} // namespace content::sounds
