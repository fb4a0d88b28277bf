/*
 * Synthesizes the game's sound effects from code, with no recordings. SampleItems lists the ids
 * with their wav names and mix values, and SynthesizeSample turns one id into finished samples.
 * Design picks the recipe by id, building it from small helpers that fill a Tone or Noise, render
 * it and layer the results with MixInto at a start time and gain. The list and Design are tied
 * only by the id strings, so an id added to the list needs a matching branch in Design, or
 * synthesis throws.
 */
#include "SynthKit.h"

#include <functional>
#include <map>
#include <stdexcept>

namespace AssetGen {

using namespace Synth;

namespace {

// Sets f0 and f1 to the same f, where Glide takes them separately. A non-integer ratio such as the
// default 3.5 puts the FM partials off the harmonic series, which gives the metallic bell colour.
Tone Bell(double f, double length, double decay, double ratio = 3.5, double index = 2.0) {
    Tone t;
    t.f0 = t.f1 = f;
    t.fmRatio = ratio;
    t.fmIndex = index;
    t.env = {0.002, decay, length, 0.02};
    return t;
}

Tone Glide(double f0, double f1, double length, double decay, double attack = 0.005) {
    Tone t;
    t.f0 = f0;
    t.f1 = f1;
    t.env = {attack, decay, length, 0.02};
    return t;
}

// Calls that leave out the seed share seed 1, as ButtonClick and ChipToSun do; pass one to give a
// sound its own noise.
Noise Hiss(double c0, double c1, double length, double decay, double attack = 0.002, double q = 1.2,
           uint32_t seed = 1) {
    Noise n;
    n.c0 = c0;
    n.c1 = c1;
    n.q = q;
    n.env = {attack, decay, length, 0.02};
    n.seed = seed;
    return n;
}

// The second, quieter bell sits just above the octave and dies away sooner: Chime(880, 0.6) adds
// 1768.8 lasting 0.36 at gain 0.3.
Signal Chime(double f, double length) {
    Signal s = Render(Bell(f, length, length * 0.35));
    MixInto(s, Render(Bell(f * 2.01, length * 0.6, length * 0.15, 1.0, 0.5)), 0, 0.3f);
    return s;
}

// Notes start gap apart but ring for noteLength, so they overlap whenever gap is shorter. AddLife
// has five notes at gap 0.08, so the last starts at 0.32 and its 0.5 length carries it to 0.82.
// Empty steps give an empty signal.
Signal Arpeggio(double root, const std::vector<int>& steps, double gap, double noteLength) {
    Signal s;
    for (size_t i = 0; i < steps.size(); ++i)
        MixInto(s, Chime(Semitones(root, steps[i]), noteLength), i * gap, 0.8f);
    return s;
}

Signal Explosion(double length, double lowHz, uint32_t seed) {
    Signal s = Render(Hiss(1800, 120, length, length * 0.25, 0.003, 0.7, seed));
    MixInto(s, Render(Glide(lowHz, lowHz * 0.45, length * 0.8, length * 0.2)), 0, 0.9f);
    return s;
}

// Grains start within the first 80% of the length, leaving room for the last one to ring: at
// length 0.3 the latest start is 0.24, and a grain lasts 0.03.
Signal Crackle(double length, int count, uint32_t seed) {
    Signal s(Samples(length), 0.0f);
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        double at = rng.Range(0, static_cast<float>(length * 0.8));
        MixInto(s, Render(Hiss(rng.Range(2500, 6000), 3000, 0.03, 0.008, 0.0005, 2.5, seed + i)), at,
                rng.Range(0.3f, 0.9f));
    }
    return s;
}

// The first matching branch returns. Most ids are compared whole, so Flash does not catch
// FlashStart; the numbered families Chain, Match and ArtefactSound match by prefix and read their
// number from the last character, which must therefore be a single digit.
Signal Design(const std::string& id) {
    if (id == "ButtonClick") {
        Signal s = Render(Glide(1900, 1500, 0.05, 0.012, 0.001));
        MixInto(s, Render(Hiss(4000, 3000, 0.03, 0.006, 0.0005, 1.5)), 0, 0.4f);
        return s;
    }
    if (id == "ChipSelect") {
        Tone t = Glide(700, 1050, 0.12, 0.04, 0.002);
        t.fmRatio = 2;
        t.fmIndex = 1.2;
        return Render(t);
    }
    if (id == "ChipWrongMove") {
        Tone a = Glide(330, 250, 0.16, 0.1);
        a.odd = 0.6;
        Tone b = Glide(250, 170, 0.22, 0.12);
        b.odd = 0.6;
        Signal s = Render(a);
        MixInto(s, Render(b), 0.12);
        return s;
    }
    if (id == "ChipToSun") {
        Signal s = Render(Hiss(400, 3500, 0.5, 0.3, 0.1, 3.0));
        MixInto(s, Render(Glide(500, 1500, 0.45, 0.25, 0.05)), 0, 0.5f);
        return s;
    }
    // Longer chains start higher and climb further: Chain1 plays four notes from 523.25, while
    // Chain3 starts four semitones up and plays seven, ending two octaves above its root. The
    // noise behind them also grows, from 0.7 to 1.1.
    if (id.rfind("Chain", 0) == 0) {
        int n = id.back() - '0';
        std::vector<int> steps = {0, 4, 7, 12};
        if (n >= 2)
            steps.push_back(16);
        if (n >= 3)
            steps.insert(steps.end(), {19, 24});
        Signal s = Arpeggio(Semitones(523.25, 2 * (n - 1)), steps, 0.07, 0.6);
        MixInto(s, Render(Hiss(3000, 9000, 0.5 + 0.2 * n, 0.3, 0.05, 4.0, 7)), 0, 0.15f);
        return s;
    }
    if (id.rfind("Match", 0) == 0) {
        int n = id.back() - '0'; // rises by a whole tone per step of the chain
        // Match1 stays at 587.33, and Match8 lands 14 semitones higher, near 1318.5.
        double f = Semitones(587.33, 2 * (n - 1));
        Signal s = Chime(f, 0.4);
        MixInto(s, Chime(f * 1.5, 0.3), 0.05, 0.5f);
        MixInto(s, Render(Hiss(2500, 1500, 0.08, 0.02, 0.001, 1.0, n)), 0, 0.25f);
        return s;
    }
    if (id == "ChipUnlock") {
        Signal s = Render(Bell(620, 0.35, 0.08, 1.41, 4.0));
        MixInto(s, Render(Bell(930, 0.3, 0.06, 1.73, 3.0)), 0.05, 0.6f);
        MixInto(s, Crackle(0.3, 5, 21), 0.02, 0.5f);
        return s;
    }
    if (id == "IceBreak") {
        Signal s = Crackle(0.45, 14, 31);
        MixInto(s, Render(Bell(2300, 0.4, 0.1, 2.76, 2.5)), 0, 0.4f);
        MixInto(s, Render(Bell(3100, 0.3, 0.07, 1.93, 2.0)), 0.04, 0.3f);
        return s;
    }
    if (id == "ChipFall")
        return Render(Hiss(2200, 500, 0.35, 0.15, 0.04, 1.5, 41));
    if (id == "ChipKnock") {
        Signal s = Render(Glide(210, 140, 0.09, 0.025, 0.001));
        MixInto(s, Render(Hiss(1800, 1200, 0.02, 0.005, 0.0005, 2.0, 43)), 0, 0.35f);
        return s;
    }
    if (id == "FlashStart") {
        Tone t = Glide(180, 1200, 0.6, 0.5, 0.05);
        t.fmRatio = 0.5;
        t.fmIndex = 3;
        Signal s = Render(t);
        MixInto(s, Crackle(0.6, 10, 51), 0, 0.5f);
        return s;
    }
    // One recipe serves both ids; ShieldWonder is the lower and longer one, with its own crackle
    // seed.
    if (id == "Flash" || id == "ShieldWonder") {
        bool shield = id == "ShieldWonder";
        Tone t = Glide(shield ? 70 : 95, shield ? 60 : 80, shield ? 0.6 : 0.35, 0.15, 0.002);
        t.fmRatio = 7.1;
        t.fmIndex = 6;
        Signal s = Render(t);
        MixInto(s, Crackle(shield ? 0.6 : 0.35, 16, shield ? 61 : 63), 0, 0.8f);
        return s;
    }
    if (id == "Boom")
        return Explosion(0.45, 110, 71);
    if (id == "Bomb")
        return Explosion(0.9, 70, 73);
    if (id == "SunExplode") {
        Signal s = Explosion(0.6, 90, 75);
        MixInto(s, Crackle(0.6, 12, 77), 0.05, 0.6f);
        return s;
    }
    // Two short ticks and a closing chime, evenly spaced 0.18 apart.
    if (id == "AddTime") {
        Signal s = Render(Bell(1500, 0.06, 0.015, 1.0, 0.5));
        MixInto(s, Render(Bell(1150, 0.06, 0.015, 1.0, 0.5)), 0.18);
        MixInto(s, Chime(880, 0.6), 0.36);
        return s;
    }
    // With up at 1.0 the tone goes from 400 to 800; at 1.8 it reaches 1120. Ray and LifeBonusFly
    // differ only in their noise seed.
    if (id == "FlyChipSwap" || id == "LifeBonusFly" || id == "Ray") {
        uint32_t seed = id == "Ray" ? 81 : (id == "LifeBonusFly" ? 83 : 85);
        double up = id == "FlyChipSwap" ? 1.0 : 1.8;
        Signal s = Render(Hiss(500, 500 + 2500 * up, 0.55, 0.35, 0.12, 4.0, seed));
        MixInto(s, Render(Glide(400, 400 * (1 + up), 0.5, 0.3, 0.08)), 0, 0.35f);
        return s;
    }
    if (id == "SunAdd") {
        Signal s = Chime(1046.5, 0.25);
        MixInto(s, Render(Hiss(6000, 8000, 0.15, 0.05, 0.002, 3.0, 91)), 0, 0.15f);
        return s;
    }
    if (id == "SunComplete" || id == "Zephyra") {
        bool big = id == "Zephyra";
        double len = big ? 2.2 : 1.3;
        Signal s;
        // Starts are just 0.03 apart, the last at 0.12, so the five notes are heard as a spread
        // chord and not as a tune.
        for (int k : {0, 4, 7, 11, 14})
            MixInto(s, Chime(Semitones(big ? 392 : 523.25, k), len), k * 0.03, 0.5f);
        MixInto(s, Render(Hiss(2000, 8000, len, len * 0.4, 0.3, 5.0, 93)), 0, 0.2f);
        return s;
    }
    if (id == "SunStart") {
        Signal s = Render(Hiss(200, 2500, 0.5, 0.6, 0.4, 2.0, 95));
        // The blast enters at 0.45, slightly before the 0.5 noise swell ends, so no gap opens
        // between them.
        MixInto(s, Explosion(0.6, 80, 97), 0.45, 0.8f);
        return s;
    }
    if (id == "SunRay") {
        Tone t = Glide(1600, 500, 0.4, 0.2, 0.01);
        t.fmRatio = 1.5;
        t.fmIndex = 2;
        return Render(t);
    }
    if (id == "SunChipDestroy" || id == "GemOut") {
        Signal s = Render(Glide(900, 300, 0.08, 0.02, 0.001));
        MixInto(s, Render(Bell(id == "GemOut" ? 2600 : 1900, 0.25, 0.06, 2.4, 2.0)), 0.01, 0.5f);
        return s;
    }
    if (id == "AddLife")
        return Arpeggio(523.25, {0, 4, 7, 12, 16}, 0.08, 0.5);
    if (id == "FallenVisBonus") {
        Signal s = Arpeggio(1046.5, {0, 7, 12}, 0.05, 0.3);
        MixInto(s, Render(Hiss(5000, 9000, 0.3, 0.1, 0.01, 4.0, 101)), 0, 0.15f);
        return s;
    }
    if (id == "FallenArtefact")
        return Arpeggio(349.23, {0, 5, 10, 15}, 0.1, 0.8);
    if (id == "ArtefactCollect") {
        Signal s = Arpeggio(392, {0, 4, 7, 12, 16, 19, 24}, 0.09, 1.0);
        MixInto(s, Render(Hiss(3000, 9000, 1.5, 0.6, 0.2, 5.0, 103)), 0, 0.15f);
        return s;
    }
    if (id == "Hint")
        return Arpeggio(784, {0, 5}, 0.12, 0.35);
    if (id == "NoMoves") {
        Signal s = Arpeggio(659.25, {0, -3, -7}, 0.14, 0.4);
        MixInto(s, Render(Hiss(1200, 2500, 0.5, 0.3, 0.1, 1.0, 105)), 0.35, 0.4f);
        return s;
    }
    if (id == "LevelStart") {
        Signal s;
        const int steps[3] = {0, 5, 12};
        for (int i = 0; i < 3; ++i) {
            // The first two notes last 0.22 against a spacing of 0.18, so each runs slightly into
            // the next; the third is held for 0.7.
            Tone t = Glide(Semitones(392, steps[i]), Semitones(392, steps[i]), i == 2 ? 0.7 : 0.22,
                           i == 2 ? 0.4 : 0.15, 0.02);
            t.fmRatio = 1;
            t.fmIndex = 2.5;
            MixInto(s, Render(t), i * 0.18, 0.6f);
        }
        return s;
    }
    if (id == "TimeUp") {
        Signal s;
        for (int i = 0; i < 3; ++i) {
            Tone t = Glide(880, 880, 0.14, 0.1, 0.005);
            t.odd = 0.8;
            MixInto(s, Render(t), i * 0.2);
        }
        return s;
    }
    if (id == "TipWindow") {
        Signal s = Render(Glide(300, 600, 0.08, 0.04, 0.005));
        MixInto(s, Chime(1318.5, 0.3), 0.04, 0.5f);
        return s;
    }
    if (id == "MapWaypoint") {
        Signal s = Render(Hiss(800, 1500, 0.4, 0.25, 0.05, 1.5, 107));
        MixInto(s, Chime(659.25, 0.4), 0.1, 0.6f);
        return s;
    }
    if (id.rfind("ArtefactSound", 0) == 0) {
        int n = id.back() - '0'; // 1..7 up a pentatonic scale
        const int penta[7] = {0, 2, 4, 7, 9, 12, 14};
        // Adding 6 before the modulo maps 1..7 onto indexes 0..6 and keeps the index inside the
        // table: n = 1 gives 7 % 7 = 0, and n = 7 gives 13 % 7 = 6, which is 14 semitones up.
        double f = Semitones(440, penta[(n + 6) % 7]);
        Signal s = Chime(f, 0.9);
        MixInto(s, Render(Bell(f * 0.5, 0.9, 0.4, 1.0, 1.0)), 0, 0.4f);
        return s;
    }
    throw std::runtime_error("no sound design for " + id);
}

} // namespace

// The list is built once, on the first call, and the returned reference stays valid afterwards.
// The loop bounds here decide which numbered ids exist; raising the ArtefactSound limit past 7
// would wrap round to the first pitch again.
const std::vector<SampleItem>& SampleItems() {
    static const std::vector<SampleItem> items = [] {
        std::vector<SampleItem> v;
        auto add = [&](const std::string& id, int mix = 2) { v.push_back({id, id + ".wav", mix}); };
        for (const char* id : {"ButtonClick", "ChipSelect", "ChipWrongMove", "ChipToSun"})
            add(id);
        for (int i = 1; i <= 3; ++i)
            add("Chain" + std::to_string(i));
        for (int i = 1; i <= 8; ++i)
            add("Match" + std::to_string(i), 4);
        add("ChipUnlock", 4);
        add("IceBreak", 4);
        add("ChipFall");
        add("ChipKnock", 4);
        add("FlashStart");
        add("Flash", 4);
        add("Boom", 6);
        for (const char* id : {"AddTime", "FlyChipSwap", "Bomb"})
            add(id);
        add("SunAdd", 6);
        for (const char* id : {"SunComplete", "SunStart"})
            add(id);
        add("SunRay", 4);
        add("SunChipDestroy", 6);
        add("SunExplode", 4);
        for (const char* id :
             {"AddLife", "LifeBonusFly", "FallenVisBonus", "FallenArtefact", "ArtefactCollect", "Hint",
              "NoMoves", "LevelStart", "TimeUp", "TipWindow", "MapWaypoint", "Zephyra"})
            add(id);
        add("GemOut", 6);
        add("Ray", 4);
        for (int i = 1; i <= 7; ++i)
            add("ArtefactSound" + std::to_string(i));
        add("ShieldWonder");
        return v;
    }();
    return items;
}

// Normalise comes last so that its 0.8 level applies to the signal as faded; some attacks are as
// short as 0.0005, inside the 0.002 fade, so fading alters them. Gains in Design therefore set the
// balance between layers, not the final loudness. An unknown id throws from Design.
std::vector<float> SynthesizeSample(const std::string& id) {
    Signal s = Design(id);
    FadeEdges(s, 0.002);
    Normalise(s, 0.8f);
    return s;
}

} // namespace AssetGen
