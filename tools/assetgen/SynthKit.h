#pragma once

// Building blocks shared by the sound effects and the music: oscillators with envelopes,
// filtered noise, plucked strings, and a signal that can be mixed into at any time.

#include "Audio.h"
#include "Geometry.h"

#include <cmath>
#include <vector>

namespace AssetGen::Synth {

constexpr double kRate = kSampleRate;

using Signal = std::vector<float>;

inline int Samples(double seconds) {
    return static_cast<int>(seconds * kRate + 0.5);
}

// Adds `src` times `gain` into `dst` starting at `at` seconds; grows `dst` as needed.
void MixInto(Signal& dst, const Signal& src, double at, float gain = 1.0f);
// Same, but wraps around the end of `dst` (for loops).
void MixCircular(Signal& dst, const Signal& src, long start, float gain = 1.0f);
void Normalise(Signal& s, float peak);
void FadeEdges(Signal& s, double seconds);

// Attack then exponential decay (time constant `decay` seconds), over `length` seconds.
struct Env {
    double attack = 0.005, decay = 0.2, length = 0.5, release = 0.01;
    float At(double t) const;
};

// Sine tone gliding exponentially from f0 to f1, with optional FM (ratio, index decaying with
// the envelope) and vibrato.
struct Tone {
    double f0 = 440, f1 = 440;
    double fmRatio = 0, fmIndex = 0;
    double vibratoHz = 0, vibratoDepth = 0; // depth in fraction of the frequency
    float odd = 0;                          // 0 pure sine .. 1 add odd harmonics (reedy)
    Env env;
};
Signal Render(const Tone& tone);

// Noise through a resonant band-pass whose centre glides from c0 to c1 Hz.
struct Noise {
    double c0 = 1000, c1 = 1000, q = 1.0;
    Env env;
    uint32_t seed = 1;
};
Signal Render(const Noise& noise);

// Karplus-Strong plucked string.
Signal Pluck(double freq, double seconds, float brightness, uint32_t seed);

inline double Semitones(double f, double st) {
    return f * std::pow(2.0, st / 12.0);
}

} // namespace AssetGen::Synth
