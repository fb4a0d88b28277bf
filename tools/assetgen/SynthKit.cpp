/*
 * Synthesises sounds as plain vectors of float samples and mixes them together. Both Render
 * overloads and Pluck return a new signal; the Render pair shapes it with Env::At, while Pluck's
 * decay comes from its own feedback loop. Noise and plucks are driven by seeds, so equal arguments
 * give equal samples. The results can be layered with MixInto or MixCircular, which add without
 * limiting, so peaks can pass 1 until Normalise is called.
 */
#include "SynthKit.h"

#include <algorithm>

namespace AssetGen::Synth {

void MixInto(Signal& dst, const Signal& src, double at, float gain) {
    // A negative time starts at sample 0, and src is still added whole, not trimmed.
    size_t start = static_cast<size_t>(std::max(0, Samples(at)));
    if (dst.size() < start + src.size())
        dst.resize(start + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i)
        dst[start + i] += src[i] * gain;
}

void MixCircular(Signal& dst, const Signal& src, long start, float gain) {
    const long n = static_cast<long>(dst.size());
    // A C++ remainder keeps its sign, hence the added n: with n = 100, start = -30 becomes 70. dst
    // must not be empty.
    long pos = ((start % n) + n) % n;
    for (size_t i = 0; i < src.size(); ++i) {
        dst[pos] += src[i] * gain;
        if (++pos == n)
            pos = 0;
    }
}

void Normalise(Signal& s, float peak) {
    float m = 0;
    for (float v : s)
        m = std::max(m, std::fabs(v));
    // A silent signal is left alone; scaling by peak / 0 would turn its zeros into NaN.
    if (m > 0)
        for (float& v : s)
            v *= peak / m;
}

void FadeEdges(Signal& s, double seconds) {
    // Half the length at most, so the two ramps never overlap in a short signal.
    size_t n = std::min(s.size() / 2, static_cast<size_t>(Samples(seconds)));
    for (size_t i = 0; i < n; ++i) {
        float k = static_cast<float>(i) / n;
        s[i] *= k;
        s[s.size() - 1 - i] *= k;
    }
}

float Env::At(double t) const {
    if (t < 0 || t >= length)
        return 0;
    double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double d = t > attack ? std::exp(-(t - attack) / decay) : 1.0;
    double r = release > 0 ? std::min(1.0, (length - t) / release) : 1.0;
    return static_cast<float>(a * d * r);
}

Signal Render(const Tone& tone) {
    Signal s(Samples(tone.env.length));
    double phase = 0, modPhase = 0;
    const double step = std::pow(tone.f1 / tone.f0, 1.0 / (tone.env.length * kRate));
    double glide = tone.f0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = i / kRate;
        double f = glide;
        glide *= step;
        // Vibrato bends f and not glide, so it never accumulates in the pitch; its depth fades in
        // over a quarter of a second.
        if (tone.vibratoHz > 0)
            f *= 1 + tone.vibratoDepth * std::sin(2 * kPi * tone.vibratoHz * t) * std::min(1.0, t * 4);
        float e = tone.env.At(t);
        double mod = 0;
        if (tone.fmRatio > 0) {
            modPhase += 2 * kPi * f * tone.fmRatio / kRate;
            mod = tone.fmIndex * e * std::sin(modPhase);
        }
        // Summing the phase keeps the wave continuous while the frequency changes.
        phase += 2 * kPi * f / kRate;
        double v = std::sin(phase + mod);
        if (tone.odd > 0)
            v += tone.odd * (std::sin(3 * phase + mod) / 3 + std::sin(5 * phase + mod) / 5.5);
        s[i] = static_cast<float>(v * e);
    }
    return s;
}

Signal Render(const Noise& noise) {
    Signal s(Samples(noise.env.length));
    uint32_t state = noise.seed * 747796405u + 2891336453u;
    double low = 0, band = 0;
    const double step = std::pow(noise.c1 / noise.c0, 1.0 / (noise.env.length * kRate));
    double fc = noise.c0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = i / kRate;
        fc *= step;
        // The cap at kRate / 6 limits f to 2 * sin(pi / 6) = 1, since this filter diverges with
        // larger steps.
        double f = 2 * std::sin(kPi * std::min(fc, kRate / 6) / kRate);
        state = state * 1664525u + 1013904223u;
        double white = (state >> 8) / 8388608.0 - 1.0;
        // State-variable filter, band-pass output.
        low += f * band;
        double high = white - low - band / noise.q;
        band += f * high;
        s[i] = static_cast<float>(band * noise.env.At(t));
    }
    Normalise(s, 1.0f);
    return s;
}

Signal Pluck(double freq, double seconds, float brightness, uint32_t seed) {
    const int period = std::max(2, static_cast<int>(kRate / freq + 0.5));
    std::vector<float> line(period);
    uint32_t state = seed * 2654435761u + 1;
    float prev = 0;
    for (int i = 0; i < period; ++i) {
        state = state * 1664525u + 1013904223u;
        float white = (state >> 8) / 8388608.0f - 1.0f;
        prev = prev + brightness * (white - prev); // softer attack for darker strings
        line[i] = prev;
    }
    Signal s(Samples(seconds));
    int idx = 0;
    const float damping = 0.4985f + 0.001f * brightness;
    for (size_t i = 0; i < s.size(); ++i) {
        int next = idx + 1 == period ? 0 : idx + 1;
        float v = line[idx];
        // Averaging two neighbours at just under half weight dulls and fades the string on every
        // pass.
        line[idx] = damping * (line[idx] + line[next]);
        s[i] = v;
        idx = next;
    }
    FadeEdges(s, 0.004);
    return s;
}

} // namespace AssetGen::Synth
