/*
 * Renders drums and pitched notes by the same pattern: make a buffer, run oscillators or noise
 * through a filter sample by sample, and shape the result with an envelope. Oscillators and
 * filters are local to a call, so notes do not affect one another; the noise voices share state
 * only through the generator the caller passes in, which makes their result depend on the order of
 * calls. Sustained voices make the buffer longer than the note to leave room for the release.
 */
#include "content/sounds/instruments.h"

#include <cmath>

namespace content::sounds {

namespace {
double T(std::size_t i) { return static_cast<double>(i) / kRate; }
float Ex(double rate, double t) { return static_cast<float>(std::exp(-rate * t)); }
} // namespace

Signal Kick(float punch) {
    Signal s(Frames(0.45));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        // Falls from 154 Hz at full punch to 44 Hz. Punch changes the drop, not the final pitch.
        phase += (44.0 + 110.0 * punch * std::exp(-t * 28.0)) / kRate;
        s[i] = Sine(phase) * Ex(6.5, t) + Sine(phase * 3.0) * 0.15f * Ex(60.0, t);
    }
    return s;
}

Signal Snare(Rng& rng, float tone) {
    Signal s(Frames(0.3));
    Svf bp;
    bp.Set(2600, 0.6);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        bp.Process(rng.Bipolar());
        // Tone scales the drum's body alone; the noise of the wires stays the same and outlasts
        // it.
        const float body = (Sine(t * 185.0) * 0.6f + Sine(t * 330.0) * 0.3f) * Ex(22.0, t) * tone;
        s[i] = body + bp.band() * 1.6f * Ex(13.0, t) + bp.high() * 0.25f * Ex(30.0, t);
    }
    return s;
}

Signal Clap(Rng& rng) {
    Signal s(Frames(0.32));
    Svf bp;
    bp.Set(1300, 1.4);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        double env = 0;
        // Three quick bursts 11 ms apart sound like several hands. A burst is down to about 6%
        // when the next one starts, and the longer tail from 30 ms on stands for the room.
        for (double at : {0.0, 0.011, 0.022})
            if (t >= at) env += std::exp(-(t - at) * 260.0);
        if (t >= 0.03) env += 0.7 * std::exp(-(t - 0.03) * 16.0);
        bp.Process(rng.Bipolar());
        s[i] = bp.band() * static_cast<float>(env) * 2.2f;
    }
    return s;
}

Signal Hat(Rng& rng, double decay) {
    // At three times the decay the level is about 0.1%, so the buffer can end there.
    Signal s(Frames(decay * 3.0 + 0.01));
    Svf hp;
    hp.Set(7500, 0.8);
    for (std::size_t i = 0; i < s.size(); ++i) {
        hp.Process(rng.Bipolar());
        s[i] = hp.high() * Ex(2.3 / decay, T(i));
    }
    return s;
}

Signal Bass(double note, double seconds, float bright) {
    // The extra 0.06 s holds the 0.05 s release.
    Signal s(Frames(seconds + 0.06));
    const double hz = NoteHz(note);
    Osc saw(Osc::Shape::Saw), sub(Osc::Shape::Sine);
    Svf lp;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        // The cutoff falls from 1860 towards 160 Hz at a brightness of 1, which gives the note its
        // pluck.
        if (i % 16 == 0) lp.Set(160.0 + 1700.0 * bright * std::exp(-t * 11.0), 1.3);
        lp.Process(saw.Next(hz) * 0.7f + sub.Next(hz * 0.5) * 0.6f);
        s[i] = lp.low() * Adsr(t, 0.004, 0.12, 0.75f, 0.05, seconds);
    }
    return s;
}

Signal Lead(double note, double seconds, float bright) {
    Signal s(Frames(seconds + 0.15));
    const double hz = NoteHz(note);
    Osc a(Osc::Shape::Saw), b(Osc::Shape::Saw, 0.37);
    Svf lp;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        // Vibrato waits 0.18 s, then grows over a quarter second to 0.4% of the pitch, so short
        // notes stay straight.
        const double vib = t > 0.18 ? 0.004 * Sine(t * 5.5) * std::min(1.0, (t - 0.18) * 4.0) : 0.0;
        const double f = hz * (1.0 + vib);
        if (i % 16 == 0) lp.Set((1400.0 + 2600.0 * std::exp(-t * 5.0)) * bright, 1.1);
        // The detuning makes the pair beat slowly: at 440 Hz they are about 3 Hz apart.
        lp.Process(a.Next(f * 1.0035) * 0.5f + b.Next(f * 0.9965) * 0.5f);
        s[i] = lp.low() * Adsr(t, 0.012, 0.25, 0.7f, 0.14, seconds);
    }
    return s;
}

Signal PulseLead(double note, double seconds, float width) {
    Signal s(Frames(seconds + 0.05));
    const double hz = NoteHz(note);
    Osc sq(Osc::Shape::Square);
    OnePole lp, dc; // a narrow pulse is mostly below zero: take that offset out
    lp.Set(5000);
    dc.Set(30);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = dc.High(lp.Low(sq.Next(hz, width))) * Adsr(T(i), 0.003, 0.08, 0.55f, 0.04, seconds);
    return s;
}

Signal Pad(const std::vector<double>& notes, double seconds) {
    Signal s(Frames(seconds + 0.6));
    for (std::size_t n = 0; n < notes.size(); ++n) {
        const double hz = NoteHz(notes[n]);
        Osc a(Osc::Shape::Saw, 0.1 * static_cast<double>(n)), b(Osc::Shape::Saw, 0.53);
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] += a.Next(hz * 1.0046) + b.Next(hz * 0.9954);
    }
    Svf lp;
    lp.Set(1100, 0.7);
    // Shares the level among the notes, so a chord of four gets 0.125 for each.
    const float gain = 0.5f / static_cast<float>(notes.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        lp.Process(s[i]);
        s[i] = lp.low() * gain * Adsr(T(i), 0.3, 0.6, 0.8f, 0.55, seconds);
    }
    return s;
}

Signal Pluck(double note, double seconds, Rng& rng) {
    Signal s(Frames(seconds + 0.3));
    const double period = kRate / NoteHz(note);
    const auto n = static_cast<std::size_t>(period);
    const float frac = static_cast<float>(period - static_cast<double>(n));
    std::vector<float> line(n + 2);
    OnePole soft;
    soft.Set(3500);
    // Filling the line with softened noise is the pluck; the loop below adds no further energy.
    for (float& x : line) x = soft.Low(rng.Bipolar());
    std::size_t at = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::size_t next = (at + 1) % line.size();
        const float y = line[at] * (1.f - frac * 0.5f) + line[next] * (frac * 0.5f);
        // Averaging neighbours wears down the high partials first, and the factor makes the whole
        // string die away.
        line[at] = 0.5f * (line[at] + line[next]) * 0.996f;
        at = next;
        s[i] = y * Adsr(T(i), 0.001, 0.0, 1.f, 0.25, seconds);
    }
    return s;
}

Signal Bell(double note, double seconds, double ratio, double index) {
    Signal s(Frames(seconds));
    const double hz = NoteHz(note);
    double pc = 0, pm = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        // The modulation fades from its full index, so the strike is bright and the ring ends
        // close to a pure sine. An index of 3 is down to about 1.5 after 0.2 s.
        const double mod = Sine(pm) * index * std::exp(-t * 3.5);
        s[i] = Sine(pc + mod) * Ex(2.8, t) * std::min(1.f, static_cast<float>(t * 400.0));
        pc += hz / kRate;
        pm += hz * ratio / kRate;
    }
    return s;
}

Signal Brass(double note, double seconds) {
    Signal s(Frames(seconds + 0.2));
    const double hz = NoteHz(note);
    Osc a(Osc::Shape::Saw), b(Osc::Shape::Saw, 0.21), c(Osc::Shape::Square, 0.6);
    Svf lp;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        const float env = Adsr(t, 0.05, 0.3, 0.8f, 0.18, seconds);
        // The envelope drives the cutoff as well as the level, so louder is brighter: 500 Hz at
        // silence, 3060 Hz at the 0.8 sustain.
        if (i % 16 == 0) lp.Set(500.0 + 3200.0 * env, 0.9);
        lp.Process(a.Next(hz * 1.003) * 0.45f + b.Next(hz * 0.997) * 0.45f + c.Next(hz * 0.5) * 0.2f);
        s[i] = lp.low() * env;
    }
    return s;
}

} // namespace content::sounds
