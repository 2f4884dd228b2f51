// The background music: a cheerful salon tune at 120 beats a minute, 16 bars of 4/4 (32 s).
// Every note is written circularly into a buffer exactly 16 bars long, so a tail that rings
// past the end lands at the start: the loop is seamless by construction, with no crossfade.

#include <stdexcept>

#include "sound/mp3.h"
#include "sound/recipe_kit.h"
#include "sound/sounds.h"

namespace assetgen {
using namespace synth;
namespace {

constexpr double kBeat = 0.5;  // seconds: 120 beats a minute
constexpr int kBars = 16;
constexpr double kBar = 4 * kBeat;

struct Chord {
    int root;  // midi, octave 3
    bool minor;
};
// I V vi IV, twice with a turn, then a bridge and home.
constexpr Chord kChords[kBars] = {{48, false}, {55, false}, {57, true},  {53, false},
                                  {48, false}, {55, false}, {53, false}, {55, false},
                                  {57, true},  {53, false}, {48, false}, {55, false},
                                  {53, false}, {55, false}, {48, false}, {48, false}};

int third(const Chord& c) {
    return c.root + (c.minor ? 3 : 4);
}
int fifth(const Chord& c) {
    return c.root + 7;
}

// The melody as (beat within bar, chord-tone degree 0..5 above the chord in octave 5, beats).
// Degree d picks root, third, fifth, then the same an octave up.
struct Step {
    double beat;
    int degree;
    double length;
};
constexpr Step kPhraseA[] = {{0, 2, 1}, {1, 3, 0.5}, {1.5, 2, 0.5}, {2, 1, 1}, {3, 0, 1}};
constexpr Step kPhraseB[] = {{0, 1, 0.5}, {0.5, 2, 0.5}, {1, 3, 1},
                             {2, 4, 0.5}, {2.5, 3, 0.5}, {3, 2, 1}};
constexpr Step kPhraseC[] = {{0, 4, 1.5}, {1.5, 3, 0.5}, {2, 2, 0.5}, {2.5, 1, 0.5}, {3, 2, 1}};
constexpr Step kPhraseEnd[] = {{0, 3, 1}, {1, 2, 1}, {2, 0, 2}};

int degreeNote(const Chord& c, int degree) {
    const int tones[3] = {c.root, third(c), fifth(c)};
    return tones[degree % 3] + 24 + 12 * (degree / 3);
}

template <size_t N>
void phrase(Buffer& b, double barStart, const Chord& c, const Step (&steps)[N], double gain) {
    for (const Step& s : steps)
        addTone(b, barStart + s.beat * kBeat,
                {.wave = Wave::Square,
                 .freq = noteHz(degreeNote(c, s.degree)),
                 .seconds = s.length * kBeat * 0.8,
                 .gain = gain,
                 .attack = 0.01,
                 .decay = 0.12,
                 .sustain = 0.55,
                 .release = 0.12,
                 .vibratoHz = 5.5,
                 .vibratoDepth = 0.08},
                true);
}

void drums(Buffer& b, double barStart, int bar) {
    for (int beat = 0; beat < 4; ++beat) {
        const double t = barStart + beat * kBeat;
        if (beat % 2 == 0) {
            addTone(b, t,
                    {.wave = Wave::Sine,
                     .freq = 140,
                     .freqEnd = 48,
                     .seconds = 0.12,
                     .gain = 0.55,
                     .attack = 0.002,
                     .decay = 0.08,
                     .sustain = 0.4,
                     .release = 0.08},
                    true);
        } else {
            addNoise(b, t,
                     {.seconds = 0.02,
                      .gain = 0.22,
                      .attack = 0.001,
                      .decay = 0.05,
                      .sustain = 0.3,
                      .release = 0.12,
                      .bandHz = 2200,
                      .bandQ = 0.9,
                      .seed = static_cast<uint32_t>(1000 + bar * 4 + beat)},
                     true);
            addTone(b, t,
                    {.wave = Wave::Triangle,
                     .freq = 190,
                     .freqEnd = 150,
                     .seconds = 0.04,
                     .gain = 0.12,
                     .attack = 0.001,
                     .decay = 0.04,
                     .sustain = 0.3,
                     .release = 0.05},
                    true);
        }
        for (int half = 0; half < 2; ++half)
            addNoise(b, t + half * kBeat / 2,
                     {.seconds = 0.01,
                      .gain = half ? 0.07 : 0.1,
                      .attack = 0.001,
                      .decay = 0.01,
                      .sustain = 0.2,
                      .release = 0.03,
                      .lowHz = 7000,
                      .highHz = 14000,
                      .seed = static_cast<uint32_t>(2000 + bar * 8 + beat * 2 + half)},
                     true);
    }
}

void bass(Buffer& b, double barStart, const Chord& c) {
    const int notes[4] = {c.root - 12, fifth(c) - 12, c.root - 12, fifth(c) - 24 + 12};
    for (int beat = 0; beat < 4; ++beat)
        addTone(b, barStart + beat * kBeat,
                {.wave = Wave::Triangle,
                 .freq = noteHz(notes[beat]),
                 .seconds = kBeat * 0.7,
                 .gain = 0.4,
                 .attack = 0.005,
                 .decay = 0.15,
                 .sustain = 0.5,
                 .release = 0.1},
                true);
}

void chords(Buffer& b, double barStart, const Chord& c) {
    const int tones[3] = {c.root + 12, third(c) + 12, fifth(c) + 12};
    for (int beat = 0; beat < 4; ++beat)
        for (int tone : tones)
            addTone(b, barStart + (beat + 0.5) * kBeat,
                    {.wave = Wave::Triangle,
                     .freq = noteHz(tone),
                     .seconds = kBeat * 0.3,
                     .gain = 0.09,
                     .attack = 0.004,
                     .decay = 0.08,
                     .sustain = 0.4,
                     .release = 0.1},
                    true);
}

}  // namespace

Buffer renderMusicLoop() {
    Buffer b(samples(kBars * kBar), 0.0f);
    for (int bar = 0; bar < kBars; ++bar) {
        const double t = bar * kBar;
        const Chord& c = kChords[bar];
        drums(b, t, bar);
        bass(b, t, c);
        chords(b, t, c);
        const int slot = bar % 4;
        if (bar == kBars - 1 || bar == 7)
            phrase(b, t, c, kPhraseEnd, 0.16);
        else if (slot == 0 || slot == 2)
            phrase(b, t, c, kPhraseA, 0.16);
        else if (slot == 1)
            phrase(b, t, c, kPhraseB, 0.16);
        else
            phrase(b, t, c, kPhraseC, 0.16);
        // A glockenspiel shimmer opens every four bars; the one on bar 0 rings on from bar 15.
        if (slot == 0) addBell(b, t, noteHz(degreeNote(c, 5)), 1.5, 0.12, true);
    }
    // Under the effects: the working sounds and cheers carry the salon, the tune keeps it
    // company.
    recipe::levelTo(b, recipe::mix::kMusic, true);
    return b;
}

void makeMusic(Output& out) {
    Buffer b = renderMusicLoop();
    const SeamCheck c = checkSeam(b);
    if (c.seamJump > c.maxInnerJump) throw std::runtime_error("sounds/bg.mp3: loop seam clicks");
    out.write("sounds/bg.mp3", encodeMp3(b, {.kbps = 128, .quality = 2}));
}

}  // namespace assetgen
