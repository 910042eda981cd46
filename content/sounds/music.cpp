// The five pieces of music: the main-menu theme and the four race tracks. Each is a loop of
// whole bars with melody, bass and drums, and each has its own key, tempo and sound.
#include "content/sounds/recipes.h"

#include "content/sounds/instruments.h"
#include "content/sounds/song.h"

namespace content::sounds {

namespace {

/// Chord tones in the order of `order` (digits index the chord; each wrap adds an octave),
/// one note per `unit` beats for `beats` beats.
std::vector<Note> Arp(const std::vector<double>& chord, std::string_view order, double startBeat,
                      double beats, double unit, double transpose = 0) {
    std::vector<Note> out;
    // Adding 0.5 rounds the quotient, so one just under a whole number does not lose its last
    // step. A bar at unit 0.25 has 4 / 0.25 = 16 steps. `order` and `chord` must not be empty,
    // since both sizes are divisors.
    const int steps = static_cast<int>(beats / unit + 0.5);
    for (int i = 0; i < steps; ++i) {
        const int k = order[static_cast<std::size_t>(i) % order.size()] - '0';
        const std::size_t size = chord.size();
        // The integer division counts the octaves. With E3 G3 B3 (52, 55, 59) digit 5 picks 5 % 3
        // = 2, so 59, and 5 / 3 = 1 adds 12, giving 71 before `transpose`.
        const double note = chord[static_cast<std::size_t>(k) % size] + 12.0 * (static_cast<std::size_t>(k) / size);
        out.push_back({startBeat + i * unit, unit * 0.9, note + transpose});
    }
    return out;
}

/// One bar of bass on eighths: 'x' the root, 'o' an octave up, 'f' the fifth, else a rest.
std::vector<Note> BassBar(double root, std::string_view pattern, double startBeat, double length,
                          double unit = 0.5) {
    std::vector<Note> out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // The pattern covers pattern.size() * unit beats, so a bar takes 8 characters at 0.5 or 16
        // at 0.25. `length` does not follow the step: 0.4 on a 0.5 grid is detached, while 1.6
        // rings on over the rests.
        const double at = startBeat + static_cast<double>(i) * unit;
        if (c == 'x') out.push_back({at, length, root});
        if (c == 'o') out.push_back({at, length, root + 12});
        if (c == 'f') out.push_back({at, length, root + 7});
    }
    return out;
}

/// The notes that start in [fromBeat, toBeat).
std::vector<Note> Slice(const std::vector<Note>& notes, double fromBeat, double toBeat) {
    std::vector<Note> out;
    // Neighbouring slices can meet without sharing a note. A note that starts inside keeps its
    // full length, even past `toBeat`, and its original beat, so a caller moves it with Shift.
    for (const Note& n : notes)
        if (n.beat >= fromBeat && n.beat < toBeat) out.push_back(n);
    return out;
}

void PadBars(Song& song, const char* const* chords, int count, int from, int to, float gain) {
    // The bar number counts from the start of the loop, not from `from`, so the chords stay in
    // step with bass roots picked by the same remainder.
    for (int bar = from; bar < to; ++bar)
        Mix(song.mix(), Pad(Chord(chords[bar % count]), 4 * song.beatSeconds()), song.At(bar * 4.0),
            gain, 0.f);
}

template <class Voice>
void EchoPart(Song& song, const std::vector<Note>& notes, Voice&& voice, double echoBeats,
              float gain, float pan) {
    // The notes go dry into one part as long as the whole mix, so repeats after the last bar land
    // in the tail that Finish folds back to the start. With 0.35 for both feedback and wet, the
    // first repeat has 0.35 of the note's level and the second 0.35 * 0.35, about 0.12.
    Signal part = song.Part();
    for (const Note& n : notes) Mix(part, voice(n.midi, n.beats * song.beatSeconds()), song.At(n.beat));
    Echo(part, echoBeats * song.beatSeconds(), 0.35f, 0.35f);
    song.Add(part, gain, pan);
}

} // namespace

// A minor, 120 BPM, 16 bars: a bright driving synth track.
std::shared_ptr<const engine::AudioClip> MakeBgm1() {
    // 16 bars at 120 BPM are 64 beats of 0.5 s, a 32 s loop. The tempo is repeated in the recipe
    // table, so a change has to be made in both places.
    Song song(120, 16, 0xB6A1);
    Rng& rng = song.rng();
    const char* const pads[] = {"A3 C4 E4", "F3 A3 C4", "G3 C4 E4", "G3 B3 D4"};
    const char* const roots[] = {"A2", "F2", "C3", "G2"};
    const Signal kick = Kick(), snare = Snare(rng), hat = Hat(rng, 0.035), open = Hat(rng, 0.22);

    song.Drums("x...x...x...x...", kick, 0, 16, 1.0f, 0.f);
    song.Drums("..x...x...x...x.", open, 0, 16, 0.22f, 0.25f);
    song.Drums("x.o.x.o.x.o.x.oo", hat, 4, 16, 0.22f, -0.25f);
    song.Drums("....x.......x...", snare, 4, 15, 0.62f, 0.f);
    song.Drums("....x...x.xxxxxx", snare, 15, 16, 0.5f, 0.f);
    PadBars(song, pads, 4, 0, 16, 0.5f);
    for (int bar = 0; bar < 16; ++bar) {
        song.Play(BassBar(Midi(roots[bar % 4]), "xxxxxxox", bar * 4.0, 0.4),
                  [](double m, double s) { return Bass(m, s, 0.8f); }, 0.5f, 0.f);
        // The plucks fill the bars where the main melody rests, as it covers bars 4 to 11. Because
        // the clip loops, bars 12 to 15 run on into 0 to 3 as one stretch of eight bars.
        if (bar < 4 || bar >= 12)
            song.Play(Arp(Chord(pads[bar % 4]), "01231213", bar * 4.0, 4, 0.5, 12),
                      [&](double m, double s) { return Pluck(m, s, rng); }, 0.22f, 0.4f);
    }
    // Lengths count half beats, so 8 units make a bar and the eight bars run from beat 16 to beat
    // 48. The bar line that ends a literal matters where the strings join: without a gap there,
    // C5:2 and E5:2 would become one word.
    const auto melody = Phrase("A4:1 C5:1 E5:2 D5:1 C5:1 E5:2 | F5:3 E5:1 D5:2 C5:2 |"
                               "E5:2 G5:2 E5:1 D5:1 C5:2 | D5:3 B4:1 G4:4 |"
                               "A4:1 C5:1 E5:2 A5:2 G5:2 | F5:2 A5:2 G5:1 F5:1 E5:2 |"
                               "E5:1 D5:1 C5:2 G5:2 E5:2 | D5:2 E5:1 D5:1 B4:4",
                               0.5, 16);
    EchoPart(song, melody, [](double m, double s) { return Lead(m, s); }, 0.75, 0.3f, -0.1f);
    // Beats 16 to 32 hold the first half of the melody. Moved 32 beats later they fill 48 to 64,
    // the last four bars, here an octave up.
    EchoPart(song, Shift(Slice(melody, 16, 32), 32), [](double m, double s) { return PulseLead(m + 12, s, 0.3f); },
             0.75, 0.12f, 0.15f);
    return song.Finish("BGM1", 0.12f);
}

// E minor, 150 BPM, 20 bars: fast broken beat, galloping bass, arpeggios and a saw hook.
std::shared_ptr<const engine::AudioClip> MakeBgm2() {
    Song song(150, 20, 0xB6A2);
    Rng& rng = song.rng();
    const char* const pads[] = {"E3 G3 B3", "E3 G3 C4", "D3 G3 B3", "D3 F#3 A3"};
    const char* const roots[] = {"E2", "C2", "G2", "D2"};
    const Signal kick = Kick(1.2f), snare = Snare(rng, 0.7f), hat = Hat(rng, 0.03), open = Hat(rng, 0.3);

    // Kick and bass both drop out for bars 12 to 15, the only bars with pads, and return together
    // at bar 16.
    for (auto [from, to] : {std::pair{0, 12}, std::pair{16, 20}})
        song.Drums("x..x..x...x..x..", kick, from, to, 1.0f, 0.f);
    song.Drums("....x.......x...", snare, 0, 15, 0.6f, 0.f);
    song.Drums("..x...x...xxx.xx", snare, 15, 16, 0.45f, 0.f);
    // The closed hat is silent on step 14, where the open hat in the next call plays at the same
    // gain and pan.
    song.Drums("xoxoxoxoxoxoxo.o", hat, 0, 20, 0.2f, 0.3f);
    song.Drums("..............x.", open, 0, 20, 0.2f, 0.3f);
    PadBars(song, pads, 4, 12, 16, 0.55f);
    for (int bar = 0; bar < 20; ++bar) {
        const double root = Midi(roots[bar % 4]);
        if (bar < 12 || bar >= 16)
            song.Play(BassBar(root, "x.xox.xox.xox.xo", bar * 4.0, 0.2, 0.25),
                      [](double m, double s) { return Bass(m, s, 1.1f); }, 0.48f, 0.f);
        song.Play(Arp(Chord(pads[bar % 4]), "0123210123453210", bar * 4.0, 4, 0.25, 12),
                  [](double m, double s) { return PulseLead(m, s, 0.22f); }, 0.09f, -0.35f);
    }
    const auto hook = Phrase("B4:2 E5:2 G5:2 F#5:1 E5:1 | G5:2 E5:1 C5:1 -:2 E5:2 |"
                             "D5:2 G5:2 B5:2 A5:1 G5:1 | F#5:3 E5:1 D5:2 -:2 |"
                             "B4:2 E5:2 G5:2 B5:2 | C6:2 B5:1 A5:1 G5:2 E5:2 |"
                             "D5:1 E5:1 G5:2 A5:2 B5:2 | A5:3 G5:1 F#5:4",
                             0.5, 16);
    EchoPart(song, hook, [](double m, double s) { return Lead(m, s, 1.2f); }, 0.5, 0.3f, 0.1f);
    // The second half of the hook, beats 32 to 48, comes back at 64 to 80, an octave lower, just
    // as kick and bass return.
    EchoPart(song, Shift(Slice(hook, 32, 48), 32), [](double m, double s) { return Lead(m - 12, s, 1.0f); }, 0.5,
             0.26f, 0.1f);
    return song.Finish("BGM2", 0.1f);
}

// D major, 112 BPM, 16 bars: a relaxed, swung coastal groove with plucked chords and bells.
std::shared_ptr<const engine::AudioClip> MakeBgm3() {
    Song song(112, 16, 0xB6A3);
    Rng& rng = song.rng();
    const char* const chords[] = {"D4 F#4 A4 C#5", "B3 D4 F#4 A4", "G3 B3 D4 F#4", "A3 C#4 E4 G4"};
    const char* const roots[] = {"D2", "B1", "G2", "A2"};
    const double swing = 0.33;
    const Signal kick = Kick(0.8f), rim = Snare(rng, 1.4f), hat = Hat(rng, 0.05);

    // The swing delays steps 2, 6, 10 and 14 by 0.33 * 0.25 = 0.0825 beat, about 44 ms at 112 BPM.
    // The rim plays only steps 4 and 12, which swing does not move, so it is given none.
    song.Drums("x.....x.x.......", kick, 0, 16, 0.9f, 0.f, swing);
    song.Drums("....x.......x...", rim, 2, 16, 0.42f, -0.1f);
    song.Drums("x.o.x.o.x.o.x.oo", hat, 0, 16, 0.2f, 0.35f, swing);
    PadBars(song, chords, 4, 0, 16, 0.28f);
    for (int bar = 0; bar < 16; ++bar) {
        const double root = Midi(roots[bar % 4]);
        std::vector<Note> bass = BassBar(root, "x..f.x.o", bar * 4.0, 0.45);
        song.Play(bass, [](double m, double s) { return Bass(m + 12, s, 0.5f); }, 0.55f, 0.f);
        // The offset 0.5 * 0.33 * 0.5 is the same 0.0825 beat as the drum swing, but it moves the
        // whole arpeggio, so plucks on the beat start slightly behind the kick. Digits 0 to 3 stay
        // within the four-note chords and add no octave.
        song.Play(Arp(Chord(chords[bar % 4]), "02130213", bar * 4.0 + 0.5 * swing * 0.5, 4, 0.5),
                  [&](double m, double s) { return Pluck(m, s, rng); }, 0.3f, -0.4f);
    }
    const auto melody = Phrase("F#5:3 E5:1 D5:2 A4:2 | B4:2 D5:2 F#5:3 E5:1 |"
                               "D5:2 B4:2 G4:2 A4:2 | C#5:3 D5:1 E5:4 |"
                               "F#5:2 A5:2 F#5:1 E5:1 D5:2 | D5:2 F#5:2 B5:4 |"
                               "A5:2 G5:1 F#5:1 E5:2 D5:2 | E5:3 C#5:1 A4:4",
                               0.5, 16);
    EchoPart(song, melody, [](double m, double s) { return Bell(m, s + 0.6, 1.0, 1.6); }, 1.0,
             0.36f, 0.2f);
    EchoPart(song, Shift(Slice(melody, 16, 32), 32), [](double m, double s) { return Bell(m - 12, s + 0.6, 1.0, 1.2); },
             1.0, 0.3f, 0.2f);
    return song.Finish("BGM3", 0.2f);
}

// C minor, 128 BPM, 16 bars: a night-time electro track with a rolling bass and claps.
std::shared_ptr<const engine::AudioClip> MakeBgm4() {
    Song song(128, 16, 0xB6A4);
    Rng& rng = song.rng();
    const char* const pads[] = {"C4 Eb4 G4", "C4 Eb4 Ab4", "Bb3 Eb4 G4", "Bb3 D4 F4"};
    const char* const roots[] = {"C2", "Ab1", "Eb2", "Bb1"};
    const Signal kick = Kick(), clap = Clap(rng), hat = Hat(rng, 0.03), open = Hat(rng, 0.18);

    song.Drums("x...x...x...x...", kick, 0, 16, 1.0f, 0.f);
    song.Drums("....x.......x...", clap, 2, 16, 0.55f, 0.f);
    song.Drums("..x...x...x...x.", open, 0, 16, 0.26f, -0.2f);
    song.Drums("o.o.o.o.o.o.o.o.", hat, 4, 16, 0.2f, 0.3f);
    PadBars(song, pads, 4, 0, 16, 0.4f);
    for (int bar = 0; bar < 16; ++bar) {
        // The rests on steps 0, 4, 8 and 12 fall where the kick plays, so bass and kick do not
        // start together.
        song.Play(BassBar(Midi(roots[bar % 4]), ".xxx.xxx.xxx.xxo", bar * 4.0, 0.2, 0.25),
                  [](double m, double s) { return Bass(m + 12, s, 0.6f); }, 0.5f, 0.f);
        // A separate echo part for each bar still lets repeats cross into the next one, because a
        // part is as long as the whole mix.
        if (bar >= 8)
            EchoPart(song, Arp(Chord(pads[bar % 4]), "0120120120120121", bar * 4.0, 4, 0.25, 12),
                     [](double m, double s) { return PulseLead(m, s, 0.4f); }, 0.75, 0.07f, 0.35f);
    }
    const auto lead = Phrase("G5:2 Eb5:2 C5:2 D5:1 Eb5:1 | C5:3 Eb5:1 Ab5:4 |"
                             "G5:2 Bb5:2 G5:1 F5:1 Eb5:2 | F5:3 D5:1 Bb4:4 |"
                             "C6:2 Bb5:1 G5:1 Eb5:2 G5:2 | Ab5:3 G5:1 Eb5:2 C5:2 |"
                             "Bb4:2 Eb5:2 G5:2 Bb5:2 | D6:3 C6:1 Bb5:4",
                             0.5, 16);
    EchoPart(song, lead, [](double m, double s) { return Lead(m - 12, s, 0.9f); }, 0.75, 0.32f, -0.1f);
    return song.Finish("BGM4", 0.14f);
}

// F major, 96 BPM, 8 bars: the calm main-menu theme.
std::shared_ptr<const engine::AudioClip> MakeMenuTheme() {
    Song song(96, 8, 0xB6A5);
    Rng& rng = song.rng();
    const char* const pads[] = {"F3 A3 C4", "D3 F3 A3", "Bb2 D3 F3", "C3 E3 G3"};
    const char* const roots[] = {"F2", "D2", "Bb1", "C2"};
    const Signal kick = Kick(0.6f), hat = Hat(rng, 0.04);

    song.Drums("x.......x.......", kick, 0, 8, 0.7f, 0.f);
    song.Drums("..o...o...o...o.", hat, 0, 8, 0.2f, 0.3f);
    PadBars(song, pads, 4, 0, 8, 0.5f);
    for (int bar = 0; bar < 8; ++bar) {
        song.Play(BassBar(Midi(roots[bar % 4]), "x...f...", bar * 4.0, 1.6),
                  [](double m, double s) { return Bass(m + 12, s, 0.35f); }, 0.5f, 0.f);
        song.Play(Arp(Chord(pads[bar % 4]), "01234321", bar * 4.0, 4, 0.5, 12),
                  [&](double m, double s) { return Pluck(m, s, rng); }, 0.3f, -0.3f);
    }
    // The four bars fill beats 16 to 32, so the first half of the loop is accompaniment only. The
    // closing rest adds no note; it only completes the bar.
    const auto melody =
        Phrase("A5:2 C6:2 A5:2 G5:2 | F5:4 D5:4 | D5:2 F5:2 Bb5:2 A5:2 | G5:6 -:2", 0.5, 16);
    EchoPart(song, melody, [](double m, double s) { return Bell(m, s + 0.8, 1.0, 1.4); }, 1.5,
             0.4f, 0.15f);
    return song.Finish("zhujiemian", 0.25f);
}

} // namespace content::sounds
