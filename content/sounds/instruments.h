#pragma once
// The voices the music and the jingles are played on. Each call renders one note or hit into a
// fresh mono signal, starting on silence; notes are MIDI numbers and lengths are seconds.
#include <vector>

#include "content/sounds/synth.h"

namespace content::sounds {

Signal Kick(float punch = 1.f);
Signal Snare(Rng& rng, float tone = 1.f);
Signal Clap(Rng& rng);
/// `decay` seconds: about 0.04 closed, 0.25 open.
Signal Hat(Rng& rng, double decay);
/// A filtered sawtooth with a sine an octave below; `bright` scales the filter sweep.
Signal Bass(double note, double seconds, float bright = 1.f);
/// Two detuned sawtooths with delayed vibrato.
Signal Lead(double note, double seconds, float bright = 1.f);
/// A narrow pulse, for arpeggios and chip-like hooks.
Signal PulseLead(double note, double seconds, float width = 0.25f);
/// Soft detuned sawtooths with a slow attack, all notes at once.
Signal Pad(const std::vector<double>& notes, double seconds);
/// A plucked string (Karplus-Strong).
Signal Pluck(double note, double seconds, Rng& rng);
/// A frequency-modulated bell; `ratio` shapes the timbre.
Signal Bell(double note, double seconds, double ratio = 3.5, double index = 3.0);
/// A brass-like swell: sawtooths through a filter that opens with the attack.
Signal Brass(double note, double seconds);

} // namespace content::sounds
