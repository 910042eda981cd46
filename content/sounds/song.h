#pragma once
// A tiny sequencer for the game's music: a loop of whole bars at one tempo, notes written as
// text ("A4:2 C5:1 -:1", lengths in a chosen unit of beats), drum patterns of sixteen steps a
// bar, and a mix that is folded into a seamless loop.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/sounds/synth.h"

namespace content::sounds {

struct Note {
    double beat;  ///< start, in beats from the start of the loop
    double beats; ///< length
    double midi;
};

/// MIDI number of a note name: "C4" = 60, "F#3", "Bb2".
double Midi(std::string_view name);
/// Notes of a phrase starting at `startBeat`; "-" is a rest, "|" a bar line (ignored).
std::vector<Note> Phrase(std::string_view text, double unit, double startBeat = 0);
/// The notes of a chord written as names: "A3 C4 E4".
std::vector<double> Chord(std::string_view text);
/// The same notes `semitones` higher.
std::vector<Note> Transpose(std::vector<Note> notes, double semitones);
/// The notes moved `beats` later.
std::vector<Note> Shift(std::vector<Note> notes, double beats);

class Song {
public:
    Song(double bpm, int bars, std::uint32_t seed);

    int bars() const { return m_bars; }
    double beatSeconds() const { return 60.0 / m_bpm; }
    /// Frame of a beat position.
    std::size_t At(double beat) const;
    std::size_t loopFrames() const { return m_loopFrames; }
    Stereo& mix() { return m_mix; }
    Rng& rng() { return m_rng; }

    /// Plays `hit` on the steps of `pattern` ('x' full, 'o' soft, anything else silent; 16
    /// steps a bar, repeated) over bars [from, to). `swing` delays the off-beat eighths by
    /// that share of a sixteenth.
    void Drums(std::string_view pattern, const Signal& hit, int from, int to, float gain, float pan,
               double swing = 0.0);
    /// Renders every note with `voice(midi, seconds)` and mixes it in.
    template <class Voice>
    void Play(const std::vector<Note>& notes, Voice&& voice, float gain, float pan) {
        for (const Note& n : notes) Mix(m_mix, voice(n.midi, n.beats * beatSeconds()), At(n.beat), gain, pan);
    }
    /// Adds a mono part (already placed on the song's time line) to the mix.
    void Add(const Signal& part, float gain, float pan) { Mix(m_mix, part, 0, gain, pan); }
    /// An empty mono part as long as the mix, for parts that get a send effect.
    Signal Part() const { return Signal(m_mix.frames(), 0.f); }

    /// Reverb, fold into the loop, normalise to a clip.
    std::shared_ptr<const engine::AudioClip> Finish(std::string name, float reverb);

private:
    double m_bpm;
    int m_bars;
    std::size_t m_loopFrames;
    Stereo m_mix;
    Rng m_rng;
};

} // namespace content::sounds
