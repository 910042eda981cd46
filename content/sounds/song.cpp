/*
 * Turns note text and drum patterns into timed sound and closes the result into a loop. Text is
 * split into words that become notes in beats; Song converts beats to frames and adds hits, voices
 * and finished parts to one stereo mix, which is longer than the loop so that late sounds can ring
 * out. Finish changes that mix in place, so it has to be the last call on a song.
 */
#include "content/sounds/song.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace content::sounds {

namespace {
constexpr double kTailSeconds = 4.0; // long enough for every note and the reverb to die away

// Words between blanks and bar lines.
std::vector<std::string_view> Words(std::string_view text) {
    auto gap = [](char c) { return c == '|' || std::isspace(static_cast<unsigned char>(c)); };
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && gap(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !gap(text[i])) ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}
} // namespace

double Midi(std::string_view name) {
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    // The name must start with a letter from A to G, in either case. Bb3 gives 11 - 1 = 10, plus
    // 12 * (3 + 1), so 58.
    int n = kSteps[std::toupper(static_cast<unsigned char>(name[0])) - 'A'];
    std::size_t i = 1;
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) n += name[i] == '#' ? 1 : -1;
    const int octave = std::atoi(std::string(name.substr(i)).c_str());
    return 12.0 * (octave + 1) + n;
}

std::vector<Note> Phrase(std::string_view text, double unit, double startBeat) {
    std::vector<Note> out;
    double beat = startBeat;
    for (std::string_view w : Words(text)) {
        const std::size_t colon = w.find(':');
        // A word without a colon lasts one unit; F5:3 at unit 0.5 lasts 1.5 beats.
        const double len =
            (colon == std::string_view::npos ? 1.0 : std::atof(std::string(w.substr(colon + 1)).c_str())) * unit;
        const std::string_view name = w.substr(0, colon);
        if (name != "-") out.push_back({beat, len, Midi(name)});
        beat += len;
    }
    return out;
}

std::vector<double> Chord(std::string_view text) {
    std::vector<double> out;
    for (std::string_view w : Words(text)) out.push_back(Midi(w));
    return out;
}

std::vector<Note> Transpose(std::vector<Note> notes, double semitones) {
    for (Note& n : notes) n.midi += semitones;
    return notes;
}

std::vector<Note> Shift(std::vector<Note> notes, double beats) {
    for (Note& n : notes) n.beat += beats;
    return notes;
}

// m_mix is sized from m_loopFrames, so that member has to stay declared before it.
Song::Song(double bpm, int bars, std::uint32_t seed)
    : m_bpm(bpm), m_bars(bars), m_loopFrames(Frames(bars * 4 * 60.0 / bpm)),
      m_mix(m_loopFrames + Frames(kTailSeconds)), m_rng(seed) {}

std::size_t Song::At(double beat) const { return Frames(beat * beatSeconds()); }

void Song::Drums(std::string_view pattern, const Signal& hit, int from, int to, float gain,
                 float pan, double swing) {
    for (int bar = from; bar < to; ++bar)
        for (std::size_t step = 0; step < 16; ++step) {
            // A pattern shorter than 16 steps repeats within the bar; it must not be empty.
            const char c = pattern[step % pattern.size()];
            if (c != 'x' && c != 'o') continue;
            double beat = bar * 4 + static_cast<double>(step) * 0.25;
            if (step % 4 == 2) beat += swing * 0.25;
            Mix(m_mix, hit, At(beat), c == 'x' ? gain : gain * 0.55f, pan);
        }
}

std::shared_ptr<const engine::AudioClip> Song::Finish(std::string name, float reverb) {
    // Reverb comes before the fold so that its tail wraps round to the start too. Normalising
    // comes last because folding adds samples together and can raise the peak.
    if (reverb > 0.f) Reverb(m_mix, 0.82f, 0.3f, reverb);
    FoldTail(m_mix, m_loopFrames);
    return ToClip(std::move(name), m_mix, 0.89f);
}

} // namespace content::sounds
