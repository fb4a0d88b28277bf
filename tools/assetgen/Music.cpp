/*
 * Turns a track id into a buffer of float samples. SynthesizeTrack picks the recipe for an id, and
 * TrackItems lists the ids it accepts, so the two must agree. The longer pieces go through
 * Compose, which reads a Style, draws a melody from a seeded Rng and layers lead, pad, bass,
 * arpeggio and drums; TimeOut and ScoreTick build their own buffers. Each buffer is exactly as
 * long as its beats, with no room for tails, which is why notes go in through MixCircular and the
 * echo wraps around. Echo and level come last, once the layers are in.
 */
#include "SynthKit.h"
#include "Textures.h"

#include <stdexcept>

namespace AssetGen {

using namespace Synth;

namespace {

enum class Lead { Flute, Reed, Brass, Pluck };

// Compose and TimeOut treat seven degrees as an octave, in steps such as chord - 14 and chord + 7,
// so scale needs seven entries. The two pattern strings are read by index up to 15 and must not be
// shorter than 16 characters.
struct Style {
    double bpm;
    double root; // Hz of scale degree 0 in the melody's octave
    std::vector<int> scale;
    std::vector<int> progression; // scale degree of each bar's chord, repeating
    Lead lead;
    const char* kick; // 16 steps per bar: 'X' low drum, 'x' soft low drum, 'o' high drum, '.' rest
    const char* hat;  // 16 steps: 's' shaker
    float arp;        // accompaniment level
};

// Each country: its own mode, tempo, lead voice and rhythm.
const Style kStyles[kCountries] = {
    {100,
     293.66,
     {0, 2, 3, 5, 7, 9, 10},
     {0, 6, 3, 0},
     Lead::Flute,
     "X.....x.X.......",
     "..s...s...s...s.",
     0.2f},
    {88,
     329.63,
     {0, 1, 4, 5, 7, 8, 10},
     {0, 1, 0, 6},
     Lead::Reed,
     "X..o..X.o.X.o...",
     "s.s.s.s.s.s.s.s.",
     0.2f},
    {80,
     220.00,
     {0, 1, 4, 5, 7, 8, 11},
     {0, 0, 1, 0},
     Lead::Flute,
     "X.......x..o....",
     "s...s.s.s...s.ss",
     0.22f},
    {112,
     261.63,
     {0, 2, 3, 5, 7, 8, 10},
     {0, 5, 6, 4},
     Lead::Brass,
     "X...o.X.X...o...",
     "s.s.s.s.s.s.s.s.",
     0.18f},
    {104,
     392.00,
     {0, 2, 4, 5, 7, 9, 10},
     {0, 6, 3, 0},
     Lead::Brass,
     "X...o...X.X.o...",
     "..s...s...s...s.",
     0.18f},
    {96,
     349.23,
     {0, 2, 4, 6, 7, 9, 11},
     {0, 1, 0, 4},
     Lead::Reed,
     "X.....o.X.....o.",
     "s.ss..s.s.ss..s.",
     0.22f},
    {120,
     220.00,
     {0, 2, 3, 5, 7, 8, 11},
     {0, 5, 3, 4},
     Lead::Pluck,
     "X.X.o...X.X.o.o.",
     "s.s.s.s.s.s.s.s.",
     0.16f},
};

// Splits a degree into octave and scale index, rounding the octave down so that the index stays
// within the scale for negative degrees too. With seven notes, -1 gives octave -(7 / 7) = -1 and
// index 6, the top note one octave lower; -14 gives octave -2 and index 0. An empty scale would
// divide by zero.
double Degree(const Style& st, int degree) {
    int n = static_cast<int>(st.scale.size());
    int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    int index = degree - octave * n;
    return Semitones(st.root, st.scale[index] + 12 * octave);
}

// Pluck returns early and rings 0.6 s past the written length. The other voices share one envelope
// whose release is added to the length, so notes overlap slightly; Flute and Reed return from
// their own branch, which leaves the end of the function to Brass.
Signal LeadNote(Lead lead, double f, double seconds, uint32_t seed) {
    if (lead == Lead::Pluck)
        return Pluck(f, seconds + 0.6, 0.85f, seed);
    Tone t;
    t.f0 = t.f1 = f;
    double release = 0.12;
    t.env = {0.05, 3.0, seconds + release, release};
    if (lead == Lead::Flute) {
        t.odd = 0.12;
        t.vibratoHz = 5.0;
        t.vibratoDepth = 0.007;
        Signal s = Render(t);
        Noise breath;
        breath.c0 = breath.c1 = f * 2;
        breath.q = 6;
        breath.env = t.env;
        // The seed matters for the breath noise here and for Pluck; Reed and Brass do not use it.
        breath.seed = seed;
        MixInto(s, Render(breath), 0, 0.08f);
        return s;
    }
    if (lead == Lead::Reed) {
        t.odd = 0.75;
        t.fmRatio = 1;
        t.fmIndex = 0.6;
        t.vibratoHz = 5.5;
        t.vibratoDepth = 0.009;
        t.env.attack = 0.03;
        return Render(t);
    }
    t.fmRatio = 1; // brass: bright onset that mellows
    t.fmIndex = 2.2;
    t.env.attack = 0.04;
    t.env.decay = 1.2;
    return Render(t);
}

// A pitch sweep gives the body of the drum and a short noise burst its attack. The soft flag acts
// on the low drum alone.
Signal Drum(bool low, bool soft, uint32_t seed) {
    if (low) {
        Tone t;
        t.f0 = 130;
        t.f1 = 55;
        t.env = {0.002, 0.12, 0.4, 0.02};
        Signal s = Render(t);
        Noise n;
        n.c0 = 900;
        n.c1 = 300;
        n.q = 0.8;
        n.env = {0.001, 0.03, 0.1, 0.01};
        n.seed = seed;
        MixInto(s, Render(n), 0, 0.3f);
        // Scaled after the noise is mixed in, so body and attack soften together.
        for (float& v : s)
            v *= soft ? 0.55f : 1.0f;
        return s;
    }
    Tone t;
    t.f0 = 420;
    t.f1 = 300;
    t.env = {0.001, 0.05, 0.18, 0.02};
    Signal s = Render(t);
    Noise n;
    n.c0 = n.c1 = 2600;
    n.q = 1.2;
    n.env = {0.001, 0.04, 0.12, 0.01};
    n.seed = seed;
    MixInto(s, Render(n), 0, 0.6f);
    return s;
}

Signal Shaker(uint32_t seed) {
    Noise n;
    n.c0 = 7000;
    n.c1 = 6000;
    n.q = 1.5;
    n.env = {0.004, 0.025, 0.08, 0.01};
    n.seed = seed;
    return Render(n);
}

Signal PadNote(double f, double seconds) {
    Tone t;
    t.f0 = t.f1 = f;
    t.odd = 0.3;
    t.vibratoHz = 0.3;
    t.vibratoDepth = 0.002;
    t.env = {0.35, 8.0, seconds, 0.5};
    return Render(t);
}

// y = x + feedback · y delayed, solved around the loop so echoes of the end land at the start.
void CircularEcho(Signal& s, long delay, float feedback, float wet) {
    const long n = static_cast<long>(s.size());
    Signal y = s;
    // Each pass adds one more repeat: y starts as the dry signal and after five passes holds
    // echoes one to five. With feedback 0.35 the first one left out would have a gain of 0.35^6,
    // about 0.002.
    for (int pass = 0; pass < 5; ++pass) {
        // A separate buffer, so that every sample of a pass reads the previous pass and not values
        // already updated.
        Signal next(s.size());
        // The double remainder keeps the index from going negative. With n = 100, delay = 30 and i
        // = 10, -20 % 100 is -20 in C++, and adding 100 gives 80, a sample near the end.
        for (long i = 0; i < n; ++i)
            next[i] = s[i] + feedback * y[((i - delay) % n + n) % n];
        y.swap(next);
    }
    // y contains the dry signal at full gain, so the dry level stays at 1 and only the echoes are
    // scaled by wet.
    for (long i = 0; i < n; ++i)
        s[i] = (1 - wet) * s[i] + wet * y[i];
}

struct Piece {
    // Not owned; the Style must outlive the Compose call. The callers pass static tables.
    const Style* style;
    int bars;
    bool intro;
    uint32_t seed;
};

// The same Piece gives the same melody, because every choice comes from the seeded Rng. Adding,
// removing or reordering a draw changes all the notes after it.
Signal Compose(const Piece& p) {
    const Style& st = *p.style;
    const double beat = 60.0 / st.bpm;
    const long length = static_cast<long>(std::lround(p.bars * 4 * beat * kRate));
    Signal out(length, 0.0f);
    // Converts beats from the start of the piece to a sample index. Rounding each position on its
    // own keeps errors from adding up over the bars.
    auto at = [&](double beats) { return static_cast<long>(std::lround(beats * beat * kRate)); };
    Rng rng(p.seed);

    // Note lengths in eighths. Each row, here and in fanfare, adds up to 8, one bar of four beats;
    // a row with another sum would leave a gap or run into the next bar.
    static const std::vector<std::vector<int>> rhythms = {
        {2, 2, 2, 2}, {3, 1, 2, 2}, {2, 1, 1, 4}, {1, 1, 2, 1, 1, 2}, {4, 2, 2}, {3, 3, 2}, {2, 2, 4}};
    static const std::vector<std::vector<int>> fanfare = {{4, 4}, {2, 2, 4}, {3, 1, 4}, {6, 2}};
    // Melody for the first half; the second half repeats it with a new ending.
    struct Note {
        // Both in beats, not seconds.
        double start, length;
        int degree;
    };
    std::vector<Note> phrase;
    // The phrase and its repeat cover 2 * half bars, so bars should be even for the melody to fill
    // the piece.
    int half = std::max(1, p.bars / 2);
    int degree = 4;
    for (int bar = 0; bar < half; ++bar) {
        int chord = st.progression[bar % st.progression.size()];
        const auto& r = p.intro ? fanfare[rng.Int(static_cast<int>(fanfare.size()))]
                                : rhythms[rng.Int(static_cast<int>(rhythms.size()))];
        double pos = bar * 4.0;
        for (size_t k = 0; k < r.size(); ++k) {
            bool strong = k == 0;
            if (strong) { // land on a chord tone
                // Takes the chord tone nearest to the previous note, looking an octave down and up
                // as well, so the tune moves in small steps. From degree 4 over chord 6 the
                // options are 6, 8 and 10; 10 - 7 = 3 is only one step away and wins.
                int options[3] = {chord, chord + 2, chord + 4};
                int best = options[0];
                for (int o : options)
                    for (int shift : {-7, 0, 7})
                        if (std::abs(o + shift - degree) < std::abs(best - degree))
                            best = o + shift;
                degree = best;
            } else {
                // Steps by -2 to 2 degrees, since Int(n) yields 0 to n - 1.
                degree += rng.Int(5) - 2;
            }
            degree = std::clamp(degree, -2, 10);
            phrase.push_back({pos, r[k] * 0.5, degree});
            pos += r[k] * 0.5;
        }
    }
    // A copy, so the new ending touches only the repeat, and the loop can append to melody while
    // it walks phrase.
    std::vector<Note> melody = phrase;
    for (const Note& n : phrase)
        melody.push_back({n.start + half * 4.0, n.length, n.degree});
    // The last note resolves to the home degree.
    melody.back().degree = melody.back().degree > 3 ? 7 : 0;

    // Raised before every seeded sound so that repeated hits do not share the same noise.
    // Inserting a sound shifts the seeds of those that follow.
    uint32_t noteSeed = p.seed * 31;
    for (const Note& n : melody)
        MixCircular(out, LeadNote(st.lead, Degree(st, n.degree), n.length * beat * 0.95, ++noteSeed),
                    at(n.start), p.intro ? 0.34f : 0.28f);

    for (int bar = 0; bar < p.bars; ++bar) {
        int chord = st.progression[bar % st.progression.size()];
        double b0 = bar * 4.0;
        for (int k = 0; k < 3; ++k) // pad chord, overlapping into the next bar
            MixCircular(out, PadNote(Degree(st, chord + 2 * k - 7), 4 * beat + 0.6), at(b0), 0.07f);
        for (int k : {0, 2}) // bass on beats one and three
            MixCircular(out, Pluck(Degree(st, chord - 14), beat * 2, 0.5f, ++noteSeed), at(b0 + k), 0.45f);
        // In an intro the arpeggio waits for the second half: bars 2 and 3 of four.
        if (!p.intro || bar >= p.bars / 2) {
            static const int arpSteps[8] = {0, 2, 4, 7, 4, 2, 4, 2};
            for (int e = 0; e < 8; ++e)
                MixCircular(out, Pluck(Degree(st, chord + arpSteps[e]), beat * 1.5, 0.7f, ++noteSeed),
                            at(b0 + e * 0.5), st.arp);
        }
        for (int s = 0; s < 16; ++s) {
            char k = st.kick[s], h = st.hat[s];
            // Overrides the drum pattern for the last two beats of an intro, low and high drum in
            // turn; the shaker keeps its own pattern.
            if (p.intro && bar == p.bars - 1 && s >= 8)
                k = (s % 2) ? 'o' : 'X'; // a roll into the main tune
            if (k == 'X' || k == 'x')
                MixCircular(out, Drum(true, k == 'x', ++noteSeed), at(b0 + s * 0.25), 0.5f);
            else if (k == 'o')
                MixCircular(out, Drum(false, false, ++noteSeed), at(b0 + s * 0.25), 0.22f);
            if (h == 's')
                MixCircular(out, Shaker(++noteSeed), at(b0 + s * 0.25), s % 4 == 0 ? 0.10f : 0.06f);
        }
    }
    // The delay is three quarters of a beat, so the repeats fall on the sixteenth grid.
    CircularEcho(out, at(0.75), 0.35f, 0.3f);
    Normalise(out, 0.7f);
    return out;
}

// Four bars at 144 beats a minute, 16 * 60 / 144 = 6.67 s, with its own layers in place of
// Compose.
Signal TimeOut() {
    static const Style st = {
        144, 440.0, {0, 1, 3, 5, 7, 8, 10}, {0, 0, 1, 0}, Lead::Reed, "X.X.X.X.X.X.X.X.", "ssssssssssssssss",
        0.0f};
    const double beat = 60.0 / st.bpm;
    const int bars = 4;
    Signal out(static_cast<size_t>(std::lround(bars * 4 * beat * kRate)), 0.0f);
    auto at = [&](double beats) { return static_cast<long>(std::lround(beats * beat * kRate)); };
    uint32_t seed = 500;
    for (int bar = 0; bar < bars; ++bar) {
        // Indexed without wrapping, so progression needs an entry for each of the bars.
        int chord = st.progression[bar];
        for (int e = 0; e < 8; ++e) { // pulsing bass ostinato
            Tone t;
            // Alternates between two octaves and one octave below the chord's root.
            t.f0 = t.f1 = Degree(st, chord + (e % 2 ? 7 : 0) - 14);
            t.odd = 0.8;
            t.env = {0.005, 0.12, beat * 0.45, 0.02};
            MixCircular(out, Render(t), at(bar * 4 + e * 0.5), 0.4f);
        }
        for (int s = 0; s < 16; ++s) {
            MixCircular(out, Shaker(++seed), at(bar * 4 + s * 0.25), s % 4 == 0 ? 0.16f : 0.08f);
            if (s % 4 == 0)
                MixCircular(out, Drum(true, false, ++seed), at(bar * 4 + s * 0.25), 0.45f);
        }
        // A nervous high figure on beats two and four.
        for (int k : {1, 3})
            MixCircular(out, LeadNote(Lead::Reed, Degree(st, chord + 8 + (bar % 2)), beat * 0.4, ++seed),
                        at(bar * 4 + k), 0.22f);
    }
    CircularEcho(out, at(0.5), 0.25f, 0.2f);
    Normalise(out, 0.7f);
    return out;
}

// The ticks start kRate / 8 samples apart, so four of them fill the half second and the spacing
// stays even when the sound repeats.
Signal ScoreTick() {
    // Quick counter ticks: four per half second, alternating pitch.
    Signal out(static_cast<size_t>(kRate / 2), 0.0f);
    for (int i = 0; i < 4; ++i) {
        Tone t;
        t.f0 = i % 2 ? 1760 : 2093;
        t.f1 = t.f0 * 0.9;
        t.fmRatio = 2;
        t.fmIndex = 1;
        t.env = {0.001, 0.015, 0.07, 0.01};
        MixCircular(out, Render(t), static_cast<long>(i * kRate / 8), 0.8f);
    }
    Normalise(out, 0.6f);
    return out;
}

Signal MapTheme() {
    static const Style st = {76,
                             392.0,
                             {0, 2, 4, 5, 7, 9, 11},
                             {0, 3, 1, 4},
                             Lead::Flute,
                             "X...............",
                             "................",
                             0.24f};
    return Compose({&st, 8, false, 900});
}

} // namespace

// Built on the first call and kept, so the returned reference stays valid.
const std::vector<TrackItem>& TrackItems() {
    static const std::vector<TrackItem> items = [] {
        std::vector<TrackItem> v;
        v.push_back({"Map", "Map.ogg", "Music", false});
        v.push_back({"TimeOut", "TimeOut.ogg", "Music", false});
        v.push_back({"ScoreTick", "ScoreTick.ogg", "Effects", true});
        for (int c = 1; c <= kCountries; ++c) {
            std::string name = CountryName(c);
            v.push_back({name + "Start", name + "Start.ogg", "Music", false});
            v.push_back({name + "Main", name + "Main.ogg", "Music", false});
        }
        return v;
    }();
    return items;
}

// Country numbers start at 1 and kStyles at 0, hence c - 1. A country's Start and Main share a
// style but not a seed, so their melodies are drawn separately. An unknown id throws.
std::vector<float> SynthesizeTrack(const std::string& id) {
    if (id == "Map")
        return MapTheme();
    if (id == "TimeOut")
        return TimeOut();
    if (id == "ScoreTick")
        return ScoreTick();
    for (int c = 1; c <= kCountries; ++c) {
        std::string name = CountryName(c);
        if (id == name + "Start")
            return Compose({&kStyles[c - 1], 4, true, static_cast<uint32_t>(100 + c)});
        if (id == name + "Main")
            return Compose({&kStyles[c - 1], 8, false, static_cast<uint32_t>(200 + c)});
    }
    throw std::runtime_error("no music for " + id);
}

} // namespace AssetGen
